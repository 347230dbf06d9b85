#pragma once

// The address card of the order page: the formatted address and "Navigate", which opens driving
// directions to the order's customer location in the system's browser or maps application (the
// postal address is never used for directions). Nothing without an address.

#include "orders/orderrecord.h"
#include "shell/common/viewstate.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace halvo {

class OrderAddressCardState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halvo::OrderRecord order READ order WRITE setOrder NOTIFY orderChanged FINAL)
    Q_PROPERTY(bool shown READ shown NOTIFY orderChanged FINAL)
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QString address READ address NOTIFY orderChanged FINAL)
    // The one OrderActionChip value ("navigate").
    Q_PROPERTY(QVariantList chips READ chipList NOTIFY chipsChanged FINAL)

public:
    explicit OrderAddressCardState(QObject *parent = nullptr);

    OrderRecord order() const { return m_order; }
    void setOrder(const OrderRecord &order);

    bool shown() const { return m_order.hasAddress(); }
    static QString title() { return QStringLiteral("Address"); }
    QString address() const;
    QVariantList chipList() const;

    Q_INVOKABLE void tap(const QString &code);
    QCoro::Task<> handleNavigate();

signals:
    void orderChanged();
    void chipsChanged();

private:
    static QCoro::Task<> _launchNavigation(
        QPointer<OrderAddressCardState> self, std::optional<Location> location);
    // The root's busy flag, and the chips that show it.
    void setBusy(bool busy);

    OrderRecord m_order;

    QCoro::Task<> _handleNavigate();
};

} // namespace halvo
