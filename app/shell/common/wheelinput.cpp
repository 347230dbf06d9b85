/*
 * Filters wheel events before their receiver handles them, in two separate ways. SidewaysWheel
 * sits on the flickable itself, works out the scroll range from its properties and writes
 * contentX. WheelSteps sits on the target's window instead, so it has to find out for itself
 * whether the target is what lies under the pointer, and it moves its filter when the target
 * changes window. Turns gather in m_left until they make whole notches, which are then emitted as
 * steps.
 */
#include "shell/common/wheelinput.h"

#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace halvo {

namespace {

bool containsScenePoint(const QQuickItem *item, QPointF scene)
{
    return item->contains(item->mapFromScene(scene));
}

// The overlay's layers (popups and their dims) from the topmost down.
QList<QQuickItem *> layersFromTop(QQuickItem *overlay)
{
    QList<QQuickItem *> layers = overlay->childItems();
    // Equal z keeps the child order, and later siblings are drawn over earlier ones, so the sort
    // must be stable: A, B, C with z 0, 1, 1 become C, B, A once reversed.
    std::stable_sort(layers.begin(), layers.end(), [](const QQuickItem *a, const QQuickItem *b) {
        return a->z() < b->z();
    });
    std::reverse(layers.begin(), layers.end());
    return layers;
}

QQuickItem *overlayOf(const QQuickItem *item)
{
    const QQuickWindow *window = item->window();
    if (!window)
        return nullptr;
    const QList<QQuickItem *> children = window->contentItem()->childItems();
    const auto found = std::find_if(children.cbegin(), children.cend(), [](const QQuickItem *child) {
        return child->inherits("QQuickOverlay");
    });
    return found == children.cend() ? nullptr : *found;
}

} // namespace

SidewaysWheel::SidewaysWheel(QObject *parent)
    : QObject(parent)
{
}

void SidewaysWheel::setFlickable(QQuickItem *flickable)
{
    if (m_flickable == flickable)
        return;
    if (m_flickable)
        m_flickable->removeEventFilter(this);
    m_flickable = flickable;
    if (m_flickable)
        m_flickable->installEventFilter(this);
    emit flickableChanged();
}

double SidewaysWheel::scrolledTo(double x, double first, double last, QPoint angleDelta)
{
    // The empty range has to leave here, because std::clamp needs first to be no greater than
    // last.
    if (std::abs(angleDelta.y()) <= std::abs(angleDelta.x()) || last <= first)
        return x;
    // A turn of -120 (down) from x 100 gives 100 + 120 * 60 / 120 = 160, or last if that is
    // nearer.
    const double wanted = x - angleDelta.y() * notch / WheelSteps::notch;
    return std::clamp(wanted, first, last);
}

bool SidewaysWheel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_flickable || event->type() != QEvent::Wheel)
        return false;
    const auto *wheel = static_cast<QWheelEvent *>(event);
    const double x = m_flickable->property("contentX").toDouble();
    const double first
        = m_flickable->property("originX").toDouble() - m_flickable->property("leftMargin").toDouble();
    const double last = m_flickable->property("originX").toDouble()
        + m_flickable->property("contentWidth").toDouble() + m_flickable->property("rightMargin").toDouble()
        - m_flickable->width();
    const double to = scrolledTo(x, first, last, wheel->angleDelta());
    // One is added to both sides because qFuzzyCompare does not work when a value is 0, the usual
    // resting position.
    if (qFuzzyCompare(to + 1, x + 1))
        return false;
    m_flickable->setProperty("contentX", to);
    event->accept();
    return true;
}

WheelSteps::WheelSteps(QObject *parent)
    : QObject(parent)
{
}

void WheelSteps::setTarget(QQuickItem *target)
{
    if (m_target == target)
        return;
    if (m_target)
        disconnect(m_target, nullptr, this, nullptr);
    m_target = target;
    // Part of a notch turned over the old target must not count for the new one.
    m_left = 0;
    if (m_target)
        connect(m_target, &QQuickItem::windowChanged, this, &WheelSteps::watchWindow);
    watchWindow();
    emit targetChanged();
}

int WheelSteps::takeSteps(int &left, int delta)
{
    // Division truncates toward zero, so the rest keeps its sign: three turns of -50 return 0, 0
    // and 1, leaving -30.
    left += delta;
    const int notches = left / notch;
    left -= notches * notch;
    return -notches;
}

bool WheelSteps::underPoint(const QQuickItem *item, QPointF scene)
{
    if (!item || !item->window() || !item->isVisible() || !item->isEnabled()
        || !containsScenePoint(item, scene))
        return false;
    const QQuickItem *popup = nullptr;
    // The nearest popup is the one remembered, but the walk goes on to the root, since a clipping
    // ancestor further up can still hide the point.
    for (const QQuickItem *above = item->parentItem(); above; above = above->parentItem()) {
        if (above->clip() && !containsScenePoint(above, scene))
            return false;
        if (!popup && above->inherits("QQuickPopupItem"))
            popup = above;
    }
    QQuickItem *overlay = popup ? popup->parentItem() : overlayOf(item);
    if (!overlay)
        return true;
    // For an item outside popups, popup is null and matches no layer, so each visible layer is
    // tested for covering the point.
    for (const QQuickItem *layer : layersFromTop(overlay)) {
        if (layer == popup)
            return true;
        if (layer->isVisible() && containsScenePoint(layer, scene))
            return false;
    }
    return !popup;
}

bool WheelSteps::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || event->type() != QEvent::Wheel || !m_target)
        return false;
    const auto *wheel = static_cast<QWheelEvent *>(event);
    const QPoint turn = wheel->angleDelta();
    if (std::abs(turn.y()) < std::abs(turn.x()) || !underPoint(m_target, wheel->position()))
        return false;
    if (const int steps = takeSteps(m_left, turn.y()); steps != 0)
        emit stepped(steps);
    // Accepted even when no whole notch is reached, so that small turns over the target do not
    // also scroll what lies behind it.
    event->accept();
    return true;
}

void WheelSteps::watchWindow()
{
    QQuickWindow *window = m_target ? m_target->window() : nullptr;
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    // Installed after the window's overlay, so it sees the wheel first.
    if (m_window)
        m_window->installEventFilter(this);
}

} // namespace halvo
