#pragma once

// The paging kit of a paged list: the next page to ask for, the total pages and the total count
// of the last answer, and whether a load runs (and whether it is a further page). Which answer is
// current is the screen's request generation (ScreenState::beginRequest), not the cursor's:
//
//   if (!reset && (m_paging.loading() || !m_paging.hasMore()))     // the guard
//       return;
//   m_paging.begin(reset);                           // reset: back to page 1 of 1, count 0
//   const quint64 request = beginRequest();
//   ... ask for page m_paging.nextPage(); co_await the answer ...
//   if (!self || !self->isCurrent(request))          // the screen went, or a reset came since
//       co_return;
//   ... append the rows ...; self->m_paging.advance(page->totalPages, page->totalCount);
//   self->m_paging.finish();                         // loading ends (also after a failure)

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

    // A load starts (of nextPage(), after a reset of page 1): marks loading.
    void begin(bool reset);
    // A page was read: the page number moves on and the totals are the answer's.
    void advance(qint64 totalPages, qint64 totalCount);
    // The current load has ended.
    void finish();
    // Back to the start (page 1 of 1, nothing counted, no load).
    void reset();

private:
    qint64 m_nextPage = 1;
    qint64 m_totalPages = 1;
    qint64 m_totalCount = 0;
    qint64 m_loadingPage = 0;
    bool m_loading = false;
};

} // namespace halvo
