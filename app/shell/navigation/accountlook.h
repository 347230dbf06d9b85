#pragma once

#include "shell/icons/appicon.h"
#include "shell/theme/semanticcolors.h"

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
AppIconData check(); // Lucide "check"
AppIconData signOut(); // Lucide "log-out"
AppIconData drawerSignOut(); // Material "logout"
AppIconData lightMode(); // Material "light_mode"
AppIconData darkMode(); // Material "dark_mode"
AppIconData systemMode(); // Material "brightness_auto"

} // namespace halvo::AccountLook
