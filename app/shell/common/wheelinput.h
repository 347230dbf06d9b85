#pragma once

// What the mouse wheel does where Qt Quick does not do it by itself.
//
// SidewaysWheel: a row that scrolls only sideways (a row of chips) scrolls with a vertical turn of
// the wheel too, down moving it on; at its end that way the turn goes on to the view around it,
// so the page scrolls as before.
//
//     Flickable { id: chips; flickableDirection: Flickable.HorizontalFlick; SidewaysWheel { flickable: chips
//     } }
//
// WheelSteps: the wheel over an item turns it by steps (a wheel of choices: a notch a step, down
// for the next choice, up for the one before; finer wheels add up to notches), also inside a
// popup opened over another modal popup, where Qt Quick 6.4 hands the wheel to no item.
//
//     Tumbler { id: hours; WheelSteps { target: hours; onStepped: steps => clock.turn(column, steps) } }

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QQuickItem>
#include <QQuickWindow>

namespace halvo {

class SidewaysWheel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *flickable READ flickable WRITE setFlickable NOTIFY flickableChanged FINAL)

public:
    // How far one notch of the wheel moves the row.
    static constexpr double notch = 60;

    explicit SidewaysWheel(QObject *parent = nullptr);

    QQuickItem *flickable() const { return m_flickable; }
    void setFlickable(QQuickItem *flickable);

    // Where a turn of `angleDelta` takes a row at `x` that scrolls from `first` to `last`; `x`
    // itself when the turn is sideways (the row's own) or the row is at its end that way.
    static double scrolledTo(double x, double first, double last, QPoint angleDelta);

signals:
    void flickableChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QQuickItem> m_flickable;
};

class WheelSteps : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *target READ target WRITE setTarget NOTIFY targetChanged FINAL)

public:
    // The wheel's turn of one notch.
    static constexpr int notch = 120;

    explicit WheelSteps(QObject *parent = nullptr);

    QQuickItem *target() const { return m_target; }
    void setTarget(QQuickItem *target);

    // Adds a turn to what is left of earlier ones: the whole steps it makes (positive down), the
    // rest kept in `left`.
    static int takeSteps(int &left, int delta);
    // Whether `item` is under the point `scene` of its window, not covered by a popup drawn over
    // the one it lies in (nor, outside popups, by any popup).
    static bool underPoint(const QQuickItem *item, QPointF scene);

signals:
    void targetChanged();
    void stepped(int steps);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow();

    QPointer<QQuickItem> m_target;
    QPointer<QQuickWindow> m_window;
    int m_left = 0;
};

} // namespace halvo
