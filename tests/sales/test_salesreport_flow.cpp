// The sales report end to end in the real window, offscreen, against the demo world: sign in,
// open "Sales Report" from the shell, see this month's figures as the provider dashboard has them,
// switch to another period and see its dates and a chart over the whole period, then download the
// report to a file in a temporary folder.
#include "backend/api/dashboardapi.h"
#include "domain/providerdashboard.h"
#include "platform/pluginregistry.h"
#include "shell/common/filesaver.h"

#include "awaittask.h"
#include "secretscan.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

using namespace halvo;

class SalesReportFlowTest : public QObject {
    Q_OBJECT

    test::DemoAccount m_account = test::DemoBackend::account();
    test::WindowDriver m_window;
    PluginRegistry m_registry;
    QTemporaryDir m_dir;

    QQuickItem *root() { return m_window.root(); }

    QString shownText(const QString &name)
    {
        QQuickItem *item = m_window.item(name);
        return item ? item->property("text").toString() : QString();
    }

    QStringList shownTexts(const QString &name)
    {
        QStringList texts;
        for (QQuickItem *item : test::visibleItems(root(), name))
            texts << item->property("text").toString();
        return texts;
    }

    // The period's pill chosen and its report shown.
    bool choose(const QString &period)
    {
        const QString pill = QStringLiteral("periodPill:") + period;
        return m_window.click(pill) && QTest::qWaitFor([&] {
            QQuickItem *chosen = test::visibleItem(root(), pill);
            return chosen && chosen->property("checked").toBool()
                && !test::visibleItem(root(), "refreshLayer");
        });
    }

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::registerSecret(m_account.password);
        // The save dialog answers a file in the temporary folder.
        m_registry.registrarFor(QStringLiteral("file_picker"))
            ->channel(QString::fromLatin1(FileSaver::channel))
            ->setHandler([this](QString, QVariantMap) -> QCoro::Task<ChannelReply> {
                co_return ChannelReply::success(QStringList{m_dir.filePath(QStringLiteral("sales.csv"))});
            });
        PluginRegistry::setCurrent(&m_registry);
        QVERIFY(m_window.start());
        QCOMPARE(
            Router::instance()->currentLocation(), QStringLiteral("/labs/%1/orders").arg(m_account.labId));
    }

    void cleanupTestCase() { PluginRegistry::setCurrent(nullptr); }

    // Each case opens the report from the rail of the lab's orders.
    void init()
    {
        const QString route = QStringLiteral("/labs/%1/reports/sales").arg(m_account.labId);
        QVERIFY(m_window.go(QStringLiteral("/labs/%1/orders").arg(m_account.labId)));
        // The rail settles once the lab's own entries have come.
        QVERIFY(m_window.item("facilitySection"));
        QVERIFY(m_window.clickRail(route));
        QVERIFY(m_window.item("LabSalesReportScreen"));
        QVERIFY(m_window.item("salesContent"));
    }

    void openTheReport()
    {
        QCOMPARE(shownText("salesLabName"), m_account.labName);
        // This month: from the 1st to today.
        const QDate today = QDate::currentDate();
        const QString range
            = QStringLiteral("1/%1/%2 \u2013 %3/%1/%2").arg(today.month()).arg(today.year()).arg(today.day());
        QCOMPARE(shownText("salesHeaderRange"), range);
        QVERIFY(test::visibleItem(root(), "periodPill:This Month")->property("checked").toBool());
        QTRY_VERIFY(test::visibleItem(root(), "salesRevenueChart"));
        // The demo lab's revenue and orders of this month, as the provider dashboard has them.
        QMap<QString, QString> month;
        for (const ProviderKpiStat &kpi :
            test::await(DashboardApi().getProviderDashboardData())->kpis.value_or(List<ProviderKpiStat>()))
            month[kpi->label] = kpi->value;
        const QStringList values = shownTexts("kpiValue");
        QCOMPARE(values.mid(0, 2), (QStringList{month.value("Revenue"), month.value("Total Orders")}));
        // The chart's orders are the period's.
        QCOMPARE(shownTexts("chartFigure").value(2), values.value(1));
    }

    void switchThePeriod()
    {
        QVERIFY(choose(QStringLiteral("Last Year")));
        const int year = QDate::currentDate().year() - 1;
        QTRY_COMPARE(shownText("salesHeaderRange"), QStringLiteral("1/1/%1 \u2013 31/12/%1").arg(year));
        // The chart covers the whole year, a point a month, labelled every second month and the
        // last.
        QTRY_COMPARE(
            shownTexts("chartDayLabel"), (QStringList{"1/1", "1/3", "1/5", "1/7", "1/9", "1/11", "1/12"}));
    }

    // The chart of a long period adds up all of it: its orders are the period's.
    void theChartCoversTheYear()
    {
        QVERIFY(choose(QStringLiteral("This Year")));
        QTRY_VERIFY(test::visibleItem(root(), "salesRevenueChart"));
        QCOMPARE(shownTexts("chartFigure").value(2), shownTexts("kpiValue").value(1));
    }

    void downloadToAFile()
    {
        QVERIFY(choose(QStringLiteral("Last Year")));
        const QString file = m_dir.filePath(QStringLiteral("sales.csv"));
        QFile::remove(file);
        QVERIFY(m_window.click("salesDownload"));
        QTRY_COMPARE(shownText("salesDownloadText"), QStringLiteral("Exporting\u2026"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(file), 5000);
        QTRY_COMPARE(shownText("salesDownloadText"), QStringLiteral("Download"));
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(csv.readAll());
        QVERIFY(text.contains(QStringLiteral("Period,Last Year\r\n")));
        QVERIFY(text.contains(QStringLiteral("\r\nDaily Revenue\r\n")));
    }
};

HALVO_VIEW_TEST_MAIN(SalesReportFlowTest)
#include "test_salesreport_flow.moc"
