#pragma once

// The Appointment Slots panel: the lab's shifts with their slots, each slot's availability, order
// threshold and (where the lab's configuration switches it on) collection fee, the changed slots
// kept in the order of their first change, and a save that sends each of them whole.

#include "domain/shifts.h"
#include "settings/panelkit/settingspanelstate.h"
#include "shell/icons/appicon.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QVariantList>

#include <nlohmann/json_fwd.hpp>

namespace halvo {

// The parts of a slot's card that follow its availability (QML: appointmentSlotStatus).
struct AppointmentSlotStatus {
    Q_GADGET
    QML_VALUE_TYPE(appointmentSlotStatus)
    Q_PROPERTY(bool available MEMBER available FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    // The colour at 10 %, behind the glyph and the pill.
    Q_PROPERTY(QColor tint MEMBER tint FINAL)
    Q_PROPERTY(QString pillText MEMBER pillText FINAL)

public:
    bool available = false;
    AppIconData icon;
    QColor color;
    QColor tint;
    QString pillText;

    static AppointmentSlotStatus of(bool available);
    bool operator==(const AppointmentSlotStatus &) const = default;
};

// A slot's card as built when the shifts arrive (QML: appointmentSlotCard).
struct AppointmentSlotCard {
    Q_GADGET
    QML_VALUE_TYPE(appointmentSlotCard)
    Q_PROPERTY(int shift MEMBER shift FINAL)
    Q_PROPERTY(int slot MEMBER slot FINAL)
    Q_PROPERTY(QString id MEMBER id FINAL)
    // "startAt - endAt" as the server sent them.
    Q_PROPERTY(QString times MEMBER times FINAL)
    // The fields' texts, kept for the panel's life.
    Q_PROPERTY(QString thresholdText MEMBER thresholdText FINAL)
    Q_PROPERTY(QString feeText MEMBER feeText FINAL)

public:
    int shift = 0;
    int slot = 0;
    QString id;
    QString times;
    QString thresholdText;
    QString feeText;

    bool operator==(const AppointmentSlotCard &) const = default;
};

// A shift's section (QML: appointmentShiftCard).
struct AppointmentShiftCard {
    Q_GADGET
    QML_VALUE_TYPE(appointmentShiftCard)
    Q_PROPERTY(int index MEMBER index FINAL)
    Q_PROPERTY(QString name MEMBER name FINAL)
    // AppointmentSlotCard values.
    Q_PROPERTY(QVariantList slotCards MEMBER slotCards FINAL)

public:
    int index = 0;
    QString name;
    QVariantList slotCards;

    bool operator==(const AppointmentShiftCard &) const = default;
};

class LabAppointmentSlotSettingsState : public halvo::SettingsPanelState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString labId READ labId WRITE setLabId NOTIFY labIdChanged FINAL)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadingChanged FINAL)
    // The shifts (none: nothing shows), the spinner, or the error view when none could be loaded.
    Q_PROPERTY(halvo::ScreenState::ContentArea contentArea READ contentArea NOTIFY loadingChanged FINAL)
    Q_PROPERTY(QString loadError READ loadError NOTIFY loadingChanged FINAL)
    Q_PROPERTY(QString failedText READ failedText CONSTANT FINAL)
    Q_PROPERTY(bool collectionFeeEnabled READ collectionFeeEnabled NOTIFY collectionFeeEnabledChanged FINAL)
    // AppointmentShiftCard values, made when the shifts arrive; the slots' statuses, by shift then
    // slot, follow every edit.
    Q_PROPERTY(QVariantList shiftCards READ shiftCardList NOTIFY shiftsLoaded FINAL)
    Q_PROPERTY(QVariantList statuses READ statusList NOTIFY slotsChanged FINAL)
    Q_PROPERTY(int changeCount READ changeCount NOTIFY slotsChanged FINAL)
    Q_PROPERTY(bool showsSaveBar READ showsSaveBar NOTIFY slotsChanged FINAL)
    Q_PROPERTY(QString saveText READ saveText NOTIFY slotsChanged FINAL)
    Q_PROPERTY(QString loadingText READ loadingText CONSTANT FINAL)

public:
    explicit LabAppointmentSlotSettingsState(QObject *parent = nullptr);

    QString labId() const { return m_labId; }
    void setLabId(const QString &labId);
    bool isLoading() const { return m_load.running(); }
    ContentArea contentArea() const { return m_load.area(m_shifts.isEmpty()); }
    QString loadError() const { return m_load.error(); }
    bool collectionFeeEnabled() const { return m_collectionFeeEnabled; }

    const QList<AppointmentShift> &shifts() const { return m_shifts; }
    QList<AppointmentShiftCard> shiftCards() const;
    QVariantList shiftCardList() const;
    QVariantList statusList() const;
    // In the order of first change, each with its newest values.
    const QList<AppointmentSlot> &changedSlots() const { return m_changedSlots; }
    int changeCount() const { return int(m_changedSlots.size()); }
    bool showsSaveBar() const { return !m_changedSlots.isEmpty(); }
    QString saveText() const { return saveChangesText(changeCount()); }
    QString thresholdText(const QString &slotId) const { return m_thresholdTexts.value(slotId); }
    QString feeText(const QString &slotId) const { return m_feeTexts.value(slotId); }

    static QString loadingText() { return QStringLiteral("Loading slots..."); }
    static QString failedText() { return QStringLiteral("Couldn't load the appointment slots"); }
    // {"slots": [...]}: every changed slot with all its keys, in the order of change.
    static nlohmann::ordered_json saveBody(const QList<AppointmentSlot> &changed);

    // The panel is shown: the shifts and the fee switch are loaded side by side.
    Q_INVOKABLE void start();
    // "Try again" after a failed load.
    Q_INVOKABLE void retry() { fetchShifts(); }
    // Edits of the slot at `slot` of shift `shift`.
    Q_INVOKABLE void setAvailable(int shift, int slot, bool available);
    Q_INVOKABLE void setThreshold(int shift, int slot, const QString &text);
    Q_INVOKABLE void setFee(int shift, int slot, const QString &text);
    Q_INVOKABLE void saveChanges();

    // Records a slot's new version and shows it in its shift.
    void updateSlot(const AppointmentSlot &slot);

signals:
    void labIdChanged();
    void loadingChanged();
    void collectionFeeEnabledChanged();
    void shiftsLoaded();
    void slotsChanged();

private:
    const AppointmentSlot *slotAt(int shift, int slot) const;
    void fetchShifts();
    static QCoro::Task<> loadShifts(QPointer<LabAppointmentSlotSettingsState> self, quint64 request);
    static QCoro::Task<> checkSlotCollectionFeeEnabled(QPointer<LabAppointmentSlotSettingsState> self);
    static QCoro::Task<> updateSlots(
        QPointer<LabAppointmentSlotSettingsState> self, QList<AppointmentSlot> sent);

    QString m_labId;
    QList<AppointmentShift> m_shifts;
    PanelLoad m_load;
    bool m_collectionFeeEnabled = false;
    QList<AppointmentSlot> m_changedSlots;
    QHash<QString, QString> m_thresholdTexts;
    QHash<QString, QString> m_feeTexts;
    quint64 m_request = 0;
};

} // namespace halvo
