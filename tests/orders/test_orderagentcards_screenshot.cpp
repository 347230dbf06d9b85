// Pictures of the order page's patient, address and agent cards against the demo world (the
// equipment visit with its technician, and the order assigned to the signed-in user), wide and
// narrow, light and dark, and the technician selector with an agent chosen.

#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "loopbacksession.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class OrderAgentCardsScreenshotTest : public QObject {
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
        const test::DemoAccount account = test::DemoBackend::account();
        QQuickItem *root = m_view.contentItem();
        QVERIFY(test::waitForItem(root, "LoginScreen"));
        QVERIFY(test::typeInto(m_view, test::visibleItem(root, "usernameInput"), account.username));
        QVERIFY(test::typeInto(m_view, test::visibleItem(root, "passwordInput"), account.password));
        QVERIFY(QMetaObject::invokeMethod(test::visibleItem(root, "signIn"), "clicked"));
        QVERIFY(test::waitForItem(root, "ordersList", 15000));
    }

    void cleanup() { ThemeController::instance()->setChoice(0); }

    void pictures_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("theme");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("file");
        for (int theme : {0, 1}) {
            const QString name = theme ? QStringLiteral("dark") : QStringLiteral("light");
            QTest::newRow(qPrintable("wide " + name)) << QSize(1280, 800) << theme << "LO-240301-0038"
                                                      << "ordercards_wide_" + name + ".png";
            QTest::newRow(qPrintable("narrow " + name)) << QSize(420, 800) << theme << "LO-240301-0038"
                                                        << "ordercards_narrow_" + name + ".png";
            QTest::newRow(qPrintable("mine wide " + name)) << QSize(1280, 800) << theme << "LO-240301-0031"
                                                           << "ordercards_mine_wide_" + name + ".png";
        }
        QTest::newRow("mine narrow light") << QSize(420, 800) << 0 << "LO-240301-0031"
                                           << "ordercards_mine_narrow_light.png";
    }
    void pictures()
    {
        QFETCH(QSize, size);
        QFETCH(int, theme);
        QFETCH(QString, order);
        QFETCH(QString, file);
        ThemeController::instance()->setChoice(theme);
        m_view.resize(size);
        openOrder(order);
        scrollTo(size.width() > 600 ? "orderGridRow" : "OrderPatientCard");
        QVERIFY(!test::saveScreenshotAtRest(m_view, file).isNull());
        if (size.width() <= 600) {
            scrollTo("OrderAgentCard");
            QVERIFY(
                !test::saveScreenshotAtRest(m_view, QString(file).replace(".png", "_agent.png")).isNull());
        }
    }

    void selector_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("theme");
        QTest::addColumn<QString>("file");
        QTest::newRow("wide light") << QSize(1280, 800) << 0 << "agentselector_wide_light.png";
        QTest::newRow("wide dark") << QSize(1280, 800) << 1 << "agentselector_wide_dark.png";
        QTest::newRow("narrow light") << QSize(420, 800) << 0 << "agentselector_narrow_light.png";
        QTest::newRow("narrow dark") << QSize(420, 800) << 1 << "agentselector_narrow_dark.png";
    }
    void selector()
    {
        QFETCH(QSize, size);
        QFETCH(int, theme);
        QFETCH(QString, file);
        ThemeController::instance()->setChoice(theme);
        m_view.resize(size);
        openOrder(QStringLiteral("LO-240301-0038"));
        scrollTo("OrderAgentCard");
        QQuickItem *chip = test::waitForItem(m_view.contentItem(), "agentChip:reassign");
        QVERIFY(chip);
        test::clickItem(m_view, chip);
        QVERIFY(test::waitForItem(m_view.contentItem(), "TechnicianSelector"));
        QQuickItem *row = test::waitForItem(m_view.contentItem(), "agentOption:2");
        QVERIFY(row);
        test::clickItem(m_view, row);
        QVERIFY(test::waitForItem(m_view.contentItem(), "selectorAssign"));
        QVERIFY(!test::saveScreenshotAtRest(m_view, file).isNull());
        QVERIFY(
            QMetaObject::invokeMethod(test::visibleItem(m_view.contentItem(), "selectorClose"), "clicked"));
        QTRY_VERIFY(!test::visibleItem(m_view.contentItem(), "TechnicianSelector"));
    }

private:
    void openOrder(const QString &id)
    {
        Router::instance()->go(QStringLiteral("/labs"));
        Router::instance()->go(QStringLiteral("/labs/lab_3f9a/orders/") + id);
        QVERIFY(test::waitForItem(m_view.contentItem(), "orderContent", 10000));
        QVERIFY(test::waitForItem(m_view.contentItem(), "OrderAgentCard", 10000));
    }
    // Scrolls the page so that the item named `name` is at the top.
    void scrollTo(const char *name)
    {
        QQuickItem *item = test::waitForItem(m_view.contentItem(), QString::fromLatin1(name));
        QVERIFY(item);
        QQuickItem *flickable = item->parentItem();
        while (flickable && !flickable->inherits("QQuickFlickable"))
            flickable = flickable->parentItem();
        QVERIFY(flickable);
        QQuickItem *content = flickable->property("contentItem").value<QQuickItem *>();
        QVERIFY(content);
        const double top = item->mapToItem(content, QPointF(0, 0)).y() - 8;
        const double most
            = std::max(0.0, flickable->property("contentHeight").toDouble() - flickable->height());
        flickable->setProperty("contentY", std::clamp(top, 0.0, most));
        QVERIFY(test::waitForSettled(item));
    }

    test::DemoBackend m_demo;
    test::LoopbackSession m_session{
        test::LoopbackOptions{.environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws"}};
    test::ViewWindow m_view{QSize(1280, 800)};
};

HALVO_VIEW_TEST_MAIN(OrderAgentCardsScreenshotTest)
#include "test_orderagentcards_screenshot.moc"
