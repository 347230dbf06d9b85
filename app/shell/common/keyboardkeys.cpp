#include "shell/common/keyboardkeys.h"

#include "shell/common/keyboardfocusframe.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>

namespace halvo {

namespace {

// The web view whose content `item` is, or null.
QQuickItem *webViewOf(QQuickItem *item)
{
    for (; item; item = item->parentItem())
        if (item->inherits("QQuickWebEngineView"))
            return item;
    return nullptr;
}

bool usable(const QQuickItem *item)
{
    return item && item->isVisible() && item->isEnabled() && item->width() > 0 && item->height() > 0;
}

// Presses and releases Space on a button, as the user would.
void pressLikeSpace(QQuickItem *button)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(button, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(button, &release);
}

bool canScroll(const QQuickItem *flickable)
{
    if (!usable(flickable) || !flickable->property("interactive").toBool())
        return false;
    const double total = flickable->property("contentHeight").toDouble()
        + flickable->property("topMargin").toDouble() + flickable->property("bottomMargin").toDouble();
    return total > flickable->height() + 0.5;
}

// The largest view under `root` that scrolls, leaving out the window's popups when `root` is the
// window's content.
QQuickItem *largestScrollable(QQuickItem *root)
{
    QQuickItem *best = nullptr;
    double bestArea = 0;
    QList<QQuickItem *> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (!item->isVisible() || (item != root && item->inherits("QQuickOverlay")))
            continue;
        if (item->inherits("QQuickFlickable") && canScroll(item)) {
            const double area = item->width() * item->height();
            if (area > bestArea) {
                best = item;
                bestArea = area;
            }
        }
        pending.append(item->childItems());
    }
    return best;
}

// A button that Enter presses: not a switch or check box, which Space toggles (a radio button
// is chosen by Enter as by Space).
bool pressesOnEnter(const QQuickItem *item)
{
    if (!item->inherits("QQuickAbstractButton") || !item->isEnabled())
        return false;
    for (const char *toggle :
        {"QQuickSwitch", "QQuickCheckBox", "QQuickSwitchDelegate", "QQuickCheckDelegate"})
        if (item->inherits(toggle))
            return false;
    return true;
}

// Puts a tab in place of the field's selection, or at its cursor.
void typeTab(QQuickItem *field)
{
    const int start = field->property("selectionStart").toInt();
    const int end = field->property("selectionEnd").toInt();
    if (end > start)
        QMetaObject::invokeMethod(field, "remove", Q_ARG(int, start), Q_ARG(int, end));
    const int at = field->property("cursorPosition").toInt();
    QMetaObject::invokeMethod(field, "insert", Q_ARG(int, at), Q_ARG(QString, QStringLiteral("\t")));
}

// A page of a stack (RouteStackView's).
bool isStackPage(const QQuickItem *item)
{
    return item->metaObject()->indexOfProperty("topOfStack") >= 0;
}

// The page on top of a stack, shown; null when none shows.
QQuickItem *topPageOf(const QQuickItem *stack)
{
    const QList<QQuickItem *> pages = stack->childItems();
    for (QQuickItem *page : pages)
        if (isStackPage(page) && page->property("topOfStack").toBool() && page->isVisible())
            return page;
    return nullptr;
}

// The view a page of a stack shows, or the page itself.
QQuickItem *pageView(QQuickItem *page)
{
    auto *view = page->property("item").value<QQuickItem *>();
    return view && view->isVisible() ? view : page;
}

// The first field under `root` that Tab reaches and takes typing, or null.
QQuickItem *firstField(QQuickItem *root)
{
    if (!root->isVisible() || !root->isEnabled())
        return nullptr;
    if ((root->inherits("QQuickTextInput") || root->inherits("QQuickTextEdit"))
        && KeyboardFocusFrame::takesTabFocus(root) && !root->property("readOnly").toBool())
        return root;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children)
        if (QQuickItem *found = firstField(child))
            return found;
    return nullptr;
}

