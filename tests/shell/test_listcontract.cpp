// What every paged list screen does through the list kit, one table run on each of the five
// (labs, lab users, orders, tests, settlements) against the loopback backend: the first page, a
// further page, a stale answer dropped after a reset, a refused page with the screen's texts, a
// client that cannot be made, an empty answer and the end of the list.

#include "backend/capabilities/capabilityservice.h"
#include "backend/environment.h"
#include "backend/providercontainer.h"
#include "catalogue/labtestsscreenstate.h"
#include "labs/labsscreenstate.h"
#include "labs/users/labusersscreenstate.h"
#include "orders/list/labordersscreenstate.h"
#include "sales/labsettlementlistscreenstate.h"

#include "awaittask.h"
#include "loopbacksession.h"

#include <QtTest>

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

using namespace halvo;
using test::FakeRoute;
using test::RecordedRequest;
using Json = nlohmann::ordered_json;
using Area = ScreenState::ContentArea;

namespace {

// Each service's base joined with an endpoint gives the path a list case serves: "/lab/v1" and
// "/search" make "/lab/v1/search". Keep the two in step, or the requests miss the fake route. The
// order and settlement services list no endpoints, so only their base is set here.
const Json kEndpoints = {{"endpoints",
    {{"lab", {{"serviceEndpoint", "/lab/v1"}, {"endpoints", {{"searchLabs", "/search"}}}}},
        {"user", {{"serviceEndpoint", "/user"}, {"endpoints", {{"getUsers", "/v1/users/search"}}}}},
        {"labOrder", {{"serviceEndpoint", "/order/v1/lab-order"}, {"endpoints", Json::object()}}},
        {"catalog",
            {{"serviceEndpoint", "/catalog/v1"}, {"endpoints", {{"searchLabTest", "/lab-test/search"}}}}},
        {"orderConfig", {{"serviceEndpoint", "/order/v1/config"}, {"endpoints", Json::object()}}}}}};

const QString kNoBase = QStringLiteral("API_BASE_URL is not configured");

// One list screen: where its pages go, a row of its own, how it is made, and the texts it shows
// (as the error view's text and the message over the view) for a page refused with "down" and for
// a client that cannot be made (none: no message).
struct ListCase {
    // The full request path. It registers the fake route and also picks this list's requests out
    // of the record, so it must match exactly.
    QString path;
    // Taken from the screen's own constant, so the fake server cuts pages just where the screen
    // expects them to end.
    qint64 pageSize;
    // The argument is the row's one-based place in the whole list, not in its page, so ids do not
    // repeat from page to page.
    std::function<Json(qint64)> row;
    // Returns a state that is ready but not started; the caller calls start().
    std::function<std::unique_ptr<ListScreenState>(ProviderContainer *)> make;
    QString refusedError;
    QString refusedMessage;
    QString unmadeError;
    QString unmadeMessage;
};

// The return type turns the braces into JSON: pairs led by a string become an object, while a lone
// string in braces, as in "items", becomes an array of one.
Json orderRow(qint64 n)
{
    return {{"id", "O-" + std::to_string(n)}, {"labName", "Lab"}, {"labId", "lab-1"},
        {"department", {{"label", "Pathology"}, {"value", "PATHOLOGY"}}},
        {"serviceType", {{"label", "Lab Visit"}, {"value", "LAB_VISIT"}}},
        {"paymentOption", {{"label", "Prepaid"}, {"value", "PREPAID"}}}, {"patientName", "P"},
        {"status", "PENDING"}, {"stage", "NEW"}, {"statusLabel", "Pending"}, {"total", 100.0}, {"paid", 0.0},
        {"balance", 100.0}, {"createdAt", "2025-03-01T09:12:44Z"}, {"items", {"CBC"}}, {"archived", false},
        {"slaBreached", false}};
}

Json settlementRow(qint64 n)
{
    return {{"id", "s" + std::to_string(n)}, {"settlementReferenceNo", "SET-" + std::to_string(n)},
        {"status", "PENDING"}, {"settlementDirection", "HALVO_TO_LAB"},
        {"createdAt", "2025-03-05T10:15:00Z"}};
}

// Built once, on the first call. The map sorts by key, so "lab users" runs before "labs". The key
// is both the start of the test row's name and what contract() looks the case up by.
const QMap<QString, ListCase> &listCases()
{
    static const QMap<QString, ListCase> cases = {
        {QStringLiteral("labs"),
            {QStringLiteral("/lab/v1/search"), LabsScreenState::pageSize,
                [](qint64 n) {
                    // The type is spelled out because a lambda cannot deduce its return type from
                    // a bare braced list.
                    return Json{{"id", "lab-" + std::to_string(n)}, {"name", "Lab " + std::to_string(n)},
                        {"active", true}, {"status", "ACTIVE"}};
                },
                [](ProviderContainer *) {
                    return std::make_unique<LabsScreenState>();
                },
                "down", "down", kNoBase, "Error loading labs: " + kNoBase}},
        {QStringLiteral("lab users"),
            {QStringLiteral("/user/v1/users/search"), LabUsersScreenState::pageSize,
                [](qint64 n) {
                    return Json{{"id", "u" + std::to_string(n)}, {"name", "User " + std::to_string(n)}};
                },
                [](ProviderContainer *container) {
                    auto state = std::make_unique<LabUsersScreenState>(container);
                    state->setLabId(QStringLiteral("L1"));
                    return state;
                },
                "down", "down", kNoBase, "Error loading users"}},
        {QStringLiteral("orders"),
            {QStringLiteral("/order/v1/lab-order/orders"), LabOrdersScreenState::pageSize, orderRow,
                [](ProviderContainer *container) {
                    auto state = std::make_unique<LabOrdersScreenState>(container);
                    state->setLabId(QStringLiteral("L1"));
                    return state;
                },
                "down", "down", kNoBase, "Error loading orders: " + kNoBase}},
        {QStringLiteral("tests"),
            {QStringLiteral("/catalog/v1/lab-test/search"), LabTestsScreenState::pageSize,
                [](qint64 n) {
                    return Json{{"id", "t" + std::to_string(n)}, {"name", "Test " + std::to_string(n)},
                        {"iconFamily", "Lucide"}, {"iconName", "heart"}, {"serviceTypes", {"LAB_VISIT"}}};
                },
                [](ProviderContainer *) {
                    auto state = std::make_unique<LabTestsScreenState>();
                    state->setLabId(QStringLiteral("L1"));
                    return state;
                },
                "down", "Error loading tests", kNoBase, "Error loading tests"}},
        {QStringLiteral("settlements"),
            {QStringLiteral("/order/v1/config/settlements/lab/L1"), LabSettlementListScreenState::pageSize,
                settlementRow,
                [](ProviderContainer *) {
                    auto state = std::make_unique<LabSettlementListScreenState>();
                    // The same "L1" ends this case's path, so the two must change together.
                    state->setLabId(QStringLiteral("L1"));
                    return state;
                },
                "down", QString(), "Failed to load settlements", QString()}},
    };
    return cases;
}

} // namespace

class ListContractTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each data row as well as each test function. Without it a "fail"
    // row would leave m_failing set for the rows after it.
    void init()
    {
        m_session.reset();
        m_session.newCase(kEndpoints);
        m_total = 25;
        m_failing = false;
        m_slowFirst = false;
    }

    // Steps: "start", "scroll" (near the end), "reload", "fail" (pages refused with "down"),
    // "nobase" (no client can be made), "slow" (the next answer comes late, with five rows),
    // "sent:n" (until n pages were asked for), "wait" (until no page loads), "pause" (long enough
    // for a late answer).
    void contract_data()
    {
        // The columns must keep the order in which the values are streamed below, and their names
        // and types must match the QFETCH lines in contract().
        QTest::addColumn<QString>("screen");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("steps");
        // Page numbers in the order they were asked for, joined by commas. "1,1" is a first page
        // asked for twice; an empty text means no request went out.
        QTest::addColumn<QString>("pages");
        // Rows: that many full pages' worth, at most the total.
        QTest::addColumn<int>("pagesShown");
        QTest::addColumn<Area>("area");
        // "refused", "unmade" or none: which of the screen's texts the error view and the message
        // show.
        QTest::addColumn<QString>("failure");
        // Whether the screen knows its total. This tells an empty list, counted as 0, from a
        // failed one, which has no count.
        QTest::addColumn<bool>("counted");
        struct Row {
            const char *name;
            // The 25 has to be above the page size of every screen, or "further page" would have
            // no second page to ask for.
            qint64 total;
            const char *steps;
            const char *pages;
            int pagesShown;
            Area area;
            const char *failure;
            bool counted;
        };
        // A total of -1 is one page of the screen's page size.
        const Row rows[] = {
            {"first page", 25, "start|wait", "1", 1, Area::Content, "", true},
            {"further page", 25, "start|wait|scroll|wait", "1,2", 2, Area::Content, "", true},
            {"stale answer", 25, "slow|start|sent:1|reload|wait|pause", "1,1", 1, Area::Content, "", true},
            {"failure with its text", 25, "fail|start|wait", "1", 0, Area::Error, "refused", false},
            {"client that cannot be made", 25, "nobase|start|wait", "", 0, Area::Error, "unmade", false},
            {"empty answer", 0, "start|wait|scroll|wait", "1", 0, Area::Empty, "", true},
            {"end of list", -1, "start|wait|scroll|wait|scroll|wait", "1", 1, Area::Content, "", true},
        };
        // Crosses five screens with seven scenarios into 35 rows, with names such as "labs: first
        // page".
        for (const QString &screen : listCases().keys())
            for (const Row &row : rows)
                QTest::newRow(qPrintable(screen + QStringLiteral(": ") + QString::fromLatin1(row.name)))
                    << screen << row.total << row.steps << row.pages << row.pagesShown << row.area
                    << row.failure << row.counted;
    }

    void contract()
    {
        QFETCH(QString, screen);
        QFETCH(qint64, total);
        QFETCH(QString, steps);
        QFETCH(QString, pages);
        QFETCH(int, pagesShown);
        QFETCH(Area, area);
        QFETCH(QString, failure);
        QFETCH(bool, counted);
        // The const map's operator[] returns a copy, which this reference keeps alive to the end
        // of the test.
        const ListCase &list = listCases()[screen];
        // The server and the checks below both read m_total, so -1 has to become a real number
        // first. One exact page gives a totalPages of 1, so the scrolls of "end of list" must ask
        // for nothing more.
        m_total = total < 0 ? list.pageSize : total;
        serve(list);
        ProviderContainer container;
        // Comes before the steps, since "nobase" takes away the base address that loading the
        // capabilities needs.
        grantOrders(container);
        std::unique_ptr<ListScreenState> state = list.make(&container);
        QStringList messages;
        connect(state.get(), &ViewState::messageShown, this, [&messages](const QString &text) {
            messages << text;
        });
        // The orders screen can also report through errorShown. Both signals fill one list, so a
        // text sent through both would show up twice and fail the comparison. For the other
        // screens the cast gives null.
        if (auto *orders = dynamic_cast<LabOrdersScreenState *>(state.get()))
            connect(orders, &LabOrdersScreenState::errorShown, this, [&messages](const QString &text) {
                messages << text;
            });

        // A step is a verb with an optional argument after a colon: "sent:1" gives the verb "sent"
        // and the number 1.
        for (const QString &step : steps.split(u'|')) {
            const QString verb = step.section(u':', 0, 0);
            if (verb == u"start") {
                state->start(QVariantMap());
            } else if (verb == u"scroll") {
                state->scrolled(950, 1000);
            } else if (verb == u"reload") {
                state->reload();
            } else if (verb == u"fail") {
                m_failing = true;
            } else if (verb == u"nobase") {
                // The state is already made by now, so the failure has to surface when it loads,
                // not when it is constructed.
                Environment::reset();
                Environment::loadFromString(QStringLiteral("API_BASE_URL=\n"));
            } else if (verb == u"slow") {
                m_slowFirst = true;
            } else if (verb == u"sent") {
                // Makes sure the first request has reached the server and taken the slow answer
                // before "reload" sends the second. Otherwise the slow answer could go to the
                // reload.
                QTRY_COMPARE(pagesAsked(list).size(), step.section(u':', 1).toInt());
            } else if (verb == u"wait") {
                // Runs the event loop until loading ends, and passes at once when nothing loads,
                // as after a scroll at the end of the list.
                QTRY_VERIFY(!state->paging().loading());
            } else if (verb == u"pause") {
                // Longer than the 300 delay of the slow answer, so that answer has had time to
                // arrive and do harm before the checks.
                QTest::qWait(500);
            }
        }

        QCOMPARE(pagesAsked(list).join(u','), pages);
        // With a page size of 10, a total of 25 and two pages shown, this expects min(25, 20) = 20
        // rows. A stale answer that got through would leave 5.
        QCOMPARE(state->rowsModel()->count(), int(std::min<qint64>(m_total, pagesShown * list.pageSize)));
        QCOMPARE(state->contentArea(), area);
        QVERIFY(!state->loading());
        QVERIFY(!state->rowsModel()->hasLoadingCell());
        QCOMPARE(state->counted(), counted);
        if (counted)
            QCOMPARE(state->totalCount(), m_total);
        if (failure == u"refused") {
            QCOMPARE(state->errorMessage(), list.refusedError);
            // Compares the whole list, so the message must come exactly once, or not at all where
            // the case has an empty text.
            QCOMPARE(
                messages, list.refusedMessage.isEmpty() ? QStringList() : QStringList{list.refusedMessage});
        } else if (failure == u"unmade") {
            QCOMPARE(state->errorMessage(), list.unmadeError);
            QCOMPARE(
                messages, list.unmadeMessage.isEmpty() ? QStringList() : QStringList{list.unmadeMessage});
        } else {
            QVERIFY(!state->hasError());
            QCOMPARE(messages, QStringList());
        }
    }

    // A state gone before its page came: the answer is dropped without a crash.
    void goneBeforeTheAnswer()
    {
        // init() does not run between these passes, so the slow flag is set anew for each screen.
        for (const ListCase &list : listCases()) {
            serve(list);
            m_slowFirst = true;
            ProviderContainer container;
            grantOrders(container);
            // The temporary state is destroyed at the end of this statement, while its request is
            // still unanswered.
            list.make(&container)->start(QVariantMap());
            QTRY_COMPARE(pagesAsked(list).size(), 1);
            // Outlasts the 300 delay, so the answer comes while the container is still alive but
            // the state is gone.
            QTest::qWait(400);
            m_session.server().clearRequests();
        }
    }

