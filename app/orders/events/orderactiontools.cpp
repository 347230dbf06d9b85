// What a tap on an enabled tool does: a utility call, a file view, a sheet, a call, a message, a
// map, the clipboard, a page or the instructions.

#include "orders/events/orderactiontools.h"

#include "backend/api/laborderapi.h"
#include "orders/events/orderactionpayload.h"
#include "orders/events/orderactionscardstate.h"
#include "orders/events/orderlinks.h"
#include "platform/urllauncher.h"
#include "shell/common/fileviewer/fileviewerstate.h"
#include "shell/common/viewstate.h"
#include "shell/feedback/presentationrequest.h"
#include "shell/feedback/widgethelper.h"
#include "shell/routing/router.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>

#include <nlohmann/json.hpp>

namespace halvo {

using OrderActionPayload::numberOf;
using OrderActionPayload::segment;
using OrderActionPayload::textOf;

namespace {

const QString kInstructionsDialog = QStringLiteral("OrderInstructionsDialog");

} // namespace

// Runs the tapped action on the card's order. The card is tested once, at the top: each branch
// that uses it afterwards does so before the coroutine has suspended, and the branches that wait
// do not touch it again. A new step placed after a co_await has to test the card first.
QCoro::Task<> OrderActionTools::dispatch(QPointer<OrderActionsCardState> card, LabOrderAction action)
{
    if (!card || card->m_order.isEmpty())
        co_return;
    const LabOrderItem order = *card->m_order.item();
    const QString code = action->action;
    const QString kind = action->actionType;
    // Gives the lookups an empty object when the action has no payload. The handlers for
    // utilities, file views and sheets get the original optional instead, so they can still tell
    // an absent payload from an empty one.
    const JsonObject payload = action->payload.value_or(JsonObject());
    // Common start of the order's pages: the segments "L1" and "7" give "/order/L1/7", which
    // VIEW_ORDER_DETAIL pushes as it is.
    const QString detail = QStringLiteral("/order/") + segment(order->labId) + u'/' + segment(order->id);
    // Once a number is found, the `!phone` test makes the loop pass over the rest, so the order of
    // the fallbacks is their priority. CALL_AGENT lists the phlebotomist before the technician,
    // and the technician's number is used when the first is missing or empty.
    const auto phoneOf = [&payload](std::initializer_list<std::optional<QString>> fallbacks) {
        std::optional<QString> phone = textOf(payload, "phone");
        for (const auto &fallback : fallbacks)
            if (!phone && fallback && !fallback->isEmpty())
                phone = fallback;
        return phone;
    };
    // Dereferences the card without a test, which holds because it is called before any
    // suspension. A payload without the key pushes nothing.
    const auto pushWith = [&card, &payload](const QString &prefix, const char *key) {
        if (const std::optional<QString> id = textOf(payload, key))
            card->push(prefix + segment(*id));
    };
    // Turns an order without that agent into an empty optional, so phoneOf can go on to the next
    // fallback.
    const auto agentPhone = [](const auto &agent) -> std::optional<QString> {
        return agent ? std::optional<QString>((*agent)->phone) : std::nullopt;
    };

    // These codes are matched before the actionType, so they lead to the utility call whatever
    // kind the action carries.
    if (code == QLatin1String("SEND_APPOINTMENT_REMINDER")
        || code == QLatin1String("NOTIFY_PATIENT_EN_ROUTE")) {
        auto calling = callUtilityAction(card, action);
        co_await std::move(calling);
    } else if (kind == QLatin1String("FILE_VIEW")) {
        auto opening = openFileView(card, action->payload);
        co_await std::move(opening);
    } else if (kind == QLatin1String("BOTTOM_SHEET")) {
        // Sheets are opened through the card's own method, unlike the other handlers, which are
        // static methods here that take the card.
        auto opening = card->_openBottomSheet(code, action->payload);
        co_await std::move(opening);
    } else if (code == QLatin1String("CALL_CUSTOMER")) {
        // With no number at all, neither the dialer nor a message appears. When there is one,
        // openLink runs on its own: its task is not awaited, and it reports a failure itself.
        if (const auto phone = phoneOf({order->patient->phone}))
            openLink(card, OrderLinks::phone(QStringLiteral("tel"), *phone),
                QStringLiteral("Could not open phone app"));
    } else if (code == QLatin1String("CALL_AGENT")) {
        if (const auto phone = phoneOf({agentPhone(order->phlebotomist), agentPhone(order->technician)}))
            openLink(card, OrderLinks::phone(QStringLiteral("tel"), *phone),
                QStringLiteral("Could not open phone app"));
    } else if (code == QLatin1String("MESSAGE_CUSTOMER")) {
        if (const auto phone = phoneOf({order->patient->phone}))
            openLink(card, OrderLinks::phone(QStringLiteral("sms"), *phone),
                QStringLiteral("Could not open messages app"));
    } else if (code == QLatin1String("VIEW_PATIENT_ADDRESS_ON_MAP")) {
        const auto lat = numberOf(payload, "lat");
        const auto lng = numberOf(payload, "lng");
        // A missing latitude or longitude opens nothing; a value of 0 counts as present.
        if (lat && lng)
            openLink(card, OrderLinks::mapSearch(*lat, *lng), QStringLiteral("Could not open maps"));
    } else if (code == QLatin1String("COPY_PATIENT_ADDRESS")) {
        // The clipboard and the success toast go together: without an address both are skipped,
        // and the clipboard keeps its content.
        if (const auto address = textOf(payload, "address")) {
            QGuiApplication::clipboard()->setText(*address);
            card->showMessage(QStringLiteral("Address copied"), ViewState::MessageKind::Success);
        }
    } else if (code == QLatin1String("VIEW_ORDER_DETAIL")) {
        card->push(detail);
    } else if (code == QLatin1String("VIEW_PATIENT_PROFILE")) {
        pushWith(QStringLiteral("/patient/"), "profileId");
    } else if (code == QLatin1String("VIEW_SPECIAL_INSTRUCTIONS")) {
        // The trimmed text is used for the test alone, so whitespace-only instructions show the
        // fallback while real ones keep their spacing.
        const QString text = order->specialInstructions && !order->specialInstructions->trimmed().isEmpty()
            ? *order->specialInstructions
            : QStringLiteral("No special instructions.");
        showInstructions(card->view(), text);
    } else if (code == QLatin1String("VIEW_PRESCRIPTION")) {
        if (const auto url = textOf(payload, "url"))
            openLink(card, OrderLinks::prescription(*url), QStringLiteral("Could not open the prescription"));
    } else if (code == QLatin1String("VIEW_AGENT_PROFILE")) {
        pushWith(QStringLiteral("/agent/"), "agentId");
    } else {
        // Built on first use and kept for later taps. An order page that needs just the order's
        // path is added here as a code and a suffix, with no branch of its own.
        static const QHash<QString, QString> orderPages = {
            {QStringLiteral("VIEW_COLLECTION_RECEIPT"), QStringLiteral("/receipt")},
            {QStringLiteral("VIEW_INVOICE"), QStringLiteral("/invoice")},
            {QStringLiteral("VIEW_STAGE_HISTORY"), QStringLiteral("/history")},
            {QStringLiteral("RAISE_ISSUE"), QStringLiteral("/issue")},
            {QStringLiteral("ESCALATE_ORDER"), QStringLiteral("/escalate")},
        };
        // RAISE_ISSUE on "/order/L1/7" pushes "/order/L1/7/issue"; a code not in the table shows
        // the label followed by "coming soon".
        if (const auto page = orderPages.constFind(code); page != orderPages.constEnd())
            card->push(detail + *page);
        else
            card->showMessage(
                action->label + QStringLiteral(" \u2014 coming soon"), ViewState::MessageKind::Info);
    }
}

// Sends the action for the card's order and keeps its code marked as running meanwhile. It ends in
// one of three toasts: the exception's text, the label with "sent", or the answer's own message.
QCoro::Task<> OrderActionTools::callUtilityAction(QPointer<OrderActionsCardState> card, LabOrderAction action)
{
    if (!card || card->m_order.isEmpty())
        co_return;
    const LabOrderItem order = *card->m_order.item();
    const QString code = action->action;
    // Paired with the call at the end. An early return added between the two while the card lives
    // would leave the code marked as running.
    card->setRunning(code, true);
    std::optional<ApiResponse<Json>> answer;
    QString exception;
    try {
        LabOrderApi api;
        auto call = api.performUtilityAction(code, order->labId, order->id, action->payload);
        answer = co_await std::move(call);
    } catch (const std::exception &e) {
        // Only exceptions derived from std::exception are turned into text here; the answer then
        // stays empty and selects the "Error: " toast.
        exception = QString::fromUtf8(e.what());
    }
    // The card may have been destroyed during the wait. There is then no one to tell and no
    // running mark to clear.
    if (!card)
        co_return;
    if (!answer)
        card->showMessage(QStringLiteral("Error: ") + exception, ViewState::MessageKind::Error);
    else if (answer->success)
        card->showMessage(action->label + QStringLiteral(" sent"), ViewState::MessageKind::Success);
    else
        card->showMessage(answer->message, ViewState::MessageKind::Error);
    card->setRunning(code, false);
}

// Checks the payload, then the card, and only then pushes the viewer page. A failed check is
// logged without a toast; an exception from the push is logged and also shown.
QCoro::Task<> OrderActionTools::openFileView(
    QPointer<OrderActionsCardState> card, std::optional<JsonObject> payload)
{
    if (!payload) {
        qInfo().noquote() << "Cannot open file view: payload is null";
        co_return;
    }
    const Json &fileId = payload->value("fileId");
    const Json &fileName = payload->value("fileName");
    if (fileId.is_null() || fileName.is_null()) {
        qInfo().noquote() << "Cannot open file view: fileId or fileName is null";
        co_return;
    }
    // Guards the get<std::string>() calls below, which throw on a JSON value of another type.
    if (!fileId.is_string() || !fileName.is_string()) {
        qInfo().noquote() << "Cannot open file view: invalid types. Expected String for both";
        co_return;
    }
    if (!card || !card->view()) {
        qInfo().noquote() << "Cannot open file view: context is not mounted";
        co_return;
    }
    try {
        auto pushing = Router::instance()->pushPage(QString::fromLatin1(FileViewerState::kView),
            {{QStringLiteral("fileId"), QString::fromStdString(fileId.get<std::string>())},
                {QStringLiteral("fileName"), QString::fromStdString(fileName.get<std::string>())}});
        co_await std::move(pushing);
    } catch (const std::exception &e) {
        qInfo().noquote() << "Error opening file viewer: " + QString::fromUtf8(e.what());
        qInfo().noquote() << "Stack trace: (not available)";
        // Tested again because the exception may arrive after a wait during which the card went
        // away.
        if (card)
            card->showMessage(QStringLiteral("Failed to open file: ") + QString::fromUtf8(e.what()),
                ViewState::MessageKind::Error);
    }
}

// Awaits the launcher and shows the text it returns, if any. The launch goes on when the card
// disappears; only the toast is dropped.
QCoro::Task<> OrderActionTools::openLink(QPointer<OrderActionsCardState> card, QUrl url, QString cannotOpen)
{
    auto opening = UrlLauncher::launch(std::move(url), cannotOpen);
    const std::optional<QString> failure = co_await std::move(opening);
    if (failure && card)
        card->showMessage(*failure, ViewState::MessageKind::Error);
}

QCoro::Task<> OrderActionTools::showInstructions(QPointer<QObject> view, QString text)
{
    PresentationRequest *request = PresentationRequest::ownView(kInstructionsDialog,
        {{QStringLiteral("title"), QStringLiteral("Special Instructions")}, {QStringLiteral("text"), text},
            {QStringLiteral("closeText"), QStringLiteral("Close")}});
    // The handle is fetched before the request is handed to present(), so nothing below reads the
    // request pointer afterwards.
    const PendingAnswer answer = request->pendingAnswer();
    WidgetHelper::present(request, view);
    auto waiting = answer.wait();
    // Ends when the dialog's request is answered; the answer itself is not used.
    co_await waiting;
}

} // namespace halvo
