#pragma once

// What the keyboard does in a window beyond what Qt Quick does by itself, for every control at
// once (one for a window, in the root view beside the focus ring):
//
// - Enter presses the focused button (and chooses a radio button) as Space does; inside a
//   dialog that names a `defaultButton`, an Enter that nothing in it took presses that button.
// - Tab and Shift+Tab leave a multi-line text field (Ctrl+Tab types a tab in it), and a web
//   view's page, whose content is one stop (Chromium would keep Tab inside it).
// - PageUp, PageDown, Home and End that no control took scroll the view that holds the focus
//   (or, with the focus on no control, the largest view of the topmost popup or the page); a
//   focused control scrolled out of sight hands the focus to the control in sight nearest to
//   it, below any bar laid over the view's top.
// - A popup (dialog, sheet) that takes the focus gives it to its first field, once its content
//   shows one, unless the focus is on one of its controls by then.
// - When a popup (dialog, sheet, menu) closes, the focus returns to the control that had it
//   when the popup took it, or to the control clicked to open it (a chip or a card's tap area,
//   which keep no focus of their own).
// - When the focused control goes (its chip replaced, its page covered or gone) and leaves the
//   focus on no control: on a page still shown, the first control of the nearest part of the
//   page that still shows (lists keep their own: RowFocusKeeper); on a page pushed over it, the
//   page itself, so that Tab enters its content; on a page shown again, the control that had the
//   focus on it when it was covered. A page of a stack is an item with a `topOfStack` property
//   (RouteStackView's).
//
//     KeyboardKeys { window: root.Window.window }

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QQuickItem>
#include <QQuickWindow>

class QJSEngine;
class QKeyEvent;
class QPointerEvent;
class QQmlEngine;

namespace halvo {

class KeyboardKeys : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged FINAL)

public:
    explicit KeyboardKeys(QObject *parent = nullptr);
    ~KeyboardKeys() override;

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);

    // Scrolls `flickable` by a page up or down, or to its start or end; whether it moved.
    static bool scrollByKey(QQuickItem *flickable, int key);
    // The item of the popup that holds `item` (or is it), or null.
    static QQuickItem *popupItemOf(QQuickItem *item);

signals:
    void windowChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Opener {
        QPointer<QQuickItem> popupItem;
        QPointer<QQuickItem> control;
    };
    // A control and the items above it, the nearest first, as they were while it had the focus;
    // which of those are pages of a stack.
    struct Trail {
        QPointer<QQuickItem> control;
        QList<QPointer<QQuickItem>> above;
        QList<int> pages;
    };
    struct PageFocus {
        QPointer<QQuickItem> page;
        Trail trail;
    };

    bool keyPressed(QQuickItem *receiver, QKeyEvent *key);
    // Notes the control that a click ends on (what took its press), which may open a popup.
    void noteClicked(QPointerEvent *release);
    // After `flickable` scrolled under the focus: a focused control it took out of sight gives
    // the focus to the control in sight nearest to it (after End the last in sight, after Home the
    // first).
    void keepFocusInSight(QQuickItem *flickable, int key);
    void focusMoved();
    // Gives `to` the focus once Qt is done with the focus change it tells of (the page of the
    // control losing it may be on its way out), if the focus is still on `from` then and `to`
    // still shows in the window. With no `to`, the next control after `from` (`forward`) or
    // before it.
    void moveFocusLater(QQuickItem *from, QQuickItem *to, Qt::FocusReason reason, bool forward = true);
    // Gives the focus to the first field of `popup` (see above), looking again a little later
    // while it shows none; `looked` times so far.
    void focusFirstFieldLater(QQuickItem *popup, int looked);
    // Looks again once the events of the moment are done.
    void checkLater();
    // Notes a control of a page that took the focus.
    void remember(QQuickItem *control);
    // Once the events of the moment are done: the focus that fell to no control goes where
    // the control that had it went (see above).
    void recoverLater();
    void recover();
    // The focused control is watched: hidden or disabled while its parent still shows (a badge a
    // new answer hides), it hands the focus to the control before it.
    void watchFocused(QQuickItem *control);
    void focusedWent();
    // Where the focus goes after the control of `trail` went; null to leave it.
    QQuickItem *fallback(const Trail &trail) const;
    // The first control of the nearest item above the control of `trail` that still shows on
    // the page `trail.above[page]`, or the page's own view; null where a list holds the control
    // (RowFocusKeeper gives its cards the focus again).
    QQuickItem *onPage(const Trail &trail, int page) const;
    // The control that had the focus on `page`, shown again, or where it went on that page.
    QQuickItem *restore(QQuickItem *page) const;

    QPointer<QQuickWindow> m_window;
    // The last control that had the focus, and what each open popup was opened over.
    QPointer<QQuickItem> m_last;
    // The control of the last click, until the focus or a key moves on.
    QPointer<QQuickItem> m_clicked;
    QList<Opener> m_openers;
    // The last control outside popups that had the focus, and each page's last one.
    Trail m_onPage;
    QList<PageFocus> m_pages;
    // Where the focus was last put after its control went.
    QPointer<QQuickItem> m_placed;
    QPointer<QQuickItem> m_watched;
    QList<QMetaObject::Connection> m_watching;
    bool m_recoverQueued = false;
    // The key whose release goes with a press this class answered.
    int m_swallowRelease = 0;
    // While a Tab is delivered: 1 forward, -1 back.
    int m_tabbing = 0;
};

// The order in which Tab visits an item's children is the order they were made in; a view puts
// one of them before another here without moving it on the screen.
//
//     Component.onCompleted: KeyboardOrder.putBefore(page.header, page.contentItem)
class KeyboardOrder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit KeyboardOrder(QObject *parent = nullptr);

    // Puts `item` just before its sibling `next` in the keyboard's order (and in the drawing
    // order among children of the same z).
    Q_INVOKABLE void putBefore(QQuickItem *item, QQuickItem *next);
};

} // namespace halvo
