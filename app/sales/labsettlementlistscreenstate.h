#pragma once

// All settlements of a lab ("/labs/:labId/settlements/list"), newest first, ten to a page,
// narrowed by the status chips. Further pages load as the list nears its end, and also while the
// rows do not fill the list. A page that arrives after the list restarted is dropped.

#include "domain/settlement.h"
#include "domain/settlementrequest.h"
#include "sales/settlementkit.h"
#include "shell/common/figures/reporttokens.h"
#include "shell/common/listscreenstate.h"
#include "shell/common/widthclass.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace halvo {

class SettlementApi;

// One status chip: its label and whether it is the chosen one.
struct SettlementStatusChip {
    Q_GADGET
    QML_VALUE_TYPE(settlementStatusChip)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)

public:
    QString label;
    bool selected = false;
    bool operator==(const SettlementStatusChip &) const = default;
};

class LabSettlementListScreenState : public halvo::ListScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString labId READ labId WRITE setLabId NOTIFY labIdChanged FINAL)
    // The list's Flickable: its scroll position and content height drive the further pages.
    Q_PROPERTY(QObject *scroller READ scroller WRITE setScroller NOTIFY scrollerChanged FINAL)
    // SettlementStatusChip values.
    Q_PROPERTY(QVariantList chips READ chipList NOTIFY filterChanged FINAL)
    Q_PROPERTY(halvo::ReportTokens tokens READ tokens NOTIFY themeChanged FINAL)
    Q_PROPERTY(QColor brandAccent READ brandAccent NOTIFY themeChanged FINAL)
    Q_PROPERTY(int sideMargin READ sideMargin NOTIFY layoutChanged FINAL)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY navigationChanged FINAL)

public:
    static constexpr int pageSize = 10;
    // A further page is asked for this close to the end of the list.
    static constexpr double loadMoreDistance = 200;

    explicit LabSettlementListScreenState(QObject *parent = nullptr);
    ~LabSettlementListScreenState() override;

    QString labId() const { return m_labId; }
    void setLabId(const QString &labId);
    QObject *scroller() const { return m_scroller; }
    void setScroller(QObject *scroller);
    PagedRowsModel *rowsModel() override { return &m_rows; }
    const std::deque<SettlementListItem> &items() const { return m_rows.rows(); }
    // True from creation until the first page has ended, and while a first page loads.
    bool loading() const override { return !m_started || ListScreenState::loading(); }
    // The spinner (also before the first page), the error view (with the empty view below), the
    // empty view, or the rows.
    ContentArea contentArea() const override;
    const std::optional<QString> &statusFilter() const { return m_statusFilter; }
    QList<SettlementStatusChip> chips() const;
    QVariantList chipList() const { return settlements::variantList(chips()); }
    static ReportTokens tokens() { return ReportTokens::current(); }
    static QColor brandAccent() { return settlements::brandAccent(); }
    int sideMargin() const { return mediaWidth() > 600 ? 24 : 16; }
    bool canGoBack() const;

    // A first page (the list restarts), or the next page after the rows there are. (Public for
    // the tests.)
    void _fetch(bool loadMore = false);
    void reload() override { _fetch(false); }
    // A chip: that status filter (none for "All"), and the list restarts, also for the chosen one.
    Q_INVOKABLE void chooseChip(int index);
    // A row: that settlement's page.
    Q_INVOKABLE void openSettlement(int row);
    Q_INVOKABLE void _handleBackNavigation();

signals:
    void labIdChanged();
    void scrollerChanged();
    void filterChanged();
    void themeChanged();
    void layoutChanged();
    void navigationChanged();

private slots:
    // The user scrolled: also ends the hold after a failed further page.
    void userScrolled();
    // The rows or the list's height changed.
    void resized();

private:
    static QCoro::Task<> fetch(QPointer<LabSettlementListScreenState> self,
        std::shared_ptr<SettlementApi> api, quint64 request, SettlementSearchRequest body);
    void firstLoad() override { _fetch(false); }
    // Pages follow the scroller (_onScroll), not fetchPage.
    void requestPage(quint64) override { }
    // The scroll position or the content changed: near the end (or while the rows do not fill
    // the list) the next page is asked for, unless one is loading or none remains.
    void _onScroll();
    void _changeStatus(const std::optional<QString> &status);

    QString m_labId;
    QPointer<QObject> m_scroller;
    std::shared_ptr<SettlementApi> m_api;
    PagedRows<SettlementListItem> m_rows;
    std::optional<QString> m_statusFilter;
    bool m_started = false;
    // A further page failed: only a scroll asks again (the spinner cell going away would).
    bool m_holdUntilScroll = false;
};

} // namespace halvo
