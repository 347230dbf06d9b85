/*
 * Keeps the two flags that gate a send, and calls the owner back only when busy really flips.
 */
#include "shell/common/submission.h"

namespace halvo {

Submission::Submission(std::function<void()> busyChanged)
    : m_busyChanged(std::move(busyChanged))
{
}

void Submission::close()
{
    m_closed = true;
}

void Submission::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (m_busyChanged)
        m_busyChanged();
}

} // namespace halvo