// How often and how long an opened popup is looked at for a field that comes with its content.
constexpr int fieldLookMs = 100;
constexpr int fieldLooks = 30;

bool isScrollKey(int key)
{
    return key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End;
}

} // namespace

KeyboardKeys::KeyboardKeys(QObject *parent)
    : QObject(parent)
{
}

KeyboardKeys::~KeyboardKeys()
{
    if (m_window)
        qApp->removeEventFilter(this);
}

void KeyboardKeys::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    if (m_window) {
        disconnect(m_window, nullptr, this, nullptr);
        qApp->removeEventFilter(this);
    }
    m_window = window;
    m_openers.clear();
    m_last = nullptr;
    if (m_window) {
        // On the application: a key reaches each item of its way (the focused control, then the
        // items above it) through the application's filters.
        qApp->installEventFilter(this);
        connect(m_window, &QQuickWindow::activeFocusItemChanged, this, &KeyboardKeys::focusMoved);
    }
    emit windowChanged();
}

QQuickItem *KeyboardKeys::popupItemOf(QQuickItem *item)
{
    for (; item; item = item->parentItem())
        if (item->inherits("QQuickPopupItem"))
            return item;
    return nullptr;
}

bool KeyboardKeys::scrollByKey(QQuickItem *flickable, int key)
{
    if (!canScroll(flickable))
        return false;
    const double height = flickable->height();
    const double total = flickable->property("contentHeight").toDouble()
        + flickable->property("topMargin").toDouble() + flickable->property("bottomMargin").toDouble();
    const double least
        = flickable->property("originY").toDouble() - flickable->property("topMargin").toDouble();
    const double most = least + total - height;
    const double now = flickable->property("contentY").toDouble();
    // A page keeps a little of what was seen.
    const double page = std::max(40.0, height - 48);
    double wanted = now;
    switch (key) {
    case Qt::Key_PageUp:
        wanted = now - page;
        break;
    case Qt::Key_PageDown:
        wanted = now + page;
        break;
    case Qt::Key_Home:
        wanted = least;
        break;
    case Qt::Key_End:
        wanted = most;
        break;
    default:
        return false;
    }
    wanted = std::clamp(wanted, least, most);
    if (qAbs(wanted - now) < 0.5)
        return false;
    QMetaObject::invokeMethod(flickable, "cancelFlick");
    flickable->setProperty("contentY", wanted);
    return true;
}

