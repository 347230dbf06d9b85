// The settlement list's state against the loopback backend, in the list frame the screen draws it
// with: the request bodies of the chips, paging as the list scrolls and while it is not
// full, unreadable rows, stale pages, failures and where a row leads.
#include "sales/labsettlementlistscreenstate.h"
#include "shell/routing/router.h"

#include "loopbacksession.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;
using Area = ScreenState::ContentArea;

namespace {

// The service endpoint from endpointTable() followed by the lab id that screen() sets. The three
// have to agree, or the requests miss the routes registered under this path.
const QString kList = QStringLiteral("/order/v1/config/settlements/lab/L1");

// Without the settlement service the "endpoints" object is still there but empty, so the state
// reads a valid table and finds no address in it.
Json endpointTable(bool withSettlements = true)
{
    Json endpoints = Json::object();
    if (withSettlements)
        endpoints["orderConfig"] = {{"serviceEndpoint", "/order/v1/config"}, {"endpoints", Json::object()}};
    return {{"endpoints", endpoints}};
}

// The number shows up in both the id and the reference, so settlement(3) is "s3" with "SET-3". The
// remaining fields are the same for every row, and rowsOpenTheirSettlement() relies on them.
Json settlement(int n)
{
    return {{"id", "s" + std::to_string(n)}, {"settlementReferenceNo", "SET-" + std::to_string(n)},
        {"status", "PENDING"}, {"settlementDirection", "HALVO_TO_LAB"},
        {"createdAt", "2025-03-05T10:15:00Z"}};
}

// Page `number` of `total` settlements, ten to a page.
Json page(qint64 number, qint64 total)
{
    Json rows = Json::array();
    // Page 3 of 25 runs i from 20 to 24 and gives s21 to s25. A total of 0, or a page past the
    // end, leaves the rows empty.
    for (qint64 i = (number - 1) * 10; i < std::min(total, number * 10); ++i)
        rows.push_back(settlement(int(i) + 1));
    // The page count is rounded up in whole numbers: 25 gives (25 + 9) / 10 = 3, and 0 gives 0.
    return {{"success", true}, {"message", "OK"},
        {"data",
            {{"pageNo", number}, {"totalCount", total}, {"totalPages", (total + 9) / 10}, {"rows", rows}}}};
}

// The list frame as the screen fills it: rows 100 high, 10 apart, margins of 16 above and below.
const char *const kListView = R"(
import QtQuick
import Halvo
ListScreenFrame {
    width: 400
    spacing: 0
    showsBar: false
    fadesIn: false
    list.topMargin: 16
    list.bottomMargin: 16
    list.spacing: 10
    delegate: Item {
        width: 400
        height: 100
    }
}
)";

} // namespace

