/*
 * Copies an order's internal note into an editable field and sends the trimmed text back for that
 * order. Editing the note clears its error, and a submit validates before it posts through the
 * base class, which reports the answer.
 */
#include "orders/sheets/internalnotebottomsheetstate.h"

#include "backend/api/laborderapi.h"
#include "orders/sheets/ordersheets.h"

namespace halvo {

InternalNoteBottomSheetState::InternalNoteBottomSheetState(QObject *parent)
    : OrderSheetState(parent)
{
}

void InternalNoteBottomSheetState::setOrder(const OrderRecord &order)
{
    if (order == m_order)
        return;
    m_order = order;
    emit orderChanged();
    if (!order.isEmpty() && (*order.item())->internalNote)
        setNote(*(*order.item())->internalNote);
}

void InternalNoteBottomSheetState::setNote(const QString &note)
{
    if (note == m_note)
        return;
    m_note = note;
    emit noteChanged();
    // A real change of the text removes the "Required" left by validate; setting the same text
    // again returns above and keeps it.
    setError(QString());
}

bool InternalNoteBottomSheetState::validate()
{
    setError(m_note.trimmed().isEmpty() ? QStringLiteral("Required") : QString());
    return m_error.isEmpty();
}

QCoro::Task<> InternalNoteBottomSheetState::_submit()
{
    // The empty order is ruled out here because its item is dereferenced below.
    if (busy() || closed() || m_order.isEmpty())
        co_return;
    if (!validate())
        co_return;
    const LabOrderItem order = *m_order.item();
    // The trimmed note is captured by value, so edits made while the request runs do not change
    // what is sent.
    auto posting = post([order, note = m_note.trimmed()] {
        return OrderSheets::call([order, note](LabOrderApi &api) {
            return api.updateInternalNote(order->labId, order->id, note);
        });
    });
    co_await std::move(posting);
}

QCoro::Task<> InternalNoteBottomSheetState::send()
{
    return _submit();
}

void InternalNoteBottomSheetState::setError(const QString &error)
{
    if (error == m_error)
        return;
    m_error = error;
    emit errorChanged();
}

} // namespace halvo
