// The settlement screens end to end in the real window, offscreen, against the demo world: sign
// in, open "Settlements" from the shell and see the figures, "View all", choose "Pending", scroll
// until the second page loads, and open a row.
#include "backend/environment.h"
#include "shell/routing/router.h"

#include "demobackend.h"
#include "loopbacksession.h"
#include "secretscan.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class SettlementsFlowTest : public QObject {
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

    QStringList shownTexts(const QString &name)
    {
        QStringList texts;
        for (QQuickItem *item : test::visibleItems(root(), name))
            texts << item->property("text").toString();
        return texts;
    }

    int listSearches()
    {
        int n = 0;
        for (const test::RecordedRequest &r : m_demo.server().requests())
            n += r.path.contains(QLatin1String("/settlements/lab/"));
        return n;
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

    void signInAndOpenTheOverview()
    {
        QVERIFY(test::waitForItem(root(), "LoginScreen"));
        QVERIFY(test::typeInto(m_view, test::visibleItem(root(), "usernameInput"), m_account.username));
        QVERIFY(test::typeInto(m_view, test::visibleItem(root(), "passwordInput"), m_account.password));
        tap("signIn");
        QTRY_COMPARE_WITH_TIMEOUT(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/orders").arg(m_account.labId), 10000);
        const QString overview = QStringLiteral("/labs/%1/settlements").arg(m_account.labId);
        // The rail lays out the lab's entries below the global ones: tap once they stand still.
        QVERIFY(test::waitForItem(root(), "facilitySection"));
        QQuickItem *entry = test::waitForItem(root(), "railItem:" + overview);
        QVERIFY(entry);
        double y = -1;
        for (int i = 0; i < 50 && entry->mapToScene(QPointF()).y() != y; ++i) {
            y = entry->mapToScene(QPointF()).y();
            QTest::qWait(100);
        }
        test::clickItem(m_view, entry);
        QTRY_COMPARE(Router::instance()->currentLocation(), overview);
        QVERIFY(test::waitForItem(root(), "settlementContent"));
        QTRY_COMPARE(test::visibleItems(root(), "statTile").size(), 5);
        // The demo lab: 9 completed settlements, 12 pending, 2 processing, 2 failed.
        const QStringList values = shownTexts("statValue");
        QCOMPARE(values.mid(1), (QStringList{"12", "2", "9", "2"}));
        QVERIFY2(values.at(0).startsWith(QStringLiteral("\u20b9")), qPrintable(values.at(0)));
        int recent = 0;
        for (QQuickItem *item : test::itemTree(root()))
            recent += item->isVisible() && item->objectName().startsWith(QLatin1String("recentRow:"));
        QCOMPARE(recent, 5);
        QVERIFY(test::visibleItem(root(), "configurationButton"));
    }

    void viewAllPendingAndTheSecondPage()
    {
        tap("viewAll");
        QTRY_COMPARE(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/settlements/list").arg(m_account.labId));
        QVERIFY(test::waitForItem(root(), "LabSettlementListScreen"));
        QTRY_VERIFY(test::visibleItem(root(), "settlementRow:stl_028"));
        const int before = listSearches();
        tap("statusChip:Pending");
        QTRY_COMPARE(listSearches(), before + 1);
        QTRY_VERIFY(!test::visibleItem(root(), "settlementRow:stl_028")); // a draft
        QTRY_VERIFY(!test::visibleItems(root(), "statusLabel").isEmpty());
        for (const QString &label : shownTexts("statusLabel"))
            QCOMPARE(label, QStringLiteral("Pending"));
        // The second page comes once the list is scrolled near its end.
        QCOMPARE(listSearches(), before + 1);
        auto *list = test::visibleItem(root(), "settlementList");
        QVERIFY(list);
        QTRY_VERIFY(list->property("contentHeight").toDouble() > list->height());
        for (int i = 0; i < 20 && listSearches() < before + 2; ++i) {
            list->setProperty("contentY", list->property("contentY").toDouble() + 200);
            QTest::qWait(50);
        }
        QTRY_COMPARE(listSearches(), before + 2);
        QTRY_COMPARE(list->property("count").toInt(), 12);
    }

    void rowOpensItsSettlement()
    {
        auto *list = test::visibleItem(root(), "settlementList");
        QVERIFY(list);
        list->setProperty("contentY", list->property("originY").toDouble() - 16);
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = test::visibleItem(root(), "settlementRow:stl_027")));
        test::clickItem(m_view, row);
        QTRY_COMPARE(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/settlements/stl_027").arg(m_account.labId));
        // Pushed: back shows the list as it was.
        QVERIFY(Router::instance()->pop());
        QTRY_VERIFY(test::visibleItem(root(), "LabSettlementListScreen"));
        QCOMPARE(list->property("count").toInt(), 12);
    }
};

QTEST_MAIN(SettlementsFlowTest)
#include "test_settlements_flow.moc"
