// The order page's state against the loopback backend: the width classes and the card grid, the
// load with its failures and retries, updates from the cards, the capability and the tracker flag.

#include "backend/locationtrackerprovider.h"
#include "orders/page/singleorderscreenstate.h"

#include "ordertestworld.h"

#include <QSignalSpy>
#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;
using Phase = SingleOrderScreenState::ContentArea;

// The tests share one order: create the world, program the server's answer, build the page, call
// load(), then wait for the content area to change. The answer must be in place before load(),
// because the request goes out from there.
class SingleOrderScreenTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session{test::orderEndpoints()};
    test::FakeBackend &server() { return m_session.server(); }

    // Builds a page with its media, lab and order set but doesn't load it, so a test can look at
    // the state before the request. The default width of 1200 lies above 900 and gives the desktop
    // layout.
    std::unique_ptr<SingleOrderScreenState> page(double width = 1200)
    {
        auto state = std::make_unique<SingleOrderScreenState>();
        // The width is set before the page receives the context, so the page starts in the right
        // class. The page gets the address of m_media, which is a member for that reason: it
        // outlives the pages the tests create.
        m_media.setScreenWidth(width);
        state->setMedia(&m_media);
        state->setLabId(QStringLiteral("lab_3f9a"));
        state->setOrderId(QStringLiteral("LO-240301-0042"));
        return state;
    }

    // Counts requests for the order's path alone, so other traffic doesn't disturb it. The tests
    // compare absolute totals, such as 1 and then 2 in updates(), and so rely on a log that starts
    // empty for each test.
    int orderRequests()
    {
        int count = 0;
        for (const test::RecordedRequest &r : m_session.server().requests())
            count += r.path == QLatin1String(test::kOrderPath) ? 1 : 0;
        return count;
    }

    ResponsiveContext m_media;

