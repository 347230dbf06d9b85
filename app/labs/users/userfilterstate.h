#pragma once

// The filter and sort panel of the lab users screen: working copies of the screen's role, status,
// sort field and order on a "Filter" and a "Sort" tab, the summary of the working role and status,
// and the values "Apply" hands back. Nothing leaves the panel but through "Apply".

#include "labs/users/userfiltervalues.h"

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace halvo {

struct SemanticColors;

// A row of the panel: a role or status option, a sort field or a sort order part.
struct UserFilterRow {
    Q_GADGET
    QML_VALUE_TYPE(userFilterRow)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)

public:
    QString label;
    QString value;
    bool selected = false;
    QColor color;
    bool operator==(const UserFilterRow &) const = default;
};

// A chip of the summary; `kind` ("role" or "status") names what its close mark clears.
struct UserSummaryChip {
    Q_GADGET
    QML_VALUE_TYPE(userSummaryChip)
    Q_PROPERTY(QString text MEMBER text FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(QString kind MEMBER kind FINAL)

public:
    QString text;
    QColor color;
    QString kind;
    bool operator==(const UserSummaryChip &) const = default;
};

class UserFilterState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The screen's values and option lists; setting them starts the working copies.
    Q_PROPERTY(halvo::UserFilterSetup setup READ setup WRITE setSetup NOTIFY setupChanged FINAL)
    Q_PROPERTY(QVariantList roleRows READ roleRowList NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList statusRows READ statusRowList NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList sortRows READ sortRowList NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList sortOrderRows READ sortOrderRowList NOTIFY changed FINAL)
    Q_PROPERTY(bool hasChanges READ _hasChanges NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList summaryChips READ summaryChipList NOTIFY changed FINAL)

public:
    explicit UserFilterState(QObject *parent = nullptr);

    UserFilterSetup setup() const { return m_setup; }
    void setSetup(const UserFilterSetup &setup);
    UserFilterValues working() const { return m_working; }

    QList<UserFilterRow> roleRows() const;
    QList<UserFilterRow> statusRows() const;
    QList<UserFilterRow> sortRows() const;
    QList<UserFilterRow> sortOrderRows() const;
    QList<UserSummaryChip> summaryChips() const;
    QVariantList roleRowList() const;
    QVariantList statusRowList() const;
    QVariantList sortRowList() const;
    QVariantList sortOrderRowList() const;
    QVariantList summaryChipList() const;

    bool _hasChanges() const { return m_working != m_setup.values; }
    // The first option's label for the value; the value itself when no option has it.
    QString _getRoleLabel(const QString &value) const;
    QString _getStatusLabel(const QString &value) const;
    // By the lower-cased value: active, pending, pending verification, suspended, archived; the
    // info colour for anything else.
    static QColor _getStatusColor(const QString &value, const SemanticColors &colors);

    // A tap on an option row: selects it, or clears the working value when it was selected.
    Q_INVOKABLE void toggleRole(const QString &value);
    Q_INVOKABLE void toggleStatus(const QString &value);
    // A tap on a sort row; the selected row stays selected.
    Q_INVOKABLE void selectSortField(const QString &value);
    Q_INVOKABLE void selectSortOrder(const QString &order);
    // The close mark of a summary chip.
    Q_INVOKABLE void removeSummaryChip(const QString &kind);
    // "Reset All": no role, status or sort field, ascending; applies nothing.
    Q_INVOKABLE void _resetFilters();
    // What "Apply" hands back.
    Q_INVOKABLE halvo::UserFilterValues values() const { return m_working; }

signals:
    void setupChanged();
    void changed();

private:
    void edit(const std::function<void(UserFilterValues &)> &change);

    UserFilterSetup m_setup;
    UserFilterValues m_working;
    List<Option> m_roles;
    List<Option> m_statuses;
};

} // namespace halvo
