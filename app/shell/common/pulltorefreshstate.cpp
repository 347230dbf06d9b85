/*
 * Turns pull and drag changes into at most one reload request per release, and derives the
 * indicator's progress and position from the same values.
 */
#include "shell/common/pulltorefreshstate.h"

#include <algorithm>

namespace halvo {

void PullToRefreshState::setPullDistance(double distance)
{
    distance = std::max(0.0, distance);
    if (distance == m_pull)
        return;
    m_pull = distance;
    if (m_dragging)
        m_farthest = std::max(m_farthest, m_pull);
    emit changed();
}

void PullToRefreshState::setDragging(bool dragging)
{
    if (dragging == m_dragging)
        return;
    m_dragging = dragging;
    // A pull of 90 that has sprung back to 60 when the release arrives still counts, as m_farthest
    // holds 90 against the trigger of 80.
    const bool release = !dragging && !m_refreshing && std::max(m_farthest, m_pull) >= kTriggerDistance;
    m_farthest = dragging ? m_pull : 0;
    emit changed();
    if (release)
        emit refreshRequested();
}

void PullToRefreshState::setRefreshing(bool refreshing)
{
    if (refreshing == m_refreshing)
        return;
    m_refreshing = refreshing;
    emit changed();
}

double PullToRefreshState::progress() const
{
    return std::min(1.0, m_pull / kTriggerDistance);
}

bool PullToRefreshState::armed() const
{
    return m_dragging && !m_refreshing && m_pull >= kTriggerDistance;
}

double PullToRefreshState::indicatorY() const
{
    // Follows the pull from above the view's top down to its resting place, a little past it
    // while pulled farther.
    const double pulled = -kIndicatorSize + std::min(m_pull, kTriggerDistance * 1.5) * 0.75;
    // A pull of 80 gives 24, and the cap at 120 gives 54; a reload keeps the result at 16 or more.
    return m_refreshing ? std::max(kRestingY, pulled) : pulled;
}

} // namespace halvo
