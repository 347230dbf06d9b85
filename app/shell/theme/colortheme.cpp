/*
 * Maps colour roles to their tokens and back through one table indexed by the role's value, so
 * both directions share the same spelling.
 */
#include "shell/theme/colortheme.h"

#include <array>

namespace halvo {

namespace {

// The order has to follow the declaration of ColorTheme: SUCCESS has the value 1 and reads
// names[1].
constexpr std::array<const char *, colorThemeCount> names{
    "PRIMARY",
    "SUCCESS",
    "TERTIARY",
    "WARNING",
    "DANGER",
    "ERROR",
    "INFO",
    "SECONDARY",
    "NEUTRAL",
    "TEXT_SECONDARY",
    "BLACK",
    "WHITE",
    "VIBRANT_GREEN",
    "SOFT_GREEN",
    "MINT_LIGHT",
    "DEEP_GREEN",
    "CHARCOAL",
    "SOFT_GRAY",
    "ACCENT_YELLOW",
    "ACCENT_CORAL",
    "TEXT_PRIMARY",
    "TEXT_HINT",
    "BACKGROUND_LIGHT",
    "BACKGROUND_CARD",
    "BACKGROUND_SOFT",
    "BRAND_PRIMARY",
    "BRAND_SECONDARY",
    "BRAND_ACCENT",
    "BACKGROUND_SURFACE",
    "TEXT_INVERSE",
    "BORDER_DEFAULT",
};

} // namespace

QString colorThemeName(ColorTheme role)
{
    return QString::fromLatin1(names[static_cast<std::size_t>(role)]);
}

QString toText(ColorTheme role)
{
    return QStringLiteral("ColorTheme.") + colorThemeName(role);
}

std::optional<ColorTheme> colorThemeFromName(const QString &name)
{
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The match is case-sensitive: "success" finds nothing, so callers that accept any case
        // must upper-case the text first.
        if (name == QLatin1String(names[i]))
            return static_cast<ColorTheme>(i);
    }
    return std::nullopt;
}

} // namespace halvo
