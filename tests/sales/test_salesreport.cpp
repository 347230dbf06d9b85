// The sales report's state against the loopback backend and the figures its cards draw: money,
// chart, shares, colours and links, the periods it asks for, failures, overlapping loads and the
// download to a file.
#include "platform/pluginregistry.h"
#include "sales/labsalesreportscreenstate.h"
#include "sales/revenuechartmodel.h"
#include "sales/salesfigures.h"
#include "sales/salesreportcsv.h"
#include "sales/salesreportrows.h"
#include "shell/common/uiconfigresolver.h"
#include "shell/routing/router.h"
#include "shell/routing/routetable.h"
#include "shell/theme/colorhelper.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "loopbacksession.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;
using View = LabSalesReportScreenState::ContentArea;

namespace {

// The service endpoint from endpointTable() with the lab id that the cases set on the state. The
// fake route answers nothing but this path.
const char *const kPath = "/order/v1/sales-report/lab/lab_3f9a";

Json endpointTable()
{
    return {{"endpoints",
        {{"salesReport", {{"serviceEndpoint", "/order/v1/sales-report"}, {"endpoints", Json::object()}}}}}};
}

// An empty optional leaves the key out altogether, which the chart treats differently from a 0.
// Orders default to 1.
Json day(const std::string &date, std::optional<double> revenue, std::optional<int> orders = 1)
{
    Json d = {{"date", date}};
    if (revenue)
        d["revenue"] = *revenue;
    if (orders)
        d["orders"] = *orders;
    return d;
}

// Days run on from 1 March 2025 with revenue rising by 1 and orders repeating 0, 1, 2. Five days
// give revenues 100 to 104 and 0 + 1 + 2 + 0 + 1 = 4 orders.
Json days(int n, double base = 100)
{
    Json list = Json::array();
    for (int i = 0; i < n; ++i)
        list.push_back(day(
            QDate(2025, 3, 1).addDays(i).toString(Qt::ISODate).toStdString() + "T00:00:00", base + i, i % 3));
    return list;
}

// The summary agrees with the tests (9000 + 3400 = 12400, 30 + 10 = 40) and the payment methods
// (8000 + 4400). The daily revenues add up to 510 instead, so a figure taken from the wrong part
// shows.
Json fullReport(const std::string &labName = "Sunrise Diagnostics, Indiranagar")
{
    return {{"labId", "lab_3f9a"}, {"labName", labName},
        {"period",
            {{"label", "This Month"}, {"startDate", "2025-03-01T00:00:00.000"},
                {"endDate", "2025-03-17T10:30:00.000"}, {"type", "ReportPeriodType.thisMonth"}}},
        {"summary", {{"totalRevenue", 12400}, {"totalOrders", 40}}}, {"dailySales", days(5)},
        {"topTests",
            {{{"testName", "CBC"}, {"quantity", 30}, {"revenue", 9000}, {"percentage", 72.58},
                 {"testLink", "/labs/lab_3f9a/tests/t_cbc"}},
                {{"testName", "Lipid, Profile"}, {"quantity", 10}, {"revenue", 3400}, {"percentage", 27.4}}}},
        {"paymentMethods",
            {{{"method", "UPI"}, {"amount", 8000}, {"count", 25}, {"percentage", 64.5}},
                {{"method", "Cash"}, {"amount", 4400}, {"count", 15}, {"percentage", 35.5}, {"link", ""}}}},
        {"saleStats", {{{"label", "Revenue"}, {"value", "\u20b912,400"}, {"trend", -0.04}}}},
        {"revenuePipelineStages",
            {{{"label", "Scheduled"}, {"amount", 2200}, {"status", "AGENT_ASSIGNED"}, {"colorToken", "INFO"},
                 {"link", "/labs/lab_3f9a/orders?appointment=UPCOMING"}},
                {{"label", "Collected"}, {"amount", 0.9}, {"status", "SAMPLE_COLLECTED"}}}}};
}

// The indexes as text, so that a mismatch with the expected string list can be printed.
QStringList labelsOf(const RevenueChartModel &model)
{
    QStringList out;
    for (int i : model.bottomLabelIndexes())
        out << QString::number(i);
    return out;
}

} // namespace

// The cases share one session. Those about figures build rows and models straight from JSON, and
// the others load a report into a state through the backend.
class SalesReportTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session{endpointTable()};
    test::FakeBackend &server() { return m_session.server(); }

    // Answers the report path with the same body however often it is asked, until a later call
    // replaces it.
    void answer(const Json &body, int status = 200) { server().on("POST", kPath).reply(status, body); }

    // Counts POST requests alone, as the report is fetched with POST. Cases compare it before and
    // after an action and do not rely on its absolute value.
    int posts()
    {
        int n = 0;
        for (const test::RecordedRequest &r : m_session.server().requests())
            n += r.method == "POST";
        return n;
    }

    // Sets the answer, loads once and waits for the end. The body stays on the route, so later
    // loads of the same state get it again.
    std::unique_ptr<LabSalesReportScreenState> loaded(const Json &body)
    {
        answer(body);
        auto state = std::make_unique<LabSalesReportScreenState>();
        state->setLabId(QStringLiteral("lab_3f9a"));
        state->loadReport();
        // QTRY_VERIFY leaves with a plain return, which this function can't contain because it
        // returns a pointer. On a timeout the lambda ends and the state is returned while still
        // loading.
        [&] {
            QTRY_VERIFY(!state->loading());
        }();
        return state;
    }

