#include "shell/common/pagecursor.h"

namespace halvo {

quint64 PageCursor::begin(bool reset)
{
    if (reset)
        this->reset();
    m_loading = true;
    m_loadingPage = m_nextPage;
    return ++m_generation;
}

void PageCursor::advance(qint64 totalPages, qint64 totalCount)
{
    ++m_nextPage;
    m_totalPages = totalPages;
    m_totalCount = totalCount;
}

void PageCursor::finish(quint64 request)
{
    if (!isCurrent(request))
        return;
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
    ++m_generation;
}

} // namespace halvo
