// The labs directory's state against the loopback backend: the search body, paging, the
// debounced search, the reset rules, what the list area shows and the failures.

#include "labs/labcard.h"
#include "labs/labsscreenstate.h"
#include "shell/routing/router.h"

#include "awaittask.h"
#include "loopbacksession.h"

#include <QSignalSpy>
#include <QtTest>

#include <nlohmann/json.hpp>

using namespace halvo;
using test::FakeRoute;
using test::RecordedRequest;

namespace {

// Runs LabsScreenState without a window: each case builds a state, calls it as the page would, and
// checks both what it exposes and the requests that reached the loopback server. init() installs a
// search route that cuts pages out of m_total labs, and single cases replace that route to fail,
// delay or reshape the answer. Searches wait out a delay and filters are applied by a queued task,
// so a case first waits for the new value to arrive and then for loading to end. The endpoint
// table here gives the search its path, "/lab/v1" followed by "/search".
const Json kEndpoints = {
    {"endpoints", {{"lab", {{"serviceEndpoint", "/lab/v1"}, {"endpoints", {{"searchLabs", "/search"}}}}}}}};

// Must equal the two parts of kEndpoints joined, or the state's requests miss the routes set here.
const QString kSearch = QStringLiteral("/lab/v1/search");

// The number shows up in the name, so a test can tell from "Lab 40" that the fortieth row is in
// its place.
Json lab(int n)
{
    return {{"id", "lab-" + std::to_string(n)}, {"name", "Lab " + std::to_string(n)}, {"active", true},
        {"status", "ACTIVE"}};
}

// A page of `total` labs, `size` to a page.
Json page(qint64 number, qint64 total, qint64 size = LabsScreenState::pageSize)
{
    // Row indexes count from 0 and lab numbers from 1. Page 3 of 40 at 15 to a page runs i from 30
    // to 39 and holds Lab 31 to Lab 40; a page past the end has an empty array.
    Json rows = Json::array();
    for (qint64 i = (number - 1) * size; i < std::min(total, number * size); ++i)
        rows.push_back(lab(int(i) + 1));
    // The page count rounds up: 40 labs give (40 + 14) / 15 = 3, 15 give 29 / 15 = 1, and none
    // give 14 / 15 = 0.
    return {{"success", true}, {"message", "OK"},
        {"data",
            {{"pageNo", number}, {"totalCount", total}, {"totalPages", (total + size - 1) / size},
                {"rows", rows}}}};
}

// An envelope of one page with these rows.
Json pageOf(const Json &rows, qint64 total, qint64 pages = 1)
{
    // A null `rows` leaves the key out altogether, which is a different answer from an empty
    // array; the "no rows" failure depends on it.
    Json data = {{"pageNo", 1}, {"totalCount", total}, {"totalPages", pages}};
    if (!rows.is_null())
        data["rows"] = rows;
    return {{"success", true}, {"message", ""}, {"data", data}};
}

Json labNamed(const char *id, const char *name)
{
    // A null id leaves the key out, for a lab that has a name but no page to go to.
    Json row = {{"name", name}, {"active", true}};
    if (id)
        row["id"] = id;
    return row;
}

// The labs of the state, by name.
QStringList names(const LabsScreenState &state)
{
    QStringList out;
    for (const Lab &l : state.labs())
        out << l->name;
    return out;
}

} // namespace