bool KeyboardKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (m_window && watched == m_window && event->type() == QEvent::MouseButtonRelease) {
        noteClicked(static_cast<QPointerEvent *>(event));
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (m_window && watched == m_window) {
        // What opens a popup now is the focused control.
        m_clicked = nullptr;
        // A Tab on its way in: the focus it moves is to land on a control (see focusMoved).
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (event->type() == QEvent::KeyPress)
            m_tabbing = !tab                                                              ? 0
                : key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier) ? -1
                                                                                          : 1;
        else if (tab)
            m_tabbing = 0;
        return QObject::eventFilter(watched, event);
    }
    auto *item = qobject_cast<QQuickItem *>(watched);
    if (!m_window || !item || item->window() != m_window)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyRelease) {
        if (m_swallowRelease != 0 && key->key() == m_swallowRelease && !key->isAutoRepeat()) {
            m_swallowRelease = 0;
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    if (keyPressed(item, key)) {
        m_swallowRelease = key->key();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void KeyboardKeys::noteClicked(QPointerEvent *release)
{
    m_clicked = nullptr;
    if (release->points().isEmpty())
        return;
    // What took the press: an item, or a handler of one.
    const QEventPoint &point = release->points().constFirst();
    QObject *grabber = release->exclusiveGrabber(point);
    const QList<QPointer<QObject>> passive = release->passiveGrabbers(point);
    if (!grabber && !passive.isEmpty())
        grabber = passive.constFirst();
    auto *item = qobject_cast<QQuickItem *>(grabber);
    if (!item && grabber)
        item = qobject_cast<QQuickItem *>(grabber->parent());
    for (; item && !KeyboardFocusFrame::takesTabFocus(item); item = item->parentItem()) { }
    m_clicked = item;
}

bool KeyboardKeys::keyPressed(QQuickItem *receiver, QKeyEvent *key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool focused = receiver == m_window->activeFocusItem();
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (modifiers != Qt::NoModifier)
            return false;
        // The focused button, on its own way in.
        if (focused && pressesOnEnter(receiver)) {
            if (!key->isAutoRepeat())
                pressLikeSpace(receiver);
            return true;
        }
        // A dialog's default button, once nothing inside the dialog took the key.
        if (receiver->inherits("QQuickPopupItem") && receiver->parent()) {
            auto *button = receiver->parent()->property("defaultButton").value<QQuickItem *>();
            if (usable(button)) {
                if (!key->isAutoRepeat())
                    pressLikeSpace(button);
                return true;
            }
        }
        return false;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        if (!focused)
            return false;
        // Ctrl+Tab types the tab a multi-line field no longer takes from Tab (the field itself
        // refuses text typed with Ctrl held).
        if (key->key() == Qt::Key_Tab && modifiers == Qt::ControlModifier
            && receiver->inherits("QQuickTextEdit")) {
            if (!receiver->property("readOnly").toBool())
                typeTab(receiver);
            return true;
        }
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        const bool forward = key->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier);
        const Qt::FocusReason reason = forward ? Qt::TabFocusReason : Qt::BacktabFocusReason;
        // A page that has the focus takes no Tab itself (Qt would start again at the window's
        // first control): Tab goes on from it into its content.
        if (!receiver->activeFocusOnTab() && !popupItemOf(receiver) && receiver != m_window->contentItem()
            && !webViewOf(receiver)) {
            QQuickItem *next = receiver->nextItemInFocusChain(forward);
            if (!next || next == receiver)
                return false;
            next->forceActiveFocus(reason);
            return true;
        }
        // A multi-line field, and a web page (which keeps Tab among its own elements and never
        // lets it go): the next control after it, the page's content being one stop.
        QQuickItem *from = receiver->inherits("QQuickTextEdit") ? receiver : webViewOf(receiver);
        if (!from)
            return false;
        QQuickItem *next = from->nextItemInFocusChain(forward);
        // Past the page's own items (its content is its child), at most once round the window.
        for (int i = 0; i < 10000 && next && next != from && from->isAncestorOf(next); ++i)
            next = next->nextItemInFocusChain(forward);
        if (next && next != from && !from->isAncestorOf(next))
            next->forceActiveFocus(reason);
        return true;
    }
    default:
        break;
    }
    if (!isScrollKey(key->key()) || modifiers != Qt::NoModifier)
        return false;
    if (receiver->inherits("QQuickFlickable")) {
        if (!scrollByKey(receiver, key->key()))
            return false;
        keepFocusInSight(receiver, key->key());
        return true;
    }
    // The key went through no view that scrolls: the largest one of the popup, or of the window.
    if (receiver->inherits("QQuickPopupItem") || receiver == m_window->contentItem())
        return scrollByKey(largestScrollable(receiver), key->key());
    return false;
}

