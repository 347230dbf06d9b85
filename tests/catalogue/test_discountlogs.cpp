// The logs of bulk discount runs against the loopback backend: the card and row texts (in a
// fixed time zone), the logs tab's paging, failures and reloads, and a run's detail with its
// further pages and its way back.

#include "catalogue/bulkdiscountlogdetailscreenstate.h"
#include "catalogue/discountlogstabstate.h"
#include "catalogue/discountlogtext.h"

#include "shell/routing/router.h"

#include "loopbacksession.h"

#include <QtTest>

#include <ctime>

using namespace halvo;
using test::FakeRoute;
using test::RecordedRequest;
using Json = nlohmann::ordered_json;

namespace {

// Runs the discount log states against a loopback server that answers with JSON built here. The
// card and row tests need no server: they turn JSON into a model and compare its texts. The paging
// and failure tests register an answer for a route, call load() or a scroll or fetch method on the
// state, and poll with QTRY until the answer has been taken in. The server's list of requests then
// shows which pages were asked for, and that no others were.
const Json kEndpoints
    = {{"endpoints", {{"catalog", {{"serviceEndpoint", "/catalog/v1"}, {"endpoints", Json::object()}}}}}};

// The IDs used below are "lab 1" and "run/7". They are expected percent-encoded, since a bare
// slash in the run's ID would split it into two path segments.
const QString kLogs = QStringLiteral("/catalog/v1/lab-test/map/discount-logs/lab%201");
const QString kDetail = QStringLiteral("/catalog/v1/lab-test/map/discount-logs/lab%201/run%2F7");

Json run(int n)
{
    return {{"id", "run-" + std::to_string(n)}, {"discountType", "PERCENTAGE"}, {"totalMappings", n}};
}

// Numbers the runs on across pages of 20: page 2 starts at run 21, and page 3 with 5 rows holds
// runs 41 to 45. The totals are passed in and not derived from the rows, so the caller has to keep
// them consistent.
Json logsPage(qint64 page, qint64 totalItems, qint64 totalPages, qint64 rows = 20)
{
    Json logs = Json::array();
    for (qint64 i = 0; i < rows; ++i)
        logs.push_back(run(int((page - 1) * 20 + i + 1)));
    return {{"success", true}, {"message", "OK"},
        {"data", {{"logs", logs}, {"page", page}, {"totalItems", totalItems}, {"totalPages", totalPages}}}};
}

Json item(int n)
{
    return {{"mappingId", "m" + std::to_string(n)}, {"testName", "Test " + std::to_string(n)},
        {"newOfferPrice", 90.0}};
}

// The total is a full 20 for each page, whatever count says: two pages claim 40 items even if the
// second holds 3. The tests use this to tell the server's total from the number of items loaded.
Json detailPage(qint64 page, qint64 totalPages, int first, int count)
{
    Json items = Json::array();
    for (int i = first; i < first + count; ++i)
        items.push_back(item(i));
    return {{"success", true}, {"message", "OK"},
        {"data",
            {{"summary", {{"id", "run/7"}, {"discountType", "FIXED"}}}, {"items", items}, {"page", page},
                {"totalItems", totalPages * 20}, {"totalPages", totalPages}}}};
}

// Sets one way of failing on the route. The "refused" kinds are HTTP 200 with success false, so
// the status alone does not reveal them. A kind not named here, such as "text", gets the HTML
// page, which is not JSON.
void failWith(FakeRoute &route, const QString &kind)
{
    if (kind == u"refused")
        route.reply(200, {{"success", false}, {"message", "No access"}});
    else if (kind == u"refused, no message")
        route.reply(200, {{"success", false}, {"message", ""}});
    else if (kind == u"500")
        route.reply(500, {{"success", false}, {"message", "boom"}});
    else if (kind == u"no data")
        route.reply(200, {{"success", true}, {"message", ""}});
    else if (kind == u"list")
        route.reply(200, {{"success", true}, {"message", ""}, {"data", Json::array()}});
    else
        route.replyText(200, "<html>gateway</html>");
}

} // namespace

class DiscountLogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Two hours ahead of UTC, all year.
        qputenv("TZ", "XYZ-2");
        // Makes the C library take up the new TZ. POSIX counts hours west of UTC as positive,
        // hence the minus for a zone ahead of it. It has to happen before any date text is made.
        tzset();
    }

    // The tests compare exact numbers of requests, so each data row needs a session begun anew.
    void init() { m_session.newCase(); }

    void card_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("texts"); // type, date, total, updated, skipped, chips...
        // 23:30 UTC on 31 December is 01:30 on 1 January in the test's zone, so day, month and
        // year all change. Keys match by exact case: "lab_visit" is not taken for LAB_VISIT and is
        // shown as it stands. The chips keep the order of the JSON.
        QTest::newRow("percentage across the new year")
            << QByteArray(R"({"id":"a","discountType":"PERCENTAGE","dateCreated":"2024-12-31T23:30:00Z",)"
                          R"("totalMappings":27,"updatedMappings":25,"skippedMappings":2,)"
                          R"("appliedDiscounts":{"LAB_VISIT":15,"HOME_COLLECTION":12.5,"lab_visit":1}})")
            << QStringList{"Percentage", "01/01/2025 01:30", "27", "25", "2", "Lab Visit: 15.0%",
                   "Home Collection: 12.5%", "lab_visit: 1.0%"};
        // Amounts of a fixed discount carry no percent sign, and counts missing from the JSON read
        // as 0.
        QTest::newRow("fixed, unknown key, padded date")
            << QByteArray(R"({"discountType":"FIXED","dateCreated":"2024-03-05T07:07:00Z",)"
                          R"("appliedDiscounts":{"X":5,"HOME_VISIT_WITH_EQUIPMENT":0.1}})")
            << QStringList{"Fixed Amount", "05/03/2024 09:07", "0", "0", "0", "X: 5.0",
                   "Home Visit with Equipment: 0.1"};
        // Without a type the chips have no percent sign either, as the unit is not known.
        QTest::newRow("no type, no date, no discounts")
            << QByteArray(R"({"appliedDiscounts":{"LAB_VISIT":10}})")
            << QStringList{"N/A", "", "0", "0", "0", "Lab Visit: 10.0"};
    }
    void card()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, texts);
        const DiscountLogCardModel card
            = DiscountLogCardModel::of(DiscountLogSummary::fromJson(Json::parse(json.toStdString())));
        // The chips are appended to the fixed texts, so a surplus or missing chip fails too. The
        // extra parentheses keep the macro from splitting the braced list at its commas.
        QCOMPARE(
            (QStringList{card.typeLabel, card.dateText, card.total, card.updated, card.skipped} + card.chips),
            texts);
    }

    void itemRow_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("texts"); // name, pills, percent, offer, was, eff, was
        // Prices have two decimals and no thousands separator, so 1234.5 becomes ₹1234.50. A whole
        // percentage stays "10%", unlike the "15.0%" of the card's chips.
        QTest::newRow("full") << QByteArray(
            R"({"testName":"CBC","testId":"t1","serviceType":"LAB_VISIT","discountPercent":10,)"
            R"("previousOfferPrice":200,"newOfferPrice":180,"previousEffectivePrice":200,)"
            R"("newEffectivePrice":1234.5})")
                              << QStringList{"CBC", "Lab Visit,t1", "10% off", "Offer ₹180.00", "was ₹200.00",
                                     "Eff ₹1234.50", "was ₹200.00"};
        // A missing new offer shows a dash, and the old price remains as "was". The effective
        // price is 90 before and after, so its "was" is empty.
        QTest::newRow("unknown test, offer gone")
            << QByteArray(R"({"discountPercent":12.5,"previousOfferPrice":500,"previousEffectivePrice":90,)"
                          R"("newEffectivePrice":90})")
            << QStringList{"Unknown test", "", "12.5% off", "Offer —", "was ₹500.00", "Eff ₹90.00", ""};
        // Without a name the test's ID takes its place and still appears among the pills. 33.333
        // is cut to one decimal, and the unchanged offer of 90 has no "was".
        QTest::newRow("id as name, one decimal") << QByteArray(
            R"({"testId":"t9","serviceType":"HOME_VISIT_WITH_EQUIPMENT","discountPercent":33.333,)"
            R"("previousOfferPrice":90,"newOfferPrice":90})")
                                                 << QStringList{"t9", "Home Visit with Equipment,t9",
                                                        "33.3% off", "Offer ₹90.00", "", "Eff —", ""};
    }
    void itemRow()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, texts);
        const DiscountLogItemRow row
            = DiscountLogItemRow::of(DiscountLogItem::fromJson(Json::parse(json.toStdString())));
        QCOMPARE((QStringList{row.name, row.pills.join(','), row.percentOff, row.offer, row.offerWas,
                     row.effective, row.effectiveWas}),
            texts);
    }

    // Pages 1 to 3 append; after the last no extra row; a pull-down shows page 1 alone.
    void logsPaging()
    {
        // Answers by the page asked for, 20 + 20 + 5 runs, so a wrong page number shows up in the
        // rows or in the count.
        m_session.server().on("GET", kLogs).replyWith([](const RecordedRequest &request, FakeRoute &route) {
            const qint64 page = request.query.queryItemValue(QStringLiteral("page")).toLongLong();
            route.reply(200, logsPage(page, 45, 3, page == 3 ? 5 : 20));
        });
        DiscountLogsTabState logs;
        logs.setLabId(QStringLiteral("lab 1"));
        // The state is already Loading before load() is called, so a page built early shows
        // neither an empty list nor an error.
        QCOMPARE(logs.contentArea(), DiscountLogsTabState::ContentArea::Loading);
        logs.load();
        QTRY_COMPARE(logs.contentArea(), DiscountLogsTabState::ContentArea::Content);
        QCOMPARE(logs.countText(), QStringLiteral("45 logs"));
        QVERIFY(logs.moreRemain());
        for (int page = 2; page <= 3; ++page) {
            logs.maybeLoadMore();
            logs.maybeLoadMore(); // a second build of the last row asks nothing more
            QTRY_COMPARE(logs.currentPage(), page);
            QVERIFY(!logs.loadingMore());
        }
        QCOMPARE(logs.logs().size(), std::size_t(45));
        QVERIFY(!logs.moreRemain());
        logs.maybeLoadMore();
        // That a request does not happen cannot be polled for, so a stray one is given time to
        // arrive before counting.
        QTest::qWait(50);
        // Three pages, three requests: neither the doubled calls in the loop nor the call after
        // the last page sent one.
        QCOMPARE(m_session.server().requests().size(), 3);
        QCOMPARE(m_session.server().requests().at(2).rawQuery, QStringLiteral("page=3&pageSize=20"));

        logs.fetchLogs();
        // Compared without waiting: the reload has to switch to Loading within the call itself,
        // although 45 rows are still held.
        QCOMPARE(logs.contentArea(), DiscountLogsTabState::ContentArea::Loading);
        QTRY_COMPARE(logs.contentArea(), DiscountLogsTabState::ContentArea::Content);
        // The 20 rows of page 1 replace the 45 and are not added to them.
        QCOMPARE(logs.logs().size(), std::size_t(20));
        logs.maybeLoadMore();
        // The fifth request is page 2 again, after three pages and one reload: a reload also sets
        // the paging back.
        QTRY_COMPARE(m_session.server().requests().size(), 5);
        QCOMPARE(m_session.server().lastRequest().rawQuery, QStringLiteral("page=2&pageSize=20"));
    }

    void logsCountAndEmpty_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("area");
        QTest::addColumn<QString>("count");
        // The tab uses the singular for one log; the detail screen's count, tested below, does
        // not.
        QTest::newRow("one log") << QByteArray(R"({"success":true,"message":"","data":{"logs":[{"id":"a"}],)"
                                               R"("totalItems":1,"totalPages":1}})")
                                 << int(DiscountLogsTabState::ContentArea::Content) << "1 log";
        QTest::newRow("an empty page") << QByteArray(R"({"success":true,"message":"","data":{"logs":[],)"
                                                     R"("totalItems":0,"totalPages":1}})")
                                       << int(DiscountLogsTabState::ContentArea::Empty) << "0 logs";
        // A page that names no runs is empty, and so is a success without a page: not its message.
        QTest::newRow("a page without logs")
            << QByteArray(R"({"success":true,"message":"","data":{"totalItems":0}})")
            << int(DiscountLogsTabState::ContentArea::Empty) << "0 logs";
        QTest::newRow("a success without a page")
            << QByteArray(R"({"success":true,"message":"Nothing to show"})")
            << int(DiscountLogsTabState::ContentArea::Empty) << "0 logs";
    }
    void logsCountAndEmpty()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, area);
        QFETCH(QString, count);
        m_session.server().on("GET", kLogs).replyRaw(200, answer, "application/json");
        DiscountLogsTabState logs;
        logs.setLabId(QStringLiteral("lab 1"));
        logs.load();
        QTRY_VERIFY(!logs.loading());
        // The area travels through the data table as an int, so both sides are compared as
        // numbers.
        QCOMPARE(int(logs.contentArea()), area);
        QCOMPARE(logs.countText(), count);
        // Two of the answers have no totalPages, which has to read as no further page.
        QVERIFY(!logs.moreRemain());
    }

    // A failed first page shows the error and Retry; a failed further page is silent.
    void logsFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        // The message of a refusal is shown as sent; the other kinds fall back to a fixed text.
        QTest::newRow("refused") << "refused"
                                 << "No access";
        QTest::newRow("refused, no message") << "refused, no message"
                                             << "Failed to load discount logs";
        // The server's own message, "boom", is not shown for an HTTP error.
        QTest::newRow("500") << "500"
                             << "Failed to load discount logs";
        QTest::newRow("not JSON") << "text"
                                  << "Failed to load discount logs";
        QTest::newRow("a list, not a page") << "list"
                                            << "Failed to load discount logs";
    }
    void logsFailures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        failWith(m_session.server().on("GET", kLogs), kind);
        DiscountLogsTabState logs;
        logs.setLabId(QStringLiteral("lab 1"));
        logs.load();
        QTRY_COMPARE(logs.contentArea(), DiscountLogsTabState::ContentArea::Error);
        QCOMPARE(logs.errorMessage(), message);

        // Relies on the later answer for the same route taking over from the failing one.
        m_session.server().on("GET", kLogs).reply(200, logsPage(1, 30, 2));
        logs.fetchLogs(); // Retry
        QTRY_COMPARE(logs.contentArea(), DiscountLogsTabState::ContentArea::Content);
        QCOMPARE(logs.errorMessage(), QString());

        // The route fails again, now for page 2, while page 1 is on show.
        failWith(m_session.server().on("GET", kLogs), kind);
        logs.fetchLogs(true);
        QTRY_VERIFY(!logs.loadingMore());
        QCOMPARE(logs.contentArea(), DiscountLogsTabState::ContentArea::Content);
        QCOMPARE(logs.logs().size(), std::size_t(20));
        // The page number moves on only with a page that arrived, so the next attempt asks for
        // page 2 again and skips nothing.
        QCOMPARE(logs.currentPage(), 1);
        QVERIFY(logs.moreRemain());
    }

    // A reload drops the answer of the further page it supersedes.
    void logsReloadDropsOlderAnswers()
    {
        m_session.server().on("GET", kLogs).replyWith([](const RecordedRequest &request, FakeRoute &route) {
            const qint64 page = request.query.queryItemValue(QStringLiteral("page")).toLongLong();
            // Page 2 is held back 300 ms, so its answer comes in after the reload has finished.
            if (page == 2)
                route.delay(300);
            route.reply(200, logsPage(page, 40, 2));
        });
        DiscountLogsTabState logs;
        logs.setLabId(QStringLiteral("lab 1"));
        logs.load();
        QTRY_COMPARE(logs.contentArea(), DiscountLogsTabState::ContentArea::Content);
        logs.fetchLogs(true);
        // Sent while page 2 is still under way; from here on that answer is out of date.
        logs.fetchLogs();
        QTRY_VERIFY(!logs.loading());
        // Longer than the delay of page 2, so the late answer has arrived by now. Had it been
        // taken in, the list would hold 40 rows and the page would be 2.
        QTest::qWait(500);
        QCOMPARE(logs.logs().size(), std::size_t(20));
        QCOMPARE(logs.currentPage(), 1);
    }

    // Page 1 of 2, then page 2 of 2; nothing more, no item twice.
    void detailPaging()
    {
        m_session.server().on("GET", kDetail).replyWith([](const RecordedRequest &request, FakeRoute &route) {
            const qint64 page = request.query.queryItemValue(QStringLiteral("page")).toLongLong();
            // The screen asks for its first page as page 0, and the answer calls it page 1. The
            // next request is page 2, so it counts on from the number in the answer, not from the
            // one it sent.
            route.reply(200, page <= 1 ? detailPage(1, 2, 1, 20) : detailPage(2, 2, 21, 3));
        });
        BulkDiscountLogDetailScreenState detail;
        detail.setLabId(QStringLiteral("lab 1"));
        detail.setLogId(QStringLiteral("run/7"));
        QCOMPARE(detail.contentArea(), BulkDiscountLogDetailScreenState::ContentArea::Loading);
        detail.load();
        QTRY_COMPARE(detail.contentArea(), BulkDiscountLogDetailScreenState::ContentArea::Content);
        QCOMPARE(m_session.server().lastRequest().rawQuery, QStringLiteral("page=0&pageSize=20"));
        QCOMPARE(detail.summaryCard().typeLabel, QStringLiteral("Fixed Amount"));
        // The server's total, not the 20 items loaded so far.
        QCOMPARE(detail.countText(), QStringLiteral("40 items"));
        QCOMPARE(detail.moreText(), QStringLiteral("Scroll to load more"));
        detail.onScroll(100, 1000); // far from the end
        // The three scrolls together lead to one request, as the count of 2 below confirms.
        detail.onScroll(700, 1000);
        detail.onScroll(800, 1000); // a further page runs already
        QVERIFY(detail.loadingMore());
        // The hint to scroll gives way while a page is on its way, and stays away after the last
        // one.
        QCOMPARE(detail.moreText(), QString());
        QTRY_VERIFY(!detail.loadingMore());
        QCOMPARE(m_session.server().requests().size(), 2);
        QCOMPARE(m_session.server().lastRequest().rawQuery, QStringLiteral("page=2&pageSize=20"));
        // 20 + 3 items, although the server claims 40: the end is told by the page numbers, not by
        // comparing the items with the total.
        QCOMPARE(detail.items().size(), std::size_t(23));
        QStringList ids;
        for (const DiscountLogItem &i : detail.items())
            ids << *i->mappingId;
        // removeDuplicates returns how many entries it removed, so 0 means that no item came
        // twice.
        QCOMPARE(ids.removeDuplicates(), 0);
        QVERIFY(!detail.moreRemain());
        QCOMPARE(detail.moreText(), QString());
        // Past the very end, where a further page would be asked for if one remained.
        detail.onScroll(2000, 1000);
        QTest::qWait(50);
        QCOMPARE(m_session.server().requests().size(), 2);
    }

    void detailAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("summary");
        QTest::newRow("no items") << QByteArray(
            R"({"success":true,"message":"","data":{"summary":{"id":"r"},)"
            R"("items":[],"totalItems":0,"totalPages":1}})")
                                  << "0 items" << true;
        // The run's fields lie directly in the data here, not under "summary", and still have to
        // give a summary card.
        QTest::newRow("one item, flat run") << QByteArray(R"({"success":true,"message":"","data":{"id":"r",)"
                                                          R"("items":[{"testName":"A"}],"totalItems":1}})")
                                            << "1 items" << true;
        // Without totalItems the items themselves are counted, even empty ones.
        QTest::newRow("no total counts the items")
            << QByteArray(R"({"success":true,"message":"","data":{"summary":{"id":"r"},"items":[{},{}]}})")
            << "2 items" << true;
    }
    void detailAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, count);
        QFETCH(bool, summary);
        m_session.server().on("GET", kDetail).replyRaw(200, answer, "application/json");
        BulkDiscountLogDetailScreenState detail;
        detail.setLabId(QStringLiteral("lab 1"));
        detail.setLogId(QStringLiteral("run/7"));
        detail.load();
        QTRY_COMPARE(detail.contentArea(), BulkDiscountLogDetailScreenState::ContentArea::Content);
        QCOMPARE(detail.countText(), count);
        QCOMPARE(detail.hasSummary(), summary);
        // Two of the answers leave out totalPages, and that must not promise a further page.
        QVERIFY(!detail.moreRemain());
    }

    void detailFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << "refused"
                                 << "No access";
        QTest::newRow("refused, no message") << "refused, no message"
                                             << "Failed to load discount log";
        QTest::newRow("500") << "500"
                             << "Failed to load discount log";
        QTest::newRow("not JSON") << "text"
                                  << "Failed to load discount log";
        // Differs from the logs tab, where a success without data counts as an empty list: a run's
        // detail has nothing to show without its page.
        QTest::newRow("a success without a page") << "no data"
                                                  << "Failed to load discount log";
    }
    void detailFailures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        failWith(m_session.server().on("GET", kDetail), kind);
        BulkDiscountLogDetailScreenState detail;
        detail.setLabId(QStringLiteral("lab 1"));
        detail.setLogId(QStringLiteral("run/7"));
        detail.load();
        QTRY_COMPARE(detail.contentArea(), BulkDiscountLogDetailScreenState::ContentArea::Error);
        QCOMPARE(detail.errorMessage(), message);

        m_session.server().on("GET", kDetail).reply(200, detailPage(1, 2, 1, 20));
        // The same page number that load() asks for first.
        detail.fetch(0); // Retry
        QTRY_COMPARE(detail.contentArea(), BulkDiscountLogDetailScreenState::ContentArea::Content);
        QCOMPARE(detail.errorMessage(), QString());

        failWith(m_session.server().on("GET", kDetail), kind);
        // At the very end of the list, which asks for page 2 while the route fails.
        detail.onScroll(1000, 1000);
        QTRY_VERIFY(!detail.loadingMore());
        QCOMPARE(detail.contentArea(), BulkDiscountLogDetailScreenState::ContentArea::Content);
        QCOMPARE(detail.items().size(), std::size_t(20));
        // The failed page is still due, so scrolling can ask for it again; the items already
        // loaded stay on show without an error.
        QVERIFY(detail.moreRemain());
    }

    // With nothing to go back to, back goes to the lab's bulk discount page.
    void backFallsBackToTheBulkDiscountPage()
    {
        // Opens the location with no page beneath it, so the first back() has to build its target
        // from the lab's ID.
        Router::instance()->go(QStringLiteral("/labs/L1/bulk-discount/logs/G1"));
        BulkDiscountLogDetailScreenState detail;
        detail.setLabId(QStringLiteral("L1"));
        detail.back();
        QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs/L1/bulk-discount"));
        // Now the bulk discount page lies beneath the log, and back() has a page to return to.
        // Both ways must end at the same location.
        Router::instance()->push(QStringLiteral("/labs/L1/bulk-discount/logs/G1"));
        detail.back();
        QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs/L1/bulk-discount"));
    }

private:
    test::LoopbackSession m_session{kEndpoints};
};

QTEST_MAIN(DiscountLogsTest)
#include "test_discountlogs.moc"
