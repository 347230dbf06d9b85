// The payment, note, read-only, dispute and service-level sheets in the real window against the
// demo world: collect an order's payment from its quick action and another's from its tool with
// the action's amount, save an internal note, open each read-only sheet and raise a dispute.

#include "orderpagedriver.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// Drives the order sheets through the real window and checks both ends: the text on screen and the
// JSON the demo server recorded. A slot opens an order, opens a sheet from its chip or tool, acts
// in it and waits for it to close or change. One window and one server serve the slots, which Qt
// Test runs in the order declared. Nothing here clears the recorded requests, so checks look at
// the newest POST or at a count taken beforehand.
class OrderInfoSheetsFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
        // If this fails, Qt Test runs none of the slots below.
        QCOMPARE(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/orders").arg(test::DemoBackend::account().labId));
    }

    // Runs after each slot and data row, failed ones too, so a sheet left open by an early return
    // does not cover the next.
    void cleanup() { m_window.closePopups(); }

    // A quick action without a payload: the balance is the amount.
    void collectFromTheQuickAction()
    {
        openOrder("LO-240301-0042");
        QVERIFY(m_window.click("eventChip:COLLECT_PAYMENT"));
        QQuickItem *sheet = m_window.item("CollectPaymentBottomSheet");
        QVERIFY(sheet);
        QCOMPARE(text(sheet, "paymentAmount"), QStringLiteral("₹991.00"));
        QCOMPARE(text(sheet, "detailValue:Due Amount"), QStringLiteral("₹991.00"));
        clickItem(test::visibleItem(sheet, "sheetSubmit"));
        // Leaves 10 seconds for the round trip to the demo server; plain QTRY_VERIFY gives up
        // after 5.
        QTRY_VERIFY_WITH_TIMEOUT(!test::visibleItem(root(), "CollectPaymentBottomSheet"), 10000);
        QCOMPARE(lastPost().json(), nlohmann::ordered_json::object());
        // The page takes the answer once the sheet has closed.
        QTRY_COMPARE(shownBalance(), 0.0);
        const std::optional<LabOrderItem> order = shownOrder();
        QVERIFY(order);
        QCOMPARE((*order)->paid, 1491.0);
        QTRY_VERIFY(!test::visibleItem(root(), "eventChip:COLLECT_PAYMENT"));
    }

    // A tool with the action's amount, posted as it came.
    void collectFromTheTool()
    {
        openOrder("LO-240301-0038");
        openTool("COLLECT_PAYMENT");
        QQuickItem *sheet = m_window.item("CollectPaymentBottomSheet");
        QVERIFY(sheet);
        QCOMPARE(text(sheet, "paymentAmount"), QStringLiteral("₹849.00"));
        clickItem(test::visibleItem(sheet, "sheetSubmit"));
        QTRY_VERIFY_WITH_TIMEOUT(!test::visibleItem(root(), "CollectPaymentBottomSheet"), 10000);
        // Compared as text, which pins more than the values: ordered_json keeps the keys in the
        // order they came, and a floating-point 849 prints as 849.0 where an integer would print
        // as 849.
        QCOMPARE(QString::fromStdString(lastPost().json().dump()),
            QStringLiteral(R"({"amount":849.0,"mode":"CASH"})"));
        QTRY_COMPARE(shownBalance(), 0.0);
    }

    void saveANote()
    {
        openOrder("LO-240301-0038");
        openTool("ADD_INTERNAL_NOTE");
        QQuickItem *sheet = m_window.item("InternalNoteBottomSheet");
        QVERIFY(sheet);
        // Taken before the empty submit, because the count covers the whole run and the payment
        // slots have already posted.
        const int posts = postCount();
        clickItem(test::visibleItem(sheet, "sheetSubmit"));
        // The error shows that the submit was handled; comparing the count without this wait could
        // pass before a request had gone out.
        QTRY_COMPARE(text(sheet, "noteFieldError"), QStringLiteral("Required"));
        QCOMPARE(postCount(), posts);
        // The blanks at both ends must be gone from the saved note.
        QVERIFY(m_window.type("noteFieldArea", QStringLiteral(" Gate code 4471 "), sheet));
        clickItem(test::visibleItem(sheet, "sheetSubmit"));
        QTRY_VERIFY_WITH_TIMEOUT(!test::visibleItem(root(), "InternalNoteBottomSheet"), 10000);
        QTRY_COMPARE(shownNote(), QStringLiteral("Gate code 4471"));
        // Opened again, the sheet starts with the saved note.
        openTool("ADD_INTERNAL_NOTE");
        sheet = m_window.item("InternalNoteBottomSheet");
        QVERIFY(sheet);
        QCOMPARE(text(sheet, "noteFieldArea"), QStringLiteral("Gate code 4471"));
        clickItem(test::visibleItem(sheet, "sheetClose"));
        QTRY_VERIFY(!test::visibleItem(root(), "InternalNoteBottomSheet"));
    }

    // Each row runs readOnlySheets() once: code picks the tool, sheet is the object name to look
    // for, item names a text inside it and shown is what that text must read. A sheet added here
    // also needs a sheetClose item.
    void readOnlySheets_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("shown");
        QTest::newRow("financial") << "VIEW_FINANCIAL_SUMMARY"
                                   << "FinancialSummaryBottomSheet"
                                   << "highlightValue"
                                   << "₹849.00";
        QTest::newRow("commission") << "VIEW_COMMISSION_DETAILS"
                                    << "CommissionDetailsBottomSheet"
                                    << "infoValue:Commission %"
                                    << "12.50%";
        QTest::newRow("instructions") << "VIEW_SPECIAL_INSTRUCTIONS"
                                      << "InstructionsBottomSheet"
                                      << "instructionsText"
                                      << "Patient uses a wheelchair; ground-floor entrance at the side gate.";
        QTest::newRow("service level") << "VIEW_SLA_STATUS"
                                       << "SlaStatusBottomSheet"
                                       << "slaBanner"
                                       << "On Track";
    }
    void readOnlySheets()
    {
        QFETCH(QString, code);
        QFETCH(QString, sheet);
        QFETCH(QString, item);
        QFETCH(QString, shown);
        openOrder("LO-240301-0038");
        openTool(code);
        QQuickItem *view = m_window.item(sheet);
        QVERIFY(view);
        // Reads the text afresh until it matches, so a sheet that opens first and fills in later
        // still passes.
        QTRY_COMPARE_WITH_TIMEOUT(text(view, qPrintable(item)), shown, 10000);
        clickItem(test::visibleItem(view, "sheetClose"));
        QTRY_VERIFY(!test::visibleItem(root(), sheet));
    }

    void raiseADispute()
    {
        openOrder("LO-240301-0038");
        openTool("RAISE_DISPUTE");
        QQuickItem *sheet = m_window.item("RaiseDisputeBottomSheet");
        QVERIFY(sheet);
        QVERIFY(m_window.type("disputeSubjectInput", QStringLiteral("Kit missing"), sheet));
        QVERIFY(
            m_window.type("disputeDescriptionArea", QStringLiteral("The ECG kit was not delivered"), sheet));
        clickItem(test::visibleItem(sheet, "sheetSubmit"));
        // Unlike the payment and note sheets, this one stays open after sending, so the wait is
        // for an item inside it.
        QTRY_VERIFY_WITH_TIMEOUT(test::visibleItem(sheet, "disputeSubmitted"), 10000);
        QCOMPARE(text(sheet, "ticketId"), QStringLiteral("TKT-4101"));
        QCOMPARE(text(sheet, "sheetTitle"), QStringLiteral("Dispute Submitted"));
        const nlohmann::ordered_json sent = lastPost().json();
        // Only the subject and description were typed; the app adds channel, orderId and category.
        // Key order counts here as well.
        QCOMPARE(QString::fromStdString(sent.dump()),
            QStringLiteral(
                R"({"subject":"Kit missing","description":"The ECG kit was not delivered",)"
                R"("channel":"Provider App","orderId":"LO-240301-0038","category":"ORDER_DISPUTE"})"));
        clickItem(test::visibleItem(sheet, "disputeClose"));
        QTRY_VERIFY(!test::visibleItem(root(), "RaiseDisputeBottomSheet"));
    }

