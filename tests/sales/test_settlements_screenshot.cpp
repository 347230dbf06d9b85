// Draws the settlement overview and list with the demo lab's settlements on a real display, wide,
// narrow and in the dark theme, and the configuration dialog, and keeps the pictures for people
// to look at.
#include "messagecapture.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// Takes pictures of the settlement overview and list, one per row of screens_data, and of the
// configuration dialog, whose values it also checks. Both tests open their page anew in the
// shared, once signed-in window and end by passing their captured messages to checkOwnWarnings,
// which fails on warnings from the settlement and report QML files.
class SettlementsScreenshotTest : public QObject {
    Q_OBJECT

    test::WindowDriver m_window;

    // A failing QVERIFY2 returns from this helper and not from the test that called it, so the
    // call belongs at the end of a test, where no further step depends on it. A warning naming
    // "/SettlementRow.qml" would count, while one from a file without these prefixes is left out.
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
        QVERIFY(m_window.start({}, test::WindowDriver::SignIn::StoredSession));
    }

    // Also closes the configuration dialog when a failed check ends its test before the close
    // button is clicked.
    void cleanup() { m_window.closePopups(); }

    void screens_data()
    {
        // The "ready" column names an item that must be found before the picture is taken. The
        // rows use a settlement's own row for this, not the page around it, so the picture has
        // data in it.
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("ready");
        QTest::addColumn<test::Look>("look");
        QTest::addColumn<QString>("file");
        const QString overview = QStringLiteral("/labs/lab_3f9a/settlements");
        const QString list = overview + QStringLiteral("/list");
        const test::Look wide{"wide", QSize(1280, 800)};
        const test::Look narrow{"narrow", QSize(420, 900)};
        const test::Look dark{"dark", QSize(1280, 800), true};
        QTest::newRow("overview wide")
            << overview << "recentRow:stl_028" << wide << "settlements_overview_wide.png";
        QTest::newRow("overview tablet")
            << overview << "recentRow:stl_028" << test::Look{"tablet", QSize(820, 900)}
            << "settlements_overview_tablet.png";
        QTest::newRow("overview narrow")
            << overview << "recentRow:stl_028" << narrow << "settlements_overview_narrow.png";
        QTest::newRow("overview dark")
            << overview << "recentRow:stl_028" << dark << "settlements_overview_dark.png";
        QTest::newRow("list wide") << list << "settlementRow:stl_028" << wide << "settlements_list_wide.png";
        QTest::newRow("list narrow") << list << "settlementRow:stl_028" << narrow
                                     << "settlements_list_narrow.png";
        QTest::newRow("list dark") << list << "settlementRow:stl_028" << dark << "settlements_list_dark.png";
    }
    void screens()
    {
        QFETCH(QString, location);
        QFETCH(QString, ready);
        QFETCH(test::Look, look);
        QFETCH(QString, file);
        test::MessageCapture capture;
        QVERIFY(m_window.goAnew(location, look));
        QVERIFY(m_window.item(ready));
        // The window outlives the row, so the pointer is put in a known place each time; for the
        // 420 by 900 look that is (418, 898).
        QTest::mouseMove(
            &m_window.view(), QPoint(look.size.width() - 2, look.size.height() - 2)); // nothing hovered
        QVERIFY(m_window.shoot(file));
        checkOwnWarnings(capture);
    }

    void configurationDialog()
    {
        test::MessageCapture capture;
        QVERIFY(m_window.goAnew(
            QStringLiteral("/labs/lab_3f9a/settlements"), test::Look{"wide", QSize(1280, 800)}));
        QVERIFY(m_window.click("configurationButton"));
        QObject *dialog = m_window.popup("settlementConfigDialog");
        QVERIFY(dialog);
        // The searches below start from the dialog's content, which keeps items of the page behind
        // it out of the counts.
        QQuickItem *content = test::popupItem(dialog);
        QCOMPARE(test::visibleItems(content, "configEntry").size(), 10);
        QStringList values;
        for (QQuickItem *value : test::visibleItems(content, "configValue"))
            values << value->property("text").toString();
        // Compares the first four values in the order visibleItems returns them; the other entries
        // are covered by the count of 10 above.
        QCOMPARE(values.mid(0, 4), (QStringList{"7", "12.5", "500", "Yes"}));
        QTest::mouseMove(&m_window.view(), QPoint(2, 2));
        QVERIFY(m_window.shoot(QStringLiteral("settlements_configuration.png")));
        // Closed by its own button and not left to cleanup, so the button is tested too and
        // warnings raised while closing reach the check below.
        QVERIFY(m_window.click("closeConfiguration", content));
        QTRY_VERIFY(!dialog->property("visible").toBool());
        checkOwnWarnings(capture);
    }
};

HALVO_VIEW_TEST_MAIN(SettlementsScreenshotTest)
#include "test_settlements_screenshot.moc"
