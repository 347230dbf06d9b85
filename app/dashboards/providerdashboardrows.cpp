#include "dashboards/providerdashboardrows.h"

#include "shell/icons/iconhelper.h"
#include "shell/theme/colorhelper.h"

#include <algorithm>
#include <limits>

namespace halvo {

KpiTileRow KpiTileRow::of(const ProviderKpiStat &kpi, const ReportTokens &tokens, const ThemeData &theme)
{
    KpiTileRow row;
    row.label = kpi->label;
    row.value = kpi->value;
    row.subLabel = kpi->subLabel;
    row.color = ColorHelper::parseColor(kpi->colorToken, theme);
    row.chip = withOpacity(row.color, tokens.light ? 0.10 : 0.18);
    row.icon = AppIconData(IconHelper::getLucideIcon(kpi->iconName));
    row.hasTrend = kpi->trend.has_value();
    if (kpi->trend)
        row.trend = figures::_trendBadge(tokens, *kpi->trend);
    return row;
}

PipelineSegmentRow PipelineSegmentRow::of(const PipelineStage &stage, const ThemeData &theme)
{
    PipelineSegmentRow row;
    // A layout weight is an int; counts beyond it are clamped.
    row.weight = stage->count > 0 ? int(std::min<qint64>(stage->count, std::numeric_limits<int>::max())) : 1;
    row.color = ColorHelper::parseColor(stage->colorToken, theme);
    return row;
}

LegendEntryRow LegendEntryRow::of(const PipelineStage &stage, const ThemeData &theme)
{
    return {stage->label, QString::number(stage->count), ColorHelper::parseColor(stage->colorToken, theme),
        stage->route};
}

QList<LegendRow> LegendRow::of(const List<PipelineStage> &stages, const ThemeData &theme)
{
    QList<LegendRow> rows;
    for (qsizetype i = 0; i < stages.size(); i += 2) {
        LegendRow row;
        row.left = LegendEntryRow::of(stages.at(i), theme);
        row.hasRight = i + 1 < stages.size();
        if (row.hasRight)
            row.right = LegendEntryRow::of(stages.at(i + 1), theme);
        rows.append(row);
    }
    return rows;
}

QString BusinessTileRow::kindIconName(BusinessKind kind)
{
    switch (kind) {
    case BusinessKind::pharmacy:
        return QStringLiteral("pill");
    case BusinessKind::clinic:
        return QStringLiteral("stethoscope");
    case BusinessKind::lab:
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

QString BusinessTileRow::_getRoute(const ProviderBusiness &business)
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
    row.subtitle = QString::number(business->orders) + QStringLiteral(" orders \u00B7 ") + row.kindLabel;
    row.revenue = business->revenue;
    row.trend = figures::_trendBadge(tokens, business->trend);
    row.status = business->status;
    row.statusColor = ColorHelper::parseColor(business->statusColorToken, theme);
    row.statusFill = withOpacity(row.statusColor, tokens.light ? 0.10 : 0.18);
    row.route = _getRoute(business);
    return row;
}

} // namespace halvo
