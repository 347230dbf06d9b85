/*
 * Works out the rectangle, clip and corner radius of a ring around the focused control of one
 * window. Presses seen by an application-wide event filter set the keyboard mode, focus changes
 * set the target, and both lead to update(), which also runs once a frame and emits changed() only
 * when a value differs. In keyboard mode a focus change also scrolls the target into view.
 * Controls and lists are read by property and class name, so no private Qt Quick headers are
 * needed.
 */
#include "shell/common/keyboardfocusframe.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace halvo {

namespace {

// A key that moves the focus, or walks a list or menu.
bool isNavigationKey(const QEvent *event)
{
    // The filter passes in events of all kinds, so the type has to be checked before the cast to
    // QKeyEvent.
    if (event->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<const QKeyEvent *>(event)->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

bool isPointerPress(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}

// Keeps `span` (start, length) in a view of `size` from `position`: the new position.
double positionShowing(double position, double size, double start, double length)
{
    if (start < position)
        return start;
    // With size 100 and position 0, a span at 180 of length 40 gives 120, just enough to show its
    // end. One at 50 of length 150 gives 50, not 100: a span longer than the view is shown from
    // its start.
    if (start + length > position + size)
        return std::min(start, start + length - size);
    return position;
}

} // namespace

KeyboardFocusFrame::KeyboardFocusFrame(QObject *parent)
    : QObject(parent)
{
}

void KeyboardFocusFrame::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    // Must come before m_window is replaced, or the old window would go on calling focusMoved()
    // and update().
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    // On the application: a press reaches the window's items without passing the window's own
    // filters.
    if (m_window)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
    if (m_window) {
        connect(m_window, &QQuickWindow::activeFocusItemChanged, this, &KeyboardFocusFrame::focusMoved);
        // Once a frame, after the layouts: the control may have moved (a list scrolled).
        connect(m_window, &QQuickWindow::afterAnimating, this, &KeyboardFocusFrame::update);
    }
    emit windowChanged();
    // The new window may already have a focused item, for which no change signal will come.
    focusMoved();
}

bool KeyboardFocusFrame::eventFilter(QObject *watched, QEvent *event)
{
    const bool navigation = isNavigationKey(event);
    if ((navigation || isPointerPress(event)) && inWindow(watched))
        setKeyboard(navigation);
    // The filter only observes: the base class returns false, so the event goes on to its
    // receiver.
    return QObject::eventFilter(watched, event);
}

bool KeyboardFocusFrame::inWindow(const QObject *object) const
{
    // The application's filter also sees the events of other windows and of plain objects, which
    // must not switch this window's mode.
    if (!m_window)
        return false;
    if (object == m_window)
        return true;
    const auto *item = qobject_cast<const QQuickItem *>(object);
    return item && item->window() == m_window;
}

void KeyboardFocusFrame::setKeyboard(bool keyboard)
{
    if (m_keyboard == keyboard)
        return;
    // The filter runs before the key is handled, so the mode is already set when the focus change
    // that the key causes reaches focusMoved().
    m_keyboard = keyboard;
    update();
}

void KeyboardFocusFrame::focusMoved()
{
    QQuickItem *item = m_window ? m_window->activeFocusItem() : nullptr;
    // The connections belong to the previously focused item and must go before new ones are made,
    // or repeated focus changes would pile them up.
    for (const QMetaObject::Connection &connection : std::as_const(m_pending))
        disconnect(connection);
    m_pending.clear();
    m_target = takesTabFocus(item) ? item : nullptr;
    if (!m_target && item && item->activeFocusOnTab() && item->isEnabled()) {
        for (auto change :
            {&QQuickItem::widthChanged, &QQuickItem::heightChanged, &QQuickItem::visibleChanged})
            m_pending.append(connect(item, change, this, [this, item] {
                // Width, height and visibility can arrive in any order, so each change tests the
                // whole condition again. The captured item outlives the connection, which Qt drops
                // when the item is destroyed.
                if (m_window && m_window->activeFocusItem() == item && takesTabFocus(item))
                    focusMoved();
            }));
    }
    // A move by keyboard when a navigation key has been pressed since the last click.
    if (m_target && m_keyboard)
        scrollIntoView(m_target);
    update();
}

void KeyboardFocusFrame::update()
{
    QQuickItem *item = m_target;
    bool shown = m_keyboard && item && item->hasActiveFocus() && takesTabFocus(item);
    QRectF ring;
    QRectF clip;
    double radius = 0;
    if (shown) {
        const QRectF bounds = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        // The outer edge lies gap + width = 4 outside the control: one at (10, 10) of 100 x 30
        // gives a ring at (6, 6) of 108 x 38.
        ring = bounds.adjusted(-gap - width, -gap - width, gap + width, gap + width);
        clip = ring;
        for (const QQuickItem *above = item->parentItem(); above; above = above->parentItem()) {
            // The clipping ancestor's bounds grow by the same 4, so the ring of a control flush
            // with the edge of its list is not cut off.
            if (above->clip())
                clip &= above->mapRectToScene(QRectF(0, 0, above->width(), above->height()))
                            .adjusted(-gap - width, -gap - width, gap + width, gap + width);
        }
        if (m_window)
            clip &= QRectF(0, 0, m_window->width(), m_window->height());
        radius = outlineRadius(item) + gap + width;
        // A control scrolled wholly out of a clipping ancestor leaves an empty intersection, which
        // hides the ring although the focus stays.
        shown = !clip.isEmpty();
    }
    // This runs every frame, so an unchanged result must stay silent. While hidden the values are
    // all reset, so hidden frames compare equal too.
    if (shown == m_shown && ring == m_ring && clip == m_clip && radius == m_radius)
        return;
    m_shown = shown;
    m_ring = ring;
    m_clip = clip;
    m_radius = radius;
    emit changed();
}

bool KeyboardFocusFrame::takesTabFocus(const QQuickItem *item)
{
    return item && item->activeFocusOnTab() && item->isEnabled() && item->isVisible() && item->width() > 0
        && item->height() > 0;
}

QQuickItem *KeyboardFocusFrame::firstTabStop(QQuickItem *root)
{
    if (takesTabFocus(root))
        return root;
    // Visibility and enabled state carry down to children in Qt Quick, so nothing below such an
    // item could qualify. The root must not be null.
    if (!root->isVisible() || !root->isEnabled())
        return nullptr;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children)
        if (QQuickItem *found = firstTabStop(child))
            return found;
    return nullptr;
}