private slots:
    void widthClasses_data()
    {
        // The rows sit on both sides of each limit: 600 is still a phone, 601 to 900 is a tablet,
        // and 901 is the first desktop width.
        QTest::addColumn<double>("width");
        QTest::addColumn<WidthClass>("widthClass");
        QTest::newRow("600") << 600.0 << WidthClass::Phone;
        QTest::newRow("601") << 601.0 << WidthClass::Tablet;
        QTest::newRow("900") << 900.0 << WidthClass::Tablet;
        QTest::newRow("901") << 901.0 << WidthClass::Desktop;
    }
    void widthClasses()
    {
        QFETCH(double, width);
        QFETCH(WidthClass, widthClass);
        test::OrderWorld world(m_session);
        auto state = page(width);
        QCOMPARE(state->widthClass(), widthClass);
        // A tablet is neither desktop nor mobile, so at 601 both flags must be false.
        QCOMPARE(state->isDesktop(), widthClass == WidthClass::Desktop);
        QCOMPARE(state->isMobile(), widthClass == WidthClass::Phone);
        // The class follows the page area as it changes.
        QSignalSpy layout(state.get(), &SingleOrderScreenState::layoutChanged);
        // Picks a width that always crosses the desktop limit: 901 drops to 500, while 600, 601
        // and 900 go up to 1000. The last check therefore expects desktop exactly where the first
        // width was 900 or less.
        m_media.setScreenWidth(width > 900 ? 500 : 1000);
        // Compared without waiting, so the signal has to be emitted inside setScreenWidth(), and
        // once rather than once per changed value.
        QCOMPARE(layout.size(), 1);
        QCOMPARE(state->isDesktop(), width <= 900);
    }

    void grid_data()
    {
        // The expected grid is written as text: commas join the cards of a column, a colon
        // precedes the column's share, a space parts columns and " | " parts rows. The desktop
        // grid is one row whose three columns have shares 3, 3 and 2.
        QTest::addColumn<WidthClass>("widthClass");
        QTest::addColumn<bool>("hasAddress");
        QTest::addColumn<QString>("grid");
        QTest::newRow("desktop") << WidthClass::Desktop << true
                                 << "OrderTestsCard,OrderPatientCard,OrderAddressCard:3 "
                                    "OrderAppointmentCard,OrderAgentCard,LabOrderReportsCard:3 "
                                    "OrderPaymentBreakdownCard:2";
        QTest::newRow("desktop, no address")
            << WidthClass::Desktop << false
            << "OrderTestsCard,OrderPatientCard:3 OrderAppointmentCard,OrderAgentCard,LabOrderReportsCard:3 "
               "OrderPaymentBreakdownCard:2";
        QTest::newRow("tablet")
            << WidthClass::Tablet << true
            << "OrderTestsCard,OrderPatientCard:1 OrderAppointmentCard,OrderPaymentBreakdownCard:1 | "
               "OrderAddressCard:1 OrderAgentCard:1 | LabOrderReportsCard:1";
        // Without an address the tablet keeps the empty column, written ":1", so the agent card
        // stays in its half of the row. Desktop and phone simply leave the card out.
        QTest::newRow("tablet, no address")
            << WidthClass::Tablet << false
            << "OrderTestsCard,OrderPatientCard:1 OrderAppointmentCard,OrderPaymentBreakdownCard:1 | :1 "
               "OrderAgentCard:1 | LabOrderReportsCard:1";
        // The phone has a single column, and its order differs from the wider layouts: the payment
        // breakdown comes first.
        QTest::newRow("phone")
            << WidthClass::Phone << true
            << "OrderPaymentBreakdownCard,OrderTestsCard,OrderPatientCard,OrderAppointmentCard,"
               "OrderAgentCard,OrderAddressCard,LabOrderReportsCard:1";
        QTest::newRow("phone, no address")
            << WidthClass::Phone << false
            << "OrderPaymentBreakdownCard,OrderTestsCard,OrderPatientCard,OrderAppointmentCard,"
               "OrderAgentCard,LabOrderReportsCard:1";
    }
    void grid()
    {
        QFETCH(WidthClass, widthClass);
        QFETCH(bool, hasAddress);
        QFETCH(QString, grid);
        QStringList rows;
        // rows() is static and depends on its two arguments alone, so this test needs neither a
        // world nor a page.
        for (const OrderGridRow &row : OrderPageLayout::rows(widthClass, hasAddress)) {
            QStringList columns;
            for (const OrderGridColumn &column : row.columns)
                columns << column.cards.join(u',') + u':' + QString::number(column.share);
            rows << columns.join(u' ');
        }
        QCOMPARE(rows.join(QStringLiteral(" | ")), grid);
    }

    void loadsTheOrder()
    {
        test::OrderWorld world(m_session);
        server()
            .on("GET", test::kOrderPath)
            .reply(200, {{"success", true}, {"message", "OK"}, {"data", test::orderFixture()}});
        auto state = page();
        // The page counts as loading from its creation, before load() is called, and hides its bar
        // until there is content or an error.
        QCOMPARE(state->contentArea(), Phase::Loading);
        QVERIFY(!state->showsBar());
        state->load();
        // Runs the event loop until the value matches or the wait times out. The answer arrives
        // through that loop, so a plain QCOMPARE would still see Loading.
        QTRY_COMPARE(state->contentArea(), Phase::Content);
        QCOMPARE(state->order().id(), QStringLiteral("LO-240301-0042"));
        QCOMPARE(state->currentUserId(), QStringLiteral("usr_admin_1"));
        QVERIFY(state->showsBar());
        QVERIFY(state->fadedIn());
        QVERIFY(state->showsTimeline());
        QCOMPARE(state->grid().first().columns.first().cards.size(), 3); // with the address card
        QVERIFY(!state->isTrackerRunning());
        QCOMPARE(orderRequests(), 1);
        // The order request is signed with the session's token.
        QCOMPARE(server().lastRequest().header("Authorization"), QByteArray("Bearer tok-1"));
    }

    // An update with an order replaces the page's copy without a request; with none, one GET.
    void updates()
    {
        test::OrderWorld world(m_session);
        server()
            .on("GET", test::kOrderPath)
            .reply(200, {{"success", true}, {"message", "OK"}, {"data", test::orderFixture()}});
        auto state = page();
        state->load();
        QTRY_COMPARE(state->contentArea(), Phase::Content);
        Json changed = test::orderFixture();
        changed["statusLabel"] = "Sample received";
        // An empty timeline and a null address each change what the page shows: the timeline
        // disappears, and the first column goes from three cards to two.
        changed["timeline"] = Json::array();
        changed["address"] = nullptr;
        state->takeUpdatedOrder(OrderRecord(test::orderItem(changed)));
        // No waiting here: the handed-over order takes effect at once and the page never returns
        // to Loading.
        QCOMPARE(state->contentArea(), Phase::Content);
        QCOMPARE((*state->order().item())->statusLabel, QStringLiteral("Sample received"));
        QVERIFY(!state->showsTimeline());
        QCOMPARE(state->grid().first().columns.first().cards.size(), 2);
        QCOMPARE(orderRequests(), 1);

        // A record without an order means "load again". The page shows Loading immediately, and
        // because the server still answers with the unchanged fixture, the timeline is back
        // afterwards.
        state->takeUpdatedOrder(OrderRecord());
        QCOMPARE(state->contentArea(), Phase::Loading);
        QTRY_COMPARE(state->contentArea(), Phase::Content);
        QCOMPARE(orderRequests(), 2);
        QVERIFY(state->showsTimeline());
    }

    // Only the newest load counts: an update during a slow load wins over its late answer.
    void onlyTheNewestLoadCounts()
    {
        test::OrderWorld world(m_session);
        server()
            .on("GET", test::kOrderPath)
            .reply(200, {{"success", true}, {"message", "OK"}, {"data", test::orderFixture()}})
            .delay(300);
        auto state = page();
        state->load();
        // Waits until the request has reached the server, so the update below really lands between
        // the request and its answer, which is held back for 300 ms.
        QTRY_COMPARE(orderRequests(), 1);
        Json changed = test::orderFixture();
        changed["statusLabel"] = "From the card";
        state->takeUpdatedOrder(OrderRecord(test::orderItem(changed)));
        // Longer than the 300 ms delay, so the late answer has had time to arrive. A fixed wait is
        // needed because the expected result is that nothing changes.
        QTest::qWait(500);
        QCOMPARE((*state->order().item())->statusLabel, QStringLiteral("From the card"));
    }

    void failures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure");
        // The server's own message, "down", isn't shown for a failed status; the page uses its
        // general text, as it does for a body that isn't JSON.
        QTest::newRow("500") << 500 << QByteArray(R"({"success":false,"message":"down"})")
                             << "Exception: Error fetching data";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>oops</html>")
                                  << "Exception: Error fetching data";
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"message":"Order not found"})")
                                 << "Exception: Order not found";
        // A success flag without data is still a failure, and the server's message becomes the
        // error text.
        QTest::newRow("success without an order")
            << 200 << QByteArray(R"({"success":true,"message":"Nothing here","data":null})")
            << "Exception: Nothing here";
    }
    void failures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        test::OrderWorld world(m_session);
        // Sent raw with a JSON content type, so the HTML row reaches the parser as supposed JSON.
        server().on("GET", test::kOrderPath).replyRaw(status, body, "application/json");
        auto state = page();
        state->load();
        QTRY_COMPARE(state->contentArea(), Phase::Error);
        QCOMPARE(state->errorMessage(), failure);
        QCOMPARE(state->errorTitle(), QStringLiteral("Failed to load order"));
        QVERIFY(state->showsBar());
        // "Try again" loads again.
        server()
            .on("GET", test::kOrderPath)
            .reply(200, {{"success", true}, {"message", "OK"}, {"data", test::orderFixture()}});
        state->refresh();
        // refresh() leaves the error view at once, before the new answer is in.
        QCOMPARE(state->contentArea(), Phase::Loading);
        QTRY_COMPARE(state->contentArea(), Phase::Content);
    }

    void withoutTheCapabilityNothingIsAsked()
    {
        // Signs in with a capability other than the one the order view needs, LAB_ORDR:VIEW.
        test::OrderWorld world(m_session, {QStringLiteral("FACILITY:VIEW")});
        auto state = page();
        state->load();
        QTRY_COMPARE(state->contentArea(), Phase::Error);
        QCOMPARE(state->errorMessage(),
            QStringLiteral("Exception: You don't have permission to view orders (LAB_ORDR:VIEW)."));
        // The check covers the whole request log, not just the order path: the refusal comes from
        // the client, before anything is sent.
        QVERIFY(server().requests().isEmpty());
    }

    // Without a stored sign-in record the id stays unread, and the page shows the failure.
    void withoutASignInRecordThePageFails()
    {
        test::OrderWorld world(m_session, {QStringLiteral("LAB_ORDR:VIEW")}, false);
        auto state = page();
        state->load();
        QTRY_COMPARE(state->contentArea(), Phase::Error);
        QCOMPARE(state->errorMessage(), QStringLiteral("Exception: No user data found"));
        QCOMPARE(state->currentUserId(), QString());
        QVERIFY(state->showsBar());
        // Reading the user comes before the order request, so this failure stops the load with no
        // GET sent.
        QCOMPARE(orderRequests(), 0);
    }

    void trackerFlag()
    {
        test::OrderWorld world(m_session);
        QVERIFY(!LocationTrackerNotifier::checkTrackingStatus());
        // Writes the key straight into the settings. That checkTrackingStatus() then turns true
        // shows that it reads the stored value, not the notifier's state.
        QSettings().setValue(LocationTrackerNotifier::kRunningKey, true);
        QVERIFY(LocationTrackerNotifier::checkTrackingStatus());
        // Reading the stored flag changes nothing: the state stays false.
        auto state = page();
        QVERIFY(!state->isTrackerRunning());
        QVERIFY(!world.container()->read(locationTrackerProvider)->state());
    }
};

// Runs with a core application only, since the states under test are used here without any window.
QTEST_GUILESS_MAIN(SingleOrderScreenTest)
#include "test_singleorderscreen.moc"