// The cases share one loopback session, while each makes its own state, so nothing of a search or
// filter carries over. Counts such as one request after start() rely on init() giving every case
// and data row a fresh start.
class LabsScreenTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each case and each data row. Some cases also call it midway, to put
    // the working route back after a failure.
    void init()
    {
        m_session.newCase();
        m_total = 40;
        // The total is read when a request is answered, not when the route is set, so a test may
        // change m_total after init() and before start().
        m_server.on("POST", kSearch).replyWith([this](const RecordedRequest &request, FakeRoute &route) {
            route.reply(200, page(request.json().value("pageNumber", 1), m_total));
        });
    }

    // The body of each fetch: all seven keys, unset values as null.
    void body_data()
    {
        // Steps are "verb:argument" joined by "|". A filter's argument has four comma-separated
        // fields: active, status, sort field and sort order, where an empty one of the first three
        // stays unset.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray none = R"({"pageNumber":1,"pageSize":15,"active":null,"name":null,"status":null,)"
                                R"("sortOn":null,"sortOrder":"asc"})";
        QTest::newRow("first page") << "" << none;
        QTest::newRow("search as typed") << "search:  Sun  "
                                         << QByteArray(R"({"pageNumber":1,"pageSize":15,"active":null,)"
                                                       R"("name":"  Sun  ","status":null,"sortOn":null,)"
                                                       R"("sortOrder":"asc"})");
        QTest::newRow("filters and sort")
            << "filter:false,VERIFICATION_FAILED,email,desc"
            << QByteArray(R"({"pageNumber":1,"pageSize":15,"active":false,"name":null,)"
                          R"("status":"VERIFICATION_FAILED","sortOn":"email","sortOrder":"desc"})");
        // The quick sort replaces the sort field alone: the name, the active flag and the "desc"
        // set by the filter step are all still sent.
        QTest::newRow("search, filter, quick sort")
            << "search:kora|filter:true,,,desc|sort:createdAt"
            << QByteArray(R"({"pageNumber":1,"pageSize":15,"active":true,"name":"kora","status":null,)"
                          R"("sortOn":"createdAt","sortOrder":"desc"})");
        QTest::newRow("second page keeps the filters")
            << "filter:,ACTIVE,,asc|scroll"
            << QByteArray(R"({"pageNumber":2,"pageSize":15,"active":null,"name":null,"status":"ACTIVE",)"
                          R"("sortOn":null,"sortOrder":"asc"})");
        // Clearing drops the search text as well as the filters and the sort field; "desc" is the
        // one value that survives.
        QTest::newRow("clear filters keeps the order")
            << "search:x|filter:true,ARCHIVE,status,desc|clear-filters"
            << QByteArray(R"({"pageNumber":1,"pageSize":15,"active":null,"name":null,"status":null,)"
                          R"("sortOn":null,"sortOrder":"desc"})");
        // The "a" is committed first, so the second step shows the name going back to null, not
        // merely staying unset.
        QTest::newRow("empty search commits no name") << "search:a|search:" << none;
    }
    void body()
    {
        QFETCH(QString, steps);
        QFETCH(QByteArray, expected);
        LabsScreenState state;
        state.start();
        waitIdle(state);
        // Skipping empty parts makes the "" row run no step, so its check falls on the request
        // that start() sent.
        for (const QString &step : steps.split('|', Qt::SkipEmptyParts)) {
            const QString verb = step.section(':', 0, 0);
            // Takes everything after the first colon, spaces included, and gives an empty string
            // for "search:".
            const QString arg = step.section(':', 1);
            if (verb == u"search") {
                state.searchEdited(arg);
                // During the search delay nothing is loading yet, so the loading flag alone would
                // pass too early. The committed name shows that the delay is over; an empty text
                // is committed as no value.
                QTRY_VERIFY(!state.paging().loading()
                    && state.name() == (arg.isEmpty() ? std::nullopt : std::optional(arg)));
            } else if (verb == u"filter") {
                // "true,,,desc" splits into "true", "", "" and "desc". All four fields must be
                // written, since v[3] is read without a check.
                const QStringList v = arg.split(',');
                LabFilterValues values;
                if (!v[0].isEmpty())
                    values.active = v[0] == u"true";
                if (!v[1].isEmpty())
                    values.status = v[1];
                if (!v[2].isEmpty())
                    values.sortField = v[2];
                values.sortOrder = v[3];
                state.applyFilters(values);
                // The values arrive in a later task; without this wait the next step could run on
                // the old filters.
                QTRY_COMPARE(state.filters(), values);
            } else if (verb == u"sort") {
                state.chooseQuickSort(arg);
            } else if (verb == u"scroll") {
                // 200 short of the end, which is near enough to ask for page 2.
                state.scrolled(1000, 1200);
            } else if (verb == u"clear-filters") {
                state.clearFilters();
            }
            waitIdle(state);
        }
        // Compared as text, so the order of the keys counts as well as their values.
        QCOMPARE(QByteArray::fromStdString(m_server.lastRequest().json().dump()), expected);
    }

    // Pages append until the last one; then scrolling asks for nothing more.
    void pagingStopsAfterTheLastPage_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("requests");
        QTest::newRow("no labs") << 0 << 1;
        QTest::newRow("one lab") << 1 << 1;
        // A full page may also be the last. The page count of 1 has to stop the paging here, as
        // the number of rows gives no hint.
        QTest::newRow("one full page") << 15 << 1;
        // 15, 15 and 10 rows.
        QTest::newRow("three pages") << 40 << 3;
    }
    void pagingStopsAfterTheLastPage()
    {
        QFETCH(int, total);
        QFETCH(int, requests);
        m_total = total;
        LabsScreenState state;
        state.start();
        waitIdle(state);
        // More scrolls than any row needs: 40 labs take two after the first page, and the other
        // three must send nothing.
        for (int i = 0; i < 5; ++i) {
            state.scrolled(900, 1000);
            waitIdle(state);
        }
        QCOMPARE(m_server.requests().size(), requests);
        QCOMPARE(qsizetype(state.labs().size()), qsizetype(total));
        QCOMPARE(state.totalCount(), total);
        // Equal to the total, so the trailing loading cell is gone once the last page is in.
        QCOMPARE(state.rowsModel()->rowCount(), total);
        QCOMPARE(state.countText(), QString::number(total) + QStringLiteral(" labs found"));
        // An empty list has no last name to read. With 40 labs "Lab 40" at the end shows that the
        // pages were appended in order.
        if (total > 0)
            QCOMPARE(names(state).last(), QStringLiteral("Lab %1").arg(total));
    }

    // Far from the end nothing loads; a second scroll while a page loads asks for nothing.
    void scrollNearTheEndOnly()
    {
        LabsScreenState state;
        state.start();
        waitIdle(state);
        state.scrolled(100, 1000);
        QCOMPARE(m_server.requests().size(), 1);
        // 300 from the end is close enough, and the load begins within the call, so the checks
        // below need no wait.
        state.scrolled(700, 1000);
        QVERIFY(state.loadingMore());
        QCOMPARE(state.rowsModel()->rowCount(), 16); // the trailing "Loading more labs..." cell
        QVERIFY(
            state.rowsModel()->data(state.rowsModel()->index(15), PagedRowsModel::LoadingCellRole).toBool());
        // The page asked for above is still on its way, so this call must be ignored; a second
        // fetch would show as a third request.
        state.scrolled(1000, 1000);
        waitIdle(state);
        QCOMPARE(m_server.requests().size(), 2);
        QCOMPARE(state.rowsModel()->rowCount(), 30);
    }

    // The error view is for a failure with nothing listed. Here 15 labs are already shown, so they
    // stay and the failure is told by one message only.
    void failedNextPageKeepsTheListAndRetriesThePage()
    {
        LabsScreenState state;
        QSignalSpy messages(&state, &LabsScreenState::messageShown);
        state.start();
        waitIdle(state);
        // The HTTP status is 200; it is the false "success" that makes this a failure, and the
        // server's own message is the one shown.
        m_server.on("POST", kSearch).reply(200, {{"success", false}, {"message", "Search is down"}});
        state.scrolled(1000, 1000);
        waitIdle(state);
        QCOMPARE(state.labs().size(), std::size_t(15));
        QCOMPARE(state.errorMessage(), QStringLiteral("Search is down"));
        QCOMPARE(state.contentArea(), ScreenState::ContentArea::Content);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Search is down"));
        QCOMPARE(messages.at(0).at(1).toBool(), false);

        // Puts the working route back, leaving the state and its 15 labs as they are.
        init();
        state.scrolled(1000, 1000);
        waitIdle(state);
        // Page 2 again and not 3: a failed page does not move the paging on.
        QCOMPARE(m_server.lastRequest().json().at("pageNumber"), 2);
        QCOMPARE(state.labs().size(), std::size_t(30));
        QVERIFY(!state.hasError());
    }

    // Keystrokes within the delay give one fetch with the last text; the clear button fetches at
    // once.
    void debouncedSearchAndClear()
    {
        LabsScreenState state;
        state.start();
        waitIdle(state);
        // Drops the first page's request, so the counts below are those of the search alone.
        m_server.clearRequests();
        for (const char *text : {"S", "Su", "Sun", "Sunr"}) {
            state.searchEdited(QString::fromLatin1(text));
            // Shorter than the search delay, so each keystroke finds the previous one still
            // pending.
            QTest::qWait(60);
        }
        // The button follows the typed text: it shows before the search has been sent.
        QVERIFY(state.showsClearButton());
        QCOMPARE(m_server.requests().size(), 0);
        QTRY_COMPARE(m_server.requests().size(), 1);
        QCOMPARE(m_server.lastRequest().json().at("name"), "Sunr");
        waitIdle(state);

        // Typing and clearing at once: the clear fetches now, and the typed text never comes back.
        state.searchEdited(QStringLiteral("Sunrise"));
        // Called before the event loop runs again, so the "Sunrise" search is still pending and
        // has to be cancelled here.
        state.clearSearch();
        QVERIFY(!state.showsClearButton());
        QCOMPARE(state.searchText(), QString());
        QTRY_COMPARE(m_server.requests().size(), 2);
        QCOMPARE(m_server.lastRequest().json().at("name"), nullptr);
        // Waits past the delay, when a search that had not been cancelled would have sent a third
        // request.
        QTest::qWait(LabsScreenState::searchDelayMs + 100);
        QCOMPARE(m_server.requests().size(), 2);
        QCOMPARE(state.name(), std::nullopt);
    }

    // The state ends its pending search with it.
    void pendingSearchEndsWithTheState()
    {
        // The state is never started, so a request seen at the end could only come from the
        // pending search.
        auto *state = new LabsScreenState;
        state->searchEdited(QStringLiteral("Sun"));
        delete state;
        QTest::qWait(LabsScreenState::searchDelayMs + 100);
        QCOMPARE(m_server.requests().size(), 0);
    }

    // A reset while a load runs: the older answer is dropped, only the new rows are listed.
    void staleAnswerAfterAResetIsDropped()
    {
        // The search without a name answers after 400 ms and the named one at once, so the older
        // answer comes in last.
        m_server.on("POST", kSearch).replyWith([this](const RecordedRequest &request, FakeRoute &route) {
            const Json body = request.json();
            if (body.at("name").is_null()) {
                route.reply(200, page(1, m_total)).delay(400);
                return;
            }
            route.reply(200, pageOf(Json::array({labNamed("k", "Koramangala")}), 1));
        });
        LabsScreenState state;
        state.start();
        QVERIFY(state.loading());
        state.searchEdited(QStringLiteral("kora"));
        // The second request goes out without waiting for the first to be answered.
        QTRY_COMPARE(m_server.requests().size(), 2);
        QTRY_VERIFY(!state.loading());
        QCOMPARE(names(state), QStringList{"Koramangala"});
        QTest::qWait(500); // the first answer arrives now and is dropped
        QCOMPARE(names(state), QStringList{"Koramangala"});
        // The late answer reports 40 labs; a total of 1 shows that it changed neither the rows nor
        // the count.
        QCOMPARE(state.totalCount(), 1);
        QVERIFY(!state.loading());
    }

    // The panel's values are applied in a task after the callback returns.
    void filterApplyIsQueued()
    {
        LabsScreenState state;
        state.start();
        waitIdle(state);
        LabFilterValues values;
        values.status = QStringLiteral("ACTIVE");
        state.applyFilters(values);
        // Still the defaults, and no new request: applyFilters() returns before anything has
        // changed.
        QCOMPARE(state.filters(), LabFilterValues());
        QCOMPARE(m_server.requests().size(), 1);
        QTRY_COMPARE(state.filters(), values);
        waitIdle(state);
        QCOMPARE(m_server.requests().size(), 2);
        // Applying the same values again still starts from page 1.
        state.applyFilters(values);
        QTRY_COMPARE(m_server.requests().size(), 3);
    }

    // What the list area shows, the empty state's choice and the filter dot.
    void emptyStateAndFilterDot_data()
    {
        // "dot" tells whether the filter button is marked. "empty" holds the title, message and
        // action label of the empty state, joined by "|".
        QTest::addColumn<QString>("set");
        QTest::addColumn<bool>("dot");
        QTest::addColumn<QString>("empty");
        QTest::newRow("nothing set") << "" << false
                                     << "No labs yet|Get started by creating your first lab.|Create Lab";
        QTest::newRow("only a sort field")
            << "sort" << false << "No labs yet|Get started by creating your first lab.|Create Lab";
        // The account status lights the dot but still counts as an empty directory, so "Create
        // Lab" is offered; only a verification status or a search turns the offer into "Clear
        // filters".
        QTest::newRow("only the account status")
            << "active" << true << "No labs yet|Get started by creating your first lab.|Create Lab";
        QTest::newRow("a verification status")
            << "status" << true << "No labs found|Try adjusting your search or filters.|Clear filters";
        QTest::newRow("a search") << "name" << false
                                  << "No labs found|Try adjusting your search or filters.|Clear filters";
    }
    void emptyStateAndFilterDot()
    {
        QFETCH(QString, set);
        QFETCH(bool, dot);
        QFETCH(QString, empty);
        m_total = 0;
        LabsScreenState state;
        state.start();
        // Read right after start(): the area must say "loading" at once, or the empty state would
        // flash before the first answer.
        QCOMPARE(state.contentArea(), ScreenState::ContentArea::Loading);
        waitIdle(state);
        LabFilterValues values;
        if (set == u"sort")
            values.sortField = QStringLiteral("status");
        if (set == u"active")
            values.active = false;
        if (set == u"status")
            values.status = QStringLiteral("ARCHIVE");
        if (set == u"name") {
            state.searchEdited(QStringLiteral("zzz"));
            // The committed name marks the end of the search delay; until then the state is idle
            // and waitIdle() would pass at once.
            QTRY_VERIFY(state.name().has_value());
        } else {
            state.applyFilters(values);
            QTRY_COMPARE(state.filters(), values);
        }
        waitIdle(state);
        QCOMPARE(state.filterDot(), dot);
        QCOMPARE(state.contentArea(), ScreenState::ContentArea::Empty);
        QCOMPARE(QStringList({state.emptyTitle(), state.emptyMessage(), state.emptyActionLabel()}).join('|'),
            empty);

        // The action: "Create Lab" pushes the create page; "Clear filters" clears all but the order.
        Router::instance()->go(QStringLiteral("/labs"));
        // Read before the action runs, because clearing the filters changes the offer itself.
        const bool create = state.offersCreate();
        state.emptyAction();
        if (create) {
            QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/lab/create"));
            // The create page is pushed on top of "/labs", so there is a page to go back to.
            QVERIFY(Router::instance()->canPop());
        } else {
            waitIdle(state);
            // Equal to the defaults in full, order included, because no row of this test changes
            // the order.
            QCOMPARE(state.filters(), LabFilterValues());
            QCOMPARE(state.name(), std::nullopt);
            QCOMPARE(state.searchText(), QString());
            QVERIFY(!state.filterDot());
            QCOMPARE(state.emptyActionLabel(), QStringLiteral("Create Lab"));
        }
    }

    // Each failure shows its message and, with nothing listed, the error view; the search text
    // and the filters stay.
    void failures_data()
    {
        // "kind" picks the server's answer, "error" must occur within the state's error text, and
        // "message" is how the shown message must begin.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << "refused"
                                 << "No access to labs"
                                 << "No access to labs";
        // The answer's own "boom" is not shown; a server error gets the same fixed text as an
        // answer that is not JSON.
        QTest::newRow("server error") << "500"
                                      << "Error posting data"
                                      << "Error posting data";
        QTest::newRow("not JSON") << "text"
                                  << "Error posting data"
                                  << "Error posting data";
        // The rest of the text comes from the JSON error, so the row checks only the quoted key
        // and the fixed beginning.
        QTest::newRow("a row without a name") << "row"
                                              << "\"name\""
                                              << "Error loading labs: ";
        QTest::newRow("no rows") << "no-rows"
                                 << "the answer has no rows"
                                 << "Error loading labs: the answer has no rows";
        QTest::newRow("a list, not a page") << "list"
                                            << "the answer holds no page"
                                            << "Error loading labs: the answer holds no page";
        QTest::newRow("success without data") << "no-data"
                                              << "the answer holds no page"
                                              << "Error loading labs: the answer holds no page";
    }
    void failures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, error);
        QFETCH(QString, message);
        LabsScreenState state;
        QSignalSpy messages(&state, &LabsScreenState::messageShown);
        state.start();
        waitIdle(state);
        LabFilterValues values;
        values.status = QStringLiteral("ACTIVE");
        values.sortField = QStringLiteral("name");
        state.applyFilters(values);
        QTRY_COMPARE(state.filters(), values);
        waitIdle(state);
        // The text is only pending here. Its request leaves after the delay, once the event loop
        // runs, so the failing answer set below is in place by then.
        state.searchEdited(QStringLiteral("Lab"));
        // Replaces the page route of init(); the branches below fill in the new answer through
        // this reference.
        FakeRoute &route = m_server.on("POST", kSearch);
        if (kind == u"refused")
            route.reply(200, {{"success", false}, {"message", "No access to labs"}});
        else if (kind == u"500")
            route.reply(500, {{"success", false}, {"message", "boom"}});
        else if (kind == u"text")
            route.replyText(200, "<html>gateway</html>");
        else if (kind == u"row")
            route.reply(200, pageOf(Json::array({lab(1), Json{{"id", "x"}, {"active", true}}}), 2));
        else if (kind == u"list")
            route.reply(200, {{"success", true}, {"message", ""}, {"data", Json::array({lab(1)})}});
        else if (kind == u"no-data")
            route.reply(200, {{"success", true}, {"message", "none"}, {"data", nullptr}});
        else
            route.reply(200, pageOf(Json(), 0, 0));
        // Makes sure the failing search has really been sent before waiting for it to end.
        QTRY_VERIFY(state.name().has_value());
        waitIdle(state);
        QVERIFY2(state.errorMessage().contains(error), qPrintable(state.errorMessage()));
        QVERIFY(!messages.isEmpty());
        const QString shown = messages.last().at(0).toString();
        // A prefix check, because the "row" kind knows only the beginning of its message.
        QVERIFY2(shown.startsWith(message), qPrintable(shown));
        QCOMPARE(messages.last().at(1).toBool(), false);
        // A refused row fails its whole page.
        QVERIFY(state.labs().empty());
        QCOMPARE(state.contentArea(), ScreenState::ContentArea::Error);
        QCOMPARE(state.errorTitle(), QStringLiteral("Couldn't load labs"));
        QCOMPARE(state.searchText(), QStringLiteral("Lab"));
        QCOMPARE(state.filters(), values);

        // "Try again" starts from page 1 with the same search and filters.
        init();
        // The old error is cleared within the call, so the area goes straight from the error view
        // to loading.
        state.reload();
        QCOMPARE(state.contentArea(), ScreenState::ContentArea::Loading);
        QVERIFY(!state.hasError());
        waitIdle(state);
        QCOMPARE(state.contentArea(), ScreenState::ContentArea::Content);
        const Json sent = m_server.lastRequest().json();
        // The search and the filter set before the failure go out again without being entered
        // anew.
        QCOMPARE(sent.at("name"), "Lab");
        QCOMPARE(sent.at("status"), "ACTIVE");
    }

    // A success without a page is no empty directory: the error view, and the page is asked again.
    void successWithoutData()
    {
        m_server.on("POST", kSearch).reply(200, {{"success", true}, {"message", "none"}, {"data", nullptr}});
        LabsScreenState state;
        state.start();
        waitIdle(state);
        QVERIFY(state.hasError());
        QCOMPARE(state.contentArea(), ScreenState::ContentArea::Error);
        // The failed answer counts as no page, so a retry begins with the first.
        QCOMPARE(state.paging().nextPage(), 1);
    }

    // A card goes to its lab's page, the identifier as one encoded segment.
    void openLab()
    {
        m_server.on("POST", kSearch)
            .reply(200, pageOf(Json::array({labNamed("lab 7/b", "Odd"), labNamed(nullptr, "No id")}), 2));
        LabsScreenState state;
        state.start();
        waitIdle(state);
        Router::instance()->go(QStringLiteral("/labs"));
        // The space becomes %20 and the slash %2F. A bare slash would split the identifier into
        // two segments and lead to another route.
        state.openLab(0);
        QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs/lab%207%2Fb"));
        // A lab's page replaces the directory instead of being pushed over it, unlike the create
        // page.
        QVERIFY(!Router::instance()->canPop());
        Router::instance()->go(QStringLiteral("/labs"));
        // Row 1 has no identifier and row 5 is beyond the two listed. Both calls must leave the
        // location alone.
        state.openLab(1);
        state.openLab(5);
        QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs"));
    }

    // The layout by the window's width.
    void layout_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("aspect");
        QTest::addColumn<int>("placeholders");
        QTest::addColumn<bool>("filterLabel");
        // The rows sit on both sides of each edge: a width of 600 is still a phone and 601 a
        // tablet, 900 still a tablet and 901 a desktop. An aspect of 0 goes with the single
        // column, and six placeholders fill whole rows of two or three.
        QTest::newRow("phone 480") << 480.0 << 1 << 0.0 << 5 << false;
        QTest::newRow("phone 600") << 600.0 << 1 << 0.0 << 5 << false;
        QTest::newRow("tablet 601") << 601.0 << 2 << 0.9 << 6 << false;
        QTest::newRow("tablet 900") << 900.0 << 2 << 0.9 << 6 << false;
        QTest::newRow("desktop 901") << 901.0 << 3 << 1.1 << 6 << true;
    }
    void layout()
    {
        QFETCH(double, width);
        QFETCH(int, columns);
        QFETCH(double, aspect);
        QFETCH(int, placeholders);
        QFETCH(bool, filterLabel);
        // Declared before the state, so it is destroyed after it; the state is given a pointer to
        // it.
        ResponsiveContext media;
        media.setScreenWidth(width);
        LabsScreenState state;
        state.setMedia(&media);
        // The layout values depend on the width alone, so the state is not started and no search
        // is sent.
        QCOMPARE(state.columns(), columns);
        QCOMPARE(state.cellAspect(), aspect);
        QCOMPARE(state.skeletonCount(), placeholders);
        QCOMPARE(state.showsFilterLabel(), filterLabel);
        // The long hint goes with the labelled filter button, which only the desktop width shows.
        QCOMPARE(state.searchHint(),
            filterLabel ? QStringLiteral("Search labs by name, email, or location...")
                        : QStringLiteral("Search labs..."));
    }

    void quickSort()
    {
        LabsScreenState state;
        // With no sort field chosen the label still reads "Name", although the search then sends a
        // null "sortOn".
        QCOMPARE(state.quickSortLabel(), QStringLiteral("Sort by Name"));
        state.chooseQuickSort(QStringLiteral("createdAt"));
        QCOMPARE(state.quickSortLabel(), QStringLiteral("Sort by Date"));
        QCOMPARE(state.filters().sortOrder, QStringLiteral("asc"));
        LabFilterValues email;
        // Email is not among the quick choices, so it can only come from the filter panel. The
        // label names it all the same, and none of the menu's choices is marked.
        email.sortField = QStringLiteral("email");
        state.applyFilters(email);
        QTRY_COMPARE(state.filters(), email);
        QCOMPARE(state.quickSortLabel(), QStringLiteral("Sort by Email"));
        for (const FilterChoice &choice : state.quickSortChoices())
            QVERIFY(!choice.selected);
        QVERIFY(!state.filterDot());
        // The page it asked for lands before the program ends.
        waitIdle(state);
    }

private:
    // Passes at once when nothing is loading. After a typed search or applied filters, wait for
    // the new value first, or this returns before the fetch has begun.
    void waitIdle(LabsScreenState &state) { QTRY_VERIFY(!state.paging().loading()); }

    // Must stay above m_server: members are initialised in the order they are declared, and the
    // reference is taken from this session.
    test::LoopbackSession m_session{kEndpoints};
    test::FakeBackend &m_server = m_session.server();
    qint64 m_total = 40;
};

// Supplies main() and runs the private slots in the order they are declared. The .moc file is
// included below because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(LabsScreenTest)
#include "test_labsscreen.moc"
