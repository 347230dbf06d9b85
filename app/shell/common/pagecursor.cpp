/*
 * Tracks one load at a time: begin() records the page asked for, finish() clears it.
 */
#include "shell/common/pagecursor.h"

namespace halvo {

void PageCursor::begin(bool reset)
{
    // Comes first, since reset() clears the loading flag set below.
    if (reset)
        this->reset();
    m_loading = true;
    m_loadingPage = m_nextPage;
}

void PageCursor::advance(qint64 totalPages, qint64 totalCount)
{
    ++m_nextPage;
    m_totalPages = totalPages;
    m_totalCount = totalCount;
}

void PageCursor::finish()
{
    m_loading = false;
    m_loadingPage = 0;
}

void PageCursor::reset()
{
    m_nextPage = 1;
    m_totalPages = 1;
    m_totalCount = 0;
    m_loading = false;
    m_loadingPage = 0;
}

} // namespace halvo
