/*
 * Keeps the tab index within 0 and 1 and gives the logs a random identity string.
 */
#include "catalogue/bulkdiscountscreenstate.h"

#include <QUuid>

namespace halvo {

BulkDiscountScreenState::BulkDiscountScreenState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
    , m_logsIdentity(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

void BulkDiscountScreenState::setTab(int tab)
{
    if (tab == m_tab || tab < 0 || tab > 1)
        return;
    m_tab = tab;
    emit tabChanged();
}

void BulkDiscountScreenState::onApplied()
{
    // The identity changes before the tab, so a handler of tabChanged already reads the new one.
    m_logsIdentity = QUuid::createUuid().toString(QUuid::WithoutBraces);
    emit logsIdentityChanged();
    setTab(1);
}

} // namespace halvo
