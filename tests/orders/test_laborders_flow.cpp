// The order list in the real window against the demo world: sign in and land on the lab's
// orders, search, filter by a department, clear, run a card's event with its confirmation and
// see the row change, and open an order.

#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class LabOrdersFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
        QCOMPARE(Router::instance()->currentLocation(), m_orders);
    }

    // Every case on the list shown anew, all orders counted.
    void init()
    {
        QVERIFY(m_window.goAnew(m_orders));
        QVERIFY(m_window.item("ordersList"));
        QTRY_COMPARE(m_window.text("ordersTotal"), m_allOrders);
        QTRY_VERIFY(!cardIds().isEmpty());
    }

    void cleanup() { m_window.closePopups(); }

    void landsNewestFirst() { QCOMPARE(cardIds().first(), QStringLiteral("#LO-250301-0101")); }

    void search()
    {
        QVERIFY(m_window.type("ordersSearch", QStringLiteral("meera")));
        QTRY_COMPARE(m_window.text("ordersTotal"), QStringLiteral("2 total orders"));
        QTRY_COMPARE(cardIds(), (QStringList{"#LO-250301-0101", "#LO-240301-0042"}));
        QVERIFY(m_window.click("ordersSearchClear"));
        QTRY_COMPARE(m_window.text("ordersTotal"), m_allOrders);
    }

    void filterByDepartment()
    {
        QVERIFY(!test::visibleItem(m_window.root(), "ordersFilterBadge"));
        QVERIFY(m_window.click("ordersFilterButton"));
        // The panel lies in the window's overlay; slid in.
        QVERIFY(m_window.ready(m_window.item("departmentTiles:RADIOLOGY")));
        QVERIFY(m_window.press("departmentTiles:RADIOLOGY"));
        QVERIFY(m_window.press("orderFilterApply"));
        QTRY_COMPARE(m_window.text("ordersTotal"), QStringLiteral("5 total orders"));
        QVERIFY(m_window.item("ordersFilterBadge"));
        QVERIFY(m_window.click("ordersClearFilters"));
        QTRY_COMPARE(m_window.text("ordersTotal"), m_allOrders);
        QTRY_VERIFY(!test::visibleItem(m_window.root(), "ordersFilterBadge"));
    }

    // The first order awaits confirmation: confirming it moves the row on in place.
    void runAnEvent()
    {
        QTRY_COMPARE(firstStatus(), QStringLiteral("Awaiting confirmation"));
        QVERIFY(m_window.click("orderEvent:PROVIDER_CONFIRM"));
        QObject *dialog = m_window.popup("confirmDialog");
        QVERIFY(dialog);
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Confirm order?"));
        QVERIFY(QMetaObject::invokeMethod(dialog->findChild<QObject *>("confirmConfirm"), "clicked"));
        QTRY_COMPARE(firstStatus(), QStringLiteral("Confirmed"));
        QVERIFY(m_window.item("orderEvent:ASSIGN_AGENT"));
        QCOMPARE(cardIds().first(), QStringLiteral("#LO-250301-0101"));
    }

    void openAnOrder()
    {
        QQuickItem *id = test::visibleItems(m_window.root(), "orderCardId").value(0);
        QVERIFY(id);
        QVERIFY(m_window.click(id));
        QTRY_COMPARE(
            Router::instance()->currentLocation(), QStringLiteral("/labs/lab_3f9a/orders/LO-250301-0101"));
    }

private:
    QStringList cardIds()
    {
        QStringList ids;
        for (QQuickItem *item : test::visibleItems(m_window.root(), "orderCardId"))
            if (item->width() > 0)
                ids << item->property("text").toString();
        return ids;
    }

    QString firstStatus()
    {
        QQuickItem *status = test::visibleItems(m_window.root(), "orderCardStatus").value(0);
        return status ? status->property("text").toString() : QString();
    }

    const QString m_orders = QStringLiteral("/labs/%1/orders").arg(test::DemoBackend::account().labId);
    // The pill over the whole list: every order of the lab, its earlier ones included.
    const QString m_allOrders
        = QString::number(test::DemoBackend::labOrderCount()) + QStringLiteral(" total orders");
    test::WindowDriver m_window;
};

QTEST_MAIN(LabOrdersFlowTest)
#include "test_laborders_flow.moc"
