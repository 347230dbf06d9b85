#pragma once

// The logs tab of the bulk discount page: a lab's earlier runs, twenty a page counted from 1, as
// cards; the next page is asked for after the frame in which the last card was built. A first-
// page load (Retry, pull-down, a new tab) drops the answers of the loads it supersedes.

#include "catalogue/discountlogtext.h"
#include "shell/common/pagecursor.h"
#include "shell/common/pagedrowsmodel.h"
#include "shell/common/screenstate.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

class DiscountLogsTabState : public halvo::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString labId READ labId WRITE setLabId NOTIFY labIdChanged FINAL)
    Q_PROPERTY(halvo::PagedRowsModel *logs READ logsModel CONSTANT FINAL)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString countText READ countText NOTIFY statusChanged FINAL)
    // Pages remain: the list ends with one more row (a spinner while the next page loads).
    Q_PROPERTY(bool moreRemain READ moreRemain NOTIFY statusChanged FINAL)

public:
    explicit DiscountLogsTabState(QObject *parent = nullptr);

    QString labId() const { return m_labId; }
    void setLabId(const QString &labId);
    PagedRowsModel *logsModel() { return &m_rows; }
    const std::deque<DiscountLogSummary> &logs() const { return m_rows.rows(); }
    const PageCursor &paging() const { return m_paging; }
    // Loading until the first page is in, then its failure, "no logs" or the list.
    ContentArea settledArea() const override;
    bool loadingMore() const { return m_paging.loadingMore(); }
    QString countText() const;
    bool moreRemain() const { return m_paging.hasMore(); }
    // The number of the last page loaded.
    qint64 currentPage() const { return m_paging.nextPage() - 1; }

    // The first page afresh, or with loadMore the next one (nothing while one loads or none remains).
    Q_INVOKABLE void fetchLogs(bool loadMore = false);
    // The first page afresh: "Retry" and the pull-down.
    void reload() override { fetchLogs(false); }
    // The last card was built: the next page after this frame, when one remains.
    Q_INVOKABLE void maybeLoadMore();
    // Opens a run's detail over this page.
    Q_INVOKABLE void openLog(const QString &logId);

signals:
    void labIdChanged();

private:
    // The tab is shown: the first page loads.
    void firstLoad() override { fetchLogs(); }
    static QCoro::Task<> fetch(QPointer<DiscountLogsTabState> self, quint64 request, bool loadMore, int page);
    bool canLoadMore() const;
    void syncStatus();

    QString m_labId;
    PagedRows<DiscountLogSummary> m_rows;
    PageCursor m_paging;
};

} // namespace halvo
