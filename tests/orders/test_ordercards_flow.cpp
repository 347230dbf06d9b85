// The order page's header, money card, reports card and dispute sheet in the real window against
// the demo world: open a demo order, read its header, collect its balance and see the chips
// follow, generate a receipt, open the commission details from the money card, view a partial
// report and close the viewer, then raise a dispute from another order's tool.

#include "orderpagedriver.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// Clicks through the order page in a real window and checks both what the page shows and what
// reaches the demo server. One window serves the whole class: it starts once, init() opens the
// same order before each case, and cleanup closes popups. The cases find items by object name, act
// on them, then wait for a text, a toast or a vanished item. Nothing here resets the demo data
// between cases, so the collected payment may be visible to the cases after it. Small helpers read
// labels and recorded POST requests.
class OrderCardsFlowTest : public QObject {
    Q_OBJECT

private slots:
    // If the window does not start, QVERIFY fails here and Qt Test skips the cases instead of
    // failing them one by one.
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
    }

    // Every case on the page of the demo order with a balance and reports.
    void init() { test::openOrder(m_window.view(), "LO-240301-0042"); }

    void cleanup() { m_window.closePopups(); }

    void readsTheHeader()
    {
        QQuickItem *header = m_window.item("OrderHeaderWidget");
        QVERIFY(header);
        // Missing labels are meant to show up as a failed text comparison, so the values are read
        // through the helpers at the end of the class.
        QCOMPARE(text(header, "orderTitle"), QStringLiteral("Order #LO-240301-0042"));
        QCOMPARE(pill(header, "statusPill"), QStringLiteral("Sample collected"));
        QCOMPARE(pill(header, "headerChip:channel"), QStringLiteral("Consumer"));
        QCOMPARE(pill(header, "headerChip:checkoutSource"), QStringLiteral("Consumer App"));
        QCOMPARE(pill(header, "headerChip:partnerType"), QStringLiteral("Agent"));
        QCOMPARE(text(header, "headerPrescriber"), QStringLiteral("Prescribed by: Dr. Anil Rao"));
    }

    void collectsTheBalance()
    {
        QQuickItem *card = m_window.item("OrderPaymentBreakdownCard");
        QVERIFY(card);
        // The chip shows two decimals, while the button and the dialog show the same amount as
        // ₹991.
        QCOMPARE(chipAmount(card, "balanceChip"), QStringLiteral("₹991.00"));
        QCOMPARE(text(card, "collectText"), QStringLiteral("Collect  ₹991"));
        QVERIFY(m_window.click("collectPayment", card));
        QObject *dialog = m_window.popup("confirmDialog");
        QVERIFY(dialog);
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Confirm Payment"));
        QCOMPARE(dialog->property("message").toString(), QStringLiteral("Mark ₹991 as received?"));
        // Emits the button's clicked signal directly instead of sending a mouse click, so the
        // position of the dialog does not matter.
        QVERIFY(QMetaObject::invokeMethod(dialog->findChild<QObject *>("confirmConfirm"), "clicked"));
        // The toast comes after the server's reply, so the wait is raised to 10 seconds from the
        // default of 5.
        QTRY_COMPARE_WITH_TIMEOUT(toast(), QStringLiteral("Payment collected"), 10000);
        // Comparing the dumped text checks the key order and rules out extra keys as well.
        QCOMPARE(QString::fromStdString(lastPost().json().dump()),
            QStringLiteral(
                R"({"event":"PAYMENT_COLLECTED_AT_COUNTER","labId":"lab_3f9a","orderId":"LO-240301-0042"})"));
        // The card is looked up again because the page takes in the updated order after the
        // payment, and the old pointer might not be the card now shown.
        card = m_window.item("OrderPaymentBreakdownCard");
        QTRY_COMPARE(chipAmount(card, "balanceChip"), QStringLiteral("₹0.00"));
        // 1491 includes the 991 just collected, which leaves 500 paid before. With a balance of
        // zero the collect button must go too.
        QCOMPARE(chipAmount(card, "paidChip"), QStringLiteral("₹1491.00"));
        QTRY_VERIFY(!test::visibleItem(card, "collectPayment"));
    }

    void generatesAReceipt()
    {
        // Earlier cases may have posted already, so the check is on the difference and not on a
        // fixed total.
        const int posts = postCount();
        QVERIFY(m_window.click("paymentShortcut:receipt", m_window.item("OrderPaymentBreakdownCard")));
        QTRY_COMPARE_WITH_TIMEOUT(toast(), QStringLiteral("Receipt generated"), 10000);
        QCOMPARE(postCount(), posts + 1);
        QVERIFY(lastPost().path.endsWith(QLatin1String("/LAB_ORDER/LO-240301-0042")));
    }

    void opensTheCommissionDetails()
    {
        QVERIFY(m_window.click("paymentShortcut:commission", m_window.item("OrderPaymentBreakdownCard")));
        QQuickItem *sheet = m_window.item("CommissionDetailsBottomSheet");
        QVERIFY(sheet);
        QVERIFY(m_window.click("sheetClose", sheet));
        QTRY_VERIFY(!test::visibleItem(m_window.root(), "CommissionDetailsBottomSheet"));
    }

    void viewsAPartialReport()
    {
        // The report's day comes from the demo data, so the file name is put together at run time
        // rather than written out.
        const QString name = QStringLiteral("Complete_Blood_Count_CBC_partial_%1.pdf")
                                 .arg(test::reportDay(m_window.view(), QStringLiteral("rep_01")));
        QQuickItem *row = m_window.item("reportRow:rep_01", m_window.item("LabOrderReportsCard"));
        QVERIFY(row);
        QVERIFY(test::visibleItem(row, "reportPartial"));
        QVERIFY(m_window.click("reportView", row));
        QQuickItem *viewer = m_window.item("FileViewer");
        QVERIFY(viewer);
        QCOMPARE(text(viewer, "fileViewerTitle"), name);
        QVERIFY(m_window.click("fileViewerBack", viewer));
        QTRY_VERIFY(!test::visibleItem(m_window.root(), "FileViewer"));
        // Going back must return to the order page with its reports card, not just hide the
        // viewer.
        QVERIFY(m_window.item("LabOrderReportsCard"));
    }

    void raisesADispute()
    {
        // Replaces the order that init() opened, as this case needs another one.
        test::openOrder(m_window.view(), "LO-240301-0038");
        test::openTool(m_window.view(), QStringLiteral("RAISE_DISPUTE"));
        QQuickItem *sheet = m_window.item("RaiseDisputeBottomSheet");
        QVERIFY(sheet);
        // "Kit" has 3 characters where 5 are required, and "Not there" has 9 where 10 are, so both
        // fields must report an error in the same attempt.
        QVERIFY(m_window.type("disputeSubjectInput", QStringLiteral("Kit"), sheet));
        QVERIFY(m_window.type("disputeDescriptionArea", QStringLiteral("Not there"), sheet));
        const int posts = postCount();
        QVERIFY(m_window.click("sheetSubmit", sheet));
        QTRY_COMPARE(
            text(sheet, "disputeSubjectError"), QStringLiteral("Subject must be at least 5 characters"));
        QCOMPARE(text(sheet, "disputeDescriptionError"),
            QStringLiteral("Description must be at least 10 characters"));
        // The form must stop a bad entry by itself: the POST count has not moved since before the
        // click.
        QCOMPARE(postCount(), posts);
        QVERIFY(m_window.type("disputeSubjectInput", QStringLiteral("Kit missing"), sheet));
        QVERIFY(m_window.type("disputeDescriptionArea", QStringLiteral("Not there at the door"), sheet));
        QVERIFY(m_window.click("sheetSubmit", sheet));
        QVERIFY(m_window.item("disputeSubmitted", sheet));
        // The exact match also shows that typing replaced the earlier "Kit" instead of adding to
        // it.
        QCOMPARE(lastPost().json().at("subject"), nlohmann::ordered_json("Kit missing"));
        // The number is given out on submission, so the test asks just that there is one.
        QVERIFY(!text(sheet, "ticketId").isEmpty());
        QVERIFY(m_window.click("disputeClose", sheet));
        QTRY_VERIFY(!test::visibleItem(m_window.root(), "RaiseDisputeBottomSheet"));
    }