void KeyboardKeys::keepFocusInSight(QQuickItem *flickable, int key)
{
    QQuickItem *focused = m_window->activeFocusItem();
    auto *content = flickable->property("contentItem").value<QQuickItem *>();
    if (!focused || !focused->activeFocusOnTab() || !content || !content->isAncestorOf(focused))
        return;
    // A list makes the rows that came into its view at once.
    if (flickable->metaObject()->indexOfMethod("forceLayout()") >= 0)
        QMetaObject::invokeMethod(flickable, "forceLayout");
    QRectF sight = flickable->mapRectToScene(QRectF(0, 0, flickable->width(), flickable->height()));
    sight.setTop(sight.top() + std::min(KeyboardFocusFrame::coveredTop(flickable), sight.height() / 2));
    const auto inSight = [&](const QQuickItem *item) {
        const QRectF bounds = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const bool across = bounds.right() > sight.left() && bounds.left() < sight.right();
        // A control taller than the view is in sight while it fills it.
        if (bounds.height() > sight.height())
            return across && bounds.top() <= sight.top() && bounds.bottom() >= sight.bottom();
        return across && bounds.top() >= sight.top() - 0.5 && bounds.bottom() <= sight.bottom() + 0.5;
    };
    if (inSight(focused))
        return;
    // The control in sight nearest to where the focus was; after End the last one in sight, after
    // Home the first: the end of the page the key went to.
    QRectF was = focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
    if (key == Qt::Key_End)
        was = QRectF(sight.left(), sight.bottom(), sight.width(), 0);
    else if (key == Qt::Key_Home)
        was = QRectF(sight.left(), sight.top(), sight.width(), 0);
    QQuickItem *nearest = nullptr;
    double distance = 0;
    QList<QQuickItem *> pending{content};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (!item->isVisible() || !item->isEnabled())
            continue;
        if (KeyboardFocusFrame::takesTabFocus(item) && inSight(item)) {
            const QRectF bounds = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            const double away = bounds.bottom() <= was.top() ? was.top() - bounds.bottom()
                : bounds.top() >= was.bottom()               ? bounds.top() - was.bottom()
                                                             : 0;
            if (!nearest || away < distance) {
                nearest = item;
                distance = away;
            }
        }
        pending.append(item->childItems());
    }
    if (nearest)
        nearest->forceActiveFocus(Qt::OtherFocusReason);
}

void KeyboardKeys::checkLater()
{
    QMetaObject::invokeMethod(this, &KeyboardKeys::focusMoved, Qt::QueuedConnection);
}

void KeyboardKeys::focusMoved()
{
    QQuickItem *item = m_window ? m_window->activeFocusItem() : nullptr;
    QQuickItem *popup = popupItemOf(item);
    // The popups that closed since, the newest last, give their opener back.
    QPointer<QQuickItem> giveBack;
    for (auto it = m_openers.begin(); it != m_openers.end();) {
        if (!it->popupItem || !it->popupItem->isVisible()) {
            giveBack = it->control;
            it = m_openers.erase(it);
        } else {
            ++it;
        }
    }
    // A popup that closed as another took the focus: the other was opened from what the first
    // was opened from.
    if (popup && giveBack && popupItemOf(giveBack) != popup)
        m_last = giveBack;
    if (popup) {
        const bool known = std::any_of(m_openers.cbegin(), m_openers.cend(), [&](const Opener &o) {
            return o.popupItem == popup;
        });
        if (!known) {
            // Opened by a click on a control that keeps no focus (a chip, a card's tap area): that
            // control. Opened from a popup on its way out (a menu's entry): what opened that one.
            QQuickItem *opener
                = m_clicked && m_clicked->window() == m_window ? m_clicked.data() : m_last.data();
            m_clicked = nullptr;
            for (QQuickItem *from = popupItemOf(opener); from && from != popup;) {
                if (from->parent() && from->parent()->property("opened").toBool())
                    break;
                const auto before = std::find_if(m_openers.cbegin(), m_openers.cend(), [&](const Opener &o) {
                    return o.popupItem == from;
                });
                opener = before == m_openers.cend() ? nullptr : before->control.data();
                from = popupItemOf(opener);
            }
            m_openers.append(Opener{popup, popupItemOf(opener) != popup ? opener : nullptr});
            // A popup gives the focus up as its exit begins and hides once it has run: the focus
            // goes back then, after the popup is done with it.
            connect(
                popup, &QQuickItem::visibleChanged, this, &KeyboardKeys::checkLater, Qt::UniqueConnection);
            connect(popup, &QObject::destroyed, this, &KeyboardKeys::checkLater, Qt::UniqueConnection);
            focusFirstFieldLater(popup, 0);
        }
    }
    // A closed popup leaves the focus on the window's content or a page, not on a control.
    if (giveBack && item != giveBack && (!item || !item->activeFocusOnTab()) && usable(giveBack)
        && (!popup || popupItemOf(giveBack) == popup)) {
        moveFocusLater(item, giveBack, Qt::PopupFocusReason);
        return;
    }
    if (item && item->activeFocusOnTab()) {
        m_last = item;
        watchFocused(item);
        if (item != m_clicked && !popup)
            m_clicked = nullptr;
        if (!popup)
            remember(item);
    } else if (!popup) {
        recoverLater();
    }
    // Tab gave the focus to a view that handed it on to one of its parts that is no control (a
    // swipe view's page): on to the next control.
    if (m_tabbing != 0 && item && !item->activeFocusOnTab() && !popupItemOf(item)
        && item != m_window->contentItem() && item->parentItem() != m_window->contentItem()) {
        const bool forward = m_tabbing > 0;
        m_tabbing = 0;
        moveFocusLater(item, nullptr, forward ? Qt::TabFocusReason : Qt::BacktabFocusReason, forward);
    }
}

