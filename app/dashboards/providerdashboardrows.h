#pragma once

// The rows that the provider dashboard's views draw, built from the dashboard record in the
// colours of a theme: KPI tiles, pipeline segments and legend rows, business tiles.

#include "domain/providerdashboard.h"
#include "shell/common/figures/kpitilerow.h"
#include "shell/common/figures/pipelinerows.h"
#include "shell/common/figures/reporttokens.h"

#include <QColor>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace halvo {

struct ThemeData;

// A KPI tile of the dashboard record.
KpiTileRow kpiTileOf(const ProviderKpiStat &kpi, const ReportTokens &tokens, const ThemeData &theme);
// A stage's segment of the pipeline bar: its count, or 1 for a stage without orders.
PipelineSegmentRow pipelineSegmentOf(const PipelineStage &stage, const ThemeData &theme);
// The pipeline legend: each stage's label, count, colour and route.
QList<LegendRow> legendRowsOf(const List<PipelineStage> &stages, const ThemeData &theme);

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
    static QString getRoute(const ProviderBusiness &business);
    bool operator==(const BusinessTileRow &) const = default;
};

} // namespace halvo
