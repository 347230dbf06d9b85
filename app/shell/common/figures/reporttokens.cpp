/*
 * Derives the colours of the report cards from a theme, and picks a trend's arrow and colour from
 * those tokens. The results are plain values, so a theme change shows only once the tokens are
 * taken again.
 */
#include "shell/common/figures/reporttokens.h"

#include "shell/common/figures/figureformat.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/colorhelper.h"
#include "shell/theme/themecontroller.h"

namespace halvo {

ReportTokens ReportTokens::of(const ThemeData &theme)
{
    ReportTokens t;
    t.light = !theme.isDark();
    t.colors = ColorHelper::getSafeSemanticColors(theme);
    t.text = theme.textColors;
    t.cardFill = t.colors.surface;
    t.cardBorder = withOpacity(t.colors.border, t.light ? 0.18 : 0.50);
    t.cardShadow = withOpacity(t.colors.shadow, t.light ? 0.05 : 0.22);
    return t;
}

ReportTokens ReportTokens::current()
{
    return of(ThemeController::instance()->current());
}

namespace figures {

TrendBadge trendBadge(const ReportTokens &tokens, double trend)
{
    TrendBadge badge;
    // The negated comparison makes zero and NaN count as upward; -0.4 gives the downward arrow in
    // the error colour.
    badge.upward = !(trend < 0);
    badge.icon = AppIconData(
        IconHelper::getLucideIcon(badge.upward ? QStringLiteral("arrow-up") : QStringLiteral("arrow-down")));
    badge.color = badge.upward ? tokens.colors.success : tokens.colors.error;
    badge.text = trendPercent(trend);
    return badge;
}

} // namespace figures
} // namespace halvo
