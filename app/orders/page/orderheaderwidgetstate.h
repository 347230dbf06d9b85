#pragma once

// The order page's header: the title by width, the department, service-type and status chips
// (configured colours and icons while the display configuration is loaded), the service-level
// flag, the origin chips, the creation date relative to now, the prescriber and the reason. It
// reads the order only; the view is rebuilt when the order, the width class, the theme or the
// display configuration changes.
//
//   OrderHeaderWidgetState { id: model; order: card.order; wide: card.isDesktop }
//   Text { text: model.header.created }

#include "orders/orderclock.h"
#include "orders/orderrecord.h"
#include "shell/common/viewstate.h"
#include "shell/icons/appicon.h"

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace halvo {

struct ThemeData;
class UIConfigResolver;

// A chip of the header: its text, colour and icon; the status chip shows a dot instead.
struct OrderHeaderChip {
    Q_GADGET
    QML_VALUE_TYPE(orderHeaderChip)
    Q_PROPERTY(QString key MEMBER key CONSTANT FINAL)
    Q_PROPERTY(QString label MEMBER label CONSTANT FINAL)
    Q_PROPERTY(QColor color MEMBER color CONSTANT FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon CONSTANT FINAL)
    Q_PROPERTY(bool dot MEMBER dot CONSTANT FINAL)
public:
    QString key; // "department", "serviceType", "status", "channel", "checkoutSource", "partnerType"
    QString label;
    QColor color;
    AppIconData icon;
    bool dot = false;
};

struct OrderHeaderView {
    Q_GADGET
    QML_VALUE_TYPE(orderHeaderView)
    Q_PROPERTY(QString title MEMBER title CONSTANT FINAL)
    Q_PROPERTY(QVariantList chips MEMBER chips CONSTANT FINAL)
    Q_PROPERTY(bool slaBreached MEMBER slaBreached CONSTANT FINAL)
    Q_PROPERTY(QVariantList originChips MEMBER originChips CONSTANT FINAL)
    Q_PROPERTY(QString created MEMBER created CONSTANT FINAL)
    Q_PROPERTY(QString prescribedBy MEMBER prescribedBy CONSTANT FINAL)
    Q_PROPERTY(halvo::AppIconData prescriberIcon MEMBER prescriberIcon CONSTANT FINAL)
    Q_PROPERTY(QString reason MEMBER reason CONSTANT FINAL)
    Q_PROPERTY(halvo::AppIconData reasonIcon MEMBER reasonIcon CONSTANT FINAL)
public:
    QString title;
    QVariantList chips; // OrderHeaderChip: department, service type, status
    bool slaBreached = false;
    QVariantList originChips; // OrderHeaderChip: channel, checkout source, partner type, when set
    QString created;
    QString prescribedBy; // empty without a prescribing doctor
    AppIconData prescriberIcon;
    QString reason; // the reschedule reason, else the cancellation reason, else empty
    AppIconData reasonIcon;
};

class OrderHeaderWidgetState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halvo::OrderRecord order READ order WRITE setOrder NOTIFY orderChanged FINAL)
    Q_PROPERTY(bool wide READ wide WRITE setWide NOTIFY wideChanged FINAL)
    Q_PROPERTY(halvo::OrderHeaderView header READ header NOTIFY headerChanged FINAL)

public:
    explicit OrderHeaderWidgetState(QObject *parent = nullptr);

    OrderRecord order() const { return m_order; }
    void setOrder(const OrderRecord &order);
    bool wide() const { return m_wide; }
    void setWide(bool wide);
    OrderHeaderView header() const;
    void setClock(OrderClock clock);

    // The header of an order with the theme, the configuration held (none while it loads) and
    // the clock.
    static OrderHeaderView build(const OrderRecord &order, bool wide, const ThemeData &theme,
        const UIConfigResolver *resolver, const OrderClock &clock);
    // "Today, 09:07", "Yesterday, 09:07", "3 days ago", "5/3/2025, 09:07"; the text itself when it
    // is no date.
    static QString formatDate(const QString &createdAt, const OrderClock &clock);

signals:
    void orderChanged();
    void wideChanged();
    void headerChanged();

private:
    OrderRecord m_order;
    bool m_wide = false;
    OrderClock m_clock;

    static QString _formatDate(const QString &createdAt, const OrderClock &clock);
};

} // namespace halvo
