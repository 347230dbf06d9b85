#pragma once

// The filter and sort panel of a lab's order list: working copies of the list's ten values, the
// server's status, stage, department, service type and payment lists (loaded each time the panel
// opens), the fixed archive, service-level, appointment and sort lists, the summary of what
// changed, and the values that "Apply" hands back. Nothing leaves the panel but through "Apply".

#include "domain/option.h"
#include "orders/laborderfiltervalues.h"
#include "shell/common/variantlist.h"
#include "shell/icons/appicon.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

// A chip, tile, sort row or summary chip of the panel. A summary chip's value names what its
// close mark removes ("archived", "status:CODE", ...).
struct LabOrderFilterChoice {
    Q_GADGET
    QML_VALUE_TYPE(labOrderFilterChoice)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    Q_PROPERTY(bool chosen MEMBER chosen FINAL)

public:
    QString label;
    QString value;
    QColor color;
    AppIconData icon;
    bool chosen = false;
    bool operator==(const LabOrderFilterChoice &) const = default;
};

class LabOrderFilterState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The list's values when the panel opened; setting them starts the working copies.
    Q_PROPERTY(halvo::LabOrderFilterValues initial READ initial WRITE setInitial NOTIFY initialChanged FINAL)
    Q_PROPERTY(bool optionsLoading READ optionsLoading NOTIFY optionsChanged FINAL)
    Q_PROPERTY(QVariantList archiveChips READ archiveChipList NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList slaChips READ slaChipList NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList statusTiles READ statusTileList NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList stageTiles READ stageTileList NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList departmentTiles READ departmentTileList NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList serviceTypeTiles READ serviceTypeTileList NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList paymentChips READ paymentChipList NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList appointmentChips READ appointmentChipList NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList sortFieldRows READ sortFieldRowList NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList sortOrderParts READ sortOrderPartList NOTIFY changed FINAL)
    Q_PROPERTY(bool hasChanges READ _hasChanges NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList summaryChips READ summaryChipList NOTIFY changed FINAL)
    Q_PROPERTY(QString sortLine READ sortLine NOTIFY changed FINAL)
    Q_PROPERTY(halvo::AppIconData sortLineIcon READ sortLineIcon NOTIFY changed FINAL)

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

    QList<LabOrderFilterChoice> archiveChips() const;
    QList<LabOrderFilterChoice> slaChips() const;
    QList<LabOrderFilterChoice> statusTiles() const;
    QList<LabOrderFilterChoice> stageTiles() const;
    QList<LabOrderFilterChoice> departmentTiles() const;
    QList<LabOrderFilterChoice> serviceTypeTiles() const;
    QList<LabOrderFilterChoice> paymentChips() const;
    QList<LabOrderFilterChoice> appointmentChips() const;
    QList<LabOrderFilterChoice> sortFieldRows() const;
    QList<LabOrderFilterChoice> sortOrderParts() const;
    QList<LabOrderFilterChoice> summaryChips() const;
    QVariantList archiveChipList() const { return variantList(archiveChips()); }
    QVariantList slaChipList() const { return variantList(slaChips()); }
    QVariantList statusTileList() const { return variantList(statusTiles()); }
    QVariantList stageTileList() const { return variantList(stageTiles()); }
    QVariantList departmentTileList() const { return variantList(departmentTiles()); }
    QVariantList serviceTypeTileList() const { return variantList(serviceTypeTiles()); }
    QVariantList paymentChipList() const { return variantList(paymentChips()); }
    QVariantList appointmentChipList() const { return variantList(appointmentChips()); }
    QVariantList sortFieldRowList() const { return variantList(sortFieldRows()); }
    QVariantList sortOrderPartList() const { return variantList(sortOrderParts()); }
    QVariantList summaryChipList() const { return variantList(summaryChips()); }

    // False only when every working value but the appointment equals the one the panel opened
    // with (the lists by _listEquals).
    bool _hasChanges() const;
    // False for an absent input list or another length; else every working code is in it.
    static bool _listEquals(const QStringList &working, const std::optional<QStringList> &input);
    // The label of the option with the code, the code itself when none has it, empty for none.
    static QString _getOptionLabel(const QList<Option> &options, const std::optional<QString> &code);
    // "true" yes, "false" no, anything else (so "all") none.
    static std::optional<bool> _parseArchivedValue(const QString &value);
    // "all" none, anything else itself.
    static std::optional<QString> _parseAppointmentValue(const QString &value);
    // "Sorting by Order Placed (DESC)".
    QString sortLine() const;
    AppIconData sortLineIcon() const;
    QString _getSortFieldLabel() const;

    // The tiles' colours and icons: the table's, or the section's fallback.
    static QColor statusTileColor(const QString &code);
    static AppIconData statusTileIcon(const QString &code);
    static QColor stageTileColor(const QString &code);
    static AppIconData stageTileIcon(const QString &code);
    static QColor departmentTileColor(const QString &code);
    static AppIconData departmentTileIcon(const QString &code);
    static QColor serviceTypeTileColor(const QString &code);
    static AppIconData serviceTypeTileIcon(const QString &code);

    // Taps: a chip or tile of one choice selects it, or clears the choice when it was chosen; a
    // status or stage tile adds its code at the end or removes it.
    Q_INVOKABLE void toggleArchive(const QString &value);
    Q_INVOKABLE void toggleSla(const QString &value);
    Q_INVOKABLE void togglePayment(const QString &value);
    Q_INVOKABLE void toggleAppointment(const QString &value);
    Q_INVOKABLE void toggleDepartment(const QString &value);
    Q_INVOKABLE void toggleServiceType(const QString &value);
    Q_INVOKABLE void _toggleStatusSelection(const QString &value);
    Q_INVOKABLE void _toggleStageSelection(const QString &value);
    Q_INVOKABLE void selectSortField(const QString &value);
    Q_INVOKABLE void selectSortOrder(const QString &order);
    // The close mark of a summary chip, by the chip's value.
    Q_INVOKABLE void removeSummaryChip(const QString &key);
    // "Reset All": no filters, no sort field, ascending; the appointment stays; applies nothing.
    Q_INVOKABLE void _resetFilters();
    // What "Apply" hands back: the working values, an empty status or stage list as none.
    LabOrderFilterValues values() const;
    Q_INVOKABLE QVariant applyValue() const { return QVariant::fromValue(values()); }

signals:
    void initialChanged();
    void changed();
    void optionsChanged();

private:
    static QCoro::Task<> _fetchOptions(QPointer<LabOrderFilterState> self, quint64 opening);
    void edit();

    LabOrderFilterValues m_initial;
    LabOrderFilterValues m_working; // statuses and stages live in the two lists below
    QStringList m_statuses;
    QStringList m_stages;
    bool m_optionsLoading = true;
    quint64 m_opening = 0;
    QList<Option> m_statusOptions;
    QList<Option> m_stageOptions;
    QList<Option> m_departmentOptions;
    QList<Option> m_serviceTypeOptions;
    QList<Option> m_paymentOptions;
};

} // namespace halvo
