/*
 * Holds the state of the sheet that edits an order's internal note and sends it. A submit passes
 * the guards, validates, posts the trimmed text through OrderSheets::call and then reports by
 * toast and signal. The request can outlast the sheet, so the closed flag and a guarded pointer
 * decide whether its answer still counts.
 */
#include "orders/internalnotesheetstate.h"

#include "backend/api/laborderapi.h"
#include "orders/ordersheets.h"
#include "shell/feedback/widgethelper.h"

namespace halvo {

InternalNoteBottomSheetState::InternalNoteBottomSheetState(QObject *parent)
    : QObject(parent)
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

void InternalNoteBottomSheetState::setView(QObject *view)
{
    if (view == m_view)
        return;
    m_view = view;
    emit viewChanged();
}

void InternalNoteBottomSheetState::setNote(const QString &note)
{
    if (note == m_note)
        return;
    m_note = note;
    emit noteChanged();
    setError(QString());
}

bool InternalNoteBottomSheetState::validate()
{
    setError(m_note.trimmed().isEmpty() ? QStringLiteral("Required") : QString());
    return m_error.isEmpty();
}

QCoro::Task<> InternalNoteBottomSheetState::_submit()
{
    // The saving flag keeps a second tap from posting the note twice while the first request runs.
    if (m_saving || m_closed || m_order.isEmpty())
        co_return;
    if (!validate())
        co_return;
    // The sheet may be destroyed during the wait, so the code after it reaches members through
    // this pointer and not through `this`.
    QPointer<InternalNoteBottomSheetState> self(this);
    setSaving(true);
    // Taken before the wait, so a later setOrder() cannot change which order the note is written
    // to.
    const LabOrderItem order = *m_order.item();
    auto posting = OrderSheets::call([order, note = m_note.trimmed()](LabOrderApi &api) {
        return api.updateInternalNote(order->labId, order->id, note);
    });
    const OrderSheets::Posted posted = co_await std::move(posting);
    if (!self || self->m_closed)
        co_return;
    self->toast(posted.message, posted.success ? QStringLiteral("success") : QStringLiteral("error"));
    if (posted.order)
        emit self->succeeded(*posted.order);
    // A handler of succeeded() may have closed or destroyed the sheet, hence the second test.
    if (self && !self->m_closed)
        self->setSaving(false);
}

void InternalNoteBottomSheetState::close()
{
    // Set before the signal, so that a handler already finds the sheet closed; nothing here sets
    // it back.
    m_closed = true;
    emit closeRequested();
}

void InternalNoteBottomSheetState::setError(const QString &error)
{
    if (error == m_error)
        return;
    m_error = error;
    emit errorChanged();
}

void InternalNoteBottomSheetState::setSaving(bool saving)
{
    if (saving == m_saving)
        return;
    m_saving = saving;
    emit savingChanged();
}

void InternalNoteBottomSheetState::toast(const QString &message, const QString &type)
{
    if (m_view)
        WidgetHelper::showToast(m_view, message, type);
    emit notified(message, type);
}

} // namespace halvo
