#pragma once

// The revenue trend chart's figures: the points it keeps, the vertical range and its grid, the
// axis labels, where each point lies in the plot, the pointer's hit test and the tooltip.
//
//   const RevenueChartModel chart = RevenueChartModel::of(report->dailySales);
//   chart.hitTest(pointer, plotArea);      // the first point within 10 px, or -1

#include "domain/salesreport.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

namespace halvo {

class RevenueChartModel {
public:
    static constexpr int maxPoints = 30;
    static constexpr double hitRadius = 10;
    // The range shown when every revenue is the same zero.
    static constexpr double emptyRangeTop = 1000;

    // The days that have a revenue, in the order given, the last 30 of them.
    static RevenueChartModel of(const std::optional<List<DailySales>> &days);

    int count() const { return int(m_points.size()); }
    bool isEmpty() const { return m_points.isEmpty(); }
    const QList<DailySales> &points() const { return m_points; }
    double revenue(int i) const;
    qint64 orders(int i) const;

    // 0.85 × the smallest to 1.15 × the largest revenue; a negative end widens outwards
    // (1.15 × a negative smallest, 0.85 × a negative largest) so every point lies inside, and
    // an empty range (all zero) is 0 to emptyRangeTop.
    double yMin() const { return m_yMin; }
    double yMax() const { return m_yMax; }
    // A quarter of the range.
    double gridStep() const { return (m_yMax - m_yMin) / 4; }
    // The values of the left labels, bottom to top: the range's ends and its quarters.
    QList<double> gridValues() const;
    QStringList leftLabels() const;
    // x of the first and last point; one point sits in the middle of -1 to 1.
    double xMin() const { return m_points.size() > 1 ? 0 : -1; }
    double xMax() const { return m_points.size() > 1 ? double(m_points.size() - 1) : 1; }

    // 1 below 9 points, 2 up to 15, 3 from 16.
    int labelStep() const;
    // The points that carry a bottom label: multiples of the step, and the last.
    QList<int> bottomLabelIndexes() const;
    // Day "/" month of the point's date, "" without one.
    QString bottomLabel(int i) const;

    // Where point i lies in a plot area of these pixels.
    QPointF position(int i, const QRectF &plot) const;
    // The first point within 10 px of the pointer, or -1.
    int hitTest(const QPointF &pointer, const QRectF &plot) const;

    // The tooltip of point i: the date as on the axis, the money, "N orders".
    QStringList tooltip(int i) const;

    // The figures under the chart, over the drawn points only.
    double averageDaily() const;
    double peakDay() const;
    qint64 totalOrders() const;

private:
    QList<DailySales> m_points;
    double m_yMin = 0;
    double m_yMax = emptyRangeTop;
};

} // namespace halvo
