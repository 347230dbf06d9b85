/*
 * Gives the sheet states one way to close and one path that sends a change and reports its result.
 */
#include "orders/sheets/ordersheetstate.h"

namespace halvo {

OrderSheetState::OrderSheetState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
{
}

void OrderSheetState::close()
{
    // Closed before the signal goes out, so its handlers run after the submission has ended.
    submission().close();
    emit closeRequested();
}

QCoro::Task<> OrderSheetState::post(std::function<QCoro::Task<OrderSheets::Posted>()> start)
{
    return submission().send(
        this, std::move(start),
        [](OrderSheetState &self, OrderSheets::Posted posted) {
            // The message comes first, since the view closes itself on `succeeded`.
            self.showMessage(posted.message, kindOf(posted.success));
            if (posted.order)
                emit self.succeeded(*posted.order);
        },
        // The calls answer their failures as values; anything else thrown still says so.
        [](OrderSheetState &self, const std::exception &e) {
            self.showMessage(QString::fromUtf8(e.what()), MessageKind::Error);
        });
}

} // namespace halvo
