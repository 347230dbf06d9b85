// The order list's state against the loopback backend: query presets and the body they give,
// the badge and "Clear filters", the title by explicit capabilities, paging, the debounced
// search, Reset All, the row patch, a stale answer and the failures.

#include "backend/capabilities/capabilityservice.h"
#include "backend/providercontainer.h"
#include "orders/list/laborderfilterstate.h"
#include "orders/list/labordersscreenstate.h"

#include "awaittask.h"
#include "loopbacksession.h"
#include "messagecapture.h"

#include <QSignalSpy>
#include <QtTest>

#include <nlohmann/json.hpp>

using namespace halvo;
using test::FakeRoute;
using test::RecordedRequest;

namespace {

// Runs LabOrdersScreenState without any window against a loopback server that answers searches
// page by page. A test grants capabilities, sets the lab, calls start() with the page's query and
// then waits for the paging to go idle before it looks at rows, texts or the last request body.
// The reply handler reads m_total and m_pages when a request comes in, so tests shape the answers
// through these two. init() restores both, the route and the capabilities, because session and
// container are shared by all tests.
const Json kEndpoints = {{"endpoints",
    {{"labOrder", {{"serviceEndpoint", "/order/v1/lab-order"}, {"endpoints", {{"getOrder", "/get"}}}}}}}};
// The table above lists only getOrder; searches go to "/orders" under the same service endpoint.
const QString kSearch = QStringLiteral("/order/v1/lab-order/orders");

// The number becomes the id, so row index 1 of a fresh list is "O-2", the order that rowPatch
// updates.
Json row(int n)
{
    return {{"id", "O-" + std::to_string(n)}, {"labName", "Lab"}, {"labId", "lab-1"},
        {"department", {{"label", "Pathology"}, {"value", "PATHOLOGY"}}},
        {"serviceType", {{"label", "Lab Visit"}, {"value", "LAB_VISIT"}}}, {"patientName", "P"},
        {"status", "PENDING"}, {"stage", "NEW"}, {"statusLabel", "Pending"}, {"total", 100.0}, {"paid", 0.0},
        {"balance", 100.0}, {"paymentOption", {{"label", "Prepaid"}, {"value", "PREPAID"}}},
        {"createdAt", "2025-03-01T09:12:44Z"}, {"items", {"CBC"}}, {"archived", false},
        {"slaBreached", false}};
}

// Cuts ten rows out of `total`: page 3 of 25 holds O-21 to O-25, and a page past the end holds
// none. totalPages is rounded up, (25 + 9) / 10 = 3, unless `pages` is zero or more and overrides
// it.
Json page(qint64 number, qint64 total, qint64 pages = -1)
{
    Json rows = Json::array();
    for (qint64 i = (number - 1) * 10; i < std::min(total, number * 10); ++i)
        rows.push_back(row(int(i) + 1));
    return {{"success", true}, {"message", "OK"},
        {"data",
            {{"pageNo", number}, {"totalCount", total}, {"totalPages", pages >= 0 ? pages : (total + 9) / 10},
                {"rows", rows}}}};
}

} // namespace

class LabOrdersScreenTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_session.newCase();
        m_total = 25;
        m_pages = -1;
        // The handler looks at m_total and m_pages for each request, so a test can still change
        // them after init(). A request without a page number counts as page 1.
        m_session.server()
            .on("POST", kSearch)
            .replyWith([this](const RecordedRequest &request, FakeRoute &route) {
                route.reply(200, page(request.json().value("pageNumber", 1), m_total, m_pages));
            });
        // Comes last because grant() also clears the recorded requests; each test then counts from
        // zero.
        grant({QStringLiteral("PDR:P1:LAB_ORDR:*")});
    }

    // Presets from the page's query and the body of the first fetch.
    void queryPresets_data()
    {
        QTest::addColumn<QVariantMap>("query");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("line");
        // Left without its closing brace so that each row can append its own fields. The bodies
        // are compared as text, so the order of the keys counts too.
        const QByteArray head
            = R"({"labId":"lab-1","pageNumber":1,"pageSize":10,"sortOn":"dateCreated","sortOrder":"desc")";
        QTest::newRow("none") << QVariantMap() << head + "}"
                              << "Parsed URL params - Statuses: null, Stages: null";
        // When both keys are given, only the single status is used and the list is ignored.
        QTest::newRow("status wins over statuses")
            << QVariantMap{{"status", "A"}, {"statuses", "B,C"}} << head + R"(,"statuses":["A"]})"
            << "Statuses: [A]";
        // Splitting keeps empty parts: "NEW,,DONE" gives three entries with an empty one in the
        // middle.
        QTest::newRow("stages keep an empty code")
            << QVariantMap{{"stages", "NEW,,DONE"}} << head + R"(,"currentStages":["NEW","","DONE"]})"
            << "Stages: [NEW, , DONE]";
        // A value other than "true" doesn't switch the filter off; it is sent as false and so asks
        // for the orders that are not breached.
        QTest::newRow("slaBreached other than true")
            << QVariantMap{{"slaBreached", "yes"}} << head + R"(,"slaBreached":false})"
            << "slaBreached filter: false";
        QTest::newRow("slaBreached in any case")
            << QVariantMap{{"slaBreached", "TRUE"}} << head + R"(,"slaBreached":true})"
            << "SLA Breached: true";
        QTest::newRow("appointment upper-cased")
            << QVariantMap{{"appointment", "pending"}} << head + R"(,"appointment":"PENDING"})"
            << "appointment filter: PENDING";
        // An unknown value is logged and dropped, so the body is the same as without a query.
        QTest::newRow("appointment refused") << QVariantMap{{"appointment", "OVERDUE"}} << head + "}"
                                             << "Invalid appointment filter value: OVERDUE";
    }
    void queryPresets()
    {
        QFETCH(QVariantMap, query);
        QFETCH(QByteArray, body);
        QFETCH(QString, line);
        // Capturing starts before the state exists, since the expected line is logged while
        // start() reads the query.
        test::MessageCapture messages;
        LabOrdersScreenState state(&m_container);
        // The lab must be set before start(), because the first body already carries it.
        state.setLabId(QStringLiteral("lab-1"));
        state.start(query);
        waitIdle(state);
        QCOMPARE(QByteArray::fromStdString(m_session.server().lastRequestTo(kSearch).json().dump()), body);
        QVERIFY2(messages.all().join('\n').contains(line), qPrintable(messages.all().join('\n')));
    }

    // The badge counts each filter group once; "Clear filters" ignores the archive filter; the
    // empty state offers to clear what narrows the list.
    void badgeAndClearFilters_data()
    {
        QTest::addColumn<QString>("filters");
        QTest::addColumn<int>("badge");
        QTest::addColumn<bool>("clear");
        QTest::addColumn<QString>("empty");
        QTest::newRow("none") << "" << 0 << false << "No orders yet";
        // Three statuses are one group and the department another, which makes 2 and not 4.
        QTest::newRow("three statuses and a department")
            << "statuses|department" << 2 << true << "No orders found";
        // The archive filter counts in the badge and changes the empty title, but doesn't bring up
        // "Clear filters" by itself.
        QTest::newRow("archived only") << "archived" << 1 << false << "No orders found";
        // A search is not a filter: the badge stays at 0, yet the list counts as narrowed.
        QTest::newRow("search only") << "query" << 0 << false << "No orders found";
        QTest::newRow("every group")
            << "statuses|stages|department|serviceType|payment|archived|sla|appointment" << 8 << true
            << "No orders found";
    }
    void badgeAndClearFilters()
    {
        QFETCH(QString, filters);
        QFETCH(int, badge);
        QFETCH(bool, clear);
        QFETCH(QString, empty);
        // With no orders at all every row ends in the empty state, whose title and action are
        // compared below.
        m_total = 0;
        LabOrdersScreenState state(&m_container);
        state.setLabId(QStringLiteral("lab-1"));
        state.start({});
        waitIdle(state);
        LabOrderFilterValues v = state.filters();
        const QStringList set = filters.split('|', Qt::SkipEmptyParts);
        if (set.contains("statuses"))
            v.statuses = QStringList{"A", "B", "C"};
        if (set.contains("stages"))
            v.stages = QStringList{"NEW"};
        if (set.contains("department"))
            v.department = QStringLiteral("PATHOLOGY");
        if (set.contains("serviceType"))
            v.serviceType = QStringLiteral("LAB_VISIT");
        if (set.contains("payment"))
            v.paymentOption = QStringLiteral("POD");
        if (set.contains("archived"))
            v.archived = true;
        // False is a set value, different from no value, and counts in the badge.
        if (set.contains("sla"))
            v.slaBreached = false;
        if (set.contains("appointment"))
            v.appointment = QStringLiteral("TODAY");
        state.applyFilters(v);
        // The filters may be taken over only after applyFilters() has returned, hence the retry.
        QTRY_COMPARE(state.filters(), v);
        if (set.contains("query")) {
            state.searchEdited(QStringLiteral("x"));
            // The typed text becomes the query only after the debounce. Waiting for idle alone
            // would return at once, before the search has begun.
            QTRY_VERIFY(state.query());
        }
        waitIdle(state);
        QCOMPARE(state.appliedFilterCount(), badge);
        QCOMPARE(state.showsClearFilters(), clear);
        QCOMPARE(state.contentArea(), ScreenState::ContentArea::Empty);
        QCOMPARE(state.emptyTitle(), empty);
        // Only a list that nothing narrows offers no action, as there would be nothing to clear.
        QCOMPARE(state.emptyActionLabel().isEmpty(), empty == u"No orders yet");
    }

    void title_data()
    {
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<QString>("title");
        // The wildcard would cover collecting samples, but the title looks for explicitly named
        // capabilities and stays "Orders".
        QTest::newRow("plain") << QStringList{"PDR:P1:LAB_ORDR:*"} << "Orders";
        QTest::newRow("device") << QStringList{"PDR:P1:LAB_ORDR:VIEW", "PDR:P1:DEVICE:CALIBRATE"} << "Tasks";
        QTest::newRow("collection") << QStringList{"PDR:P1:LAB_ORDR:COLLECT_SAMPLE"} << "Collections";
        // Holding both kinds gives the device title, so that check takes precedence.
        QTest::newRow("device wins") << QStringList{"X:LAB_ORDR:MARK_ENROUTE", "X:DEVICE:MAINTAIN"}
                                     << "Tasks";
        // Without a prefix before the resource the entry doesn't count towards the title.
        QTest::newRow("bare name is not explicit") << QStringList{"DEVICE:MAINTAIN"} << "Orders";
    }
    void title()
    {
        QFETCH(QStringList, held);
        QFETCH(QString, title);
        // Replaces the capabilities granted by init(), and must come before the state is asked for
        // its title.
        grant(held);
        LabOrdersScreenState state(&m_container);
        QCOMPARE(state.dynamicTitle(), title);
    }

    // Without the view capability nothing is asked for.
    void noCapabilityNoRequest()
    {
        // A capability for another resource, so the user holds something but nothing that opens
        // the orders.
        grant({QStringLiteral("PDR:P1:LAB:READ")});
        LabOrdersScreenState state(&m_container);
        state.start({});
        // An empty record proves something only after a request would have had time to arrive.
        QTest::qWait(100);
        QVERIFY(m_session.server().requests().isEmpty());
        QVERIFY(!state.canView());
    }

    void paging_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("rows");
        // 10 + 10 + 5 rows take three requests, and further scrolling adds none.
        QTest::newRow("three pages") << 25 << -1 << 3 << 25;
        // The server's page count decides: 0 ends the paging although the first page brought rows.
        QTest::newRow("totalPages 0 stops") << 5 << 0 << 1 << 5;
        QTest::newRow("empty first page") << 0 << -1 << 1 << 0;
    }
    void paging()
    {
        QFETCH(int, total);
        QFETCH(int, pages);
        QFETCH(int, requests);
        QFETCH(int, rows);
        m_total = total;
        m_pages = pages;
        LabOrdersScreenState state(&m_container);
        state.setLabId(QStringLiteral("lab-1"));
        state.start({});
        // A scroll while the first page loads asks for nothing.
        state.scrolled(1000, 1000);
        waitIdle(state);
        QCOMPARE(m_session.server().requests().size(), 1);
        // Five rounds are more than there are pages, so the totals below also show that paging
        // stops. The repeated call in each round must not fetch a page twice.
        for (int i = 0; i < 5; ++i) {
            state.scrolled(100, 1000);
            state.scrolled(800, 1000);
            state.scrolled(800, 1000);
            waitIdle(state);
        }
        QCOMPARE(m_session.server().requests().size(), requests);
        QCOMPARE(int(state.rows().size()), rows);
        QCOMPARE(state.totalText(), QString::number(total) + QStringLiteral(" total orders"));
        QCOMPARE(
            state.contentArea(), rows ? ScreenState::ContentArea::Content : ScreenState::ContentArea::Empty);
    }

    // Typing sends one request after the last key; emptying the field sends none with a query.
    void debouncedSearch()
    {
        LabOrdersScreenState state(&m_container);
        state.setLabId(QStringLiteral("lab-1"));
        state.start({});
        waitIdle(state);
        // The first load is dropped from the record, so the counts below are those of the searches
        // alone.
        m_session.server().clearRequests();
        state.searchEdited(QStringLiteral("c"));
        state.searchEdited(QStringLiteral("cb"));
        state.searchEdited(QStringLiteral("cbc"));
        // The clear button follows the text at once and doesn't wait for the debounce.
        QVERIFY(state.showsClearButton());
        // Still within the debounce: three edits have sent nothing yet, and then a single request
        // goes out for "cbc".
        QTest::qWait(200);
        QCOMPARE(m_session.server().requests().size(), 0);
        QTRY_COMPARE(m_session.server().requests().size(), 1);
        waitIdle(state);
        QCOMPARE(
            QString::fromStdString(m_session.server().lastRequestTo(kSearch).json().value("queryString", "")),
            QStringLiteral("cbc"));
        // Emptying the field reloads the list too, with the key left out rather than sent as an
        // empty string.
        state.searchEdited(QString());
        QVERIFY(!state.showsClearButton());
        QTRY_COMPARE(m_session.server().requests().size(), 2);
        waitIdle(state);
        QVERIFY(!m_session.server().lastRequestTo(kSearch).json().contains("queryString"));

        // clearSearch() fetches by itself and must cancel the edit still waiting. That makes the
        // third request; a fourth for "x" would turn up during the pause below.
        state.searchEdited(QStringLiteral("x"));
        state.clearSearch();
        waitIdle(state);
        QTest::qWait(600);
        QCOMPARE(m_session.server().requests().size(), 3);
        QVERIFY(!m_session.server().lastRequestTo(kSearch).json().contains("queryString"));
    }

    // The panel's Reset All then Apply: no filters, no sort field, ascending.
    void resetAllFromThePanel()
    {
        LabOrdersScreenState state(&m_container);
        state.setLabId(QStringLiteral("lab-1"));
        state.start({{"status", "A"}});
        waitIdle(state);
        // The panel's state is used on its own, without its view, to get the exact values a reset
        // hands over.
        LabOrderFilterState panel;
        panel.setInitial(state.filters());
        panel.resetFilters();
        state.applyFilters(panel.values());
        QTRY_COMPARE(state.appliedFilterCount(), 0);
        waitIdle(state);
        // A missing sort field is sent as null, not left out.
        QCOMPARE(QByteArray::fromStdString(m_session.server().lastRequestTo(kSearch).json().dump()),
            QByteArray(R"({"labId":"lab-1","pageNumber":1,"pageSize":10,"sortOn":null,"sortOrder":"asc"})"));

        // The list's own Reset All keeps the sort and clears the search.
        LabOrderFilterValues v = state.filters();
        // These values still carry the ascending order from the panel's reset, which is why the
        // last body below has "total" with "asc".
        v.department = QStringLiteral("PATHOLOGY");
        v.sortField = QStringLiteral("total");
        state.applyFilters(v);
        QTRY_COMPARE(state.appliedFilterCount(), 1);
        state.searchEdited(QStringLiteral("meera"));
        QTRY_VERIFY(state.query());
        waitIdle(state);
        state.resetAllFilters();
        waitIdle(state);
        QCOMPARE(state.appliedFilterCount(), 0);
        QVERIFY(!state.showsClearButton() && state.searchText().isEmpty());
        QCOMPARE(QByteArray::fromStdString(m_session.server().lastRequestTo(kSearch).json().dump()),
            QByteArray(
                R"({"labId":"lab-1","pageNumber":1,"pageSize":10,"sortOn":"total","sortOrder":"asc"})"));
    }

    // An order returned by an event patches its row alone; an unknown id changes nothing.
    void rowPatch()
    {
        LabOrdersScreenState state(&m_container);
        state.setLabId(QStringLiteral("lab-1"));
        state.start({});
        waitIdle(state);
        // Attached after the first load, so that only changes made by patching are counted.
        QSignalSpy changed(state.rowsModel(), &QAbstractItemModel::dataChanged);
        const QByteArray full = test::readFixture(QStringLiteral("orders/order_full.json"));
        Json order = Json::parse(full.constBegin(), full.constEnd());
        // The fixture is a full order; giving it the id of a loaded row makes it the update for
        // the second one.
        order["id"] = "O-2";
        order["status"] = "DONE_STATUS";
        order["stage"] = "DONE";
        order["statusLabel"] = "Done";
        order["slaBreached"] = true;
        order["allowedEvents"] = Json::array();
        const LabOrderItem item = LabOrderItem::fromJson(order);
        state.takeUpdatedOrder(item);
        // One signal for index 1, not a reset of the model.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
        const LabOrderListItem &patched = state.rows().at(1);
        QCOMPARE(patched->status, QStringLiteral("DONE_STATUS"));
        QCOMPARE(patched->statusLabel, QStringLiteral("Done"));
        QCOMPARE(patched->slaBreached, std::optional<bool>(true));
        // The name still comes from the list's row: the patch doesn't swap the row for the full
        // order.
        QCOMPARE(patched->patientName, QStringLiteral("P"));
        // Views read rows through the model, so it must hand out the patched row as well.
        const auto row2 = state.rowsModel()->data(state.rowsModel()->index(1), PagedRowsModel::RowRole);
        QCOMPARE((*row2.value<LabOrderRow>().item)->status, QStringLiteral("DONE_STATUS"));

        Json other = order;
        other["id"] = "O-999";
        state.takeUpdatedOrder(LabOrderItem::fromJson(other));
        QCOMPARE(changed.size(), 1);
    }

    // A fetch with reset drops the answer of the one it replaced.
    void staleAnswerDropped()
    {
        // The delay keeps the first answer on its way while reload() sends the second request.
        m_session.server()
            .on("POST", kSearch)
            .replyWith([this](const RecordedRequest &request, FakeRoute &route) {
                route.reply(200, page(request.json().value("pageNumber", 1), m_total));
            })
            .delay(300);
        LabOrdersScreenState state(&m_container);
        state.setLabId(QStringLiteral("lab-1"));
        state.start({});
        state.reload();
        QTRY_COMPARE(m_session.server().requests().size(), 2);
        waitIdle(state);
        // Longer than the delay, so both answers have had time to arrive before the rows are
        // counted.
        QTest::qWait(400);
        // Taking both answers would give 20 rows and a next page of 3.
        QCOMPARE(int(state.rows().size()), 10);
        QCOMPARE(state.paging().nextPage(), 2);
    }

    // A later page that fails keeps the rows; the next scroll asks for the same page.
    void laterPageFailure()
    {
        LabOrdersScreenState state(&m_container);
        state.setLabId(QStringLiteral("lab-1"));
        state.start({});
        waitIdle(state);
        // The route fails only now, after page 1 has loaded.
        m_session.server().on("POST", kSearch).reply(500, {{"success", false}});
        QSignalSpy shown(&state, &LabOrdersScreenState::errorShown);
        state.scrolled(900, 1000);
        QVERIFY(state.loadingMore());
        waitIdle(state);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(int(state.rows().size()), 10);
        QCOMPARE(state.contentArea(), ScreenState::ContentArea::Content);
        // The page counter moves on only after a success, so the next scroll repeats page 2 and no
        // rows are skipped.
        QCOMPARE(state.paging().nextPage(), 2);
        m_session.server()
            .on("POST", kSearch)
            .replyWith([this](const RecordedRequest &request, FakeRoute &route) {
                route.reply(200, page(request.json().value("pageNumber", 1), m_total));
            });
        state.scrolled(900, 1000);
        waitIdle(state);
        QCOMPARE(m_session.server().lastRequestTo(kSearch).json().value("pageNumber", 0), 2);
        QCOMPARE(int(state.rows().size()), 20);
        QVERIFY(!state.hasError());
    }

    void firstPageFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("snack");
        QTest::addColumn<QString>("error"); // empty: the snack's text
        QTest::newRow("500") << "500"
                             << "Error posting data" << QString();
        QTest::newRow("not JSON") << "text"
                                  << "Error posting data" << QString();
        // A refusal shows the server's own message in both places.
        QTest::newRow("success false") << "refusal"
                                       << "No orders for you" << QString();
        // The answer claims success but its data has the wrong shape. The snack then puts a prefix
        // before the reason, while the error area shows the reason alone.
        QTest::newRow("a list, not a page") << "list"
                                            << "Error loading orders: the answer holds no page"
                                            << "the answer holds no page";
        QTest::newRow("a page without rows") << "no-rows"
                                             << "Error loading orders: the answer has no rows"
                                             << "the answer has no rows";
        // Last: the session starts again afterwards.
        QTest::newRow("refused") << "refused"
                                 << "Error posting data" << QString();
    }
    void firstPageFailures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, snack);
        QFETCH(QString, error);
        // The route is set before the state starts, so the very first fetch fails.
        FakeRoute &route = m_session.server().on("POST", kSearch);
        if (kind == u"500")
            route.reply(500, {{"success", false}, {"message", "boom"}});
        else if (kind == u"text")
            route.replyText(200, "<html>");
        else if (kind == u"refusal")
            route.reply(200, {{"success", false}, {"message", "No orders for you"}, {"data", nullptr}});
        else if (kind == u"list")
            route.reply(200, {{"success", true}, {"message", ""}, {"data", Json::array()}});
        else if (kind == u"no-rows")
            route.reply(
                200, {{"success", true}, {"data", {{"pageNo", 1}, {"totalPages", 1}, {"totalCount", 0}}}});
        else
            m_session.server().close();
        LabOrdersScreenState state(&m_container);
        QSignalSpy shown(&state, &LabOrdersScreenState::errorShown);
        state.setLabId(QStringLiteral("lab-1"));
        state.start({{"status", "A"}});
        // Typed while the first fetch is under way, to see that its failure doesn't wipe the
        // field.
        state.searchEdited(QStringLiteral("cbc"));
        QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 15000);
        waitIdle(state);
        // Only the first message is compared, as the debounced search may fail in turn and add
        // another.
        QCOMPARE(shown.first().first().toString(), snack);
        QCOMPARE(state.contentArea(), ScreenState::ContentArea::Error);
        QCOMPARE(state.errorMessage(), error.isEmpty() ? snack : error);
        // What the user typed and chose is kept.
        QCOMPARE(state.searchText(), QStringLiteral("cbc"));
        QCOMPARE(state.filters().statuses, std::optional<QStringList>(QStringList{"A"}));
        // This row has closed the server, so the session is started again for whatever runs next.
        if (kind == u"refused")
            m_session.reset();
    }

private:
    // Loads the given capabilities through the service and waits for them, so call it before
    // building a state. It also clears the request record, which keeps this fetch out of the
    // counts but drops earlier requests too.
    void grant(const QStringList &held)
    {
        Json list = Json::array();
        for (const QString &c : held)
            list.push_back(c.toStdString());
        m_session.server().on("GET", "/user/v1/capabilities").reply(200, {{"success", true}, {"data", list}});
        test::await(m_container.read(capabilityServiceProvider)->loadCapabilities({}));
        m_session.server().clearRequests();
    }

    // Idle also holds while a debounced search has yet to start. After an edit, wait for the query
    // or the request first, or this returns too early.
    static void waitIdle(const LabOrdersScreenState &state)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!state.paging().loading(), 15000);
    }

    test::LoopbackSession m_session{kEndpoints};
    // Declared after the session, so it is destroyed while the session still exists.
    ProviderContainer m_container;
    qint64 m_total = 25;
    // Below zero, page() works the number of pages out from the total.
    qint64 m_pages = -1;
};

QTEST_MAIN(LabOrdersScreenTest)
#include "test_labordersscreen.moc"
