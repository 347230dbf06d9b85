#include "backend/environment.h"
#include "backend/localstorage.h"
#include "backend/securestore.h"
#include "shell/routing/responsivecontext.h"
#include "shell/routing/router.h"
#include "shell/routing/routetable.h"
#include "shell/routing/shellnavigationscope.h"

#include "awaittask.h"
#include "loopbacksession.h"
#include "messagecapture.h"
#include "splashhold.h"
#include "testpaths.h"
#include "viewtest.h"

#include <QFile>
#include <QQuickItem>
#include <QRegularExpression>
#include <QtTest>

using namespace halvo;

namespace {

// The pages whose routes show the titled placeholder because their views are not built yet. A
// page leaves the list when its view lands; README's "not built yet" names the same pages.
// One page a line, so that pages leave the list without touching their neighbours.
// clang-format off
const QStringList notBuiltYet = {
};
// clang-format on

// The page names in backticks of README's paragraph that begins with `lead`.
QStringList readmePages(const QString &lead)
{
    QFile file(test::testsDir() + QStringLiteral("/../README.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype start = text.indexOf(lead);
    if (start < 0)
        return {};
    const qsizetype end = text.indexOf(QStringLiteral("\n\n"), start);
    const QString paragraph = text.mid(start, end < 0 ? -1 : end - start);
    QStringList names;
    static const QRegularExpression quoted(QStringLiteral("`([A-Za-z]+)`"));
    for (const QRegularExpressionMatch &m : quoted.globalMatch(paragraph))
        names << m.captured(1);
    return names;
}

// Pages shown at once, the shell's frame not counted.
int visiblePages(QQuickItem *root)
{
    int count = 0;
    for (QQuickItem *item : test::itemTree(root)) {
        if (item->objectName().startsWith(QLatin1String("page:")) && item->isVisible()
            && item->objectName() != QLatin1String("page:MainScreen"))
            ++count;
    }
    return count;
}

} // namespace

// The root view shows what the router says, and back requests reach the router.
class RouterViewTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::loadWebEngineModule();
        test::holdSplash();
        // The shell is shown to a signed-in user (a stored sign-in record); its requests go to
        // a loopback backend that knows nothing, so the shell shows its fixed destinations.
        LoginResponseFields record;
        record.id = QStringLiteral("u1");
        record.name = QStringLiteral("Ann");
        record.status = QStringLiteral("ACTIVE");
        m_session.storeRecord(LoginResponse(record));
        test::MessageCapture capture;
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }

