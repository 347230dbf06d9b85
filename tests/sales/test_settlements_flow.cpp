// The settlement screens end to end in the real window, offscreen, against the demo world: sign
// in, open "Settlements" from the shell and see the figures, "View all", choose "Pending", scroll
// until the second page loads, and open a row.
#include "secretscan.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

#include <algorithm>

using namespace halvo;

class SettlementsFlowTest : public QObject {
    Q_OBJECT

    test::DemoAccount m_account = test::DemoBackend::account();
    test::WindowDriver m_window;

    QQuickItem *root() { return m_window.root(); }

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
        for (const test::RecordedRequest &r : m_window.demo().server().requests())
            n += r.path.contains(QLatin1String("/settlements/lab/"));
        return n;
    }

    // "View all", "Pending", and the list scrolled to its end until the second page has come: the
    // list, or null.
    QQuickItem *showBothPendingPages(int &before)
    {
        if (!m_window.click("viewAll") || !m_window.item("LabSettlementListScreen")
            || !m_window.item("settlementRow:stl_028"))
            return nullptr;
        before = listSearches();
        if (!m_window.click("statusChip:Pending") || !QTest::qWaitFor([&] {
                return listSearches() == before + 1 && !test::visibleItem(root(), "settlementRow:stl_028");
            }))
            return nullptr;
        QQuickItem *list = m_window.item("settlementList");
        if (!list || !QTest::qWaitFor([&] {
                return list->property("contentHeight").toDouble() > list->height();
            }))
            return nullptr;
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        return list;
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

    // Each case opens the overview from the rail of the lab's orders.
    void init()
    {
        QVERIFY(m_window.go(QStringLiteral("/labs/%1/orders").arg(m_account.labId)));
        // The rail lays out the lab's entries below the global ones: tap once they stand still.
        QVERIFY(m_window.item("facilitySection"));
        QVERIFY(m_window.clickRail(QStringLiteral("/labs/%1/settlements").arg(m_account.labId)));
        QVERIFY(m_window.item("settlementContent"));
    }

    void openTheOverview()
    {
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
        QVERIFY(m_window.click("viewAll"));
        QTRY_COMPARE(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/settlements/list").arg(m_account.labId));
        QVERIFY(m_window.item("LabSettlementListScreen"));
        QTRY_VERIFY(test::visibleItem(root(), "settlementRow:stl_028"));
        const int before = listSearches();
        QVERIFY(m_window.click("statusChip:Pending"));
        QTRY_COMPARE(listSearches(), before + 1);
        QTRY_VERIFY(!test::visibleItem(root(), "settlementRow:stl_028")); // a draft
        // Every row shown says Pending once the filtered rows have settled (under load a row can
        // be seen before its label is bound).
        QTRY_VERIFY(!test::visibleItems(root(), "statusLabel").isEmpty());
        const auto allPending = [this] {
            const QStringList labels = shownTexts("statusLabel");
            return std::all_of(labels.cbegin(), labels.cend(), [](const QString &label) {
                return label == QLatin1String("Pending");
            });
        };
        QTRY_VERIFY2(allPending(), qPrintable(shownTexts("statusLabel").join(QStringLiteral(", "))));
        // The second page comes once the list is scrolled near its end.
        QCOMPARE(listSearches(), before + 1);
        auto *list = test::visibleItem(root(), "settlementList");
        QVERIFY(list);
        QTRY_VERIFY(list->property("contentHeight").toDouble() > list->height());
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QTRY_COMPARE(listSearches(), before + 2);
        QTRY_COMPARE(list->property("count").toInt(), 12);
    }

    void rowOpensItsSettlement()
    {
        int before = 0;
        QQuickItem *list = showBothPendingPages(before);
        QVERIFY(list);
        QTRY_COMPARE(listSearches(), before + 2);
        QTRY_COMPARE(list->property("count").toInt(), 12);
        list->setProperty("contentY", list->property("originY").toDouble() - 16);
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = test::visibleItem(root(), "settlementRow:stl_027")));
        QVERIFY(m_window.click(row));
        QTRY_COMPARE(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/settlements/stl_027").arg(m_account.labId));
        // Pushed: back shows the list as it was.
        QVERIFY(Router::instance()->pop());
        QTRY_VERIFY(test::visibleItem(root(), "LabSettlementListScreen"));
        QCOMPARE(list->property("count").toInt(), 12);
    }
};

HALVO_VIEW_TEST_MAIN(SettlementsFlowTest)
#include "test_settlements_flow.moc"