private:
    static QString text(QQuickItem *in, const char *name) { return test::textOf(in, name); }
    // Finds the pill by name, then the visible label inside it. If either is missing the result is
    // an empty string, so the caller's comparison fails with a readable message instead of a
    // crash.
    static QString pill(QQuickItem *in, const char *name)
    {
        QQuickItem *item = test::findItem(in, QString::fromLatin1(name));
        QQuickItem *label = item ? test::visibleItem(item, QStringLiteral("pillText")) : nullptr;
        return label ? label->property("text").toString() : QString();
    }
    static QString chipAmount(QQuickItem *in, const char *name)
    {
        // Accepts a null parent, because a card looked up again after a refresh may not have been
        // found.
        QQuickItem *chip = in ? test::findItem(in, QString::fromLatin1(name)) : nullptr;
        return chip ? text(chip, "chipAmount") : QString();
    }
    // Reads the presenter's current toast on each call, which lets the retrying comparisons above
    // see a new message as it arrives.
    QString toast() { return WidgetPresenterState::forWindow(&m_window.view())->toast().message; }
    int postCount()
    {
        int count = 0;
        // The comparison adds 1 for a POST and 0 for other methods.
        for (const test::RecordedRequest &request : m_window.demo().server().requests())
            count += request.method == "POST";
        return count;
    }
    test::RecordedRequest lastPost()
    {
        // Kept in a local list so that both reverse iterators belong to the same container. The
        // match is returned by value and outlives the list.
        const QList<test::RecordedRequest> requests = m_window.demo().server().requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->method == "POST")
                return *it;
        // With no POST recorded the result is an empty request, not an error, so a caller has to
        // check its content.
        return {};
    }

    test::WindowDriver m_window;
};

HALVO_VIEW_TEST_MAIN(OrderCardsFlowTest)
#include "test_ordercards_flow.moc"
