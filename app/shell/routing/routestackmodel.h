#pragma once

#include "shell/routing/routestack.h"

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
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        NameRole,
        LocationRole,
        ParametersRole,
        SourceRole,
        PropertiesRole,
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
    // The properties a page's view is created with.
    static QVariantMap viewProperties(const RoutePage &page);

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
