#pragma once

// The rows that the provider dashboard's views draw, built from the dashboard record in the
// colours of a theme: KPI tiles, pipeline segments and legend rows, business tiles.

#include "domain/providerdashboard.h"
#include "shell/common/figures/reporttokens.h"

#include <QColor>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace halvo {

struct ThemeData;

// One KPI tile: its texts, its colour and icon, and its trend badge when it has a trend.
struct KpiTileRow {
    Q_GADGET
    QML_VALUE_TYPE(kpiTileRow)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)
    Q_PROPERTY(QString subLabel MEMBER subLabel FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(QColor chip MEMBER chip FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    Q_PROPERTY(bool hasTrend MEMBER hasTrend FINAL)
    Q_PROPERTY(halvo::TrendBadge trend MEMBER trend FINAL)

public:
    QString label;
    QString value; // as the server formats it
    QString subLabel;
    QColor color;
    QColor chip; // the icon chip's fill: the tile colour, faint
    AppIconData icon;
    bool hasTrend = false;
    TrendBadge trend;

    static KpiTileRow of(const ProviderKpiStat &kpi, const ReportTokens &tokens, const ThemeData &theme);
    bool operator==(const KpiTileRow &) const = default;
};

// One segment of the pipeline bar: its share of the bar and its colour.
struct PipelineSegmentRow {
    Q_GADGET
    QML_VALUE_TYPE(pipelineSegmentRow)
    Q_PROPERTY(int weight MEMBER weight FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)

public:
    int weight = 1; // the stage's count, or 1 for a stage without orders
    QColor color;

    static PipelineSegmentRow of(const PipelineStage &stage, const ThemeData &theme);
    bool operator==(const PipelineSegmentRow &) const = default;
};

// One entry of the pipeline legend; a tap goes to its route when it has one.
struct LegendEntryRow {
    Q_GADGET
    QML_VALUE_TYPE(legendEntryRow)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString count MEMBER count FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(QString route MEMBER route FINAL)

public:
    QString label;
    QString count;
    QColor color;
    QString route;

    static LegendEntryRow of(const PipelineStage &stage, const ThemeData &theme);
    bool operator==(const LegendEntryRow &) const = default;
};

// A row of the legend: two entries, or one and an empty half.
struct LegendRow {
    Q_GADGET
    QML_VALUE_TYPE(legendRow)
    Q_PROPERTY(halvo::LegendEntryRow left MEMBER left FINAL)
    Q_PROPERTY(halvo::LegendEntryRow right MEMBER right FINAL)
    Q_PROPERTY(bool hasRight MEMBER hasRight FINAL)

public:
    LegendEntryRow left;
    LegendEntryRow right;
    bool hasRight = false;

    // Stages 2r and 2r+1 in row r: ceil(n/2) rows for n stages.
    static QList<LegendRow> of(const List<PipelineStage> &stages, const ThemeData &theme);
    bool operator==(const LegendRow &) const = default;
};

// One lab, pharmacy or clinic: texts, icon, figures, status chip and the route its tap pushes.
struct BusinessTileRow {
    Q_GADGET
    QML_VALUE_TYPE(businessTileRow)
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    Q_PROPERTY(QString kindLabel MEMBER kindLabel FINAL)
    Q_PROPERTY(QString subtitle MEMBER subtitle FINAL)
    Q_PROPERTY(QString revenue MEMBER revenue FINAL)
    Q_PROPERTY(halvo::TrendBadge trend MEMBER trend FINAL)
    Q_PROPERTY(QString status MEMBER status FINAL)
    Q_PROPERTY(QColor statusColor MEMBER statusColor FINAL)
    Q_PROPERTY(QColor statusFill MEMBER statusFill FINAL)
    Q_PROPERTY(QString route MEMBER route FINAL)

public:
    QString id;
    QString name;
    AppIconData icon;
    QString kindLabel;
    QString subtitle; // "12 orders · LAB"
    QString revenue; // as the server formats it
    TrendBadge trend;
    QString status;
    QColor statusColor;
    QColor statusFill;
    QString route;

    static BusinessTileRow of(
        const ProviderBusiness &business, const ReportTokens &tokens, const ThemeData &theme);
    // The icon name, kind label and route of a business by its kind.
    static QString kindIconName(BusinessKind kind);
    static QString kindText(BusinessKind kind);
    static QString _getRoute(const ProviderBusiness &business);
    bool operator==(const BusinessTileRow &) const = default;
};

} // namespace halvo
