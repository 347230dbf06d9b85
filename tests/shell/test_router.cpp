/*
 * Checks that a location becomes the right stack of pages and that going, pushing, popping and the
 * back button change that stack as expected. A Router built on the standard route table matches a
 * location and keeps the stack; describe() prints it as text, which most cases compare, while the
 * stack model hands the same pages to the views as rows. BackHandler decides over that router what
 * a back request does. Pushed pages and popups also give an answer to whoever waits for them. Each
 * case builds its own objects, so none depends on the order of the others.
 */
#include "shell/feedback/presentationrequest.h"
#include "shell/navigation/facilityscreenstate.h"
#include "shell/routing/backhandler.h"
#include "shell/routing/notfoundpagestate.h"
#include "shell/routing/routelocation.h"
#include "shell/routing/router.h"
#include "shell/routing/routetable.h"

#include "awaittask.h"
#include "messagecapture.h"

#include <QSignalSpy>
#include <QtTest>

using namespace halvo;

namespace {

// Runs "go X", "push X" and "pop" steps on the router.
void run(Router &router, const QStringList &steps)
{
    // Each step is split at its first space: "go /labs" gives "go" and "/labs", while "pop" gives
    // an empty argument. Results of pop() are ignored, so a row may pop at the root; an unknown
    // step fails the test.
    for (const QString &step : steps) {
        const QString op = step.section(QLatin1Char(' '), 0, 0);
        const QString arg = step.section(QLatin1Char(' '), 1);
        if (op == QLatin1String("go"))
            router.go(arg);
        else if (op == QLatin1String("push"))
            router.push(arg);
        else if (op == QLatin1String("pop"))
            router.pop();
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

// Presents nothing and waits for the request's answer as every asker does: with a copy of it.
QCoro::Task<> waitForAnswer(PresentationRequest *request, bool *done, std::optional<QVariant> *got)
{
    // The copy lives in the coroutine's own frame, so it outlasts the request when that is deleted
    // during the wait. The two output pointers must stay valid until the coroutine has finished.
    const PendingAnswer answer = request->pendingAnswer();
    auto waiting = answer.wait();
    *got = co_await waiting;
    *done = true;
}

} // namespace

// In the expected texts MainScreen[...] is the shell, " > " stands between pages stacked inside
// it, and " | " between entries of the root stack. The last one named is on top.
class RouterTest : public QObject {
    Q_OBJECT
private slots:
    // Location in, page stack out.
    void routeTable_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("stack");
        QTest::addColumn<QString>("current");

        // The location doubles as the row's name. Without a third argument the router must report
        // the location exactly as it was given; rows that pass one expect it to be rewritten.
        const auto row = [](const char *location, const char *stack, const char *current = nullptr) {
            QTest::newRow(location) << QString::fromUtf8(location) << QString::fromUtf8(stack)
                                    << QString::fromUtf8(current ? current : location);
        };
        row("/", "SplashScreen");
        row("", "SplashScreen", "/");
        row("/login", "LoginScreen");
        row("/signup", "SignupScreen");
        row("/auth/verification", "UserVerificationScreen");
        row("/auth/forgot-password", "ForgotPasswordScreen");
        row("/auth/reset-password/U1", "ResetPasswordScreen(userId=U1)");
        // The user id is a required segment; without it no route matches.
        row("/auth/reset-password", "NotFoundPage");
        row("/dashboard", "MainScreen[ProviderDashboardScreen]");
        // The query takes no part in the matching but stays in the current location.
        row("/dashboard?tab=2", "MainScreen[ProviderDashboardScreen]");
        row("/labs", "MainScreen[LabsScreen]");
        // A trailing slash is overlooked in the matching and kept in the current location; only
        // the "/provider" rewrite further down removes one.
        row("/labs/", "MainScreen[LabsScreen]");
        row("/labs?page=2", "MainScreen[LabsScreen]");
        row("/labs/L1", "MainScreen[SingleLabScreen(labId=L1)]");
        // Going to a nested location also stacks the pages of its parents. LabsScreen is not among
        // them: /labs and /labs/L1 are separate roots within the shell.
        row("/labs/L1/tests", "MainScreen[SingleLabScreen(labId=L1) > LabTestsScreen(labId=L1)]");
        row("/labs/L1/tests?mapped=true", "MainScreen[SingleLabScreen(labId=L1) > LabTestsScreen(labId=L1)]");
        row("/labs/L1/tests/T1",
            "MainScreen[SingleLabScreen(labId=L1) > LabTestsScreen(labId=L1) > "
            "SingleTestScreen(labId=L1,testId=T1)]");
        row("/labs/L1/users?role=ADMIN&status=ACTIVE",
            "MainScreen[SingleLabScreen(labId=L1) > LabUsersScreen(labId=L1)]");
        row("/labs/L1/settings", "MainScreen[SingleLabScreen(labId=L1) > LabSettingsScreen(labId=L1)]");
        // No page stands for /labs/L1/reports alone, so the report lies directly on the lab's
        // page; that shorter location is not found, as a later row shows.
        row("/labs/L1/reports/sales",
            "MainScreen[SingleLabScreen(labId=L1) > LabSalesReportScreen(labId=L1)]");
        row("/labs/L1/settlements",
            "MainScreen[SingleLabScreen(labId=L1) > LabSettlementDashboardScreen(labId=L1)]");
        // The fixed word "list" has to win over the settlement id that can stand in the same
        // place. Otherwise this would open the detail page with settlementId=list.
        row("/labs/L1/settlements/list",
            "MainScreen[SingleLabScreen(labId=L1) > "
            "LabSettlementDashboardScreen(labId=L1) > LabSettlementListScreen(labId=L1)]");
        row("/labs/L1/settlements/S9",
            "MainScreen[SingleLabScreen(labId=L1) > "
            "LabSettlementDashboardScreen(labId=L1) > LabSettlementDetailScreen(settlementId=S9)]");
        row("/labs/L1/edit", "MainScreen[SingleLabScreen(labId=L1) > EditLabScreen(labId=L1)]");
        row("/labs/L1/bulk-discount", "MainScreen[SingleLabScreen(labId=L1) > BulkDiscountScreen(labId=L1)]");
        row("/labs/L1/bulk-discount/logs/G7",
            "MainScreen[SingleLabScreen(labId=L1) > BulkDiscountScreen(labId=L1) > "
            "BulkDiscountLogDetailScreen(labId=L1,logId=G7)]");
        row("/labs/L1/orders?status=NEW",
            "MainScreen[SingleLabScreen(labId=L1) > LabOrdersScreen(labId=L1)]");
        row("/labs/L1/orders/O1",
            "MainScreen[SingleLabScreen(labId=L1) > LabOrdersScreen(labId=L1) > "
            "SingleOrderScreen(labId=L1,orderId=O1)]");
        // The path is split at its slashes before the segments are decoded, so O%2F1 stays one
        // segment and yields O/1. Decoded first, it would split into two segments and no longer
        // name this order.
        row("/labs/L%201/orders/O%2F1",
            "MainScreen[SingleLabScreen(labId=L 1) > LabOrdersScreen(labId=L 1) > "
            "SingleOrderScreen(labId=L 1,orderId=O/1)]");
        row("/lab/create", "MainScreen[CreateLabScreen]");
        row("/pharmacies", "MainScreen[PharmaciesScreen]");
        row("/clinics", "MainScreen[ClinicsScreen]");
        // The parameters are printed sorted by name, not in the order of the path, which has the
        // user id first.
        row("/track/U1/LAB_ORDER/O1",
            "MainScreen[LocationTrackerScreen(entity=LAB_ORDER,entityId=O1,userId=U1)]");

        // Locations other pages open that no route takes: the not-found page, outside the shell.
        row("/labs/L1/tasks", "NotFoundPage");
        row("/labs/L1/investigations", "NotFoundPage");
        row("/labs/L1/reports/pending", "NotFoundPage");
        row("/labs/L1/reports", "NotFoundPage");
        row("/labs/L1/bulk-discount/logs", "NotFoundPage");
        // A route must take the whole path; a segment left over means not found, even below a page
        // that exists.
        row("/labs/L1/tests/T1/extra", "NotFoundPage");
        row("/agent/A1", "NotFoundPage");
        row("/track/U1/LAB_ORDER", "NotFoundPage");
        // An empty segment does not count as a lab id.
        row("/labs//tests", "NotFoundPage");
        // Matching is case-sensitive, and as the next row shows, the leading slash is required.
        row("/LABS", "NotFoundPage");
        row("labs", "NotFoundPage");

        // The "/provider" prefix is removed; "/providers..." is a location of its own.
        row("/provider", "SplashScreen", "/");
        row("/provider/", "SplashScreen", "/");
        row("/provider//", "SplashScreen", "/");
        row("/provider?x=1", "SplashScreen", "/?x=1");
        row("/provider/login", "LoginScreen", "/login");
        row("/provider/labs/", "MainScreen[LabsScreen]", "/labs");
        // Removing the prefix leaves "/labs//", and one trailing slash is dropped, which gives
        // "/labs/". That still matches, like the row for "/labs/" above.
        row("/provider/labs//", "MainScreen[LabsScreen]", "/labs/");
        row("/provider/labs/L1/orders?status=NEW",
            "MainScreen[SingleLabScreen(labId=L1) > LabOrdersScreen(labId=L1)]",
            "/labs/L1/orders?status=NEW");
        // The rewrite builds the query anew: %20 turns into a plus sign, and a key without a value
        // gains an equals sign.
        row("/provider/labs?q=a%20b&flag", "MainScreen[LabsScreen]", "/labs?q=a+b&flag=");
        // The prefix is removed once only; what is left starts with it again, and no route takes
        // that.
        row("/provider/provider/labs", "NotFoundPage", "/provider/labs");
        row("/providers", "NotFoundPage");
        row("/providers/labs", "NotFoundPage");
        // The word is special only at the start of the path; here it is an ordinary lab id.
        row("/labs/provider", "MainScreen[SingleLabScreen(labId=provider)]");
    }

    void routeTable()
    {
        QFETCH(QString, location);
        QFETCH(QString, stack);
        QFETCH(QString, current);
        Router router(RouteTable::standard());
        router.go(location);
        QCOMPARE(router.describe(), stack);
        QCOMPARE(router.currentLocation(), current);
        // Nested pages can be popped back to their parents.
        QCOMPARE(router.canPop(), stack.contains(QStringLiteral(" > ")));
    }

    void startsAtTheSplash()
    {
        // No go() is needed: a new router already holds the page of "/".
        Router router(RouteTable::standard());
        QCOMPARE(router.describe(), QStringLiteral("SplashScreen"));
        QCOMPARE(router.currentLocation(), QStringLiteral("/"));
    }

    void queryIsCarriedAndRead()
    {
        Router router(RouteTable::standard());
        router.go(QStringLiteral("/labs/L1/orders?status=NEW&appointment=TODAY&stages=A&stages=B"));
        const QVariantMap query = router.currentQuery();
        QCOMPARE(query.value("status").toString(), QStringLiteral("NEW"));
        QCOMPARE(query.value("appointment").toString(), QStringLiteral("TODAY"));
        // The list keeps repeated keys in their order, so "stages" fills places 2 and 3 and the
        // last item is B. A map has one value per key and could not show both.
        const auto items = RouteLocation::parse(router.currentLocation()).queryItems();
        QCOMPARE(items.size(), 4);
        QCOMPARE(items.at(3).second, QStringLiteral("B"));
        // A plus sign is read as a space, and %26 as an ampersand only after the query has been
        // split, so it does not start another item.
        QCOMPARE(
            RouteLocation::parse("/x?a=1+2&b=%26").queryMap().value("a").toString(), QStringLiteral("1 2"));
        QCOMPARE(
            RouteLocation::parse("/x?a=1+2&b=%26").queryMap().value("b").toString(), QStringLiteral("&"));
    }

    // Pages under the leaf stand for their own part of the path; popping walks back up.
    void nestedPagesPopToTheirParents()
    {
        Router router(RouteTable::standard());
        router.go(QStringLiteral("/labs/L1/orders/O1?tab=notes"));
        // Read only before the first pop; the later checks fetch the stack again, because popping
        // changes it.
        const StackEntry &shell = router.stack().constFirst();
        QCOMPARE(shell.shellPages.size(), 3);
        // Each parent gets the part of the path that it matched. The query belongs to the leaf
        // alone.
        QCOMPARE(shell.shellPages.at(0).location, QStringLiteral("/labs/L1"));
        QCOMPARE(shell.shellPages.at(1).location, QStringLiteral("/labs/L1/orders"));
        QCOMPARE(shell.shellPages.at(2).location, QStringLiteral("/labs/L1/orders/O1?tab=notes"));
        // The entry's own page repeats the location of the topmost page in the shell, and follows
        // it again after a pop.
        QCOMPARE(shell.page.location, QStringLiteral("/labs/L1/orders/O1?tab=notes"));
        QVERIFY(router.canPop());
        QVERIFY(router.pop());
        QCOMPARE(router.currentLocation(), QStringLiteral("/labs/L1/orders"));
        QCOMPARE(router.stack().constFirst().page.location, QStringLiteral("/labs/L1/orders"));
        QVERIFY(router.pop());
        QCOMPARE(router.currentLocation(), QStringLiteral("/labs/L1"));
        QVERIFY(!router.canPop());
        // The last page stays: pop() returns false and leaves the stack as it was.
        QVERIFY(!router.pop());
        QCOMPARE(router.describe(), QStringLiteral("MainScreen[SingleLabScreen(labId=L1)]"));
    }

    void goPushPop_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("stack");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("canPop");

        // Unlike go(), push() adds only the leaf. Going to the same location would put the lab's
        // page and its orders below the order instead of LabsScreen.
        QTest::newRow("push inside the shell stacks the page only")
            << QStringList{"go /labs", "push /labs/L1/orders/O1"}
            << "MainScreen[LabsScreen > SingleOrderScreen(labId=L1,orderId=O1)]"
            << "/labs/L1/orders/O1" << true;
        QTest::newRow("pop after push returns")
            << QStringList{"go /labs", "push /labs/L1/orders/O1", "pop"} << "MainScreen[LabsScreen]"
            << "/labs" << false;
        QTest::newRow("push keeps the query")
            << QStringList{"go /labs/L1", "push /labs/L1/orders?status=NEW"}
            << "MainScreen[SingleLabScreen(labId=L1) > LabOrdersScreen(labId=L1)]"
            << "/labs/L1/orders?status=NEW" << true;
        // With no shell on top, a page that belongs in the shell brings a new shell entry with it.
        QTest::newRow("push into the shell from outside")
            << QStringList{"go /nowhere", "push /dashboard"}
            << "NotFoundPage | MainScreen[ProviderDashboardScreen]"
            << "/dashboard" << true;
        QTest::newRow("pop out of a pushed shell")
            << QStringList{"go /nowhere", "push /dashboard", "pop"} << "NotFoundPage"
            << "/nowhere" << false;
        // A page outside the shell becomes a root entry of its own, and the shell stays beneath it
        // with its pages.
        QTest::newRow("push outside the shell lies over it")
            << QStringList{"go /labs", "push /login"} << "MainScreen[LabsScreen] | LoginScreen"
            << "/login" << true;
        // Only the top entry counts: the first shell is covered by the login page, so the push
        // opens a second one instead of adding to the first.
        QTest::newRow("push the shell again over an outside page")
            << QStringList{"go /labs", "push /login", "push /clinics"}
            << "MainScreen[LabsScreen] | LoginScreen | MainScreen[ClinicsScreen]"
            << "/clinics" << true;
        // Pushed from the shell, the not-found page stays inside it; reached with go(), it stands
        // outside, as the route table rows show.
        QTest::newRow("push a location nothing takes, from the shell")
            << QStringList{"go /labs", "push /labs/L1/tasks"} << "MainScreen[LabsScreen > NotFoundPage]"
            << "/labs/L1/tasks" << true;
        QTest::newRow("back from the not-found page in the shell")
            << QStringList{"go /labs/L1/orders/O1", "push /order/L1/O1/receipt", "pop"}
            << "MainScreen[SingleLabScreen(labId=L1) > LabOrdersScreen(labId=L1) > "
               "SingleOrderScreen(labId=L1,orderId=O1)]"
            << "/labs/L1/orders/O1" << true;
        QTest::newRow("push a location nothing takes, from outside the shell")
            << QStringList{"go /login", "push /agent/A1"} << "LoginScreen | NotFoundPage"
            << "/agent/A1" << true;
        // push() rewrites the "/provider" prefix just as go() does, the trailing slash included.
        QTest::newRow("push through the redirect") << QStringList{"go /dashboard", "push /provider/labs/"}
                                                   << "MainScreen[ProviderDashboardScreen > LabsScreen]"
                                                   << "/labs" << true;
        // Three root entries with four pages in all shrink to a single entry, so there is nothing
        // left to pop.
        QTest::newRow("go replaces every pushed page")
            << QStringList{"go /labs", "push /labs/L1", "push /login", "push /clinics", "go /dashboard"}
            << "MainScreen[ProviderDashboardScreen]"
            << "/dashboard" << false;
        QTest::newRow("go to a nested location stacks its parents")
            << QStringList{"go /dashboard", "push /labs", "go /labs/L1/tests/T1"}
            << "MainScreen[SingleLabScreen(labId=L1) > LabTestsScreen(labId=L1) > "
               "SingleTestScreen(labId=L1,testId=T1)]"
            << "/labs/L1/tests/T1" << true;
        QTest::newRow("go out of the shell")
            << QStringList{"go /labs/L1/orders/O1", "go /login"} << "LoginScreen"
            << "/login" << false;
        QTest::newRow("pop at the root does nothing")
            << QStringList{"go /login", "pop", "pop"} << "LoginScreen"
            << "/login" << false;
    }

