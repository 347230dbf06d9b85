/*
 * Turns the KPI figures, pipeline stages and businesses of the dashboard record into values ready
 * to draw, resolving their colour tokens against the theme passed in. Nothing is kept between
 * calls, so the rows have to be built again after a theme change. BusinessTileRow::of takes icon,
 * label and route from three helpers that switch on the same kind.
 */
#include "dashboards/providerdashboardrows.h"

#include "shell/icons/iconhelper.h"
#include "shell/theme/colorhelper.h"

namespace halvo {

KpiTileRow kpiTileOf(const ProviderKpiStat &kpi, const ReportTokens &tokens, const ThemeData &theme)
{
    return KpiTileRow::of(kpi->label, kpi->value, kpi->subLabel,
        ColorHelper::parseColor(kpi->colorToken, theme), kpi->iconName, kpi->trend, tokens);
}

PipelineSegmentRow pipelineSegmentOf(const PipelineStage &stage, const ThemeData &theme)
{
    // The 1.0 keeps an empty stage visible in the bar: counts 3, 0 and 6 give weights 3, 1 and 6,
    // while the legend still shows 0.
    return {stage->count > 0 ? double(stage->count) : 1.0, ColorHelper::parseColor(stage->colorToken, theme)};
}

QList<LegendRow> legendRowsOf(const List<PipelineStage> &stages, const ThemeData &theme)
{
    QList<LegendEntryRow> entries;
    for (const PipelineStage &stage : stages) {
        LegendEntryRow entry;
        entry.label = stage->label;
        entry.figure = QString::number(stage->count);
        entry.color = ColorHelper::parseColor(stage->colorToken, theme);
        entry.link = stage->route;
        entries.append(entry);
    }
    return LegendRow::pairs(entries);
}

QString BusinessTileRow::kindIconName(BusinessKind kind)
{
    switch (kind) {
    case BusinessKind::pharmacy:
        return QStringLiteral("pill");
    case BusinessKind::clinic:
        return QStringLiteral("stethoscope");
    case BusinessKind::lab:
        // Lab breaks out to the return below the switch, which also serves a value outside the
        // enum; kindText and getRoute fall back to lab the same way.
        break;
    }
    return QStringLiteral("microscope");
}

QString BusinessTileRow::kindText(BusinessKind kind)
{
    switch (kind) {
    case BusinessKind::pharmacy:
        return QStringLiteral("PHARMACY");
    case BusinessKind::clinic:
        return QStringLiteral("CLINIC");
    case BusinessKind::lab:
        break;
    }
    return QStringLiteral("LAB");
}

QString BusinessTileRow::getRoute(const ProviderBusiness &business)
{
    switch (business->kind) {
    case BusinessKind::pharmacy:
        return QStringLiteral("/pharmacies/") + business->id;
    case BusinessKind::clinic:
        return QStringLiteral("/clinics/") + business->id;
    case BusinessKind::lab:
        break;
    }
    return QStringLiteral("/labs/") + business->id;
}

BusinessTileRow BusinessTileRow::of(
    const ProviderBusiness &business, const ReportTokens &tokens, const ThemeData &theme)
{
    BusinessTileRow row;
    row.id = business->id;
    row.name = business->name;
    row.icon = AppIconData(IconHelper::getLucideIcon(kindIconName(business->kind)));
    row.kindLabel = kindText(business->kind);
    // Reads kindLabel, so it has to come after the line that sets it; statusFill depends on
    // statusColor likewise.
    row.subtitle = QString::number(business->orders) + QStringLiteral(" orders \u00B7 ") + row.kindLabel;
    row.revenue = business->revenue;
    row.trend = figures::trendBadge(tokens, business->trend);
    row.status = business->status;
    row.statusColor = ColorHelper::parseColor(business->statusColorToken, theme);
    row.statusFill = withOpacity(row.statusColor, tokens.light ? 0.10 : 0.18);
    row.route = getRoute(business);
    return row;
}

} // namespace halvo
