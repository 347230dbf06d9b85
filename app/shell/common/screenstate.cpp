/*
 * Decides when a screen loads, reports its status and refreshes after changes made elsewhere. A
 * note goes through noteArrived, where the screen either patches itself or becomes stale. A
 * refresh needs both staleness and a shown view, so the note and the view's visibility each lead
 * to refreshWhenShown, which queues one refresh at a time.
 */
#include "shell/common/screenstate.h"

#include <QQuickItem>

namespace halvo {

ScreenState::ScreenState(QObject *parent)
    : ViewState(MessageStyle::Floating, parent)
{
}

void ScreenState::load()
{
    if (m_started)
        return;
    // Set before firstLoad(), so that a load() called from within it does nothing.
    m_started = true;
    firstLoad();
}

void ScreenState::setLoading(bool on)
{
    if (on == m_loading)
        return;
    m_loading = on;
    emit statusChanged();
}

void ScreenState::setError(std::optional<QString> error)
{
    if (error == m_error)
        return;
    m_error = std::move(error);
    emit statusChanged();
}

void ScreenState::followChanges(QList<ChangeNotes::Kind> kinds)
{
    const bool first = m_followed.isEmpty();
    for (ChangeNotes::Kind kind : kinds) {
        if (!m_followed.contains(kind))
            m_followed.append(kind);
    }
    // Once kinds are followed a further call only extends the list; connecting again would deliver
    // each note twice.
    if (!first)
        return;
    connect(ChangeNotes::instance(), &ChangeNotes::changed, this, &ScreenState::noteArrived);
    connect(this, &ViewState::viewChanged, this, &ScreenState::watchView);
    watchView();
}

bool ScreenState::shownNow() const
{
    const auto *item = qobject_cast<const QQuickItem *>(view());
    return !item || item->isVisible();
}

void ScreenState::noteArrived(const ChangeNote &note)
{
    // Before the first load there is nothing to bring up to date.
    if (note.source == this || !m_followed.contains(note.kind) || !m_started)
        return;
    if (takeChange(note))
        return;
    m_stale = true;
    refreshWhenShown();
}

void ScreenState::watchView()
{
    // Otherwise a former view would still trigger refreshes.
    disconnect(m_visibility);
    if (auto *item = qobject_cast<QQuickItem *>(view()))
        m_visibility = connect(item, &QQuickItem::visibleChanged, this, &ScreenState::refreshWhenShown);
    refreshWhenShown();
}

void ScreenState::refreshWhenShown()
{
    if (!m_stale || m_refreshQueued || !shownNow())
        return;
    m_refreshQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_refreshQueued = false;
            // The view may have been hidden since queuing; the stale mark then stays for its next
            // visibleChanged.
            if (!m_stale || !shownNow())
                return;
            // Cleared first, so that a note arriving during the refresh can mark the screen stale
            // again.
            m_stale = false;
            refreshStale();
        },
        Qt::QueuedConnection);
}

} // namespace halvo
