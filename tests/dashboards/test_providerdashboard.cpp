// The provider dashboard's state against the loopback backend: what it shows from the record,
// the layout by window width, where taps lead, failures, retries and overlapping loads.
#include "dashboards/providerdashboardrows.h"
#include "dashboards/providerdashboardscreenstate.h"
#include "shell/icons/iconhelper.h"
#include "shell/routing/router.h"
#include "shell/routing/routetable.h"
#include "shell/theme/colorhelper.h"
#include "shell/theme/themecontroller.h"

#include "loopbacksession.h"

#include <QSignalSpy>
#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;
using View = ProviderDashboardScreenState::ContentArea;

namespace {

// The full path the backend answers on. Its last segment is not in endpointTable(), which gives
// only the part before it, so requestGoesToTheEndpoint() checks that the two are joined correctly.
const char *const kPath = "/provider/v1/dashboard/provider-dashboard";

// The smallest endpoint table this screen needs: one service with its base path and an empty list
// of endpoints.
Json endpointTable()
{
    return {{"endpoints",
        {{"providerDashboard",
            {{"serviceEndpoint", "/provider/v1/dashboard/"}, {"endpoints", Json::object()}}}}}};
}

// A complete pipeline stage. Tests that need a broken one erase a key from it, as
// firstLoadFailure() does with "route"; the default route serves the tests that do not look at it.
Json stage(const std::string &label, int count, const std::string &route = "/labs/L1/orders")
{
    return {{"label", label}, {"count", count}, {"colorToken", "WARNING"}, {"route", route}};
}

// A complete business whose name is built from its id, so "B7" is shown as "Name of B7". The trend
// of -3.25 covers two things at once: the badge has to point down, and its text has to drop the
// sign and round the half up, to "3.3%".
Json business(const std::string &id, const std::string &kind)
{
    return {{"id", id}, {"name", "Name of " + id}, {"kind", kind}, {"status", "Open"}, {"orders", 12},
        {"revenue", "\u20b91,200"}, {"trend", -3.25}, {"statusColorToken", "SUCCESS"}};
}

// A record with every section filled. The details are picked for the tests: the first KPI has a
// trend of 0 and the second has none, which must not look the same, and the colour tokens come in
// upper and lower case. The total of 8 agrees with the stages, 0 and 8.
Json fullRecord()
{
    return {{"providerName", "Acme Labs"},
        {"kpis",
            {{{"label", "Orders"}, {"value", "1,204"}, {"subLabel", "This month"}, {"trend", 0.0},
                 {"iconName", "clipboard-list"}, {"colorToken", "PRIMARY"}},
                {{"label", "Revenue"}, {"value", "\u20b93.2L"}, {"subLabel", "This month"},
                    {"iconName", "indian-rupee"}, {"colorToken", "success"}}}},
        {"labPipeline", {stage("New", 0), stage("Done", 8)}}, {"businesses", {business("L1", "lab")}},
        {"totalPipelineOrders", 8}};
}

} // namespace

// The tests share one path: register an answer on the loopback server, let a state fetch it, wait
// for the flag to drop, then read the state's properties. Requests are asynchronous, so results
// are read after a QTRY wait, while checks placed straight after fetchContent() or refresh() look
// at what the call changes at once. The session is shared by all cases and is prepared anew by
// init().
class ProviderDashboardTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session{endpointTable()};
    test::FakeBackend &server() { return m_session.server(); }

    // Sets what the server sends from now on. It has to come before the fetch it is meant for, and
    // a later call replaces the earlier answer, which is how a test turns a good backend into a
    // failing one and back.
    void answer(const Json &body, int status = 200) { server().on("GET", kPath).reply(status, body); }

    // A state whose first load has ended.
    std::unique_ptr<ProviderDashboardScreenState> loaded(const Json &body)
    {
        answer(body);
        auto state = std::make_unique<ProviderDashboardScreenState>();
        state->fetchContent();
        // QTRY_VERIFY leaves with a bare return, which would not compile in a function with a
        // result, so it runs inside a lambda. On a timeout it marks the test as failed and leaves
        // only the lambda; the state is still returned and the caller carries on.
        [&] {
            QTRY_VERIFY(!state->loading());
        }();
        return state;
    }

