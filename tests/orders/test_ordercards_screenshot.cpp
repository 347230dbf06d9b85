// Pictures of the order page's header, money card and reports card against the demo world, wide
// and narrow, light and dark, and of the dispute sheet with its length rules broken.

#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

#include <algorithm>

using namespace halvo;

class OrderCardsScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        m_session.useBaseUrl(m_demo.baseUrl());
        test::signInThroughLoginPage();
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
    }

    void pictures_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("theme");
        QTest::addColumn<QString>("name");
        for (int theme : {0, 1}) {
            const QString look = theme ? QStringLiteral("dark") : QStringLiteral("light");
            QTest::newRow(qPrintable("wide " + look)) << QSize(1280, 800) << theme << "wide_" + look;
            QTest::newRow(qPrintable("narrow " + look)) << QSize(480, 800) << theme << "narrow_" + look;
        }
    }
    void pictures()
    {
        QFETCH(QSize, size);
        QFETCH(int, theme);
        QFETCH(QString, name);
        ThemeController::instance()->setChoice(theme);
        m_view.resize(size);
        openOrder("LO-240301-0042");
        QVERIFY(!test::saveScreenshotAtRest(m_view, "ordercards_header_" + name + ".png").isNull());
        for (const char *card : {"OrderPaymentBreakdownCard", "LabOrderReportsCard"}) {
            QQuickItem *item = test::waitForItem(m_view.contentItem(), QString::fromLatin1(card));
            QVERIFY(item);
            reveal(item);
            const QString file
                = QStringLiteral("ordercards_%1_%2.png")
                      .arg(QString::fromLatin1(card) == u"LabOrderReportsCard" ? "reports" : "money", name);
            QVERIFY(!test::saveScreenshotAtRest(m_view, file).isNull());
        }
    }

    void disputeSheet_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("theme");
        QTest::addColumn<QString>("file");
        QTest::newRow("wide light") << QSize(1280, 800) << 0 << "ordercards_dispute_wide_light.png";
        QTest::newRow("narrow dark") << QSize(480, 800) << 1 << "ordercards_dispute_narrow_dark.png";
    }
    void disputeSheet()
    {
        QFETCH(QSize, size);
        QFETCH(int, theme);
        QFETCH(QString, file);
        ThemeController::instance()->setChoice(theme);
        m_view.resize(size);
        openOrder("LO-240301-0038");
        QQuickItem *root = m_view.contentItem();
        const QString name = QStringLiteral("toolChip:RAISE_DISPUTE");
        if (!test::visibleItem(root, name))
            test::clickItem(m_view, test::waitForItem(root, "toolsToggle"));
        QQuickItem *chip = nullptr;
        QTRY_VERIFY(chip = test::visibleItem(root, name));
        // On a narrow page the chip may sit under the bottom bar; the flow tests click it.
        QVERIFY(QMetaObject::invokeMethod(chip, "tapped"));
        QQuickItem *sheet = test::waitForItem(root, "RaiseDisputeBottomSheet", 10000);
        QVERIFY(sheet);
        QVERIFY(
            test::typeInto(m_view, test::visibleItem(sheet, "disputeSubjectInput"), QStringLiteral("Kit")));
        QVERIFY(test::typeInto(
            m_view, test::visibleItem(sheet, "disputeDescriptionArea"), QStringLiteral("Not there")));
        test::clickItem(m_view, test::visibleItem(sheet, "disputeSubmit"));
        QTRY_VERIFY(test::visibleItem(sheet, "disputeSubjectError"));
        QVERIFY(!test::saveScreenshotAtRest(m_view, file).isNull());
        test::clickItem(m_view, test::visibleItem(sheet, "sheetClose"));
        QTRY_VERIFY(!test::visibleItem(root, "RaiseDisputeBottomSheet"));
    }

private:
    void openOrder(const char *id)
    {
        Router::instance()->go(QStringLiteral("/labs"));
        Router::instance()->go(QStringLiteral("/labs/lab_3f9a/orders/") + QString::fromLatin1(id));
        QVERIFY(test::waitForItem(m_view.contentItem(), "orderContent", 10000));
    }
    // Scrolls the page so that the item is at its top.
    static void reveal(QQuickItem *item)
    {
        QQuickItem *flickable = item->parentItem();
        while (flickable && !flickable->inherits("QQuickFlickable"))
            flickable = flickable->parentItem();
        if (!flickable)
            return;
        QQuickItem *content = flickable->property("contentItem").value<QQuickItem *>();
        const double top = item->mapToItem(content, QPointF(0, 0)).y() - 16;
        const double most
            = std::max(0.0, flickable->property("contentHeight").toDouble() - flickable->height());
        flickable->setProperty("contentY", std::clamp(top, 0.0, most));
    }

    test::DemoBackend m_demo;
    test::LoopbackSession m_session{
        test::LoopbackOptions{.environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws"}};
    test::ViewWindow m_view{QSize(1280, 800)};
};

HALVO_VIEW_TEST_MAIN(OrderCardsScreenshotTest)
#include "test_ordercards_screenshot.moc"
