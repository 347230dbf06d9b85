#pragma once

// One logged bulk discount run: its summary and, twenty at a time, the price change it made to
// each mapping. Pages are counted from 1; the next page is asked for 300 px before the end of
// the list. A fresh load (Retry) drops the answers of the loads it supersedes.

#include "catalogue/discountlogtext.h"
#include "shell/common/pagedrowsmodel.h"
#include "shell/common/screenstate.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

class BulkDiscountLogDetailScreenState : public halvo::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString labId READ labId WRITE setLabId NOTIFY idsChanged FINAL)
    Q_PROPERTY(QString logId READ logId WRITE setLogId NOTIFY idsChanged FINAL)
    Q_PROPERTY(halvo::PagedRowsModel *items READ itemsModel CONSTANT FINAL)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY statusChanged FINAL)
    Q_PROPERTY(bool hasSummary READ hasSummary NOTIFY statusChanged FINAL)
    Q_PROPERTY(halvo::DiscountLogCardModel summary READ summaryCard NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString countText READ countText NOTIFY statusChanged FINAL)
    // "Scroll to load more" while more remain and none loads; empty otherwise.
    Q_PROPERTY(QString moreText READ moreText NOTIFY statusChanged FINAL)

public:
    // A further page is asked for this close to the end of the list.
    static constexpr double loadMoreDistance = 300;

    explicit BulkDiscountLogDetailScreenState(QObject *parent = nullptr);

    QString labId() const { return m_labId; }
    void setLabId(const QString &labId);
    QString logId() const { return m_logId; }
    void setLogId(const QString &logId);
    PagedRowsModel *itemsModel() { return &m_rows; }
    const std::deque<DiscountLogItem> &items() const { return m_rows.rows(); }
    // The first page's loading view, its failure, or the run.
    ContentArea settledArea() const override;
    bool loadingMore() const { return m_loadingMore; }
    bool moreRemain() const { return m_moreRemain; }
    qint64 page() const { return m_page; }
    bool hasSummary() const { return m_summary.has_value(); }
    DiscountLogCardModel summaryCard() const;
    QString countText() const { return QString::number(m_totalItems) + QStringLiteral(" items"); }
    QString moreText() const;

    // A fresh load for 0, else that page appended.
    Q_INVOKABLE void fetch(int page = 0);
    // A fresh load: "Retry".
    void reload() override { fetch(0); }
    // The list moved: the next page near its end.
    Q_INVOKABLE void onScroll(double position, double extent);
    // Back to the page before, else to the lab's bulk discount page.
    Q_INVOKABLE void back();

signals:
    void idsChanged();

private:
    void firstLoad() override { fetch(0); }
    static QCoro::Task<> fetchPage(
        QPointer<BulkDiscountLogDetailScreenState> self, quint64 request, int page);

    QString m_labId;
    QString m_logId;
    std::optional<DiscountLogSummary> m_summary;
    PagedRows<DiscountLogItem> m_rows;
    bool m_loadingMore = false;
    bool m_moreRemain = true;
    qint64 m_page = 0;
    qint64 m_totalItems = 0;
};

} // namespace halvo
