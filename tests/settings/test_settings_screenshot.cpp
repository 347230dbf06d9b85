// Pictures of the lab settings page against the demo world: wide and narrow, light and dark, and
// the Departments and Order Configuration panels open in the settings dialog.

#include "settings/labsettingsscreenstate.h"

#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// Takes one picture per data row. A row names the look, the card to open and the file to write;
// pictures() goes to the settings page anew in that look, waits until the page is complete, opens
// the card if there is one, and shoots. The window and its stored session are shared by all rows.
class SettingsScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start({}, test::WindowDriver::SignIn::StoredSession));
    }

    void cleanup() { m_window.closePopups(); }

    void pictures_data()
    {
        // The rows below stream their values in this column order, and QFETCH finds them by these
        // names.
        QTest::addColumn<test::Look>("look");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("file");
        // Each pass adds four rows, so the two themes give eight pictures; the three rows after
        // the loop are extra.
        for (bool dark : {false, true}) {
            const QString name = dark ? QStringLiteral("dark") : QStringLiteral("light");
            const test::Look page{name, QSize(1280, 800), dark};
            const test::Look panel{name, QSize(1280, 900), dark};
            // An empty card means the page alone, with no dialog opened.
            QTest::newRow(qPrintable("wide " + name)) << page << ""
                                                      << "settings_wide_" + name + ".png";
            QTest::newRow(qPrintable("narrow " + name)) << test::Look{name, QSize(480, 800), dark} << ""
                                                        << "settings_narrow_" + name + ".png";
            QTest::newRow(qPrintable("departments " + name)) << panel << "Departments"
                                                             << "settings_departments_" + name + ".png";
            QTest::newRow(qPrintable("order configuration " + name))
                << panel << "Order Configuration"
                << "settings_order_configuration_" + name + ".png";
        }
        const test::Look narrow{"narrow light", QSize(480, 800)};
        QTest::newRow("departments narrow") << narrow << "Departments"
                                            << "settings_departments_narrow_light.png";
        QTest::newRow("order configuration narrow") << narrow << "Order Configuration"
                                                    << "settings_order_configuration_narrow_light.png";
        // This card has no wait of its own in pictures(), which only checks that the dialog is
        // there.
        QTest::newRow("holidays") << test::Look{"light", QSize(1280, 800)} << "Holidays"
                                  << "settings_holidays_light.png";
    }

    void pictures()
    {
        QFETCH(test::Look, look);
        QFETCH(QString, card);
        QFETCH(QString, file);
        QVERIFY(m_window.goAnew(
            QStringLiteral("/labs/%1/settings").arg(test::DemoBackend::account().labId), look));
        QQuickItem *screen = m_window.item("LabSettingsScreen");
        QVERIFY(screen);
        // Waits for all ten card titles, so that a half-built page is not pictured.
        QTRY_COMPARE(test::visibleItems(m_window.root(), "settingsCardTitle").size(), 10);
        if (!card.isEmpty()) {
            auto *state = screen->findChild<LabSettingsScreenState *>();
            QVERIFY(state);
            // The lab must be loaded before the click, or the panel could open without its data.
            QTRY_VERIFY_WITH_TIMEOUT(state->hasLab(), 10000);
            QVERIFY(m_window.click("settingsCard:" + card));
            QVERIFY(m_window.item("settingsDialog"));
            // The dialog can be visible before its content, so these two panels also wait for an
            // item inside them.
            if (card == u"Departments")
                QVERIFY(m_window.item("departmentTile:PATHOLOGY"));
            else if (card == u"Order Configuration")
                QVERIFY(m_window.item("orderConfigCards"));
        }
        QVERIFY(m_window.shoot(file));
    }

private:
    test::WindowDriver m_window;
};

HALVO_VIEW_TEST_MAIN(SettingsScreenshotTest)
#include "test_settings_screenshot.moc"
