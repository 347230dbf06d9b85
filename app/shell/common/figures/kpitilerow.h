#pragma once

// One KPI tile of the report screens (the provider dashboard's and the sales report's figures),
// drawn by KpiTile.qml: its texts, its colour and icon, and its trend badge when it has a trend.
//
//   KpiTileRow::of(stat->label, stat->value, stat->subLabel, colour, iconName, stat->trend, tokens);
//   KpiTile { tile: modelData; tokens: state.tokens }        // QML

#include "shell/common/figures/reporttokens.h"

#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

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

    // A tile in `color` with the Lucide icon `iconName`; the chip is the colour at 10 % (light)
    // or 18 % (dark).
    static KpiTileRow of(QString label, QString value, QString subLabel, const QColor &color,
        const QString &iconName, const std::optional<double> &trend, const ReportTokens &tokens);
    bool operator==(const KpiTileRow &) const = default;
};

} // namespace halvo
