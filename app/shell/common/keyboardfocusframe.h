#pragma once

// Where the ring around the control with the keyboard focus is drawn: one for a window, for
// every control of it (FocusFrame.qml draws it above everything). It shows once a key that moves
// the focus (Tab, the arrows, ...) is pressed and hides at the next press of a mouse button or
// touch, like a browser's visible focus; a control that takes the focus by keyboard is scrolled
// into the view of the lists that hold it.
//
//     FocusFrame {}   // in the root view

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include <QQuickItem>
#include <QQuickWindow>

namespace halvo {

class KeyboardFocusFrame : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged FINAL)
    Q_PROPERTY(bool shown READ shown NOTIFY changed FINAL)
    // The ring's bounds and the part of the window it may be seen in, in window coordinates.
    Q_PROPERTY(QRectF ring READ ring NOTIFY changed FINAL)
    Q_PROPERTY(QRectF clip READ clip NOTIFY changed FINAL)
    Q_PROPERTY(double radius READ radius NOTIFY changed FINAL)
    Q_PROPERTY(QQuickItem *target READ target NOTIFY changed FINAL)
    Q_PROPERTY(double ringWidth READ ringWidth CONSTANT FINAL)

public:
    // How far the ring lies outside the control, and its width.
    static constexpr double gap = 2;
    static constexpr double width = 2;

    explicit KeyboardFocusFrame(QObject *parent = nullptr);

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    bool shown() const { return m_shown; }
    QRectF ring() const { return m_ring; }
    QRectF clip() const { return m_clip; }
    double radius() const { return m_radius; }
    QQuickItem *target() const { return m_shown ? m_target.data() : nullptr; }
    static double ringWidth() { return width; }
    bool keyboardMode() const { return m_keyboard; }

    // Whether an item takes the focus by Tab and may show it: enabled, visible, of some size.
    static bool takesTabFocus(const QQuickItem *item);
    // The first item under `root` (or itself) that takes the focus by Tab, in the order of the
    // item tree; null when none does.
    static QQuickItem *firstTabStop(QQuickItem *root);
    // The corner radius of an item's outline: its own radius, or its background's.
    static double outlineRadius(const QQuickItem *item);
    // Scrolls the interactive lists and flickables that hold `item` until it is in their view.
    static void scrollIntoView(QQuickItem *item);
    // How much of a view's top a bar drawn over it hides (a collapsing header laid above a list).
    static double coveredTop(const QQuickItem *view);

signals:
    void windowChanged();
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether an event's receiver is the window or one of its items.
    bool inWindow(const QObject *object) const;
    void focusMoved();
    void update();
    void setKeyboard(bool keyboard);

    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_target;
    // A control that took the focus before it was laid out (a card still coming): watched until
    // it has a size, then the ring follows it.
    QList<QMetaObject::Connection> m_pending;
    bool m_keyboard = false;
    bool m_shown = false;
    QRectF m_ring;
    QRectF m_clip;
    double m_radius = 0;
};

} // namespace halvo
