// Draws one settlement of the demo lab on a real display: the one the lab owes wide, at 600,
// narrow and in the dark theme, with the payment dialog open, and a completed one with its
// documents sent; the pictures are kept for people to look at.
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "messagecapture.h"
#include "splashhold.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class SettlementDetailScreenshotTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session;
    test::DemoBackend m_demo;

    static void checkOwnWarnings(const test::MessageCapture &capture)
    {
        const QStringList own = capture.warnings().filter(
            QRegularExpression(QStringLiteral("/(LabSettlement|Settlement|Report)\\w*\\.qml")));
        QVERIFY2(own.isEmpty(), qPrintable(own.join('\n')));
    }

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::holdSplash();
        test::useDemoSession(m_session, m_demo);
    }

    void cleanup() { ThemeController::instance()->setChoice(int(ThemeState::light)); }

    void screens_data()
    {
        QTest::addColumn<QString>("settlement");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<QString>("file");
        QTest::newRow("owed wide") << "stl_027" << QSize(1280, 1500) << false << false
                                   << "settlement_detail_wide.png";
        QTest::newRow("owed at 600") << "stl_027" << QSize(600, 1900) << false << false
                                     << "settlement_detail_600.png";
        QTest::newRow("owed narrow") << "stl_027" << QSize(400, 2000) << false << false
                                     << "settlement_detail_narrow.png";
        QTest::newRow("owed dark") << "stl_027" << QSize(1280, 1500) << true << false
                                   << "settlement_detail_dark.png";
        QTest::newRow("payment dialog")
            << "stl_027" << QSize(1280, 800) << false << true << "settlement_detail_payment_dialog.png";
        QTest::newRow("payment dialog narrow dark") << "stl_016" << QSize(400, 800) << true << true
                                                    << "settlement_detail_payment_dialog_narrow_dark.png";
        QTest::newRow("completed wide")
            << "stl_012" << QSize(1280, 1400) << false << false << "settlement_detail_completed_wide.png";
    }
    void screens()
    {
        QFETCH(QString, settlement);
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        QFETCH(bool, dialog);
        QFETCH(QString, file);
        ThemeController::instance()->setChoice(int(dark ? ThemeState::dark : ThemeState::light));
        test::MessageCapture capture;
        test::ViewWindow view(size);
        QCOMPARE(view.loadRoot(), QString());
        Router::instance()->go(QStringLiteral("/labs/lab_3f9a/settlements/") + settlement);
        QVERIFY(view.showExposed());
        QVERIFY(test::waitForItem(view.rootObject(), "settlementDetailContent", 8000));
        if (dialog) {
            QQuickItem *button = test::waitForItem(view.rootObject(), "enterPaymentDetails");
            QVERIFY(button);
            test::clickItem(view, button);
            QObject *popup = test::popupNamed(view.rootObject(), "paymentDialog");
            QVERIFY(popup);
            QTRY_VERIFY(test::popupOpened(popup));
        }
        QTest::mouseMove(&view, QPoint(size.width() - 2, size.height() - 2)); // nothing hovered
        QVERIFY(!test::saveScreenshotAtRest(view, file).isNull());
        checkOwnWarnings(capture);
    }
};

QTEST_MAIN(SettlementDetailScreenshotTest)
#include "test_settlementdetail_screenshot.moc"
