/*
 * Runs the sends of a sheet through one Submission, which holds the busy and closed state, and
 * turns each outcome into a toast and, when an order came back, into succeeded().
 */
#include "orders/ordersheetstate.h"

#include "shell/feedback/widgethelper.h"

namespace halvo {

OrderSheetState::OrderSheetState(QObject *parent)
    : QObject(parent)
    , m_submission([this] {
        emit submittingChanged();
    })
{
}

void OrderSheetState::setView(QObject *view)
{
    if (view == m_view)
        return;
    m_view = view;
    emit viewChanged();
}

void OrderSheetState::close()
{
    // Closed before the signal goes out, so a handler of closeRequested already finds the
    // submission closed.
    m_submission.close();
    emit closeRequested();
}

void OrderSheetState::toast(const QString &message, const QString &type)
{
    if (m_view)
        WidgetHelper::showToast(m_view, message, type);
    emit notified(message, type);
}

QCoro::Task<> OrderSheetState::post(std::function<QCoro::Task<OrderSheets::Posted>()> start)
{
    return m_submission.send(
        this, std::move(start),
        [](OrderSheetState &self, OrderSheets::Posted posted) {
            self.toast(posted.message, posted.success ? QStringLiteral("success") : QStringLiteral("error"));
            // A successful post without data still holds an empty record, so succeeded fires for
            // it too.
            if (posted.order)
                emit self.succeeded(*posted.order);
        },
        // The calls answer their failures as values; anything else thrown still says so.
        [](OrderSheetState &self, const std::exception &e) {
            self.toast(QString::fromUtf8(e.what()), QStringLiteral("error"));
        });
}

} // namespace halvo
