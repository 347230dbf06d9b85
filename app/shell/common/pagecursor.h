#pragma once

// The paging kit of a paged list screen: the next page to ask for, the total pages and the total
// count of the last answer, whether a load runs (and whether it is a further page), and a request
// generation, so that the answer of a load superseded by a reset is dropped. Each screen keeps
// its own guard against a second load, as its list needs:
//
//   if (!reset && (m_paging.loading() || !m_paging.hasMore()))     // the screen's guard
//       return;
//   const quint64 request = m_paging.begin(reset);   // reset: back to page 1 of 1, count 0
//   ... ask for page m_paging.nextPage(); co_await the answer ...
//   if (!self || !self->m_paging.isCurrent(request))  // the screen went, or a reset came since
//       co_return;
//   ... append the rows ...; self->m_paging.advance(page->totalPages, page->totalCount);
//   self->m_paging.finish(request);                  // loading ends (also after a failure)

#include <QtGlobal>

namespace halvo {

class PageCursor {
public:
    qint64 nextPage() const { return m_nextPage; }
    qint64 totalPages() const { return m_totalPages; }
    qint64 totalCount() const { return m_totalCount; }
    bool loading() const { return m_loading; }
    // A load of a page after the first runs.
    bool loadingMore() const { return m_loading && m_loadingPage > 1; }
    // Pages remain: the next page is not past the total pages of the last answer.
    bool hasMore() const { return m_nextPage <= m_totalPages; }

    // A load starts (of nextPage(), after a reset of page 1): marks loading and answers the
    // load's generation; any older load still running is stale from now on.
    quint64 begin(bool reset);
    bool isCurrent(quint64 request) const { return request == m_generation; }
    // A page was read: the page number moves on and the totals are the answer's.
    void advance(qint64 totalPages, qint64 totalCount);
    // The load of that generation has ended; an older one changes nothing.
    void finish(quint64 request);
    // Back to the start (page 1 of 1, nothing counted); a running load becomes stale.
    void reset();

private:
    qint64 m_nextPage = 1;
    qint64 m_totalPages = 1;
    qint64 m_totalCount = 0;
    qint64 m_loadingPage = 0;
    bool m_loading = false;
    quint64 m_generation = 0;
};

} // namespace halvo