    void goPushPop()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, stack);
        QFETCH(QString, current);
        QFETCH(bool, canPop);
        Router router(RouteTable::standard());
        run(router, steps);
        QCOMPARE(router.describe(), stack);
        QCOMPARE(router.currentLocation(), current);
        QCOMPARE(router.canPop(), canPop);
    }

    void servicesNavigateThroughTheInterface()
    {
        Router router(RouteTable::standard());
        // The same router seen through its interface; the calls below must act on it and send its
        // signals.
        Navigator &navigator = router;
        QSignalSpy changed(&router, &Router::stackChanged);
        navigator.go(QStringLiteral("/auth/verification"));
        QCOMPARE(navigator.currentLocation(), QStringLiteral("/auth/verification"));
        navigator.push(QStringLiteral("/labs/L1"));
        QVERIFY(navigator.canPop());
        QVERIFY(navigator.pop());
        QCOMPARE(navigator.currentLocation(), QStringLiteral("/auth/verification"));
        // One signal for each of the go, the push and the pop.
        QCOMPARE(changed.count(), 3);
        // Going where the router already is changes nothing.
        navigator.go(QStringLiteral("/auth/verification"));
        QCOMPARE(changed.count(), 3);
    }

    void notFoundPageLeavesItselfUnderTheDashboard()
    {
        Router router(RouteTable::standard());
        router.go(QStringLiteral("/labs/L1/reports/pending"));
        NotFoundPageState page;
        page.setRouter(&router);
        // The dashboard is pushed, not gone to, so the not-found page stays beneath it and a pop
        // leads back there.
        page.goToDashboard();
        QCOMPARE(router.describe(), QStringLiteral("NotFoundPage | MainScreen[ProviderDashboardScreen]"));
        QVERIFY(router.pop());
        QCOMPARE(router.describe(), QStringLiteral("NotFoundPage"));
    }

    void namedTrackRoute()
    {
        Router router(RouteTable::standard());
        const QVariantMap params{{"userId", "U1"}, {"entity", "LAB_ORDER"}, {"entityId", "O/9"}};
        // The slash in the id is encoded so that the location keeps three segments after /track;
        // the pushed page gets it back decoded.
        QCOMPARE(router.namedLocation("track", params), QStringLiteral("/track/U1/LAB_ORDER/O%2F9"));
        router.go("/labs/L1/orders/O9");
        router.pushNamed("track", params);
        QCOMPARE(router.stack().constFirst().shellPages.constLast().parameters.value("entityId").toString(),
            QStringLiteral("O/9"));
        // Going to the order stacks the lab, its orders and the order; the named push adds one
        // more page.
        QCOMPARE(router.stack().constFirst().shellPages.size(), 4);

        test::MessageCapture capture;
        // A missing parameter and an unknown name each give an empty location and one warning,
        // hence the two counted below.
        QCOMPARE(router.namedLocation("track", {{"userId", "U1"}, {"entity", "LAB_ORDER"}}), QString());
        QCOMPARE(router.namedLocation("orders", params), QString());
        QCOMPARE(capture.warnings().size(), 2);
        const QString before = router.describe();
        // An unknown name must stop here: passing the empty location on to go() would lead to the
        // splash screen, since "" is read as "/".
        router.goNamed("nothing", {});
        QCOMPARE(router.describe(), before);
    }

    // Views are kept for pages whose entries stay; only the new top is added.
    void stackModelKeepsStayingPages()
    {
        Router router(RouteTable::standard());
        router.go("/labs/L1/orders");
        RouteStackModel *root = router.stackModel();
        QCOMPARE(root->count(), 1);
        // The root model has one row per stack entry; the row of a shell offers a second model
        // with the pages inside it.
        auto *shell = qobject_cast<RouteStackModel *>(
            root->data(root->index(0), RouteStackModel::ShellStackRole).value<QObject *>());
        QVERIFY(shell);
        QCOMPARE(shell->count(), 2);
        // A removed row would take its view with it, so the counts of these spies show which views
        // survive a change.
        QSignalSpy rootRemoved(root, &QAbstractItemModel::rowsRemoved);
        QSignalSpy shellInserted(shell, &QAbstractItemModel::rowsInserted);
        QSignalSpy shellRemoved(shell, &QAbstractItemModel::rowsRemoved);

        router.go("/labs/L1/orders/O1");
        // The shell's row stays although its top page changes, so the shell's view is not built
        // again.
        QCOMPARE(rootRemoved.count(), 0);
        QCOMPARE(shellRemoved.count(), 0);
        QCOMPARE(shellInserted.count(), 1);
        // Argument 1 of rowsInserted is the first new row: the order is added as row 2, after the
        // lab and its orders.
        QCOMPARE(shellInserted.at(0).at(1).toInt(), 2);
        QCOMPARE(shell->data(shell->index(2), RouteStackModel::NameRole).toString(),
            QStringLiteral("SingleOrderScreen"));
        // Only the last row is the top, so the page that was covered has to lose the role.
        QCOMPARE(shell->data(shell->index(2), RouteStackModel::TopRole).toBool(), true);
        QCOMPARE(shell->data(shell->index(1), RouteStackModel::TopRole).toBool(), false);
        QCOMPARE(root->data(root->index(0), RouteStackModel::LocationRole).toString(),
            QStringLiteral("/labs/L1/orders/O1"));

        router.go("/labs/L2");
        // The lab's page differs by its id, so none of the three old pages stays. They leave in a
        // single removal, and the same shell model goes on with one page.
        QCOMPARE(shellRemoved.count(), 1);
        QCOMPARE(shell->count(), 1);

        router.go("/login");
        // Leaving the shell removes its root row, so the shell's model is not used after this
        // point.
        QCOMPARE(rootRemoved.count(), 1);
        QCOMPARE(root->data(root->index(0), RouteStackModel::ShellRole).toBool(), false);
    }

    void viewOfAPageWithoutItsOwnViewIsThePlaceholder()
    {
        RoutePage page;
        // Every page has its view now: a name the module has no view for stands in.
        page.name = QStringLiteral("UnbuiltPage");
        page.parameters = {{"labId", "L1"}};
        QCOMPARE(RouteStackModel::viewSource(page.name), QUrl("qrc:/Halvo/RoutePlaceholderPage.qml"));
        // The placeholder gets a name and a readable list of the parameters. A page with its own
        // view gets the parameters themselves as its properties, as checked further down.
        const QVariantMap properties = RouteStackModel::viewProperties(page);
        QCOMPARE(properties.value("pageName").toString(), QStringLiteral("UnbuiltPage"));
        QCOMPARE(properties.value("details").toString(), QStringLiteral("labId: L1"));
        page.name = QStringLiteral("EditLabScreen");
        QCOMPARE(RouteStackModel::viewSource(page.name), QUrl("qrc:/Halvo/EditLabScreen.qml"));
        QCOMPARE(RouteStackModel::viewProperties(page), page.parameters);
        QCOMPARE(RouteStackModel::viewSource("NotFoundPage"), QUrl("qrc:/Halvo/NotFoundPage.qml"));
        // Every page the table builds has a title.
        for (const QString &name : RouteTable::standard().pageNames())
            QVERIFY2(!RouteTable::standard().titleOf(name).isEmpty(), qPrintable(name));
    }

    void facilityPages()
    {
        FacilityScreenState state;
        QCOMPARE(state.title(), QStringLiteral("Pharmacies"));
        QCOMPARE(state.message(), QStringLiteral("Pharmacy services are not available yet."));
        state.setKind(FacilityScreenState::Clinics);
        QCOMPARE(state.title(), QStringLiteral("Clinics"));
        QCOMPARE(state.message(), QStringLiteral("Clinic services are not available yet."));
        QCOMPARE(state.icon(), QStringLiteral("medical-bag"));
        // The limit is inclusive: at 600 the drawer is still shown, at 601 no longer.
        state.setAvailableWidth(600);
        QVERIFY(state.showsDrawer());
        state.setAvailableWidth(601);
        QVERIFY(!state.showsDrawer());
    }

    void backDecision_data()
    {
        QTest::addColumn<bool>("alreadyPopped");
        QTest::addColumn<bool>("dialogOpen");
        QTest::addColumn<bool>("canPop");
        // Stored as an int, so the enum need not be known to the test table as a type.
        QTest::addColumn<int>("decision");
        // With all three flags set, this row shows which goes first: a request already handled is
        // ignored, whatever else is open.
        QTest::newRow("already popped") << true << true << true << int(BackHandler::Ignore);
        QTest::newRow("already popped at the root") << true << false << false << int(BackHandler::Ignore);
        // An open dialog comes before the stack, so a page that could be popped stays where it is.
        QTest::newRow("dialog over a page") << false << true << true << int(BackHandler::CloseDialog);
        QTest::newRow("dialog at the root") << false << true << false << int(BackHandler::CloseDialog);
        QTest::newRow("page to pop") << false << false << true << int(BackHandler::Pop);
        QTest::newRow("root") << false << false << false << int(BackHandler::ConfirmExit);
    }

    void backDecision()
    {
        QFETCH(bool, alreadyPopped);
        QFETCH(bool, dialogOpen);
        QFETCH(bool, canPop);
        QFETCH(int, decision);
        QCOMPARE(int(BackHandler::decide(alreadyPopped, dialogOpen, canPop)), decision);
    }

    void backRequests()
    {
        Router router(RouteTable::standard());
        BackHandler back;
        back.setRouter(&router);
        QSignalSpy confirm(&back, &BackHandler::exitConfirmationRequested);
        QSignalSpy closeDialog(&back, &BackHandler::closeDialogRequested);
        QSignalSpy exit(&back, &BackHandler::exitRequested);

        router.go("/labs");
        router.push("/labs/L1");
        // handleBack() does the pop itself and returns what it decided.
        QCOMPARE(back.handleBack(), BackHandler::Pop);
        QCOMPARE(router.describe(), QStringLiteral("MainScreen[LabsScreen]"));
        QCOMPARE(confirm.count(), 0);

        // At the root nothing is popped and nothing exits yet; the handler only sends a request
        // for the confirmation.
        QCOMPARE(back.handleBack(), BackHandler::ConfirmExit);
        QCOMPARE(confirm.count(), 1);
        // The exit dialog is open: a second request closes it and asks nothing.
        back.setDialogOpen(true);
        // The handler relies on setDialogOpen() to know about the dialog; without that call this
        // would ask for a second confirmation.
        QCOMPARE(back.handleBack(), BackHandler::CloseDialog);
        QCOMPARE(closeDialog.count(), 1);
        QCOMPARE(confirm.count(), 1);
        back.setDialogOpen(false);

        back.answerExit(QVariant()); // closed outside the dialog
        back.answerExit(false);
        // Only a real boolean counts. The text "true" would convert to true through
        // QVariant::toBool(), so the type has to be checked as well.
        back.answerExit(QStringLiteral("true"));
        QCOMPARE(exit.count(), 0);
        back.answerExit(true);
        QCOMPARE(exit.count(), 1);
        // Agreeing to exit only sends the signal; the stack is left alone.
        QCOMPARE(router.describe(), QStringLiteral("MainScreen[LabsScreen]"));
    }

    // A page without a location is pushed by its view, over the shell's pages inside the shell,
    // and answers the value it is popped with; every other way out answers none.
    void pushedPageAnswersWhenItCloses_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("way");
        // An invalid QVariant in this column means that the page is expected to close without an
        // answer.
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QString>("during");
        const QString inShell = "MainScreen[LabsScreen > FileViewer(fileId=F1,fileName=a.pdf)]";
        const QString outside = "LoginScreen | FileViewer(fileId=F1,fileName=a.pdf)";
        QTest::newRow("value") << "/labs"
                               << "popWithResult" << QVariant(QStringLiteral("saved")) << inShell;
        QTest::newRow("value outside the shell") << "/login"
                                                 << "popWithResult" << QVariant(42) << outside;
        QTest::newRow("null") << "/labs"
                              << "popWithNull" << QVariant() << inShell;
        QTest::newRow("pop") << "/labs"
                             << "pop" << QVariant() << inShell;
        QTest::newRow("back") << "/labs"
                              << "back" << QVariant() << inShell;
        QTest::newRow("new location") << "/labs"
                                      << "go" << QVariant() << inShell;
        // Another page opens and closes above the viewer, each with a value of its own, so the row
        // shows that a value reaches only the page it was popped with.
        QTest::newRow("a page above comes and goes")
            << "/labs"
            << "pushAndPopAbove" << QVariant(QStringLiteral("kept")) << inShell;
    }

    void pushedPageAnswersWhenItCloses()
    {
        QFETCH(QString, start);
        QFETCH(QString, way);
        QFETCH(QVariant, answer);
        QFETCH(QString, during);
        Router router(RouteTable::standard());
        router.go(start);
        // Kept from before the push, to check at the end that closing the page uncovers exactly
        // what was there.
        const QString below = router.describe();
        // The returned task finishes when the page closes, so it is kept and awaited only after
        // the page has gone.
        auto pushed = router.pushPage(QStringLiteral("FileViewer"),
            {{"fileId", QStringLiteral("F1")}, {"fileName", QStringLiteral("a.pdf")}});
        QCOMPARE(router.describe(), during);
        // The page has no location of its own, so the router goes on reporting the one below it.
        QCOMPARE(router.currentLocation(), start);
        if (way == "popWithResult") {
            QVERIFY(router.popWithResult(answer));
        } else if (way == "popWithNull") {
            // This QVariant is valid but holds a null, so checking its validity alone would take
            // it for an answer. It has to count as none.
            QVERIFY(router.popWithResult(QVariant::fromValue(nullptr)));
        } else if (way == "pop") {
            QVERIFY(router.pop());
        } else if (way == "back") {
            BackHandler back;
            back.setRouter(&router);
            QCOMPARE(back.handleBack(), BackHandler::Pop);
        } else if (way == "go") {
            // The whole stack is replaced, so the page goes without being popped; its asker must
            // still be released.
            router.go(QStringLiteral("/dashboard"));
        } else {
            router.push(QStringLiteral("/labs/L1"));
            // The value of the page above goes nowhere; the pushed page still waits.
            QVERIFY(router.popWithResult(QStringLiteral("other")));
            QCOMPARE(router.describe(), during);
            QVERIFY(router.popWithResult(answer));
        }
        const std::optional<QVariant> result = test::await(std::move(pushed));
        QCOMPARE(result.has_value(), answer.isValid());
        if (result)
            QCOMPARE(*result, answer);
        // After go() the dashboard is on the stack instead of what lay below the page.
        if (way != "go")
            QCOMPARE(router.describe(), below);
    }

    // A popup that goes without closing (its window went with it) answers none, though its
    // asker holds a copy of the answer while it waits.
    void popupThatGoesAnswersNone()
    {
        PresentationRequest *request
            = PresentationRequest::confirmation(QStringLiteral("Title"), QStringLiteral("Message"));
        bool done = false;
        // Starts with a value, so that the empty result at the end proves that the waiter wrote
        // it.
        std::optional<QVariant> got = QVariant(1);
        // Runs up to its wait at once. The task is kept in a variable so that it lives until the
        // answer comes.
        auto waiting = waitForAnswer(request, &done, &got);
        QVERIFY(!done);
        delete request;
        // The waiter may be resumed through the event loop, so the test waits for it instead of
        // checking straight away.
        QTRY_VERIFY(done);
        QVERIFY(!got);
    }

    void exitDialogTexts()
    {
        QCOMPARE(BackHandler::exitTitle(), QStringLiteral("Exit app?"));
        QCOMPARE(
            BackHandler::exitMessage(), QStringLiteral("Are you sure you want to exit the application?"));
        QCOMPARE(BackHandler::noText(), QStringLiteral("No"));
        QCOMPARE(BackHandler::yesText(), QStringLiteral("Yes"));
    }
};

// A QCoreApplication is enough, since the cases check state, models and the URLs of views without
// loading a view.
QTEST_GUILESS_MAIN(RouterTest)
#include "test_router.moc"
