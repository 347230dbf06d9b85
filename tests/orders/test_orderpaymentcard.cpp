// The money card's state against the loopback backend, with the root view's presenter for its
// confirmation and sheets: the rows, payout, commission and chips; what it offers by the order's
// events and actions; the collection (confirmation texts, the three-key transition, its failures)
// and the receipt and invoice toasts.

#include "backend/environment.h"
#include "orders/page/orderpaymentbreakdowncardstate.h"
#include "shell/feedback/widgetpresenterstate.h"

#include "ordertestworld.h"
#include "splashhold.h"
#include "viewtest.h"

#include <QSignalSpy>
#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// Each service has a base path and named paths below it. The receipt base "/order/v1/receipt" and
// its "/generate" make the start of kReceiptPath, so a change here must be matched in the paths
// below.
Json endpoints()
{
    return {{"endpoints",
        {{"labOrder", {{"serviceEndpoint", "/order/v1/lab-order"}, {"endpoints", {{"getOrder", "/get"}}}}},
            {"invoice",
                {{"serviceEndpoint", "/order/v1/invoice"},
                    {"endpoints", {{"generateInvoice", "/generate"}}}}},
            {"receipt",
                {{"serviceEndpoint", "/order/v1/receipt"},
                    {"endpoints", {{"generateReceipt", "/generate"}}}}}}}};
}

// The path holds the lab's id and the order's id, the same two values that collectSucceeds expects
// again in the request's body.
const QString kTransitionPath = QStringLiteral("/order/v1/lab-order/lab_3f9a/LO-240301-0042/transition");
// The receipt and invoice paths name the kind of entity and then its id; the request's body stays
// empty.
const QString kReceiptPath = QStringLiteral("/order/v1/receipt/generate/LAB_ORDER/LO-240301-0042");
const QString kInvoicePath = QStringLiteral("/order/v1/invoice/generate/LAB_ORDER/LO-240301-0042");

// Builds an allowed event. The title and message default to null, which makes the card use its own
// confirmation texts.
Json paymentEvent(const std::string &code, const Json &title = nullptr, const Json &message = nullptr)
{
    return {{"event", code}, {"targetScope", "PROVIDER"}, {"label", code}, {"icon", "wallet"},
        {"color", "SUCCESS"}, {"actionType", "DIRECT"}, {"requiresRemarks", false}, {"displayOrder", 1},
        {"requiresConfirmation", true}, {"confirmationTitle", title}, {"confirmationMessage", message}};
}

// Builds an allowed action. Passing false for enabled keeps it in the order's list but must make
// the card act as if it were not there.
Json action(const std::string &code, bool enabled = true)
{
    return {{"action", code}, {"targetScope", "PROVIDER"}, {"label", code}, {"icon", "receipt"},
        {"color", "SUCCESS"}, {"actionType", "BOTTOM_SHEET"}, {"category", "FINANCE"}, {"payload", nullptr},
        {"enabled", enabled}, {"displayOrder", 1}};
}

// The full order (balance 991) with these changes; no events or actions unless given.
Json orderWith(const Json &changes = Json::object())
{
    Json order = test::orderFixture();
    order["allowedEvents"] = Json::array();
    order["allowedActions"] = Json::array();
    // Each change replaces the whole value of a top-level key and nothing is merged, so a nested
    // object such as paymentOption has to be given in full.
    for (const auto &[key, value] : changes.items())
        order[key] = value;
    return order;
}

// The answer for both receipts and invoices, and for the refused and failed calls of every
// operation. Without success the data is null and only the message is left to show.
Json invoiceAnswer(bool success, const std::string &message)
{
    Json data = nullptr;
    if (success)
        data = {{"id", "inv_1"}, {"entity", "LAB_ORDER"}, {"entityId", "LO-240301-0042"},
            {"file",
                {{"id", "file_inv_1"}, {"mime", "application/pdf"}, {"name", "inv.pdf"}, {"path", "i/1"},
                    {"provider", "S3"}, {"url", nullptr}, {"ext", "pdf"}, {"size", 10}, {"formats", nullptr},
                    {"width", nullptr}, {"height", nullptr}}}};
    return {{"success", success}, {"message", message}, {"data", data}};
}