// The cases share one session. init() registers the list route anew and puts the total back to 25
// before each of them, so a case may replace either one freely.
class LabSettlementListTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session{endpointTable()};
    QTemporaryDir m_dir;
    // The route from init() reads this when a request arrives, so a case can still change it up to
    // its first fetch.
    qint64 m_total = 25;
    test::FakeBackend &server() { return m_session.server(); }

    // The page numbers asked for so far.
    QList<qint64> pagesAsked()
    {
        // Requests are listed in the order recorded, repeats included. A body without a page
        // number shows up as 0, which no expected list contains.
        QList<qint64> pages;
        for (const test::RecordedRequest &r : server().requests())
            pages << r.json().value("pageNumber", qint64(0));
        return pages;
    }

    // A window with the list frame `height` high over the state.
    struct Screen {
        // The window goes before the state.
        std::unique_ptr<LabSettlementListScreenState> state;
        // Declared after the state because members are destroyed in reverse order: the loaded QML
        // holds a plain pointer to the state in its "screen" property.
        std::unique_ptr<test::ViewWindow> window;
        // Belongs to the scene in the window, so it must not be used once the window is gone.
        QQuickItem *list = nullptr;

        // To the end of the content (Flickable's largest contentY).
        void scrollToEnd() const
        {
            const auto value = [this](const char *name) {
                return list->property(name).toDouble();
            };
            // The list lays its rows out in its next frame.
            const double rows = double(state->items().size());
            // Spacing is left out, so this is a lower bound: ten rows ask for 1000 while they
            // really take 1090. Without the wait the end would be worked out from the height
            // before the new rows.
            QTRY_VERIFY(value("contentHeight") >= rows * 100);
            // With ten rows 1090 high, an origin of 0 and a list 300 high this is 1090 + 16 - 300
            // = 806. With no rows the second term is 16 - 300 = -284, and the maximum holds the
            // list at its top, -16.
            list->setProperty("contentY",
                std::max(value("originY") - value("topMargin"),
                    value("originY") + value("contentHeight") + value("bottomMargin") - value("height")));
        }
    };

    // Writes the probe QML to a file, gives it a fresh state for lab L1 and shows it. No fetch is
    // started here, so a case can still look at the state or start the load itself.
    Screen screen(int height)
    {
        Screen s;
        s.window = std::make_unique<test::ViewWindow>(QSize(400, height));
        const QString file = m_dir.filePath(QStringLiteral("SettlementListProbe.qml"));
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(kListView);
        // Closed before the load, so that the whole text is on disk when the engine reads the
        // file.
        out.close();
        s.state = std::make_unique<LabSettlementListScreenState>();
        s.state->setLabId(QStringLiteral("L1"));
        // Handed over before load(), so the frame has its state from the moment it is created.
        s.window->setInitialProperties(
            {{QStringLiteral("screen"), QVariant::fromValue<QObject *>(s.state.get())}});
        // The check macros leave with a plain return, which a function returning a Screen can't
        // contain. Inside the lambda a failed check ends just the lambda, and the function carries
        // on to its own return.
        [&] {
            QCOMPARE(s.window->load(QUrl::fromLocalFile(file)), QString());
            QVERIFY(s.window->showExposed());
        }();
        s.list = s.window->rootObject()->property("list").value<QQuickItem *>();
        return s;
    }

    // Returns at once when nothing is loading, so it belongs after the call that starts a fetch.
    // On a timeout it marks the test as failed, but the calling case continues with its next line.
    static void waitIdle(const LabSettlementListScreenState &state)
    {
        QTRY_VERIFY(!state.paging().loading());
    }

