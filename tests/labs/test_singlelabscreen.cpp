// The single lab page's state against the loopback backend: the role titles, the dashboard and
// the availability card for each kind of data, the order of what the page shows, the back
// button, the status dot, failures, retries and the page kept beneath another one.
#include "backend/accessproviders.h"
#include "backend/auth/authservice.h"
#include "backend/providercontainer.h"
#include "labs/singlelabscreenstate.h"
#include "shell/routing/router.h"
#include "shell/routing/routetable.h"
#include "shell/theme/colorhelper.h"
#include "shell/theme/themecontroller.h"

#include "awaittask.h"
#include "loopbacksession.h"

#include <QSignalSpy>
#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;
using Area = SingleLabScreenState::ContentArea;

namespace {

// Path that the dashboard request for the lab id "L1" is expected to have. Fakes are registered on
// it, and two tests also look for it in recorded requests or error texts, so a state given another
// lab id would miss these answers.
const char *const kPath = "/provider/v1/dashboard/lab-dashboard/L1";

// Endpoint table the loopback session is built with. Its service endpoint is the first part of
// kPath, so the two have to change together.
Json endpointTable()
{
    return {{"endpoints",
        {{"providerDashboard",
            {{"serviceEndpoint", "/provider/v1/dashboard/"}, {"endpoints", Json::object()}}}}}};
}

// An answer for the lab "L1" whose server-side id is "srv-L1".
Json answerWith(const std::string &role, const Json &data, const Json &info = Json::object())
{
    Json labInfo = {{"phone", "080 4000 1234"}, {"address", "12 Hill Road, Bengaluru"}, {"status", "ACTIVE"},
        {"logoUrl", nullptr}};
    // Keys given in `info` replace the defaults one by one; the rest stay. A null replaces too:
    // {"phone", nullptr} leaves the key present with a null value rather than removing it.
    for (const auto &[key, value] : info.items())
        labInfo[key] = value;
    // The id differs from the route's "L1" so that a test can tell which of the two reached a
    // view. The name starts in lower case, which lets header() see that the initial is upper-cased
    // while the name is not.
    return {{"labId", "srv-L1"}, {"labName", "sunrise Labs"}, {"userRole", role}, {"labInfo", labInfo},
        {"dashboardData", data}};
}

// Data of the administrator's kind. The 26 orders are read back in dashboardByKind() to show that
// the record was filled from this answer.
Json adminData()
{
    return {{"orderStats", {{"totalOrders", 26}, {"stats", Json::array()}}},
        {"salesStats",
            {{"revenue", 1000.5}, {"pendingSettlements", 0}, {"completedSettlements", 0},
                {"reportUrl", "/labs/L1/reports/sales"}}}};
}

// An access descriptor with one navigation item per route. The back button depends on the routes,
// so id and label are mere filler.
Json descriptorWith(const QStringList &routes)
{
    Json items = Json::array();
    for (const QString &route : routes)
        items.push_back({{"id", route.toStdString()}, {"label", "x"}, {"route", route.toStdString()}});
    return {{"success", true}, {"message", "ok"}, {"data", {{"navigation", items}}}};
}

} // namespace

