#pragma once

// What a card of the order page that changes the order shares: the page's state, which takes the
// order the card changed (an empty record: load it again), and `updated` with it.
//
//   OrderAgentCardState { order: card.order; page: card.page }   // in the card's view
//
//   handOrder(OrderRecord(std::move(answer->data)));             // in the card, on a success

#include "orders/orderrecord.h"
#include "orders/page/singleorderscreenstate.h"
#include "shell/common/viewstate.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace halvo {

class OrderPageCardState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the order page's cards that change the order")
    // The page's state; none outside a page (the order then goes out through `updated` only).
    Q_PROPERTY(halvo::SingleOrderScreenState *page READ page WRITE setPage NOTIFY pageChanged FINAL)

public:
    SingleOrderScreenState *page() const { return m_page; }
    void setPage(SingleOrderScreenState *page);

signals:
    void pageChanged();
    // The order the card changed, or an empty record (load the order again).
    void updated(const halvo::OrderRecord &order);

protected:
    explicit OrderPageCardState(QObject *parent = nullptr);

    // `updated`, and the order to the page's state.
    void handOrder(const OrderRecord &order);

private:
    QPointer<SingleOrderScreenState> m_page;
};

} // namespace halvo
