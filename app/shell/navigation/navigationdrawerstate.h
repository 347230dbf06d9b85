#pragma once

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
    // Each item: {label, route, icon}.
    Q_PROPERTY(QVariantList items READ items CONSTANT)
    // The route of the item whose route is the current location exactly, or empty.
    Q_PROPERTY(QString activeRoute READ activeRoute NOTIFY activeRouteChanged)

public:
    explicit NavigationDrawerState(QObject *parent = nullptr);

    static QVariantList items();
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
