#pragma once

#include "shell/navigation/navdestination.h"
#include "shell/routing/router.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace halvo {

// The fixed destinations of the side drawer that narrow pages attach.
class NavigationDrawerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halvo::Router *router READ router WRITE setRouter NOTIFY routerChanged)
    // The items (NavDestination values).
    Q_PROPERTY(QVariantList items READ itemList CONSTANT)
    // The route of the item whose route is the current location exactly, or empty.
    Q_PROPERTY(QString activeRoute READ activeRoute NOTIFY activeRouteChanged)

public:
    explicit NavigationDrawerState(QObject *parent = nullptr);

    // The shell's fixed destinations, filtered by the signed-in user's capabilities.
    static QList<NavDestination> items();
    static QVariantList itemList();
    QString activeRoute() const;
    // Goes to the item's route, unless it is the active one; true when it navigated.
    Q_INVOKABLE bool open(const QString &route);

    Router *router() const { return m_router; }
    void setRouter(Router *router);

signals:
    void routerChanged();
    void activeRouteChanged();

private:
    QPointer<Router> m_router;
    QMetaObject::Connection m_connection;
};

} // namespace halvo