// Joins the rows in their order, with the raw signed amounts and no rupee formatting: 1350 reads
// "1350" and 12.5 reads "12.5". One compare then covers labels, amounts, signs and order.
QString rowsText(const QList<OrderPaymentRow> &rows)
{
    QStringList parts;
    for (const OrderPaymentRow &row : rows)
        parts << row.label + u' ' + QString::number(row.amount);
    return parts.join(QStringLiteral(", "));
}

// Joins the keys in the order the card gives them, so a compare also checks the order of the
// chips. No chips give an empty string.
QString shortcutKeys(const QList<OrderPaymentShortcut> &shortcuts)
{
    QStringList keys;
    for (const OrderPaymentShortcut &s : shortcuts)
        keys << s.key;
    return keys.join(u' ');
}

} // namespace

// The backend session and the window live as long as the test object and are shared by its cases.
// The session is declared first, so it is destroyed after the window. Cases that script answers or
// count requests first build an OrderWorld on the session.
class OrderPaymentCardTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session{endpoints()};
    test::ViewWindow m_view;

    test::FakeBackend &server() { return m_session.server(); }
    WidgetPresenterState *presenter() { return WidgetPresenterState::forWindow(&m_view); }

    // Makes a fresh card for one order. The root object of the shared window is its view, and that
    // window's presenter is where the tests look for the card's popups. The caller owns the state,
    // which is destroyed at the end of the case.
    std::unique_ptr<OrderPaymentBreakdownCardState> card(const Json &order)
    {
        auto state = std::make_unique<OrderPaymentBreakdownCardState>();
        state->setView(m_view.rootObject());
        state->setOrder(OrderRecord(test::orderItem(order)));
        return state;
    }

    // Runs the event loop for up to three seconds until a popup is open and returns the last
    // request in the presenter's list. On a timeout it returns null, so callers check the pointer
    // before they use it.
    PresentationRequest *waitForPopup()
    {
        if (!QTest::qWaitFor(
                [this] {
                    return presenter()->open();
                },
                3000))
            return nullptr;
        return presenter()->requests()->requests().last();
    }

    // Counts only the POST requests the server has recorded, so loads made with GET do not disturb
    // the checks that nothing was sent.
    int posts()
    {
        int count = 0;
        for (const test::RecordedRequest &r : server().requests())
            count += r.method == "POST";
        return count;
    }

    // Confirms the collection of a card offering it; the answer is scripted by the caller.
    void confirmCollection(OrderPaymentBreakdownCardState &state)
    {
        state.collect();
        PresentationRequest *confirm = waitForPopup();
        QVERIFY(confirm);
        // The kind is checked so that a sheet opened by mistake is not answered as if it were the
        // confirmation.
        QCOMPARE(confirm->kind(), PresentationRequest::Confirm);
        confirm->answer(true);
    }

