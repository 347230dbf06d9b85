#pragma once

#include <QString>

#include <optional>

namespace halvo {

// The colour roles that colour tokens name; a token is the role's name.
enum class ColorTheme {
    PRIMARY,
    SUCCESS,
    TERTIARY,
    WARNING,
    DANGER,
    ERROR,
    INFO,
    SECONDARY,
    NEUTRAL,
    TEXT_SECONDARY,
    BLACK,
    WHITE,
    VIBRANT_GREEN,
    SOFT_GREEN,
    MINT_LIGHT,
    DEEP_GREEN,
    CHARCOAL,
    SOFT_GRAY,
    ACCENT_YELLOW,
    ACCENT_CORAL,
    TEXT_PRIMARY,
    TEXT_HINT,
    BACKGROUND_LIGHT,
    BACKGROUND_CARD,
    BACKGROUND_SOFT,
    BRAND_PRIMARY,
    BRAND_SECONDARY,
    BRAND_ACCENT,
    BACKGROUND_SURFACE,
    TEXT_INVERSE,
    BORDER_DEFAULT,
};
inline constexpr int colorThemeCount = 31;

// The token of a role ("SUCCESS").
QString colorThemeName(ColorTheme role);
// "ColorTheme.SUCCESS".
QString toText(ColorTheme role);
// The role whose token equals the text exactly, if any.
std::optional<ColorTheme> colorThemeFromName(const QString &name);

} // namespace halvo
