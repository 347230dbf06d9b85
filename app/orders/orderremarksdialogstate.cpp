/*
 * Passes the text typed by the user to the presentation request as its answer, or dismisses the
 * request on cancel; once the request is gone, both do nothing.
 */
#include "orders/orderremarksdialogstate.h"

namespace halvo {

void OrderRemarksDialogState::setRequest(PresentationRequest *request)
{
    if (request == m_request)
        return;
    m_request = request;
    emit requestChanged();
}

bool OrderRemarksDialogState::confirm(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !m_request)
        return false;
    m_request->answer(trimmed);
    return true;
}

void OrderRemarksDialogState::cancel()
{
    if (m_request)
        m_request->dismiss();
}

} // namespace halvo
