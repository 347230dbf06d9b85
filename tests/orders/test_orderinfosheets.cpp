// The payment, internal note, read-only, dispute and service-level sheets of an order against the
// loopback backend: the amount and notice by payload and the body posted, the note's prefill,
// "Required" and trimming, the money and percent forms, the ticket's body and id, the one status
// request per opening, and the failures of every request keeping what was entered.

#include "backend/themestate.h"
#include "orders/sheets/collectpaymentbottomsheetstate.h"
#include "orders/sheets/internalnotebottomsheetstate.h"
#include "orders/sheets/orderinfosheets.h"
#include "orders/sheets/raisedisputebottomsheetstate.h"
#include "orders/sheets/slastatusbottomsheetstate.h"
#include "shell/theme/themecontroller.h"

#include "ordertestworld.h"
#include "testpaths.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// The service prefixes that the expected paths below begin with. collect-payment and internal-note
// have no entry of their own here.
Json sheetEndpoints()
{
    return {{"endpoints",
        {{"labOrder", {{"serviceEndpoint", "/order/v1/lab-order"}, {"endpoints", {{"getOrder", "/get"}}}}},
            {"sla", {{"serviceEndpoint", "/order/v1/sla"}, {"endpoints", Json::object()}}},
            {"support", {{"serviceEndpoint", "/support/v1"}, {"endpoints", Json::object()}}}}}};
}

// Full paths, used both to register the fake routes and to pick out the recorded requests. Both
// uses need the exact text, so a change to the order id in the fixture must be repeated here.
const QString kCollect = QStringLiteral("/order/v1/lab-order/collect-payment/lab_3f9a/LO-240301-0042");
const QString kNote = QStringLiteral("/order/v1/lab-order/internal-note/lab_3f9a/LO-240301-0042");
const QString kSla = QStringLiteral("/order/v1/sla/LO-240301-0042");
const QString kTickets = QStringLiteral("/support/v1/tickets");

// Wraps data in the success envelope. data may be null, which slaFailures() uses for a success
// that brings no status. The ticket route is answered without this envelope, with the bare ticket.
Json ok(const Json &data, const std::string &message = "Done")
{
    return {{"success", true}, {"message", message}, {"data", data}};
}

OrderRecord record(const Json &order)
{
    return OrderRecord(test::orderItem(order));
}

// Reads and parses the fixture anew on each call, so a caller may edit its copy without touching
// another test's.
Json slaStatus()
{
    const QByteArray bytes = test::readFixture(QStringLiteral("sla/status.json"));
    return Json::parse(bytes.constBegin(), bytes.constEnd());
}

// How the server answers a failed request.
enum class Failure { Status500, NotJson, Dropped, Refusal };

// Gives the route one of four failures. Two of them arrive with HTTP status 200: a body that isn't
// JSON, and a proper envelope that says success is false. The code under test therefore can't go
// by the status alone.
void failWith(test::FakeRoute &route, Failure failure)
{
    switch (failure) {
    case Failure::Status500:
        route.reply(500, {{"success", false}, {"message", "Internal"}});
        break;
    case Failure::NotJson:
        route.replyText(200, "<<not json>>");
        break;
    case Failure::Dropped:
        route.drop();
        break;
    case Failure::Refusal:
        route.reply(200, {{"success", false}, {"message", "Payment already collected"}});
        break;
    }
}

// Rows shared by the payment and note tests. A refusal in a readable envelope shows the server's
// own words; the other three show a fixed text, so the "Internal" sent with the 500 must not reach
// the user.
void addFailureRows()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("message");
    QTest::newRow("500") << Failure::Status500 << "Error posting data";
    QTest::newRow("not JSON") << Failure::NotJson << "Error posting data";
    QTest::newRow("dropped") << Failure::Dropped << "Error posting data";
    QTest::newRow("success false") << Failure::Refusal << "Payment already collected";
}

} // namespace