private slots:
    // Sets a zone of UTC+5:30 before the cases make local dates, so their results do not depend on
    // the machine's own zone.
    void initTestCase() { qputenv("TZ", "Asia/Kolkata"); }

    void init()
    {
        m_session.newCase();
        m_session.signIn();
    }

    void compact_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("640.4") << 640.4 << "640";
        QTest::newRow("999") << 999.0 << "999";
        // The unit is picked from the amount before rounding: 999.6 is below 1000, so it is
        // written without K although it rounds to 1000.
        QTest::newRow("999.6 stays below K") << 999.6 << "1000";
        QTest::newRow("1000") << 1000.0 << "1.0K";
        QTest::newRow("1500") << 1500.0 << "1.5K";
        // The same at the next limit: 999.999 thousands round to 1000.0, but the amount is still
        // short of a million.
        QTest::newRow("999,999") << 999999.0 << "1000.0K";
        QTest::newRow("1,000,000") << 1e6 << "1.0M";
        QTest::newRow("2,500,000") << 2.5e6 << "2.5M";
        // Negative amounts lie below the first limit, so they are written out in full whatever
        // their size.
        QTest::newRow("-1500") << -1500.0 << "-1500";
        // Rounds to zero and must not keep the minus sign.
        QTest::newRow("-0.4") << -0.4 << "0";
    }
    void compact()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(sales::compact(amount), text);
        QCOMPARE(sales::money(amount), QStringLiteral("\u20b9") + text);
    }

    void trendBadge_data()
    {
        QTest::addColumn<double>("trend");
        QTest::addColumn<bool>("upward");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0.0 << true << "0.0%";
        // Negative zero is not less than zero, so it counts as upward like plain zero.
        QTest::newRow("-0") << -0.0 << true << "0.0%";
        // The direction comes from the exact figure and not from the rounded text: it reads 0.0%
        // and still points down.
        QTest::newRow("-0.04") << -0.04 << false << "0.0%";
        // The text drops the sign, as the direction and the colour carry it. The figure is already
        // in percent and is not multiplied by 100.
        QTest::newRow("-3.14") << -3.14 << false << "3.1%";
        QTest::newRow("0.05") << 0.05 << true << "0.1%";
    }
    void trendBadge()
    {
        QFETCH(double, trend);
        QFETCH(bool, upward);
        QFETCH(QString, text);
        const ThemeData &theme = ThemeController::instance()->current();
        // A statistic with nothing but a trend, so the value and the colour checked at the end
        // have to come from defaults.
        const KpiTileRow row
            = kpiTileOf(SaleStat::fromJson({{"trend", trend}}), ReportTokens::of(theme), theme);
        QVERIFY(row.hasTrend);
        QCOMPARE(row.trend.upward, upward);
        QCOMPARE(row.trend.text, text);
        const SemanticColors &colors = ColorHelper::getSafeSemanticColors(theme);
        QCOMPARE(row.trend.color, upward ? colors.success : colors.error);
        // The defaults of a bare statistic.
        QCOMPARE(row.value, QStringLiteral("0"));
        QCOMPARE(row.color, ColorHelper::parseColor("PRIMARY", theme));
    }

    void chartPoints_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("kept");
        QTest::addColumn<int>("step");
        QTest::addColumn<QStringList>("labelled");
        // The rows sit on both sides of each change of step: it goes from 1 to 2 between 8 and 9
        // points, and from 2 to 3 between 15 and 16. At 30 points it is still 3.
        QTest::newRow("8") << 8 << 8 << 1 << QStringList{"0", "1", "2", "3", "4", "5", "6", "7"};
        QTest::newRow("9") << 9 << 9 << 2 << QStringList{"0", "2", "4", "6", "8"};
        // The last point gets a label even when the step misses it: 9 is no multiple of 2. With 9
        // points the last index, 8, is hit by the step and appears once.
        QTest::newRow("10") << 10 << 10 << 2 << QStringList{"0", "2", "4", "6", "8", "9"};
        QTest::newRow("15") << 15 << 15 << 2 << QStringList{"0", "2", "4", "6", "8", "10", "12", "14"};
        QTest::newRow("16") << 16 << 16 << 3 << QStringList{"0", "3", "6", "9", "12", "15"};
        QTest::newRow("20") << 20 << 20 << 3 << QStringList{"0", "3", "6", "9", "12", "15", "18", "19"};
        QTest::newRow("45, the last 30")
            << 45 << 30 << 3 << QStringList{"0", "3", "6", "9", "12", "15", "18", "21", "24", "27", "29"};
    }
    void chartPoints()
    {
        QFETCH(int, count);
        QFETCH(int, kept);
        QFETCH(int, step);
        QFETCH(QStringList, labelled);
        const Json list = days(count);
        const RevenueChartModel model
            = RevenueChartModel::of(LabSalesReport::fromJson({{"dailySales", list}})->dailySales);
        QCOMPARE(model.count(), kept);
        QCOMPARE(model.labelStep(), step);
        QCOMPARE(labelsOf(model), labelled);
        // Revenue rises by 1 a day, so the first value tells how many days were cut. 45 days keep
        // the last 30, and the first one left has 100 + 15 = 115.
        QCOMPARE(model.revenue(0), 100.0 + (count - kept));
        // The label is day/month without leading zeros. With 15 days cut the first is 16 March,
        // written 16/3.
        QCOMPARE(model.bottomLabel(0),
            QStringLiteral("%1/%2")
                .arg(QDate(2025, 3, 1).addDays(count - kept).day())
                .arg(QDate(2025, 3, 1).addDays(count - kept).month()));
    }

    // Days without revenue are dropped before the cut: they neither draw as 0 nor count.
    void chartDropsDaysWithoutRevenue()
    {
        Json list = days(31);
        // This day and the next one added have orders but no revenue. Their 9 and 7 would show up
        // in the order total if they were kept.
        list.insert(list.begin() + 20, day("2025-04-30T00:00:00", std::nullopt, 9));
        list.push_back(day("", std::nullopt, 7));
        // The opposite case: revenue without a date or orders. It stays in the chart as the last
        // point.
        list.push_back({{"revenue", 50}});
        const RevenueChartModel model
            = RevenueChartModel::of(LabSalesReport::fromJson({{"dailySales", list}})->dailySales);
        QCOMPARE(model.count(), 30);
        // 31 days and the dateless one make 32 points, so the first two are cut and the chart
        // starts at 102. Cutting the full list of 34 to 30 before dropping would have started it
        // at 104.
        QCOMPARE(model.revenue(0), 102.0);
        QCOMPARE(model.revenue(29), 50.0);
        QCOMPARE(model.bottomLabel(29), QString()); // no date
        QCOMPARE(model.tooltip(29), (QStringList{"", "\u20b950", "0 orders"}));
        qint64 orders = 0;
        // Starts at 2 for the same two days cut. The sum is 2 + 9 * 3 + 0 = 29, and the dateless
        // point adds 0.
        for (int i = 2; i < 31; ++i)
            orders += i % 3;
        QCOMPARE(model.totalOrders(), orders);
        QCOMPARE(model.peakDay(), 130.0);
        // A list whose single day has no revenue ends up as empty as a missing list.
        QVERIFY(RevenueChartModel::of(
            LabSalesReport::fromJson({{"dailySales", {day("2025-03-01", std::nullopt)}}})->dailySales)
                    .isEmpty());
        QVERIFY(RevenueChartModel::of(std::nullopt).isEmpty());
    }

    void chartRange_data()
    {
        QTest::addColumn<QList<double>>("revenues");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        // Both ends move outward by 15 percent of their own value: 200 * 0.85 = 170 and 1000 *
        // 1.15 = 1150.
        QTest::newRow("positive") << QList<double>{200, 1000, 400} << 170.0 << 1150.0;
        QTest::newRow("one point") << QList<double>{400} << 340.0 << 460.0;
        // Percentages of 0 would leave a range without height, so fixed limits take over.
        QTest::newRow("all zero: the fixed range") << QList<double>{0, 0} << 0.0 << 1000.0;
        QTest::newRow("zero and positive") << QList<double>{0, 100} << 0.0 << 115.0;
        // For a negative low end outward means further from zero: -200 * 1.15 = -230.
        QTest::newRow("negative and positive") << QList<double>{-200, 100} << -230.0 << 115.0;
        // For a negative high end outward means closer to zero: -100 * 0.85 = -85. Multiplying by
        // 1.15 here would put the highest point outside the plot.
        QTest::newRow("all negative") << QList<double>{-200, -100} << -230.0 << -85.0;
    }
    void chartRange()
    {
        QFETCH(QList<double>, revenues);
        QFETCH(double, low);
        QFETCH(double, high);
        Json list = Json::array();
        // The days share one date on purpose: points go by their place in the list, so none are
        // merged.
        for (double r : revenues)
            list.push_back(day("2025-03-05T00:00:00", r));
        const RevenueChartModel model
            = RevenueChartModel::of(LabSalesReport::fromJson({{"dailySales", list}})->dailySales);
        QCOMPARE(model.yMin(), low);
        QCOMPARE(model.yMax(), high);
        // Five lines with both ends included make four steps. For 170 to 1150 each is 245.
        QCOMPARE(model.gridStep(), (high - low) / 4);
        QCOMPARE(model.gridValues().size(), 5);
        // Every point lies inside the plot.
        const QRectF plot(0, 0, 300, 200);
        // The small margin around the plot allows for rounding in the position of points close to
        // the edge.
        for (int i = 0; i < model.count(); ++i)
            QVERIFY(plot.adjusted(-0.01, -0.01, 0.01, 0.01).contains(model.position(i, plot)));
    }

    void chartHitTest_data()
    {
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<int>("hit");
        // Points of 0, 100, 100, 200 in a 300 × 230 plot from 0 to 230: (0, 230), (100, 130),
        // (200, 130), (300, 30).
        QTest::newRow("on a point") << QPointF(100, 130) << 1;
        // Exactly 10 px still hits, so the limit itself belongs to the point.
        QTest::newRow("10 px away") << QPointF(110, 130) << 1;
        QTest::newRow("10.5 px away") << QPointF(89.5, 130) << -1;
        // The distance is measured in a straight line: 7 across and 7 down are about 9.9 px.
        QTest::newRow("diagonal within 10") << QPointF(207, 137) << 2;
        // 50 px from both neighbours. The line drawn between two points does not count as a hit.
        QTest::newRow("between points") << QPointF(150, 130) << -1;
        // 5 across and 3 down from (300, 30), about 5.8 px.
        QTest::newRow("the last") << QPointF(295, 33) << 3;
    }
    void chartHitTest()
    {
        QFETCH(QPointF, pointer);
        QFETCH(int, hit);
        const Json list = {
            day("2025-03-01", 0), day("2025-03-02", 100, 4), day("2025-03-03", 100), day("2025-03-04", 200)};
        const RevenueChartModel model
            = RevenueChartModel::of(LabSalesReport::fromJson({{"dailySales", list}})->dailySales);
        QCOMPARE(model.yMin(), 0.0);
        QCOMPARE(model.yMax(), 230.0);
        // As high as the value range, so one unit of revenue is one pixel and the positions above
        // can be read off the revenues.
        const QRectF plot(0, 0, 300, 230);
        QCOMPARE(model.hitTest(pointer, plot), hit);
        // The date is day first, so 2/3 is 2 March.
        QCOMPARE(model.tooltip(1), (QStringList{"2/3", "\u20b9100", "4 orders"}));
    }

    // A hit highlights the first point hit; a miss while moving keeps it; release and leaving
    // clear it.
    void chartPointer()
    {
        const auto state = loaded(fullReport());
        RevenueChartState *chart = state->chart();
        // Point positions depend on the plot area, so it is set before pointAt() is asked.
        chart->setPlotArea(QRectF(0, 0, 400, 200));
        QCOMPARE(chart->highlighted(), -1);
        const QPointF second = chart->pointAt(1);
        // 3 and 4 make 5 px, within the hit distance but not on the point itself.
        chart->pointer(RevenueChartState::Hover, second + QPointF(3, 4));
        QCOMPARE(chart->highlighted(), 1);
        // The second day has revenue 101 and 1 order. The text has no singular form.
        QCOMPARE(chart->tooltip(), (QStringList{"2/3", "\u20b9101", "1 orders"}));
        chart->pointer(RevenueChartState::Move, QPointF(-50, -50));
        QCOMPARE(chart->highlighted(), 1);
        chart->pointer(RevenueChartState::Exit, QPointF());
        QCOMPARE(chart->highlighted(), -1);
        // A press highlights as well, without a hover before it.
        chart->pointer(RevenueChartState::Press, chart->pointAt(4));
        QCOMPARE(chart->highlighted(), 4);
        chart->pointer(RevenueChartState::Release, chart->pointAt(4));
        QCOMPARE(chart->highlighted(), -1);
        // The figures below cover the drawn points.
        QCOMPARE(chart->averageDaily(), QStringLiteral("\u20b9102"));
        // The highest of the revenues 100 to 104. The average above is their sum, 510, divided by
        // 5.
        QCOMPARE(chart->peakDay(), QStringLiteral("\u20b9104"));
        QCOMPARE(chart->totalOrders(), QStringLiteral("4"));
        // This one is the summary's 12400 and not the 510 that the drawn days add up to.
        QCOMPARE(chart->totalBadge(), QStringLiteral("\u20b912.4K"));
        QCOMPARE(chart->leftLabels().size(), 5);
        QCOMPARE(chart->bottomLabels().size(), 5);
    }

    // Labels that would run into the one shown right of them are left out; the last stays.
    void chartBottomLabelsKeepApart_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("width");
        QTest::addColumn<QStringList>("shown");
        // 17 points make 16 gaps of 37.5 px. The last two labels are one gap apart, and that is
        // enough for both.
        QTest::newRow("17, wide: every step and the last")
            << 17 << 600.0 << QStringList{"1/3", "4/3", "7/3", "10/3", "13/3", "16/3", "17/3"};
        // The gaps shrink to 18.75 px, so 16/3 would touch 17/3 and gives way. The others are
        // three gaps, about 56 px, apart.
        QTest::newRow("17, narrow: the one before the last goes")
            << 17 << 300.0 << QStringList{"1/3", "4/3", "7/3", "10/3", "13/3", "17/3"};
        // Points are about 5.2 px apart. Counting back from 30/3, the labels 28/3 and 25/3 (26 px
        // away) are too close, and 22/3 at 41 px is the next that fits. The same spacing then
        // leaves 13/3 and 4/3.
        QTest::newRow("30, very narrow: thinned from the last")
            << 30 << 150.0 << QStringList{"4/3", "13/3", "22/3", "30/3"};
    }
    void chartBottomLabelsKeepApart()
    {
        QFETCH(int, count);
        QFETCH(double, width);
        QFETCH(QStringList, shown);
        Json report = fullReport();
        report["dailySales"] = days(count);
        const auto state = loaded(report);
        RevenueChartState *chart = state->chart();
        // The width belongs to the plot alone. The 40 on the left shifts the labels but does not
        // change their distances.
        chart->setPlotArea(QRectF(40, 0, width, 200));
        QStringList texts;
        for (const QVariant &label : chart->bottomLabels())
            texts << label.value<ChartAxisLabel>().text;
        QCOMPARE(texts, shown);
    }

    void topTestShares_data()
    {
        QTest::addColumn<QList<int>>("quantities"); // -1: absent
        QTest::addColumn<QList<double>>("shares");
        // 30 of 40 units and 10 of 40. The bars follow the quantities and not the server's
        // percentage.
        QTest::newRow("by units") << QList<int>{30, 10} << QList<double>{0.75, 0.25};
        // With no units at all there is nothing to divide by, so the shares are 0.
        QTest::newRow("all absent: empty bars") << QList<int>{-1, -1} << QList<double>{0, 0};
        QTest::newRow("all zero") << QList<int>{0, 0} << QList<double>{0, 0};
        // An absent quantity counts as 0 in the total. The row keeps its place and rank, so the
        // order is the server's and is not sorted by share.
        QTest::newRow("one absent") << QList<int>{-1, 4} << QList<double>{0, 1};
    }
    void topTestShares()
    {
        QFETCH(QList<int>, quantities);
        QFETCH(QList<double>, shares);
        Json tests = Json::array();
        for (int q : quantities) {
            Json t = {{"testName", "T"}, {"percentage", 12.34}};
            // Leaves the key out for -1, which is how an absent quantity arrives.
            if (q >= 0)
                t["quantity"] = q;
            tests.push_back(t);
        }
        const auto report = LabSalesReport::fromJson({{"topTests", tests}});
        const ThemeData &theme = ThemeController::instance()->current();
        const QList<TopTestRow> rows = TopTestRow::of(*report->topTests, theme);
        QCOMPARE(rows.size(), shares.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows.at(i).share, shares.at(i));
            QCOMPARE(rows.at(i).percent, QStringLiteral("12.3%")); // the server's figure all the same
            // Ranks count from 1 in list order.
            QCOMPARE(rows.at(i).rank, int(i + 1));
            QCOMPARE(rows.at(i).first, i == 0);
        }
        // The reader's colour when the server sends none.
        QCOMPARE(rows.at(0).color, ColorHelper::parseColor("VIBRANT_GREEN", theme));
    }

    void methodShares_data()
    {
        QTest::addColumn<QList<double>>("amounts");
        QTest::addColumn<QList<double>>("shares");
        QTest::addColumn<QString>("total");
        QTest::newRow("by amount") << QList<double>{750, 250} << QList<double>{0.75, 0.25} << "\u20b91.0K";
        QTest::newRow("total 0") << QList<double>{0, 0} << QList<double>{0, 0} << "\u20b90";
        // The sum is -5. A total that is not positive gives empty bars throughout, even for the
        // method with 5, while the total itself is still shown.
        QTest::newRow("total below 0") << QList<double>{-10, 5} << QList<double>{0, 0} << "\u20b9-5";
    }
    void methodShares()
    {
        QFETCH(QList<double>, amounts);
        QFETCH(QList<double>, shares);
        QFETCH(QString, total);
        Json methods = Json::array();
        // Count and percentage are left out, so the rows below have to show "0 transactions" and
        // "0.0%". The percentage is not worked out from the amounts.
        for (double a : amounts)
            methods.push_back({{"method", "UPI"}, {"amount", a}});
        Json report = fullReport();
        report["paymentMethods"] = methods;
        const auto state = loaded(report);
        const QVariantList rows = state->paymentMethods();
        QCOMPARE(rows.size(), shares.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows.at(i).value<PaymentMethodRow>().share, shares.at(i));
            QCOMPARE(rows.at(i).value<PaymentMethodRow>().count, QStringLiteral("0 transactions"));
            QCOMPARE(rows.at(i).value<PaymentMethodRow>().percent, QStringLiteral("0.0%"));
        }
        // The same total text appears alone and inside the subtitle, so the two can't drift apart.
        QCOMPARE(state->paymentTotal(), total);
        QCOMPARE(
            state->paymentSubtitle(), QStringLiteral("2 methods \u00b7 ") + total + QStringLiteral(" total"));
    }

    void pipelineShares_data()
    {
        QTest::addColumn<QList<double>>("amounts");
        QTest::addColumn<QList<double>>("weights");
        QTest::addColumn<QStringList>("legend"); // share|whole share
        // Widths are the amounts cut to whole numbers: 99.1 becomes 99 and 0.9 becomes 0, which
        // gets no segment. The legend works with the exact amounts and keeps both entries.
        QTest::newRow("0.9 gets no width")
            << QList<double>{99.1, 0.9} << QList<double>{99} << QStringList{"99.1%|99%", "0.9%|1%"};
        // Both amounts are cut to 0 and the bar has no segments, yet the legend still divides 0.5
        // by 1.
        QTest::newRow("all below 1: empty bar")
            << QList<double>{0.5, 0.5} << QList<double>{} << QStringList{"50.0%|50%", "50.0%|50%"};
        // The total is 20, so 10.8 is 54%. The widths 10, 5 and 4 are cut and not rounded, or the
        // first would be 11.
        QTest::newRow("truncated") << QList<double>{10.8, 5.2, 4.0} << QList<double>{10, 5, 4}
                                   << QStringList{"54.0%|54%", "26.0%|26%", "20.0%|20%"};
        // A total of 0 gives 0% for each entry in place of a division by zero.
        QTest::newRow("total 0") << QList<double>{0, 0} << QList<double>{}
                                 << QStringList{"0.0%|0%", "0.0%|0%"};
        // The total is 5, so the shares are -100% and 200%. They are not limited to the range from
        // 0 to 100.
        QTest::newRow("negative has no width")
            << QList<double>{-5, 10} << QList<double>{10} << QStringList{"-100.0%|-100%", "200.0%|200%"};
    }
    void pipelineShares()
    {
        QFETCH(QList<double>, amounts);
        QFETCH(QList<double>, weights);
        QFETCH(QStringList, legend);
        Json stages = Json::array();
        for (qsizetype i = 0; i < amounts.size(); ++i)
            stages.push_back({{"label", "s" + std::to_string(i)}, {"amount", amounts.at(i)}});
        const auto report = LabSalesReport::fromJson({{"revenuePipelineStages", stages}});
        // The missing resolver stands for a configuration that isn't loaded. stageColours() covers
        // the colours, and this case is about widths and shares.
        const RevenuePipeline pipeline = RevenuePipeline::of(
            *report->revenuePipelineStages, std::nullopt, ThemeController::instance()->current());
        QList<double> got;
        for (const PipelineSegmentRow &s : pipeline.segments)
            got << s.weight;
        QCOMPARE(got, weights);
        QStringList entries;
        // A legend row holds two stages side by side. Reading left before right brings back the
        // order of the stages.
        for (const LegendRow &row : pipeline.legend) {
            entries << row.left.share + u'|' + row.left.wholeShare;
            if (row.hasRight)
                entries << row.right.share + u'|' + row.right.wholeShare;
        }
        QCOMPARE(entries, legend);
        // Rounded up: three stages take two rows, and the second has no right entry.
        QCOMPARE(pipeline.legend.size(), (amounts.size() + 1) / 2);
    }

    // Status colours from the resolver while the configuration is loaded, else the tokens.
    void stageColours()
    {
        const ThemeData &theme = ThemeController::instance()->current();
        // The demo configuration supplies the status colours, so the first expectation below
        // depends on that fixture.
        const UIConfigResolver resolver(LabOrderUIConfig::fromJson(
            test::DemoBackend::demoFixture(QStringLiteral("laborderuiconfig.json"))));
        const auto stage = [](Json json) {
            return RevenuePipelineStage::fromJson(json);
        };
        // The token differs from the colour that the configuration gives this status, so the
        // result shows which of the two was used.
        const auto known = stage({{"status", "SAMPLE_COLLECTED"}, {"colorToken", "INFO"}});
        const auto unknown = stage({{"status", "NOPE"}, {"colorToken", "INFO"}});
        const auto bare = stage(Json::object());
        QCOMPARE(
            RevenuePipeline::stageColor(known, resolver, theme), ColorHelper::parseColor("TERTIARY", theme));
        // With a configuration an unknown status gets the secondary text colour. Its INFO token is
        // not used as a second choice.
        QCOMPARE(RevenuePipeline::stageColor(unknown, resolver, theme),
            ColorHelper::getSafeSemanticColors(theme).textSecondary);
        QCOMPARE(RevenuePipeline::stageColor(bare, resolver, theme),
            ColorHelper::getSafeSemanticColors(theme).textSecondary);
        // The same stage without a configuration: now the token decides.
        QCOMPARE(
            RevenuePipeline::stageColor(known, std::nullopt, theme), ColorHelper::parseColor("INFO", theme));
        // With neither a configuration nor a token the colour falls back to PRIMARY.
        QCOMPARE(RevenuePipeline::stageColor(bare, std::nullopt, theme),
            ColorHelper::parseColor("PRIMARY", theme));
    }

    void links_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("location");
        // The query has to survive, since it picks which orders are shown.
        QTest::newRow("a link") << "link:/labs/lab_3f9a/orders?appointment=UPCOMING"
                                << "/labs/lab_3f9a/orders?appointment=UPCOMING";
        // An empty link leaves the router where it is.
        QTest::newRow("an empty link") << "link:"
                                       << "/labs/lab_3f9a/reports/sales";
        QTest::newRow("all tests") << "tests"
                                   << "/labs/lab_3f9a/tests";
        QTest::newRow("all orders") << "orders"
                                    << "/labs/lab_3f9a/orders";
        // The state still has its own lab id from loaded(). Staying in place shows that the way to
        // the orders goes by the id in the report.
        QTest::newRow("all orders without a lab id") << "orders-nolab"
                                                     << "/labs/lab_3f9a/reports/sales";
    }
    void links()
    {
        QFETCH(QString, action);
        QFETCH(QString, location);
        Json report = fullReport();
        if (action == QLatin1String("orders-nolab"))
            report.erase("labId");
        const auto state = loaded(report);
        // A router of this case's own, so the shared instance is not touched. It starts on the
        // report, which is where the cases without a target must stay.
        Router router(RouteTable::standard());
        router.go(QStringLiteral("/labs/lab_3f9a/reports/sales"));
        state->setRouter(&router);
        if (action.startsWith(QLatin1String("link:")))
            state->openLink(action.mid(5));
        else if (action == QLatin1String("tests"))
            state->viewAllTests();
        else
            state->viewAllOrders();
        QCOMPARE(router.currentLocation(), location);
        // The router is declared after the state and is destroyed first, so the state must let go
        // of it here.
        state->setRouter(nullptr);
    }

    void content()
    {
        const auto state = loaded(fullReport());
        QCOMPARE(state->contentArea(), View::Content);
        QCOMPARE(state->labName(), QStringLiteral("Sunrise Diagnostics, Indiranagar"));
        // Dates are day/month/year without leading zeros, and the time of day in the period is
        // dropped.
        QCOMPARE(state->dateRange(), QStringLiteral("1/3/2025 \u2013 17/3/2025"));
        // The units are added up over the tests: 30 + 10.
        QCOMPARE(state->topTestsSubtitle(), QStringLiteral("2 best sellers \u00b7 40 total units"));
        // 2200 and 0.9 make 2200.9, which is shown as 2.2K.
        QCOMPARE(state->pipelineSubtitle(), QStringLiteral("\u20b92.2K total revenue in pipeline"));
        QVERIFY(
            state->hasStats() && state->hasTopTests() && state->hasPaymentMethods() && state->hasPipeline());
        QVERIFY(state->chart()->hasPoints());

        // Without a name, a period or any list.
        const auto bare = loaded(Json::object());
        // An empty object is a valid report and not a failure, so the screen shows its content
        // with defaults.
        QCOMPARE(bare->contentArea(), View::Content);
        QCOMPARE(bare->labName(), QStringLiteral("Lab Dashboard"));
        // Both dates are missing and leave just the dash with its spaces.
        QCOMPARE(bare->dateRange(), QStringLiteral(" \u2013 "));
        QVERIFY(
            !bare->hasStats() && !bare->hasTopTests() && !bare->hasPaymentMethods() && !bare->hasPipeline());
        QVERIFY(!bare->chart()->hasPoints());
        // A date read with an offset shows its UTC date.
        QCOMPARE(
            LabSalesReportScreenState::fmtDate(DateTime::parse(QStringLiteral("2025-03-01T02:00:00+05:30"))),
            QStringLiteral("28/2/2025"));
    }

    void layout_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("desktop");
        // The rows stand on both sides of each limit: compact up to 600, tablet up to 900 and
        // desktop above that.
        QTest::newRow("600") << 600.0 << true << false << false;
        QTest::newRow("601") << 601.0 << false << true << false;
        QTest::newRow("900") << 900.0 << false << true << false;
        QTest::newRow("901") << 901.0 << false << false << true;
    }
    void layout()
    {
        QFETCH(double, width);
        QFETCH(bool, compact);
        QFETCH(bool, tablet);
        QFETCH(bool, desktop);
        // Declared before the state that is given its address, so it outlives it.
        ResponsiveContext media;
        media.setScreenWidth(width);
        LabSalesReportScreenState state;
        state.setMedia(&media);
        QCOMPARE(state.compact(), compact);
        QCOMPARE(state.sideBySide(), !compact);
        QCOMPARE(state.tablet(), tablet);
        QCOMPARE(state.desktop(), desktop);
        // A tablet keeps the compact figures for columns and heights. It differs from compact in
        // sideBySide(), and the desktop alone has larger measures.
        QCOMPARE(state.kpiColumns(), desktop ? 4 : 2);
        QCOMPARE(state.chartHeight(), desktop ? 220 : 190);
        QCOMPARE(state.headerExpandedHeight(), desktop ? 180 : 160);
    }

    // Every offered period goes out with its label and type, local dates and nothing else.
    void periodBodies()
    {
        const auto state = loaded(fullReport());
        QCOMPARE(state->selectedLabel(), QStringLiteral("This Month"));
        // The request from loaded(), so a state whose period nobody has chosen asks for this
        // month.
        const Json sent = server().lastRequest().json();
        QCOMPARE(sent.at("type"), "ReportPeriodType.thisMonth");
        const QStringList labels{"Today", "Yesterday", "This Week", "Last Week", "This Month", "Last Month",
            "This Year", "Last Year"};
        const QVariantList periods = state->periods();
        QCOMPARE(periods.size(), 8);
        // From the last back to the first, so that every choice differs from the one before.
        for (qsizetype i = periods.size() - 1; i >= 0; --i) {
            const auto option = periods.at(i).value<PeriodOptionRow>();
            QCOMPARE(option.label, labels.at(i));
            // The list was read before the loop, while This Month was selected. That entry is
            // skipped here even though the selection has moved on by then, and the first load has
            // already sent it.
            if (option.selected)
                continue;
            const int before = posts();
            state->choosePeriodAt(int(i));
            // The selector changes at once, before the server has answered.
            QCOMPARE(state->selectedLabel(), labels.at(i));
            QVERIFY(state->periods().at(i).value<PeriodOptionRow>().selected);
            // Waits for the request first and for the end of the load second. The body read below
            // is then the one this choice has sent.
            QTRY_COMPARE(posts(), before + 1);
            QTRY_VERIFY(!state->refreshing());
            const Json body = server().lastRequest().json();
            QCOMPARE(QString::fromStdString(body.at("label").get<std::string>()), labels.at(i));
            // The type goes out as the enum's name with its prefix, and option.value holds the
            // enum's number.
            QCOMPARE(QString::fromStdString(body.at("type").get<std::string>()),
                QStringLiteral("ReportPeriodType.") + enumName(ReportPeriodType(option.value)));
            // Exactly label, type, startDate and endDate.
            QCOMPARE(body.size(), std::size_t(4));
            for (const char *key : {"startDate", "endDate"}) {
                const auto date = DateTime::parse(body.at(key).get<std::string>());
                // The dates are sent without a UTC mark, so they parse as local times.
                QVERIFY(date && !date->isUtc());
            }
        }
        // The period already selected, and the one never offered, send nothing.
        const int before = posts();
        // The loop ended at index 0, so Today is the selected period.
        state->changePeriod(int(ReportPeriodType::today));
        state->changePeriod(int(ReportPeriodType::custom));
        // The eight periods have the indexes 0 to 7, so 8 is the first one out of range. It must
        // be ignored.
        state->choosePeriodAt(8);
        // Gives a request sent by mistake time to arrive before the count is compared.
        QTest::qWait(100);
        QCOMPARE(posts(), before);
        QCOMPARE(state->selectedLabel(), QStringLiteral("Today"));
        QVERIFY(!state->refreshing());
    }

    void failures_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("connection refused") << "refused";
        QTest::newRow("500") << "500";
        QTest::newRow("not JSON") << "text";
        // Valid JSON with an order count of 2.5, which the reader does not take for a whole
        // number.
        QTest::newRow("a body the reader refuses") << "reader";
        QTest::newRow("no salesReport service") << "service";
    }
    void failures()
    {
        QFETCH(QString, failure);
        // Called twice: before the first load, and again once a report is shown. It changes the
        // server side and leaves the states alone.
        const auto fail = [&] {
            if (failure == QLatin1String("refused"))
                server().close();
            else if (failure == QLatin1String("500"))
                answer({{"message", "boom"}}, 500);
            else if (failure == QLatin1String("text"))
                server().on("POST", kPath).replyText(200, "<html>maintenance</html>");
            else if (failure == QLatin1String("reader"))
                answer({{"summary", {{"totalOrders", 2.5}}}});
            else
                m_session.newCase(Json{{"endpoints", Json::object()}});
        };
        // A first load shows the error view; "Retry" keeps it, without the spinner, until it ends.
        fail();
        LabSalesReportScreenState state;
        state.setLabId(QStringLiteral("lab_3f9a"));
        // Loading is the area before a request has even been made.
        QCOMPARE(state.contentArea(), View::Loading);
        state.loadReport();
        QTRY_VERIFY(!state.loading());
        QCOMPARE(state.contentArea(), View::Error);
        // A refresh after a failure keeps the error view on screen, and its progress shows in
        // refreshing() and not in loading().
        state.refresh();
        QCOMPARE(state.contentArea(), View::Error);
        QTRY_VERIFY(!state.refreshing());
        QCOMPARE(state.contentArea(), View::Error);

        // A later load keeps the report while the selector shows the new period.
        m_session.reset();
        // Puts back the table that the "service" row had emptied, so the next report can load.
        m_session.newCase(endpointTable());
        m_session.signIn();
        const auto shown = loaded(fullReport("First Lab"));
        fail();
        shown->changePeriod(int(ReportPeriodType::lastYear));
        // With a report on screen a new period counts as a refresh, so the content stays visible.
        QVERIFY(shown->refreshing());
        QCOMPARE(shown->contentArea(), View::Content);
        QTRY_VERIFY(!shown->refreshing());
        QCOMPARE(shown->contentArea(), View::Content);
        QCOMPARE(shown->labName(), QStringLiteral("First Lab"));
        // The selector keeps the chosen period even though its load failed. It can differ from the
        // period of the report shown.
        QCOMPARE(shown->selectedLabel(), QStringLiteral("Last Year"));
    }

    // Only the latest request's answer is applied, whichever arrives first.
    void overlappingLoads_data()
    {
        QTest::addColumn<int>("firstDelay");
        QTest::addColumn<int>("secondDelay");
        QTest::newRow("the earlier answers last") << 400 << 0;
        QTest::newRow("the earlier answers first") << 0 << 400;
    }
    void overlappingLoads()
    {
        QFETCH(int, firstDelay);
        QFETCH(int, secondDelay);
        // Tells the two requests apart by their order of arrival, so it picks both the delay and
        // the lab name.
        int served = 0;
        // The handler refers to locals of this case, so both requests have to be served before it
        // returns.
        server().on("POST", kPath).replyWith([&](const test::RecordedRequest &, test::FakeRoute &route) {
            ++served;
            route.delay(served == 1 ? firstDelay : secondDelay);
            route.reply(200, fullReport(served == 1 ? "First" : "Second"));
        });
        LabSalesReportScreenState state;
        state.setLabId(QStringLiteral("lab_3f9a"));
        state.loadReport();
        // The first request must have arrived before the period changes, or the two could be
        // counted the wrong way round.
        QTRY_COMPARE(served, 1);
        state.changePeriod(int(ReportPeriodType::yesterday));
        QTRY_COMPARE(served, 2);
        QTRY_VERIFY_WITH_TIMEOUT(!state.refreshing(), 3000);
        // When the first answer is the slow one, it arrives within this wait. The name must still
        // be "Second" afterwards.
        QTest::qWait(firstDelay + 100);
        QCOMPARE(state.labName(), QStringLiteral("Second"));
        QVERIFY(!state.loading());
    }

    // The download waits 1200 ms, then saves the report where the picker says; a second tap in
    // that time does nothing; a cancel says nothing; a failed write says so.
    void download_data()
    {
        QTest::addColumn<QString>("answer"); // the picker's: a file, "cancel", "error" or "bad dir"
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        QTest::newRow("saved") << "file" << int(FileSaveResult::Saved) << "Report downloaded";
        QTest::newRow("cancelled") << "cancel" << int(FileSaveResult::Cancelled) << "";
        QTest::newRow("picker failed")
            << "error" << int(FileSaveResult::Failed) << "Couldn't save the report: no dialog";
        // The reason after the colon comes from the system and varies, so the message is compared
        // by its beginning.
        QTest::newRow("folder missing")
            << "bad dir" << int(FileSaveResult::Failed) << "Couldn't save the report: ";
    }
    void download()
    {
        QFETCH(QString, answer);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // The "missing" folder is not created, so the picker returns a path at which no file can
        // be opened.
        const QString path
            = dir.filePath(answer == QLatin1String("bad dir") ? "missing/report.csv" : "report.csv");
        PluginRegistry registry;
        int calls = 0;
        QVariantMap arguments;
        // Takes the place of the system's file dialog. The handler answers on the channel that the
        // saver calls and counts the calls, and its answer follows the data row.
        registry.registrarFor(QStringLiteral("file_picker"))
            ->channel(QString::fromLatin1(FileSaver::channel))
            ->setHandler([&](QString method, QVariantMap args) -> QCoro::Task<ChannelReply> {
                ++calls;
                arguments = args;
                if (method != QLatin1String("saveFile"))
                    co_return ChannelReply::failure("x", "wrong method");
                // Success with an empty list is how the picker reports a cancel, and it must not
                // be taken for an error.
                if (answer == QLatin1String("cancel"))
                    co_return ChannelReply::success(QStringList());
                if (answer == QLatin1String("error"))
                    co_return ChannelReply::failure("dialog", "no dialog");
                co_return ChannelReply::success(QStringList{path});
            });
        // Set before the download starts, so that the call for a file reaches the fake picker.
        PluginRegistry::setCurrent(&registry);
        const auto state = loaded(fullReport());
        // Made before download(), so the signal can't be missed.
        QSignalSpy finished(state.get(), &LabSalesReportScreenState::exportFinished);
        QElapsedTimer clock;
        clock.start();
        state->download();
        QVERIFY(state->exporting());
        state->download(); // ignored while exporting
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
        // The clock started before the call, so the measured time includes the full delay.
        QVERIFY(clock.elapsed() >= LabSalesReportScreenState::exportDelayMs);
        QVERIFY(!state->exporting());
        // Two calls of download() open the picker once.
        QCOMPARE(calls, 1);
        // The suggested name carries the first day of the report's period.
        QCOMPARE(arguments.value("suggestedName").toString(), QStringLiteral("sales-report-2025-03-01.csv"));
        QCOMPARE(finished.at(0).at(0).toInt(), outcome);
        const QString shown = finished.at(0).at(1).toString();
        // An empty message needs a check of its own, since every text starts with an empty one.
        QVERIFY2(message.isEmpty() ? shown.isEmpty() : shown.startsWith(message), qPrintable(shown));
        QCOMPARE(QFile::exists(path), outcome == int(FileSaveResult::Saved));
        if (outcome == int(FileSaveResult::Saved)) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The file has to match the built bytes exactly, with no change to line ends or
            // encoding on the way to disk.
            QCOMPARE(file.readAll(), SalesReportCsv::build(*state->report()));
        }
        // The registry is a local, so the global pointer to it is cleared before it goes.
        PluginRegistry::setCurrent(nullptr);
    }

    void csv()
    {
        const QByteArray bytes = SalesReportCsv::build(LabSalesReport::fromJson(fullReport()));
        // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding. Without
        // it the rupee sign or a name with accents may be misread.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QString text = QString::fromUtf8(bytes.mid(3));
        // The name contains a comma, so its cell is quoted and stays one column.
        QVERIFY(
            text.startsWith(QStringLiteral("Sales Report\r\nLab,\"Sunrise Diagnostics, Indiranagar\"\r\n")));
        // The times are dropped and the dates are written year first, unlike on the screen.
        QVERIFY(text.contains(QStringLiteral("Period,This Month\r\nFrom,2025-03-01\r\nTo,2025-03-17\r\n")));
        // A blank line parts the sections. Revenue has a decimal even when whole, and the
        // completed orders, absent from the report, leave an empty cell and not a 0.
        QVERIFY(text.contains(QStringLiteral("\r\n\r\nSummary\r\nFigure,Value\r\nTotal Revenue,12400.0\r\n"
                                             "Total Orders,40\r\nCompleted Orders,\r\n")));
        QVERIFY(text.contains(
            QStringLiteral("\r\n\r\nDaily Revenue\r\nDate,Revenue,Orders\r\n2025-03-01,100.0,0\r\n")));
        QVERIFY(text.contains(
            QStringLiteral("\r\n\r\nTop Tests\r\nRank,Test,Units,Revenue,Share (%)\r\n"
                           "1,CBC,30,9000.0,72.58\r\n2,\"Lipid, Profile\",10,3400.0,27.4\r\n")));
        // The last row ends with a line break as well. The percentages keep the server's figures
        // without rounding.
        QVERIFY(text.endsWith(QStringLiteral("Method,Transactions,Amount,Share (%)\r\nUPI,25,8000.0,64.5\r\n"
                                             "Cash,15,4400.0,35.5\r\n")));
        // A cell starting with "=" would be run as a formula, so an apostrophe goes in front to
        // keep it text. The quotes inside are then doubled and the cell is wrapped in quotes.
        QCOMPARE(SalesReportCsv::textCell(QStringLiteral("=HYPERLINK(\"x\")")),
            QStringLiteral("\"'=HYPERLINK(\"\"x\"\")\""));
        // A leading minus is treated alike. Nothing in this text needs quoting, so the apostrophe
        // is the sole change.
        QCOMPARE(SalesReportCsv::textCell(QStringLiteral("-1+2")), QStringLiteral("'-1+2"));
        // A line break inside a cell is kept and needs the quotes, or it would start a new row.
        QCOMPARE(SalesReportCsv::textCell(QStringLiteral("a\nb")), QStringLiteral("\"a\nb\""));
        // Without a start date the word "report" takes the date's place, so the file still gets a
        // usable name.
        QCOMPARE(SalesReportCsv::fileName(LabSalesReport::fromJson(Json::object())),
            QStringLiteral("sales-report-report.csv"));
    }
};

// Supplies main() for this test program, separate from that of the settlement list.
QTEST_MAIN(SalesReportTest)
#include "test_salesreport.moc"
