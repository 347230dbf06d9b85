#pragma once

// The "Update Operational Status" dialog: one of the seven statuses, for a temporary
// unavailability a preset span or a custom date and time, and a reason. It builds the update
// request and hands it to its action (the availability card's update), then closes.

#include "domain/labavailability.h"
#include "shell/common/viewstate.h"
#include "shell/icons/appicon.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTime>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace halvo {

// One tile of the status grid (QML: availabilityStatusTile).
struct AvailabilityStatusTile {
    Q_GADGET
    QML_VALUE_TYPE(availabilityStatusTile)
    Q_PROPERTY(QString value MEMBER value FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)

public:
    QString value;
    QString title;
    AppIconData icon;
    bool selected = false;

    bool operator==(const AvailabilityStatusTile &) const = default;
};

// One duration chip (QML: durationPresetChip).
struct DurationPresetChip {
    Q_GADGET
    QML_VALUE_TYPE(durationPresetChip)
    Q_PROPERTY(QString value MEMBER value FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)

public:
    QString value;
    QString label;
    bool selected = false;

    bool operator==(const DurationPresetChip &) const = default;
};

class LabAvailabilityUpdateDialogState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the availability card")
    Q_PROPERTY(QString selectedStatus READ selectedStatusValue NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList statusTiles READ statusTileList NOTIFY changed FINAL)
    Q_PROPERTY(bool showsTemporaryOptions READ showsTemporaryOptions NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList presetChips READ presetChipList NOTIFY changed FINAL)
    Q_PROPERTY(bool showsCustom READ showsCustom NOTIFY changed FINAL)
    Q_PROPERTY(QString dateButtonText READ dateButtonText NOTIFY changed FINAL)
    Q_PROPERTY(QString timeButtonText READ timeButtonText NOTIFY changed FINAL)
    // "Lab will be unavailable until ..." or empty.
    Q_PROPERTY(QString untilText READ untilText NOTIFY changed FINAL)
    // "Unavailable for 2 days" or empty.
    Q_PROPERTY(QString presetText READ presetText NOTIFY changed FINAL)
    Q_PROPERTY(QString reasonLabel READ reasonLabel NOTIFY changed FINAL)
    Q_PROPERTY(QString hintText READ hintText NOTIFY changed FINAL)
    Q_PROPERTY(QString reason READ reason WRITE setReason NOTIFY reasonChanged FINAL)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY changed FINAL)

public:
    using UpdateAction = std::function<QCoro::Task<>(LabAvailabilityUpdateRequest)>;
    using PickDate = std::function<QCoro::Task<std::optional<QDate>>(QDate initial, QDate first, QDate last)>;
    using PickTime = std::function<QCoro::Task<std::optional<QTime>>(QTime initial)>;

    LabAvailabilityUpdateDialogState(
        LabAvailabilityResponse availability, UpdateAction action, QObject *parent = nullptr);

    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    void setPickers(PickDate pickDate, PickTime pickTime);

    EOperationalStatus selectedStatus() const { return m_status; }
    QString selectedStatusValue() const;
    std::optional<DurationPreset> selectedPreset() const { return m_preset; }
    std::optional<QDate> customDate() const { return m_customDate; }
    std::optional<QTime> customTime() const { return m_customTime; }
    QList<AvailabilityStatusTile> buildStatusGrid() const;
    QVariantList statusTileList() const;
    bool showsTemporaryOptions() const { return m_status == EOperationalStatus::TEMPORARILY_UNAVAILABLE; }
    QList<DurationPresetChip> buildTemporaryOptions() const;
    QVariantList presetChipList() const;
    bool showsCustom() const;
    QString dateButtonText() const;
    QString timeButtonText() const;
    QString untilText() const;
    QString presetText() const;
    QString reasonLabel() const;
    QString hintText() const;
    QString reason() const { return m_reason; }
    void setReason(const QString &reason);
    QString buttonText() const;

    // The status's display colour, the update button's colour and its text colour in a theme.
    Q_INVOKABLE QColor statusColorForDisplay(const QString &status, bool dark) const;
    Q_INVOKABLE QColor buttonColor(bool dark) const;
    Q_INVOKABLE QColor buttonForegroundColor(bool dark) const;

    Q_INVOKABLE void selectStatus(const QString &status);
    // Selects the chip's preset, or none when it is the one selected.
    Q_INVOKABLE void togglePreset(const QString &preset);
    Q_INVOKABLE void selectDate() { _selectDate(); }
    Q_INVOKABLE void selectTime() { _selectTime(); }
    Q_INVOKABLE void handleUpdate() { _handleUpdate(); }

    // The request the choices make, or none when a custom time lies in the past.
    std::optional<LabAvailabilityUpdateRequest> request() const;
    static QString pastTimeText() { return QStringLiteral("Please select a future date and time"); }
    static QString presetLabel(DurationPreset preset);

signals:
    void changed();
    void reasonChanged();
    // The dialog should close now.
    void closeRequested();

private:
    QDateTime now() const;
    std::optional<QDateTime> customUntil() const;

    LabAvailabilityResponse m_availability;
    UpdateAction m_action;
    EOperationalStatus m_status;
    std::optional<DurationPreset> m_preset;
    std::optional<QDate> m_customDate;
    std::optional<QTime> m_customTime;
    QString m_reason;
    std::function<QDateTime()> m_clock;
    PickDate m_pickDate;
    PickTime m_pickTime;

    QList<AvailabilityStatusTile> _buildStatusGrid() const;
    QList<DurationPresetChip> _buildTemporaryOptions() const;
    QColor _getButtonColor(bool dark) const;
    QColor _getButtonForegroundColor(bool dark) const;
    QString _getButtonText() const;
    QString _getHintText() const;
    QColor _getStatusColorForDisplay(const QString &status, bool dark) const;
    QCoro::Task<> _handleUpdate();
    QCoro::Task<> _selectDate();
    QCoro::Task<> _selectTime();
};

} // namespace halvo