// Drives a SingleLabScreenState directly, without a window, against a fake backend. Before each
// test init() builds a new container and router; a test then registers an answer on kPath, creates
// a state, and checks its getters and signals. The answer must be registered before the state is
// shown, because showing it sends the first fetch. Tests that need delays, hidden pages or
// failures skip the helpers and run the same steps by hand.
class SingleLabScreenTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session{endpointTable()};
    // States are given bare pointers to the container and the router, so a state must not outlive
    // its test: the next init() replaces both objects.
    std::unique_ptr<ProviderContainer> m_container;
    std::unique_ptr<Router> m_router;

    test::FakeBackend &server() { return m_session.server(); }
    // Registers the answer for lab "L1". Calling it again within a test changes what later
    // requests get, which is how a good first load is followed by a failure.
    void answer(const Json &body, int status = 200) { server().on("GET", kPath).reply(status, body); }

    // Puts a user straight into the auth state, with no login request. This is separate from
    // m_session.signIn(): the page looks here to decide whether somebody is signed in, and setting
    // std::nullopt signs the user out again.
    void signInUser()
    {
        LoginResponseFields user;
        user.id = QStringLiteral("u1");
        user.name = QStringLiteral("Ann");
        m_container->read(authStateProvider)->setState(LoginResponse(user));
    }

    // A state on "L1", started and shown (the page on top), whose first fetch has ended.
    std::unique_ptr<SingleLabScreenState> shownState(const QString &labId = QStringLiteral("L1"))
    {
        // The id is set before start(), and setShown(true) comes last because that call triggers
        // the first fetch; start() alone sends nothing.
        auto state = std::make_unique<SingleLabScreenState>(m_container.get(), m_router.get());
        state->setLabId(labId);
        state->start();
        state->setShown(true);
        // QTRY_VERIFY leaves its function with a plain `return;`, which would not compile in a
        // function that returns a pointer, hence the lambda. If the wait times out, the failure is
        // recorded but the state is still handed back and the caller goes on.
        [&] {
            QTRY_VERIFY(!state->loading());
        }();
        return state;
    }

    // Registers the answer first, since shownState() sends the request at once and waits for it to
    // end.
    std::unique_ptr<SingleLabScreenState> loaded(const Json &body)
    {
        answer(body);
        return shownState();
    }

    // The page's media at `width`.
    void layOut(SingleLabScreenState &state, double width)
    {
        state.setMedia(&m_media);
        m_media.setScreenWidth(width);
    }

    // Shared by all tests and handed to states by address. Its width carries over from one test to
    // the next, so a test that looks at layout values has to call layOut() first.
    ResponsiveContext m_media;

