/*
 * Turns a report's daily sales into the figures a revenue chart draws. The work is done once in
 * of(), which keeps the usable days and fixes the vertical range; the other methods only read
 * those two. Indexes count the kept points, not the days passed in.
 */
#include "sales/revenuechartmodel.h"

#include "sales/salesfigures.h"

#include <algorithm>
#include <cmath>

namespace halvo {

RevenueChartModel RevenueChartModel::of(const std::optional<List<DailySales>> &days)
{
    RevenueChartModel model;
    // No list gives an empty model with the default range. NaN and infinite revenues are dropped
    // too, since one of them would spoil the range and the positions.
    if (days)
        for (const DailySales &day : *days)
            if (day->revenue && std::isfinite(*day->revenue))
                model.m_points.append(day);
    if (model.m_points.size() > maxPoints)
        model.m_points = model.m_points.mid(model.m_points.size() - maxPoints);
    if (model.m_points.isEmpty())
        return model;
    double low = model.revenue(0);
    double high = low;
    for (int i = 1; i < model.count(); ++i) {
        low = std::min(low, model.revenue(i));
        high = std::max(high, model.revenue(i));
    }
    model.m_yMin = low >= 0 ? 0.85 * low : 1.15 * low;
    model.m_yMax = high >= 0 ? 1.15 * high : 0.85 * high;
    // Equal revenues other than zero still span a range (all 200: 170 to 230); all zeros do not,
    // and position() would then divide by zero.
    if (!(model.m_yMax > model.m_yMin)) {
        model.m_yMin = 0;
        model.m_yMax = emptyRangeTop;
    }
    return model;
}

double RevenueChartModel::revenue(int i) const
{
    return m_points.at(i)->revenue.value_or(0);
}

qint64 RevenueChartModel::orders(int i) const
{
    return m_points.at(i)->orders.value_or(0);
}

QList<double> RevenueChartModel::gridValues() const
{
    QList<double> values;
    // The top value is m_yMax itself, as adding up steps could miss it by a rounding error.
    for (int k = 0; k <= 4; ++k)
        values.append(k == 4 ? m_yMax : m_yMin + k * gridStep());
    return values;
}

QStringList RevenueChartModel::leftLabels() const
{
    QStringList labels;
    for (double value : gridValues())
        labels.append(sales::money(value));
    return labels;
}

int RevenueChartModel::labelStep() const
{
    if (m_points.size() < 9)
        return 1;
    if (m_points.size() <= 15)
        return 2;
    return 3;
}

QList<int> RevenueChartModel::bottomLabelIndexes() const
{
    QList<int> indexes;
    const int step = labelStep();
    // Ten points have step 2 and give 0, 2, 4, 6, 8 and 9.
    for (int i = 0; i < count(); ++i)
        if (i % step == 0 || i == count() - 1)
            indexes.append(i);
    return indexes;
}

QString RevenueChartModel::bottomLabel(int i) const
{
    return m_points.at(i).formattedDate();
}

QPointF RevenueChartModel::position(int i, const QRectF &plot) const
{
    // A lone point has the range -1 to 1, so (0 + 1) / 2 puts it at half the width.
    const double x = plot.left() + (i - xMin()) / (xMax() - xMin()) * plot.width();
    const double y = plot.bottom() - (revenue(i) - m_yMin) / (m_yMax - m_yMin) * plot.height();
    return {x, y};
}

int RevenueChartModel::hitTest(const QPointF &pointer, const QRectF &plot) const
{
    for (int i = 0; i < count(); ++i) {
        const QPointF d = position(i, plot) - pointer;
        if (std::hypot(d.x(), d.y()) <= hitRadius)
            return i;
    }
    return -1;
}

QStringList RevenueChartModel::tooltip(int i) const
{
    if (i < 0 || i >= count())
        return {};
    return {bottomLabel(i), sales::money(revenue(i)), QString::number(orders(i)) + QStringLiteral(" orders")};
}

double RevenueChartModel::averageDaily() const
{
    if (isEmpty())
        return 0;
    // Days dropped by of() count neither in the sum nor in the divisor.
    double sum = 0;
    for (int i = 0; i < count(); ++i)
        sum += revenue(i);
    return sum / count();
}

double RevenueChartModel::peakDay() const
{
    // Starting from the first revenue instead of 0 keeps the peak right when all are negative.
    double peak = isEmpty() ? 0 : revenue(0);
    for (int i = 1; i < count(); ++i)
        peak = std::max(peak, revenue(i));
    return peak;
}

qint64 RevenueChartModel::totalOrders() const
{
    qint64 total = 0;
    for (int i = 0; i < count(); ++i)
        total += orders(i);
    return total;
}

} // namespace halvo
