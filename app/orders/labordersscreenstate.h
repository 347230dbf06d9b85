#pragma once

// A lab's order list: ten orders at a time, the next page asked for 300 px before the end, a
// search sent 500 ms after the last key, the filter panel and its badge, filters preset from the
// page's query, and what the list area shows (skeleton, error, empty state or the cards). Cards
// hand back the order an event returned, which patches their row.

#include "domain/laborder.h"
#include "orders/laborderfiltervalues.h"
#include "orders/laborderrow.h"
#include "shell/common/pagecursor.h"
#include "shell/common/pagedrowsmodel.h"
#include "shell/common/searchfield.h"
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

class LabOrdersScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString labId READ labId WRITE setLabId NOTIFY labIdChanged)
    // The view that hosts the screen's messages and its filter panel.
    Q_PROPERTY(QObject *view READ view WRITE setView NOTIFY viewChanged)
    // The page's width as the page sees it (media), which picks the layout.
    Q_PROPERTY(double pageWidth READ pageWidth WRITE setPageWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool wide READ wide NOTIFY layoutChanged)
    Q_PROPERTY(QString searchHint READ searchHint NOTIFY layoutChanged)

    Q_PROPERTY(bool signedIn READ signedIn NOTIFY accessChanged)
    Q_PROPERTY(bool canView READ canView NOTIFY accessChanged)
    Q_PROPERTY(QString title READ _getDynamicTitle NOTIFY accessChanged)

    Q_PROPERTY(halvo::PagedRowsModel *orders READ ordersModel CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY statusChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY statusChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY statusChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY statusChanged)
    Q_PROPERTY(qint64 totalCount READ totalCount NOTIFY statusChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY statusChanged)
    Q_PROPERTY(halvo::LabOrdersScreenState::ListArea listArea READ listArea NOTIFY statusChanged)

    Q_PROPERTY(bool searchTextPresent READ searchTextPresent NOTIFY searchChanged)
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchChanged)
    Q_PROPERTY(int appliedFilterCount READ appliedFilterCount NOTIFY filtersChanged)
    Q_PROPERTY(bool showsClearFilters READ showsClearFilters NOTIFY filtersChanged)
    Q_PROPERTY(bool filtered READ filtered NOTIFY filtersChanged)
    Q_PROPERTY(halvo::AppIconData emptyIcon READ emptyIcon NOTIFY filtersChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY filtersChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY filtersChanged)
    Q_PROPERTY(QString emptyActionLabel READ emptyActionLabel NOTIFY filtersChanged)

public:
    enum class ListArea { Skeleton, Error, Empty, List };
    Q_ENUM(ListArea)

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
    QObject *view() const { return m_view; }
    void setView(QObject *view);
    double pageWidth() const { return m_pageWidth; }
    void setPageWidth(double width);
    bool wide() const { return m_pageWidth > wideAbove; }
    QString searchHint() const;

    bool signedIn() const;
    bool canView() const;
    // "Tasks", "Collections" or "Orders" by the user's explicit capabilities.
    QString _getDynamicTitle() const;

    PagedRowsModel *ordersModel() { return &m_rows; }
    const std::deque<LabOrderListItem> &rows() const { return m_rows.rows(); }
    const PageCursor &paging() const { return m_paging; }
    bool loading() const { return m_paging.loading() && !m_paging.loadingMore(); }
    bool loadingMore() const { return m_paging.loadingMore(); }
    bool hasError() const { return m_error.has_value(); }
    QString errorMessage() const { return m_error.value_or(QString()); }
    qint64 totalCount() const { return m_paging.totalCount(); }
    QString totalText() const { return QString::number(totalCount()) + QStringLiteral(" total orders"); }
    ListArea listArea() const;

    bool searchTextPresent() const { return m_search.hasText(); }
    QString searchText() const { return m_search.text(); }
    std::optional<QString> query() const { return m_query; }
    LabOrderFilterValues filters() const { return m_filters; }
    int appliedFilterCount() const { return m_appliedFilterCount; }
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

    // The page is shown with its query: presets from it, then the first page.
    Q_INVOKABLE void start(const QVariantMap &query);
    void _parseUrlParameters(const QVariantMap &query);
    void _updateAppliedFilterCount();
    void _fetchLabOrders(bool reset = false);
    // The list moved: within 300 of its end the next page is asked for.
    Q_INVOKABLE void _onScroll(double offset, double maxOffset);
    // Every change of the search field.
    Q_INVOKABLE void _onSearchChanged(const QString &text);
    Q_INVOKABLE void _clearSearch();
    Q_INVOKABLE void _resetAllFilters();
    Q_INVOKABLE void _openFilterModal();
    // The panel's apply callback: stored, counted and fetched in a later turn of the event loop.
    void applyFilters(const LabOrderFilterValues &values);
    // "Refresh", the pull-down and the error view's retry.
    Q_INVOKABLE void refresh() { _fetchLabOrders(true); }
    Q_INVOKABLE void emptyAction();
    // A card's event returned this order: its row takes the order's state.
    void _onOrderUpdated(const LabOrderItem &order);

    // "/labs/<lab>/orders/<order>", each id one encoded segment.
    static QString orderLocation(const QString &labId, const QString &orderId);

signals:
    void labIdChanged();
    void viewChanged();
    void layoutChanged();
    void accessChanged();
    void statusChanged();
    void searchChanged();
    void filtersChanged();
    // The error snack bar was shown with this text.
    void errorShown(const QString &text);

private:
    static QCoro::Task<> fetch(QPointer<LabOrdersScreenState> self, quint64 request, Json body);
    static QCoro::Task<> showFilterPanel(QPointer<LabOrdersScreenState> self, LabOrderFilterValues current);
    void _showErrorSnackBar(const QString &text);
    void syncStatus();
    void commitSearch();
    CapabilityAuthorizer authorizer() const;

    QPointer<ProviderContainer> m_container;
    QList<QMetaObject::Connection> m_watches;
    QString m_labId;
    QPointer<QObject> m_view;
    double m_pageWidth = 0;
    PagedRows<LabOrderListItem> m_rows;
    PageCursor m_paging;
    std::optional<QString> m_error;
    std::optional<QString> m_query;
    LabOrderFilterValues m_filters;
    int m_appliedFilterCount = 0;
    SearchField m_search{this, searchDelayMs, [this] {
                             commitSearch();
                         }};
    bool m_started = false;
    bool m_waitingForAccess = false;
};

} // namespace halvo
