// The test catalogue's state against the loopback backend: the search body, the badge, chips and
// empty state, the "mapped" preset, paging, a dropped stale answer, the failures, the
// capabilities, and the results of saving, switching and removing a mapping.

#include "catalogue/catalogueoptions.h"
#include "catalogue/labtestformstate.h"
#include "catalogue/labtestsscreenstate.h"

#include "backend/capabilities/capabilityservice.h"
#include "shell/feedback/presentationrequest.h"
#include "shell/routing/pageaction.h"
#include "shell/routing/router.h"

#include "loopbacksession.h"

#include <QSignalSpy>
#include <QtTest>

using namespace halvo;
using test::FakeRoute;
using test::RecordedRequest;
using Json = nlohmann::ordered_json;

namespace {

// A request path is the service endpoint followed by the call's own path: "/catalog/v1" and
// "/lab-test/search" give kSearch. Saving and deleting share "/lab-test/map" and are told apart by
// the HTTP method.
const Json kEndpoints = {{"endpoints",
    {{"catalog",
        {{"serviceEndpoint", "/catalog/v1"},
            {"endpoints",
                {{"searchLabTest", "/lab-test/search"}, {"toggleMapping", "/lab-test/map/toggle"},
                    {"deleteLabTestMapping", "/lab-test/map"}, {"mapLabTest", "/lab-test/map"}}}}}}}};

const QString kSearch = QStringLiteral("/catalog/v1/lab-test/search");

// Odd tests are mapped, even ones are not: test 1 has mapping "m1" with an effective price of 100,
// test 2 has none. The cases pick t1 or t2 for this reason.
Json testRow(int n)
{
    Json row = {{"id", "t" + std::to_string(n)}, {"name", "Test " + std::to_string(n)},
        {"iconFamily", "Lucide"}, {"iconName", "heart"}, {"serviceTypes", {"LAB_VISIT"}}};
    if (n % 2)
        row["mapping"] = {{"id", "m" + std::to_string(n)}, {"active", true},
            {"pricing", {{"LAB_VISIT", {{"effectivePrice", 100.0 * n}}}}}};
    return row;
}

// Builds the answer for one page, counted from 1. With 40 tests and 15 to a page, page 3 covers
// the indexes 30 to 39, so tests 31 to 40, and totalPages is (40 + 14) / 15 = 3. A total of 0
// gives no rows and 0 pages.
Json page(qint64 number, qint64 total, qint64 size = LabTestsScreenState::pageSize)
{
    Json rows = Json::array();
    for (qint64 i = (number - 1) * size; i < std::min(total, number * size); ++i)
        rows.push_back(testRow(int(i) + 1));
    return {{"success", true}, {"message", "OK"},
        {"data",
            {{"pageNo", number}, {"totalCount", total}, {"totalPages", (total + size - 1) / size},
                {"rows", rows}}}};
}

// The authorizer sits in the process-wide container, so a change outlasts the slot that made it;
// init() puts the full set back.
void setCapabilities(const QStringList &capabilities)
{
    ProviderContainer::instance()
        ->read(capabilityAuthorizerProvider)
        ->setState(CapabilityAuthorizer(capabilities));
}

} // namespace

