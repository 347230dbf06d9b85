#pragma once

// The filter and sort panel of the labs directory: working copies of the directory's four list
// settings on a "Filter" and a "Sort" tab, the summary of what changed, and the values that
// "Apply" hands back. Nothing leaves the panel but through "Apply".

#include "labs/labfiltervalues.h"
#include "shell/icons/appicon.h"

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace halvo {

// A choice of the panel: an account status chip, a sort field row or a sort order part.
struct LabFilterChoice {
    Q_GADGET
    QML_VALUE_TYPE(labFilterChoice)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)

public:
    QString label;
    QString value;
    bool selected = false;
    AppIconData icon;
    bool operator==(const LabFilterChoice &) const = default;
};

// A cell of the verification status grid, in the status's colour.
struct LabStatusCell {
    Q_GADGET
    QML_VALUE_TYPE(labStatusCell)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString code MEMBER code FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)

public:
    QString label;
    QString code;
    QColor color;
    AppIconData icon;
    bool selected = false;
    bool operator==(const LabStatusCell &) const = default;
};

// A removable chip of the footer's summary; `kind` names what its close mark clears.
struct LabSummaryChip {
    Q_GADGET
    QML_VALUE_TYPE(labSummaryChip)
    Q_PROPERTY(QString text MEMBER text FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(QString kind MEMBER kind FINAL)

public:
    QString text;
    QColor color;
    QString kind; // "active" or "status"
    bool operator==(const LabSummaryChip &) const = default;
};

class LabFilterState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The directory's values when the panel opened; setting them starts the working copies.
    Q_PROPERTY(halvo::LabFilterValues initial READ initial WRITE setInitial NOTIFY initialChanged FINAL)
    Q_PROPERTY(halvo::LabFilterValues working READ working NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList accountChoices READ accountChoiceList NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList statusCells READ statusCellList NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList sortFieldChoices READ sortFieldChoiceList NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList sortOrderChoices READ sortOrderChoiceList NOTIFY changed FINAL)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList summaryChips READ summaryChipList NOTIFY changed FINAL)
    Q_PROPERTY(QString sortSummary READ sortSummary NOTIFY changed FINAL)
    Q_PROPERTY(halvo::AppIconData sortSummaryIcon READ sortSummaryIcon NOTIFY changed FINAL)

public:
    explicit LabFilterState(QObject *parent = nullptr);

    LabFilterValues initial() const { return m_initial; }
    void setInitial(const LabFilterValues &values);
    LabFilterValues working() const { return m_working; }

    QList<LabFilterChoice> accountChoices() const;
    QList<LabStatusCell> statusCells() const;
    QList<LabFilterChoice> sortFieldChoices() const;
    QList<LabFilterChoice> sortOrderChoices() const;
    QList<LabSummaryChip> summaryChips() const;
    QVariantList accountChoiceList() const;
    QVariantList statusCellList() const;
    QVariantList sortFieldChoiceList() const;
    QVariantList sortOrderChoiceList() const;
    QVariantList summaryChipList() const;

    bool hasChanges() const { return m_working != m_initial; }
    // "Sorting by Name (ASC)".
    QString sortSummary() const;
    AppIconData sortSummaryIcon() const;

    // "All" for none; the verification option's label; "Unknown" for any other code.
    static QString statusLabel(const std::optional<QString> &code);
    // The sort option's label of the working sort field (or of a given one); "Name" when none
    // matches.
    QString sortFieldLabel() const { return sortFieldLabel(m_working.sortField); }
    static QString sortFieldLabel(const std::optional<QString> &field);
    // The status colour (grey for an unknown code) and icon (the icon set's default glyph).
    static QColor statusColor(const QString &code);
    static AppIconData statusIcon(const QString &code);

    // A tap on an account status chip ("all", "true", "false"): selects it, or clears the account
    // status when it was the selected one.
    Q_INVOKABLE void toggleAccountChoice(const QString &value);
    // A tap on a verification cell; the selected cell stays selected.
    Q_INVOKABLE void selectStatus(const QString &code);
    Q_INVOKABLE void selectSortField(const QString &value);
    Q_INVOKABLE void selectSortOrder(const QString &order);
    // The close mark of a summary chip.
    Q_INVOKABLE void removeSummaryChip(const QString &kind);
    // "Reset All": no filters, no sort field, ascending; applies nothing.
    Q_INVOKABLE void resetFilters();
    // What "Apply" hands back: the working copies.
    Q_INVOKABLE halvo::LabFilterValues values() const { return m_working; }

    // An account option's value as the working value: "true" yes, "false" no, anything else none.
    static std::optional<bool> accountValue(const QString &value);

signals:
    void initialChanged();
    void changed();

private:
    void setWorking(const LabFilterValues &values);
    void edit(const std::function<void(LabFilterValues &)> &change);

    LabFilterValues m_initial;
    LabFilterValues m_working;
};

} // namespace halvo
