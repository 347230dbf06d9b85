// The list-screen kit against the loopback backend, through a small screen of labs made from it:
// paging to the end with its guard, the debounced search, a reset dropping the answer it
// supersedes, what the content area shows, the failures, the badge and the link's presets.

#include "backend/api/labapi.h"
#include "backend/environment.h"
#include "domain/lab.h"
#include "shell/common/listscreenstate.h"

#include "loopbacksession.h"

#include <QSignalSpy>
#include <QtTest>

#include <nlohmann/json.hpp>

using namespace halvo;
using test::FakeRoute;
using test::RecordedRequest;

namespace {

// Service name, then its base path and its endpoint paths. The two parts are joined, so searchLabs
// is served at /lab/v1/search, and getLab at /lab/v1/get with the lab's id as a further segment;
// the routes set up below must match these joined paths.
const Json kEndpoints = {{"endpoints",
    {{"lab",
        {{"serviceEndpoint", "/lab/v1"}, {"endpoints", {{"searchLabs", "/search"}, {"getLab", "/get"}}}}}}}};
const QString kSearch = QStringLiteral("/lab/v1/search");
// Used on both sides: the screen sends it in the request body and page() cuts its rows with it.
// The row counts the tests expect depend on it, such as 10, 20 and 25 for a total of 25.
constexpr qint64 kPageSize = 10;

// A list screen of labs that keeps only its body, its keys and its rows.
class KitScreen final : public ListScreenState {
public:
    // The times and distances in the tests are chosen around these two numbers. A scroll to 950 of
    // 1000 leaves 50, inside the 100, and asks for a page; a scroll to 100 leaves 900 and does
    // not. Fixed waits meant to outlast the debounce must be longer than 50 ms.
    KitScreen()
        : ListScreenState({.searchDelayMs = 50, .loadMoreDistance = 100})
        , m_rows(
              [](const Lab &lab) {
                  return QVariant(lab->name);
              },
              QVariant(QString()), this)
    {
    }

    PagedRowsModel *rowsModel() override { return &m_rows; }
    const std::deque<Lab> &labs() const { return m_rows.rows(); }
    // Without a value there is no status filter: the body carries null and the badge counts 0.
    std::optional<QString> status;

private:
    // Assigns whatever the link holds, so a link without the key leaves the filter unset.
    void applyPresets(const QVariantMap &link) override { status = linkValue(link, "status"); }
    int countFilters() const override { return status ? 1 : 0; }
    // The body is built when the base asks for a page, before the first suspension, so it holds
    // the page number and the search text of that moment even if the user edits the search while
    // the answer is under way.
    QCoro::Task<Page> requestPage() override
    {
        // Unset filters are sent as explicit nulls rather than left out. The route handler and
        // steps() read "name" with at(), which throws when the key is absent.
        const Json body = {{"pageNumber", paging().nextPage()}, {"pageSize", kPageSize},
            {"name", query() ? Json(query()->toStdString()) : Json(nullptr)},
            {"status", status ? Json(status->toStdString()) : Json(nullptr)}};
        // A local of the coroutine, so it stays alive in the coroutine's frame until the answer
        // has come.
        LabApi api;
        auto call = api.getLabs(body);
        co_return co_await std::move(call);
    }

    PagedRows<Lab> m_rows;
};

// A screen of one lab through the base's awaited load.
class KitPage final : public ScreenState {
public:
    QString taken;
    int failures = 0;

