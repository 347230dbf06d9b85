#pragma once

// What the cards that run an order's events share (the list's order card and the page's actions
// card): the run of an event by its code (its confirmation, its remarks, the typed endpoint of a
// simple code or the generic transition, the answer's message) and which codes run. A successful
// answer's order goes to `eventSucceeded`.
//
//   auto running = runEvent(order->labId, order->id, event, QStringLiteral("Add a reason..."));
//   co_await std::move(running);

#include "domain/jsonvalues.h"
#include "domain/laborder.h"
#include "shell/common/viewstate.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

class OrderEventCardState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the cards that run an order's events")

public:
    // The call of this event code runs.
    bool isRunning(const QString &code) const { return m_running.contains(code); }

signals:
    // A code began or ended its run.
    void runningChanged();

protected:
    explicit OrderEventCardState(QObject *parent = nullptr);

    // The event on the order: a yes to its confirmation when it asks for one, its remarks (the
    // event's prompt, else `remarksHint`) when it needs them, then its call unless the same code
    // started meanwhile.
    QCoro::Task<> runEvent(QString labId, QString orderId, LabOrderEvent event, QString remarksHint);
    // The call of `code`: the typed endpoint of a simple code, else the transition; the answer's
    // message ("Error: " and the failure when it threw), and a success's order to eventSucceeded.
    QCoro::Task<> sendEvent(QString labId, QString orderId, QString code, std::optional<QString> remarks,
        std::optional<JsonObject> payload);
    // A successful answer's order; none when it carried none.
    virtual void eventSucceeded(std::optional<LabOrderItem> order) = 0;
    void setRunning(const QString &code, bool running);

private:
    QSet<QString> m_running;
};

} // namespace halvo
