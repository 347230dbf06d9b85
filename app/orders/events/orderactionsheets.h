#pragma once

// The sheets the actions card opens by the code of an event or a tool, on the card's order: the
// agent selector and the slot picker (the pick is sent with the code), the order's sheets (the
// order one closes with goes to the page) and the information sheets.
//
//   if (OrderActionSheets::opens(code)) {
//       auto opening = OrderActionSheets::open(QPointer<OrderActionsCardState>(this), code, payload);
//       co_await std::move(opening);
//   }

#include "domain/jsonvalues.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QString>

#include <optional>

namespace halvo {

class OrderActionsCardState;

class OrderActionSheets {
public:
    // The code has a sheet.
    static bool opens(const QString &code);
    // The sheet of `code`; nothing for a code without one, a card that is gone or one without an
    // order.
    static QCoro::Task<> open(
        QPointer<OrderActionsCardState> card, QString code, std::optional<JsonObject> payload);

private:
    using Opener = QCoro::Task<> (*)(QPointer<OrderActionsCardState>, std::optional<JsonObject>);

    static const QHash<QString, Opener> &sheets();
    // The slot picker of a scheduling event: the picked slot is sent with the same code.
    static QCoro::Task<> openSlotSheet(QPointer<OrderActionsCardState> self, QString code);
};

} // namespace halvo