private slots:
    void initTestCase() { test::prepareViewTest(); }

    void init()
    {
        m_session.reset(); // a case may have closed the server
        m_session.newCase(endpointTable());
        m_session.signIn();
        m_total = 25;
        // One route serves every page, since the answer is built from the page number in the
        // request. A request without a number gets page 1.
        server()
            .on("POST", kList)
            .replyWith([this](const test::RecordedRequest &request, test::FakeRoute &route) {
                route.reply(200, page(request.json().value("pageNumber", 1), m_total));
            });
    }

    // What each fetch sends: the page, ten to a page, newest first, the lab and the chip's status.
    void chipBodies_data()
    {
        QTest::addColumn<QList<int>>("chips");
        QTest::addColumn<QString>("status"); // of the last request; empty for null
        QTest::addColumn<int>("requests");
        QTest::newRow("first page") << QList<int>{} << "" << 1;
        QTest::newRow("pending") << QList<int>{1} << "PENDING" << 2;
        QTest::newRow("failed") << QList<int>{4} << "FAILED" << 2;
        // Three requests are the first fetch and one for each chip. Going back to chip 0 has to
        // clear the status that chip 2 had set.
        QTest::newRow("back to all") << QList<int>{2, 0} << "" << 3;
        // Choosing the selected chip is not a no-op: the first fetch and two choices make three
        // requests.
        QTest::newRow("the chosen chip again reloads") << QList<int>{3, 3} << "COMPLETED" << 3;
    }
    void chipBodies()
    {
        QFETCH(QList<int>, chips);
        QFETCH(QString, status);
        QFETCH(int, requests);
        Screen s = screen(300);
        s.state->startFetch();
        waitIdle(*s.state);
        for (const int chip : chips) {
            s.state->chooseChip(chip);
            QCOMPARE(s.state->contentArea(), Area::Loading); // from page 1 with an empty list
            // Each load ends before the next chip is chosen, so no request overlaps another and
            // the count below is exact.
            waitIdle(*s.state);
        }
        QCOMPARE(server().requests().size(), requests);
        const Json body = server().lastRequest().json();
        QCOMPARE(body.at("pageNumber"), 1);
        QCOMPARE(body.at("pageSize"), 10);
        QCOMPARE(body.at("sortOn"), "createdAt");
        QCOMPARE(body.at("sortOrder"), "desc");
        QCOMPARE(body.at("labId"), "L1");
        // at() throws when the key is missing, so the status must be sent as an explicit null and
        // not be left out.
        if (status.isEmpty())
            QVERIFY(body.at("status").is_null());
        else
            QCOMPARE(body.at("status"), status.toStdString());
        QStringList selected;
        for (const SettlementStatusChip &chip : s.state->chips())
            if (chip.selected)
                selected << chip.label;
        QCOMPARE(selected.size(), 1);
        // Ten rows even after several loads: a new choice replaces the rows and does not append to
        // them.
        QCOMPARE(s.state->items().size(), std::size_t(10));
    }

    // Pages come as the list nears its end, never past the last one.
    void pagingByScroll_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QList<qint64>>("asked"); // after scrolling to the end three times
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("nextPage");
        QTest::addColumn<int>("totalPages");
        // After the last page nextPage stands one past totalPages, 4 against 3, and that is what
        // ends the paging.
        QTest::newRow("three pages") << 25 << QList<qint64>{1, 2, 3} << 25 << 4 << 3;
        QTest::newRow("one page") << 7 << QList<qint64>{1} << 7 << 2 << 1;
        // An empty first page still counts as loaded, so nextPage moves to 2 although there are 0
        // pages.
        QTest::newRow("none") << 0 << QList<qint64>{1} << 0 << 2 << 0;
    }
    void pagingByScroll()
    {
        QFETCH(int, total);
        QFETCH(QList<qint64>, asked);
        QFETCH(int, rows);
        QFETCH(int, nextPage);
        QFETCH(int, totalPages);
        m_total = total;
        Screen s = screen(300);
        s.state->startFetch();
        waitIdle(*s.state);
        // Ten rows are taller than the list: nothing more until it scrolls.
        QTest::qWait(100);
        QCOMPARE(pagesAsked(), QList<qint64>{1});
        // 25 rows need two more pages after the first. The third scroll is there to show that page
        // 4 is not asked for.
        for (int i = 0; i < 3; ++i) {
            s.scrollToEnd();
            waitIdle(*s.state);
        }
        // Gives a surplus request time to reach the server before the pages are compared.
        QTest::qWait(100);
        QCOMPARE(pagesAsked(), asked);
        QCOMPARE(int(s.state->items().size()), rows);
        QCOMPARE(s.state->paging().nextPage(), nextPage);
        QCOMPARE(s.state->paging().totalPages(), totalPages);
        QCOMPARE(s.state->contentArea(), rows ? Area::Content : Area::Empty);
    }

    // On a tall list the pages keep coming while the rows do not fill it.
    void fillsTheView()
    {
        // 45 settlements make five pages, so a fourth is there to be asked for when the filling
        // stops after the third.
        m_total = 45;
        Screen s = screen(2600);
        s.state->startFetch();
        // Rows are 100 high and 10 apart: 20 of them take 2190 and leave room in 2600, while 30
        // take 3290. The filling therefore stops after page 3 without a scroll.
        QTRY_COMPARE(int(s.state->items().size()), 30);
        waitIdle(*s.state);
        QTest::qWait(150);
        // 30 rows are taller than 2600: the fourth page waits for a scroll.
        QCOMPARE(pagesAsked(), (QList<qint64>{1, 2, 3}));
        s.scrollToEnd();
        QTRY_COMPARE(int(s.state->items().size()), 40);
    }

    void unreadableRowsAreSkipped()
    {
        server()
            .on("POST", kList)
            .replyWith([](const test::RecordedRequest &request, test::FakeRoute &route) {
                // The three rows changed below fail in different ways: an unknown status, a value
                // that is no object, and a number where text belongs. Each costs its own row and
                // not the page.
                Json answer = page(request.json().value("pageNumber", 1), 30);
                answer["data"]["rows"][3]["status"] = "ON_HOLD";
                answer["data"]["rows"][5] = "not a row";
                answer["data"]["rows"][7]["settlementReferenceNo"] = 42;
                route.reply(200, answer);
            });
        Screen s = screen(300);
        s.state->startFetch();
        waitIdle(*s.state);
        QCOMPARE(s.state->items().size(), std::size_t(7));
        // The page counts as read despite its gaps. The seven rows left take 7 * 110 - 10 = 760,
        // still taller than the list, so page 2 is not fetched by itself.
        QCOMPARE(s.state->paging().nextPage(), 2);
    }

    // A page that arrives after the filter changed is dropped.
    void stalePageIsDropped()
    {
        server()
            .on("POST", kList)
            .replyWith([](const test::RecordedRequest &request, test::FakeRoute &route) {
                // The unfiltered request carries a null status, which compares unequal to
                // "PENDING" and so gets the delayed answer.
                const bool pending = request.json().value("status", Json()) == "PENDING";
                if (!pending)
                    route.delay(400);
                // The two answers differ in totals and in id prefix, so the checks at the end can
                // tell which one was applied: 3 rows on 1 page against 25 on 3.
                Json answer = page(1, pending ? 3 : 25);
                for (Json &row : answer["data"]["rows"])
                    row["id"] = (pending ? "p-" : "all-") + row["id"].get<std::string>();
                route.reply(200, answer);
            });
        Screen s = screen(300);
        s.state->startFetch();
        // The first request has to be at the server before the chip is chosen, or there would be
        // no late answer to drop.
        QTRY_COMPARE(server().requests().size(), 1);
        s.state->chooseChip(1);
        waitIdle(*s.state);
        QTest::qWait(600); // the first answer lands now
        QCOMPARE(s.state->items().size(), std::size_t(3));
        QCOMPARE(*s.state->items().front()->id, QStringLiteral("p-s1"));
        QCOMPARE(s.state->paging().totalPages(), 1);
    }

    void firstPageFailures_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("text");
        // Answers that can't be read as a reply, and connections that fail, share one fixed text.
        // A reply that can be read but holds no usable page gets "Failed to load settlements"
        // further down.
        QTest::newRow("connection refused") << "refused"
                                            << "Error posting data";
        QTest::newRow("500") << "500"
                             << "Error posting data";
        QTest::newRow("not JSON") << "text"
                                  << "Error posting data";
        QTest::newRow("no page numbers") << "no-numbers"
                                         << "Error posting data";
        // What follows the colon in the name becomes the server's message. It is shown as it is,
        // and an empty one gives way to the fixed text.
        QTest::newRow("refused with a message") << "refusal:Not allowed here"
                                                << "Not allowed here";
        QTest::newRow("refused without a message") << "refusal:"
                                                   << "Failed to load settlements";
        QTest::newRow("success without data") << "no-data"
                                              << "Failed to load settlements";
        QTest::newRow("a page without rows") << "no-rows"
                                             << "Failed to load settlements";
        QTest::newRow("a list, not a page") << "list"
                                            << "Failed to load settlements";
        QTest::newRow("no settlement service") << "unconfigured"
                                               << "Settlement endpoint not configured";
    }
    void firstPageFailures()
    {
        QFETCH(QString, failure);
        QFETCH(QString, text);
        test::FakeRoute &route = server().on("POST", kList);
        if (failure == u"refused")
            server().close();
        else if (failure == u"500")
            route.reply(500, {{"success", false}, {"message", "boom"}});
        else if (failure == u"text")
            route.replyText(200, "<html>maintenance</html>");
        else if (failure == u"no-numbers")
            route.reply(200, {{"success", true}, {"message", "OK"}, {"data", {{"rows", Json::array()}}}});
        else if (failure.startsWith(u"refusal:"))
            route.reply(200, {{"success", false}, {"message", failure.section(':', 1).toStdString()}});
        else if (failure == u"no-data")
            route.reply(200, {{"success", true}, {"message", "OK"}, {"data", nullptr}});
        else if (failure == u"no-rows")
            route.reply(200,
                {{"success", true}, {"message", "OK"},
                    {"data", {{"pageNo", 1}, {"totalPages", 1}, {"totalCount", 0}}}});
        else if (failure == u"list")
            route.reply(200, {{"success", true}, {"message", "OK"}, {"data", Json::array()}});
        else if (failure == u"unconfigured") {
            m_session.newCase(endpointTable(false));
            m_session.signIn();
        }
        // Made after the failure is in place, because the state's client takes its server address
        // when it is created.
        Screen s = screen(300);
        s.state->startFetch();
        waitIdle(*s.state);
        QCOMPARE(s.state->contentArea(), Area::Error);
        QCOMPARE(s.state->errorMessage(), text);
        // A failed page does not move the paging on, so the next fetch starts from page 1 again.
        QCOMPARE(s.state->paging().nextPage(), 1);

        // "Retry" asks for page 1 again (the screen's client keeps the address of the server it
        // was made with, which stays closed).
        if (failure == u"refused")
            return;
        // Puts the full table back, which the "unconfigured" row had replaced, and a working route
        // in place of the failing one.
        m_session.newCase(endpointTable());
        m_session.signIn();
        server().on("POST", kList).replyWith([](const test::RecordedRequest &, test::FakeRoute &r) {
            r.reply(200, page(1, 4));
        });
        s.state->startFetch();
        // The old error goes as soon as the retry starts, not when its answer arrives.
        QCOMPARE(s.state->contentArea(), Area::Loading);
        QVERIFY(s.state->errorMessage().isEmpty());
        waitIdle(*s.state);
        QCOMPARE(s.state->contentArea(), Area::Content);
        QCOMPARE(server().lastRequest().json().at("pageNumber"), 1);
    }

    // A failure while loading more keeps the rows; scrolling near the end asks for that page again.
    void failureWhileLoadingMore()
    {
        Screen s = screen(300);
        s.state->startFetch();
        waitIdle(*s.state);
        // Changed after page 1 has loaded, so the failure hits page 2.
        server().on("POST", kList).reply(500, Json::object());
        // Made after the first load, so it counts the spinner changes of page 2 alone.
        QSignalSpy cell(s.state->rowsModel(), &PagedRowsModel::loadingCellChanged);
        s.scrollToEnd();
        // Waits for the request itself first, since waitIdle() would return at once if the load
        // had not begun.
        QTRY_COMPARE(server().requests().size(), 2);
        waitIdle(*s.state);
        QCOMPARE(cell.count(), 2); // the spinner cell came and went
        QCOMPARE(s.state->items().size(), std::size_t(10));
        QCOMPARE(s.state->contentArea(), Area::Content);
        QVERIFY(!s.state->rowsModel()->hasLoadingCell());
        QTest::qWait(100);
        QCOMPARE(server().requests().size(), 2); // no retry of its own
        server()
            .on("POST", kList)
            .replyWith([](const test::RecordedRequest &request, test::FakeRoute &route) {
                route.reply(200, page(request.json().value("pageNumber", 1), 25));
            });
        // The list may already stand at its end, and setting the same position again would not be
        // a scroll. Going to the top first makes the next move a real one.
        s.list->setProperty("contentY", 0);
        s.scrollToEnd();
        QTRY_COMPARE(s.state->items().size(), std::size_t(20));
        // Page 2 appears twice, once failed and once answered, and no page is skipped.
        QCOMPARE(pagesAsked(), (QList<qint64>{1, 2, 2}));
    }

    void rowsOpenTheirSettlement()
    {
        Screen s = screen(300);
        s.state->startFetch();
        waitIdle(*s.state);
        // Read through the model's role, the way a delegate gets it. Index 2 is the third row,
        // settlement(3).
        const auto row = s.state->rowsModel()
                             ->data(s.state->rowsModel()->index(2), PagedRowsModel::RowRole)
                             .value<SettlementRowView>();
        QCOMPARE(row.statusLabel, QStringLiteral("Pending"));
        // The rows carry no date besides createdAt, so this text comes from there.
        QCOMPARE(row.updated, QStringLiteral("5 Mar 2025"));
        Router *router = Router::instance();
        // The router is a shared instance, so the case sets its own starting place. Back
        // navigation then has the list to return to.
        router->go(QStringLiteral("/labs/L1/settlements/list"));
        s.state->openSettlement(2);
        QCOMPARE(router->currentLocation(), QStringLiteral("/labs/L1/settlements/s3"));
        QVERIFY(s.state->canGoBack());
        s.state->handleBackNavigation();
        QCOMPARE(router->currentLocation(), QStringLiteral("/labs/L1/settlements/list"));
    }

    void sideMargins()
    {
        // Declared before the state that is given its address, so it is destroyed after it.
        ResponsiveContext media;
        media.setScreenWidth(600);
        LabSettlementListScreenState state;
        state.setMedia(&media);
        // 600 is the last width with the narrow margin, and 601 the first with the wide one.
        QCOMPARE(state.sideMargin(), 16);
        media.setScreenWidth(601);
        QCOMPARE(state.sideMargin(), 24);
        // Loading until the first page has ended.
        QCOMPARE(state.contentArea(), Area::Loading);
    }
};

// Supplies main() and runs the private slots. The class is defined in this .cpp, so its moc output
// is included below.
QTEST_MAIN(LabSettlementListTest)
#include "test_labsettlementlist.moc"
