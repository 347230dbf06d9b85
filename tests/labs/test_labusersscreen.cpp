// The lab users screen's state against the loopback backend: the preset from the location, the
// badge and the search body, the debounced search, paging, a dropped stale answer, the controls
// by capability, the empty state, the failures and creating, updating and deleting a user.

#include "backend/capabilities/capabilityservice.h"
#include "backend/providercontainer.h"
#include "labs/users/labusersscreenstate.h"
#include "labs/users/usercard.h"
#include "shell/feedback/presentationrequest.h"

#include "awaittask.h"
#include "loopbacksession.h"

#include <QSignalSpy>
#include <QtTest>

#include <nlohmann/json.hpp>

using namespace halvo;
using test::FakeRoute;
using test::RecordedRequest;

namespace {

// Endpoint table handed to the loopback session. The search path the tests expect is the service
// endpoint joined with the entry: "/user" plus "/v1/users/search" gives kSearch. Updating and
// deleting share "/v1/users" and append the user's id, as in "/user/v1/users/u9".
const Json kEndpoints = {{"endpoints",
    {{"user",
        {{"serviceEndpoint", "/user"},
            {"endpoints",
                {{"getUsers", "/v1/users/search"}, {"updateProviderUser", "/v1/users"},
                    {"deleteProviderUser", "/v1/users"}}}}}}}};

// Must stay equal to the joined table entry above, because the routes and the request counts both
// match on the full path.
const QString kSearch = QStringLiteral("/user/v1/users/search");
const QString kOptions = QStringLiteral("/user/data/v1/options/user");

// Builds one page of a successful search answer, cut from an imagined list of `total` users with
// ids from u1 upwards. With 15 per page, page(2, 20) holds u16 to u20.
Json page(qint64 number, qint64 total)
{
    // Taken from the screen state itself, so the rows served and the size the screen asks for
    // cannot drift apart.
    const qint64 size = LabUsersScreenState::pageSize;
    Json rows = Json::array();
    // Pages count from 1 and rows from 0. For page 2 of 20, i runs from 15 up to min(20, 30),
    // which gives five rows; a page past the end, or a total of 0, gives an empty array.
    for (qint64 i = (number - 1) * size; i < std::min(total, number * size); ++i)
        rows.push_back({{"id", "u" + std::to_string(i + 1)}, {"name", "User " + std::to_string(i + 1)}});
    // totalPages is rounded up: (20 + 14) / 15 is 2, while a total of 0 gives 14 / 15, which is 0
    // pages.
    return {{"success", true}, {"message", "OK"},
        {"data",
            {{"pageNo", number}, {"totalCount", total}, {"totalPages", (total + size - 1) / size},
                {"rows", rows}}}};
}

} // namespace

