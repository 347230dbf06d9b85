// The provider dashboard end to end in the real window, offscreen, against the demo world: sign
// in, open "Dashboard" from the shell, see the demo provider's name and figures (this month's as
// the lab's sales report has them), open the demo lab from its tile and the lab's orders from a
// pipeline legend entry.

#include "backend/api/salesreportapi.h"
#include "domain/salesreport.h"

#include "awaittask.h"
#include "secretscan.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

#include <map>

using namespace halvo;

class ProviderDashboardFlowTest : public QObject {
    Q_OBJECT

    test::WindowDriver m_window;
    test::DemoAccount m_account = test::DemoBackend::account();

    QQuickItem *root() { return m_window.root(); }

    // The dashboard shown anew, with its content.
    bool openDashboard()
    {
        return m_window.goAnew(QStringLiteral("/dashboard")) && m_window.item("dashboardContent");
    }

    QString shownText(const QString &name)
    {
        QQuickItem *item = m_window.item(name);
        return item ? item->property("text").toString() : QString();
    }

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::registerSecret(m_account.password);
        QVERIFY(m_window.start());
        QCOMPARE(
            Router::instance()->currentLocation(), QStringLiteral("/labs/%1/orders").arg(m_account.labId));
    }

    void cleanup() { m_window.closePopups(); }

    void openTheDashboardFromTheRail()
    {
        QVERIFY(m_window.goAnew(QStringLiteral("/labs/%1/orders").arg(m_account.labId)));
        // The rail has laid out the lab's entries below the global ones.
        QVERIFY(m_window.item("facilitySection"));
        QTRY_VERIFY(test::visibleItem(root(), "railItem:/labs")->mapToScene(QPointF()).y()
            > test::visibleItem(root(), "railItem:/dashboard")->mapToScene(QPointF()).y());
        QVERIFY(m_window.click("railItem:/dashboard"));
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/dashboard"));
        QVERIFY(m_window.item("ProviderDashboardScreen"));
        QVERIFY(m_window.item("dashboardContent"));
        QCOMPARE(shownText("providerName"), QStringLiteral("Sunrise Diagnostics"));
        QCOMPARE(shownText("avatarLetter"), QStringLiteral("S"));
        QTRY_COMPARE(test::visibleItems(root(), "kpiTile").size(), 4);
        QStringList values;
        for (QQuickItem *value : test::visibleItems(root(), "kpiValue"))
            values << value->property("text").toString();
        // This month's orders, revenue and delivered reports are the sales report's; the active
        // orders are those of the pipeline.
        const Json month
            = test::await(SalesReportApi().getLabSalesReport(m_account.labId, ReportPeriodType::thisMonth))
                  .toJson();
        std::map<std::string, QString> stats;
        for (const Json &stat : month.at("saleStats"))
            stats[stat.at("id").get<std::string>()]
                = QString::fromStdString(stat.at("value").get<std::string>());
        QCOMPARE(values.size(), 4);
        QCOMPARE(values.at(0), stats["orders"]);
        QCOMPARE(values.at(1), stats["revenue"]);
        QCOMPARE(values.at(3), stats["completed"]);
        QCOMPARE(
            shownText("pipelineSubtitle"), values.at(2) + QStringLiteral(" active orders across all labs"));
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
        QVERIFY(openDashboard());
        QVERIFY(m_window.click("businessTile:" + m_account.labId));
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs/") + m_account.labId);
        QVERIFY(m_window.item("SingleLabScreen"));
        // Pushed: back returns to the dashboard, which kept its content.
        QVERIFY(Router::instance()->pop());
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/dashboard"));
        QVERIFY(m_window.item("dashboardContent"));
    }

    // The header's button and a pull past the threshold both reload, on a page shorter than the
    // window too.
    void refreshByButtonAndByPull()
    {
        QVERIFY(openDashboard());
        const auto fetches = [this] {
            int n = 0;
            for (const test::RecordedRequest &r : m_window.demo().server().requests())
                n += r.path.endsWith(QLatin1String("/provider-dashboard"));
            return n;
        };
        const int before = fetches();
        QVERIFY(m_window.click("headerRefresh"));
        QTRY_COMPARE(fetches(), before + 1);
        QTRY_VERIFY(!test::visibleItem(root(), "refreshLayer"));

        QQuickItem *content = test::visibleItem(root(), "dashboardContent");
        QVERIFY(content);
        const QPoint start = content->mapToScene(QPointF(content->width() / 2, 300)).toPoint();
        const auto pull = [&](int distance) {
            QTest::mousePress(&m_window.view(), Qt::LeftButton, {}, start);
            for (int dy = 8; dy <= distance; dy += 8)
                QTest::mouseMove(&m_window.view(), start + QPoint(0, dy), 10);
            QTest::mouseRelease(&m_window.view(), Qt::LeftButton, {}, start + QPoint(0, distance), 10);
        };
        pull(48); // short of the threshold
        // A short while for a reload that should not come.
        QTest::qWait(300);
        QCOMPARE(fetches(), before + 1);
        pull(240);
        QTRY_COMPARE(fetches(), before + 2);
        QTRY_VERIFY(!test::visibleItem(root(), "refreshLayer"));
        QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/dashboard"));
    }

    void legendEntryGoesToTheOrders()
    {
        QVERIFY(openDashboard());
        QVERIFY(m_window.click("legendEntry:Collection"));
        const QString orders = QStringLiteral("/labs/%1/orders?stage=COLLECTION").arg(m_account.labId);
        QTRY_COMPARE(Router::instance()->currentLocation(), orders);
        QVERIFY(m_window.item("LabOrdersScreen"));
        // Gone to, not pushed: the dashboard is not beneath.
        QVERIFY(!Router::instance()->describe().contains(QStringLiteral("ProviderDashboardScreen")));
    }
};

QTEST_MAIN(ProviderDashboardFlowTest)
#include "test_providerdashboard_flow.moc"