private:
    QQuickItem *root() { return m_window.root(); }
    static QString text(QQuickItem *in, const char *name) { return test::textOf(in, name); }
    // QVERIFY returns from this helper only: a failed click marks the test as failed, but the
    // calling slot goes on to its next line.
    void clickItem(QQuickItem *item) { QVERIFY(m_window.click(item)); }
    void openOrder(const char *id) { test::openOrder(m_window.view(), id); }
    void openTool(const QString &code) { test::openTool(m_window.view(), code); }
    std::optional<LabOrderItem> shownOrder() { return test::shownOrder(m_window.view()); }
    // Gives -1 when no order is shown, so a wait for a balance of 0 cannot pass on a missing page.
    double shownBalance()
    {
        const std::optional<LabOrderItem> order = shownOrder();
        return order ? (*order)->balance : -1.0;
    }

    QString shownNote()
    {
        const std::optional<LabOrderItem> order = shownOrder();
        return order ? (*order)->internalNote.value_or(QString()) : QString();
    }

    int postCount()
    {
        int count = 0;
        for (const test::RecordedRequest &request : m_window.demo().server().requests())
            count += request.method == "POST";
        return count;
    }
    // Walks back from the newest request, past any reads made after the post: POST, GET, GET still
    // gives the POST. The local list keeps both iterators on the same container. Without any POST
    // the result is a default-constructed request.
    test::RecordedRequest lastPost()
    {
        const QList<test::RecordedRequest> requests = m_window.demo().server().requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->method == "POST")
                return *it;
        return {};
    }

    test::WindowDriver m_window{QSize(1000, 700)};
};

HALVO_VIEW_TEST_MAIN(OrderInfoSheetsFlowTest)
#include "test_orderinfosheets_flow.moc"
