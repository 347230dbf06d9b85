// The order list in the real window against the demo world: sign in and land on the lab's
// orders, search, filter by a department, clear, run a card's event with its confirmation and
// see the row change, and open an order.

#include "shell/routing/router.h"

#include "demobackend.h"
#include "loopbacksession.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class LabOrdersFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        m_session.useBaseUrl(m_demo.baseUrl());
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
        Router::instance()->go(QStringLiteral("/login"));
    }

    void signInAndLand()
    {
        const test::DemoAccount account = test::DemoBackend::account();
        QVERIFY(test::waitForItem(root(), "LoginScreen"));
        type("usernameInput", account.username);
        type("passwordInput", account.password);
        click("signIn");
        QTRY_COMPARE_WITH_TIMEOUT(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/orders").arg(account.labId), 10000);
        QVERIFY(test::waitForItem(root(), "ordersList", 10000));
        QTRY_COMPARE(text("ordersTotal"), QStringLiteral("35 total orders"));
        QTRY_VERIFY(!cardIds().isEmpty());
        // Newest first.
        QCOMPARE(cardIds().first(), QStringLiteral("#LO-250301-0101"));
    }

    void search()
    {
        type("ordersSearch", QStringLiteral("meera"));
        QTRY_COMPARE(text("ordersTotal"), QStringLiteral("2 total orders"));
        QTRY_COMPARE(cardIds(), (QStringList{"#LO-250301-0101", "#LO-240301-0042"}));
        click("ordersSearchClear");
        QTRY_COMPARE(text("ordersTotal"), QStringLiteral("35 total orders"));
    }

    void filterByDepartment()
    {
        QVERIFY(!test::visibleItem(root(), "ordersFilterBadge"));
        click("ordersFilterButton");
        // The panel lies in the window's overlay.
        QQuickItem *tile = test::waitForItem(m_view.contentItem(), "departmentTiles:RADIOLOGY", 10000);
        QTest::qWait(400); // slid in
        QVERIFY(QMetaObject::invokeMethod(tile, "clicked"));
        QVERIFY(QMetaObject::invokeMethod(
            test::visibleItem(m_view.contentItem(), "orderFilterApply"), "clicked"));
        QTRY_COMPARE(text("ordersTotal"), QStringLiteral("5 total orders"));
        QVERIFY(test::waitForItem(root(), "ordersFilterBadge"));
        click("ordersClearFilters");
        QTRY_COMPARE(text("ordersTotal"), QStringLiteral("35 total orders"));
        QTRY_VERIFY(!test::visibleItem(root(), "ordersFilterBadge"));
    }

    // The first order awaits confirmation: confirming it moves the row on in place.
    void runAnEvent()
    {
        QTRY_COMPARE(firstStatus(), QStringLiteral("Awaiting confirmation"));
        QQuickItem *chip = test::waitForItem(root(), "orderEvent:PROVIDER_CONFIRM");
        QVERIFY(chip);
        clickItem(chip);
        QTRY_VERIFY(test::popupOpened(test::popupNamed(root(), "confirmDialog")));
        QObject *dialog = test::popupNamed(root(), "confirmDialog");
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Confirm order?"));
        QVERIFY(QMetaObject::invokeMethod(dialog->findChild<QObject *>("confirmConfirm"), "clicked"));
        QTRY_COMPARE(firstStatus(), QStringLiteral("Confirmed"));
        QVERIFY(test::waitForItem(root(), "orderEvent:ASSIGN_AGENT"));
        QCOMPARE(cardIds().first(), QStringLiteral("#LO-250301-0101"));
    }

    void openAnOrder()
    {
        QQuickItem *id = test::visibleItems(root(), "orderCardId").value(0);
        QVERIFY(id);
        clickItem(id);
        QTRY_COMPARE(
            Router::instance()->currentLocation(), QStringLiteral("/labs/lab_3f9a/orders/LO-250301-0101"));
    }

private:
    QQuickItem *root() { return m_view.rootObject(); }

    QStringList cardIds()
    {
        QStringList ids;
        for (QQuickItem *item : test::visibleItems(root(), "orderCardId"))
            if (item->width() > 0)
                ids << item->property("text").toString();
        return ids;
    }

    QString firstStatus()
    {
        QQuickItem *status = test::visibleItems(root(), "orderCardStatus").value(0);
        return status ? status->property("text").toString() : QString();
    }

    QString text(const QString &name)
    {
        QQuickItem *item = test::visibleItem(root(), name);
        return item ? item->property("text").toString() : QString();
    }

    void type(const QString &name, const QString &value)
    {
        QQuickItem *input = test::visibleItem(root(), name);
        QVERIFY2(input, qPrintable(name));
        QVERIFY(test::typeInto(m_view, input, value));
    }

    void click(const QString &name)
    {
        QQuickItem *item = test::visibleItem(root(), name);
        QVERIFY2(item, qPrintable(name));
        clickItem(item);
    }

    void clickItem(QQuickItem *item) { test::clickItem(m_view, item); }

    test::DemoBackend m_demo;
    test::LoopbackSession m_session{
        test::LoopbackOptions{.environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws"}};
    test::ViewWindow m_view{QSize(1280, 800)};
};

QTEST_MAIN(LabOrdersFlowTest)
#include "test_laborders_flow.moc"