private:
    // The handler reads the flags when a request arrives, not when the route is set up, so steps
    // can change the answers midway. It copies the list case because it outlives this call.
    void serve(const ListCase &list)
    {
        m_session.server()
            .on("POST", list.path)
            .replyWith([this, list](const RecordedRequest &request, FakeRoute &route) {
                const qint64 number = Json::parse(request.body.toStdString()).value("pageNumber", qint64(1));
                if (m_failing) {
                    // The refusal is in the body, with success false under HTTP status 200, so the
                    // screen has to read it there.
                    route.reply(200, {{"success", false}, {"message", "down"}});
                    return;
                }
                qint64 total = m_total;
                if (m_slowFirst) {
                    // The late answer holds five rows: had it been taken, the list would show them.
                    m_slowFirst = false;
                    // Must stay shorter than the waits of 500 and 400 in the tests.
                    route.delay(300);
                    total = 5;
                }
                // An explicit array, so that an empty page is sent as [] and not as null.
                Json rows = Json::array();
                // Page 2 of size 10 runs i from 10 to 19 and makes rows 11 to 20. With a total of
                // 25, page 3 stops after row 25.
                for (qint64 i = (number - 1) * list.pageSize; i < std::min(total, number * list.pageSize);
                     ++i)
                    rows.push_back(list.row(i + 1));
                // totalPages rounds up: 25 rows at 10 a page give 34 / 10 = 3, and no rows give 9
                // / 10 = 0.
                route.reply(200,
                    {{"success", true}, {"message", "OK"},
                        {"data",
                            {{"pageNo", number}, {"totalCount", total},
                                {"totalPages", (total + list.pageSize - 1) / list.pageSize},
                                {"rows", rows}}}});
            });
    }

    // The orders load only with "LAB_ORDR:VIEW".
    void grantOrders(ProviderContainer &container)
    {
        m_session.server()
            .on("GET", "/user/v1/capabilities")
            .reply(200, {{"success", true}, {"data", {"PDR:P1:LAB_ORDR:*"}}});
        // Waits for the capabilities to be in the container before a state is made from it.
        test::await(container.read(capabilityServiceProvider)->loadCapabilities({}));
        m_session.server().clearRequests();
    }

    // Lists pages in the order recorded. A body without a page number counts as 0 here, though the
    // server answers it as page 1, so the omission shows up in the comparison.
    QStringList pagesAsked(const ListCase &list)
    {
        QStringList pages;
        for (const RecordedRequest &request : m_session.server().requests())
            if (request.path == list.path)
                pages << QString::number(
                    Json::parse(request.body.toStdString()).value("pageNumber", qint64(0)));
        return pages;
    }

    test::LoopbackSession m_session{kEndpoints};
    qint64 m_total = 25;
    bool m_failing = false;
    // Used up by the first page answered, so only one answer per "slow" step is late.
    bool m_slowFirst = false;
};

// Creates the application object before the test object, so Qt is running when m_session is
// constructed.
QTEST_MAIN(ListContractTest)
#include "test_listcontract.moc"
