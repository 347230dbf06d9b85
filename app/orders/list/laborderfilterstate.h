#pragma once

// The filter and sort panel of a lab's order list (sections of FilterPanelState): the list's ten
// values, the server's status, stage, department, service type and payment lists (loaded each
// time the panel opens), the fixed archive, service-level, appointment and sort lists.

#include "domain/option.h"
#include "orders/list/laborderfiltervalues.h"
#include "shell/common/filterpanelstate.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

class LabOrderFilterState : public halvo::FilterPanelState {
    Q_OBJECT
    QML_ELEMENT
    // The list's values when the panel opened; setting them starts the working copies.
    Q_PROPERTY(halvo::LabOrderFilterValues initial READ initial WRITE setInitial NOTIFY initialChanged FINAL)
    Q_PROPERTY(bool optionsLoading READ optionsLoading NOTIFY optionsChanged FINAL)
public:
    explicit LabOrderFilterState(QObject *parent = nullptr);

    LabOrderFilterValues initial() const { return m_initial; }
    void setInitial(const LabOrderFilterValues &values);

    // The panel opened: the server's lists are fetched (again).
    Q_INVOKABLE void open();
    bool optionsLoading() const { return m_optionsLoading; }
    const QList<Option> &statusOptions() const { return m_statusOptions; }
    const QList<Option> &stageOptions() const { return m_stageOptions; }
    const QList<Option> &departmentOptions() const { return m_departmentOptions; }
    const QList<Option> &serviceTypeOptions() const { return m_serviceTypeOptions; }
    const QList<Option> &paymentOptions() const { return m_paymentOptions; }

    // False only when every working value but the appointment equals the one the panel opened
    // with (the lists by _listEquals).
    // False for an absent input list or another length; else every working code is in it.
    static bool listEquals(const QStringList &working, const std::optional<QStringList> &input);
    // The label of the option with the code, the code itself when none has it, empty for none.
    static QString optionLabel(const QList<Option> &options, const std::optional<QString> &code);

    // The tiles' colours and icons: the table's, or the section's fallback.
    static QColor statusTileColor(const QString &code);
    static AppIconData statusTileIcon(const QString &code);
    static QColor stageTileColor(const QString &code);
    static AppIconData stageTileIcon(const QString &code);
    static QColor departmentTileColor(const QString &code);
    static AppIconData departmentTileIcon(const QString &code);
    static QColor serviceTypeTileColor(const QString &code);
    static AppIconData serviceTypeTileIcon(const QString &code);

    // A status or stage tile adds its code at the end or removes it.
    Q_INVOKABLE void toggleStatusSelection(const QString &value) { _toggleStatusSelection(value); }
    Q_INVOKABLE void toggleStageSelection(const QString &value) { _toggleStageSelection(value); }
    // "Reset All": no filters, no sort field, ascending; the appointment stays; applies nothing.
    // What "Apply" hands back: the working values, an empty status or stage list as none.
    LabOrderFilterValues values() const;

signals:
    void initialChanged();
    void optionsChanged();

protected:
    QList<Section> sections() const override;
    QVariant appliedValue() const override { return QVariant::fromValue(values()); }
    // Every working value but the appointment as it opened, the lists by _listEquals.
    bool sameAsInitial() const override;

private:
    static QCoro::Task<> _fetchOptions(QPointer<LabOrderFilterState> self, quint64 opening);

    LabOrderFilterValues m_initial;
    bool m_optionsLoading = true;
    quint64 m_opening = 0;
    QList<Option> m_statusOptions;
    QList<Option> m_stageOptions;
    QList<Option> m_departmentOptions;
    QList<Option> m_serviceTypeOptions;
    QList<Option> m_paymentOptions;

    static QString _getOptionLabel(const QList<Option> &options, const std::optional<QString> &code);
    QString _getSortFieldLabel() const { return sortFieldLabel(); }
    static bool _listEquals(const QStringList &working, const std::optional<QStringList> &input);
    // "all" none, anything else itself.
    static std::optional<QString> _parseAppointmentValue(const QString &value);
    // "true" yes, "false" no, anything else (so "all") none.
    static std::optional<bool> _parseArchivedValue(const QString &value);
    void _toggleStageSelection(const QString &value) { choose(QStringLiteral("stage"), value); }
    void _toggleStatusSelection(const QString &value) { choose(QStringLiteral("status"), value); }
};

} // namespace halvo