// Each test builds its own sheet state, calls its coroutine or start method, and then looks at
// three things: the signals sent, the state left behind, and the requests the fake server
// recorded.
class OrderInfoSheetsTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session{sheetEndpoints()};

    test::FakeBackend &server() { return m_session.server(); }

    // The recorded requests with exactly this path, in the order they came in. The method isn't
    // compared.
    QList<test::RecordedRequest> requestsTo(const QString &path)
    {
        QList<test::RecordedRequest> list;
        for (const test::RecordedRequest &r : server().requests())
            if (r.path == path)
                list << r;
        return list;
    }

    // Sets the order before the payload, then hands the state over by pointer, as a QObject can't
    // be copied or moved. Without a payload the sheet falls back on the order's balance.
    std::unique_ptr<CollectPaymentBottomSheetState> paymentSheet(
        const std::optional<JsonObject> &payload, const Json &order = test::orderFixture())
    {
        auto state = std::make_unique<CollectPaymentBottomSheetState>();
        state->setOrder(record(order));
        state->setPayload(payload);
        return state;
    }

    // Setting the order is also what fills in the note, so the returned sheet may already hold the
    // order's existing text.
    std::unique_ptr<InternalNoteBottomSheetState> noteSheet(const Json &order = test::orderFixture())
    {
        auto state = std::make_unique<InternalNoteBottomSheetState>();
        state->setOrder(record(order));
        return state;
    }