// Each case builds its own LabUsersScreenState on the shared container, drives it through its
// public calls and waits for the paging to settle. It then checks two sides: what the state now
// shows, and what the loopback server recorded. The server, container and m_total outlive a single
// case, so init() puts the default routes and total back before each one, and a case that needs
// another answer registers its route again over the default.
class LabUsersScreenTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and every data row. paging() also calls it
    // directly, to bring back the normal search answer after a failure.
    void init()
    {
        m_session.newCase();
        // capabilitiesAndEmptyState() lowers this total, so it has to be restored for the cases
        // that follow.
        m_total = 20;
        // The answer is built per request and reads m_total at that moment. A test can therefore
        // change the total between two loads without registering the route again.
        m_server.on("POST", kSearch).replyWith([this](const RecordedRequest &request, FakeRoute &route) {
            route.reply(200, page(request.json().value("pageNumber", 1), m_total));
        });
        m_server.on("GET", kOptions)
            .reply(200,
                Json::array(
                    {{{"name", "roles"}, {"options", {{{"label", "Admin"}, {"value", "LAB_ADMIN"}}}}}}));
    }

    // The location's "status" and "role" preset the first body and the badge.
    void presetAndBody_data()
    {
        // The bodies are compared as text, so key order counts as well as values. An unset status
        // is sent as null, whereas "roles" is left out entirely when no role is chosen and sits
        // before "status" when one is.
        QTest::addColumn<QVariantMap>("query");
        QTest::addColumn<int>("badge");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("none") << QVariantMap() << 0
                              << QByteArray(
                                     R"({"entity":"LAB","entityId":"lab_3f9a","pageNumber":1,"pageSize":15,)"
                                     R"("queryString":null,"status":null,"sortOn":null,"sortOrder":"asc"})");
        QTest::newRow("status")
            << QVariantMap{{"status", "ACTIVE"}} << 1
            << QByteArray(R"({"entity":"LAB","entityId":"lab_3f9a","pageNumber":1,"pageSize":15,)"
                          R"("queryString":null,"status":"ACTIVE","sortOn":null,"sortOrder":"asc"})");
        QTest::newRow("status and role")
            << QVariantMap{{"status", "ACTIVE"}, {"role", "PHLEBOTOMIST"}} << 2
            << QByteArray(R"({"entity":"LAB","entityId":"lab_3f9a","pageNumber":1,"pageSize":15,)"
                          R"("queryString":null,"roles":["PHLEBOTOMIST"],"status":"ACTIVE","sortOn":null,)"
                          R"("sortOrder":"asc"})");
    }
    void presetAndBody()
    {
        QFETCH(QVariantMap, query);
        QFETCH(int, badge);
        QFETCH(QByteArray, body);
        LabUsersScreenState state(&m_container);
        state.setLabId(QStringLiteral("lab_3f9a"));
        state.start(query);
        waitIdle(state);
        QCOMPARE(state.appliedFilterCount(), badge);
        QCOMPARE(QByteArray::fromStdString(lastSearch().dump()), body);
        QCOMPARE(state.totalText(), QStringLiteral("20 total users"));
        // Retried rather than compared at once, since the options come from a request of their own
        // and waitIdle() watches only the paging.
        QTRY_COMPARE(state.options().size(), 1);

        // A changed sort order alone refetches from page 1 and leaves the badge.
        UserFilterValues values = state.filters();
        // The sort order is part of the filter values but not of the badge count: with status and
        // role preset, the badge stays at 2 after this change.
        values.sortOrder = QStringLiteral("desc");
        state.applyFilters(values);
        waitIdle(state);
        QCOMPARE(state.appliedFilterCount(), badge);
        QCOMPARE(lastSearch().at("sortOrder"), "desc");
        QCOMPARE(lastSearch().at("pageNumber"), 1);
    }

    void debounceAndClear()
    {
        LabUsersScreenState state(&m_container);
        state.start({});
        waitIdle(state);
        // Forgets the opening search, so the counts below start from 0.
        m_server.clearRequests();
        // Each edit starts the delay again; no sleep between them, which a loaded machine could
        // stretch past the delay.
        for (const char *text : {"r", "ra", "rav"}) {
            state.searchEdited(QString::fromLatin1(text));
            // Lets due events run between the edits, so a search sent without any delay would have
            // a chance to show up in the count of 0 below.
            QCoreApplication::processEvents();
        }
        QVERIFY(state.showsClearButton());
        QCOMPARE(searches(), 0);
        QTRY_COMPARE(searches(), 1);
        QCOMPARE(lastSearch().at("queryString"), "rav");
        waitIdle(state);
        // Typing then clearing: one search with no text, none later with the typed text.
        state.searchEdited(QStringLiteral("ravi"));
        state.clearSearch();
        QVERIFY(!state.showsClearButton());
        QTRY_COMPARE(searches(), 2);
        QCOMPARE(lastSearch().at("queryString"), nullptr);
        // Waits past the full delay, so that a timer left over from typing "ravi" would have fired
        // and raised the count to 3.
        QTest::qWait(LabUsersScreenState::searchDelayMs + 100);
        QCOMPARE(searches(), 2);
    }

    // Two pages: the first scroll to the end loads page 2, later ones nothing; a failed page is
    // asked for again.
    void paging()
    {
        LabUsersScreenState state(&m_container);
        state.start({});
        waitIdle(state);
        state.scrolled(100, 1000);
        // Still only the opening search: position 100 of 1000 is too far from the end to ask for
        // more, while 850 of 1000 below does.
        QCOMPARE(searches(), 1);
        m_server.on("POST", kSearch).reply(500, {{"success", false}});
        state.scrolled(850, 1000);
        waitIdle(state);
        // The failed second page leaves the first 15 users listed, and the paging has not moved
        // on, so the next scroll asks for page 2 again.
        QCOMPARE(state.users().size(), std::size_t(15));
        init();
        state.scrolled(850, 1000);
        QVERIFY(state.loadingMore());
        // Scrolls again while page 2 is still on its way. The list ends at 15 + 5 = 20 users, so
        // the page was added just once.
        state.scrolled(1000, 1000);
        waitIdle(state);
        QCOMPARE(lastSearch().at("pageNumber"), 2);
        QCOMPARE(state.users().size(), std::size_t(20));
        const int asked = searches();
        state.scrolled(1000, 1000);
        waitIdle(state);
        QCOMPARE(searches(), asked);
    }

    // A reset while a load runs: the older answer is dropped.
    void staleAnswerIsDropped()
    {
        // Makes the answers arrive in reverse order: the opening search, with a null queryString,
        // is held back 400 ms, while the later search for "x" is answered at once with one user.
        m_server.on("POST", kSearch).replyWith([](const RecordedRequest &request, FakeRoute &route) {
            if (request.json().at("queryString").is_null())
                route.reply(200, page(1, 20)).delay(400);
            else
                route.reply(200, page(1, 1));
        });
        LabUsersScreenState state(&m_container);
        state.start({});
        state.searchEdited(QStringLiteral("x"));
        QTRY_COMPARE(searches(), 2);
        waitIdle(state);
        // Longer than the 400 ms hold, so the older answer has had time to arrive. Had it been
        // applied, the list would show 15 users and a total of 20.
        QTest::qWait(500);
        QCOMPARE(state.users().size(), std::size_t(1));
        QCOMPARE(state.totalCount(), 1);
    }

    // The controls follow the capabilities; the empty state's choice.
    void capabilitiesAndEmptyState_data()
    {
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<bool>("search");
        QTest::addColumn<QString>("empty"); // title|button
        QTest::newRow("all, nothing sought") << QStringList{"USER_MGMT:CREATE", "USER_MGMT:UPDATE",
            "USER_MGMT:DEACTIVATE"} << false << "No users yet|Add User";
        QTest::newRow("none, nothing sought") << QStringList{"LAB_ORDR:VIEW"} << false << "No users yet|";
        QTest::newRow("none, a search")
            << QStringList{"LAB_ORDR:VIEW"} << true << "No users found|Clear filters";
    }
    void capabilitiesAndEmptyState()
    {
        QFETCH(QStringList, held);
        QFETCH(bool, search);
        QFETCH(QString, empty);
        m_total = 0;
        // Done before the state is built, so the first load already runs with these capabilities
        // in the container.
        grant(held);
        LabUsersScreenState state(&m_container);
        state.start({});
        waitIdle(state);
        QCOMPARE(state.canCreate(), held.contains("USER_MGMT:CREATE"));
        QCOMPARE(state.canEdit(), held.contains("USER_MGMT:UPDATE"));
        QCOMPARE(state.canDelete(), held.contains("USER_MGMT:DEACTIVATE"));
        if (search) {
            state.searchEdited(QStringLiteral("zzz"));
            // The typed text becomes the query only after the search delay. Without this wait,
            // waitIdle() would return at once, because no load has started yet.
            QTRY_VERIFY(state.query().has_value());
            waitIdle(state);
        }
        QCOMPARE(state.contentArea(), ScreenState::ContentArea::Empty);
        QCOMPARE(state.emptyTitle() + u'|' + state.emptyActionLabel(), empty);
        if (search) {
            state.emptyAction();
            waitIdle(state);
            QCOMPARE(state.query(), std::nullopt);
            QCOMPARE(state.searchText(), QString());
            QCOMPARE(state.emptyTitle(), QStringLiteral("No users yet"));
        }
        // Capabilities that change later reach the cards.
        m_total = 2;
        grant({QStringLiteral("USER_MGMT:UPDATE")});
        state.reload();
        waitIdle(state);
        QVERIFY(state.canEdit());
        // Reads the card through the model, as a view would, to show that the new capabilities
        // reach the row data and not just the state's own flags.
        const auto card = state.rowsModel()->data(state.rowsModel()->index(0), PagedRowsModel::RowRole);
        QVERIFY(card.value<UserCardModel>().canEdit);
        QVERIFY(!card.value<UserCardModel>().canDelete);
    }

    void searchFailures_data()
    {
        // Three sources of the message: a refusal shows the envelope's own text, a bad status or
        // unreadable body gives "Error posting data", and a readable envelope with data of the
        // wrong shape gives "Error loading users". The 500 row answers with success true, so the
        // status has to win over the body.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << "refused"
                                 << "Not allowed";
        QTest::newRow("500") << "500"
                             << "Error posting data";
        QTest::newRow("not JSON") << "text"
                                  << "Error posting data";
        QTest::newRow("a row that is not an object") << "row"
                                                     << "Error loading users";
        QTest::newRow("no rows") << "no-rows"
                                 << "Error loading users";
        QTest::newRow("a list, not a page") << "list"
                                            << "Error loading users";
    }
    void searchFailures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        FakeRoute &route = m_server.on("POST", kSearch);
        if (kind == u"refused")
            route.reply(200, {{"success", false}, {"message", "Not allowed"}});
        else if (kind == u"500")
            route.reply(500, {{"success", true}});
        else if (kind == u"text")
            route.replyText(200, "<html/>");
        else if (kind == u"row")
            route.reply(200,
                {{"success", true},
                    {"data", {{"pageNo", 1}, {"totalPages", 1}, {"totalCount", 1}, {"rows", {1}}}}});
        else if (kind == u"list")
            route.reply(200, {{"success", true}, {"data", Json::array()}});
        else
            route.reply(
                200, {{"success", true}, {"data", {{"pageNo", 1}, {"totalPages", 1}, {"totalCount", 1}}}});
        // The options fail too, yet exactly one message is expected below, the one for the search.
        m_server.on("GET", kOptions).reply(500, {{"success", false}});
        LabUsersScreenState state(&m_container);
        QSignalSpy messages(&state, &LabUsersScreenState::messageShown);
        state.start({});
        waitIdle(state);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), message);
        QCOMPARE(messages.at(0).at(1).toBool(), false);
        // Nothing listed: the error view, not "No users yet"; its retry starts again.
        QCOMPARE(state.contentArea(), ScreenState::ContentArea::Error);
        QVERIFY(state.hasError());
        QCOMPARE(state.errorTitle(), QStringLiteral("Couldn't load users"));
        // The failed load did not advance the paging, so a retry asks for page 1.
        QCOMPARE(state.paging().nextPage(), 1);
        QTest::qWait(50);
        QVERIFY(state.options().isEmpty());
        m_server.on("POST", kSearch).reply(200, page(1, 0));
        state.reload();
        // Checked before the event loop runs again, so reload() itself must switch the view from
        // the error to loading.
        QCOMPARE(state.contentArea(), ScreenState::ContentArea::Loading);
        waitIdle(state);
        QCOMPARE(state.contentArea(), ScreenState::ContentArea::Empty);
        QVERIFY(!state.hasError());
    }

    // Create, update and delete: the body, the reload after success, the envelope's message, and
    // "An error occurred: " for a call that throws (no route for the path).
    void writes_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("success");
        const QByteArray ok = R"({"success":true,"message":"Saved","data":{"id":"u9"}})";
        const QByteArray refused = R"({"success":false,"message":"Email already in use"})";
        QTest::newRow("create") << "create" << 200 << ok << "Saved" << true;
        QTest::newRow("create refused") << "create" << 200 << refused << "Email already in use" << false;
        QTest::newRow("update") << "update" << 200 << ok << "Saved" << true;
        // The body says success, but the 500 status decides: the message is the general one and no
        // reload follows.
        QTest::newRow("update 500") << "update" << 500 << ok << "Error posting data" << false;
        QTest::newRow("delete") << "delete" << 200 << QByteArray(R"({"success":true,"message":"Deleted"})")
                                << "Deleted" << true;
        QTest::newRow("delete refused") << "delete" << 200 << refused << "Email already in use" << false;
    }
    void writes()
    {
        QFETCH(QString, op);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        QFETCH(bool, success);
        // Update and delete use the same path and differ only in the HTTP method chosen next.
        const QString path = op == u"create" ? QStringLiteral("/user/v1/register/providerUser")
                                             : QStringLiteral("/user/v1/users/u9");
        const QByteArray method = op == u"create" ? "POST" : op == u"update" ? "PUT" : "DELETE";
        m_server.on(method, path).reply(status, Json::parse(answer.toStdString()));
        LabUsersScreenState state(&m_container);
        state.setLabId(QStringLiteral("lab_3f9a"));
        QSignalSpy messages(&state, &LabUsersScreenState::messageShown);
        state.start({});
        waitIdle(state);
        // Drops the opening search, so that the count at the end covers only the reload caused by
        // the write.
        m_server.clearRequests();
        // A form with no existing user. Only the first name is filled in, so the expected create
        // body shows the form's defaults: null for id and password, empty text and an empty role
        // list.
        UserFormState form(std::nullopt, {});
        form.setFirstName(QStringLiteral("Asha"));
        Json map = form.userMap();
        if (op == u"update")
            map["id"] = "u9";
        // Added after the form's own keys, which is why entity and entityId come last in the
        // compared text.
        map["entity"] = "LAB";
        map["entityId"] = "lab_3f9a";
        if (op == u"create")
            test::await(state.createUser(map, nullptr));
        else if (op == u"update")
            test::await(state.updateUser(map, nullptr));
        else
            test::await(state.deleteUser(QStringLiteral("u9")));
        QVERIFY(!state.submitting());
        QCOMPARE(messages.last().at(0).toString(), message);
        QCOMPARE(messages.last().at(1).toBool(), success);
        const RecordedRequest sent = m_server.requests().at(0);
        QCOMPARE(sent.path, path);
        if (op == u"create")
            QCOMPARE(QByteArray::fromStdString(sent.json().dump()),
                QByteArray(R"({"id":null,"firstName":"Asha","lastName":"","email":"","phone":"","roles":[],)"
                           R"("password":null,"entity":"LAB","entityId":"lab_3f9a"})"));
        if (op == u"update")
            QCOMPARE(sent.json().at("id"), "u9");
        // A success reloads from page 1.
        QTRY_COMPARE(searches(), success ? 1 : 0);

        // With every route gone, the second write on the same state cannot succeed, whichever
        // operation the row tested first.
        m_server.clearRoutes();
        test::await(state.createUser(map, nullptr));
        QVERIFY2(messages.last().at(0).toString().startsWith(QStringLiteral("An error occurred: "))
                || messages.last().at(0).toString() == u"Error posting data",
            qPrintable(messages.last().at(0).toString()));
    }