private slots:
    // The root is loaded and shown once, before the first case, because card() hands its root
    // object to every card.
    void initTestCase()
    {
        test::prepareViewTest();
        test::holdSplash();
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
    }

    // Popups share one presenter, and waitForPopup() returns as soon as anything is open, so one
    // left over would be taken for the next case's popup. At most five are dismissed, with 100 ms
    // each to close; the limit keeps a popup that stays open from looping here, and the last check
    // then fails the case.
    void cleanup()
    {
        for (int i = 0; i < 5 && presenter()->open(); ++i) {
            presenter()->dismissTop();
            QTest::qWait(100);
        }
        QTRY_VERIFY(!presenter()->open());
    }

    void rows_data()
    {
        QTest::addColumn<Json>("changes");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<double>("platform");
        QTest::addColumn<QString>("payout");
        QTest::addColumn<QString>("commission");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("refund");
        // Discounts and redeemed points appear as negative amounts, fees and tax as positive ones.
        // The platform discount has no row of its own and is read through platformDiscount().
        QTest::newRow("full order")
            << Json::object()
            << "Subtotal 1350, Item Discount -51, Promo Discount -100, Loyalty Points -40, "
               "Slot Fee 50, Distance Fee 30, Collection Fee 50, Tax 162"
            << 100.0 << "₹1391.00"
            << "Commission: ₹174"
            << "Payment: Pay at collection"
            << "Refunded: ₹100.00";
        // A subtotal of 0 is still a value and keeps its row. Other amounts get a row only above
        // zero, so 0, null and a distance fee of -5 all disappear. Without a provider amount the
        // payout shows the order's total, ₹1491.00, and the commission, payment and refund texts
        // are empty.
        QTest::newRow("subtotal 0, nothing else") << Json{{"subTotal", 0}, {"itemDiscount", 0},
            {"promoDiscount", nullptr}, {"loyaltyPointsRedeemed", 0}, {"slotFee", 0}, {"distanceFee", -5},
            {"collectionFees", nullptr}, {"totalTax", 0}, {"platformDiscount", 0},
            {"providerOrderAmount", nullptr}, {"halvoCommission", nullptr},
            {"paymentOption", {{"label", "None"}, {"value", ""}}}, {"totalRefunded", 0}}
                                                  << "Subtotal 0" << 0.0 << "₹1491.00"
                                                  << ""
                                                  << ""
                                                  << "";
        // A null subtotal drops the row that a 0 kept above. The referral discount of 20 is listed
        // as -20 and the fee of 12.5 keeps its fraction, but the commission text is in whole
        // rupees, so 172.5 becomes ₹173.
        QTest::newRow("no subtotal, commission half") << Json{{"subTotal", nullptr}, {"itemDiscount", 0},
            {"promoDiscount", 0}, {"loyaltyPointsRedeemed", 0}, {"slotFee", 0}, {"distanceFee", 0},
            {"collectionFees", 0}, {"totalTax", 0}, {"valueBasedFee", 12.5}, {"referralDiscount", 20},
            {"halvoCommission", 172.5}} << "Referral Discount -20, Value Based Fee 12.5"
                                                      << 100.0 << "₹1391.00"
                                                      << "Commission: ₹173"
                                                      << "Payment: Pay at collection"
                                                      << "Refunded: ₹100.00";
    }
    void rows()
    {
        QFETCH(Json, changes);
        QFETCH(QString, rows);
        QFETCH(double, platform);
        QFETCH(QString, payout);
        QFETCH(QString, commission);
        QFETCH(QString, payment);
        QFETCH(QString, refund);
        auto state = card(orderWith(changes));
        QCOMPARE(rowsText(state->rows()), rows);
        QCOMPARE(state->platformDiscount(), platform);
        QCOMPARE(state->payoutText(), payout);
        QCOMPARE(state->commissionText(), commission);
        QCOMPARE(state->paymentText(), payment);
        QCOMPARE(state->refundText(), refund);
        // The total is the same for every row, even where nearly all the parts are zero or null:
        // it is the order's own figure, not a sum of the rows shown.
        QCOMPARE(state->totalText(), QStringLiteral("₹1491.00"));
    }

    void wholeRupees_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        // Halves round away from zero in both directions: 2.5 gives 3 and -2.5 gives -3. Rounding
        // halves to the even number would give 2 and -2.
        QTest::newRow("half up") << 2.5 << "3";
        QTest::newRow("negative half") << -2.5 << "-3";
        // The amount must be rounded in one step: going through one decimal would turn 990.49 into
        // 990.5 and then into 991.
        QTest::newRow("below half") << 990.49 << "990";
        // -0.4 rounds to zero and must not keep its minus as "-0".
        QTest::newRow("tiny negative") << -0.4 << "0";
        QTest::newRow("whole") << 991.0 << "991";
        QTest::newRow("1249.5") << 1249.5 << "1250";
    }
    void wholeRupees()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(OrderPaymentBreakdownCardState::wholeRupees(amount), text);
    }

    void controls_data()
    {
        QTest::addColumn<Json>("changes");
        QTest::addColumn<bool>("collect");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shortcuts");
        QTest::addColumn<bool>("due");
        // The card's own message, used when the event brings none; 991 is the fixture's balance in
        // whole rupees.
        const QString fallback = QStringLiteral("Mark ₹991 as received?");
        // Even with nothing allowed, the event and the confirmation texts have their default
        // values; only canCollectPayment() keeps the collection from being offered.
        QTest::newRow("nothing allowed") << Json::object() << false << "PAYMENT_COLLECTED_AT_COUNTER"
                                         << "Confirm Payment" << fallback << "" << true;
        // The action alone is enough to offer the collection. It names no payment event, so the
        // counter event is the one to be sent.
        QTest::newRow("receive payment action only")
            << Json{{"allowedActions", {action("RECEIVE_PAYMENT")}}} << true << "PAYMENT_COLLECTED_AT_COUNTER"
            << "Confirm Payment" << fallback << "" << true;
        QTest::newRow("receive payment disabled")
            << Json{{"allowedActions", {action("RECEIVE_PAYMENT", false)}}} << false
            << "PAYMENT_COLLECTED_AT_COUNTER"
            << "Confirm Payment" << fallback << "" << true;
        // The event at home wins although the counter event comes first in the list, and its own
        // title and message replace the card's.
        QTest::newRow("both events: at home with its texts") << Json{{"allowedEvents",
            {paymentEvent("PAYMENT_COLLECTED_AT_COUNTER", "Counter?", "At the counter"),
                paymentEvent(
                    "PAYMENT_COLLECTED_AT_HOME", "Collected at home?", "Mark ₹991 collected at home.")}}}
                                                             << true << "PAYMENT_COLLECTED_AT_HOME"
                                                             << "Collected at home?"
                                                             << "Mark ₹991 collected at home."
                                                             << "" << true;
        // An empty title and a null message both count as missing, so both fall back to the card's
        // texts.
        QTest::newRow("counter event without texts")
            << Json{{"allowedEvents", {paymentEvent("PAYMENT_COLLECTED_AT_COUNTER", "", nullptr)}}} << true
            << "PAYMENT_COLLECTED_AT_COUNTER"
            << "Confirm Payment" << fallback << "" << true;
        // The event is allowed, but with nothing left to pay the button must not be offered. The
        // event is still chosen and the message still made, now with ₹0.
        QTest::newRow("balance 0: no button, settled chip")
            << Json{{"balance", 0}, {"allowedEvents", {paymentEvent("PAYMENT_COLLECTED_AT_HOME")}}} << false
            << "PAYMENT_COLLECTED_AT_HOME"
            << "Confirm Payment"
            << "Mark ₹0 as received?"
            << "" << false;
        // The balance of 990.5 is shown as ₹991, by the same rounding as wholeRupees().
        QTest::newRow("fractional balance rounds")
            << Json{{"balance", 990.5}, {"allowedActions", {action("RECEIVE_PAYMENT")}}} << true
            << "PAYMENT_COLLECTED_AT_COUNTER"
            << "Confirm Payment"
            << "Mark ₹991 as received?"
            << "" << true;
        // This one action brings three chips: its own sheet and the two documents.
        QTest::newRow("financial summary")
            << Json{{"allowedActions", {action("VIEW_FINANCIAL_SUMMARY")}}} << false
            << "PAYMENT_COLLECTED_AT_COUNTER"
            << "Confirm Payment" << fallback << "financial invoice receipt" << true;
        // The commission action is listed first, yet the financial chip leads: the chips have a
        // fixed order that does not follow the order's list.
        QTest::newRow("both views") << Json{{"allowedActions",
            {action("VIEW_COMMISSION_DETAILS"), action("VIEW_FINANCIAL_SUMMARY")}}}
                                    << false << "PAYMENT_COLLECTED_AT_COUNTER"
                                    << "Confirm Payment" << fallback << "financial commission invoice receipt"
                                    << true;
        // When the action is disabled the invoice and receipt chips go as well, not just the
        // sheet's own chip.
        QTest::newRow("financial summary disabled")
            << Json{{"allowedActions", {action("VIEW_FINANCIAL_SUMMARY", false)}}} << false
            << "PAYMENT_COLLECTED_AT_COUNTER"
            << "Confirm Payment" << fallback << "" << true;
    }
    void controls()
    {
        QFETCH(Json, changes);
        QFETCH(bool, collect);
        QFETCH(QString, event);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, shortcuts);
        QFETCH(bool, due);
        auto state = card(orderWith(changes));
        QCOMPARE(state->canCollectPayment(), collect);
        QCOMPARE(state->collectPaymentEvent(), event);
        QCOMPARE(state->confirmationTitle(), title);
        QCOMPARE(state->confirmationMessage(), message);
        QCOMPARE(shortcutKeys(state->shortcuts()), shortcuts);
        QCOMPARE(state->balanceDue(), due);
        // The button's amount must be rounded like the one in the confirmation. The two spaces
        // after "Collect" are part of the text.
        QCOMPARE(state->collectText(),
            QStringLiteral("Collect  ₹") + OrderPaymentBreakdownCardState::wholeRupees(state->balance()));
    }

    void collectSucceeds()
    {
        test::OrderWorld world(m_session);
        Json after = orderWith({{"paid", 1491}, {"balance", 0}, {"statusLabel", "Payment collected"}});
        // The answer is held back for 300 ms so that the test can see processing() turn true and
        // make its second tap while the request is still running.
        server()
            .on("POST", kTransitionPath)
            .delay(300)
            .reply(200, {{"success", true}, {"message", "Payment collected"}, {"data", after}});
        auto state = card(orderWith({{"allowedEvents", {paymentEvent("PAYMENT_COLLECTED_AT_HOME")}}}));
        // Both spies have to exist before collect() is called, as a spy records only the signals
        // sent after it was made.
        QSignalSpy updated(state.get(), &OrderPaymentBreakdownCardState::updated);
        QSignalSpy notified(state.get(), &OrderPaymentBreakdownCardState::messageShown);
        state->collect();
        PresentationRequest *confirm = waitForPopup();
        QVERIFY(confirm);
        QCOMPARE(confirm->title(), QStringLiteral("Confirm Payment"));
        QCOMPARE(confirm->message(), QStringLiteral("Mark ₹991 as received?"));
        confirm->answer(true);
        QTRY_VERIFY(state->processing());
        // A second tap while it runs sends nothing more.
        state->collect();
        QTRY_COMPARE_WITH_TIMEOUT(updated.size(), 1, 10000);
        QVERIFY(!state->processing());
        // The record handed to the page is built from the order in the answer, with its balance of
        // 0, not from the one the card was given.
        QCOMPARE(updated.first().at(0).value<OrderRecord>(), OrderRecord(test::orderItem(after)));
        QCOMPARE(notified.size(), 1);
        QCOMPARE(notified.first().at(0).toString(), QStringLiteral("Payment collected"));
        QCOMPARE(notified.first().at(1).value<ViewState::MessageKind>(), ViewState::MessageKind::Success);
        // Two calls of collect() and one confirmation must lead to a single transition.
        QCOMPARE(posts(), 1);
        const test::RecordedRequest sent = server().requests().last();
        QCOMPARE(sent.path, kTransitionPath);
        // The whole body is compared, so an extra key fails as well as a missing one. The outer
        // parentheses keep the commas inside the braces from splitting the macro's arguments.
        QCOMPARE(sent.json(),
            (Json{{"event", "PAYMENT_COLLECTED_AT_HOME"}, {"labId", "lab_3f9a"},
                {"orderId", "LO-240301-0042"}}));
    }

    void collectDeclined()
    {
        test::OrderWorld world(m_session);
        auto state = card(orderWith({{"allowedActions", {action("RECEIVE_PAYMENT")}}}));
        QSignalSpy updated(state.get(), &OrderPaymentBreakdownCardState::updated);
        state->collect();
        PresentationRequest *confirm = waitForPopup();
        QVERIFY(confirm);
        // Closing the confirmation without an answer counts as a refusal.
        confirm->dismiss();
        QTRY_VERIFY(!presenter()->open());
        // Gives a request sent by mistake the time to reach the server; without the wait, a count
        // of 0 would prove little.
        QTest::qWait(50);
        QCOMPARE(posts(), 0);
        QCOMPARE(updated.size(), 0);
        QVERIFY(!state->processing());
    }

    void failures_data()
    {
        QTest::addColumn<QString>("operation"); // collect, receipt, invoice
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("toast");
        // Three operations by five kinds of failure give 15 rows, such as "receipt: not JSON". A
        // failure must show the same toast whichever operation ran.
        for (const char *operation : {"collect", "receipt", "invoice"}) {
            const QByteArray name(operation);
            const QString op = QString::fromLatin1(operation);
            // The server's own text, "boom", must not reach the user when the status is 500; the
            // general text is shown instead.
            QTest::newRow(name + ": 500") << op << "500"
                                          << "Error posting data";
            QTest::newRow(name + ": refused") << op << "drop"
                                              << "Error posting data";
            QTest::newRow(name + ": not JSON") << op << "text"
                                               << "Error posting data";
            // Here the call itself works with status 200 and the backend refuses, so its message
            // is the one to show.
            QTest::newRow(name + ": success false") << op << "refusal"
                                                    << "Nothing to do";
            QTest::newRow(name + ": throws") << op << "throw"
                                             << "Error: API_BASE_URL is not configured";
        }
    }
    void failures()
    {
        QFETCH(QString, operation);
        QFETCH(QString, how);
        QFETCH(QString, toast);
        test::OrderWorld world(m_session);
        const QString path = operation == u"collect" ? kTransitionPath
            : operation == u"receipt"                ? kReceiptPath
                                                     : kInvoicePath;
        auto &route = server().on("POST", path);
        // The "throw" case also takes the last branch, but its scripted answer plays no part,
        // because the call fails before it has an address to go to.
        if (how == u"500")
            route.reply(500, invoiceAnswer(false, "boom"));
        else if (how == u"drop")
            route.drop();
        else if (how == u"text")
            route.replyText(200, "<<not json>>");
        else
            route.reply(200, invoiceAnswer(false, "Nothing to do"));
        // The receive payment action lets the collection start, and it is also why
        // canCollectPayment() must still be true at the end.
        const Json before
            = orderWith({{"allowedActions", {action("RECEIVE_PAYMENT"), action("VIEW_COMMISSION_DETAILS")}}});
        auto state = card(before);
        QSignalSpy updated(state.get(), &OrderPaymentBreakdownCardState::updated);
        QSignalSpy notified(state.get(), &OrderPaymentBreakdownCardState::messageShown);
        // The base URL is emptied only after the session, the route and the card are set up, so
        // the failure comes from the operation itself.
        if (how == u"throw") {
            Environment::reset();
            Environment::loadFromString(QStringLiteral("API_BASE_URL=\n"));
        }
        // A collection has to be confirmed before it sends anything, while the receipt and the
        // invoice start at once from their shortcut keys.
        if (operation == u"collect")
            confirmCollection(*state);
        else
            state->runShortcut(operation);
        QTRY_COMPARE_WITH_TIMEOUT(notified.size(), 1, 15000);
        // This comes before the compares below because a failing compare returns from the function
        // at once, and the emptied environment would then carry over into later cases.
        if (how == u"throw")
            m_session.useBaseUrl(QString());
        QCOMPARE(notified.first().at(0).toString(), toast);
        QCOMPARE(notified.first().at(1).value<ViewState::MessageKind>(), ViewState::MessageKind::Error);
        QTRY_VERIFY(!state->processing());
        // Leaves time for a late updated signal, so that the count of 0 below means something.
        QTest::qWait(50);
        // The order stays as it was: nothing is handed to the page.
        QCOMPARE(updated.size(), 0);
        // The card must keep the order it was given and still offer the collection, so the user
        // can try again.
        QCOMPARE(state->order(), OrderRecord(test::orderItem(before)));
        QVERIFY(state->canCollectPayment());
    }

    void documentsOnlyToast_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("receipt") << "receipt";
        QTest::newRow("invoice") << "invoice";
    }
    void documentsOnlyToast()
    {
        QFETCH(QString, operation);
        test::OrderWorld world(m_session);
        const QString path = operation == u"receipt" ? kReceiptPath : kInvoicePath;
        // The answer carries a full file entry, yet the card is expected to use no more than its
        // message.
        server().on("POST", path).reply(200, invoiceAnswer(true, "Generated"));
        auto state = card(orderWith({{"allowedActions", {action("VIEW_FINANCIAL_SUMMARY")}}}));
        QSignalSpy updated(state.get(), &OrderPaymentBreakdownCardState::updated);
        QSignalSpy notified(state.get(), &OrderPaymentBreakdownCardState::messageShown);
        state->runShortcut(operation);
        QTRY_COMPARE_WITH_TIMEOUT(notified.size(), 1, 10000);
        QCOMPARE(notified.first().at(0).toString(), QStringLiteral("Generated"));
        QCOMPARE(notified.first().at(1).value<ViewState::MessageKind>(), ViewState::MessageKind::Success);
        QCOMPARE(server().requests().last().path, path);
        // The body is an empty object: the path alone says which document is wanted and for which
        // order.
        QCOMPARE(server().requests().last().json(), Json::object());
        // A new document does not change the order, so the page gets no update, and no sheet or
        // dialog opens.
        QCOMPARE(updated.size(), 0);
        QVERIFY(!presenter()->open());
    }

    void shortcutsOpenTheSheets_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("view");
        QTest::newRow("financial") << "financial"
                                   << "FinancialSummaryBottomSheet";
        QTest::newRow("commission") << "commission"
                                    << "CommissionDetailsBottomSheet";
    }
    void shortcutsOpenTheSheets()
    {
        QFETCH(QString, key);
        QFETCH(QString, view);
        test::OrderWorld world(m_session);
        // Both actions are enabled so that one order offers both sheets.
        auto state = card(orderWith(
            {{"allowedActions", {action("VIEW_FINANCIAL_SUMMARY"), action("VIEW_COMMISSION_DETAILS")}}}));
        state->runShortcut(key);
        PresentationRequest *sheet = waitForPopup();
        QVERIFY(sheet);
        // Only the end of the address is compared, so the sheet's folder may change but its file
        // name may not. The full address is printed when the check fails.
        QVERIFY2(sheet->contentSource().toString().endsWith(view + QStringLiteral(".qml")),
            qPrintable(sheet->contentSource().toString()));
        // Opening a sheet must not post anything; requests of other kinds are not counted here.
        QCOMPARE(posts(), 0);
    }
};

// Written out by hand so that the order of teardown is fixed. The inner block destroys the test
// object, with its window and session, while the application still exists; the pending deletions
// are then carried out, and the application goes last. The test's result is kept for the exit
// code.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    int result = 0;
    {
        OrderPaymentCardTest test;
        result = QTest::qExec(&test, argc, argv);
    }
    halvo::test::deletePendingObjects();
    return result;
}

#include "test_orderpaymentcard.moc"
