// The sales report's cards with a 30-point revenue chart, built up to their first frame, beside
// the same cards with a plain item of the chart's size in its place (goal: at most 2 times).
// The report is loaded once through the loopback backend; only the view is built each time.

#include "sales/labsalesreportscreenstate.h"

#include "loopbacksession.h"
#include "viewtest.h"
#include "viewworlds.h"

#include <QDate>
#include <QEventLoop>
#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// Two benchmarks share one body: buildToFirstFrame compiles the QML put together by cardsQml, then
// in each pass creates it, hangs it in the window, times it up to a frame swap and tears it down.
// World holds the session, the window and the loaded state for both; whichever benchmark calls
// world() first builds it, before its timed loop begins. The reply made here answers the one load
// that World starts, and a World that is not ready makes the benchmarks skip.
Json report()
{
    Json days = Json::array();
    // Thirty days from 1 March end on 30 March, the period's end date, and give the 30 points that
    // World insists on. Revenue climbs by 37 and wraps inside 900 to 1299: index 10 gives 1270,
    // index 11 gives 900 + 407 % 400 = 907. Orders cycle from 3 to 7, so six rounds of 25 make the
    // summary's 150.
    for (int i = 0; i < 30; ++i)
        days.push_back(
            {{"date", QDate(2025, 3, 1).addDays(i).toString(Qt::ISODate).toStdString() + "T00:00:00"},
                {"revenue", 900 + (i * 37) % 400}, {"orders", 3 + i % 5}});
    return {{"labId", "lab_3f9a"}, {"labName", "Sunrise Diagnostics, Indiranagar"},
        {"period",
            {{"label", "Last Month"}, {"startDate", "2025-03-01T00:00:00.000"},
                {"endDate", "2025-03-30T23:59:59.000"}, {"type", "ReportPeriodType.lastMonth"}}},
        {"summary", {{"totalRevenue", 33000}, {"totalOrders", 150}}}, {"dailySales", days},
        {"topTests",
            {{{"testName", "CBC"}, {"quantity", 60}, {"revenue", 18000}, {"percentage", 54.5}},
                {{"testName", "Lipid Profile"}, {"quantity", 30}, {"revenue", 15000}, {"percentage", 45.5}}}},
        {"paymentMethods",
            {{{"method", "UPI"}, {"amount", 21000}, {"count", 95}, {"percentage", 63.6}},
                {{"method", "Cash"}, {"amount", 12000}, {"count", 55}, {"percentage", 36.4}}}},
        {"saleStats",
            {{{"label", "Revenue"}, {"value", "\u20b933,000"}, {"trend", 4.2}},
                {{"label", "Orders"}, {"value", "150"}, {"trend", -1.5}}}},
        {"revenuePipelineStages",
            {{{"label", "Scheduled"}, {"amount", 2200}, {"status", "AGENT_ASSIGNED"}, {"colorToken", "INFO"}},
                {{"label", "Collected"}, {"amount", 1800}, {"status", "SAMPLE_COLLECTED"}}}}};
}

// The page's column of cards; CHART is the revenue card or the plain stand-in.
QByteArray cardsQml(bool withChart)
{
    const QByteArray chart = withChart
        ? QByteArray("SalesRevenueChart { width: parent.width; tokens: root.report.tokens;"
                     " chart: root.report.chart; chartHeight: root.report.chartHeight }")
        : QByteArray("Item { width: parent.width; height: 330 }");
    // The report is a required property: creation fails unless it is passed along as an initial
    // property.
    return "import QtQuick\nimport Halvo\n"
           "Column {\n"
           "    id: root\n"
           "    required property LabSalesReportScreenState report\n"
           "    width: 1000\n"
           "    spacing: 14\n"
           "    SalesPeriodCard { width: parent.width; report: root.report }\n"
           "    SalesSummaryGrid { width: parent.width; report: root.report }\n"
           "    "
        + chart
        + "\n"
          "    SalesReportCards { width: parent.width; report: root.report }\n"
          "}\n";
}

