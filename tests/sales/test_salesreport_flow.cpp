// The sales report end to end in the real window, offscreen, against the demo world: sign in,
// open "Sales Report" from the shell, switch to another period and see its dates and chart, then
// download the report to a file in a temporary folder.
#include "backend/environment.h"
#include "platform/pluginregistry.h"
#include "shell/common/filesaver.h"
#include "shell/routing/router.h"

#include "demobackend.h"
#include "loopbacksession.h"
#include "secretscan.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

using namespace halvo;

class SalesReportFlowTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session;
    test::DemoBackend m_demo;
    test::DemoAccount m_account = test::DemoBackend::account();
    test::ViewWindow m_view{QSize(1280, 800)};
    PluginRegistry m_registry;
    QTemporaryDir m_dir;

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
        // The save dialog answers a file in the temporary folder.
        m_registry.registrarFor(QStringLiteral("file_picker"))
            ->channel(QString::fromLatin1(FileSaver::channel))
            ->setHandler([this](QString, QVariantMap) -> QCoro::Task<ChannelReply> {
                co_return ChannelReply::success(QStringList{m_dir.filePath(QStringLiteral("sales.csv"))});
            });
        PluginRegistry::setCurrent(&m_registry);
        Environment::reset();
        Environment::loadFromString(QStringLiteral("API_BASE_URL=") + m_demo.baseUrl()
            + QStringLiteral("\nWEBSOCKET_URL=ws://127.0.0.1:9/ws"));
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
        Router::instance()->go(QStringLiteral("/login"));
    }

    void cleanupTestCase() { PluginRegistry::setCurrent(nullptr); }

    void signInAndOpenTheReport()
    {
        QVERIFY(test::waitForItem(root(), "LoginScreen"));
        QVERIFY(test::typeInto(m_view, test::visibleItem(root(), "usernameInput"), m_account.username));
        QVERIFY(test::typeInto(m_view, test::visibleItem(root(), "passwordInput"), m_account.password));
        tap("signIn");
        QTRY_COMPARE_WITH_TIMEOUT(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/orders").arg(m_account.labId), 10000);
        const QString route = QStringLiteral("/labs/%1/reports/sales").arg(m_account.labId);
        // The rail settles once the lab's own entries have come.
        QVERIFY(test::waitForItem(root(), "facilitySection", 10000));
        QVERIFY(test::waitForItem(root(), "railItem:" + route, 10000));
        QTest::qWait(300);
        tap("railItem:" + route);
        QTRY_COMPARE(Router::instance()->currentLocation(), route);
        QVERIFY(test::waitForItem(root(), "LabSalesReportScreen"));
        QVERIFY(test::waitForItem(root(), "salesContent", 10000));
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
        for (QQuickItem *value : test::visibleItems(root(), "salesKpiValue"))
            values << value->property("text").toString();
        QCOMPARE(values.mid(0, 2), (QStringList{"\u20b95,491", "3"}));
    }

    void switchThePeriod()
    {
        tap("periodPill:Last Year");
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
        const QString file = m_dir.filePath(QStringLiteral("sales.csv"));
        tap("salesDownload");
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

QTEST_MAIN(SalesReportFlowTest)
#include "test_salesreport_flow.moc"