    // Each call begins a new request, which makes an older one stale: its answer is then dropped
    // without running the callback, as awaitedLoad() checks. Both callbacks end the loading state
    // themselves, so a new way out of the load has to do the same.
    void reload() override
    {
        setLoading(true);
        runLoad<ApiResponse<Lab>>(
            beginRequest(),
            [] {
                // Neither this lambda nor the static fetchLab() holds the screen, so the request
                // itself does not depend on the screen still being there.
                return fetchLab();
            },
            [this](ApiResponse<Lab> answer) {
                // A refused answer is still an answer: its message is taken and it does not count
                // as a failure. The data is dereferenced only on success, and a success without
                // data ends in the failure callback instead, which awaitedWrongShape() checks.
                taken = answer.success ? (*answer.data)->name : answer.message;
                setLoading(false);
            },
            [this](const QString &reason) {
                // The tests wait on this counter, since it moves only when the failure callback
                // has run.
                ++failures;
                setError(reason);
                setLoading(false);
            });
    }

private:
    void firstLoad() override { reload(); }
    static QCoro::Task<ApiResponse<Lab>> fetchLab()
    {
        LabApi api;
        auto call = api.getLab(QStringLiteral("lab-1"));
        co_return co_await std::move(call);
    }
};

// Builds the search answer for one page, counted from 1. Page 3 of 25 labs runs i from 20 up to 24
// and gives lab-21 to lab-25. A page past the end, or a total of 0, starts at or beyond the limit
// and gives an empty list of rows.
Json page(qint64 number, qint64 total)
{
    Json rows = Json::array();
    for (qint64 i = (number - 1) * kPageSize; i < std::min(total, number * kPageSize); ++i)
        rows.push_back({{"id", "lab-" + std::to_string(i + 1)}, {"name", "Lab " + std::to_string(i + 1)},
            {"active", true}, {"status", "ACTIVE"}});
    // The number of pages is rounded up: 25 labs give (25 + 9) / 10 = 3, and 0 labs give 9 / 10 =
    // 0.
    return {{"success", true}, {"message", "OK"},
        {"data",
            {{"pageNo", number}, {"totalCount", total}, {"totalPages", (total + kPageSize - 1) / kPageSize},
                {"rows", rows}}}};
}

} // namespace

