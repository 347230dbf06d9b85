#include "shell/common/listscreenstate.h"

#include "shell/routing/router.h"

namespace halvo {

ListScreenState::ListScreenState(Options options, QObject *parent)
    : ScreenState(parent)
    , m_options(options)
    , m_search(this, options.searchDelayMs, [this] {
        commitSearch();
    })
{
}

ScreenState::ContentArea ListScreenState::contentArea() const
{
    PagedRowsModel *rows = const_cast<ListScreenState *>(this)->rowsModel();
    if (rows->count() > 0)
        return ContentArea::Content;
    if (m_paging.loading())
        return ContentArea::Loading;
    return hasError() ? ContentArea::Error : ContentArea::Empty;
}

void ListScreenState::start(const QVariantMap &link)
{
    if (started())
        return;
    applyPresets(link);
    recountFilters();
    load();
}

void ListScreenState::start()
{
    if (!started())
        start(Router::instance()->currentQuery());
}

void ListScreenState::_onScroll(double offset, double maxOffset)
{
    if (offset >= maxOffset - m_options.loadMoreDistance)
        fetchPage(false);
}

void ListScreenState::_onSearchChanged(const QString &text)
{
    m_search.type(text);
    emit searchChanged();
}

void ListScreenState::commitSearch()
{
    // Sent as typed; an empty text commits none.
    m_query = m_search.query();
    emit filtersChanged();
    fetchPage(true);
}

void ListScreenState::_clearSearch()
{
    // A commit still waiting would bring the cleared text back.
    dropSearch();
    emit searchChanged();
    emit filtersChanged();
    fetchPage(true);
}

void ListScreenState::dropSearch()
{
    m_search.clear();
    m_query.reset();
}

void ListScreenState::fetchPage(bool reset)
{
    if (!mayLoad())
        return;
    if (!reset && (m_paging.loading() || !m_paging.hasMore()))
        return;
    // After a failed first page, page 1 again.
    const bool fresh = reset || (m_paging.nextPage() == 1 && rowsModel()->count() == 0);
    requestPage(beginPage(fresh));
}

quint64 ListScreenState::beginPage(bool reset)
{
    const quint64 request = m_paging.begin(reset);
    if (reset) {
        setError(std::nullopt);
        rowsModel()->clear();
    }
    syncStatus();
    return request;
}

void ListScreenState::pageRead(qint64 totalPages, qint64 totalCount)
{
    m_paging.advance(totalPages, totalCount);
}

void ListScreenState::endPage(quint64 request)
{
    m_paging.finish(request);
    syncStatus();
}

void ListScreenState::syncStatus()
{
    rowsModel()->setLoadingCell(m_paging.loadingMore());
    emit statusChanged();
}

void ListScreenState::recountFilters()
{
    m_appliedFilterCount = countFilters();
    emit filtersChanged();
}

std::optional<QString> ListScreenState::linkValue(const QVariantMap &link, const char *key)
{
    const QVariant value = link.value(QString::fromLatin1(key));
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

} // namespace halvo