    void everyRouteShowsItsPage_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("page");
        const QStringList rows = {"/ SplashScreen", "/login LoginScreen", "/signup SignupScreen",
            "/auth/verification UserVerificationScreen", "/auth/forgot-password ForgotPasswordScreen",
            "/auth/reset-password/U1 ResetPasswordScreen", "/dashboard ProviderDashboardScreen",
            "/labs LabsScreen", "/labs/L1 SingleLabScreen", "/labs/L1/tests LabTestsScreen",
            "/labs/L1/tests/T1 SingleTestScreen", "/labs/L1/users LabUsersScreen",
            "/labs/L1/settings LabSettingsScreen", "/labs/L1/reports/sales LabSalesReportScreen",
            "/labs/L1/settlements LabSettlementDashboardScreen",
            "/labs/L1/settlements/list LabSettlementListScreen",
            "/labs/L1/settlements/S9 LabSettlementDetailScreen", "/labs/L1/edit EditLabScreen",
            "/labs/L1/bulk-discount BulkDiscountScreen",
            "/labs/L1/bulk-discount/logs/G1 BulkDiscountLogDetailScreen", "/labs/L1/orders LabOrdersScreen",
            "/labs/L1/orders/O1 SingleOrderScreen", "/lab/create CreateLabScreen",
            "/pharmacies PharmaciesScreen", "/clinics ClinicsScreen",
            "/track/U1/LAB_ORDER/O1 LocationTrackerScreen", "/nowhere NotFoundPage"};
        for (const QString &row : rows)
            QTest::newRow(qPrintable(row)) << row.section(' ', 0, 0) << row.section(' ', 1, 1);
    }

    void everyRouteShowsItsPage()
    {
        QFETCH(QString, location);
        QFETCH(QString, page);
        test::MessageCapture capture;
        Router::instance()->go(location);
        QTRY_VERIFY2(test::visibleItem(m_view.rootObject(), page), qPrintable(page));
        QCOMPARE(visiblePages(m_view.rootObject()), 1);
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }

    // Every page the route table names has its view, or stands on the list of pages not built yet;
    // README lists the same pages.
    void everyPageHasItsViewOrIsNotBuiltYet()
    {
        const QStringList pages = RouteTable::standard().pageNames();
        for (const QString &page : pages) {
            const bool hasView = QFile::exists(QStringLiteral(":/Halvo/") + page + QStringLiteral(".qml"));
            if (hasView)
                QVERIFY2(
                    !notBuiltYet.contains(page), qPrintable(page + " has its view: take it off the list"));
            else
                QVERIFY2(
                    notBuiltYet.contains(page), qPrintable(page + " has no view and is not on the list"));
        }
        for (const QString &page : notBuiltYet)
            QVERIFY2(pages.contains(page), qPrintable(page + " is on the list but no route builds it"));
        QStringList readme = readmePages(QStringLiteral("The pages not built yet"));
        QStringList listed = notBuiltYet;
        readme.sort();
        listed.sort();
        QCOMPARE(readme, listed);
    }

    // Each page is created with the page contract: the shell's scope inside the shell (none
    // outside it), and the media size of the area it fills.
    // A deep link builds the page it shows; a page under it is built when it comes on top.
    void pagesUnderTheTopAreBuiltWhenTheyComeOnTop()
    {
        test::MessageCapture capture;
        Router *router = Router::instance();
        router->go("/labs/L1/orders");
        QVERIFY(test::waitForItem(m_view.rootObject(), "LabOrdersScreen"));
        QVERIFY(!test::visibleItem(m_view.rootObject(), "SingleLabScreen"));
        QQuickItem *below = nullptr;
        for (QQuickItem *item : test::itemTree(m_view.rootObject()))
            if (item->objectName() == QLatin1String("page:SingleLabScreen"))
                below = item;
        QVERIFY(below);
        QCOMPARE(below->property("item").value<QObject *>(), nullptr);

        QVERIFY(router->pop());
        QTRY_VERIFY(test::visibleItem(m_view.rootObject(), "SingleLabScreen"));
        QCOMPARE(visiblePages(m_view.rootObject()), 1);
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }

    void pagesGetTheContract_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("inShell");
        QTest::newRow("sign-in") << "/login"
                                 << "LoginScreen" << false;
        QTest::newRow("not found") << "/nowhere"
                                   << "NotFoundPage" << false;
        QTest::newRow("facility") << "/pharmacies"
                                  << "PharmaciesScreen" << true;
        QTest::newRow("lab orders") << "/labs/L1/orders"
                                    << "LabOrdersScreen" << true;
    }

    void pagesGetTheContract()
    {
        QFETCH(QString, location);
        QFETCH(QString, page);
        QFETCH(bool, inShell);
        Router::instance()->go(location);
        QQuickItem *item = test::waitForItem(m_view.rootObject(), page);
        QVERIFY(item);
        QCOMPARE(ShellNavigationScope::of(item->property("shellScope").value<QObject *>()), inShell);
        auto *media = qobject_cast<ResponsiveContext *>(item->property("media").value<QObject *>());
        QVERIFY(media);
        QTRY_COMPARE(media->screenWidth(), item->width());
        QVERIFY(item->width() > 0);
    }

    // A view the module does not have opens the placeholder with its name and parameters.
    void placeholderShowsTitleAndParameters()
    {
        Router::instance()->go("/labs/L7");
        auto pushed = Router::instance()->pushPage(QStringLiteral("UnbuiltPage"), {{"labId", "L7"}});
        QQuickItem *page = test::waitForItem(m_view.rootObject(), "UnbuiltPage");
        QVERIFY(page);
        QCOMPARE(page->property("pageName").toString(), QStringLiteral("UnbuiltPage"));
        QCOMPARE(page->property("details").toString(), QStringLiteral("labId: L7"));
        QVERIFY(Router::instance()->pop());
        QVERIFY(!test::await(std::move(pushed)).has_value());
    }

    void goToDashboardAndBackWithTheKeyboard()
    {
        test::MessageCapture capture;
        Router *router = Router::instance();
        router->go("/labs/L1/tasks");
        QQuickItem *notFound = test::visibleItem(m_view.rootObject(), "NotFoundPage");
        QVERIFY(notFound);
        QQuickItem *button = test::visibleItem(notFound, "goToDashboard");
        QVERIFY(button);
        QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
        QCOMPARE(router->describe(), QStringLiteral("NotFoundPage | MainScreen[ProviderDashboardScreen]"));
        QVERIFY(test::visibleItem(m_view.rootObject(), "ProviderDashboardScreen"));
        QVERIFY(!notFound->isVisible());

        QVERIFY(m_view.activate());
        QTest::keyClick(&m_view, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(router->describe(), QStringLiteral("NotFoundPage"));
        QVERIFY(notFound->isVisible());

        // At the root a back request asks first; "No" keeps everything as it was.
        auto *dialog = m_view.rootObject()->findChild<QObject *>("exitDialog");
        QVERIFY(dialog);
        QTest::keyClick(&m_view, Qt::Key_Escape);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Exit app?"));
        auto *no = dialog->findChild<QObject *>("exitNo");
        QVERIFY(no);
        QVERIFY(QMetaObject::invokeMethod(no, "clicked"));
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QCOMPARE(router->describe(), QStringLiteral("NotFoundPage"));

        // Escape while the dialog is open closes it without an answer.
        QTest::keyClick(&m_view, Qt::Key_Escape);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QTest::keyClick(&m_view, Qt::Key_Escape);
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QCOMPARE(router->describe(), QStringLiteral("NotFoundPage"));
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }

    void narrowFacilityPageOffersTheDrawer()
    {
        Router::instance()->go("/pharmacies");
        m_view.resize(500, 700);
        QTRY_COMPARE(m_view.rootObject()->width(), 500.0);
        QQuickItem *page = test::visibleItem(m_view.rootObject(), "PharmaciesScreen");
        QVERIFY(page);
        QCOMPARE(page->property("title").toString(), QStringLiteral("Pharmacies"));
        m_view.resize(1000, 700);
    }

private:
    test::LoopbackSession m_session;
    test::ViewWindow m_view;
};

QTEST_MAIN(RouterViewTest)
#include "test_router_view.moc"