// Member order matters. Members are destroyed in reverse, so state goes first, while the media
// object it points to, the window and the session still stand.
struct World {
    test::LoopbackSession session{Json{{"endpoints",
        {{"salesReport", {{"serviceEndpoint", "/order/v1/sales-report"}, {"endpoints", Json::object()}}}}}}};
    test::ViewWindow window{QSize(1280, 900)};
    ResponsiveContext media;
    std::unique_ptr<LabSalesReportScreenState> state;
    bool ready = false;

    World()
    {
        session.signIn();
        // The reply must be in place before loadReport() runs, and its path ends in the same lab
        // id that setLabId() gets below.
        session.server().on("POST", "/order/v1/sales-report/lab/lab_3f9a").reply(200, report());
        state = std::make_unique<LabSalesReportScreenState>();
        state->setLabId(QStringLiteral("lab_3f9a"));
        media.setScreenWidth(1280);
        state->setMedia(&media);
        state->loadReport();
        // The wait runs the event loop so that the reply can arrive. A timeout returns false and
        // leaves ready false.
        const bool loaded = QTest::qWaitFor([this] {
            return !state->loading();
        });
        // The terms are tested from left to right, so the window is shown only once a report with
        // all 30 points is there.
        ready = loaded && state->hasReport() && state->chart()->count() == 30 && window.showExposed();
    }
};

World &world()
{
    // The lambda runs once, on the first call. A World whose load failed is kept as well, so the
    // load is not tried again for the second benchmark.
    static World *w = [] {
        auto *made = new World;
        bench::atViewBenchmarksEnd([made] {
            delete made;
        });
        return made;
    }();
    return *w;
}

void buildToFirstFrame(benchmark::State &bench, bool withChart)
{
    World &w = world();
    if (!w.ready) {
        bench.SkipWithError("the report did not load");
        return;
    }
    // The component is compiled once, outside the loop, so the passes time the creation of the
    // view and its frame, not the parsing of the QML.
    QQmlComponent component(w.window.engine());
    component.setData(cardsQml(withChart), QUrl(QStringLiteral("bench:/SalesCards.qml")));
    // The result is not needed: a timeout and a compile error both end in the isReady() check
    // below.
    [[maybe_unused]] const bool compiled = QTest::qWaitFor([&component] {
        return !component.isLoading();
    });
    if (!component.isReady()) {
        const std::string why = component.errorString().toStdString();
        bench.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : bench) {
        QEventLoop loop;
        const QMetaObject::Connection swapped
            = QObject::connect(&w.window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<QObject> made(component.createWithInitialProperties(
            {{QStringLiteral("report"), QVariant::fromValue(w.state.get())}}));
        auto *item = qobject_cast<QQuickItem *>(made.get());
        if (!item) {
            // SkipWithError() only marks the run and returns, so the loop has to be left by hand.
            bench.SkipWithError("the view was not made");
            break;
        }
        // The visual parent puts the item into the window's scene, without which it would not be
        // drawn. Ownership stays with the unique_ptr.
        item->setParentItem(w.window.contentItem());
        bool framed = false;
        // frameSwapped can be emitted on the render thread. With loop as the context object the
        // lambda runs in this thread, so framed needs no lock.
        QObject::connect(&w.window, &QQuickWindow::frameSwapped, &loop, [&framed] {
            framed = true;
        });
        // The timer ends the wait after 10 seconds if no frame comes. Being tied to loop, it is
        // dropped with it and cannot cut a later pass short.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        // The time is taken before the teardown below, which therefore does not count.
        bench.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        QObject::disconnect(swapped);
        // The frame without the view goes out before the next view is made.
        QSignalSpy cleared(&w.window, &QQuickWindow::frameSwapped);
        made.reset();
        test::deletePendingObjects();
        [[maybe_unused]] const bool idle = cleared.wait(1000);
        if (!framed) {
            bench.SkipWithError("no frame was drawn");
            break;
        }
    }
}

void BM_SalesCardsPlain(benchmark::State &bench)
{
    buildToFirstFrame(bench, false);
}

void BM_SalesCardsWithChart(benchmark::State &bench)
{
    buildToFirstFrame(bench, true);
}

} // namespace

// UseManualTime() makes the library use the values given to SetIterationTime() in place of its own
// clock.
BENCHMARK(BM_SalesCardsPlain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_SalesCardsWithChart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