// All slots share one session and its server. Each builds its own screen state, drives it through
// public calls, waits until paging is idle and then checks the recorded requests and what the
// screen would show.
class LabTestsScreenTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each slot and before each data row. failures() also calls it by
    // hand to get the working backend back in the middle of a row.
    void init()
    {
        m_session.newCase();
        // Set back here because some slots change it.
        m_total = 40;
        // The answer depends on the page number alone: search and filters are recorded but do not
        // narrow the rows. The total is read when a request arrives, so a slot can still change it
        // after init().
        m_server.on("POST", kSearch).replyWith([this](const RecordedRequest &request, FakeRoute &route) {
            route.reply(200, page(request.json().value("pageNumber", 1), m_total));
        });
        setCapabilities({"FACILITY:VIEW", "FACILITY:UPDATE", "FACILITY:DELETE"});
    }

    // The body of the last fetch after the steps: all ten keys, "status" always null.
    void body_data()
    {
        // Steps are run by run() and split at the bar; an empty text leaves just the first load.
        // In the rows below, + binds tighter than <<, so head and the rest are joined before they
        // enter the table.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray head = R"({"labId":"lab 1","pageNumber":)";
        QTest::newRow("first page") << ""
                                    << head
                + R"(1,"pageSize":15,"queryString":null,"mapped":null,)"
                  R"("department":null,"serviceTypes":null,"status":null,)"
                  R"("sortOn":null,"sortOrder":"asc"})";
        // The blanks around the text must reach the server, and a quick choice of "false" is sent
        // as a JSON boolean.
        QTest::newRow("search as typed, quick mapping") << "search: lipid |quick:false"
                                                        << head
                + R"(1,"pageSize":15,"queryString":" lipid ","mapped":false,"department":null,)"
                  R"("serviceTypes":null,"status":null,"sortOn":null,"sortOrder":"asc"})";
        // The order differs from a plain sort by need, not by name: the list must arrive as it was
        // chosen in the panel.
        QTest::newRow("panel values, types in the order chosen")
            << "filter:true,RADIOLOGY,HOME_VISIT_WITH_EQUIPMENT+LAB_VISIT,price,desc"
            << head
                + R"(1,"pageSize":15,"queryString":null,"mapped":true,"department":"RADIOLOGY",)"
                  R"("serviceTypes":["HOME_VISIT_WITH_EQUIPMENT","LAB_VISIT"],"status":null,)"
                  R"("sortOn":"price","sortOrder":"desc"})";
        // The scroll asks for page 2 with the department chosen before it; without it, rows of
        // other departments would be appended.
        QTest::newRow("second page keeps the filters") << "filter:,CARDIOLOGY,,,asc|scroll"
                                                       << head
                + R"(2,"pageSize":15,"queryString":null,"mapped":null,"department":"CARDIOLOGY",)"
                  R"("serviceTypes":null,"status":null,"sortOn":null,"sortOrder":"asc"})";
        // clearFilters() drops mapping, department and types. The next row uses
        // clearSearchAndMapping(), which drops the search and the mapping instead.
        QTest::newRow("stats bar clear keeps search and sort")
            << "search:x|filter:false,RADIOLOGY,LAB_VISIT,name,desc|clear"
            << head
                + R"(1,"pageSize":15,"queryString":"x","mapped":null,"department":null,)"
                  R"("serviceTypes":null,"status":null,"sortOn":"name","sortOrder":"desc"})";
        QTest::newRow("empty-state clear keeps department and types")
            << "search:x|filter:false,RADIOLOGY,LAB_VISIT,,asc|clear-search"
            << head
                + R"(1,"pageSize":15,"queryString":null,"mapped":null,"department":"RADIOLOGY",)"
                  R"("serviceTypes":["LAB_VISIT"],"status":null,"sortOn":null,"sortOrder":"asc"})";
        // With its last type gone the filter is sent as null, not as an empty list.
        QTest::newRow("last type chip removed is none")
            << "filter:,,LAB_VISIT,,asc|chip:serviceType:LAB_VISIT"
            << head
                + R"(1,"pageSize":15,"queryString":null,"mapped":null,"department":null,)"
                  R"("serviceTypes":null,"status":null,"sortOn":null,"sortOrder":"asc"})";
        QTest::newRow("all tests") << "quick:true|quick:all"
                                   << head
                + R"(1,"pageSize":15,"queryString":null,"mapped":null,)"
                  R"("department":null,"serviceTypes":null,"status":null,)"
                  R"("sortOn":null,"sortOrder":"asc"})";
    }
    void body()
    {
        QFETCH(QString, steps);
        QFETCH(QByteArray, expected);
        LabTestsScreenState state;
        state.setLabId(QStringLiteral("lab 1"));
        // The lab is set before start(), because the first request already carries it.
        state.start();
        waitIdle(state);
        for (const QString &step : steps.split('|', Qt::SkipEmptyParts))
            run(state, step);
        // Both sides are compared as text, so the order of the keys is part of the check.
        QCOMPARE(QByteArray::fromStdString(m_server.lastRequestTo(kSearch).json().dump()), expected);
    }

    // The badge counts department, types and sort; the chips and "Clear filters" follow mapping,
    // department and types.
    void badgeAndChips_data()
    {
        // Chips are given as their texts joined by bars, in the order shown.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("badge");
        QTest::addColumn<QString>("chips");
        QTest::newRow("nothing") << "" << 0 << "";
        QTest::newRow("quick mapping is not counted") << "quick:true" << 0 << "Mapped";
        QTest::newRow("search is not counted") << "search:abc" << 0 << "";
        // Three counts one for the department, one for the sort and one for the types, however
        // many are chosen. The mapping adds a chip but no count.
        QTest::newRow("everything") << "filter:false,XRAY,LAB_VISIT+HOME_COLLECTION,status,asc" << 3
                                    << "Unmapped|Dept: Pathology|Lab Visit|Home Collection";
        // The sort adds to the badge but has no chip, so "Clear filters" stays hidden even though
        // the badge shows 1.
        QTest::newRow("sort only") << "filter:,,,name,asc" << 1 << "";
        QTest::newRow("clear keeps the sort") << "filter:true,RADIOLOGY,LAB_VISIT,name,asc|clear" << 1 << "";
        // The value after the last colon is empty, as the kind alone names the department chip.
        // The type remains, and the badge falls from 2 to 1.
        QTest::newRow("chip removal recounts")
            << "filter:,RADIOLOGY,LAB_VISIT,,asc|chip:department:" << 1 << "Lab Visit";
    }
    void badgeAndChips()
    {
        QFETCH(QString, steps);
        QFETCH(int, badge);
        QFETCH(QString, chips);
        LabTestsScreenState state;
        state.start();
        waitIdle(state);
        for (const QString &step : steps.split('|', Qt::SkipEmptyParts))
            run(state, step);
        QCOMPARE(state.appliedFilterCount(), badge);
        QStringList got;
        for (const LabTestChip &chip : state.chips())
            got << chip.text;
        QCOMPARE(got.join('|'), chips);
        QCOMPARE(state.showsClearFilters(), !chips.isEmpty());
    }

    // The empty state's choice.
    void emptyState_data()
    {
        // The expected text is title, message and a digit: 1 when the empty state offers to clear,
        // otherwise 0.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("empty");
        QTest::newRow("nothing set") << ""
                                     << "No tests available|Tests will appear here once they are added.|0";
        // A department alone leaves the plain wording and offers no clearing, which fits
        // clearSearchAndMapping(): it would not remove a department.
        QTest::newRow("department only")
            << "filter:,RADIOLOGY,,,asc"
            << "No tests available|Tests will appear here once they are added.|0";
        QTest::newRow("a search") << "search:zzz"
                                  << "No tests found|Try adjusting your search or filters.|1";
        QTest::newRow("a mapping filter") << "quick:false"
                                          << "No tests found|Try adjusting your search or filters.|1";
    }
    void emptyState()
    {
        QFETCH(QString, steps);
        QFETCH(QString, empty);
        // Set before the first load, so that every answer in this slot is empty.
        m_total = 0;
        LabTestsScreenState state;
        state.start();
        // Checked before the event loop runs: start() must show loading at once, or the empty
        // state would flash up before the first answer.
        QCOMPARE(state.contentArea(), ScreenState::ContentArea::Loading);
        waitIdle(state);
        for (const QString &step : steps.split('|', Qt::SkipEmptyParts))
            run(state, step);
        QCOMPARE(state.contentArea(), ScreenState::ContentArea::Empty);
        QCOMPARE(
            QStringList({state.emptyTitle(), state.emptyMessage(), QString::number(state.emptyOffersClear())})
                .join('|'),
            empty);
        QCOMPARE(state.totalText(), QStringLiteral("0 total tests"));
    }

    // The location's "mapped": "true" and "false" preset the mapping filter, anything else nothing.
    void mappedPreset_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("sent");
        QTest::newRow("false") << "/labs/L1/tests?mapped=false"
                               << "false";
        QTest::newRow("true") << "/labs/L1/tests?mapped=true"
                              << "true";
        QTest::newRow("yes") << "/labs/L1/tests?mapped=yes"
                             << "null";
        QTest::newRow("none") << "/labs/L1/tests"
                              << "null";
    }
    void mappedPreset()
    {
        QFETCH(QString, location);
        QFETCH(QString, sent);
        // The preset comes from the router's current location, so the router has to be there
        // before the screen starts.
        Router::instance()->go(location);
        LabTestsScreenState state;
        state.start();
        waitIdle(state);
        // Dumping the value tells null from false, and at() throws if the key is not in the body
        // at all.
        QCOMPARE(QString::fromStdString(m_server.lastRequestTo(kSearch).json().at("mapped").dump()), sent);
        QCOMPARE(state.chips().isEmpty(), sent == u"null");
        if (sent == u"false")
            QCOMPARE(state.chips().at(0).text, QStringLiteral("Unmapped"));
        // A preset behaves like a quick choice: it has a chip but is not counted on the badge.
        QCOMPARE(state.appliedFilterCount(), 0);
    }

    // Pages append until the last; an answer of 0 pages ends paging after the first.
    void paging_data()
    {
        // nextPage is one more than the pages loaded: 40 tests come as 15, 15 and 10 in three
        // requests, which leaves 4. An empty catalogue still takes one request and leaves 2.
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("requests");
        QTest::addColumn<qint64>("nextPage");
        QTest::newRow("no tests, 0 pages") << 0 << 1 << qint64(2);
        QTest::newRow("one page") << 15 << 1 << qint64(2);
        QTest::newRow("three pages") << 40 << 3 << qint64(4);
    }
    void paging()
    {
        QFETCH(int, total);
        QFETCH(int, requests);
        QFETCH(qint64, nextPage);
        m_total = total;
        LabTestsScreenState state;
        state.start();
        waitIdle(state);
        // Five scrolls are more than any row needs, so the later ones prove that nothing is asked
        // for beyond the last page.
        for (int i = 0; i < 5; ++i) {
            state.scrolled(850, 1000);
            waitIdle(state);
        }
        QCOMPARE(m_server.requests().size(), requests);
        QCOMPARE(qsizetype(state.tests().size()), qsizetype(total));
        QCOMPARE(state.paging().nextPage(), nextPage);
        QCOMPARE(state.totalText(), QString::number(total) + QStringLiteral(" total tests"));
    }

    // "Bulk Mapping" (in the bar of a wide window, in the bar's "More" menu of a narrow one)
    // pushes the bulk page with the lab and an action that reloads from page 1; while the page is
    // open it pushes nothing more, and closing the page reloads nothing.
    void bulkMappingPush_data()
    {
        // The two widths sit on either side of the limit: 900 is still narrow, 901 is wide.
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 900;
        QTest::newRow("wide") << 901;
    }
    void bulkMappingPush()
    {
        QFETCH(int, width);
        Router::instance()->go(QStringLiteral("/labs/lab_1/tests"));
        LabTestsScreenState state;
        state.setLabId(QStringLiteral("lab_1"));
        state.start();
        waitIdle(state);
        // A page opened inside a shell is the last of that entry's shellPages; without a shell, or
        // with an empty one, it is the entry's own page. The lambda returns a copy, so the result
        // stays valid when the stack changes.
        const auto topPage = [] {
            const StackEntry &entry = Router::instance()->stack().constLast();
            return entry.shell && !entry.shellPages.isEmpty() ? entry.shellPages.constLast() : entry.page;
        };
        ResponsiveContext media;
        media.setScreenWidth(width);
        state.setMedia(&media);
        QCOMPARE(state.wide(), width > 900);
        state.openBulkMapping();
        const RoutePage page = topPage();
        QCOMPARE(page.name, QStringLiteral("BulkMappingScreen"));
        QCOMPARE(page.parameters.value("labId").toString(), QStringLiteral("lab_1"));
        // QPointer turns null when its object is deleted, which is how the end of the slot sees
        // that closing the page frees the action.
        QPointer<QObject> completion = page.parameters.value("completion").value<QObject *>();
        QVERIFY(completion);
        state.openBulkMapping(); // already open
        QCOMPARE(topPage().key, page.key);
        // Going to page 2 first makes the reload recognisable: a wrong continuation would ask for
        // page 3, while the reload must ask for page 1.
        state.scrolled(850, 1000); // on page 2
        waitIdle(state);
        // Drops the requests made so far, so the count of 1 below is the reload alone.
        m_server.clearRequests();
        // Runs the action as the bulk page would, while that page is still open.
        PageAction::run(completion);
        waitIdle(state);
        QCOMPARE(m_server.requests().size(), 1);
        // The default of 0 makes a missing page number fail the check.
        QCOMPARE(m_server.requests().at(0).json().value("pageNumber", 0), 1);
        QVERIFY(Router::instance()->pop());
        QTRY_VERIFY(!completion);
        // Still the one request from the action: going back must not load a second time.
        QCOMPARE(m_server.requests().size(), 1);
    }

    // Far from the end nothing loads; while a further page loads a second scroll asks for nothing.
    void scrollNearTheEndOnly()
    {
        LabTestsScreenState state;
        state.start();
        waitIdle(state);
        // 700 of 1000 is too far from the end and 800 is near enough, so the limit lies between
        // the two.
        state.scrolled(700, 1000);
        QCOMPARE(m_server.requests().size(), 1);
        state.scrolled(800, 1000);
        QVERIFY(state.loadingMore());
        // The first load and a further page have separate flags; here only loadingMore() is set,
        // so the listed rows can stay in view.
        QVERIFY(!state.loading());
        // 15 tests and one extra row while page 2 loads. The extra row is gone again when the
        // count reaches 30.
        QCOMPARE(state.rowsModel()->rowCount(), 16);
        // The end is reached while page 2 is still on its way; a second request here would append
        // the same tests twice.
        state.scrolled(1000, 1000);
        waitIdle(state);
        QCOMPARE(m_server.requests().size(), 2);
        QCOMPARE(state.rowsModel()->rowCount(), 30);
    }

    // A reset while a load runs: the older answer is dropped.
    void staleAnswerIsDropped()
    {
        // The first load, which has no search text, is answered after 400 ms with a full page. The
        // search is answered without that delay and holds one test, so the two answers are easy to
        // tell apart.
        m_server.on("POST", kSearch).replyWith([this](const RecordedRequest &request, FakeRoute &route) {
            if (request.json().at("queryString").is_null()) {
                route.reply(200, page(1, m_total)).delay(400);
                return;
            }
            route.reply(200, page(1, 1));
        });
        LabTestsScreenState state;
        state.start();
        // Typed without waiting for the first load; that overlap is the point of this slot.
        state.searchEdited(QStringLiteral("lipid"));
        QTRY_COMPARE(m_server.requests().size(), 2);
        QTRY_VERIFY(!state.paging().loading());
        QCOMPARE(state.tests().size(), std::size_t(1));
        // Longer than the 400 ms delay, so the old answer has had time to arrive. If it were
        // taken, the list would hold 15 tests again.
        QTest::qWait(500);
        QCOMPARE(state.tests().size(), std::size_t(1));
        QCOMPARE(state.totalText(), QStringLiteral("1 total tests"));
    }

    // Typing then clearing within the delay: no later search with the old text.
    void clearWithinTheDelay()
    {
        LabTestsScreenState state;
        state.start();
        waitIdle(state);
        state.searchEdited(QStringLiteral("lip"));
        // The button follows the typed text at once and does not wait for the search to be sent.
        QVERIFY(state.showsClearButton());
        state.clearSearch();
        QVERIFY(!state.showsClearButton());
        // Waits past the search delay with 150 ms to spare, so a search still pending with "lip"
        // would have gone out by now.
        QTest::qWait(LabTestsScreenState::searchDelayMs + 150);
        // One request from start() and one from clearSearch(); a third would be the old text.
        QCOMPARE(m_server.requests().size(), 2);
        QVERIFY(m_server.lastRequestTo(kSearch).json().at("queryString").is_null());
    }

    // Every failure shows "Error loading tests"; with nothing listed the error view, otherwise
    // the rows stay.
    void failures_data()
    {
        // The kind selects the answer in failNext(). The error is only a part of the expected
        // text, since it is looked up with contains().
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error");
        QTest::newRow("refused") << "refused"
                                 << "No access to the catalogue";
        // The server's own "boom" is not shown; a 500 gives the general text, as does an answer
        // that is not JSON.
        QTest::newRow("server error") << "500"
                                      << "Error posting data";
        QTest::newRow("not JSON") << "text"
                                  << "Error posting data";
        // One bad row fails the whole page, although the row before it is complete. The error
        // names the key that is absent.
        QTest::newRow("a row without a name") << "row"
                                              << "\"name\"";
        QTest::newRow("a list, not a page") << "list"
                                            << "the answer holds no page";
    }
    void failures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, error);
        // Each kind is tried as the first page and again as page 2, because what stays on the
        // screen differs.
        for (const bool firstPage : {true, false}) {
            // Qt Test runs init() once per row, so the second pass has to restore the working
            // route itself.
            init();
            if (firstPage)
                failNext(kind);
            LabTestsScreenState state;
            QSignalSpy messages(&state, &LabTestsScreenState::messageShown);
            state.start();
            waitIdle(state);
            if (!firstPage) {
                // The failure is set up only after page 1 has loaded, so it hits page 2.
                failNext(kind);
                state.scrolled(1000, 1000);
                waitIdle(state);
            }
            QVERIFY2(state.errorMessage().contains(error), qPrintable(state.errorMessage()));
            // One failure gives one message, with no repeat for the same answer.
            QCOMPARE(messages.size(), 1);
            QCOMPARE(messages.at(0),
                (QVariantList{
                    QStringLiteral("Error loading tests"), QVariant::fromValue(ViewState::kindOf(false))}));
            // A failed further page must not cost the user the 15 rows already listed.
            QCOMPARE(state.tests().size(), std::size_t(firstPage ? 0 : 15));
            QCOMPARE(state.contentArea(),
                firstPage ? ScreenState::ContentArea::Error : ScreenState::ContentArea::Content);
            QCOMPARE(state.errorTitle(), QStringLiteral("Couldn't load tests"));

            // Again: the first page from scratch, or the same further page.
            init();
            if (firstPage)
                state.reload();
            else
                state.scrolled(1000, 1000);
            waitIdle(state);
            // The failed page does not count as loaded, so the next scroll asks for page 2 again
            // and not for page 3.
            QCOMPARE(m_server.lastRequestTo(kSearch).json().at("pageNumber"), firstPage ? 1 : 2);
            QVERIFY(!state.hasError());
        }
    }

    // The cards follow the capabilities; without "FACILITY:VIEW" a tap opens nothing.
    void capabilities_data()
    {
        // The flags are four digits for view, add, edit and remove. FACILITY:UPDATE governs both
        // add and edit, which gives "0110" when held alone.
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<bool>("opens");
        QTest::newRow("all") << QStringList{"FACILITY:VIEW", "FACILITY:UPDATE", "FACILITY:DELETE"} << "1111"
                             << true;
        QTest::newRow("wildcard") << QStringList{"FACILITY:*"} << "1111" << true;
        QTest::newRow("view only") << QStringList{"FACILITY:VIEW"} << "1000" << true;
        QTest::newRow("update only") << QStringList{"FACILITY:UPDATE"} << "0110" << false;
        QTest::newRow("none") << QStringList{} << "0000" << false;
    }
    void capabilities()
    {
        QFETCH(QStringList, held);
        QFETCH(QString, flags);
        QFETCH(bool, opens);
        LabTestsScreenState state;
        state.setLabId(QStringLiteral("lab 1"));
        state.start();
        waitIdle(state);
        // Changed after the rows have loaded: the cards must follow the new set without another
        // request.
        setCapabilities(held);
        const LabTestCardFlags f = state.cardFlags();
        QCOMPARE(QString("%1%2%3%4").arg(f.view).arg(f.add).arg(f.edit).arg(f.remove), flags);
        // Row 0 is test 1, which has a mapping, so its switch depends on the edit capability
        // alone.
        const auto shown = state.rowsModel()->data(state.rowsModel()->index(0), PagedRowsModel::RowRole);
        QCOMPARE(shown.value<LabTestCardModel>().showsSwitch, f.edit);
        // Gives the router a known place, so that a tap that opens nothing can be seen by the
        // location staying as it was.
        Router::instance()->go(QStringLiteral("/labs/lab%201/tests"));
        state.openTest(QStringLiteral("t1"));
        QCOMPARE(Router::instance()->currentLocation(),
            opens ? QStringLiteral("/labs/lab%201/tests/t1") : QStringLiteral("/labs/lab%201/tests"));
    }

    // The form's submit: "labId" and "testId" set, the body posted; success reloads, shows the
    // message and closes the dialog; a refusal keeps the dialog and the rows.
    void saveMapping_data()
    {
        // Both rows answer with status 200; the "success" value in the body decides whether the
        // mapping counts as saved.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("saved");
        QTest::newRow("saved") << 200 << "Test mapped successfully" << true;
        QTest::newRow("refused") << 200 << "Test not found" << false;
    }
    void saveMapping()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(bool, saved);
        m_server.on("POST", QStringLiteral("/catalog/v1/lab-test/map"))
            .reply(
                status, {{"success", saved}, {"message", message.toStdString()}, {"data", Json::object()}});
        LabTestsScreenState state;
        state.setLabId(QStringLiteral("lab_1"));
        QSignalSpy messages(&state, &LabTestsScreenState::messageShown);
        state.start();
        waitIdle(state);
        PresentationRequest *request = PresentationRequest::ownView(QStringLiteral("LabTestForm"));
        // The handle is shared, and the pointer in it turns null if the request is deleted, so the
        // submit action can find out that the dialog is gone.
        auto dialog = std::make_shared<QPointer<PresentationRequest>>(request);
        // t2 is an even test and so has no mapping: the form opens for adding one.
        const std::optional<LabTestFormSetup> setup = state.formSetup(QStringLiteral("t2"), dialog);
        QVERIFY(setup);
        QVERIFY(!setup->mapping);
        QCOMPARE(setup->test->id, QStringLiteral("t2"));
        LabTestFormState form;
        form.setup(*setup);
        form.toggleServiceType(QStringLiteral("LAB_VISIT"));
        form.updatePricing(QStringLiteral("LAB_VISIT"), QStringLiteral("basePrice"), QStringLiteral("300"));
        // From here request 0 is the save, and a second one can only be the reload.
        m_server.clearRequests();
        form.submitForm();
        // The form stays busy until the screen's submit action has ended; only then are the
        // message and the dialog settled.
        QTRY_VERIFY(!form.busy());
        waitIdle(state);
        const Json sent = m_server.requests().at(0).json();
        QCOMPARE(sent.at("labId"), "lab_1");
        QCOMPARE(sent.at("testId"), "t2");
        // No offer was entered, so the effective price that is sent equals the base of 300.
        QCOMPARE(sent.at("pricing").at("LAB_VISIT").at("effectivePrice"), 300.0);
        QCOMPARE(messages.last(), (QVariantList{message, QVariant::fromValue(ViewState::kindOf(saved))}));
        // The dialog closes only after a save; when refused it stays open for another try.
        QCOMPARE(request->closing(), saved);
        // A reload follows only a save.
        QCOMPARE(m_server.requests().size(), saved ? 2 : 1);
        QCOMPARE(state.tests().size(), std::size_t(15));
        // A refused save keeps the form's input.
        QCOMPARE(form.serviceCards().at(0).baseText, QStringLiteral("300"));
        // The request was created by this slot and is deleted here, after the last check that uses
        // it.
        delete request;
    }

    // Switch and remove by the test's identifier: success reloads and shows the server's message.
    void toggleAndRemove_data()
    {
        // An answer counts as a success only with status 200 and "success" true, so both a refusal
        // and an HTTP error are covered for each action.
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("success");
        QTest::newRow("toggle") << "toggle" << 200 << true;
        QTest::newRow("toggle refused") << "toggle" << 200 << false;
        QTest::newRow("toggle 500") << "toggle" << 500 << false;
        QTest::newRow("remove") << "remove" << 200 << true;
        QTest::newRow("remove refused") << "remove" << 200 << false;
        QTest::newRow("remove 404") << "remove" << 404 << false;
    }
    void toggleAndRemove()
    {
        QFETCH(QString, action);
        QFETCH(int, status);
        QFETCH(bool, success);
        const bool toggle = action == u"toggle";
        const QByteArray method = toggle ? "PUT" : "DELETE";
        // Each identifier must stay one path segment: the blank becomes %20, and the slash in
        // "t/3" becomes %2F, since a bare slash would split it in two and miss the route.
        const QString path = toggle ? QStringLiteral("/catalog/v1/lab-test/map/toggle/lab%201/t%2F3")
                                    : QStringLiteral("/catalog/v1/lab-test/map/lab%201/t%2F3");
        m_server
            .on(method,
                QStringLiteral("/catalog/v1/lab-test/map") + (toggle ? "/toggle" : "") + "/{lab}/{test}")
            .reply(status, {{"success", success}, {"message", success ? "Done" : "Nope"}});
        LabTestsScreenState state;
        state.setLabId(QStringLiteral("lab 1"));
        QSignalSpy messages(&state, &LabTestsScreenState::messageShown);
        state.start();
        waitIdle(state);
        m_server.clearRequests();
        bool done = false;
        // A coroutine that captures by reference: it and the locals it uses must outlive it, which
        // the wait for done below ensures.
        auto run = [&]() -> QCoro::Task<> {
            auto call = toggle ? LabTestsScreenState::toggle(&state, QStringLiteral("t/3"))
                               : LabTestsScreenState::remove(&state, QStringLiteral("t/3"));
            co_await std::move(call);
            done = true;
        };
        run();
        QTRY_VERIFY(done);
        waitIdle(state);
        QCOMPARE(m_server.requests().at(0).method, method);
        QCOMPARE(m_server.requests().at(0).path, path);
        QCOMPARE(messages.last().at(1).toBool(), success);
        // The server's message is compared only for status 200; for 404 and 500 the slot checks
        // the kind of the message and not its text.
        if (status == 200)
            QCOMPARE(
                messages.last().at(0).toString(), success ? QStringLiteral("Done") : QStringLiteral("Nope"));
        // The action itself, and after a success the reload of page 1. A refusal leaves the rows
        // as they are and asks for nothing more.
        QCOMPARE(m_server.requests().size(), success ? 2 : 1);
        QCOMPARE(state.tests().size(), std::size_t(15));
    }

    // A dismissed confirmation (no window here answers none) removes nothing.
    void removeAsksFirst()
    {
        LabTestsScreenState state;
        state.start();
        waitIdle(state);
        m_server.clearRequests();
        state.deleteMapping(QStringLiteral("t1"));
        // There is no event to wait for when nothing should happen, so a fixed time is given in
        // which a wrong request could show up.
        QTest::qWait(100);
        QCOMPARE(m_server.requests().size(), 0);
    }

