// Draws one settlement of the demo lab on a real display: the one the lab owes wide, at 600,
// narrow and in the dark theme, with the payment dialog open, and a completed one with its
// documents sent; the pictures are kept for people to look at.
#include "messagecapture.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// Opens the page of one settlement per row of screens_data, in the row's look, and opens the
// payment dialog on top if the row asks for it. It then moves the pointer out of the way, takes
// the picture and fails on warnings from the page's own QML files. The window and its session are
// shared by the rows, so cleanup has to close what a row leaves open.
class SettlementDetailScreenshotTest : public QObject {
    Q_OBJECT

    test::WindowDriver m_window;

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start({}, test::WindowDriver::SignIn::StoredSession));
    }

    // Runs after each row, even one that a failed check ended early, so a payment dialog is not
    // carried into the next picture.
    void cleanup() { m_window.closePopups(); }

    void screens_data()
    {
        QTest::addColumn<QString>("settlement");
        QTest::addColumn<test::Look>("look");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<QString>("file");
        QTest::newRow("owed wide") << "stl_027" << test::Look{"wide", QSize(1280, 1500)} << false
                                   << "settlement_detail_wide.png";
        QTest::newRow("owed at 600") << "stl_027" << test::Look{"600", QSize(600, 1900)} << false
                                     << "settlement_detail_600.png";
        QTest::newRow("owed narrow") << "stl_027" << test::Look{"narrow", QSize(400, 2000)} << false
                                     << "settlement_detail_narrow.png";
        QTest::newRow("owed dark") << "stl_027" << test::Look{"dark", QSize(1280, 1500), true} << false
                                   << "settlement_detail_dark.png";
        QTest::newRow("payment dialog") << "stl_027" << test::Look{"wide", QSize(1280, 800)} << true
                                        << "settlement_detail_payment_dialog.png";
        // A row with the dialog needs a settlement whose page offers enterPaymentDetails, because
        // screens() clicks that button to open it.
        QTest::newRow("payment dialog narrow dark")
            << "stl_016" << test::Look{"narrow dark", QSize(400, 800), true} << true
            << "settlement_detail_payment_dialog_narrow_dark.png";
        QTest::newRow("completed wide") << "stl_012" << test::Look{"wide", QSize(1280, 1400)} << false
                                        << "settlement_detail_completed_wide.png";
    }
    void screens()
    {
        QFETCH(QString, settlement);
        QFETCH(test::Look, look);
        QFETCH(bool, dialog);
        QFETCH(QString, file);
        test::MessageCapture capture;
        // The id completes the location, for example /labs/lab_3f9a/settlements/stl_027. The
        // capture already exists by now, so warnings from building the page are counted.
        QVERIFY(m_window.goAnew(QStringLiteral("/labs/lab_3f9a/settlements/") + settlement, look));
        QVERIFY(m_window.item("settlementDetailContent"));
        if (dialog) {
            QVERIFY(m_window.click("enterPaymentDetails"));
            QVERIFY(m_window.popup("paymentDialog"));
        }
        // Done after the dialog has opened, just before the picture. For a 1280 by 1500 look the
        // pointer goes to (1278, 1498), two pixels inside the corner.
        QTest::mouseMove(
            &m_window.view(), QPoint(look.size.width() - 2, look.size.height() - 2)); // nothing hovered
        QVERIFY(m_window.shoot(file));
        // The dialog is still open here, as cleanup runs later, so warnings raised by closing it
        // are not part of this check.
        const QStringList own = capture.warnings().filter(
            QRegularExpression(QStringLiteral("/(LabSettlement|Settlement|Report)\\w*\\.qml")));
        QVERIFY2(own.isEmpty(), qPrintable(own.join('\n')));
    }
};

HALVO_VIEW_TEST_MAIN(SettlementDetailScreenshotTest)
#include "test_settlementdetail_screenshot.moc"
