#pragma once

#include "shell/routing/responsivecontext.h"
#include "shell/routing/routestack.h"
#include "shell/routing/shellnavigationscope.h"

#include <QAbstractListModel>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace halvo {

// A page stack as a list for the page stack view: one row per page, bottom first. Rows whose key
// stays keep their view; the shell's row holds the shell's own stack as a second model.
class RouteStackModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Page stacks are made by the router")
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        NameRole,
        LocationRole,
        ParametersRole,
        SourceRole,
        ShellRole,
        ShellStackRole,
        TopRole,
    };

    explicit RouteStackModel(QObject *parent = nullptr);

    void setEntries(const PageStack &entries);
    void setPages(const QList<RoutePage> &pages);

    int count() const { return static_cast<int>(m_rows.size()); }
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The view file of a page: its own when the module has one, else the titled placeholder.
    static QUrl viewSource(const QString &pageName);
    // The properties a page's view is created with from its route: the route's parameters for
    // its own view, the page's name, title, parameters and their text for the placeholder.
    static QVariantMap viewProperties(const RoutePage &page);
    // What the view of a row is created with: for a page, its view properties and the page
    // contract (the shell's scope, null outside the shell, and the media size of its area); for
    // the shell's frame, its location and the shell's own stack.
    Q_INVOKABLE QVariantMap initialProperties(
        int row, halvo::ShellNavigationScope *scope, halvo::ResponsiveContext *media) const;

signals:
    void countChanged();

private:
    struct Row {
        StackEntry entry;
        RouteStackModel *inner = nullptr;
    };

    QList<Row> m_rows;
};

} // namespace halvo
