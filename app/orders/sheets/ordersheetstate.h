#pragma once

// What the order page's sheets share on top of the view-state root: one send at a time (busy
// follows it), closing, and `post`, which sends a change of the order: its answer's message,
// then `succeeded` with the order it carried, on which the view closes itself. An answer that
// arrives after `close()` is dropped. The view is an OrderSheetFrame whose `sheet` is the state.
//
//   class FooBottomSheetState : public halvo::OrderSheetState { ... };   // qualified, for QML's tools
//
//   co_await post([order] { return OrderSheets::call([order](LabOrderApi &api) { ... }); });

#include "orders/sheets/ordersheets.h"
#include "shell/common/viewstate.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace halvo {

class OrderSheetState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the order sheets' states")

public:
    explicit OrderSheetState(QObject *parent = nullptr);

    // The close button and "Cancel": always work; a running request's answer is then dropped.
    Q_INVOKABLE void close();

signals:
    // The change went through: the order of the answer (empty when it carried none).
    void succeeded(const halvo::OrderRecord &order);
    void closeRequested();

protected:
    bool closed() const { return submission().closed(); }
    QCoro::Task<> post(std::function<QCoro::Task<OrderSheets::Posted>()> start);
};

} // namespace halvo
