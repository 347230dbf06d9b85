#include "shell/common/rowfocuskeeper.h"

#include "shell/common/keyboardfocusframe.h"
#include "shell/common/keyboardkeys.h"

#include <QAbstractItemModel>

namespace halvo {

namespace {

// How the view shows a row it is asked to: whole, scrolled no further than needed
// (ListView.Contain, GridView.Contain).
constexpr int kContain = 4;

// The name of `item` or of the nearest named item above it, below `cell`.
QString controlName(QQuickItem *item, const QQuickItem *cell)
{
    for (; item && item != cell; item = item->parentItem())
        if (!item->objectName().isEmpty())
            return item->objectName();
    return {};
}

QQuickItem *named(QQuickItem *root, const QString &name)
{
    if (root->objectName() == name)
        return root;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children)
        if (QQuickItem *found = named(child, name))
            return found;
    return nullptr;
}

} // namespace

RowFocusKeeper::RowFocusKeeper(QObject *parent)
    : QObject(parent)
{
}

void RowFocusKeeper::setView(QQuickItem *view)
{
    if (m_view == view)
        return;
    if (m_view)
        disconnect(m_view, nullptr, this, nullptr);
    m_view = view;
    release();
    if (m_view) {
        connect(m_view, &QQuickItem::windowChanged, this, &RowFocusKeeper::watchWindow);
        // A list shown again (its rows were hidden while they loaded, a page covered it) takes
        // the focus it held.
        connect(m_view, &QQuickItem::visibleChanged, this, [this] {
            if (m_held)
                checkLater();
        });
    }
    watchWindow();
    emit viewChanged();
}

void RowFocusKeeper::setRows(PagedRowsModel *rows)
{
    if (m_rows == rows)
        return;
    if (m_rows)
        disconnect(m_rows, nullptr, this, nullptr);
    m_rows = rows;
    release();
    if (m_rows) {
        connect(m_rows, &QAbstractItemModel::rowsInserted, this, &RowFocusKeeper::rowsMoved);
        connect(m_rows, &QAbstractItemModel::rowsRemoved, this, &RowFocusKeeper::rowsMoved);
        connect(m_rows, &QAbstractItemModel::dataChanged, this, &RowFocusKeeper::rowsMoved);
        connect(m_rows, &QAbstractItemModel::modelReset, this, &RowFocusKeeper::rowsMoved);
        connect(m_rows, &QAbstractItemModel::layoutChanged, this, &RowFocusKeeper::rowsMoved);
    }
    emit rowsChanged();
}

void RowFocusKeeper::watchWindow()
{
    QQuickWindow *window = m_view ? m_view->window() : nullptr;
    if (window == m_window)
        return;
    disconnect(m_windowFocus);
    m_window = window;
    if (m_window)
        m_windowFocus
            = connect(m_window, &QQuickWindow::activeFocusItemChanged, this, &RowFocusKeeper::focusMoved);
}

QQuickItem *RowFocusKeeper::cellOf(QQuickItem *item) const
{
    const auto *content = m_view ? m_view->property("contentItem").value<QQuickItem *>() : nullptr;
    if (!content)
        return nullptr;
    for (; item; item = item->parentItem())
        if (item->parentItem() == content)
            return item;
    return nullptr;
}

QQuickItem *RowFocusKeeper::controlCellOf(QQuickItem *item) const
{
    return item && item->activeFocusOnTab() ? cellOf(item) : nullptr;
}

int RowFocusKeeper::rowOf(QQuickItem *cell) const
{
    int row = -1;
    if (cell)
        QMetaObject::invokeMethod(m_view, "indexAt", Q_RETURN_ARG(int, row),
            Q_ARG(qreal, cell->x() + cell->width() / 2), Q_ARG(qreal, cell->y() + cell->height() / 2));
    return row;
}

void RowFocusKeeper::hold(QQuickItem *focused, QQuickItem *cell)
{
    const int row = rowOf(cell);
    if (!m_rows || row < 0 || row >= m_rows->count())
        return;
    const bool moved = !m_held || row != m_row;
    m_held = true;
    m_row = row;
    m_key = m_rows->keyAt(row);
    m_control = controlName(focused, cell);
    if (moved)
        emit heldChanged();
}

void RowFocusKeeper::release()
{
    m_changed = false;
    if (!m_held)
        return;
    m_held = false;
    emit heldChanged();
}

void RowFocusKeeper::focusMoved()
{
    QQuickItem *item = m_window ? m_window->activeFocusItem() : nullptr;
    // A control of a card: the card it is on now. A rebuild leaves the focus where it was, or
    // lets it fall off the list (or onto a card's frame, the view's current item, no control).
    if (QQuickItem *cell = controlCellOf(item)) {
        hold(item, cell);
        return;
    }
    if (!m_held)
        return;
    // A popup opened from the card, a page pushed over the list: the focus comes back once it
    // closes, once the list shows again.
    if (KeyboardKeys::popupItemOf(item) || (m_view && !m_view->isVisible()))
        return;
    if (item && item->activeFocusOnTab()) {
        release();
        return;
    }
    // The focus fell to no control (its card went, a popup closed over gone rows, the page over
    // the list went).
    checkLater();
}

void RowFocusKeeper::rowsMoved()
{
    if (!m_held)
        return;
    m_changed = true;
    checkLater();
}

void RowFocusKeeper::checkLater()
{
    if (m_checkQueued)
        return;
    m_checkQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_checkQueued = false;
            check();
        },
        Qt::QueuedConnection);
}

void RowFocusKeeper::check()
{
    if (!m_held || !m_view || !m_rows || !m_window)
        return;
    // Looked at again once the list shows, and once a popup over it closed.
    if (!m_view->isVisible())
        return;
    QQuickItem *item = m_window->activeFocusItem();
    if (KeyboardKeys::popupItemOf(item))
        return;
    QQuickItem *focusedCell = controlCellOf(item);
    if (!focusedCell && item && item->activeFocusOnTab()) {
        release();
        return;
    }
    // Nothing rebuilt, and the focus on a card.
    if (!m_changed && focusedCell)
        return;
    const int row = m_rows->rowAfterRebuild(m_key, m_row);
    // No rows (yet): the focus goes back when they come.
    if (row < 0)
        return;
    m_changed = false;
    if (focusedCell && rowOf(focusedCell) == row) {
        hold(item, focusedCell);
        return;
    }
    QMetaObject::invokeMethod(m_view, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, kContain));
    QQuickItem *cell = nullptr;
    QMetaObject::invokeMethod(m_view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, cell), Q_ARG(int, row));
    if (!cell)
        return;
    QQuickItem *control = m_control.isEmpty() ? nullptr : named(cell, m_control);
    QQuickItem *target = control ? KeyboardFocusFrame::firstTabStop(control) : nullptr;
    if (!target)
        target = KeyboardFocusFrame::firstTabStop(cell);
    if (!target)
        return;
    target->forceActiveFocus(Qt::OtherFocusReason);
    hold(target, cell);
}

} // namespace halvo
