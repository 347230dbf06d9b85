#pragma once

// What a tap on one of the actions card's enabled tools does, on the card's order: a utility
// call (its code runs meanwhile), a file view, the code's sheet, a call, a message or a map
// opened with the system, the address to the clipboard, a page, the special instructions, or
// "coming soon". Its messages are the card's.
//
//   auto running = OrderActionTools::dispatch(QPointer<OrderActionsCardState>(this), action);

#include "domain/jsonvalues.h"
#include "domain/laborder.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <optional>

namespace halvo {

class OrderActionsCardState;

class OrderActionTools {
public:
    static QCoro::Task<> dispatch(QPointer<OrderActionsCardState> card, LabOrderAction action);
    // The file viewer page on the payload's "fileId" and "fileName"; nothing without both texts
    // or without the card's view.
    static QCoro::Task<> openFileView(
        QPointer<OrderActionsCardState> card, std::optional<JsonObject> payload);

private:
    static QCoro::Task<> callUtilityAction(QPointer<OrderActionsCardState> card, LabOrderAction action);
    // Opens the link with the system; when it cannot, says `cannotOpen` in a toast.
    static QCoro::Task<> openLink(QPointer<OrderActionsCardState> card, QUrl url, QString cannotOpen);
    static QCoro::Task<> showInstructions(QPointer<QObject> view, QString text);
};

} // namespace halvo
