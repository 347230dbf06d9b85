// Pictures of a demo order's service-level sheet as a dialog (wide) and as a bottom sheet
// (narrow), and of its full timeline as a side panel and as a phone's sheet, light and dark.

#include "shell/feedback/widgetpresenterstate.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "loopbacksession.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class OrderStatusScreenshotTest : public QObject {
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

    void cleanup() { closePopups(); }

    void pictures_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("theme");
        QTest::addColumn<QString>("file");
        const QList<std::pair<const char *, const char *>> scenes
            = {{"LO-240301-0042", "sla"}, {"LO-240301-0031", "sla"}, {"LO-240301-0042", "timeline"}};
        for (const auto &[order, what] : scenes)
            for (int theme : {0, 1}) {
                const QString look = theme ? QStringLiteral("dark") : QStringLiteral("light");
                const QString name
                    = QStringLiteral("orderstatus_%1_%2").arg(what, QString::fromLatin1(order).right(4));
                QTest::newRow(qPrintable(name + " wide " + look))
                    << order << what << QSize(1280, 800) << theme << name + "_wide_" + look + ".png";
                QTest::newRow(qPrintable(name + " narrow " + look))
                    << order << what << QSize(420, 800) << theme << name + "_narrow_" + look + ".png";
            }
    }
    void pictures()
    {
        QFETCH(QString, order);
        QFETCH(QString, what);
        QFETCH(QSize, size);
        QFETCH(int, theme);
        QFETCH(QString, file);
        ThemeController::instance()->setChoice(theme);
        m_view.resize(size);
        QQuickItem *root = m_view.contentItem();
        Router::instance()->go(QStringLiteral("/labs"));
        Router::instance()->go(QStringLiteral("/labs/lab_3f9a/orders/") + order);
        QVERIFY(test::waitForItem(root, "orderContent", 10000));
        if (what == QLatin1String("sla")) {
            const QString chip = QStringLiteral("toolChip:VIEW_SLA_STATUS");
            if (!test::visibleItem(root, chip))
                QMetaObject::invokeMethod(test::waitForItem(root, "toolsToggle"), "clicked");
            QQuickItem *button = test::waitForItem(root, chip);
            QVERIFY(button);
            QMetaObject::invokeMethod(button, "tapped");
            QQuickItem *sheet = test::waitForItem(root, "SlaStatusBottomSheet");
            QVERIFY(sheet);
            QTRY_VERIFY_WITH_TIMEOUT(test::visibleItem(sheet, "slaBanner"), 10000);
        } else {
            QQuickItem *card = test::waitForItem(root, "timelineCard", 10000);
            QVERIFY(card);
            QMetaObject::invokeMethod(card, "clicked");
            QQuickItem *panel = test::waitForItem(root, "OrderFullTimeline");
            QVERIFY(panel);
            QTRY_COMPARE(test::visibleItems(panel, "timelineStep").size(), 6);
        }
        QVERIFY(!test::saveScreenshotAtRest(m_view, file).isNull());
    }

    // The order page's compact timeline card.
    void timelineCard()
    {
        ThemeController::instance()->setChoice(0);
        m_view.resize(QSize(1280, 800));
        QQuickItem *root = m_view.contentItem();
        Router::instance()->go(QStringLiteral("/labs"));
        Router::instance()->go(QStringLiteral("/labs/lab_3f9a/orders/LO-240301-0042"));
        QQuickItem *card = test::waitForItem(root, "timelineCard", 10000);
        QVERIFY(card);
        QVERIFY(
            !test::saveScreenshotAtRest(m_view, QStringLiteral("orderstatus_page_wide_light.png")).isNull());
    }

private:
    void closePopups()
    {
        WidgetPresenterState *presenter = WidgetPresenterState::forWindow(&m_view);
        for (int i = 0; i < 5 && presenter->open(); ++i) {
            presenter->dismissTop();
            QTest::qWait(200);
        }
    }

    test::DemoBackend m_demo;
    test::LoopbackSession m_session;
    test::ViewWindow m_view;
};

HALVO_VIEW_TEST_MAIN(OrderStatusScreenshotTest)
#include "test_orderstatus_screenshot.moc"
