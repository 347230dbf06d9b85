/*
 * Loads one discount run page by page and keeps the rows, summary and paging position the view
 * shows. First load, retry and scrolling all go through fetch(), which takes a new request number
 * and passes it to the coroutine. An answer is applied only while its number is still current, so
 * a late one cannot mix its rows into a newer load.
 */
#include "catalogue/bulkdiscountlogdetailscreenstate.h"

#include "backend/api/catalogapi.h"
#include "backend/apipath.h"
#include "shell/routing/router.h"

namespace halvo {

BulkDiscountLogDetailScreenState::BulkDiscountLogDetailScreenState(QObject *parent)
    : ScreenState(parent)
    , m_rows(
          [](const DiscountLogItem &item) {
              return QVariant::fromValue(DiscountLogItemRow::of(item));
          },
          QVariant::fromValue(DiscountLogItemRow()), this)
{
    // Loading from the start: the first load comes with the view.
    setLoading(true);
}

// Setting an id only announces it; no load starts here, and the next fetch reads the ids.
void BulkDiscountLogDetailScreenState::setLabId(const QString &labId)
{
    if (labId == m_labId)
        return;
    m_labId = labId;
    emit idsChanged();
}

void BulkDiscountLogDetailScreenState::setLogId(const QString &logId)
{
    if (logId == m_logId)
        return;
    m_logId = logId;
    emit idsChanged();
}

ScreenState::ContentArea BulkDiscountLogDetailScreenState::settledArea() const
{
    // Loading is tested first, so it wins over an error.
    if (loading())
        return ContentArea::Loading;
    return hasError() ? ContentArea::Error : ContentArea::Content;
}

DiscountLogCardModel BulkDiscountLogDetailScreenState::summaryCard() const
{
    return m_summary ? DiscountLogCardModel::of(*m_summary) : DiscountLogCardModel();
}

QString BulkDiscountLogDetailScreenState::moreText() const
{
    return m_moreRemain && !m_loadingMore ? QStringLiteral("Scroll to load more") : QString();
}

void BulkDiscountLogDetailScreenState::fetch(int page)
{
    const bool fresh = page <= 0;
    if (fresh) {
        setLoading(true);
        // A superseded load returns without resetting this flag, so the fresh load has to;
        // otherwise scrolling would stay blocked.
        m_loadingMore = false;
        setError(std::nullopt);
    } else {
        m_loadingMore = true;
    }
    // Taking a new number is what makes the answers of earlier loads stale.
    const quint64 request = beginRequest();
    emit statusChanged();
    fetchPage(this, request, fresh ? 0 : page);
}

void BulkDiscountLogDetailScreenState::onScroll(double position, double extent)
{
    // With an extent of 2000, loading starts at position 1700. The flags keep repeated scroll
    // events from asking for the same page twice.
    if (position < extent - loadMoreDistance || !m_moreRemain || loading() || m_loadingMore || hasError())
        return;
    // The backend counts pages from 1 and reports the page it answered: the next is one more.
    fetch(int(m_page) + 1);
}

void BulkDiscountLogDetailScreenState::back()
{
    Router *router = Router::instance();
    if (router->canPop())
        router->pop();
    else
        router->go(QStringLiteral("/labs/") + apipath::segment(m_labId) + QStringLiteral("/bulk-discount"));
}

QCoro::Task<> BulkDiscountLogDetailScreenState::fetchPage(
    QPointer<BulkDiscountLogDetailScreenState> self, quint64 request, int page)
{
    const bool fresh = page == 0;
    std::optional<ApiResponse<DiscountLogDetail>> answer;
    QString failure;
    try {
        CatalogApi api;
        // The ids are read before the first wait, while the object is still alive.
        auto call = api.getDiscountLog(self->m_labId, self->m_logId, page);
        answer = co_await std::move(call);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    // Gone, or superseded by a later load: the answer is dropped.
    if (!self || !self->isCurrent(request))
        co_return;
    if (answer && answer->success && answer->data) {
        const DiscountLogDetail &detail = *answer->data;
        // An answer without a summary keeps the one already shown.
        if (detail->summary)
            self->m_summary = *detail->summary;
        QList<DiscountLogItem> items;
        if (detail->items)
            items = QList<DiscountLogItem>(detail->items->begin(), detail->items->end());
        // Old rows go only once the new answer is here, so a failed retry does not lose them.
        if (fresh)
            self->m_rows.clear();
        self->m_rows.append(items);
        // Without a reported total, the rows held so far are counted, so this must follow the
        // append.
        self->m_totalItems = detail->totalItems.value_or(qint64(self->m_rows.count()));
        self->m_page = detail->page.value_or(1);
        // Page 2 of 3 leaves more to load and page 3 of 3 ends it; missing numbers count as page 1
        // of 1.
        self->m_moreRemain = self->m_page < detail->totalPages.value_or(1);
    } else if (fresh) {
        // Only a fresh load shows its failure. A failed further page leaves the rows and page
        // number as they were, so the next scroll near the end asks for it again.
        if (!answer)
            self->setError(QStringLiteral("Error loading log: ") + failure);
        else
            self->setError(
                answer->message.isEmpty() ? QStringLiteral("Failed to load discount log") : answer->message);
    }
    self->setLoading(false);
    self->m_loadingMore = false;
    self->m_rows.setLoadingCell(false);
    emit self->statusChanged();
}

} // namespace halvo
