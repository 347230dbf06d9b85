#include "shell/feedback/toast.h"

#include "shell/theme/colorhelper.h"
#include "shell/theme/contrast.h"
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
    const SemanticColors &colors = ColorHelper::getSafeSemanticColors(theme);
    const QColor typeColor = typeBackground(type, theme);
    Toast toast;
    toast.message = message;
    // A mostly clear colour ("info") would let the page show through: its text takes the page's
    // text colour, as the snack-bar text (white on the light theme) would not be seen there.
    toast.foreground = typeColor.alphaF() < 0.5 ? colors.textPrimary : theme.components.snackBarText;
    // Drawn solid, on the surface, in the type's hue at the shade its text reads on.
    toast.background = Contrast::readable(Contrast::over(typeColor, colors.surface), toast.foreground);
    return toast;
}

Toast Toast::floatingToast(const QString &message, const QColor &background, const AppIconData &icon,
    const QColor &foreground, std::chrono::milliseconds duration)
{
    Toast toast;
    toast.message = message;
    toast.background = Contrast::readable(background, foreground);
    toast.foreground = foreground;
    toast.icon = icon;
    toast.hasIcon = true;
    toast.floating = true;
    toast.radius = floatingRadius;
    toast.durationMs = static_cast<int>(duration.count());
    return toast;
}

} // namespace halvo
