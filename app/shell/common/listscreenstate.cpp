/*
 * Loads a list page by page into the model a subclass supplies, and turns scrolls, search text and
 * a link's presets into page requests. Those requests go through fetchPage, which sets the cursor,
 * takes a request number and starts a coroutine that ends in takePage or pageFailed and then
 * endPage. A refresh of stale rows has its own coroutine and falls back on fetchPage when it
 * fails. Both share the cursor and the request number, and a newer number makes an older answer
 * stale.
 */
#include "shell/common/listscreenstate.h"

#include "shell/routing/router.h"

#include <QDebug>

#include <stdexcept>

namespace halvo {

// m_options is declared before m_search, so the delay is read from options already moved in; with
// the two members swapped it would be read before it was set.
ListScreenState::ListScreenState(Options options, QObject *parent)
    : ScreenState(parent)
    , m_options(std::move(options))
    , m_search(this, m_options.searchDelayMs, [this] {
        commitSearch();
    })
{
}

ScreenState::ContentArea ListScreenState::settledArea() const
{
    PagedRowsModel *rows = const_cast<ListScreenState *>(this)->rowsModel();
    if (rows->count() > 0)
        return ContentArea::Content;
    if (!started())
        return ContentArea::Loading;
    return hasError() ? ContentArea::Error : ContentArea::Empty;
}

bool ListScreenState::counted() const
{
    if (!started() || loading())
        return false;
    return !hasError() || const_cast<ListScreenState *>(this)->rowsModel()->count() > 0;
}

bool ListScreenState::moreFailed() const
{
    // The error of a failed further page stays set while its retry loads, since fetchPage clears
    // it only for a fresh list; the loading test is what hides the failure meanwhile.
    return hasError() && !m_paging.loading() && const_cast<ListScreenState *>(this)->rowsModel()->count() > 0;
}

void ListScreenState::retryMore()
{
    if (!moreFailed())
        return;
    m_holdFill = false;
    fetchPage(false);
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
    // After a failed page the list drawn back as its loading cell goes (a smaller offset) asks
    // nothing; any other scroll asks again near the end.
    // Before the first load nothing is asked (a margin set on the list moves it too).
    if (!started())
        return;
    // The old offset is read before it is overwritten. With a failure held, a move from 1200 to
    // 1140 returns early and keeps the hold; one from 1140 to 1150 lifts it and, with a distance
    // of 300, asks for a page if maxOffset is 1450 or less.
    const std::optional<double> last = m_lastScrollOffset;
    m_lastScrollOffset = offset;
    if (m_holdFill && rowsModel()->count() > 0 && last && offset < *last)
        return;
    m_holdFill = false;
    if (offset >= maxOffset - m_options.loadMoreDistance)
        fetchPage(false);
}

void ListScreenState::scrolled(double offset, double maxOffset)
{
    _onScroll(offset, maxOffset);
}

void ListScreenState::fillView(double offset, double maxOffset)
{
    // With offset and maxOffset both 0 and a distance of 300, 0 >= -300 holds, so a list too short
    // to scroll asks for another page. The hold keeps a failed page from being asked for again at
    // each layout change.
    if (started() && !m_holdFill && offset >= maxOffset - m_options.loadMoreDistance)
        fetchPage(false);
}

void ListScreenState::_onSearchChanged(const QString &text)
{
    m_search.type(text);
    emit searchChanged();
}

void ListScreenState::searchEdited(const QString &text)
{
    _onSearchChanged(text);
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

void ListScreenState::clearSearch()
{
    _clearSearch();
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
    m_paging.begin(fresh);
    m_holdFill = false;
    if (fresh) {
        setError(std::nullopt);
        rowsModel()->clear();
    }
    // From here isCurrent fails for a coroutine still waiting on an older number, so its answer
    // cannot reach the rows.
    const quint64 request = beginRequest();
    syncStatus();
    runPage(QPointer<ListScreenState>(this), request);
}

// Static, with self held by value in the coroutine's frame: the state may be deleted during the
// await, and the pointer then reads null instead of dangling.
QCoro::Task<> ListScreenState::runPage(QPointer<ListScreenState> self, quint64 request)
{
    std::optional<Page> answer;
    QString reason;
    try {
        auto call = self->requestPage();
        answer = co_await std::move(call);
    } catch (const std::exception &e) {
        reason = QString::fromUtf8(e.what());
    }
    // Gone, or superseded by a reset: the answer is dropped.
    if (!self || !self->isCurrent(request))
        co_return;
    if (answer && answer->success) {
        try {
            self->takePage(*answer);
        } catch (const std::exception &e) {
            self->pageFailed(std::nullopt, QString::fromUtf8(e.what()));
        }
    } else if (answer) {
        self->pageFailed(answer, QString());
    } else {
        self->pageFailed(std::nullopt, reason);
    }
    self->endPage();
}

void ListScreenState::refreshStale()
{
    if (!mayLoad())
        return;
    // Counted before begin(true) restarts the cursor: a nextPage of 4 means pages 1 to 3 were
    // read, and those are asked for again.
    const qint64 pages = m_paging.nextPage() - 1;
    if (pages < 1 || rowsModel()->count() == 0 || hasError()) {
        fetchPage(true);
        return;
    }
    // A further page that loads now is dropped: the refresh reads it again.
    m_paging.begin(true);
    // The loading cell is removed directly, without syncStatus, so the screen does not turn to its
    // first-page loading state and the old rows stay until the new ones replace them.
    rowsModel()->setLoadingCell(false);
    runRefresh(QPointer<ListScreenState>(this), beginRequest(), pages);
}

QCoro::Task<> ListScreenState::runRefresh(QPointer<ListScreenState> self, quint64 request, qint64 pages)
{
    std::vector<JsonValue> rows;
    bool failed = false;
    for (qint64 page = 1; page <= pages && !failed; ++page) {
        std::optional<Page> answer;
        try {
            auto call = self->requestPage();
            answer = co_await std::move(call);
        } catch (const std::exception &) {
        }
        if (!self || !self->isCurrent(request))
            co_return;
        try {
            if (!answer || !answer->success)
                throw std::runtime_error("refused");
            const SearchResponse &read = PageAnswer::page(*answer);
            rows.insert(rows.end(), read->rows->begin(), read->rows->end());
            // Moves the cursor on for the next requestPage. If 3 pages were read before and the
            // list now ends at page 2, the loop stops there.
            self->m_paging.advance(read->totalPages, read->totalCount);
            if (!self->m_paging.hasMore())
                break;
        } catch (const std::exception &) {
            failed = true;
        }
    }
    if (!failed) {
        try {
            self->rowsModel()->replaceRows(List<JsonValue>(std::move(rows)));
        } catch (const std::exception &) {
            failed = true;
        }
    }
    if (failed) {
        self->fetchPage(true);
        co_return;
    }
    self->endPage();
}

void ListScreenState::takePage(const Page &answer)
{
    const SearchResponse &page = PageAnswer::page(answer);
    // A row the reader refuses fails the whole page, and the rows stay as they were.
    rowsModel()->appendPage(*page->rows);
    // Advanced only once the rows are in, so a page that throws leaves the cursor in place and a
    // retry asks for the same page.
    m_paging.advance(page->totalPages, page->totalCount);
    setError(std::nullopt);
}

void ListScreenState::pageFailed(const std::optional<Page> &refused, const QString &reason)
{
    const FailureTexts &texts = m_options.failures;
    // Set before endPage emits statusChanged, so that a fillView called in answer does not ask for
    // the failed page again.
    m_holdFill = true;
    QString error;
    QString message;
    if (refused) {
        error = refused->message.isEmpty() && !texts.refusedError.isEmpty() ? texts.refusedError
                                                                            : refused->message;
        message = texts.refused.isEmpty() ? refused->message : texts.refused;
    } else {
        if (!texts.log.isEmpty())
            qWarning().noquote() << texts.log << reason;
        error = texts.failedError.isEmpty() ? reason : texts.failedError;
        message = texts.withReason ? texts.failed + reason : texts.failed;
    }
    setError(error);
    if (texts.messages)
        showFailure(message);
}

void ListScreenState::endPage()
{
    m_paging.finish();
    syncStatus();
}

void ListScreenState::syncStatus()
{
    rowsModel()->setLoadingCell(m_paging.loadingMore());
    // Loading is the first page; a further page shows its loading cell.
    setLoading(m_paging.loading() && !m_paging.loadingMore());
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
    // A missing key gives an invalid variant, so absent and null both come back as none.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

} // namespace halvo