void KeyboardKeys::focusFirstFieldLater(QQuickItem *popup, int looked)
{
    QTimer::singleShot(
        looked == 0 ? 0 : fieldLookMs, this, [this, popup = QPointer<QQuickItem>(popup), looked] {
            if (!m_window || !popup || !popup->isVisible())
                return;
            // Left alone while the focus is on a control of the popup (one it chose, or the user),
            // or outside it.
            QQuickItem *focused = m_window->activeFocusItem();
            if (!focused || popupItemOf(focused) != popup
                || (focused != popup && focused->activeFocusOnTab()))
                return;
            if (QQuickItem *field = firstField(popup))
                field->forceActiveFocus(Qt::PopupFocusReason);
            else if (looked < fieldLooks)
                focusFirstFieldLater(popup, looked + 1);
        });
}

void KeyboardKeys::moveFocusLater(QQuickItem *from, QQuickItem *to, Qt::FocusReason reason, bool forward)
{
    QMetaObject::invokeMethod(
        this,
        [this, from = QPointer<QQuickItem>(from), hadFrom = from != nullptr, to = QPointer<QQuickItem>(to),
            reason, forward] {
            if (!m_window || (hadFrom && !from))
                return;
            QQuickItem *focused = m_window->activeFocusItem();
            if (focused != from.data())
                return; // moved on since
            QQuickItem *target = to ? to.data() : (from ? from->nextItemInFocusChain(forward) : nullptr);
            if (!target || target == focused || target->window() != m_window || !usable(target))
                return;
            target->forceActiveFocus(reason);
        },
        Qt::QueuedConnection);
}

void KeyboardKeys::remember(QQuickItem *control)
{
    Trail trail{control, {}, {}};
    for (QQuickItem *above = control->parentItem(); above; above = above->parentItem()) {
        if (isStackPage(above))
            trail.pages << static_cast<int>(trail.above.size());
        trail.above << above;
    }
    m_pages.removeIf([](const PageFocus &page) {
        return !page.page;
    });
    for (const int at : std::as_const(trail.pages)) {
        QQuickItem *page = trail.above.at(at);
        const auto known = std::find_if(m_pages.begin(), m_pages.end(), [&](const PageFocus &p) {
            return p.page == page;
        });
        if (known == m_pages.end())
            m_pages.append(PageFocus{page, trail});
        else
            known->trail = trail;
    }
    m_onPage = std::move(trail);
}

void KeyboardKeys::recoverLater()
{
    if (m_recoverQueued)
        return;
    m_recoverQueued = true;
    QMetaObject::invokeMethod(this, &KeyboardKeys::recover, Qt::QueuedConnection);
}