private:
    // The body of the last search; the options are fetched beside it, in either order.
    nlohmann::ordered_json lastSearch() const { return m_server.lastRequestTo(kSearch).json(); }
    // Counts requests by path alone, so option fetches, capability loads and writes do not disturb
    // the number. It covers the time since the record was last cleared.
    int searches() const
    {
        int n = 0;
        for (const RecordedRequest &r : m_server.requests())
            n += r.path == kSearch;
        return n;
    }
    // Serves the given capabilities and loads them into the shared container, where a state
    // already built on it sees them too. The request record is cleared afterwards, so call this
    // before the requests a test means to count.
    void grant(const QStringList &held)
    {
        Json list = Json::array();
        for (const QString &c : held)
            list.push_back(c.toStdString());
        m_server.on("GET", "/user/v1/capabilities").reply(200, {{"success", true}, {"data", list}});
        test::await(m_container.read(capabilityServiceProvider)->loadCapabilities({}));
        m_server.clearRequests();
    }
    // Watches only the paging: running option fetches, writes and a search still waiting for its
    // delay all count as idle. On a timeout QTRY_VERIFY records the failure and returns from this
    // helper, not from the calling test.
    static void waitIdle(const LabUsersScreenState &state) { QTRY_VERIFY(!state.paging().loading()); }

    // Declared before m_server, which is a reference into it, and before the container, so that it
    // is built first and destroyed last.
    test::LoopbackSession m_session{kEndpoints};
    test::FakeBackend &m_server = m_session.server();
    ProviderContainer m_container;
    qint64 m_total = 20;
};

QTEST_MAIN(LabUsersScreenTest)
#include "test_labusersscreen.moc"
