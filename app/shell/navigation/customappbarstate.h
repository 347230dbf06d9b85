#pragma once

#include "shell/common/viewstate.h"
#include "shell/icons/appicon.h"
#include "shell/routing/responsivecontext.h"
#include "shell/routing/router.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

// The decisions of the application bar: the back route of the current location, which button
// stands on the left (by back route, width and whether the page lies in the shell), the brand
// mark, the bar's colours, and what the back button does.
class CustomAppBarState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halvo::Router *router READ router WRITE setRouter NOTIFY routerChanged FINAL)
    // The page's navigation scope (its `shellScope`, null outside); its media size is the root's.
    Q_PROPERTY(QObject *shellScope READ shellScope WRITE setShellScope NOTIFY changed FINAL)
    Q_PROPERTY(QString location READ location NOTIFY changed FINAL)
    Q_PROPERTY(QString backRoute READ backRouteText NOTIFY changed FINAL)
    Q_PROPERTY(bool inShell READ inShell NOTIFY changed FINAL)
    Q_PROPERTY(halvo::CustomAppBarState::LeftButton leftButton READ leftButton NOTIFY changed FINAL)
    // The left button's tooltip: "Back" (mobile back), "Open drawer", or none.
    Q_PROPERTY(QString leftTooltip READ leftTooltip NOTIFY changed FINAL)
    Q_PROPERTY(bool showsBrandMark READ showsBrandMark NOTIFY changed FINAL)
    Q_PROPERTY(QColor background READ background NOTIFY themeChanged FINAL)
    Q_PROPERTY(QColor foreground READ foreground NOTIFY themeChanged FINAL)
    Q_PROPERTY(halvo::AppIconData backIcon READ backIcon CONSTANT FINAL)
    Q_PROPERTY(halvo::AppIconData drawerIcon READ drawerIcon CONSTANT FINAL)
    Q_PROPERTY(halvo::AppIconData brandIcon READ brandIcon CONSTANT FINAL)

public:
    enum LeftButton { NoButton, MobileBack, DesktopBack, DrawerButton };
    Q_ENUM(LeftButton)

    // Widths above this get the desktop back button.
    static constexpr double desktopBackAbove = 600;

    // Works on the process's router until another is set.
    explicit CustomAppBarState(QObject *parent = nullptr);

    // "/labs", "/pharmacies" or "/clinics" for a location below one of them, else none.
    static std::optional<QString> getBackRoute(const QString &location);
    static LeftButton leftButtonFor(const std::optional<QString> &backRoute, double width, bool inShell);
    static QString tooltipOf(LeftButton button);
    static bool showsBrandMarkFor(const std::optional<QString> &backRoute, bool inShell);

    Router *router() const { return m_router; }
    void setRouter(Router *router);
    QObject *shellScope() const { return m_shellScope; }
    void setShellScope(QObject *scope);

    QString location() const;
    std::optional<QString> backRoute() const { return getBackRoute(location()); }
    QString backRouteText() const { return backRoute().value_or(QString()); }
    double width() const { return mediaWidth(); }
    bool inShell() const;
    LeftButton leftButton() const { return leftButtonFor(backRoute(), width(), inShell()); }
    QString leftTooltip() const { return tooltipOf(leftButton()); }
    bool showsBrandMark() const { return showsBrandMarkFor(backRoute(), inShell()); }
    QColor background() const;
    QColor foreground() const;
    static AppIconData backIcon();
    static AppIconData drawerIcon();
    static AppIconData brandIcon();

    // Pops the top page when the router can, else goes to the back route; false when neither.
    Q_INVOKABLE bool back();

signals:
    void routerChanged();
    void changed();
    void themeChanged();

private:
    QPointer<Router> m_router;
    QPointer<QObject> m_shellScope;
    QMetaObject::Connection m_routerConnection;
};

} // namespace halvo
