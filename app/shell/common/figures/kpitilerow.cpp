/*
 * Gathers what one KPI tile shows into a plain row, with colours and icon already resolved from
 * the report's tokens and the icon's name.
 */
#include "shell/common/figures/kpitilerow.h"

#include "shell/icons/iconhelper.h"

#include <utility>

namespace halvo {

KpiTileRow KpiTileRow::of(QString label, QString value, QString subLabel, const QColor &color,
    const QString &iconName, const std::optional<double> &trend, const ReportTokens &tokens)
{
    KpiTileRow row;
    row.label = std::move(label);
    row.value = std::move(value);
    row.subLabel = std::move(subLabel);
    row.color = color;
    row.chip = withOpacity(color, tokens.light ? 0.10 : 0.18);
    row.icon = AppIconData(IconHelper::getLucideIcon(iconName));
    // A trend of zero still counts as present; without a trend, row.trend keeps its default and
    // hasTrend tells the two apart.
    row.hasTrend = trend.has_value();
    if (trend)
        row.trend = figures::trendBadge(tokens, *trend);
    return row;
}

} // namespace halvo
