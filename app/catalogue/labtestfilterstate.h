#pragma once

// The filter and sort panel of a lab's test catalogue: working copies of the list's settings on
// three tabs ("Filter", "Service", "Sort"), the chips of what changed, and the values that
// "Apply" hands back. Nothing leaves the panel but through "Apply".

#include "catalogue/labtestfiltervalues.h"
#include "shell/icons/appicon.h"

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace halvo {

// A row of the panel: a mapping choice, a department, a service type, a sort field or order.
struct LabTestChoice {
    Q_GADGET
    QML_VALUE_TYPE(labTestChoice)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)

public:
    QString label;
    QString value;
    bool selected = false;
    QColor color;
    AppIconData icon;
    bool operator==(const LabTestChoice &other) const
    {
        return label == other.label && value == other.value && selected == other.selected
            && color == other.color;
    }
};

// A removable chip; `kind` ("mapped", "department", "serviceType", "sort") and `value` name what
// its cross clears.
struct LabTestChip {
    Q_GADGET
    QML_VALUE_TYPE(labTestChip)
    Q_PROPERTY(QString text MEMBER text FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(QString kind MEMBER kind FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)

public:
    QString text;
    QColor color;
    QString kind;
    QString value;
    bool operator==(const LabTestChip &) const = default;
};

class LabTestFilterState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The list's values when the panel opened; setting them starts the working copies.
    Q_PROPERTY(halvo::LabTestFilterValues initial READ initial WRITE setInitial NOTIFY initialChanged FINAL)
    Q_PROPERTY(halvo::LabTestFilterValues working READ working NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList mappingChoices READ mappingChoiceList NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList departmentChoices READ departmentChoiceList NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList serviceTypeChoices READ serviceTypeChoiceList NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList sortFieldChoices READ sortFieldChoiceList NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList sortOrderChoices READ sortOrderChoiceList NOTIFY changed FINAL)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList chips READ chipList NOTIFY changed FINAL)
    Q_PROPERTY(QString sortSummary READ sortSummary NOTIFY changed FINAL)
    Q_PROPERTY(halvo::AppIconData sortSummaryIcon READ sortSummaryIcon NOTIFY changed FINAL)
    // The fixed colours of the department and service type headings.
    Q_PROPERTY(QColor departmentTint READ departmentTint CONSTANT FINAL)
    Q_PROPERTY(QColor serviceTint READ serviceTint CONSTANT FINAL)

public:
    explicit LabTestFilterState(QObject *parent = nullptr);

    LabTestFilterValues initial() const { return m_initial; }
    void setInitial(const LabTestFilterValues &values);
    LabTestFilterValues working() const { return m_working; }

    QList<LabTestChoice> mappingChoices() const;
    QList<LabTestChoice> departmentChoices() const;
    QList<LabTestChoice> serviceTypeChoices() const;
    QList<LabTestChoice> sortFieldChoices() const;
    QList<LabTestChoice> sortOrderChoices() const;
    // Only while something changed.
    QList<LabTestChip> chips() const;
    QVariantList mappingChoiceList() const;
    QVariantList departmentChoiceList() const;
    QVariantList serviceTypeChoiceList() const;
    QVariantList sortFieldChoiceList() const;
    QVariantList sortOrderChoiceList() const;
    QVariantList chipList() const;

    bool hasChanges() const { return !m_working.sameAs(m_initial); }
    // "Sorting by Name (ASC)".
    QString sortSummary() const;
    AppIconData sortSummaryIcon() const;
    // The label of the sort field; "Name" when none is set or none has that value.
    static QString sortFieldLabel(const std::optional<QString> &field);
    static QColor departmentTint();
    static QColor serviceTint();

    // "all", "true" or "false": the mapping choice; the chosen one stays chosen.
    Q_INVOKABLE void chooseMapping(const QString &value);
    // Chooses a department, or clears it when it was the chosen one.
    Q_INVOKABLE void toggleDepartment(const QString &code);
    // Adds a service type, or removes it when it was chosen.
    Q_INVOKABLE void toggleServiceType(const QString &wire);
    Q_INVOKABLE void selectSortField(const QString &value);
    Q_INVOKABLE void selectSortOrder(const QString &order);
    Q_INVOKABLE void removeChip(const QString &kind, const QString &value);
    // "Reset All": nothing set, ascending; applies nothing.
    Q_INVOKABLE void resetFilters();
    // What "Apply" hands back.
    Q_INVOKABLE halvo::LabTestFilterValues values() const { return m_working; }

signals:
    void initialChanged();
    void changed();

private:
    void edit(const std::function<void(LabTestFilterValues &)> &change);

    LabTestFilterValues m_initial;
    LabTestFilterValues m_working;
};

} // namespace halvo