private slots:
    // Runs before each test and each data row. A new container means that no provider value, such
    // as a descriptor read earlier, carries over. signInUser() writes into the container, so it
    // has to come after its creation.
    void init()
    {
        m_session.newCase();
        m_session.signIn();
        m_container = std::make_unique<ProviderContainer>();
        m_router = std::make_unique<Router>(RouteTable::standard());
        signInUser();
    }

    void roleTitles_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("title");
        const QStringList rows = {"PROVIDER|Provider Dashboard", "LAB_ADMIN|Lab Administrator",
            "LAB_ASSISTANT|Lab Assistant", "PHLEBOTOMIST|Phlebotomist", "FIELD_TECHNICIAN|Field Technician",
            "PATHOLOGIST|Pathologist", "RADIOLOGIST|Radiologist", "CARDIOLOGIST|Cardiologist",
            "NEUROLOGIST|Neurologist", "PULMONOLOGIST|Pulmonologist", "GASTROENTEROLOGIST|Gastroenterologist",
            // Exact match only: anything else is shown as it came.
            "lab_admin|lab_admin", "NURSE|NURSE", "|"};
        // Each row is split at the bar: "LAB_ADMIN|Lab Administrator" gives the code and its
        // title, "NURSE|NURSE" a code shown unchanged, and "|" two empty strings, so an empty role
        // has an empty title.
        for (const QString &row : rows)
            QTest::newRow(qPrintable(row)) << row.section('|', 0, 0) << row.section('|', 1, 1);
    }
    // Checks the mapping on its own and then through a loaded answer. The data is the
    // administrator's in every row, so the title has to follow the role code and not the kind of
    // the data.
    void roleTitles()
    {
        QFETCH(QString, code);
        QFETCH(QString, title);
        QCOMPARE(SingleLabScreenState::roleDisplayName(code), title);
        const auto state = loaded(answerWith(code.toStdString(), adminData()));
        QCOMPARE(state->roleTitle(), title);
    }

    // The view and the card come from the kind of the data; the card gets the answer's lab id,
    // the dashboard the route's lab id and the layout flags.
    void dashboardByKind_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("view");
        QTest::addColumn<bool>("card");
        // The data travels as JSON text and is parsed again in the test. Dumping keeps the quotes
        // of a bare string, so "nothing here" comes back as a JSON string and not as a parse
        // error.
        const auto row
            = [](const char *name, const char *role, const Json &data, const char *view, bool card) {
                  QTest::newRow(name) << role << QByteArray::fromStdString(data.dump()) << view << card;
              };
        row("lab administrator", "LAB_ADMIN", adminData(), "LabAdminDashboardRevamped", true);
        // One key is enough to mark the kind, even with an empty list behind it.
        row("lab assistant", "LAB_ASSISTANT", {{"recentOrders", Json::array()}},
            "LabAssistantDashboardRevamped", true);
        row("phlebotomist", "PHLEBOTOMIST", {{"todayCollections", Json::array()}},
            "PhlebotomistDashboardRevamped", false);
        row("field technician", "FIELD_TECHNICIAN", {{"todayTasks", Json::array()}},
            "FieldTechnicianDashboard", false);
        row("pathologist", "PATHOLOGIST", {{"pendingInvestigations", Json::array()}}, "ClinicianDashboard",
            false);
        // An empty view name stands for data that fits no dashboard; the test then expects the
        // unavailable notice and no hosted view.
        row("unknown kind", "NURSE", {{"shiftRoster", Json::array()}}, "", false);
        row("data that is not an object", "LAB_ADMIN", "nothing here", "", false);
    }
    void dashboardByKind()
    {
        QFETCH(QString, role);
        QFETCH(QByteArray, data);
        QFETCH(QString, view);
        QFETCH(bool, card);
        const auto state = loaded(answerWith(role.toStdString(), Json::parse(data.toStdString())));
        layOut(*state, 1280);
        // Data of no known kind is still Content, not Error: the fetch itself succeeded, and only
        // dashboardUnavailable() tells the difference.
        QCOMPARE(state->contentArea(), Area::Content);
        QCOMPARE(state->dashboardView(), view);
        QCOMPARE(state->showsAvailabilityCard(), card);
        QCOMPARE(state->dashboardUnavailable(), view.isEmpty());
        const QList<LabPageView> views = state->views();
        QStringList names;
        for (const LabPageView &v : views)
            names << v.name;
        QStringList expected;
        if (card)
            expected << "LabAvailabilityCard";
        if (!view.isEmpty())
            expected << view;
        // The order counts as well as the names: the card comes before the dashboard.
        QCOMPARE(names, expected);
        QCOMPARE(state->pageViews().size(), views.size());
        for (const LabPageView &v : views) {
            // A view not in the module yet shows the titled placeholder.
            QCOMPARE(v.built, LabPageView::exists(v.name));
            // Every dashboard named in the rows must exist in the module. For the card this test
            // accepts the placeholder too; viewInputs() is the one that insists on it being built.
            if (v.name != u"LabAvailabilityCard")
                QVERIFY(v.built);
            if (!v.built) {
                QCOMPARE(v.source, QUrl("qrc:/Halvo/LabPageViewPlaceholder.qml"));
                QVERIFY(!v.properties.value("title").toString().isEmpty());
                QCOMPARE(v.properties.value("viewName").toString(), v.name);
            }
        }
        // What a built view is created with.
        layOut(*state, 700);
        // 700 lies in the tablet range, so the flags passed are false and true. The choice of view
        // and card has to be the same as at 1280.
        const RoleDashboardChoice chosen = state->buildRoleDashboard(state->desktop(), state->tablet());
        QCOMPARE(chosen.view, view);
        QCOMPARE(chosen.availabilityCard, card);
        if (view == QLatin1String("LabAdminDashboardRevamped")) {
            // value<T>() gives a default-built record when the variant holds another type, so the
            // 26 also proves that the right record is inside.
            const auto record = chosen.data.value<dashboard::LabAdminDashboardData>();
            QCOMPARE(record->orderStats.value()->totalOrders, 26);
        }
        // Uses a name known to be in the module. The source is then built from the name, and the
        // properties are exactly the inputs: the title "x" does not appear among them, whereas a
        // placeholder does receive a title.
        const LabPageView built
            = LabPageView::of(QStringLiteral("SingleLabScreen"), {{"labId", "L1"}}, QStringLiteral("x"));
        QVERIFY(built.built);
        QCOMPARE(built.source, QUrl("qrc:/Halvo/SingleLabScreen.qml"));
        QCOMPARE(built.properties, (QVariantMap{{"labId", "L1"}}));
    }

    void viewInputs()
    {
        const auto state = loaded(answerWith("LAB_ADMIN", adminData()));
        struct Width {
            double width;
            bool desktop;
            bool tablet;
        };
        // Both sides of each limit: 901 is desktop and 900 tablet, 601 is tablet and 600 neither.
        // The two flags are never true together.
        for (const Width w : {Width{1280, true, false}, Width{901, true, false}, Width{900, false, true},
                 Width{601, false, true}, Width{600, false, false}, Width{480, false, false}}) {
            layOut(*state, w.width);
            QCOMPARE(state->desktop(), w.desktop);
            QCOMPARE(state->tablet(), w.tablet);
            // The sizes know only two steps. A tablet gets the same values as a phone: at 900 the
            // header is 160 high and the logo 64, and at 901 they jump to 200 and 80.
            QCOMPARE(state->headerExpandedHeight(), w.desktop ? 200 : 160);
            QCOMPARE(state->logoSize(), w.desktop ? 80 : 64);
            QCOMPARE(state->addressMaxWidth(), w.desktop ? 300 : 200);
            QCOMPARE(state->headerTopGap(), w.desktop ? 72 : 64);
            QCOMPARE(state->sideMargin(), w.desktop ? 24 : 16);
        }
        // The inputs a built view gets.
        layOut(*state, 700);
        const RoleDashboardChoice chosen = state->buildRoleDashboard(false, true);
        QVERIFY(chosen.data.canConvert<dashboard::LabAdminDashboardData>());
        const QList<LabPageView> views = state->views();
        QCOMPARE(views.size(), 2);
        QCOMPARE(views.at(0).name, QStringLiteral("LabAvailabilityCard"));
        // The availability card is built: it is created with its inputs too.
        QVERIFY(views.at(0).built);
        QCOMPARE(views.at(0).source, QUrl("qrc:/Halvo/LabAvailabilityCard.qml"));
        // Equality shows that nothing was added on the way; a placeholder would carry a title and
        // a view name instead.
        QCOMPARE(views.at(0).properties, views.at(0).inputs);
        // The administrator's dashboard is built: it is created with its inputs.
        QVERIFY(views.at(1).built);
        QCOMPARE(views.at(1).source, QUrl("qrc:/Halvo/LabAdminDashboardRevamped.qml"));
        QCOMPARE(views.at(1).properties, views.at(1).inputs);
        // The card gets the answer's lab id and the slim flag; the dashboard the route's lab id.
        QCOMPARE(views.at(0).inputs, (QVariantMap{{"labId", "srv-L1"}, {"slim", true}}));
        const QVariantMap inputs = views.at(1).inputs;
        QCOMPARE(inputs.value("labId").toString(), QStringLiteral("L1"));
        QCOMPARE(inputs.value("isDesktop").toBool(), false);
        QCOMPARE(inputs.value("isTablet").toBool(), true);
        QVERIFY(inputs.value("data").canConvert<dashboard::LabAdminDashboardData>());
    }

    // What the page shows, in the order of its checks.
    void orderOfChecks()
    {
        // No signed-in user: the spinner, whatever else holds.
        m_container->read(authStateProvider)->setState(std::nullopt);
        // The delay keeps the fetch running across the sign-in below. The signed-out spinner and
        // the loading page both report Area::Loading, so signedIn() is what tells them apart.
        server().on("GET", kPath).delay(300).reply(200, answerWith("LAB_ADMIN", adminData()));
        SingleLabScreenState state(m_container.get(), m_router.get());
        state.setLabId(QStringLiteral("L1"));
        state.start();
        state.setShown(true);
        QVERIFY(state.loading());
        QCOMPARE(state.contentArea(), Area::Loading);
        QVERIFY(!state.signedIn());
        signInUser();
        QCOMPARE(state.contentArea(), Area::Loading);
        QVERIFY(state.signedIn());
        QTRY_COMPARE(state.contentArea(), Area::Content);
        QVERIFY(state.revealed());

        // An error over a dashboard read before: the error page.
        answer({{"message", "down"}}, 500);
        // Unlike refreshData(), this puts the page back to Loading even though a dashboard is
        // already held.
        state.fetchDashboardData();
        QCOMPARE(state.contentArea(), Area::Loading);
        QVERIFY(state.signedIn());
        QTRY_COMPARE(state.contentArea(), Area::Error);
        // The failed fetch does not drop the earlier dashboard; the error simply comes before it
        // in the order of checks.
        QVERIFY(state.hasDashboard());
        // Signing out outranks even the error: the area turns to Loading although no fetch is
        // running.
        m_container->read(authStateProvider)->setState(std::nullopt);
        QCOMPARE(state.contentArea(), Area::Loading);
        QVERIFY(!state.signedIn());
    }

    // With no lab id, loading still ends, so the wait in shownState() returns and the page is
    // Empty rather than stuck.
    void emptyLabIdSendsNothing()
    {
        const auto state = shownState(QString());
        QCOMPARE(state->contentArea(), Area::Empty);
        QCOMPARE(state->emptyTitle(), QStringLiteral("No data available"));
        QCOMPARE(state->emptyMessage(),
            QStringLiteral("Dashboard insights will appear here once activity begins."));
        // Runs the event loop briefly so that a request sent by mistake would have time to reach
        // the server.
        QTest::qWait(50);
        QVERIFY(server().requests().isEmpty());
    }

    // A page kept beneath another one asks for nothing until it comes on top, and a failure that
    // arrives while it is beneath shows no message.
    void pageBeneathAnotherStaysIdle()
    {
        answer(answerWith("LAB_ADMIN", adminData()));
        SingleLabScreenState state(m_container.get(), m_router.get());
        QSignalSpy messages(&state, &SingleLabScreenState::messageShown);
        state.setLabId(QStringLiteral("L1"));
        state.start();
        QTest::qWait(50);
        QVERIFY(server().requests().isEmpty());
        state.setShown(true);
        QTRY_COMPARE(state.contentArea(), Area::Content);
        QCOMPARE(server().requests().size(), 1);
        QCOMPARE(server().lastRequest().path, QString::fromLatin1(kPath));
        QCOMPARE(server().lastRequest().header("Authorization"), QByteArray("Bearer tok-1"));
        // Shown again later: no second first fetch.
        state.setShown(false);
        // Hiding and showing again must leave the count at 1: the first fetch happens once per
        // state, not once per showing.
        state.setShown(true);
        QTest::qWait(50);
        QCOMPARE(server().requests().size(), 1);

        // The 200 ms delay lets the page be hidden before the failure arrives. The refresh has to
        // start first, while the page is still on top.
        server().on("GET", kPath).delay(200).reply(500, {{"message", "down"}});
        state.refreshData();
        state.setShown(false);
        QTRY_VERIFY(!state.refreshing());
        // Only the message is held back. The failure is still recorded, so the page shows the
        // error when it comes back on top.
        QCOMPARE(state.contentArea(), Area::Error);
        QCOMPARE(messages.size(), 0);
    }

    void backButton_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<bool>("shown");
        QTest::newRow("a dashboard item") << 200 << QStringList{"/labs", "/dashboard"} << true;
        // The route must match exactly: neither a longer path nor another letter case counts.
        QTest::newRow("only other items")
            << 200 << QStringList{"/labs", "/dashboard/x", "/Dashboard"} << false;
        // The body does list "/dashboard", but with status 500 it must not be used.
        QTest::newRow("no descriptor") << 500 << QStringList{"/dashboard"} << false;
    }
    void backButton()
    {
        QFETCH(int, status);
        QFETCH(QStringList, routes);
        QFETCH(bool, shown);
        server().on("GET", "/user/v1/access").reply(status, descriptorWith(routes));
        answer(answerWith("LAB_ADMIN", adminData()));
        const auto state = shownState();
        QVERIFY(!state->showsBack());
        // The spy is set up before the descriptor is awaited, or the signal could be missed. The
        // signal is expected in every row, including the one where the descriptor fails and the
        // button stays hidden.
        QSignalSpy navigation(state.get(), &SingleLabScreenState::navigationChanged);
        test::await(m_container->read(accessDescriptorProvider)->future());
        QVERIFY(navigation.size() > 0);
        QCOMPARE(state->showsBack(), shown);
    }

    void backGoesBackOrToTheDashboard()
    {
        SingleLabScreenState state(m_container.get(), m_router.get());
        m_router->go(QStringLiteral("/labs"));
        // push() keeps "/labs" beneath the lab page, so going back returns there. The later go()
        // leaves nothing beneath, and handleBack() falls back to "/dashboard".
        m_router->push(QStringLiteral("/labs/L1"));
        state.handleBack();
        QCOMPARE(m_router->currentLocation(), QStringLiteral("/labs"));
        m_router->go(QStringLiteral("/labs/L1"));
        state.handleBack();
        QCOMPARE(m_router->currentLocation(), QStringLiteral("/dashboard"));
        // The dashboard stands alone in the stack: the fallback replaces the lab page instead of
        // being put on top of it.
        QCOMPARE(m_router->describe(), QStringLiteral("MainScreen[ProviderDashboardScreen]"));
    }

    void header_data()
    {
        QTest::addColumn<QByteArray>("info");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("logo");
        const auto row = [](const char *name, const Json &info, const char *status, bool active, bool logo) {
            QTest::newRow(name) << QByteArray::fromStdString(info.dump()) << status << active << logo;
        };
        row("upper case", {{"status", "ACTIVE"}}, "Active", true, false);
        // Nothing loads this address; the state only reports whether a logo URL was given. The row
        // also shows that the status is compared without regard to case.
        row("lower case", {{"status", "active"}, {"logoUrl", "http://127.0.0.1:1/logo.svg"}}, "Active", true,
            true);
        // An empty URL counts as no logo, just like the null that answerWith() puts in by default.
        row("inactive", {{"status", "INACTIVE"}, {"logoUrl", ""}}, "Inactive", false, false);
        row("other text", {{"status", "SUSPENDED"}}, "Inactive", false, false);
        row("no contact", {{"status", "ACTIVE"}, {"phone", nullptr}, {"address", nullptr}}, "Active", true,
            false);
    }
    void header()
    {
        QFETCH(QByteArray, info);
        QFETCH(QString, status);
        QFETCH(bool, active);
        QFETCH(bool, logo);
        const Json labInfo = Json::parse(info.toStdString());
        const auto state = loaded(answerWith("LAB_ADMIN", adminData(), labInfo));
        const SemanticColors &colors
            = ColorHelper::getSafeSemanticColors(ThemeController::instance()->current());
        QCOMPARE(state->statusLabel(), status);
        QCOMPARE(state->statusActive(), active);
        QCOMPARE(state->statusColor(), active ? colors.success : colors.warning);
        QCOMPARE(state->hasLogo(), logo);
        QCOMPARE(state->logoUrl(), logo ? QUrl("http://127.0.0.1:1/logo.svg") : QUrl());
        QCOMPARE(state->labName(), QStringLiteral("sunrise Labs"));
        QCOMPARE(state->labInitial(), QStringLiteral("S"));
        // A row that names "phone" is taken as one without contact details. This holds only while
        // such rows set both phone and address to null.
        const bool contact = !labInfo.contains("phone");
        QCOMPARE(state->showsPhone(), contact);
        QCOMPARE(state->showsAddress(), contact);
        QCOMPARE(state->address(), contact ? QStringLiteral("12 Hill Road, Bengaluru") : QString());
    }

    void failures_data()
    {
        QTest::addColumn<QString>("failure");
        // Text the error message has to contain: the socket's own wording when no connection is
        // made, otherwise the path that was asked for.
        QTest::addColumn<QString>("cause");
        QTest::newRow("connection refused") << "refused"
                                            << "Connection refused";
        QTest::newRow("500") << "500" << kPath;
        QTest::newRow("not JSON") << "text" << kPath;
        QTest::newRow("unreadable answer") << "reader" << kPath;
    }
    void failures()
    {
        // The four branches fail at different stages: no connection, an error status, a 200 whose
        // body is not JSON, and valid JSON whose fields have the wrong types (a number as the
        // name, a text as the lab info).
        QFETCH(QString, failure);
        QFETCH(QString, cause);
        if (failure == QLatin1String("refused"))
            server().close();
        else if (failure == QLatin1String("500"))
            answer({{"message", "boom"}}, 500);
        else if (failure == QLatin1String("text"))
            server().on("GET", kPath).replyText(200, "<html>maintenance</html>");
        else
            answer({{"labId", "L1"}, {"labName", 7}, {"labInfo", "none"}});
        SingleLabScreenState state(m_container.get(), m_router.get());
        QSignalSpy messages(&state, &SingleLabScreenState::messageShown);
        state.setLabId(QStringLiteral("L1"));
        state.start();
        state.setShown(true);
        QCOMPARE(state.contentArea(), Area::Loading);
        QVERIFY(state.signedIn());
        QTRY_VERIFY(!state.loading());
        QCOMPARE(state.contentArea(), Area::Error);
        QCOMPARE(state.errorTitle(), QStringLiteral("Failed to load dashboard"));
        QVERIFY2(state.errorMessage().startsWith(QStringLiteral("Exception: Error fetching data from ")),
            qPrintable(state.errorMessage()));
        QVERIFY2(state.errorMessage().contains(cause, Qt::CaseInsensitive), qPrintable(state.errorMessage()));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Error loading dashboard"));

        // "Try again" refreshes; when it succeeds the page shows.
        m_session.reset();
        m_session.signIn();
        answer(answerWith("LAB_ADMIN", adminData()));
        state.refreshData();
        QVERIFY(state.refreshing());
        QCOMPARE(state.contentArea(), Area::Error); // a refresh never shows the skeleton
        QTRY_VERIFY(!state.refreshing());
        QCOMPARE(state.contentArea(), Area::Content);
        QVERIFY(state.errorMessage().isEmpty());
        // Still the one message from the first failure: a successful retry adds none.
        QCOMPARE(messages.size(), 1);
    }

    void failedRefreshOverAShownDashboard()
    {
        const auto state = loaded(answerWith("LAB_ADMIN", adminData()));
        QSignalSpy messages(state.get(), &SingleLabScreenState::messageShown);
        answer({{"message", "down"}}, 503);
        state->refreshData();
        // While the refresh runs the old dashboard stays visible; the Error area replaces it only
        // once the 503 has arrived.
        QCOMPARE(state->contentArea(), Area::Content);
        QTRY_VERIFY(!state->refreshing());
        QCOMPARE(state->contentArea(), Area::Error);
        QCOMPARE(messages.size(), 1);
    }

    // Overlapping refreshes: the answer that arrives last is kept.
    void overlappingRefreshesKeepTheLastAnswer()
    {
        const auto state = loaded(answerWith("LAB_ADMIN", adminData()));
        int served = 0;
        // The handler decides per request: the first is held for 300 ms and named "Slow", the
        // second is answered at once and named "Fast".
        server().on("GET", kPath).replyWith([&](const test::RecordedRequest &, test::FakeRoute &route) {
            ++served;
            route.delay(served == 1 ? 300 : 0);
            Json body = answerWith("LAB_ADMIN", adminData());
            body["labName"] = served == 1 ? "Slow" : "Fast";
            route.reply(200, body);
        });
        state->refreshData();
        // Waits until the first request has reached the server, so that the numbering follows the
        // order of the refreshes.
        QTRY_COMPARE(served, 1);
        state->refreshData();
        QTRY_COMPARE(state->labName(), QStringLiteral("Fast"));
        // The older request is answered last and overwrites "Fast", since answers are applied as
        // they arrive and not in the order they were asked for.
        QTRY_COMPARE(state->labName(), QStringLiteral("Slow"));
        QVERIFY(!state->refreshing());
    }

    void answerAfterThePageWentAway()
    {
        server().on("GET", kPath).delay(200).reply(200, answerWith("LAB_ADMIN", adminData()));
        auto state = std::make_unique<SingleLabScreenState>(m_container.get(), m_router.get());
        state->setLabId(QStringLiteral("L1"));
        state->start();
        state->setShown(true);
        QTRY_COMPARE(server().requests().size(), 1);
        // The request is known to have arrived, and its answer is due 200 ms later. The 400 ms
        // wait lets it come in with the state already destroyed; there is no check afterwards, so
        // the test passes by not crashing.
        state.reset();
        QTest::qWait(400);
    }
};

// The Q_OBJECT class is defined in this source file, so moc's output has to be included after it.
QTEST_MAIN(SingleLabScreenTest)
#include "test_singlelabscreen.moc"
