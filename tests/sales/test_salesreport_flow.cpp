// The sales report end to end in the real window, offscreen, against the demo world: sign in,
// open "Sales Report" from the shell, switch to another period and see its dates and chart, then
// download the report to a file in a temporary folder.
#include "platform/pluginregistry.h"
#include "shell/common/filesaver.h"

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
        // The demo lab's three orders of this month, as on the provider dashboard.
        QStringList values;
        for (QQuickItem *value : test::visibleItems(root(), "kpiValue"))
            values << value->property("text").toString();
        QCOMPARE(values.mid(0, 2), (QStringList{"\u20b95,491", "3"}));
    }

    void switchThePeriod()
    {
        QVERIFY(m_window.click("periodPill:Last Year"));
        const int year = QDate::currentDate().year() - 1;
        QTRY_COMPARE(shownText("salesHeaderRange"), QStringLiteral("1/1/%1 \u2013 31/12/%1").arg(year));
        QVERIFY(test::visibleItem(root(), "periodPill:Last Year")->property("checked").toBool());
        QTRY_VERIFY(!test::visibleItem(root(), "refreshLayer"));
        // The chart shows the last 30 days of that year, labelled every third day and the last.
        QStringList days;
        for (QQuickItem *label : test::visibleItems(root(), "chartDayLabel"))
            days << label->property("text").toString();
        QCOMPARE(days.size(), 11);
        QCOMPARE(days.first(), QStringLiteral("2/12"));
        QCOMPARE(days.last(), QStringLiteral("31/12"));
    }

    void downloadToAFile()
    {
        QVERIFY(m_window.click("periodPill:Last Year"));
        QTRY_VERIFY(test::visibleItem(root(), "periodPill:Last Year")
            && test::visibleItem(root(), "periodPill:Last Year")->property("checked").toBool());
        QTRY_VERIFY(!test::visibleItem(root(), "refreshLayer"));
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
