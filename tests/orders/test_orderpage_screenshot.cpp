// Pictures of the order page against the demo world: wide, tablet and narrow, light and dark, and
// the remarks dialog of an event.

#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "loopbacksession.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class OrderPageScreenshotTest : public QObject {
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

    void pictures_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("theme");
        QTest::addColumn<QString>("file");
        for (int theme : {0, 1}) {
            const QString name = theme ? QStringLiteral("dark") : QStringLiteral("light");
            QTest::newRow(qPrintable("wide " + name))
                << QSize(1280, 800) << theme << "orderpage_wide_" + name + ".png";
            QTest::newRow(qPrintable("tablet " + name))
                << QSize(820, 800) << theme << "orderpage_tablet_" + name + ".png";
            QTest::newRow(qPrintable("narrow " + name))
                << QSize(420, 800) << theme << "orderpage_narrow_" + name + ".png";
        }
    }
    void pictures()
    {
        QFETCH(QSize, size);
        QFETCH(int, theme);
        QFETCH(QString, file);
        ThemeController::instance()->setChoice(theme);
        m_view.resize(size);
        openOrder();
        QVERIFY(!test::saveScreenshotAtRest(m_view, file).isNull());
    }

    void remarksDialog()
    {
        ThemeController::instance()->setChoice(0);
        m_view.resize(QSize(1280, 800));
        openOrder();
        QQuickItem *chip = test::waitForItem(m_view.contentItem(), "eventChip:REJECT_SAMPLE");
        QVERIFY(chip);
        const QPointF centre = chip->mapToScene(QPointF(chip->width() / 2, chip->height() / 2));
        QTest::mouseClick(&m_view, Qt::LeftButton, {}, centre.toPoint());
        QTRY_VERIFY(test::popupOpened(test::popupNamed(m_view.contentItem(), "orderRemarksDialog")));
        QVERIFY(!test::saveScreenshotAtRest(m_view, QStringLiteral("orderpage_remarks_light.png")).isNull());
    }

private:
    void openOrder()
    {
        Router::instance()->go(QStringLiteral("/labs"));
        Router::instance()->go(QStringLiteral("/labs/lab_3f9a/orders/LO-240301-0042"));
        QVERIFY(test::waitForItem(m_view.contentItem(), "orderContent", 10000));
    }

    test::DemoBackend m_demo;
    test::LoopbackSession m_session{
        test::LoopbackOptions{.environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws"}};
    test::ViewWindow m_view{QSize(1280, 800)};
};

HALVO_VIEW_TEST_MAIN(OrderPageScreenshotTest)
#include "test_orderpage_screenshot.moc"
