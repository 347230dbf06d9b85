/*
 * Pages through a lab's discount runs. fetchLogs() marks the cursor as loading, takes a request
 * number and starts the coroutine fetch(), which awaits the answer and writes rows, cursor and
 * error back. The request number ties an answer to its load. syncStatus() runs at both ends and
 * passes the cursor's loading flags to the rows and the base class. The lab id must be set before
 * a load, since fetch() reads it when it makes the call.
 */
#include "catalogue/discountlogstabstate.h"

#include "backend/api/catalogapi.h"
#include "backend/apipath.h"
#include "shell/routing/router.h"

#include <QTimer>

namespace halvo {

DiscountLogsTabState::DiscountLogsTabState(QObject *parent)
    : ScreenState(parent)
    , m_rows(
          [](const DiscountLogSummary &run) {
              return QVariant::fromValue(DiscountLogCardModel::of(run));
          },
          QVariant::fromValue(DiscountLogCardModel()), this)
{
}

void DiscountLogsTabState::setLabId(const QString &labId)
{
    if (labId == m_labId)
        return;
    // Only stores the id; the rows of the new lab come with the next first-page load.
    m_labId = labId;
    emit labIdChanged();
}

ScreenState::ContentArea DiscountLogsTabState::settledArea() const
{
    // Before the first load the list is empty too, so this test comes first to keep "no logs" from
    // showing early. loading() excludes further pages, which leaves the list visible while one
    // arrives.
    if (loading() || !started())
        return ContentArea::Loading;
    if (hasError())
        return ContentArea::Error;
    return logs().empty() ? ContentArea::Empty : ContentArea::Content;
}

QString DiscountLogsTabState::countText() const
{
    // The cursor's total comes from the server, not from the rows held: 45 runs with 20 loaded
    // read "45 logs".
    const qint64 total = m_paging.totalCount();
    return QString::number(total) + (total == 1 ? QStringLiteral(" log") : QStringLiteral(" logs"));
}

bool DiscountLogsTabState::canLoadMore() const
{
    return !m_paging.loading() && m_paging.hasMore() && !logs().empty() && !hasError();
}

void DiscountLogsTabState::fetchLogs(bool loadMore)
{
    if (loadMore && !canLoadMore())
        return;
    if (!loadMore)
        setError(std::nullopt);
    // The page number is read only after begin(), which is told whether this is a first-page load.
    m_paging.begin(!loadMore);
    const quint64 request = beginRequest();
    const int page = int(m_paging.nextPage());
    syncStatus();
    fetch(this, request, loadMore, page);
}

void DiscountLogsTabState::maybeLoadMore()
{
    if (!canLoadMore())
        return;
    // The zero timer moves the load to a later event loop pass, out of the view's building of the
    // card. Several calls may queue up; the first starts the load and the second check stops the
    // others. With this as context, nothing runs after destruction.
    QTimer::singleShot(0, this, [this] {
        if (canLoadMore())
            fetchLogs(true);
    });
}

void DiscountLogsTabState::openLog(const QString &logId)
{
    // A run without an id has a card with an empty logId, which has no page to open.
    if (logId.isEmpty())
        return;
    Router::instance()->push(QStringLiteral("/labs/") + apipath::segment(m_labId)
        + QStringLiteral("/bulk-discount/logs/") + apipath::segment(logId));
}

// Static with a QPointer because the tab can be destroyed while the answer is awaited; self must
// be tested after the co_await before it is used.
QCoro::Task<> DiscountLogsTabState::fetch(
    QPointer<DiscountLogsTabState> self, quint64 request, bool loadMore, int page)
{
    std::optional<ApiResponse<DiscountLogPage>> answer;
    QString failure;
    try {
        CatalogApi api;
        auto call = api.getDiscountLogs(self->m_labId, page);
        answer = co_await std::move(call);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    // Gone, or superseded by a first-page load: the answer is dropped.
    if (!self || !self->isCurrent(request))
        co_return;
    // A success whose page names no runs is an empty page, and so is a first page's success
    // without data; a further page without data reads as a failed one.
    std::optional<DiscountLogPage> logs = answer && answer->success ? answer->data : std::nullopt;
    if (!logs && !loadMore && answer && answer->success)
        logs = DiscountLogPage(DiscountLogPageFields{});
    if (logs) {
        // The old rows go only once a new first page is in, so a failed reload keeps them.
        if (!loadMore)
            self->m_rows.clear();
        if ((*logs)->logs)
            self->m_rows.append(QList<DiscountLogSummary>((*logs)->logs->begin(), (*logs)->logs->end()));
        self->m_paging.advance((*logs)->totalPages.value_or(1), (*logs)->totalItems.value_or(0));
    } else if (!loadMore) {
        // A failed further page sets no error: the list stays, and as the cursor was not advanced,
        // the same page can be asked for again.
        if (!answer)
            self->setError(QStringLiteral("Error loading logs: ") + failure);
        else
            self->setError(
                answer->message.isEmpty() ? QStringLiteral("Failed to load discount logs") : answer->message);
    }
    // Runs after success and failure alike. A superseded answer returns earlier, since the cursor
    // then belongs to the newer load.
    self->m_paging.finish();
    self->syncStatus();
}

void DiscountLogsTabState::syncStatus()
{
    m_rows.setLoadingCell(m_paging.loadingMore());
    setLoading(m_paging.loading() && !m_paging.loadingMore());
    emit statusChanged();
}

} // namespace halvo