void KeyboardKeys::recover()
{
    m_recoverQueued = false;
    if (!m_window)
        return;
    QQuickItem *item = m_window->activeFocusItem();
    if ((item && item->activeFocusOnTab() && usable(item)) || popupItemOf(item) || (item && item == m_placed))
        return;
    QQuickItem *target = fallback(m_onPage);
    if (!target || target == item)
        return;
    m_placed = target;
    target->forceActiveFocus(Qt::OtherFocusReason);
}

void KeyboardKeys::watchFocused(QQuickItem *control)
{
    if (control == m_watched)
        return;
    for (const QMetaObject::Connection &c : std::as_const(m_watching))
        disconnect(c);
    m_watched = control;
    const auto went = [this] {
        QMetaObject::invokeMethod(this, &KeyboardKeys::focusedWent, Qt::QueuedConnection);
    };
    m_watching = {connect(control, &QQuickItem::visibleChanged, this, went),
        connect(control, &QQuickItem::enabledChanged, this, went)};
}

void KeyboardKeys::focusedWent()
{
    QQuickItem *control = m_watched;
    if (!m_window || !control || m_window->activeFocusItem() != control || usable(control))
        return;
    // Hidden with its page (a page covered or closed): the page's own rules hold.
    QQuickItem *parent = control->parentItem();
    if (!parent || !parent->isVisible())
        return;
    QQuickItem *before = control->nextItemInFocusChain(false);
    if (before && before != control && before->window() == m_window && usable(before))
        before->forceActiveFocus(Qt::BacktabFocusReason);
}

QQuickItem *KeyboardKeys::fallback(const Trail &trail) const
{
    const auto shown = [this](const QQuickItem *item) {
        return item && item->window() == m_window && item->isVisible();
    };
    if (shown(trail.control) && usable(trail.control))
        return trail.control;
    for (const int at : trail.pages) {
        QQuickItem *page = trail.above.at(at);
        if (shown(page))
            return onPage(trail, at);
        // The page is covered or gone: the page now on top of its stack, where the stack shows.
        QQuickItem *stack = trail.above.value(at + 1);
        if (!shown(stack))
            continue;
        if (QQuickItem *top = topPageOf(stack))
            return restore(top);
    }
    return nullptr;
}

QQuickItem *KeyboardKeys::onPage(const Trail &trail, int page) const
{
    for (int i = 0; i < page; ++i) {
        QQuickItem *above = trail.above.at(i);
        // A list gives the focus to its cards again itself (a rebuild may be under way).
        if (above && above->inherits("QQuickItemView"))
            return nullptr;
        if (!above || above->window() != m_window || !above->isVisible() || !above->isEnabled())
            continue;
        if (QQuickItem *stop = KeyboardFocusFrame::firstTabStop(above))
            return stop;
    }
    return pageView(trail.above.at(page));
}

QQuickItem *KeyboardKeys::restore(QQuickItem *page) const
{
    const auto known = std::find_if(m_pages.cbegin(), m_pages.cend(), [&](const PageFocus &p) {
        return p.page == page;
    });
    if (known == m_pages.cend())
        return pageView(page);
    const Trail &trail = known->trail;
    if (usable(trail.control) && trail.control->window() == m_window)
        return trail.control;
    const auto at
        = std::find_if(trail.above.cbegin(), trail.above.cend(), [&](const QPointer<QQuickItem> &above) {
              return above == page;
          });
    return at == trail.above.cend() ? pageView(page)
                                    : onPage(trail, static_cast<int>(at - trail.above.cbegin()));
}

KeyboardOrder::KeyboardOrder(QObject *parent)
    : QObject(parent)
{
}

void KeyboardOrder::putBefore(QQuickItem *item, QQuickItem *next)
{
    if (item && next && item != next && item->parentItem() && item->parentItem() == next->parentItem())
        item->stackBefore(next);
}

} // namespace halvo
