#pragma once

#include "shell/icons/appicon.h"
#include "shell/theme/semanticcolors.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace halvo {

// The brand gradient for QML (BrandLook.gradient), following the theme in force.
class BrandLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(halvo::LinearGradient gradient READ gradient NOTIFY changed FINAL)

public:
    explicit BrandLook(QObject *parent = nullptr);
    static LinearGradient gradient();

signals:
    void changed();
};

} // namespace halvo

namespace halvo::AccountLook {

// The brand gradient of the bar's mark, the avatar and the password dialog: the current theme's
// primary to its secondary colour.
LinearGradient brandGradient();

// The application's own glyphs of the bar, the drawer and the account menus (not names the server
// sends, so they are not in the server's icon tables).
AppIconData back(); // Lucide "chevron-left"
AppIconData brand(); // Lucide "activity"
AppIconData drawer(); // Material "menu"
AppIconData profile(); // Lucide "user"
AppIconData password(); // Lucide "lock"
AppIconData updates(); // Lucide "refresh-cw"
AppIconData check(); // Lucide "check"
AppIconData signOut(); // Lucide "log-out"
AppIconData drawerSignOut(); // Material "logout"
AppIconData lightMode(); // Material "light_mode"
AppIconData darkMode(); // Material "dark_mode"
AppIconData systemMode(); // Material "brightness_auto"

} // namespace halvo::AccountLook
