#pragma once

#include "sales/revenuechartmodel.h"
#include "shell/common/figures/reporttokens.h"
#include "shell/common/viewstate.h"

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace halvo {

// A label of the chart's axes at its place in the chart's coordinates.
struct ChartAxisLabel {
    Q_GADGET
    QML_VALUE_TYPE(chartAxisLabel)
    Q_PROPERTY(QString text MEMBER text FINAL)
    Q_PROPERTY(double x MEMBER x FINAL)
    Q_PROPERTY(double y MEMBER y FINAL)

public:
    QString text;
    double x = 0;
    double y = 0;
    bool operator==(const ChartAxisLabel &) const = default;
};

// The revenue trend chart of the sales report: its model for the view, the series it fills and
// the highlighted point, which pointer events set and clear.
class RevenueChartState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the sales report's state")
    Q_PROPERTY(bool hasPoints READ hasPoints NOTIFY chartChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY chartChanged FINAL)
    Q_PROPERTY(double xMin READ xMin NOTIFY chartChanged FINAL)
    Q_PROPERTY(double xMax READ xMax NOTIFY chartChanged FINAL)
    Q_PROPERTY(double yMin READ yMin NOTIFY chartChanged FINAL)
    Q_PROPERTY(double yMax READ yMax NOTIFY chartChanged FINAL)
    Q_PROPERTY(int tickCount READ tickCount CONSTANT FINAL)
    Q_PROPERTY(QString totalBadge READ totalBadge NOTIFY chartChanged FINAL)
    Q_PROPERTY(QString averageDaily READ averageDaily NOTIFY chartChanged FINAL)
    Q_PROPERTY(QString peakDay READ peakDay NOTIFY chartChanged FINAL)
    Q_PROPERTY(QString totalOrders READ totalOrders NOTIFY chartChanged FINAL)
    Q_PROPERTY(QColor lineColor READ lineColor NOTIFY chartChanged FINAL)
    Q_PROPERTY(QColor areaColor READ areaColor NOTIFY chartChanged FINAL)
    Q_PROPERTY(QColor dotFill READ dotFill NOTIFY chartChanged FINAL)
    Q_PROPERTY(QColor gridColor READ gridColor NOTIFY chartChanged FINAL)
    Q_PROPERTY(int highlighted READ highlighted NOTIFY highlightChanged FINAL)
    Q_PROPERTY(QStringList tooltip READ tooltip NOTIFY highlightChanged FINAL)
    // The tooltip's lines as one text, as a screen reader reads the point.
    Q_PROPERTY(QString spokenTooltip READ spokenTooltip NOTIFY highlightChanged FINAL)
    // The chart's plot area in the chart view's pixels; the labels and the hit test use it.
    Q_PROPERTY(QRectF plotArea READ plotArea WRITE setPlotArea NOTIFY plotChanged FINAL)
    // ChartAxisLabel values of the left axis (right-aligned at x, centred on y) and of the
    // bottom axis (centred on x).
    Q_PROPERTY(QVariantList leftLabels READ leftLabels NOTIFY plotChanged FINAL)
    Q_PROPERTY(QVariantList bottomLabels READ bottomLabels NOTIFY plotChanged FINAL)
    // The pixel size the view draws the axis labels in (the bottom labels that would touch are
    // measured in it).
    Q_PROPERTY(int labelPixelSize READ labelPixelSize CONSTANT FINAL)
    // Where each point's dot lies, in the chart view's pixels (QPointF values): the view draws the
    // dots over the chart, so that a dot on the plot's edge shows whole.
    Q_PROPERTY(QVariantList dots READ dots NOTIFY plotChanged FINAL)
    // Where the highlighted point lies.
    Q_PROPERTY(QPointF highlightPoint READ highlightPoint NOTIFY highlightChanged FINAL)

public:
    enum Pointer { Press, Move, Hover, Release, Exit };
    Q_ENUM(Pointer)

    static constexpr double tooltipMaxWidth = 120;
    // The least distance between the centres of two bottom labels.
    static constexpr double bottomLabelRoom = 34;

    explicit RevenueChartState(QObject *parent = nullptr);

    // New data (the highlight is cleared) or new tokens.
    void setData(RevenueChartModel model, double totalRevenue, const ReportTokens &tokens);
    const RevenueChartModel &model() const { return m_model; }

    bool hasPoints() const { return !m_model.isEmpty(); }
    int count() const { return m_model.count(); }
    double xMin() const { return m_model.xMin(); }
    double xMax() const { return m_model.xMax(); }
    double yMin() const { return m_model.yMin(); }
    double yMax() const { return m_model.yMax(); }
    static int tickCount() { return 5; }
    QString totalBadge() const;
    QString averageDaily() const;
    QString peakDay() const;
    QString totalOrders() const;
    QColor lineColor() const { return m_line; }
    QColor areaColor() const;
    QColor dotFill() const { return m_tokens.cardFill; }
    QColor gridColor() const { return m_tokens.cardBorder; }
    int highlighted() const { return m_highlighted; }
    QStringList tooltip() const { return m_model.tooltip(m_highlighted); }
    QString spokenTooltip() const { return tooltip().join(QStringLiteral(", ")); }

    QRectF plotArea() const { return m_plot; }
    void setPlotArea(const QRectF &plot);
    QVariantList leftLabels() const;
    // The bottom axis's labels that the model allows (bottomLabelIndexes), less those that would
    // touch the next one shown: the last always shows.
    QVariantList bottomLabels() const;
    static int labelPixelSize() { return 10; }
    QVariantList dots() const;
    QPointF highlightPoint() const;
    // Where point i lies in the plot area.
    Q_INVOKABLE QPointF pointAt(int index) const;
    // A pointer event at `position` in the chart view's pixels: a hit highlights the first point
    // hit; a release or leaving clears the highlight; a miss otherwise leaves it.
    Q_INVOKABLE void pointer(int event, const QPointF &position);

    // Fills the chart's series with the points: the area's upper line and the line.
    Q_INVOKABLE void populate(QObject *areaLine, QObject *line) const;
    // Sets the chart's value axes to the model's range, without their lines and labels, and
    // gives y dashed grid lines (4 on, 4 off) in the grid colour at the quarters.
    Q_INVOKABLE void styleAxes(QObject *xAxis, QObject *yAxis) const;

signals:
    void chartChanged();
    void highlightChanged();
    void plotChanged();

private:
    RevenueChartModel m_model;
    double m_totalRevenue = 0;
    ReportTokens m_tokens;
    QColor m_line;
    int m_highlighted = -1;
    QRectF m_plot;
};

} // namespace halvo