private:
    // Returns at once if nothing is loading, so it also fits after a scroll that asks for nothing.
    // On a timeout the macro records the failure and leaves only this helper; the calling slot
    // goes on.
    void waitIdle(LabTestsScreenState &state) { QTRY_VERIFY(!state.paging().loading()); }

    // Sets the failing answer for the search route. Any kind other than the four named ones gives
    // a page whose second row has no name.
    void failNext(const QString &kind)
    {
        FakeRoute &route = m_server.on("POST", kSearch);
        // A refusal is an ordinary 200 answer with "success" false, unlike the 500 below.
        if (kind == u"refused")
            route.reply(200, {{"success", false}, {"message", "No access to the catalogue"}});
        else if (kind == u"500")
            route.reply(500, {{"success", false}, {"message", "boom"}});
        else if (kind == u"text")
            route.replyText(200, "<html>gateway</html>");
        else if (kind == u"list")
            route.reply(200, {{"success", true}, {"message", "OK"}, {"data", Json::array({testRow(1)})}});
        else
            route.reply(200,
                {{"success", true}, {"message", "OK"},
                    {"data",
                        {{"pageNo", 1}, {"totalCount", 2}, {"totalPages", 1},
                            {"rows", Json::array({testRow(1), Json{{"id", "x"}, {"iconFamily", ""}}})}}}});
    }

    // One step of a table: "search:text", "quick:value", "filter:mapped,dept,types,sort,order",
    // "scroll", "clear", "clear-search", "chip:kind:value".
    void run(LabTestsScreenState &state, const QString &step)
    {
        // Only the first colon splits the step: "chip:serviceType:LAB_VISIT" leaves
        // "serviceType:LAB_VISIT" as the argument, which is split once more for removeChip().
        const QString verb = step.section(':', 0, 0);
        const QString arg = step.section(':', 1);
        if (verb == u"search") {
            state.searchEdited(arg);
            // The typed text takes effect after the search delay. Without this wait no load would
            // be running yet, and waitIdle() would return before the search had begun.
            QTRY_VERIFY(state.query() == (arg.isEmpty() ? std::nullopt : std::optional(arg)));
        } else if (verb == u"quick") {
            state.chooseQuickMapping(arg);
        } else if (verb == u"filter") {
            // All five places must be present, even when empty, because they are read by index: a
            // sort alone is ",,,name,asc".
            const QStringList v = arg.split(',');
            LabTestFilterValues values;
            if (!v[0].isEmpty())
                values.mapped = v[0] == u"true";
            if (!v[1].isEmpty())
                values.department = v[1];
            // Types are joined by a plus sign. Each must be a known wire name, since the result of
            // serviceTypeOf() is dereferenced without a check.
            for (const QString &wire : v[2].split('+', Qt::SkipEmptyParts))
                values.serviceTypes.append(*CatalogueOptions::serviceTypeOf(wire));
            if (!v[3].isEmpty())
                values.sortField = v[3];
            values.sortOrder = v[4];
            state.applyFilters(values);
            // Waits until the screen holds exactly these values, so the next step does not start
            // from the old filters.
            QTRY_COMPARE(state.filters(), values);
        } else if (verb == u"scroll") {
            state.scrolled(1000, 1000);
        } else if (verb == u"clear") {
            state.clearFilters();
        } else if (verb == u"clear-search") {
            state.clearSearchAndMapping();
        } else if (verb == u"chip") {
            state.removeChip(arg.section(':', 0, 0), arg.section(':', 1));
        }
        // Each step ends with its load finished, so the last recorded request belongs to the last
        // step that made one.
        waitIdle(state);
    }

    // Must stay above m_server, which is a reference taken from it: fields are initialised in the
    // order they are declared.
    test::LoopbackSession m_session{kEndpoints};
    test::FakeBackend &m_server = m_session.server();
    // Number of tests the search route reports and serves; read anew for each answer.
    qint64 m_total = 40;
};

QTEST_MAIN(LabTestsScreenTest)
#include "test_labtestsscreen.moc"
