#include "sales/revenuechartstate.h"

#include "sales/salesfigures.h"
#include "sales/salesreportrows.h"
#include "shell/common/variantlist.h"
#include "shell/theme/colorhelper.h"
#include "shell/theme/themecontroller.h"

#include <QPen>

namespace halvo {

RevenueChartState::RevenueChartState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
{
}

void RevenueChartState::setData(RevenueChartModel model, double totalRevenue, const ReportTokens &tokens)
{
    m_model = std::move(model);
    m_totalRevenue = totalRevenue;
    m_tokens = tokens;
    m_line = ColorHelper::getColor(ColorTheme::BRAND_ACCENT, ThemeController::instance()->current());
    emit chartChanged();
    emit plotChanged(); // the labels
    if (m_highlighted != -1) {
        m_highlighted = -1;
        emit highlightChanged();
    }
}

QString RevenueChartState::totalBadge() const
{
    return sales::money(m_totalRevenue);
}

QString RevenueChartState::averageDaily() const
{
    return sales::money(m_model.averageDaily());
}

QString RevenueChartState::peakDay() const
{
    return sales::money(m_model.peakDay());
}

QString RevenueChartState::totalOrders() const
{
    return QString::number(m_model.totalOrders());
}

QColor RevenueChartState::areaColor() const
{
    return withOpacity(m_line, 0.10);
}

void RevenueChartState::setPlotArea(const QRectF &plot)
{
    if (plot == m_plot)
        return;
    m_plot = plot;
    emit plotChanged();
    emit highlightChanged(); // its place
}

QPointF RevenueChartState::highlightPoint() const
{
    return pointAt(m_highlighted);
}

QVariantList RevenueChartState::leftLabels() const
{
    const QRectF plot = m_plot;
    QList<ChartAxisLabel> labels;
    if (m_model.isEmpty())
        return {};
    const QStringList texts = m_model.leftLabels();
    for (int k = 0; k < texts.size(); ++k)
        labels.append({texts.at(k), plot.left(), plot.bottom() - plot.height() * k / (texts.size() - 1)});
    return variantList(labels);
}

QVariantList RevenueChartState::bottomLabels() const
{
    // From the last point leftwards, a label too close to the one shown right of it is left out,
    // so the last point keeps its label on a narrow chart.
    const QRectF plot = m_plot;
    QList<ChartAxisLabel> labels;
    const QList<int> indexes = m_model.bottomLabelIndexes();
    for (auto it = indexes.crbegin(); it != indexes.crend(); ++it) {
        const double x = m_model.position(*it, plot).x();
        if (!labels.isEmpty() && labels.constFirst().x - x < bottomLabelRoom)
            continue;
        labels.prepend({m_model.bottomLabel(*it), x, plot.bottom()});
    }
    return variantList(labels);
}

QPointF RevenueChartState::pointAt(int index) const
{
    if (index < 0 || index >= m_model.count())
        return {};
    return m_model.position(index, m_plot);
}

void RevenueChartState::pointer(int event, const QPointF &position)
{
    const QRectF plot = m_plot;
    int next = m_highlighted;
    if (event == Release || event == Exit) {
        next = -1;
    } else {
        const int hit = m_model.hitTest(position, plot);
        if (hit >= 0)
            next = hit;
    }
    if (next == m_highlighted)
        return;
    m_highlighted = next;
    emit highlightChanged();
}

// The chart's series and axes are reached through their properties and methods, so that the
// chart library loads with the chart's view and not with the application.
namespace {

// Gives a line or scatter series the points: the ones it has move, the rest are added or
// removed at the end.
void setPoints(QObject *series, const QList<QPointF> &points)
{
    if (!series || !series->inherits("QXYSeries"))
        return;
    const int had = series->property("count").toInt();
    const int now = int(points.size());
    for (int i = 0; i < std::min(had, now); ++i)
        QMetaObject::invokeMethod(series, "replace", Q_ARG(int, i), Q_ARG(double, points.at(i).x()),
            Q_ARG(double, points.at(i).y()));
    if (had > now)
        QMetaObject::invokeMethod(series, "removePoints", Q_ARG(int, now), Q_ARG(int, had - now));
    for (int i = had; i < now; ++i)
        QMetaObject::invokeMethod(
            series, "append", Q_ARG(double, points.at(i).x()), Q_ARG(double, points.at(i).y()));
}

bool isValueAxis(const QObject *axis)
{
    return axis && axis->inherits("QValueAxis");
}

} // namespace

void RevenueChartState::populate(QObject *areaLine, QObject *line, QObject *dots, QObject *highlight) const
{
    QList<QPointF> points;
    points.reserve(m_model.count());
    for (int i = 0; i < m_model.count(); ++i)
        points.append({double(i), m_model.revenue(i)});
    for (QObject *target : {areaLine, line, dots})
        setPoints(target, points);
    QList<QPointF> one;
    if (m_highlighted >= 0 && m_highlighted < points.size())
        one.append(points.at(m_highlighted));
    setPoints(highlight, one);
}

void RevenueChartState::styleAxes(QObject *xAxis, QObject *yAxis) const
{
    // Both axes draw no line and no labels (the view places its own); only y draws a grid.
    for (QObject *axis : {xAxis, yAxis}) {
        if (!isValueAxis(axis))
            continue;
        axis->setProperty("lineVisible", false);
        axis->setProperty("labelsVisible", false);
        axis->setProperty("minorGridVisible", false);
        axis->setProperty("gridVisible", axis == yAxis);
    }
    // The minimum first: an axis never lets its minimum pass its maximum, whichever end moves.
    auto setRange = [](QObject *axis, double min, double max) {
        axis->setProperty("min", min);
        axis->setProperty("max", max);
    };
    if (isValueAxis(xAxis))
        setRange(xAxis, m_model.xMin(), m_model.xMax());
    if (isValueAxis(yAxis)) {
        setRange(yAxis, m_model.yMin(), m_model.yMax());
        yAxis->setProperty("tickCount", tickCount());
        QPen pen(m_tokens.cardBorder);
        pen.setWidthF(1);
        pen.setDashPattern({4, 4});
        pen.setCosmetic(true);
        yAxis->setProperty("gridLinePen", QVariant::fromValue(pen));
    }
}

} // namespace halvo
