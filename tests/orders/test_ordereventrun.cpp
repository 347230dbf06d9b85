// The one run of an order event from both cards that run one: the list's order card and the
// page's actions card send the same request for the same code, show the same message and hand
// back a success's order.

#include "orders/events/orderactionscardstate.h"
#include "orders/list/labordercardstate.h"

#include "ordertestworld.h"

#include <QSignalSpy>
#include <QtTest>

#include <optional>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// Builds one allowed event. Remarks and confirmation are both switched off, so that the run can go
// straight to its request without an answer from a person.
Json eventJson(const QString &code)
{
    return {{"event", code.toStdString()}, {"targetScope", "PROVIDER"}, {"label", "Do it"}, {"icon", "check"},
        {"color", "PRIMARY"}, {"actionType", "OUTLINED_BUTTON"}, {"requiresRemarks", false},
        {"displayOrder", 1}, {"requiresConfirmation", false}};
}

// The fixture's order as a row of the list, with the one event.
LabOrderRow rowWith(const Json &event)
{
    // The ids, the department and the service type come from the same fixture that the page's card
    // uses. Without that the two cards could not be expected to send the same path and body.
    const Json order = test::orderFixture();
    Json row = {{"id", order.at("id")}, {"labName", "Lab"}, {"labId", order.at("labId")},
        {"department", order.at("department")}, {"serviceType", order.at("serviceType")},
        {"patientName", "P"}, {"status", "S"}, {"stage", "COLLECTION"}, {"statusLabel", "Collecting"},
        {"total", 1500.0}, {"paid", 0.0}, {"balance", 1500.0},
        {"paymentOption", {{"label", "Prepaid"}, {"value", "PREPAID"}}},
        {"createdAt", "2025-03-01T09:12:44Z"}, {"items", {"CBC"}}, {"archived", false},
        {"allowedEvents", Json::array({event})}};
    // The row goes through the list's own JSON reader, as a row from the server would.
    return LabOrderRow{LabOrderListItem::fromJson(row)};
}

// What one card's run sent and said.
struct Run {
    // Path and body are those of the last request the server saw during the run.
    QString path;
    QByteArray body;
    QString message;
    ViewState::MessageKind kind = ViewState::MessageKind::Info;
    // Empty when no order was handed back. That is different from an empty string, which would
    // mean that the card did hand something back but without an order in it.
    std::optional<QString> handedStatus;
};

} // namespace

// Both runs share one loopback server but get a fresh OrderWorld and card each. The status in the
// server's answer, FROM_LIST or FROM_PAGE, shows that the handed order came out of the reply and
// not from the order the card started with.
class OrderEventRunTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session{test::orderEndpoints()};

    // A refusal is also a 200 reply; only "success": false marks it. It still carries an order, so
    // the refused row can show that the card does not hand that order on.
    void answerOn(const QString &path, bool success, const QString &status)
    {
        Json order = test::orderFixture();
        order["status"] = status.toStdString();
        m_session.server()
            .on("POST", path)
            .reply(
                200, {{"success", success}, {"message", success ? "Moved on" : "Not now"}, {"data", order}});
    }

    // Waits up to ten seconds for the code to stop running and for exactly one message. If that
    // does not happen, or a second message arrives first, an empty Run comes back and its empty
    // path fails the caller's comparison.
    template <class Card> Run finish(Card &card, QSignalSpy &messages, const QString &code)
    {
        if (!QTest::qWaitFor(
                [&] {
                    return !card.isRunning(code) && messages.size() == 1;
                },
                10000))
            return {};
        Run run;
        run.path = m_session.server().lastRequest().path;
        run.body = m_session.server().lastRequest().body;
        run.message = messages.first().at(0).toString();
        run.kind = messages.first().at(1).template value<ViewState::MessageKind>();
        return run;
    }

    // The reply, the callback and the spy are all in place before dispatchEvent(), so nothing that
    // the run sends or emits can be missed.
    Run fromList(const QString &code, const QString &path, bool success)
    {
        test::OrderWorld world(m_session);
        answerOn(path, success, QStringLiteral("FROM_LIST"));
        LabOrderCardState card;
        card.setRow(rowWith(eventJson(code)));
        std::optional<QString> handed;
        card.setOnUpdated([&](const LabOrderItem &order) {
            handed = order->status;
        });
        QSignalSpy messages(&card, &LabOrderCardState::messageShown);
        card.dispatchEvent(code);
        Run run = finish(card, messages, code);
        run.handedStatus = handed;
        return run;
    }

    // Does the same through the page's card, which reports its order by a signal rather than a
    // callback. The allowed actions are emptied so that the card holds just the one event.
    Run fromPage(const QString &code, const QString &path, bool success)
    {
        test::OrderWorld world(m_session);
        answerOn(path, success, QStringLiteral("FROM_PAGE"));
        Json order = test::orderFixture();
        order["allowedEvents"] = Json::array({eventJson(code)});
        order["allowedActions"] = Json::array();
        OrderActionsCardState card;
        card.setOrder(OrderRecord(test::orderItem(order)));
        std::optional<QString> handed;
        connect(&card, &OrderActionsCardState::updated, this, [&](const OrderRecord &updated) {
            // An update without an order is kept as an empty string. It then matches neither the
            // expected status nor the "nothing handed back" of a refusal.
            handed = updated.isEmpty() ? QString() : (*updated.item())->status;
        });
        QSignalSpy messages(&card, &OrderActionsCardState::messageShown);
        card.tapEvent(code);
        Run run = finish(card, messages, code);
        run.handedStatus = handed;
        return run;
    }

private slots:
    void sameCodeSameRequest_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("segment");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        // The body is compared byte for byte, so the order of the keys and the lack of spaces
        // matter too.
        const QByteArray generic
            = R"({"event":"FLAG_FOR_REVIEW","labId":"lab_3f9a","orderId":"LO-240301-0042"})";
        // This code has an endpoint of its own, whose path already says what to do, so the body is
        // an empty object.
        QTest::newRow("typed endpoint") << "START_PROCESSING"
                                        << "/start-processing" << QByteArray("{}") << true;
        QTest::newRow("generic transition") << "FLAG_FOR_REVIEW"
                                            << "/transition" << generic << true;
        // The request is the same as in the row above; only the reply differs, and with it the
        // message, its kind and the handed order.
        QTest::newRow("refused") << "FLAG_FOR_REVIEW"
                                 << "/transition" << generic << false;
    }
    void sameCodeSameRequest()
    {
        QFETCH(QString, code);
        QFETCH(QString, segment);
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        const QString path = QString::fromLatin1(test::kOrderBase) + segment;
        // The first run ends completely before the second starts, because both set the reply for
        // the same path and read the server's last request.
        const Run list = fromList(code, path, success);
        const Run page = fromPage(code, path, success);
        for (const Run &run : {list, page}) {
            QCOMPARE(run.path, path);
            QCOMPARE(run.body, body);
            QCOMPARE(run.message, success ? QStringLiteral("Moved on") : QStringLiteral("Not now"));
            QCOMPARE(run.kind, ViewState::kindOf(success));
        }
        QCOMPARE(
            list.handedStatus, success ? std::optional<QString>(QStringLiteral("FROM_LIST")) : std::nullopt);
        QCOMPARE(
            page.handedStatus, success ? std::optional<QString>(QStringLiteral("FROM_PAGE")) : std::nullopt);
    }
};

QTEST_MAIN(OrderEventRunTest)
#include "test_ordereventrun.moc"
