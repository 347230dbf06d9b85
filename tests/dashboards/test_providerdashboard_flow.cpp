// The provider dashboard end to end in the real window, offscreen, against the demo world: sign
// in, open "Dashboard" from the shell, see the demo provider's name and figures, open the demo
// lab from its tile and the lab's orders from a pipeline legend entry.
#include "backend/environment.h"
#include "shell/routing/router.h"

#include "demobackend.h"
#include "loopbacksession.h"
#include "secretscan.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class ProviderDashboardFlowTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session;
    test::DemoBackend m_demo;
    test::DemoAccount m_account = test::DemoBackend::account();
    test::ViewWindow m_view{QSize(1280, 800)};

    QQuickItem *root() { return m_view.rootObject(); }

    void tap(const QString &name)
    {
        QQuickItem *item = test::waitForItem(root(), name);
        QVERIFY2(item, qPrintable(name + " is not shown"));
        test::clickItem(m_view, item);
    }

    QString shownText(const QString &name)
    {
        QQuickItem *item = test::waitForItem(root(), name);
        return item ? item->property("text").toString() : QString();
    }

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::registerSecret(m_account.password);
        Environment::reset();
        Environment::loadFromString(QStringLiteral("API_BASE_URL=") + m_demo.baseUrl()
            + QStringLiteral("\nWEBSOCKET_URL=ws://127.0.0.1:9/ws"));
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
        Router::instance()->go(QStringLiteral("/login"));
    }

    void signInAndOpenTheDashboard()
    {
        QVERIFY(test::waitForItem(root(), "LoginScreen"));
        QVERIFY(test::typeInto(m_view, test::visibleItem(root(), "usernameInput"), m_account.username));
        QVERIFY(test::typeInto(m_view, test::visibleItem(root(), "passwordInput"), m_account.password));
        tap("signIn");
        QTRY_COMPARE_WITH_TIMEOUT(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/orders").arg(m_account.labId), 10000);

        // The rail has laid out the lab's entries below the global ones.
        QVERIFY(test::waitForItem(root(), "facilitySection"));
        QTRY_VERIFY(test::visibleItem(root(), "railItem:/labs")->mapToScene(QPointF()).y()
            > test::visibleItem(root(), "railItem:/dashboard")->mapToScene(QPointF()).y());
        tap("railItem:/dashboard");
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/dashboard"));
        QVERIFY(test::waitForItem(root(), "ProviderDashboardScreen"));
        QVERIFY(test::waitForItem(root(), "dashboardContent"));
        QCOMPARE(shownText("providerName"), QStringLiteral("Sunrise Diagnostics"));
        QCOMPARE(shownText("avatarLetter"), QStringLiteral("S"));
        QTRY_COMPARE(test::visibleItems(root(), "kpiTile").size(), 4);
        QStringList values;
        for (QQuickItem *value : test::visibleItems(root(), "kpiValue"))
            values << value->property("text").toString();
        QCOMPARE(values, (QStringList{"3", "\u20b95,491", "2", "1"}));
        QCOMPARE(shownText("pipelineSubtitle"), QStringLiteral("2 active orders across all labs"));
        QCOMPARE(shownText("businessName"), m_account.labName);
        // The window is 1280 wide: the pipeline and business cards stand side by side.
        QQuickItem *pipeline = test::visibleItem(root(), "pipelineCard");
        QQuickItem *business = test::visibleItem(root(), "businessCard");
        QVERIFY(pipeline && business);
        QCOMPARE(pipeline->y(), business->y());
        QCOMPARE(pipeline->height(), business->height());
        QVERIFY(pipeline->width() > business->width());
    }

    void labTileOpensTheLab()
    {
        tap("businessTile:" + m_account.labId);
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs/") + m_account.labId);
        QVERIFY(test::waitForItem(root(), "SingleLabScreen"));
        // Pushed: back returns to the dashboard, which kept its content.
        QVERIFY(Router::instance()->pop());
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/dashboard"));
        QVERIFY(test::waitForItem(root(), "dashboardContent"));
    }

    // The header's button and a pull past the threshold both reload, on a page shorter than the
    // window too.
    void refreshByButtonAndByPull()
    {
        const auto fetches = [this] {
            int n = 0;
            for (const test::RecordedRequest &r : m_demo.server().requests())
                n += r.path.endsWith(QLatin1String("/provider-dashboard"));
            return n;
        };
        const int before = fetches();
        tap("headerRefresh");
        QTRY_COMPARE(fetches(), before + 1);
        QTRY_VERIFY(!test::visibleItem(root(), "refreshLayer"));

        QQuickItem *content = test::visibleItem(root(), "dashboardContent");
        QVERIFY(content);
        const QPoint start = content->mapToScene(QPointF(content->width() / 2, 300)).toPoint();
        const auto pull = [&](int distance) {
            QTest::mousePress(&m_view, Qt::LeftButton, {}, start);
            for (int dy = 8; dy <= distance; dy += 8)
                QTest::mouseMove(&m_view, start + QPoint(0, dy), 10);
            QTest::mouseRelease(&m_view, Qt::LeftButton, {}, start + QPoint(0, distance), 10);
        };
        pull(48); // short of the threshold
        QTest::qWait(300);
        QCOMPARE(fetches(), before + 1);
        pull(240);
        QTRY_COMPARE(fetches(), before + 2);
        QTRY_VERIFY(!test::visibleItem(root(), "refreshLayer"));
        QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/dashboard"));
    }

    void legendEntryGoesToTheOrders()
    {
        tap("legendEntry:Collection");
        const QString orders = QStringLiteral("/labs/%1/orders?appointment=TODAY").arg(m_account.labId);
        QTRY_COMPARE(Router::instance()->currentLocation(), orders);
        QVERIFY(test::waitForItem(root(), "LabOrdersScreen"));
        // Gone to, not pushed: the dashboard is not beneath.
        QVERIFY(!Router::instance()->describe().contains(QStringLiteral("ProviderDashboardScreen")));
    }
};

QTEST_MAIN(ProviderDashboardFlowTest)
#include "test_providerdashboard_flow.moc"
