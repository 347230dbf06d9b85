#pragma once

#include "shell/common/viewstate.h"
#include "shell/icons/appicon.h"
#include "shell/navigation/navdestination.h"
#include "shell/routing/router.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace halvo {

// The side drawer that narrow pages attach: the fixed destinations for every user, the one at
// the current location marked, and the sign-out entry.
class CustomDrawerState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halvo::Router *router READ router WRITE setRouter NOTIFY routerChanged FINAL)
    // The items (NavDestination values), in order.
    Q_PROPERTY(QVariantList items READ itemList CONSTANT FINAL)
    // The route of the item whose route is the current location exactly, or empty.
    Q_PROPERTY(QString activeRoute READ activeRoute NOTIFY activeRouteChanged FINAL)
    // The header image, or empty when it cannot be loaded (the tile shows instead).
    Q_PROPERTY(QUrl headerImage READ headerImage CONSTANT FINAL)
    Q_PROPERTY(bool hasHeaderImage READ hasHeaderImage CONSTANT FINAL)
    Q_PROPERTY(halvo::AppIconData tileIcon READ tileIcon CONSTANT FINAL)
    Q_PROPERTY(halvo::AppIconData signOutIcon READ signOutIcon CONSTANT FINAL)
    Q_PROPERTY(QColor backgroundBegin READ backgroundBegin NOTIFY themeChanged FINAL)
    Q_PROPERTY(QColor backgroundEnd READ backgroundEnd CONSTANT FINAL)
    Q_PROPERTY(QColor tileBegin READ tileBegin NOTIFY themeChanged FINAL)
    Q_PROPERTY(QColor tileEnd READ tileEnd NOTIFY themeChanged FINAL)
    Q_PROPERTY(QColor primary READ primary NOTIFY themeChanged FINAL)
    Q_PROPERTY(QColor textSecondary READ textSecondary NOTIFY themeChanged FINAL)
    Q_PROPERTY(QColor activeTint READ activeTint NOTIFY themeChanged FINAL)
    Q_PROPERTY(QColor error READ error NOTIFY themeChanged FINAL)
    // The question of the drawer's "Confirm Logout".
    Q_PROPERTY(QString signOutMessage READ signOutMessage CONSTANT FINAL)

public:
    // Works on the process's router until another is set.
    explicit CustomDrawerState(QObject *parent = nullptr);

    // Dashboard, Labs, Pharmacies and Clinics: no capability is tested.
    static QList<NavDestination> items();
    static QVariantList itemList();
    QString activeRoute() const;
    // Goes to the item's route, unless it is the active one; true when it navigated.
    Q_INVOKABLE bool open(const QString &route);
    // Whether an item's route is the active one.
    Q_INVOKABLE bool isActive(const QString &route) const;
    // Asks "Confirm Logout" in the window of `context` and signs out on "Logout".
    Q_INVOKABLE void signOut(QObject *context);

    static QString headerImagePath() { return QStringLiteral(":/Halvo/assets/images/AppIcon-60@3x.png"); }
    static QUrl headerImage();
    static bool hasHeaderImage() { return !headerImage().isEmpty(); }
    static AppIconData tileIcon();
    static AppIconData signOutIcon();
    static QColor backgroundBegin();
    static QColor backgroundEnd() { return QColor(0xFF0F1F3Du); }
    static QColor tileBegin();
    static QColor tileEnd();
    static QColor primary();
    static QColor textSecondary();
    static QColor activeTint();
    static QColor error();
    // `color` in the shade that reads as text across `area` of a drawer of `size` (the background's
    // gradient under it, with `tint` over it: an entry's own fill). The gradient runs from light to
    // navy, so an entry's shade depends on where it lies.
    Q_INVOKABLE static QColor textAt(
        const QColor &color, const QRectF &area, const QSizeF &size, const QColor &tint);
    static QString signOutMessage() { return QStringLiteral("Are you sure you want to log out?"); }

    Router *router() const { return m_router; }
    void setRouter(Router *router);

signals:
    void routerChanged();
    void activeRouteChanged();
    void themeChanged();

private:
    QPointer<Router> m_router;
    QMetaObject::Connection m_connection;
};

} // namespace halvo
