// Pictures of a lab's order list against the demo world: wide and narrow, light and dark (the
// newest orders, an SLA-breached card among them), the empty state of a search and the error
// state.

#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "loopbacksession.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class LabOrdersScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    // Signed in through the sign-in page once, so that the shell loads the capabilities.
    void initTestCase()
    {
        test::prepareViewTest();
        m_session.useBaseUrl(m_demo.baseUrl());
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
        Router::instance()->go(QStringLiteral("/login"));
        const test::DemoAccount account = test::DemoBackend::account();
        QVERIFY(test::waitForItem(m_view.rootObject(), "LoginScreen"));
        QVERIFY(test::typeInto(
            m_view, test::visibleItem(m_view.rootObject(), "usernameInput"), account.username));
        QVERIFY(test::typeInto(
            m_view, test::visibleItem(m_view.rootObject(), "passwordInput"), account.password));
        QQuickItem *signIn = test::visibleItem(m_view.rootObject(), "signIn");
        QVERIFY(signIn);
        QVERIFY(QMetaObject::invokeMethod(signIn, "clicked"));
        QVERIFY(test::waitForItem(m_view.rootObject(), "ordersList", 15000));
    }

    void pictures_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("theme");
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("file");
        for (int theme : {0, 1}) {
            const QString name = theme ? QStringLiteral("dark") : QStringLiteral("light");
            QTest::newRow(qPrintable("wide " + name)) << QSize(1280, 800) << theme << "list"
                                                      << "orders_wide_" + name + ".png";
            QTest::newRow(qPrintable("narrow " + name)) << QSize(480, 800) << theme << "list"
                                                        << "orders_narrow_" + name + ".png";
            QTest::newRow(qPrintable("empty " + name)) << QSize(1280, 800) << theme << "empty"
                                                       << "orders_empty_" + name + ".png";
        }
        QTest::newRow("sla filter light") << QSize(1280, 800) << 0 << "sla"
                                          << "orders_sla_light.png";
        // Last: the search fails from here on.
        QTest::newRow("error light") << QSize(1280, 800) << 0 << "error"
                                     << "orders_error_light.png";
        QTest::newRow("error narrow dark") << QSize(480, 800) << 1 << "error"
                                           << "orders_error_narrow_dark.png";
    }
    void pictures()
    {
        QFETCH(QSize, size);
        QFETCH(int, theme);
        QFETCH(QString, scene);
        QFETCH(QString, file);
        ThemeController::instance()->setChoice(theme);
        test::ViewWindow &view = m_view;
        view.resize(size);
        Router::instance()->go(QStringLiteral("/labs"));
        if (scene == u"error")
            m_demo.server()
                .on("POST", QStringLiteral("/order/v1/lab-order/orders"))
                .reply(500, {{"success", false}});
        Router::instance()->go(scene == u"sla" ? QStringLiteral("/labs/lab_3f9a/orders?slaBreached=true")
                                               : QStringLiteral("/labs/lab_3f9a/orders"));
        QQuickItem *root = view.contentItem();
        if (scene == u"error") {
            QVERIFY(test::waitForItem(root, "ordersError", 10000));
            QVERIFY(!test::saveScreenshotAtRest(view, file).isNull());
            return;
        }
        QVERIFY(test::waitForItem(root, "ordersList", 10000));
        QTRY_VERIFY(test::visibleItems(root, "labOrderCard").size() >= 1);
        if (scene == u"empty") {
            QQuickItem *search = test::visibleItem(root, "ordersSearch");
            QVERIFY(search);
            QVERIFY(test::typeInto(view, search, QStringLiteral("zzz")));
            QVERIFY(test::waitForItem(root, "ordersEmpty", 10000));
        }
        QVERIFY(!test::saveScreenshotAtRest(view, file).isNull());
    }

private:
    test::DemoBackend m_demo;
    test::LoopbackSession m_session{
        test::LoopbackOptions{.environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws"}};
    test::ViewWindow m_view{QSize(1280, 800)};
};

QTEST_MAIN(LabOrdersScreenshotTest)
#include "test_laborders_screenshot.moc"
