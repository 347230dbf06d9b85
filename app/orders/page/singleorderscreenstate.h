#pragma once

// The page of one lab order ("/labs/:labId/orders/:orderId"): loads the order (capability, user
// id, the order itself), owns the record on screen and lays the cards out by the page's width.
// Only the newest load counts; an update with an order replaces the page's copy without a request,
// an update with none loads the order again.

#include "orders/orderrecord.h"
#include "orders/page/orderpagelayout.h"
#include "shell/common/screenstate.h"
#include "shell/common/widthclass.h"
#include "shell/routing/responsivecontext.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace halvo {

class SingleOrderScreenState : public halvo::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString labId READ labId WRITE setLabId NOTIFY idsChanged FINAL)
    Q_PROPERTY(QString orderId READ orderId WRITE setOrderId NOTIFY idsChanged FINAL)
    Q_PROPERTY(halvo::WidthClasses::WidthClass widthClass READ widthClass NOTIFY layoutChanged FINAL)
    Q_PROPERTY(bool isDesktop READ isDesktop NOTIFY layoutChanged FINAL)
    Q_PROPERTY(bool isMobile READ isMobile NOTIFY layoutChanged FINAL)
    // OrderGridRow values for the order on screen.
    Q_PROPERTY(QVariantList gridRows READ gridRows NOTIFY layoutChanged FINAL)

    Q_PROPERTY(halvo::OrderRecord order READ order NOTIFY statusChanged FINAL)
    Q_PROPERTY(bool showsTimeline READ showsTimeline NOTIFY statusChanged FINAL)
    // Until the user's id has been read (or the load failed) the page is only the skeleton.
    Q_PROPERTY(bool showsBar READ showsBar NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString currentUserId READ currentUserId NOTIFY statusChanged FINAL)
    // Set once, when the first order arrives: the content fades in.
    Q_PROPERTY(bool fadedIn READ fadedIn NOTIFY statusChanged FINAL)
    Q_PROPERTY(bool isTrackerRunning READ isTrackerRunning NOTIFY trackerChanged FINAL)

    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QString errorTitle READ errorTitle CONSTANT FINAL)
    Q_PROPERTY(QString capability READ capability CONSTANT FINAL)
    Q_PROPERTY(QString deniedMessage READ deniedMessage CONSTANT FINAL)

public:
    explicit SingleOrderScreenState(QObject *parent = nullptr);

    QString labId() const { return m_labId; }
    void setLabId(const QString &id);
    QString orderId() const { return m_orderId; }
    void setOrderId(const QString &id);
    // Desktop above 900, tablet above 600, phone otherwise, of the media's width.
    WidthClass widthClass() const;
    bool isDesktop() const { return widthClass() == WidthClass::Desktop; }
    bool isMobile() const { return widthClass() == WidthClass::Phone; }
    QList<OrderGridRow> grid() const { return OrderPageLayout::rows(widthClass(), m_order.hasAddress()); }
    QVariantList gridRows() const;

    // The skeleton while loading, the failure ("Exception: ...") with "Try again", or the order.
    ContentArea settledArea() const override;
    OrderRecord order() const { return m_order; }
    bool showsTimeline() const { return contentArea() == ContentArea::Content && m_order.hasTimeline(); }
    bool showsBar() const { return m_userId.has_value() || hasError(); }
    QString currentUserId() const { return m_userId.value_or(QString()); }
    bool fadedIn() const { return m_fadedIn; }
    bool isTrackerRunning() const;

    static QString title() { return QStringLiteral("Order Details"); }
    static QString errorTitle() { return QStringLiteral("Failed to load order"); }
    static QString capability() { return QStringLiteral("LAB_ORDR:VIEW"); }
    static QString deniedMessage() { return QStringLiteral("You don't have permission to view orders."); }
    static QString missingCapabilityText()
    {
        return QStringLiteral("You don't have permission to view orders (LAB_ORDR:VIEW).");
    }

    // Loads the order again (the refresh button, the pull, "Try again").
    Q_INVOKABLE void refresh();
    void reload() override { _refresh(); }
    // A card changed the order: an order replaces the page's copy; none loads it again.
    Q_INVOKABLE void takeUpdatedOrder(const halvo::OrderRecord &order);

signals:
    void idsChanged();
    void layoutChanged();
    void trackerChanged();

private:
    void firstLoad() override { _refresh(); }
    static QCoro::Task<> _fetchOrder(QPointer<SingleOrderScreenState> self, quint64 generation);
    void setLoaded(OrderRecord order);

    QString m_labId;
    QString m_orderId;
    OrderRecord m_order;
    std::optional<QString> m_userId;
    bool m_fadedIn = false;

    void _onUpdated(const halvo::OrderRecord &order);
    void _refresh();
};

} // namespace halvo
