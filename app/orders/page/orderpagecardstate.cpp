/*
 * Passes an order changed by a card first to the listeners of `updated`, then to the page, if
 * there is one.
 */
#include "orders/page/orderpagecardstate.h"

namespace halvo {

OrderPageCardState::OrderPageCardState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
{
}

void OrderPageCardState::setPage(SingleOrderScreenState *page)
{
    if (page == m_page)
        return;
    m_page = page;
    emit pageChanged();
}

void OrderPageCardState::handOrder(const OrderRecord &order)
{
    // A slot on `updated` may delete this card, so the guard is tested before m_page is read.
    QPointer<OrderPageCardState> self(this);
    emit updated(order);
    if (self && m_page)
        m_page->takeUpdatedOrder(order);
}

} // namespace halvo