// Each test drives a screen of its own, then compares the screen's state with what the server
// recorded. The session and the server are shared by all of them, so whatever a test changes there
// has to be set again in init() or by the test itself.
class ListScreenTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and before every data row, so a total or a
    // failure set by one row does not leak into the next.
    void init()
    {
        m_session.newCase();
        m_total = 25;
        m_failing.clear();
        // The handler reads m_total and m_failing when a request arrives, not when the route is
        // set up. This is what lets the steps "fail" and "heal" change the answers in the middle
        // of a row.
        m_server.on("POST", kSearch).replyWith([this](const RecordedRequest &request, FakeRoute &route) {
            const Json body = request.json();
            const qint64 number = body.value("pageNumber", 1);
            // The search "slow" answers later with five labs, so that a newer load overtakes it.
            const bool slow = !body.at("name").is_null() && body.at("name") == "slow";
            // The 300 ms lie well above the 50 ms debounce and below the 400 ms of the "pause"
            // step, so the slow answer is sure to come after the newer load but before the checks.
            if (slow)
                route.delay(300);
            // The refusal comes with HTTP status 200 and is told only by the success flag and the
            // message in the body.
            if (!m_failing.isEmpty())
                route.reply(200, {{"success", false}, {"message", m_failing.toStdString()}});
            else
                route.reply(200, page(number, slow ? 5 : m_total));
        });
    }

    // Steps: "start[:status]", "scroll", "far", "fill" (the rows do not fill the view), "search:text",
    // "clear", "reload", "fail:message", "heal", "wait" (until no load runs), "settle" (the debounce and the
    // load), "sent:n" (until n requests came), "pause" (long enough for a slow answer).
    void steps_data()
    {
        // The pages column lists the requests in the order the server got them, each as its page
        // number, followed by a colon and the search text if there is one. It catches requests too
        // many as well as missing ones.
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("pages");
        QTest::addColumn<int>("rows");
        QTest::addColumn<ScreenState::ContentArea>("area");
        QTest::addColumn<int>("badge");
        using Area = ScreenState::ContentArea;
        QTest::newRow("first page") << 25 << "start|wait"
                                    << "1" << 10 << Area::Content << 0;
        // The rows grow from 10 to 20 to 25. The third scroll comes after the last page and must
        // send nothing.
        QTest::newRow("pages to the end") << 25 << "start|wait|scroll|wait|scroll|wait|scroll|wait"
                                          << "1,2,3" << 25 << Area::Content << 0;
        QTest::newRow("far from the end") << 25 << "start|wait|far|wait"
                                          << "1" << 10 << Area::Content << 0;
        // Both scrolls run before the event loop has had a chance to bring in page 1, so they meet
        // a load in progress and are ignored.
        QTest::newRow("one load at a time") << 25 << "start|scroll|scroll|wait"
                                            << "1" << 10 << Area::Content << 0;
        QTest::newRow("rows short of the view") << 25 << "start|wait|fill|wait|fill|wait|fill|wait"
                                                << "1,2,3" << 25 << Area::Content << 0;
        // The first fill asks for page 2 and is refused. The second one sends nothing although the
        // server would now answer; the next row shows that a scroll does ask.
        QTest::newRow("a failed page holds the fill") << 25 << "start|wait|fail:down|fill|wait|heal|fill|wait"
                                                      << "1,2" << 10 << Area::Content << 0;
        QTest::newRow("a scroll after a failed page asks again")
            << 25 << "start|wait|fail:down|fill|wait|heal|scroll|wait"
            << "1,2,2" << 20 << Area::Content << 0;
        // No rows after a successful load is Empty, and the scroll must not ask for a page that
        // does not exist.
        QTest::newRow("empty list") << 0 << "start|wait|scroll|wait"
                                    << "1" << 0 << Area::Empty << 0;
        QTest::newRow("failed first page") << 25 << "fail:down|start|wait"
                                           << "1" << 0 << Area::Error << 0;
        // A failed load does not move the page number on, so the next request is for page 1 again,
        // not page 2.
        QTest::newRow("failed first page, page 1 again") << 25 << "fail:down|start|wait|heal|scroll|wait"
                                                         << "1,1" << 10 << Area::Content << 0;
        QTest::newRow("failed next page keeps the rows") << 25 << "start|wait|fail:down|scroll|wait"
                                                         << "1,2" << 10 << Area::Content << 0;
        // The 20 rows from before are replaced, not added to, hence 10.
        QTest::newRow("reload from page 1") << 25 << "start|wait|scroll|wait|reload|wait"
                                            << "1,2,1" << 10 << Area::Content << 0;
        QTest::newRow("search restarts") << 25 << "start|wait|scroll|wait|search:a|settle"
                                         << "1,2,1:a" << 10 << Area::Content << 0;
        // "sent:2" makes sure the slow search has reached the server before it is cleared. If its
        // answer were taken after all, the list would show 5 rows instead of 10.
        QTest::newRow("reset drops the slower answer")
            << 25 << "start|wait|search:slow|sent:2|clear|wait|pause"
            << "1,1:slow,1" << 10 << Area::Content << 0;
        QTest::newRow("preset from the link") << 25 << "start:ACTIVE|wait"
                                              << "1" << 10 << Area::Content << 1;
        // The badge of 0 shows that the second link's status was not applied either.
        QTest::newRow("a second start does nothing") << 25 << "start|wait|start:ACTIVE|wait"
                                                     << "1" << 10 << Area::Content << 0;
    }
    void steps()
    {
        QFETCH(int, total);
        QFETCH(QString, steps);
        QFETCH(QString, pages);
        QFETCH(int, rows);
        QFETCH(ScreenState::ContentArea, area);
        QFETCH(int, badge);
        m_total = total;
        KitScreen screen;
        for (const QString &step : steps.split('|')) {
            // The argument is everything after the first colon: "search:slow" gives "search" and
            // "slow", and "start" gives an empty argument, which means a link without presets.
            const QString verb = step.section(':', 0, 0);
            const QString arg = step.section(':', 1);
            if (verb == u"start") {
                screen.start(arg.isEmpty() ? QVariantMap() : QVariantMap{{QStringLiteral("status"), arg}});
            } else if (verb == u"scroll") {
                screen.scrolled(950, 1000);
            } else if (verb == u"fill") {
                screen.fillView(0, 0);
            } else if (verb == u"far") {
                screen.scrolled(100, 1000);
            } else if (verb == u"search") {
                screen.searchEdited(arg);
            } else if (verb == u"clear") {
                screen.clearSearch();
            } else if (verb == u"reload") {
                screen.reload();
            } else if (verb == u"fail") {
                m_failing = arg;
            } else if (verb == u"heal") {
                m_failing.clear();
            } else if (verb == u"wait") {
                // Passes at once when no load runs, so it relies on start, scroll, fill, clear and
                // reload beginning their load before they return. A search does not, which is why
                // it needs "settle".
                QTRY_VERIFY(!screen.paging().loading());
            } else if (verb == u"settle") {
                // The query gets its value only when the debounce commits. Without this first wait
                // the next line would pass before the search had even started.
                QTRY_VERIFY(screen.query().has_value());
                QTRY_VERIFY(!screen.paging().loading());
            } else if (verb == u"sent") {
                QTRY_COMPARE(m_server.requests().size(), arg.toInt());
            } else if (verb == u"pause") {
                // The slow answer arrives now, and is dropped.
                QTest::qWait(400);
            }
        }
        // Writes the recorded requests in the notation of the pages column, such as "2" or
        // "1:slow".
        QStringList sent;
        for (const RecordedRequest &request : m_server.requests()) {
            const Json body = request.json();
            QString text = QString::number(body.at("pageNumber").get<qint64>());
            if (!body.at("name").is_null())
                text += u':' + QString::fromStdString(body.at("name").get<std::string>());
            sent << text;
        }
        QCOMPARE(sent.join(u','), pages);
        QCOMPARE(int(screen.labs().size()), rows);
        QCOMPARE(screen.contentArea(), area);
        QCOMPARE(screen.appliedFilterCount(), badge);
        // Holds after every row, the failed and the dropped loads included: no loading cell may be
        // left behind.
        QCOMPARE(screen.rowsModel()->hasLoadingCell(), false);
    }

    // A further page shows its loading cell and counts as loading more, not as a first load.
    void furtherPageLoadingCell()
    {
        KitScreen screen;
        screen.start();
        QVERIFY(screen.loading());
        QCOMPARE(screen.contentArea(), ScreenState::ContentArea::Loading);
        QTRY_VERIFY(!screen.paging().loading());
        screen.scrolled(950, 1000);
        QVERIFY(screen.loadingMore());
        QVERIFY(!screen.loading());
        // The 10 rows of page 1 and the loading cell, which the model counts as a row.
        QCOMPARE(screen.rowsModel()->rowCount(), 11);
        QTRY_VERIFY(!screen.paging().loading());
        QCOMPARE(screen.rowsModel()->rowCount(), 20);
    }

    // Clearing drops a commit still waiting; the clear button follows the text.
    void clearDropsThePendingCommit()
    {
        KitScreen screen;
        screen.start();
        QTRY_VERIFY(!screen.paging().loading());
        // Created after the first load, so it counts just the edit and the clearing.
        QSignalSpy search(&screen, &ListScreenState::searchChanged);
        screen.searchEdited(QStringLiteral("abc"));
        QVERIFY(screen.showsClearButton());
        screen.clearSearch();
        QVERIFY(!screen.showsClearButton());
        QTRY_VERIFY(!screen.paging().loading());
        // Longer than the 50 ms debounce, so a commit that had survived the clearing would have
        // been sent by now.
        QTest::qWait(120);
        QCOMPARE(screen.query(), std::nullopt);
        // The first load and the one started by clearing; a third would be the search for "abc".
        QCOMPARE(m_server.requests().size(), 2);
        QCOMPARE(search.size(), 2);
    }

    // The base's awaited load: the answer taken, a newer load dropping the older answer, and a
    // client that cannot be made ending in the error view.
    void awaitedLoad()
    {
        // Counted as a request arrives, before any delay, so the test can tell that the first one
        // is with the server while its answer is still held back.
        int served = 0;
        m_server.on("GET", QStringLiteral("/lab/v1/get/lab-1"))
            .replyWith([&served](const RecordedRequest &, FakeRoute &route) {
                // The first answer comes late and names another lab.
                if (served++ == 0)
                    route.delay(300).reply(200,
                        {{"success", true}, {"message", "OK"},
                            {"data",
                                {{"id", "lab-1"}, {"name", "Old"}, {"active", true}, {"status", "ACTIVE"}}}});
                else
                    route.reply(200,
                        {{"success", true}, {"message", "OK"},
                            {"data",
                                {{"id", "lab-1"}, {"name", "New"}, {"active", true}, {"status", "ACTIVE"}}}});
            });
        KitPage page;
        page.load();
        QCOMPARE(page.contentArea(), ScreenState::ContentArea::Loading);
        // Without this wait the reload could come before the first request had claimed the delayed
        // answer.
        QTRY_COMPARE(served, 1);
        page.reload();
        QTRY_COMPARE(page.taken, QStringLiteral("New"));
        // Outlasts the 300 ms delay, so the answer naming "Old" has arrived and must have been
        // ignored.
        QTest::qWait(400);
        QCOMPARE(page.taken, QStringLiteral("New"));
        QCOMPARE(page.contentArea(), ScreenState::ContentArea::Content);

        Environment::reset();
        Environment::loadFromString(QStringLiteral("API_BASE_URL=\n"));
        QSignalSpy status(&page, &ScreenState::statusChanged);
        page.reload();
        // The error of making the client comes through the same failure callback as any other, so
        // it is waited for like an answer.
        QTRY_COMPARE(page.failures, 1);
        QCOMPARE(page.errorMessage(), QStringLiteral("API_BASE_URL is not configured"));
        QCOMPARE(page.contentArea(), ScreenState::ContentArea::Error);
        QVERIFY(status.size() > 0);
        m_session.useBaseUrl(QString());
    }

    // An answer that holds nothing of what the screen reads fails the awaited load: the error
    // view, not an empty content view.
    void awaitedWrongShape_data()
    {
        QTest::addColumn<QString>("body");
        QTest::newRow("success without data") << R"({"success":true,"message":"OK"})";
        QTest::newRow("success with null data") << R"({"success":true,"message":"OK","data":null})";
    }
    void awaitedWrongShape()
    {
        QFETCH(QString, body);
        // Sends the bytes as they stand, so that the missing and the null data reach the parser
        // unchanged.
        m_server.on("GET", QStringLiteral("/lab/v1/get/lab-1"))
            .replyRaw(200, body.toUtf8(), "application/json");
        KitPage page;
        page.load();
        QTRY_COMPARE(page.failures, 1);
        // Still empty, so the callback that dereferences the data did not run.
        QCOMPARE(page.taken, QString());
        QCOMPARE(page.errorMessage(), ScreenState::wrongShapeReason());
        QCOMPARE(page.contentArea(), ScreenState::ContentArea::Error);
    }

    // A further page that fails leaves the rows with a row that says so; its "Try again" asks
    // for that page once more, and the row goes when it comes.
    void failedFurtherPageRow_data()
    {
        // One failure is an answer that refuses, the other is no answer at all; both must end in
        // the same row and text.
        QTest::addColumn<QString>("failure");
        QTest::newRow("refused") << "refused";
        QTest::newRow("backend unreachable") << "unreachable";
    }
    void failedFurtherPageRow()
    {
        QFETCH(QString, failure);
        KitScreen screen;
        screen.start();
        QTRY_VERIFY(!screen.paging().loading());
        QVERIFY(!screen.moreFailed());
        if (failure == u"refused")
            m_failing = QStringLiteral("down");
        else
            m_session.useBaseUrl(QStringLiteral("http://127.0.0.1:9"));
        screen.scrolled(950, 1000);
        QVERIFY(!screen.moreFailed()); // not while the page loads
        QTRY_VERIFY(!screen.paging().loading());
        QVERIFY(screen.moreFailed());
        QCOMPARE(screen.moreFailedText(), QStringLiteral("Couldn't load more"));
        QCOMPARE(int(screen.labs().size()), 10);
        QCOMPARE(screen.contentArea(), ScreenState::ContentArea::Content);
        // Undoes both kinds of failure, whichever this row used, before trying again.
        m_failing.clear();
        m_session.useBaseUrl(m_server.baseUrl());
        screen.retryMore();
        QVERIFY(!screen.moreFailed());
        QTRY_VERIFY(!screen.paging().loading());
        // 20 means page 2 was added once to the rows kept; asking for another page would have been
        // needed to get further.
        QCOMPARE(int(screen.labs().size()), 20);
        QVERIFY(!screen.moreFailed());
    }

    // A screen gone before its answer: the answer is dropped without a crash.
    void screenGoneBeforeTheAnswer()
    {
        {
            // The inner block destroys the screen while its request is under way, before the event
            // loop has run.
            KitScreen screen;
            screen.start();
        }
        QTRY_COMPARE(m_server.requests().size(), 1);
        // Leaves time for the answer to come back after its screen is gone.
        QTest::qWait(50);
    }

private:
    // Must stay declared before m_server, which is bound to this session's server while the
    // members are initialised in order.
    test::LoopbackSession m_session{kEndpoints};
    test::FakeBackend &m_server = m_session.server();
    qint64 m_total = 25;
    // Empty means the server answers normally; any other text is the message of its refusal.
    QString m_failing;
};

QTEST_MAIN(ListScreenTest)
#include "test_listscreen.moc"
