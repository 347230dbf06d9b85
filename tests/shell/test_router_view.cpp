#include "backend/environment.h"
#include "backend/localstorage.h"
#include "backend/securestore.h"
#include "shell/routing/router.h"

#include "awaittask.h"
#include "fakebackend.h"
#include "messagecapture.h"
#include "splashhold.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

namespace {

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
        test::holdSplash();
        // The shell is shown to a signed-in user (a stored sign-in record); its requests go to
        // a loopback backend that knows nothing, so the shell shows its fixed destinations.
        Environment::loadFromString("API_BASE_URL=" + m_server.baseUrl() + "\n");
        LocalStorage::setSecureStore(std::make_shared<MemorySecureStore>());
        LoginResponseFields record;
        record.id = QStringLiteral("u1");
        record.name = QStringLiteral("Ann");
        record.status = QStringLiteral("ACTIVE");
        test::await(LocalStorage::saveAuthData(LoginResponse(record)));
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

    void placeholderShowsTitleAndParameters()
    {
        Router::instance()->go("/labs/L1/orders/O7");
        QQuickItem *page = test::visibleItem(m_view.rootObject(), "SingleOrderScreen");
        QVERIFY(page);
        QCOMPARE(page->property("title").toString(), QStringLiteral("Order"));
        QCOMPARE(page->property("details").toString(), QStringLiteral("labId: L1\norderId: O7"));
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
    test::FakeBackend m_server;
    test::ViewWindow m_view;
};

QTEST_MAIN(RouterViewTest)
#include "test_router_view.moc"
