#pragma once

// A lab's order list: ten orders at a time, the next page asked for 300 px before the end, a
// search sent 500 ms after the last key, the filter panel and its badge, filters preset from the
// page's query, and what the list area shows (skeleton, error, empty state or the cards). Cards
// hand back the order an event returned, which patches their row.

#include "domain/laborder.h"
#include "orders/list/laborderfiltervalues.h"
#include "orders/list/laborderrow.h"
#include "shell/common/listscreenstate.h"
#include "shell/icons/appicon.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQuickItem;

namespace halvo {

class ProviderContainer;
class CapabilityAuthorizer;

class LabOrdersScreenState : public halvo::ListScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString labId READ labId WRITE setLabId NOTIFY labIdChanged FINAL)
    // The page's width as the page sees it (media), which picks the layout.
    Q_PROPERTY(double pageWidth READ pageWidth WRITE setPageWidth NOTIFY layoutChanged FINAL)
    Q_PROPERTY(bool wide READ wide NOTIFY layoutChanged FINAL)
    Q_PROPERTY(QString searchHint READ searchHint NOTIFY layoutChanged FINAL)

    Q_PROPERTY(bool signedIn READ signedIn NOTIFY accessChanged FINAL)
    Q_PROPERTY(bool canView READ canView NOTIFY accessChanged FINAL)
    Q_PROPERTY(QString title READ dynamicTitle NOTIFY accessChanged FINAL)

    Q_PROPERTY(QString totalText READ totalText NOTIFY statusChanged FINAL)

    Q_PROPERTY(bool showsClearFilters READ showsClearFilters NOTIFY filtersChanged FINAL)
    Q_PROPERTY(bool filtered READ filtered NOTIFY filtersChanged FINAL)
    Q_PROPERTY(halvo::AppIconData emptyIcon READ emptyIcon NOTIFY filtersChanged FINAL)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY filtersChanged FINAL)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY filtersChanged FINAL)
    Q_PROPERTY(QString emptyActionLabel READ emptyActionLabel NOTIFY filtersChanged FINAL)

public:
    static constexpr int pageSize = 10;
    static constexpr int searchDelayMs = 500;
    static constexpr double loadMoreDistance = 300;
    static constexpr double wideAbove = 900;

    // The application's container unless one is given.
    explicit LabOrdersScreenState(QObject *parent = nullptr);
    LabOrdersScreenState(ProviderContainer *container, QObject *parent = nullptr);
    ~LabOrdersScreenState() override;

    QString labId() const { return m_labId; }
    void setLabId(const QString &labId);
    double pageWidth() const { return m_pageWidth; }
    void setPageWidth(double width);
    bool wide() const { return m_pageWidth > wideAbove; }
    QString searchHint() const;

    bool signedIn() const;
    bool canView() const;
    // "Tasks", "Collections" or "Orders" by the user's explicit capabilities.
    QString dynamicTitle() const;

    PagedRowsModel *rowsModel() override { return &m_rows; }
    const std::deque<LabOrderListItem> &rows() const { return m_rows.rows(); }
    // "N total orders" once the list is counted; empty while its first page loads or after it failed.
    QString totalText() const;

    LabOrderFilterValues filters() const { return m_filters; }
    // Any filter but the archive one is set.
    bool showsClearFilters() const;
    // A query, statuses, a payment option or a badge count: the empty state offers to clear.
    bool filtered() const;
    AppIconData emptyIcon() const;
    QString emptyTitle() const;
    QString emptyMessage() const;
    QString emptyActionLabel() const;

    // The search body of the next fetch.
    Json searchBody() const;

    Q_INVOKABLE void resetAllFilters();
    Q_INVOKABLE void openFilterModal();
    // The panel's apply callback: stored, counted and fetched in a later turn of the event loop.
    void applyFilters(const LabOrderFilterValues &values);
    Q_INVOKABLE void emptyAction();
    // A card's event returned this order: its row takes the order's state.
    void takeUpdatedOrder(const LabOrderItem &order);

    // "/labs/<lab>/orders/<order>", each id one encoded segment.
    static QString orderLocation(const QString &labId, const QString &orderId);

signals:
    void labIdChanged();
    void layoutChanged();
    void accessChanged();
    // The error snack bar was shown with this text.
    void errorShown(const QString &text);

private:
    static QCoro::Task<> showFilterPanel(QPointer<LabOrdersScreenState> self, LabOrderFilterValues current);
    void _showErrorSnackBar(const QString &text);
    void showFailure(const QString &text) override { _showErrorSnackBar(text); }
    // The page's query: statuses, stages, the SLA breach and the appointment filter.
    void _parseUrlParameters(const QVariantMap &query);
    void applyPresets(const QVariantMap &link) override { _parseUrlParameters(link); }
    int countFilters() const override;
    bool takeChange(const ChangeNote &note) override;
    // Without "LAB_ORDR:VIEW" nothing loads; the first page waits for the capabilities.
    bool mayLoad() override;
    QCoro::Task<Page> requestPage() override;
    // The orders' pages through the list kit.
    void _fetchLabOrders(bool reset = false) { fetchPage(reset); }
    CapabilityAuthorizer authorizer() const;

    QPointer<ProviderContainer> m_container;
    QList<QMetaObject::Connection> m_watches;
    QString m_labId;
    double m_pageWidth = 0;
    PagedRows<LabOrderListItem> m_rows;
    LabOrderFilterValues m_filters;
    bool m_waitingForAccess = false;

    QString _getDynamicTitle() const;
    void _onOrderUpdated(const LabOrderItem &order);
    void _openFilterModal();
    void _resetAllFilters();
};

} // namespace halvo
