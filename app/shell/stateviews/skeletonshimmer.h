#pragma once

// The shimmer of a SkeletonBox: a base-highlight-base gradient that, with the animation value v
// running 0 to 1, spans x = -1 - 2v to 1 - 2v of the box (its left edge -1, its right edge +1),
// the box showing the base colour beyond it. A Qt Quick gradient has its stops inside the box, so
// the stops here are those of the part of that gradient that lies over the box.
//
//     SkeletonShimmer { id: shimmer; base: Theme.colors.skeletonBase; highlight: ... }
//     NumberAnimation { target: shimmer; property: "value"; from: 0; to: 1; duration: 1200; ... }
//     gradient: Gradient { GradientStop { position: shimmer.position0; color: shimmer.color0 } ... }

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <utility>

namespace halvo {

class SkeletonShimmer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY changed FINAL)
    Q_PROPERTY(QColor base READ base WRITE setBase NOTIFY changed FINAL)
    Q_PROPERTY(QColor highlight READ highlight WRITE setHighlight NOTIFY changed FINAL)
    Q_PROPERTY(double position0 READ position0 NOTIFY changed FINAL)
    Q_PROPERTY(double position1 READ position1 NOTIFY changed FINAL)
    Q_PROPERTY(double position2 READ position2 NOTIFY changed FINAL)
    Q_PROPERTY(double position3 READ position3 NOTIFY changed FINAL)
    Q_PROPERTY(QColor color0 READ color0 NOTIFY changed FINAL)
    Q_PROPERTY(QColor color1 READ color1 NOTIFY changed FINAL)
    Q_PROPERTY(QColor color2 READ color2 NOTIFY changed FINAL)
    Q_PROPERTY(QColor color3 READ color3 NOTIFY changed FINAL)

public:
    static constexpr int durationMs = 1200;

    struct Stop {
        double position; // 0 (left edge) to 1 (right edge)
        QColor color;
    };
    using Stops = std::array<Stop, 4>;

    using QObject::QObject;

    double value() const { return m_value; }
    void setValue(double value);
    QColor base() const { return m_base; }
    void setBase(const QColor &color);
    QColor highlight() const { return m_highlight; }
    void setHighlight(const QColor &color);

    double position0() const { return m_stops[0].position; }
    double position1() const { return m_stops[1].position; }
    double position2() const { return m_stops[2].position; }
    double position3() const { return m_stops[3].position; }
    QColor color0() const { return m_stops[0].color; }
    QColor color1() const { return m_stops[1].color; }
    QColor color2() const { return m_stops[2].color; }
    QColor color3() const { return m_stops[3].color; }

    // Where the gradient starts and ends at value v, in the box's -1 ... +1 extent.
    static std::pair<double, double> span(double v);
    // The colour at `fraction` of the box's width (0 left, 1 right) at value v.
    static QColor colorAt(double fraction, double v, const QColor &base, const QColor &highlight);
    // The four stops inside the box that draw the same colours.
    static Stops stops(double v, const QColor &base, const QColor &highlight);

signals:
    void changed();

private:
    void update();

    double m_value = 0;
    QColor m_base;
    QColor m_highlight;
    Stops m_stops = stops(0, {}, {});
};

} // namespace halvo
