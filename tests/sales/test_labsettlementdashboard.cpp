// The settlement overview's state against the loopback backend: the three requests, the tiles,
// the recent rows, the configuration dialog's rows, the layout by window width, failures and
// overlapping loads.
#include "sales/labsettlementdashboardscreenstate.h"
#include "sales/settlementkit.h"
#include "shell/routing/router.h"

#include "loopbacksession.h"

#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;
using View = LabSettlementDashboardScreenState::ContentArea;

namespace {

// The statistics and the list lie under the "orderConfig" service endpoint and the configuration
// under "provider". "L1" is the lab id the tests set on the state.
const QString kStatistics = QStringLiteral("/order/v1/config/settlements/statistics/L1");
const QString kList = QStringLiteral("/order/v1/config/settlements/lab/L1");
const QString kConfig = QStringLiteral("/provider/v1/labs/settlement/L1/settlement-config");

// Without settlements the "orderConfig" service is absent, while "provider" stays. The inner
// endpoint lists are empty in both cases, so the paths beyond the service endpoint do not come
// from this table.
Json endpointTable(bool withSettlements = true)
{
    Json endpoints = {{"provider", {{"serviceEndpoint", "/provider/v1"}, {"endpoints", Json::object()}}}};
    if (withSettlements)
        endpoints["orderConfig"] = {{"serviceEndpoint", "/order/v1/config"}, {"endpoints", Json::object()}};
    return {{"endpoints", endpoints}};
}

// A null status or direction leaves the key out altogether, which is not the same as sending a
// JSON null or an unknown word.
Json row(const std::string &id, const char *status, const char *direction)
{
    Json r = {{"id", id}, {"settlementReferenceNo", "SET-" + id}, {"settlementPeriodStart", "2025-03-01"},
        {"settlementPeriodEnd", "2025-03-07T23:59:59"}, {"createdAt", "2025-03-08T04:30:00Z"}};
    if (status)
        r["status"] = status;
    if (direction)
        r["settlementDirection"] = direction;
    return r;
}

// The envelope of the list answer. totalCount is the number of rows sent, including those the
// state later skips.
Json page(const Json &rows)
{
    return {{"success", true}, {"message", "OK"},
        {"data", {{"pageNo", 1}, {"totalCount", rows.size()}, {"totalPages", 1}, {"rows", rows}}}};
}

const Json kStatisticsBody = {{"pendingCount", 3}, {"processingCount", 1}, {"completedCount", 12},
    {"failedCount", 2}, {"totalSettledAmount", 123456.5}};

const Json kConfigBody = {{"success", true}, {"message", "OK"},
    {"data",
        {{"settlementPeriodDays", 7}, {"commissionPercentage", 12.5}, {"autoSettle", true},
            {"requiresInvoice", false}, {"settlementMode", "BANK_TRANSFER"}}}};

} // namespace

class LabSettlementDashboardTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session{endpointTable()};
    test::FakeBackend &server() { return m_session.server(); }

    // The good answers for all three requests. Of the four list entries two are shown, "a" and
    // "c". A test that wants a failure calls this first and then sets the one route again.
    void answerAll()
    {
        server().on("GET", kStatistics).reply(200, kStatisticsBody);
        server()
            .on("POST", kList)
            .reply(200,
                page({row("a", "PENDING", "HALVO_TO_LAB"), 7, row("b", "SIDEWAYS", nullptr),
                    row("c", nullptr, nullptr)}));
        server().on("GET", kConfig).reply(200, kConfigBody);
    }

    // Returns once the load has ended, whether it succeeded or failed; the caller checks which.
    std::unique_ptr<LabSettlementDashboardScreenState> loaded()
    {
        auto state = std::make_unique<LabSettlementDashboardScreenState>();
        state->setLabId(QStringLiteral("L1"));
        state->fetchContent();
        // QTRY_VERIFY contains a plain return, which does not compile in a function that returns a
        // value, so it sits in a lambda of its own. On a timeout the failure is recorded, and the
        // state is returned still loading.
        [&] {
            QTRY_VERIFY(!state->loading());
        }();
        return state;
    }