private slots:
    // Qt Test calls this before each test function and each data row. The tests rely on it for
    // exact request counts: a request left over from the row before would turn an expected 1 into
    // 2.
    void init() { m_session.newCase(sheetEndpoints()); }

    // The fixture's order has a balance of 991.
    void paymentAmount_data()
    {
        QTest::addColumn<Json>("payload"); // null: no payload
        QTest::addColumn<QString>("amount");
        QTest::addColumn<Json>("posted");
        // Without a payload the body posted is an empty object, not null and not an object holding
        // the balance.
        QTest::newRow("no payload") << Json() << "₹991.00" << Json::object();
        // A numeric amount in the payload replaces the balance on screen: ₹500.00 is shown
        // although 991 is due.
        QTest::newRow("amount") << Json{{"amount", 500}} << "₹500.00" << Json{{"amount", 500}};
        QTest::newRow("without amount") << Json{{"mode", "CASH"}} << "₹991.00" << Json{{"mode", "CASH"}};
        QTest::newRow("null amount") << Json{{"amount", nullptr}, {"mode", "UPI"}} << "₹991.00"
                                     << Json{{"amount", nullptr}, {"mode", "UPI"}};
        // An amount that is text doesn't count as a number, so the balance is shown. The payload
        // is still posted unchanged, with "500" as a string.
        QTest::newRow("text amount kept") << Json{{"amount", "500"}} << "₹991.00" << Json{{"amount", "500"}};
        QTest::newRow("fraction") << Json{{"amount", 0.5}} << "₹0.50" << Json{{"amount", 0.5}};
    }
    void paymentAmount()
    {
        QFETCH(Json, payload);
        QFETCH(QString, amount);
        QFETCH(Json, posted);
        // The server's answer differs from the order the sheet was opened with, balance 0 instead
        // of 991. That lets the end of the test tell which of the two the sheet passes on.
        Json settled = test::orderFixture();
        settled["paid"] = 1491;
        settled["balance"] = 0;
        server().on("POST", kCollect).reply(200, ok(settled, "Payment collected"));
        // A null row means "no payload" and becomes nullopt; any other row becomes an object.
        auto state = paymentSheet(payload.is_null() ? std::nullopt : std::optional(JsonObject(payload)));
        QCOMPARE(state->amountText(), amount);
        // The amount due is the order's balance in each row, whatever amount the payload asks for.
        QCOMPARE(state->dueText(), QStringLiteral("₹991.00"));
        QCOMPARE(state->orderId(), QStringLiteral("LO-240301-0042"));
        QCOMPARE(state->notice(),
            QStringLiteral("By confirming, you acknowledge that you have received ") + amount
                + QStringLiteral(" from the patient and the payment will be marked as collected."));

        // The spies have to be in place before send(), since a QSignalSpy records nothing sent
        // before it was made.
        QSignalSpy succeeded(state.get(), &CollectPaymentBottomSheetState::succeeded);
        QSignalSpy toasts(state.get(), &CollectPaymentBottomSheetState::messageShown);
        test::await(state->send());
        QCOMPARE(requestsTo(kCollect).size(), 1);
        QCOMPARE(requestsTo(kCollect).first().json(), posted);
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().at(0).toString(), QStringLiteral("Payment collected"));
        QCOMPARE(toasts.first().at(1).value<ViewState::MessageKind>(), ViewState::MessageKind::Success);
        QCOMPARE(succeeded.size(), 1);
        // succeeded carries the order as the server returned it, so whoever listens gets the new
        // balance without loading the order again.
        QCOMPARE((*succeeded.first().at(0).value<OrderRecord>().item())->balance, 0.0);
    }

    void notePrefillRequiredAndTrimming()
    {
        auto state = noteSheet();
        QCOMPARE(state->note(), QStringLiteral("Confirmed fasting by phone."));
        // An order without the key gives an empty note, not an error or a placeholder.
        Json bare = test::orderFixture();
        bare.erase("internalNote");
        QCOMPARE(noteSheet(bare)->note(), QString());

        // Blank after trimming: "Required" and nothing sent; editing clears it.
        state->setNote(QStringLiteral("  \n "));
        // The check happens before any request, so awaiting send() ends at once. The sheet must
        // not stay busy, or the user couldn't correct the note and try again.
        test::await(state->send());
        QCOMPARE(state->error(), QStringLiteral("Required"));
        QVERIFY(server().requests().isEmpty());
        QVERIFY(!state->busy());

        Json noted = test::orderFixture();
        noted["internalNote"] = "Call before 9";
        server().on("POST", kNote).reply(200, ok(noted, "Note saved"));
        QSignalSpy succeeded(state.get(), &InternalNoteBottomSheetState::succeeded);
        // Any edit takes the error away at once; the test reads it before the next send().
        state->setNote(QStringLiteral("  Call before 9 \n"));
        QCOMPARE(state->error(), QString());
        test::await(state->send());
        QCOMPARE(requestsTo(kNote).size(), 1);
        // The trimmed text is what goes out: "  Call before 9 \n" is posted as "Call before 9".
        QCOMPARE(requestsTo(kNote).first().json(), (Json{{"note", "Call before 9"}}));
        QCOMPARE(succeeded.size(), 1);
        QCOMPARE(*(*succeeded.first().at(0).value<OrderRecord>().item())->internalNote,
            QStringLiteral("Call before 9"));
    }

    void paymentFailures_data() { addFailureRows(); }
    // After a failure the sheet stays usable: one error message, no succeeded signal, not busy,
    // and the payload's amount still shown.
    void paymentFailures()
    {
        QFETCH(Failure, failure);
        QFETCH(QString, message);
        failWith(server().on("POST", kCollect), failure);
        auto state = paymentSheet(JsonObject(Json{{"amount", 500}}));
        QSignalSpy succeeded(state.get(), &CollectPaymentBottomSheetState::succeeded);
        QSignalSpy toasts(state.get(), &CollectPaymentBottomSheetState::messageShown);
        test::await(state->send());
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().at(0).toString(), message);
        QCOMPARE(toasts.first().at(1).value<ViewState::MessageKind>(), ViewState::MessageKind::Error);
        QCOMPARE(succeeded.size(), 0);
        QVERIFY(!state->busy());
        QCOMPARE(state->amountText(), QStringLiteral("₹500.00"));
        // Confirm works again.
        server().on("POST", kCollect).reply(200, ok(test::orderFixture()));
        // The same sheet is sent again without being set up anew. succeeded goes from 0 to 1,
        // which shows that the failed attempt left nothing behind that blocks the next.
        test::await(state->send());
        QCOMPARE(succeeded.size(), 1);
    }

    void noteFailures_data() { addFailureRows(); }
    // The edited note must survive a failure: the sheet keeps "Fasting 12 hours" and doesn't go
    // back to the text it took from the order.
    void noteFailures()
    {
        QFETCH(Failure, failure);
        QFETCH(QString, message);
        failWith(server().on("POST", kNote), failure);
        auto state = noteSheet();
        QSignalSpy succeeded(state.get(), &InternalNoteBottomSheetState::succeeded);
        QSignalSpy toasts(state.get(), &InternalNoteBottomSheetState::messageShown);
        state->setNote(QStringLiteral("Fasting 12 hours"));
        test::await(state->send());
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().at(0).toString(), message);
        QCOMPARE(toasts.first().at(1).value<ViewState::MessageKind>(), ViewState::MessageKind::Error);
        QCOMPARE(succeeded.size(), 0);
        QVERIFY(!state->busy());
        QCOMPARE(state->note(), QStringLiteral("Fasting 12 hours"));
    }

    // Closing a sheet while its request is running doesn't take the request back, but the answer
    // must no longer have any effect: no succeeded signal from either sheet and no message from
    // the payment sheet.
    void lateAnswersAreDropped()
    {
        // The delay holds both answers back long enough for submit() and close() to run first; an
        // instant reply could finish before the sheets are closed.
        server().on("POST", kCollect).delay(300).reply(200, ok(test::orderFixture()));
        server().on("POST", kNote).delay(300).reply(200, ok(test::orderFixture()));
        auto payment = paymentSheet(std::nullopt);
        auto note = noteSheet();
        QSignalSpy paid(payment.get(), &CollectPaymentBottomSheetState::succeeded);
        QSignalSpy noted(note.get(), &InternalNoteBottomSheetState::succeeded);
        QSignalSpy toasts(payment.get(), &CollectPaymentBottomSheetState::messageShown);
        // send() runs up to its first wait as soon as it is called, so busy() is already true on
        // the next lines. The returned tasks are kept in order to be awaited after closing.
        auto paying = payment->send();
        auto saving = note->send();
        QVERIFY(payment->busy());
        QVERIFY(note->busy());
        payment->submit(); // a second press while one runs sends nothing
        payment->close();
        note->close();
        // Both sends are awaited to their end before anything is counted. Otherwise the zero at
        // the end could simply mean that the answers hadn't come yet.
        test::await(std::move(paying));
        test::await(std::move(saving));
        QCOMPARE(requestsTo(kCollect).size(), 1);
        QCOMPARE(requestsTo(kNote).size(), 1);
        QCOMPARE(paid.size() + noted.size() + toasts.size(), 0);
    }

    // An absent value reads "-", while a zero is a real value and reads "₹0.00". Percent values
    // are taken as percentages already, so 0.5 gives "0.50%" and not 50%.
    void moneyAndPercent_data()
    {
        QTest::addColumn<QVariant>("value"); // invalid: absent
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("percent");
        QTest::newRow("absent") << QVariant() << "-"
                                << "-";
        QTest::newRow("500") << QVariant(500.0) << "₹500.00"
                             << "500.00%";
        QTest::newRow("zero") << QVariant(0.0) << "₹0.00"
                              << "0.00%";
        QTest::newRow("half") << QVariant(0.5) << "₹0.50"
                              << "0.50%";
        QTest::newRow("12.5") << QVariant(12.5) << "₹12.50"
                              << "12.50%";
        // Two decimals, rounded, with no thousands separator: 123456.789 becomes 123456.79.
        QTest::newRow("no grouping") << QVariant(123456.789) << "₹123456.79"
                                     << "123456.79%";
    }
    void moneyAndPercent()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, money);
        QFETCH(QString, percent);
        // A table cell can't be left empty, so an invalid QVariant stands for the absent number
        // and is turned into nullopt here.
        const std::optional<double> number = value.isValid() ? std::optional(value.toDouble()) : std::nullopt;
        QCOMPARE(OrderInfoSheets::formatCurrency(number), money);
        QCOMPARE(OrderInfoSheets::formatPercent(number), percent);
    }

    void financialSummaryAndCommission()
    {
        Json order = test::orderFixture();
        // Three ways of having no fee or discount, side by side: zero, key missing, and null. Zero
        // must show as ₹0.00, the other two as "-".
        order["slotFee"] = 0;
        order.erase("distanceFee");
        order["promoDiscount"] = nullptr;
        order.erase("platformDiscount");
        order.erase("referralCommissionApplicable");
        order["commissionPercentage"] = 10;
        const OrderRecord r = record(order);
        // The total equals what the Payment group splits up: 500 paid plus 991 balance.
        QCOMPARE(OrderInfoSheets::grandTotal(r), QStringLiteral("₹1491.00"));
        const QList<OrderInfoSheetGroup> groups = OrderInfoSheets::financialSummary(r);
        // Groups and rows are flattened into one list, titles as they are and rows as label=value
        // with /tone added when there is one. A single comparison then covers order, grouping,
        // values and tones.
        QStringList seen;
        for (const OrderInfoSheetGroup &g : groups) {
            seen << g.title;
            for (const OrderInfoSheetRow &row : g.rows)
                seen << row.label + u'=' + row.value + (row.tone.isEmpty() ? QString() : u'/' + row.tone);
        }
        // Works out the expected text from the order itself for the amounts this test doesn't set,
        // with the same rule: a number gets two decimals, a missing key or a null gives "-".
        const auto money = [&order](const char *key) {
            return order.contains(key) && order.at(key).is_number()
                ? QStringLiteral("₹%1").arg(order.at(key).get<double>(), 0, 'f', 2)
                : QStringLiteral("-");
        };
        QCOMPARE(seen,
            (QStringList{"Charges", "Sub Total=" + money("subTotal"), "Slot Fee=₹0.00", "Distance Fee=-",
                "Collection Fees=" + money("collectionFees"), "Discounts",
                "Item Discount=" + money("itemDiscount"), "Promo Discount=-",
                "Referral Discount=" + money("referralDiscount"), "Payment", "Paid=₹500.00/accent",
                "Balance=₹991.00/error"}));

        QCOMPARE(OrderInfoSheets::commission(r), QStringLiteral("₹173.88"));
        QStringList rows;
        for (const OrderInfoSheetRow &row : OrderInfoSheets::commissionDetails(r))
            rows << row.label + u'=' + row.value;
        // The applicable flag was erased above and still reads "No". The commission of 10 shows as
        // 10.00%, with no scaling.
        QCOMPARE(rows,
            (QStringList{"Referrer Commission Applicable=No", "Commission %=10.00%", "Platform Discount=-",
                "Provider Amount=" + money("providerOrderAmount")}));
        // True gives "Yes" and false gives "No", so a missing flag and a false one look the same
        // to the user.
        order["referralCommissionApplicable"] = true;
        QCOMPARE(OrderInfoSheets::commissionDetails(record(order)).first().value, QStringLiteral("Yes"));
        order["referralCommissionApplicable"] = false;
        QCOMPARE(OrderInfoSheets::commissionDetails(record(order)).first().value, QStringLiteral("No"));
    }

    void instructions_data()
    {
        QTest::addColumn<QVariant>("instructions");
        QTest::addColumn<QString>("shown"); // empty: "No instructions available"
        QTest::newRow("none") << QVariant() << "";
        // A valid QVariant that holds a null pointer, unlike the invalid one in the row above;
        // both must count as no instructions.
        QTest::newRow("null") << QVariant::fromValue(nullptr) << "";
        QTest::newRow("spaces") << QVariant(QStringLiteral("   \n ")) << "";
        QTest::newRow("trimmed") << QVariant(QStringLiteral("  Ring twice.\n")) << "Ring twice.";
    }
    // The first check uses the row. The rest goes through the order record and is the same for
    // each row: the fixture's text is found, and an erased key gives an invalid QVariant.
    void instructions()
    {
        QFETCH(QVariant, instructions);
        QFETCH(QString, shown);
        QCOMPARE(OrderInfoSheets::instructionsText(instructions), shown);
        Json order = test::orderFixture();
        QCOMPARE(OrderInfoSheets::instructionsText(OrderInfoSheets::instructionsOf(record(order))),
            QStringLiteral("Please ring the bell twice; dog at home."));
        order.erase("specialInstructions");
        QVERIFY(!OrderInfoSheets::instructionsOf(record(order)).isValid());
    }

    void disputeTicket_data()
    {
        QTest::addColumn<Json>("payload"); // null: none
        QTest::addColumn<Json>("answer");
        QTest::addColumn<Json>("sent");
        QTest::addColumn<QString>("ticketId");
        // The body expected from the typed fields alone: both texts trimmed, plus the channel,
        // which the sheet adds by itself.
        const Json typed = {{"subject", "Wrong charge"}, {"description", "Charged twice for CBC"},
            {"channel", "Provider App"}};
        // The id shown comes from "id", not from "ticketNumber".
        QTest::newRow("no payload") << Json() << Json{{"id", "TKT-9"}, {"ticketNumber", "9"}} << typed
                                    << "TKT-9";
        // The payload is laid over the typed fields and wins: its subject replaces "Wrong charge".
        // orderId, which the sheet doesn't send itself, is added.
        QTest::newRow("payload added and replacing")
            << Json{{"orderId", "LO-1"}, {"subject", "From the server"}} << Json{{"id", "TKT-10"}}
            << Json{{"subject", "From the server"}, {"description", "Charged twice for CBC"},
                   {"channel", "Provider App"}, {"orderId", "LO-1"}}
            << "TKT-10";
        // An answer without an id still counts as a raised ticket; the id then reads "N/A".
        QTest::newRow("no id") << Json() << Json{{"status", "Open"}} << typed << "N/A";
    }
    void disputeTicket()
    {
        QFETCH(Json, payload);
        QFETCH(Json, answer);
        QFETCH(Json, sent);
        QFETCH(QString, ticketId);
        test::OrderWorld world(m_session);
        server().on("POST", kTickets).reply(200, answer);
        RaiseDisputeBottomSheetState state;
        if (!payload.is_null())
            state.setPayload(JsonObject(payload));
        QSignalSpy changes(&state, &RaiseDisputeBottomSheetState::stateChanged);
        // Blanks and a line break around the texts make the body comparison check the trimming
        // too.
        state.setSubject(QStringLiteral("  Wrong charge "));
        state.setDescription(QStringLiteral("Charged twice for CBC\n"));
        // Kept instead of awaited at once, so that busy() and a second press can be tried while
        // the request is running.
        auto submitting = state.submitTicket();
        QVERIFY(state.busy());
        state.submit(); // sends nothing while one runs
        test::await(std::move(submitting));
        QCOMPARE(requestsTo(kTickets).size(), 1);
        const Json body = requestsTo(kTickets).first().json();
        QCOMPARE(body, sent);
        // The order of the keys matters as well. A replaced key keeps its place and a new one goes
        // to the end, so orderId comes last although the payload lists it first.
        QStringList keys;
        for (const auto &[key, _] : body.items())
            keys << QString::fromStdString(key);
        QStringList expected;
        for (const auto &[key, _] : sent.items())
            expected << QString::fromStdString(key);
        QCOMPARE(keys, expected);
        QVERIFY(state.submitted());
        QVERIFY(!state.busy());
        QCOMPARE(state.ticketId(), ticketId);
    }

    // The first attempt has a blank subject and a description that was never set, and reports both
    // together. Editing the subject clears that field's error only, and the second attempt then
    // complains about the description alone. Neither attempt sends anything.
    void disputeNeedsBothFields()
    {
        test::OrderWorld world(m_session);
        RaiseDisputeBottomSheetState state;
        state.setSubject(QStringLiteral("   "));
        test::await(state.submitTicket());
        QCOMPARE(state.subjectError(), QStringLiteral("Please enter a subject"));
        QCOMPARE(state.descriptionError(), QStringLiteral("Please enter a description"));
        state.setSubject(QStringLiteral("Late fee"));
        QCOMPARE(state.subjectError(), QString());
        test::await(state.submitTicket());
        QCOMPARE(state.subjectError(), QString());
        QCOMPARE(state.descriptionError(), QStringLiteral("Please enter a description"));
        QVERIFY(server().requests().isEmpty());
        QVERIFY(!state.submitted());
    }

    // The length rules on the trimmed text; both fields are checked at once.
    void disputeRules_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("subjectError");
        QTest::addColumn<QString>("descriptionError");
        const QString shortSubject = QStringLiteral("Subject must be at least 5 characters");
        const QString shortDescription = QStringLiteral("Description must be at least 10 characters");
        // Blanks alone count as empty, so the user is asked to enter something rather than told
        // that the text is too short.
        QTest::newRow("both empty") << ""
                                    << "\n\t "
                                    << "Please enter a subject"
                                    << "Please enter a description";
        // With the blanks counted, both texts would be long enough, 8 and 12 characters. Trimmed
        // they are 4 and 9, each one short of its minimum.
        QTest::newRow("four letters in blanks, nine characters")
            << "  Late  "
            << " Overpaid!  " << shortSubject << shortDescription;
        // Exactly at both limits, 5 and 10 characters after trimming, so the minimum itself is
        // accepted.
        QTest::newRow("five letters, ten characters") << " Wrong "
                                                      << "Overpaid!!"
                                                      << ""
                                                      << "";
        QTest::newRow("short subject only") << "Bill"
                                            << "Charged twice for CBC" << shortSubject << "";
        QTest::newRow("short description only") << "Wrong charge"
                                                << "Too much"
                                                << "" << shortDescription;
    }
    void disputeRules()
    {
        QFETCH(QString, subject);
        QFETCH(QString, description);
        QFETCH(QString, subjectError);
        QFETCH(QString, descriptionError);
        test::OrderWorld world(m_session);
        // The route is ready in each row, also in those that must not send. A check that let a bad
        // ticket through would then be caught by the request count and by submitted().
        server().on("POST", kTickets).reply(200, Json{{"id", "TKT-11"}});
        RaiseDisputeBottomSheetState state;
        state.setSubject(subject);
        state.setDescription(description);
        test::await(state.submitTicket());
        QCOMPARE(state.subjectError(), subjectError);
        QCOMPARE(state.descriptionError(), descriptionError);
        const bool passes = subjectError.isEmpty() && descriptionError.isEmpty();
        QCOMPARE(requestsTo(kTickets).size(), passes ? 1 : 0);
        QCOMPARE(state.submitted(), passes);
        // Holds for the one row that passes, where " Wrong " was typed. A further passing row with
        // another subject would need its own expected text.
        if (passes)
            QCOMPARE(requestsTo(kTickets).first().json().at("subject"), Json("Wrong"));
    }

    // Needs no message column, unlike the payment and note rows: a ticket that fails shows the
    // same fixed text each time, even when the server sent a readable refusal.
    void disputeFailures_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::newRow("500") << Failure::Status500;
        QTest::newRow("not JSON") << Failure::NotJson;
        QTest::newRow("dropped") << Failure::Dropped;
        QTest::newRow("success false") << Failure::Refusal;
    }
    void disputeFailures()
    {
        QFETCH(Failure, failure);
        test::OrderWorld world(m_session);
        failWith(server().on("POST", kTickets), failure);
        RaiseDisputeBottomSheetState state;
        QSignalSpy toasts(&state, &RaiseDisputeBottomSheetState::messageShown);
        state.setSubject(QStringLiteral("Wrong charge"));
        // 13 characters, enough for the length rule; a shorter text would be stopped by the check
        // and the failing route would not be reached.
        state.setDescription(QStringLiteral("Charged twice"));
        test::await(state.submitTicket());
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().at(0).toString(), QStringLiteral("Failed to raise ticket"));
        QCOMPARE(toasts.first().at(1).value<ViewState::MessageKind>(), ViewState::MessageKind::Error);
        // The form stays open with both texts kept, so the user can send again without typing.
        QVERIFY(!state.submitted());
        QVERIFY(!state.busy());
        QCOMPARE(state.subject(), QStringLiteral("Wrong charge"));
        QCOMPARE(state.description(), QStringLiteral("Charged twice"));
    }

    // One request per opening; a rebuild or a theme switch starts none, and the colours follow.
    void slaStatusIsFetchedOnce()
    {
        test::OrderWorld world(m_session);
        server().on("GET", kSla).reply(200, ok(slaStatus()));
        SlaStatusBottomSheetState state;
        state.setOrder(record(test::orderFixture()));
        // The sheet counts as loading before the request has been started, so a freshly opened one
        // shows neither a failure nor empty results.
        QVERIFY(state.loading());
        QVERIFY(!state.failed());
        state.componentComplete();
        // componentComplete() and start() can each begin the request, as other tests here show by
        // calling just one of them. Calling both must still give a single request.
        state.start();
        // Runs the event loop until the answer has been handled; start() returns without waiting
        // for it.
        QTRY_VERIFY(!state.loading());
        QCOMPARE(requestsTo(kSla).size(), 1);
        QVERIFY(!state.failed());
        QCOMPARE(state.bannerText(), QStringLiteral("SLA Breached"));
        QCOMPARE(state.bannerTone(), QStringLiteral("error"));
        QCOMPARE(state.activeText(), QStringLiteral("1 active"));
        QCOMPARE(state.complianceText(), QStringLiteral("90.0%"));
        QCOMPARE(state.breachReason(), QStringLiteral("Sample not collected in time"));
        QStringList counts;
        for (const SlaStatusCount &c : state.counts())
            counts << c.value + u' ' + c.caption;
        QCOMPARE(counts, (QStringList{"2 Achieved", "1 Active", "1 Breached"}));

        QSignalSpy colors(&state, &SlaStatusBottomSheetState::colorsChanged);
        ThemeController *theme = ThemeController::instance();
        // The theme controller is shared by the whole program, so the choice is remembered and put
        // back below for the tests that follow.
        const int choice = theme->choice();
        const QColor before = state.colors().textPrimary;
        // Picks the opposite of the theme now in use; choosing the same one again would change no
        // colour and prove nothing.
        theme->setChoice(int(theme->dark() ? ThemeState::light : ThemeState::dark));
        QVERIFY(colors.size() >= 1);
        QVERIFY(state.colors().textPrimary != before);
        theme->setChoice(choice);
        // A request that shouldn't exist can't be waited for, so the loop runs a moment to let one
        // reach the server before the count is taken again.
        QTest::qWait(50);
        QCOMPARE(requestsTo(kSla).size(), 1);

        // A second opening makes its own request.
        SlaStatusBottomSheetState again;
        again.setOrder(record(test::orderFixture()));
        again.componentComplete();
        QTRY_VERIFY(!again.loading());
        // Two in total: one from each sheet, as the second doesn't reuse the first one's answer.
        QCOMPARE(requestsTo(kSla).size(), 2);
    }

    // The rows walk down the banner's order of precedence by switching off one cause at a time in
    // the same object: breached, then near breach, then active levels, then nothing left. Each row
    // stores its own copy, so later edits don't reach it.
    void slaBanner_data()
    {
        QTest::addColumn<Json>("status");
        QTest::addColumn<QString>("banner");
        Json s = slaStatus();
        s["slaBreached"] = false;
        s["summary"]["nearBreach"] = true;
        QTest::newRow("near breach") << s << "Near Breach";
        s["summary"]["nearBreach"] = false;
        QTest::newRow("on track") << s << "On Track";
        s["activeSlas"] = Json::array();
        QTest::newRow("all met") << s << "All SLAs Met";
        // Missing flags and lists count as false and empty, so a status with just an order id ends
        // at the last banner.
        QTest::newRow("bare") << Json{{"orderId", "LO-240301-0042"}} << "All SLAs Met";
    }
    void slaBanner()
    {
        QFETCH(Json, status);
        QFETCH(QString, banner);
        test::OrderWorld world(m_session);
        server().on("GET", kSla).reply(200, ok(status));
        SlaStatusBottomSheetState state;
        state.setOrder(record(test::orderFixture()));
        state.start();
        QTRY_VERIFY(!state.loading());
        QCOMPARE(state.bannerText(), banner);
        // The first rows change nothing but the flags and the active list of the breached fixture,
        // so this checks that a reason is shown only with a breach.
        QCOMPARE(state.breachReason(), QString());
        // Applies to the bare row. A missing summary gives zeros for compliance and for the first
        // count, but an empty active text instead of "0 active".
        if (!status.contains("summary")) {
            QCOMPARE(state.complianceText(), QStringLiteral("0.0%"));
            QCOMPARE(state.activeText(), QString());
            QCOMPARE(state.counts().at(0).value, QStringLiteral("0"));
        }
    }

    void slaFailures_data()
    {
        QTest::addColumn<int>("kind"); // 0..3 the failures, 4: success without a status
        QTest::newRow("500") << 0;
        QTest::newRow("not JSON") << 1;
        QTest::newRow("dropped") << 2;
        QTest::newRow("success false") << 3;
        QTest::newRow("no status") << 4;
    }
    void slaFailures()
    {
        // Kinds 0 to 3 are cast to Failure below, so the rows depend on the order of its
        // enumerators: 2 becomes Dropped. Reordering the enum would quietly mix up the row names.
        QFETCH(int, kind);
        test::OrderWorld world(m_session);
        // A successful envelope whose data is null has to count as a failure, since there is no
        // status to show.
        if (kind == 4)
            server().on("GET", kSla).reply(200, ok(nullptr));
        else
            failWith(server().on("GET", kSla), Failure(kind));
        SlaStatusBottomSheetState state;
        state.setOrder(record(test::orderFixture()));
        state.start();
        QTRY_VERIFY(!state.loading());
        QVERIFY(state.failed());
        // One call of the sheet (the network layer may resend a dropped GET on its own).
        QCOMPARE(state.requestsMade(), 1);
        // After a failure there are no counts at all, unlike a status without a summary, which
        // still shows zeros.
        QVERIFY(state.counts().isEmpty());
    }
};

// Supplies main() and the application object with its event loop, which the awaits and QTRY_VERIFY
// need for the loopback traffic.
QTEST_MAIN(OrderInfoSheetsTest)
#include "test_orderinfosheets.moc"
