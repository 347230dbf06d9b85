#pragma once

// All settlements of a lab ("/labs/:labId/settlements/list"), newest first, ten to a page,
// narrowed by the status chips, through the list kit: further pages load as the list nears its
// end, and also while the rows do not fill the list. A page that arrives after the list restarted
// is dropped.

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

#include <optional>

namespace halvo {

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
    PagedRowsModel *rowsModel() override { return &m_rows; }
    const std::deque<SettlementListItem> &items() const { return m_rows.rows(); }
    const std::optional<QString> &statusFilter() const { return m_statusFilter; }
    QList<SettlementStatusChip> chips() const;
    QVariantList chipList() const { return settlements::variantList(chips()); }
    static ReportTokens tokens() { return ReportTokens::current(); }
    static QColor brandAccent() { return settlements::brandAccent(); }
    int sideMargin() const { return mediaWidth() > 600 ? 24 : 16; }
    bool canGoBack() const;

    // A first page (the list restarts), or the next page after the rows there are. (Public for
    // the tests.)
    void startFetch(bool loadMore = false);
    // A chip: that status filter (none for "All"), and the list restarts, also for the chosen one.
    Q_INVOKABLE void chooseChip(int index);
    // A row: that settlement's page.
    Q_INVOKABLE void openSettlement(int row);
    Q_INVOKABLE void handleBackNavigation();

signals:
    void labIdChanged();
    void filterChanged();
    void themeChanged();
    void layoutChanged();
    void navigationChanged();

private:
    QCoro::Task<Page> requestPage() override;
    void _changeStatus(const std::optional<QString> &status);

    QString m_labId;
    PagedRows<SettlementListItem> m_rows;
    std::optional<QString> m_statusFilter;

    void _fetch(bool loadMore = false);
    void _handleBackNavigation();
};

} // namespace halvo
