#pragma once

// The filter and sort panel of the lab users screen: the role and status from the server's lists
// on a "Filter" tab, the sort field and order on a "Sort" tab (sections of FilterPanelState).

#include "labs/users/userfiltervalues.h"
#include "shell/common/filterpanelstate.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

namespace halvo {

struct SemanticColors;

class UserFilterState : public halvo::FilterPanelState {
    Q_OBJECT
    QML_ELEMENT
    // The screen's values and option lists; setting them starts the working copies.
    Q_PROPERTY(halvo::UserFilterSetup setup READ setup WRITE setSetup NOTIFY setupChanged FINAL)

public:
    explicit UserFilterState(QObject *parent = nullptr);

    UserFilterSetup setup() const { return m_setup; }
    void setSetup(const UserFilterSetup &setup);
    UserFilterValues working() const { return values(); }
    // What "Apply" hands back.
    UserFilterValues values() const;

    // By the lower-cased value: active, pending, pending verification, suspended, archived; the
    // info colour for anything else.
    static QColor statusColor(const QString &value, const SemanticColors &colors);
    // "Reset All": no role, status or sort field, ascending; applies nothing.

signals:
    void setupChanged();

protected:
    QList<Section> sections() const override;
    QVariant appliedValue() const override { return QVariant::fromValue(values()); }

private:
    UserFilterSetup m_setup;
    List<Option> m_roles;
    List<Option> m_statuses;

    // The first option's label for the value; the value itself when no option has it.
    QString _getRoleLabel(const QString &value) const;
    static QColor _getStatusColor(const QString &value, const SemanticColors &colors);
    QString _getStatusLabel(const QString &value) const;
};

} // namespace halvo