private slots:
    // Runs before each case and each data row, so requests counted and answers set in one do not
    // leak into the next. Signing in provides the token that requestGoesToTheEndpoint() expects.
    void init()
    {
        m_session.newCase();
        m_session.signIn();
    }

    void greeting_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("greeting");
        // The rows sit on both sides of each change: 11:59:59 is still morning and 12:00 is
        // afternoon, 16:59:59 is still afternoon and 17:00 is evening. There is no night greeting,
        // so midnight counts as morning.
        QTest::newRow("midnight") << QTime(0, 0) << "Good morning";
        QTest::newRow("11:59") << QTime(11, 59, 59) << "Good morning";
        QTest::newRow("12:00") << QTime(12, 0) << "Good afternoon";
        QTest::newRow("16:59") << QTime(16, 59, 59) << "Good afternoon";
        QTest::newRow("17:00") << QTime(17, 0) << "Good evening";
        QTest::newRow("23:59") << QTime(23, 59) << "Good evening";
    }
    void greeting()
    {
        QFETCH(QTime, time);
        QFETCH(QString, greeting);
        ProviderDashboardScreenState state;
        // A fixed clock makes the result independent of when the test runs. Only the time of day
        // matters; the date is arbitrary.
        state.setClock([time] {
            return QDateTime(QDate(2025, 3, 2), time);
        });
        QCOMPARE(state.greeting(), greeting);
        // The static function is checked with the same time, so the property and the function
        // cannot drift apart.
        QCOMPARE(ProviderDashboardScreenState::greetingAt(time), greeting);
    }

    void header_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("letter");
        // A missing name and an empty one are different cases: the missing one is shown as
        // "Provider", the empty one stays empty. The letter is "P" in both, so the avatar is never
        // blank.
        QTest::newRow("absent") << false << ""
                                << "Provider"
                                << "P";
        QTest::newRow("empty") << true << ""
                               << ""
                               << "P";
        QTest::newRow("lower case") << true << "acme"
                                    << "acme"
                                    << "A";
        // The letter is made upper case beyond ASCII as well.
        QTest::newRow("accented") << true << "\u00e9lan"
                                  << "\u00e9lan"
                                  << "\u00c9";
        // This character takes two UTF-16 units in a QString. Taking just the first unit would
        // give half a pair, so the letter has to be the whole code point.
        QTest::newRow("outside the basic plane") << true << "\U0001D4D0x"
                                                 << "\U0001D4D0x"
                                                 << "\U0001D4D0";
    }
    void header()
    {
        QFETCH(bool, present);
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QFETCH(QString, letter);
        // Starts as an empty object, so in the "absent" row the key is really missing and not null
        // or empty.
        Json record = Json::object();
        if (present)
            record["providerName"] = name.toStdString();
        const auto state = loaded(record);
        // A record with nothing in it is still content, not an error.
        QCOMPARE(state->contentArea(), View::Content);
        QCOMPARE(state->headerName(), shown);
        QCOMPARE(state->headerLetter(), letter);
        // Nothing but the header: no KPIs, no pipeline, no businesses.
        QVERIFY(!state->hasKpis());
        QVERIFY(!state->hasPipelineData());
        QVERIFY(!state->hasBusinessData());
        // Without "totalPipelineOrders" the total reads as 0.
        QCOMPARE(state->pipelineSubtitle(), QStringLiteral("0 active orders across all labs"));
    }

    void requestGoesToTheEndpoint()
    {
        const auto state = loaded(fullRecord());
        // One load sends exactly one request; a second one would mean the state fetches on its own
        // as well.
        QCOMPARE(server().requests().size(), 1);
        QCOMPARE(server().lastRequest().method, QByteArray("GET"));
        QCOMPARE(server().lastRequest().path, QString::fromLatin1(kPath));
        QCOMPARE(server().lastRequest().header("Authorization"), QByteArray("Bearer tok-1"));
    }

    void kpiTiles()
    {
        const auto state = loaded(fullRecord());
        // Expected colours are worked out from the current theme with the same helper class, so
        // the test holds no colour values and does not depend on the palette.
        const ThemeData &theme = ThemeController::instance()->current();
        const QVariantList kpis = state->kpis();
        QCOMPARE(kpis.size(), 2);
        // The rows travel to QML inside QVariants, so each has to be unpacked to its row type
        // first.
        const auto orders = kpis.at(0).value<KpiTileRow>();
        QCOMPARE(orders.label, QStringLiteral("Orders"));
        QCOMPARE(orders.value, QStringLiteral("1,204"));
        QCOMPARE(orders.subLabel, QStringLiteral("This month"));
        QCOMPARE(orders.color, ColorHelper::parseColor("PRIMARY", theme));
        QCOMPARE(orders.icon, AppIconData(IconHelper::getLucideIcon(QStringLiteral("clipboard-list"))));
        // A trend of 0 is an upward badge in the success colour.
        QVERIFY(orders.hasTrend);
        QVERIFY(orders.trend.upward);
        QCOMPARE(orders.trend.text, QStringLiteral("0.0%"));
        QCOMPARE(orders.trend.color, ColorHelper::getSafeSemanticColors(theme).success);
        const auto revenue = kpis.at(1).value<KpiTileRow>();
        // The second KPI has no "trend" key, which must hide the badge instead of counting as 0.
        QVERIFY(!revenue.hasTrend);
        // The token is written "success" in the record; lower case has to find the same colour.
        QCOMPARE(revenue.color, ColorHelper::getSafeSemanticColors(theme).success);
    }

    void pipeline_data()
    {
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QList<int>>("weights");
        QTest::addColumn<QStringList>("rows"); // left|right, or left| for an empty right half
        // Weights are the widths of the bar's segments in proportion to each other. A stage
        // without orders still gets 1 so that it does not vanish: counts 0, 0, 8 give weights 1,
        // 1, 8. The legend puts the stages two to a row, and with an odd number the last row has
        // an empty right half.
        QTest::newRow("one") << QList<int>{5} << QList<int>{5} << QStringList{"a0|"};
        QTest::newRow("two") << QList<int>{0, 3} << QList<int>{1, 3} << QStringList{"a0|a1"};
        QTest::newRow("three, two without orders")
            << QList<int>{0, 0, 8} << QList<int>{1, 1, 8} << QStringList{"a0|a1", "a2|"};
        QTest::newRow("five") << QList<int>{1, 2, 3, 4, 5} << QList<int>{1, 2, 3, 4, 5}
                              << QStringList{"a0|a1", "a2|a3", "a4|"};
    }
    void pipeline()
    {
        QFETCH(QList<int>, counts);
        QFETCH(QList<int>, weights);
        QFETCH(QStringList, rows);
        Json stages = Json::array();
        for (qsizetype i = 0; i < counts.size(); ++i)
            stages.push_back(
                stage("a" + std::to_string(i), counts.at(i), "/labs/L1/orders?appointment=TODAY"));
        // The subtitle takes its number from the record and not from the sum of the stages. 12.9
        // must come out as 12, which shows that it is cut and not rounded.
        const auto state = loaded({{"labPipeline", stages}, {"totalPipelineOrders", 12.9}});
        QVERIFY(state->hasPipelineData());
        QCOMPARE(state->pipelineSubtitle(), QStringLiteral("12 active orders across all labs"));
        QList<int> shown;
        for (const QVariant &segment : state->pipelineSegments())
            shown << int(segment.value<PipelineSegmentRow>().weight);
        QCOMPARE(shown, weights);
        QStringList legend;
        for (const QVariant &v : state->legendRows()) {
            // The legend is flattened to texts such as "a0|a1" so that one comparison covers the
            // order, the pairing and the empty half.
            const auto row = v.value<LegendRow>();
            legend << row.left.label + u'|' + (row.hasRight ? row.right.label : QString());
            QCOMPARE(row.left.link, QStringLiteral("/labs/L1/orders?appointment=TODAY"));
        }
        QCOMPARE(legend, rows);
        const auto first = state->legendRows().at(0).value<LegendRow>().left;
        // The figure is the true count, unlike the weight: with a count of 0 the legend says "0"
        // while the segment weighs 1.
        QCOMPARE(first.figure, QString::number(counts.at(0)));
        QCOMPARE(
            first.color, ColorHelper::getSafeSemanticColors(ThemeController::instance()->current()).warning);
    }

    void layout_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("bothCards");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("margin");
        QTest::addColumn<bool>("sideBySide");
        QTest::addColumn<QList<int>>("header"); // bar height, avatar, greeting, name, padding
        const QList<int> small{148, 64, 14, 16, 16};
        const QList<int> large{172, 80, 20, 24, 24};
        QTest::newRow("400") << 400.0 << true << 2 << 14 << false << small;
        QTest::newRow("700") << 700.0 << true << 2 << 14 << false << small;
        // 720 is the last narrow width. From 721 on there are four columns, the wider margin and
        // the cards side by side.
        QTest::newRow("720") << 720.0 << true << 2 << 14 << false << small;
        QTest::newRow("721") << 721.0 << true << 4 << 28 << true << small;
        QTest::newRow("800") << 800.0 << true << 4 << 28 << true << small;
        // The header has a later limit of its own: 900 still has the small sizes and 901 the large
        // ones, so between 721 and 900 a wide page has a small header.
        QTest::newRow("900") << 900.0 << true << 4 << 28 << true << small;
        QTest::newRow("901") << 901.0 << true << 4 << 28 << true << large;
        // The window is wide enough for two cards, but with the pipeline missing there is only
        // one, so nothing stands side by side.
        QTest::newRow("1280, businesses alone") << 1280.0 << false << 4 << 28 << false << large;
    }
    void layout()
    {
        QFETCH(double, width);
        QFETCH(bool, bothCards);
        QFETCH(int, columns);
        QFETCH(int, margin);
        QFETCH(bool, sideBySide);
        QFETCH(QList<int>, header);
        Json record = fullRecord();
        if (!bothCards)
            record.erase("labPipeline");
        // Declared before the state, which keeps a pointer to it, so that it is destroyed after
        // the state.
        ResponsiveContext media;
        media.setScreenWidth(width);
        const auto state = loaded(record);
        // Attached after the load and right before setMedia(), so the count covers that call
        // alone: one signal, not one for each property.
        QSignalSpy layoutChanged(state.get(), &ProviderDashboardScreenState::layoutChanged);
        state->setMedia(&media);
        QCOMPARE(layoutChanged.size(), 1);
        QCOMPARE(state->kpiColumns(), columns);
        QCOMPARE(state->sideMargin(), margin);
        QCOMPARE(state->wide(), width > 720);
        QCOMPARE(state->sideBySide(), sideBySide);
        // The extra parentheses keep the macro from splitting the braced list at its commas.
        QCOMPARE((QList<int>{state->headerExpandedHeight(), state->avatarSize(), state->greetingSize(),
                     state->nameSize(), state->headerPadding()}),
            header);
        // The tile height is the same at every width.
        QCOMPARE(state->tileHeight(), 118);
    }

    void businessKinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("route");
        QTest::newRow("lab") << "lab"
                             << "microscope"
                             << "LAB"
                             << "/labs/B7";
        QTest::newRow("pharmacy") << "pharmacy"
                                  << "pill"
                                  << "PHARMACY"
                                  << "/pharmacies/B7";
        QTest::newRow("clinic") << "clinic"
                                << "stethoscope"
                                << "CLINIC"
                                << "/clinics/B7";
        // Kinds are compared with case: "Clinic" is not "clinic", so it falls back to the lab's
        // icon, label and route.
        QTest::newRow("unknown kind reads as lab") << "Clinic"
                                                   << "microscope"
                                                   << "LAB"
                                                   << "/labs/B7";
    }
    void businessKinds()
    {
        QFETCH(QString, kind);
        QFETCH(QString, icon);
        QFETCH(QString, label);
        QFETCH(QString, route);
        const auto state = loaded({{"businesses", {business("B7", kind.toStdString())}}});
        QVERIFY(state->hasBusinessData());
        // There are businesses but no pipeline, so there is no second card to stand beside them.
        QVERIFY(!state->sideBySide());
        const auto tile = state->businesses().at(0).value<BusinessTileRow>();
        QCOMPARE(tile.icon, AppIconData(IconHelper::getLucideIcon(icon)));
        QCOMPARE(tile.kindLabel, label);
        QCOMPARE(tile.subtitle, QStringLiteral("12 orders \u00B7 ") + label);
        QCOMPARE(tile.route, route);
        QCOMPARE(tile.name, QStringLiteral("Name of B7"));
        QCOMPARE(tile.revenue, QStringLiteral("\u20b91,200"));
        // The record's trend is -3.25: the direction comes from the sign and the text from the
        // size alone.
        QVERIFY(!tile.trend.upward);
        QCOMPARE(tile.trend.text, QStringLiteral("3.3%"));
        QCOMPARE(tile.status, QStringLiteral("Open"));

        // A router of the test's own, so that the stack does not depend on the application's
        // shared one.
        Router router(RouteTable::standard());
        router.go(QStringLiteral("/dashboard"));
        state->setRouter(&router);
        // go() made the dashboard the only page, so there is nothing below it to return to.
        QVERIFY(!state->canGoBack());
        state->openBusiness(tile.route);
        QCOMPARE(router.currentLocation(), route);
        // Opening a business pushes, so the dashboard is still below it and one step back returns
        // there.
        QVERIFY(state->canGoBack());
        state->handleBackNavigation();
        QCOMPARE(router.currentLocation(), QStringLiteral("/dashboard"));
        state->handleBackNavigation(); // nothing to pop
        QCOMPARE(router.currentLocation(), QStringLiteral("/dashboard"));
    }

    // The stacks tell the two kinds of navigation apart. A stage uses go(), which builds the stack
    // from the route, with the lab page under the orders and the dashboard gone. A business and
    // "manage" push, so the dashboard stays underneath. The query of a link is kept in the
    // location but does not appear in the stack's description.
    void navigation_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("stack");
        QTest::newRow("legend entry goes, replacing the location")
            << "stage"
            << "/labs/L1/orders?appointment=TODAY"
            << "/labs/L1/orders?appointment=TODAY"
            << "MainScreen[SingleLabScreen(labId=L1) > LabOrdersScreen(labId=L1)]";
        QTest::newRow("legend entry with an empty route does nothing")
            << "stage"
            << ""
            << "/dashboard"
            << "MainScreen[ProviderDashboardScreen]";
        QTest::newRow("business tile pushes")
            << "business"
            << "/labs/L1"
            << "/labs/L1"
            << "MainScreen[ProviderDashboardScreen > SingleLabScreen(labId=L1)]";
        QTest::newRow("manage pushes the labs list") << "manage"
                                                     << ""
                                                     << "/labs"
                                                     << "MainScreen[ProviderDashboardScreen > LabsScreen]";
    }
    void navigation()
    {
        QFETCH(QString, action);
        QFETCH(QString, argument);
        QFETCH(QString, location);
        QFETCH(QString, stack);
        Router router(RouteTable::standard());
        router.go(QStringLiteral("/dashboard"));
        // No load is needed: the navigation methods work from their argument and the router, not
        // from the record.
        ProviderDashboardScreenState state;
        state.setRouter(&router);
        if (action == QLatin1String("stage"))
            state.openStage(argument);
        else if (action == QLatin1String("business"))
            state.openBusiness(argument);
        else
            state.manageBusinesses();
        QCOMPARE(router.currentLocation(), location);
        QCOMPARE(router.describe(), stack);
    }

    // The cause is a text the message has to contain, to show that it says what went wrong: the
    // path for a bad status or a body that is not JSON, the name of the key for a missing field.
    void firstLoadFailure_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("cause");
        QTest::newRow("connection refused") << "refused"
                                            << "Connection refused";
        QTest::newRow("500") << "500" << kPath;
        QTest::newRow("not JSON") << "text" << kPath;
        QTest::newRow("business without id") << "reader"
                                             << "id";
        QTest::newRow("stage without route") << "stage"
                                             << "route";
    }
    void firstLoadFailure()
    {
        QFETCH(QString, failure);
        QFETCH(QString, cause);
        // A closed server refuses the connection, so this row fails before there is any HTTP
        // answer; the others get an answer and fail on its status or its content.
        if (failure == QLatin1String("refused"))
            server().close();
        else if (failure == QLatin1String("500"))
            answer({{"message", "boom"}}, 500);
        else if (failure == QLatin1String("text"))
            server().on("GET", kPath).replyText(200, "<html>maintenance</html>");
        else if (failure == QLatin1String("reader")) {
            // A single missing key in one entry has to fail the whole load, not drop that entry.
            Json b = business("B1", "lab");
            b.erase("id");
            answer({{"businesses", {b}}});
        } else {
            Json s = stage("x", 1);
            s.erase("route");
            answer({{"labPipeline", {s}}});
        }
        ProviderDashboardScreenState state;
        // Holds before any fetch, so the page opens with the skeleton and not with an empty or
        // failed view.
        QCOMPARE(state.contentArea(), View::Loading); // loading when made
        state.fetchContent();
        QCOMPARE(state.contentArea(), View::Loading);
        QTRY_VERIFY(!state.loading());
        QCOMPARE(state.contentArea(), View::Error);
        QVERIFY(!state.hasRecord());
        QCOMPARE(state.errorTitle(), QStringLiteral("Couldn't load your dashboard"));
        // The same opening is expected for every cause; what differs comes after it.
        QVERIFY2(state.errorMessage().startsWith(QStringLiteral("Exception: Error fetching data from ")),
            qPrintable(state.errorMessage()));
        // Case is ignored because the wording around the cause may capitalise it differently.
        QVERIFY2(state.errorMessage().contains(cause, Qt::CaseInsensitive), qPrintable(state.errorMessage()));

        // "Try again" shows the skeleton and loads again.
        m_session.reset();
        // Signing in and setting the answer follow the reset, which starts the session over; the
        // row with the closed server needs this before a retry can succeed.
        m_session.signIn();
        answer(fullRecord());
        QSignalSpy status(&state, &ProviderDashboardScreenState::statusChanged);
        state.fetchContent();
        // With no record to keep, a retry goes back to the skeleton at once, and the old message
        // is cleared before the new answer arrives.
        QCOMPARE(state.contentArea(), View::Loading);
        QVERIFY(state.errorMessage().isEmpty());
        QTRY_COMPARE(state.contentArea(), View::Content);
        QCOMPARE(state.headerName(), QStringLiteral("Acme Labs"));
        QVERIFY(state.errorMessage().isEmpty());
    }

    // An answer of another shape is the error view with its retry, never an empty greeting
    // page ({} and null are a dashboard with nothing in it, see header()).
    void wrongShapeIsAnError_data()
    {
        QTest::addColumn<QString>("body");
        // Every body here is valid JSON sent with status 200, so neither the status nor the parser
        // can reject it. The first even holds a provider name, but one level too deep, under
        // "data".
        QTest::newRow("an envelope") << R"({"success":true,"message":"OK","data":{"providerName":"Acme"}})";
        QTest::newRow("another answer") << R"({"items":[{"id":"L1"}],"total":1})";
        QTest::newRow("a list") << R"([{"providerName":"Acme"}])";
        QTest::newRow("a text") << R"("Acme")";
    }
    void wrongShapeIsAnError()
    {
        QFETCH(QString, body);
        // Sent byte for byte with a JSON content type, so that only the shape is wrong.
        server().on("GET", kPath).replyRaw(200, body.toUtf8(), "application/json");
        ProviderDashboardScreenState state;
        state.fetchContent();
        QTRY_VERIFY(!state.loading());
        QCOMPARE(state.contentArea(), View::Error);
        QVERIFY(!state.hasRecord());
        QCOMPARE(state.errorTitle(), QStringLiteral("Couldn't load your dashboard"));
        QVERIFY2(state.errorMessage().contains(QStringLiteral("expected shape")),
            qPrintable(state.errorMessage()));
        // The same state object has to recover with the next good answer.
        answer(fullRecord());
        state.fetchContent();
        QTRY_COMPARE(state.contentArea(), View::Content);
        QCOMPARE(state.headerName(), QStringLiteral("Acme Labs"));
    }

    // A failed refresh keeps the record on screen; its failure is stored, not shown.
    void failedRefreshKeepsTheRecord()
    {
        // The record has to be there before the refresh; with none, a failure leads to the error
        // view, as in firstLoadFailure().
        const auto state = loaded(fullRecord());
        answer({{"message", "down"}}, 503);
        state->refresh();
        // The flag is set by the call itself, before any answer.
        QVERIFY(state->refreshing());
        QCOMPARE(state->contentArea(), View::Content); // never the skeleton
        QTRY_VERIFY(!state->refreshing());
        QCOMPARE(state->contentArea(), View::Content);
        // The 503 touches neither the record nor the content area; errorMessage() is the one trace
        // of it.
        QVERIFY(state->hasRecord());
        QCOMPARE(state->headerName(), QStringLiteral("Acme Labs"));
        QVERIFY(!state->errorMessage().isEmpty());
        // A good refresh clears it again.
        answer({{"providerName", "Acme Two"}});
        state->refresh();
        QTRY_VERIFY(!state->refreshing());
        // The new name proves that the second answer replaced the record and did not merely clear
        // the message.
        QCOMPARE(state->headerName(), QStringLiteral("Acme Two"));
        QVERIFY(state->errorMessage().isEmpty());
    }

    // Only the latest request's answer is applied, whichever arrives first; the refreshing flag
    // drops when that request ends.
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
        // Counts the requests that reached the server. The handler uses it to tell the first from
        // the second, giving each its own delay and provider name, so the name shown tells which
        // answer was applied.
        int served = 0;
        server().on("GET", kPath).replyWith([&](const test::RecordedRequest &, test::FakeRoute &route) {
            ++served;
            route.delay(served == 1 ? firstDelay : secondDelay);
            route.reply(200, {{"providerName", served == 1 ? "First" : "Second"}});
        });
        ProviderDashboardScreenState state;
        state.fetchContent();
        // The first request has to reach the server before the refresh starts; otherwise the two
        // could be counted in the wrong order.
        QTRY_COMPARE(served, 1);
        state.refresh();
        QTRY_COMPARE(served, 2);
        // The limit of 3 seconds leaves ample room above the longest delay of 400 ms.
        QTRY_VERIFY_WITH_TIMEOUT(!state.refreshing(), 3000);
        QCOMPARE(state.headerName(), QStringLiteral("Second"));
        QVERIFY(!state.loading());
        // When the earlier request is the slow one, its answer is still on the way here. Waiting
        // 400 + 100 = 500 ms lets it arrive, and the checks below show that it neither changes the
        // name nor raises a flag.
        QTest::qWait(qMax(firstDelay, secondDelay) + 100);
        QCOMPARE(state.headerName(), QStringLiteral("Second"));
        QVERIFY(!state.refreshing());
    }

    // An answer that arrives after the page went away changes nothing and does not crash.
    void answerAfterThePageWentAway()
    {
        // The delay keeps the answer back long enough for the state to be destroyed first.
        server().on("GET", kPath).delay(200).reply(200, fullRecord());
        auto state = std::make_unique<ProviderDashboardScreenState>();
        state->fetchContent();
        // Makes sure the request is really under way; destroying the state sooner could mean that
        // no answer is ever sent.
        QTRY_COMPARE(server().requests().size(), 1);
        state.reset();
        // 400 ms is past the delay of 200 ms, so the answer arrives while the event loop runs and
        // the state is gone. No check follows: the test passes by getting through the wait.
        QTest::qWait(400);
    }
};

QTEST_MAIN(ProviderDashboardTest)
#include "test_providerdashboard.moc"
