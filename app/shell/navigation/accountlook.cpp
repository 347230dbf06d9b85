/*
 * Pairs icon code points with the font family that draws them and reads the brand gradient from
 * the theme in force. The gradient is built anew at each call, so BrandLook holds no colours: it
 * passes on the theme's signal, and QML bindings then read the gradient again.
 */
#include "shell/navigation/accountlook.h"

#include "shell/theme/themecontroller.h"
#include "shell/theme/themefonts.h"

namespace halvo {

BrandLook::BrandLook(QObject *parent)
    : QObject(parent)
{
    connect(ThemeController::instance(), &ThemeController::changed, this, &BrandLook::changed);
}

LinearGradient BrandLook::gradient()
{
    return AccountLook::brandGradient();
}

} // namespace halvo

namespace halvo::AccountLook {

namespace {

// The code point means a glyph only together with its font. A Lucide code paired with the Material
// family would draw something else or nothing, so Material codes go through material().
AppIconData lucide(char32_t code)
{
    return AppIconData(IconGlyph{code, ThemeFonts::lucideFamily()});
}

AppIconData material(char32_t code)
{
    return AppIconData(IconGlyph{code, ThemeFonts::materialFamily()});
}

} // namespace

LinearGradient brandGradient()
{
    const ColorScheme &scheme = ThemeController::instance()->current().colorScheme;
    return LinearGradient{scheme.primary, scheme.secondary};
}

AppIconData back()
{
    return lucide(0xE06E);
}

AppIconData brand()
{
    return lucide(0xE038);
}

AppIconData drawer()
{
    return material(0xE5D2);
}

AppIconData profile()
{
    return lucide(0xE19F);
}

AppIconData password()
{
    return lucide(0xE10B);
}

AppIconData updates()
{
    return lucide(0xE145);
}

AppIconData check()
{
    return lucide(0xE06C);
}

AppIconData signOut()
{
    return lucide(0xE10E);
}

AppIconData drawerSignOut()
{
    return material(0xE9BA);
}

AppIconData lightMode()
{
    return material(0xE518);
}

AppIconData darkMode()
{
    return material(0xE51C);
}

AppIconData systemMode()
{
    return material(0xE1AB);
}

} // namespace halvo::AccountLook
