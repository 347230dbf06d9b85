#include "shell/feedback/toast.h"

#include "shell/theme/colorhelper.h"
#include "shell/theme/themedata.h"

namespace halvo {

namespace {

// The toolkit's green, orange accent and red accent.
constexpr QRgb green = 0xFF4CAF50u;
constexpr QRgb orangeAccent = 0xFFFFAB40u;
constexpr QRgb redAccent = 0xFFFF5252u;
constexpr QRgb whiteAt10 = 0x1AFFFFFFu;

} // namespace

QColor Toast::typeBackground(const QString &type, const ThemeData &theme)
{
    if (type == QLatin1String("success"))
        return QColor::fromRgba(green);
    if (type == QLatin1String("warning"))
        return QColor::fromRgba(orangeAccent);
    if (type == QLatin1String("error"))
        return QColor::fromRgba(redAccent);
    if (type == QLatin1String("info"))
        return QColor::fromRgba(whiteAt10);
    return ColorHelper::getSafeSemanticColors(theme).primary;
}

Toast Toast::ofType(const QString &message, const QString &type, const ThemeData &theme)
{
    Toast toast;
    toast.message = message;
    toast.background = typeBackground(type, theme);
    // The page shows through a mostly clear background ("info"): its text takes the page's text
    // colour, as the snack-bar text (white on the light theme) would not be seen there.
    toast.foreground = toast.background.alphaF() < 0.5 ? ColorHelper::getSafeSemanticColors(theme).textPrimary
                                                       : theme.components.snackBarText;
    return toast;
}

Toast Toast::floatingToast(const QString &message, const QColor &background, const AppIconData &icon,
    const QColor &foreground, std::chrono::milliseconds duration)
{
    Toast toast;
    toast.message = message;
    toast.background = background;
    toast.foreground = foreground;
    toast.icon = icon;
    toast.hasIcon = true;
    toast.floating = true;
    toast.radius = floatingRadius;
    toast.durationMs = static_cast<int>(duration.count());
    return toast;
}

} // namespace halvo