private slots:
    void init()
    {
        m_session.reset(); // a case may have closed the server
        // The full table is passed again, as a case may have put in the one without the settlement
        // service.
        m_session.newCase(endpointTable());
        m_session.signIn();
    }

    void threeRequestsAndWhatTheyShow()
    {
        answerAll();
        auto state = std::make_unique<LabSettlementDashboardScreenState>();
        QCOMPARE(state->contentArea(), View::Loading); // loading when made
        state->setLabId(QStringLiteral("L1"));
        state->fetchContent();
        QTRY_VERIFY(!state->loading());
        QCOMPARE(state->contentArea(), View::Content);
        QStringList sent;
        for (const test::RecordedRequest &r : server().requests())
            sent << QString::fromLatin1(r.method) + u' ' + r.path;
        // The order in which the requests arrive is not part of the test, so the lines are sorted:
        // the two GETs by path, then the POST.
        sent.sort();
        QCOMPARE(sent, (QStringList{"GET " + kStatistics, "GET " + kConfig, "POST " + kList}));
        Json body;
        for (const test::RecordedRequest &r : server().requests())
            if (r.method == "POST")
                body = r.json();
        // The recent search: page 1 of 5, newest first, for the lab, every status.
        QCOMPARE(body.at("pageNumber"), 1);
        QCOMPARE(body.at("pageSize"), 5);
        QCOMPARE(body.at("sortOn"), "createdAt");
        QCOMPARE(body.at("sortOrder"), "desc");
        QCOMPARE(body.at("labId"), "L1");
        // at() throws when the key is missing, so the search has to send "status" as an explicit
        // null and may not leave it out.
        QVERIFY(body.at("status").is_null());

        QStringList tiles;
        for (const SettlementStatTile &t : state->statTiles())
            tiles << t.label + u'=' + t.value;
        // The tiles come in a fixed order with the amount first; overlappingLoads() relies on
        // "Pending" being at index 1.
        QCOMPARE(tiles,
            (QStringList{
                "Total settled=\u20b9123,457", "Pending=3", "Processing=1", "Completed=12", "Failed=2"}));
        // The row that is not an object and the one with an unknown status are skipped.
        QStringList ids;
        for (const SettlementRowView &r : state->recentRows())
            ids << r.id;
        // Row "c" stays although it has neither status nor direction: a missing status is
        // accepted, while the unknown word in row "b" drops that row.
        QCOMPARE(ids, (QStringList{"a", "c"}));
        QVERIFY(state->hasConfiguration());
    }

    // The statistics decide: when they fail the whole load fails, whatever the other two say;
    // a failed list leaves no rows and a failed configuration no dialog, without a message.
    void failures_data()
    {
        // The rows and configuration columns are compared for the Content view alone; in the Error
        // rows their 0 and false are fillers. The 2 is what remains of the four entries from
        // answerAll().
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("configuration");
        QTest::newRow("statistics 500") << "statistics:500" << int(View::Error) << 0 << false;
        QTest::newRow("statistics not JSON") << "statistics:text" << int(View::Error) << 0 << false;
        QTest::newRow("statistics dropped") << "statistics:drop" << int(View::Error) << 0 << false;
        QTest::newRow("connection refused") << "refused" << int(View::Error) << 0 << false;
        QTest::newRow("no settlement service") << "unconfigured" << int(View::Error) << 0 << false;
        QTest::newRow("list refused") << "list:refusal" << int(View::Content) << 0 << true;
        QTest::newRow("list 500") << "list:500" << int(View::Content) << 0 << true;
        QTest::newRow("configuration refused") << "config:refusal" << int(View::Content) << 2 << false;
        QTest::newRow("configuration not JSON") << "config:text" << int(View::Content) << 2 << false;
    }
    void failures()
    {
        QFETCH(QString, failure);
        QFETCH(int, view);
        QFETCH(int, rows);
        QFETCH(bool, configuration);
        answerAll();
        // "statistics:500" splits into the part "statistics" and the way "500". "refused" and
        // "unconfigured" have no colon, so the second piece is empty, no branch below matches, and
        // they are handled after the chain.
        const QString part = failure.section(':', 0, 0);
        const QString how = failure.section(':', 1);
        const QString path = part == u"statistics" ? kStatistics : part == u"list" ? kList : kConfig;
        // Runs after answerAll(), so one answer is changed and the other two stay good.
        test::FakeRoute &route = server().on(part == u"list" ? "POST" : "GET", path);
        if (how == u"500")
            route.reply(500, {{"message", "boom"}});
        else if (how == u"text")
            route.replyText(200, "<html>maintenance</html>");
        else if (how == u"drop")
            route.drop();
        else if (how == u"refusal")
            route.reply(200, {{"success", false}, {"message", "Not allowed"}});
        // Closing the server makes the connection itself fail; reset() in init() brings it back
        // for the next case.
        if (failure == u"refused")
            server().close();
        if (failure == u"unconfigured") {
            // A new case with the smaller table goes through the same steps as a normal one,
            // sign-in and good routes included, so the missing service is the one thing that can
            // make the load fail.
            m_session.newCase(endpointTable(false));
            m_session.signIn();
            answerAll();
        }
        const auto state = loaded();
        QCOMPARE(int(state->contentArea()), view);
        // The user sees one fixed text whatever the cause; the server's own "boom" is not passed
        // on. In the Content view the message is empty even when the list or the configuration
        // failed.
        QCOMPARE(state->errorMessage(),
            view == int(View::Error) ? QStringLiteral("Failed to load settlements") : QString());
        if (view == int(View::Content)) {
            QCOMPARE(state->recentRows().size(), rows);
            QCOMPARE(state->hasConfiguration(), configuration);
            // Without a configuration the call gives back nothing to show, which is how a caller
            // can tell that there is no dialog.
            QCOMPARE(state->showConfigDialog().isEmpty(), !configuration);
        }
    }

    // "Retry" shows the spinner and loads again; a refresh keeps the content, and a failed one
    // shows the error view.
    void retryAndRefresh()
    {
        server().on("GET", kStatistics).reply(500, Json::object());
        const auto state = loaded();
        QCOMPARE(state->contentArea(), View::Error);
        answerAll();
        // The view turns to Loading within the call, so the error is gone before any answer
        // arrives.
        state->fetchContent();
        QCOMPARE(state->contentArea(), View::Loading);
        QTRY_COMPARE(state->contentArea(), View::Content);
        state->refresh();
        QVERIFY(state->refreshing());
        QCOMPARE(state->contentArea(), View::Content);
        QTRY_VERIFY(!state->refreshing());
        // Sets the statistics answer again for the next request. The content already shown stays
        // until that failure arrives, and then the error view takes its place.
        server().on("GET", kStatistics).reply(503, Json::object());
        state->refresh();
        QCOMPARE(state->contentArea(), View::Content);
        QTRY_VERIFY(!state->refreshing());
        QCOMPARE(state->contentArea(), View::Error);
    }

    // Only the latest load's answer is applied, whichever arrives first.
    void overlappingLoads_data()
    {
        // The delays in milliseconds belong to the first and second statistics request. With 400
        // and 0 the older answer comes last, where simply applying what arrives would show the
        // older count.
        QTest::addColumn<int>("firstDelay");
        QTest::addColumn<int>("secondDelay");
        QTest::newRow("the earlier answers last") << 400 << 0;
        QTest::newRow("the earlier answers first") << 0 << 400;
    }
    void overlappingLoads()
    {
        QFETCH(int, firstDelay);
        QFETCH(int, secondDelay);
        answerAll();
        // Counts the requests and also goes out as pendingCount, so the Pending tile tells which
        // load's answer was applied: "1" for the first, "2" for the second.
        int served = 0;
        server().on("GET", kStatistics).replyWith([&](const test::RecordedRequest &, test::FakeRoute &route) {
            ++served;
            route.delay(served == 1 ? firstDelay : secondDelay);
            route.reply(200, {{"pendingCount", served}});
        });
        LabSettlementDashboardScreenState state;
        state.setLabId(QStringLiteral("L1"));
        state.fetchContent();
        // The refresh waits until the first request has reached the server; otherwise the two
        // could arrive in either order, and the count would not match the loads.
        QTRY_COMPARE(served, 1);
        state.refresh();
        QTRY_COMPARE(served, 2);
        QTRY_VERIFY_WITH_TIMEOUT(!state.refreshing(), 3000);
        QTest::qWait(450); // the earlier answer, if it is still on its way, lands and is dropped
        QCOMPARE(state.statTiles().at(1).value, QStringLiteral("2"));
        // The first load was started by fetchContent() and its answer is dropped, yet its loading
        // flag must not stay set.
        QVERIFY(!state.loading());
    }

    void configurationRows_data()
    {
        // Numbers keep their JSON form: the integer 15 gives "15" and the float 1000.0 gives
        // "1000.0". Booleans give Yes or No, and a null or missing key gives "-". Notes add a
        // tenth row unless they are missing, null or empty; the number 0 counts as a note and
        // shows as "0".
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QStringList>("values"); // the nine values, and the notes when shown
        QTest::newRow("empty") << QByteArray("{}")
                               << QStringList{"-", "-", "-", "-", "-", "-", "-", "-", "-"};
        QTest::newRow("all kinds") << QByteArray(R"({"settlementPeriodDays": 15, "commissionPercentage": 2.5,
                "minimumSettlementAmount": 1000.0, "autoSettle": true, "settlementMode": "UPI",
                "requiresInvoice": false, "invoicePreference": null, "settlementContactEmail": "a@b.example",
                "settlementContactPhone": "+91 98", "notes": ""})")
                                   << QStringList{"15", "2.5", "1000.0", "Yes", "UPI", "No", "-",
                                          "a@b.example", "+91 98"};
        QTest::newRow("notes shown") << QByteArray(R"({"notes": "Pay on Mondays"})")
                                     << QStringList{
                                            "-", "-", "-", "-", "-", "-", "-", "-", "-", "Pay on Mondays"};
        QTest::newRow("null notes") << QByteArray(R"({"notes": null})")
                                    << QStringList{"-", "-", "-", "-", "-", "-", "-", "-", "-"};
        QTest::newRow("numeric notes")
            << QByteArray(R"({"notes": 0})") << QStringList{"-", "-", "-", "-", "-", "-", "-", "-", "-", "0"};
    }
    void configurationRows()
    {
        QFETCH(QByteArray, config);
        QFETCH(QStringList, values);
        // The rows are built from the JSON alone, so this needs neither a state nor a server.
        const QList<SettlementConfigEntry> entries
            = LabSettlementDashboardScreenState::configEntries(Json::parse(config.toStdString()));
        QStringList shown;
        for (const SettlementConfigEntry &e : entries)
            shown << e.value;
        QCOMPARE(shown, values);
        // The labels at both ends fix the order of the nine rows; the values alone could not tell,
        // since many of them are "-".
        QCOMPARE(entries.at(0).label, QStringLiteral("Settlement period (days)"));
        QCOMPARE(entries.at(8).label, QStringLiteral("Contact phone"));
        if (entries.size() == 10)
            QCOMPARE(entries.at(9).label, QStringLiteral("Notes"));
    }

    // The texts of a row, on the overview and on the list.
    void rowTexts_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("overview"); // status|direction|period|updated|reference
        QTest::addColumn<QString>("list"); // the status label on the list
        QTest::newRow("full") << QByteArray(R"({"id": "s1", "settlementReferenceNo": "SET-1",
            "settlementPeriodStart": "2025-03-01", "settlementPeriodEnd": "2025-03-07T23:59:59",
            "status": "PENDING", "settlementDirection": "LAB_TO_HALVO", "createdAt": "2025-03-05T10:15:00Z"})")
                              << "Pending|Lab owes Halvo|1 Mar 2025 \u2192 7 Mar 2025|5 Mar 2025|SET-1"
                              << "Pending";
        // With no status the overview shows "-" and the list "Unknown". A missing direction reads
        // "No payment", the same as ZERO.
        QTest::newRow("bare") << QByteArray(R"({"id": "s2"})") << "-|No payment|-|-|-"
                              << "Unknown";
        // The period needs both ends: with a start and no end the whole text is "-", and the start
        // is not shown alone.
        QTest::newRow("halvo owes, no period end")
            << QByteArray(R"({"status": "COMPLETED", "settlementDirection": "HALVO_TO_LAB",
                "settlementPeriodStart": "2025-01-01"})")
            << "Completed|Halvo owes lab|-|-|-"
            << "Completed";
        QTest::newRow("zero, empty ends, odd date") << QByteArray(
            R"({"status": "CANCELLED", "settlementDirection": "ZERO", "settlementPeriodStart": "",
                "settlementPeriodEnd": "", "createdAt": "soon"})")
                                                    << "Cancelled|No payment|- \u2192 -|soon|-"
                                                    << "Cancelled";
    }
    void rowTexts()
    {
        QFETCH(QByteArray, item);
        QFETCH(QString, overview);
        QFETCH(QString, list);
        const SettlementListItem read = SettlementListItem::fromJson(Json::parse(item.toStdString()));
        const ReportTokens t = ReportTokens::current();
        // The third argument is the label for an item without a status. The overview and the list
        // differ in this one word, so the same item is turned into a row twice.
        const SettlementRowView row
            = SettlementRowView::of(read, t, QString::fromLatin1(settlements::kNoStatus));
        QCOMPARE(QStringList({row.statusLabel, row.directionText, row.period, row.updated, row.reference})
                     .join(u'|'),
            overview);
        QCOMPARE(SettlementRowView::of(read, t, QString::fromLatin1(settlements::kUnknownStatus)).statusLabel,
            list);
        QCOMPARE(row.statusColor, settlements::statusColorFor(t, read->status));
    }

    void colours()
    {
        const ReportTokens t = ReportTokens::current();
        using S = ESettlementStatus;
        QCOMPARE(settlements::statusColorFor(t, S::PENDING), t.colors.warning);
        QCOMPARE(settlements::statusColorFor(t, S::PROCESSING), t.colors.info);
        QCOMPARE(settlements::statusColorFor(t, S::COMPLETED), t.colors.success);
        QCOMPARE(settlements::statusColorFor(t, S::FAILED), t.colors.error);
        // The last of the three is an empty optional: an item without a status gets the same muted
        // colour as a draft or a cancelled one.
        for (const std::optional<S> muted :
            {std::optional(S::DRAFT), std::optional(S::CANCELLED), std::optional<S>()})
            QCOMPARE(settlements::statusColorFor(t, muted), t.colors.textMuted);
        QCOMPARE(settlements::directionColorFor(t, ESettlementDirection::HALVO_TO_LAB), t.colors.success);
        QCOMPARE(settlements::directionColorFor(t, ESettlementDirection::LAB_TO_HALVO), t.colors.warning);
        QCOMPARE(settlements::directionColorFor(t, ESettlementDirection::ZERO), t.colors.textMuted);
        QCOMPARE(settlements::fmtMoney(std::nullopt), QStringLiteral("-"));
        // The minus goes before the rupee sign, not between the sign and the digits. A missing
        // amount gives "-" and not a zero.
        QCOMPARE(settlements::fmtMoney(-2500), QStringLiteral("-\u20b92,500"));
    }

    // Each limit belongs to the smaller layout: 600 is still a phone and 900 still a tablet. The
    // header grows at the second limit alone, so phone and tablet share 160.
    void layout_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("aspect");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("header");
        QTest::newRow("600 phone") << 600.0 << 2 << 1.4 << 16 << 160;
        QTest::newRow("601 tablet") << 601.0 << 3 << 1.5 << 20 << 160;
        QTest::newRow("900 tablet") << 900.0 << 3 << 1.5 << 20 << 160;
        QTest::newRow("901 desktop") << 901.0 << 5 << 1.5 << 24 << 180;
    }
    void layout()
    {
        QFETCH(double, width);
        QFETCH(int, columns);
        QFETCH(double, aspect);
        QFETCH(int, margin);
        QFETCH(int, header);
        // Outlives the state that holds its address, as locals are destroyed in reverse order.
        ResponsiveContext media;
        media.setScreenWidth(width);
        LabSettlementDashboardScreenState state;
        state.setMedia(&media);
        QCOMPARE(state.statColumns(), columns);
        QCOMPARE(state.statAspect(), aspect);
        // Of the three layouts, the one with two columns uses the compact tiles.
        QCOMPARE(state.compactTiles(), columns == 2);
        QCOMPARE(state.sideMargin(), margin);
        QCOMPARE(state.headerExpandedHeight(), header);
    }

    void navigation()
    {
        answerAll();
        const auto state = loaded();
        Router *router = Router::instance();
        // The router is a single shared instance, so the test sets its own starting location
        // instead of relying on what was there.
        router->go(QStringLiteral("/labs/L1/settlements"));
        state->viewAll();
        QCOMPARE(router->currentLocation(), QStringLiteral("/labs/L1/settlements/list"));
        QVERIFY(state->canGoBack());
        state->handleBackNavigation();
        QCOMPARE(router->currentLocation(), QStringLiteral("/labs/L1/settlements"));
        // The index counts the rows shown, not those the server sent: row 1 is "c", because the
        // number and row "b" before it were skipped.
        state->openSettlement(1);
        QCOMPARE(router->currentLocation(), QStringLiteral("/labs/L1/settlements/c"));
        // Returns to the overview first, so that the unchanged location below proves that the
        // index out of range opened nothing.
        router->pop();
        state->openSettlement(7); // no such row
        QCOMPARE(router->currentLocation(), QStringLiteral("/labs/L1/settlements"));
    }
};

// Unlike a guiless main, this one creates a GUI or widgets application, depending on the Qt
// modules the test is built with.
QTEST_MAIN(LabSettlementDashboardTest)
#include "test_labsettlementdashboard.moc"