double KeyboardFocusFrame::outlineRadius(const QQuickItem *item)
{
    const QVariant own = item->property("radius");
    // An invalid QVariant means there is no such property; a radius of 0 is valid and is used.
    if (own.isValid())
        return own.toDouble();
    if (const auto *background = item->property("background").value<QQuickItem *>()) {
        const QVariant radius = background->property("radius");
        if (radius.isValid())
            return radius.toDouble();
    }
    return 4;
}

// The widest sibling drawn above the view across its top edge.
double KeyboardFocusFrame::coveredTop(const QQuickItem *view)
{
    const QQuickItem *parent = view->parentItem();
    if (!parent)
        return 0;
    const QRectF area = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
    double covered = 0;
    bool after = false;
    for (const QQuickItem *sibling : parent->childItems()) {
        if (sibling == view) {
            after = true;
            continue;
        }
        if (!(after || sibling->z() > view->z()) || !sibling->isVisible() || sibling->opacity() <= 0)
            continue;
        const QRectF bar = sibling->mapRectToScene(QRectF(0, 0, sibling->width(), sibling->height()));
        // A bar counts when it crosses the view's top edge, spans at least 80% of its width and is
        // under half its height. Over a 400 x 600 view at y 0, a 400 x 56 bar at y 0 covers 56,
        // while one 300 wide falls short of 320 and is ignored.
        if (bar.top() <= area.top() + 1 && bar.bottom() > area.top() && bar.width() >= area.width() * 0.8
            && bar.height() < area.height() / 2)
            covered = std::max(covered, bar.bottom() - area.top());
    }
    return covered;
}

void KeyboardFocusFrame::scrollIntoView(QQuickItem *item)
{
    // Goes from the innermost view outwards. The item's span is mapped again for each view, so an
    // outer one works with where the inner scroll has put the item.
    for (QQuickItem *above = item->parentItem(); above; above = above->parentItem()) {
        if (!above->inherits("QQuickFlickable") || !above->property("interactive").toBool())
            continue;
        auto *content = above->property("contentItem").value<QQuickItem *>();
        if (!content)
            continue;
        const QRectF span = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
        const auto keep = [&](const char *position, const char *origin, const char *extent,
                              const char *before, const char *after, double size, double start, double length,
                              double covered) {
            const double margins = above->property(before).toDouble() + above->property(after).toDouble();
            const double total = above->property(extent).toDouble() + margins;
            // Content that fits needs no scrolling. Returning here also keeps least below most, as
            // std::clamp requires.
            if (total <= size)
                return;
            const double now = above->property(position).toDouble();
            const double least = above->property(origin).toDouble() - above->property(before).toDouble();
            const double most = least + total - size;
            // The covered strip is taken off the view while the position is sought, then added
            // back. At position 200 with size 300 and 50 covered, the free part starts at 250; an
            // item at 220 moves it to 220, so the view goes to 170 and the item sits right below
            // the bar.
            const double wanted = std::clamp(
                positionShowing(now + covered, size - covered, start, length) - covered, least, most);
            if (wanted != now)
                above->setProperty(position, wanted);
        };
        // A bar over the view's top may change its height as the view scrolls: a second look.
        for (int look = 0; look < 2; ++look)
            keep("contentY", "originY", "contentHeight", "topMargin", "bottomMargin", above->height(),
                span.y(), span.height(), std::min(coveredTop(above), above->height() / 2));
        keep("contentX", "originX", "contentWidth", "leftMargin", "rightMargin", above->width(), span.x(),
            span.width(), 0);
    }
}

} // namespace halvo
