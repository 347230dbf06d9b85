// Pictures of the Holidays panel, both pickers, the availability card and its dialog against the
// demo world: wide and narrow in the light theme, and wide in the dark one.

#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// A single data-driven test walks one window, shared by all rows, to a scene, waits until the
// named items are there and saves a picture. Each step sits in QVERIFY, which leaves the function
// when it fails, so no picture of a half-built scene is written.
class HolidaysScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start({}, test::WindowDriver::SignIn::StoredSession));
    }

    // QtTest calls this after each row, also a failed one, so a dialog or picker left open does
    // not lie over the next row's scene.
    void cleanup() { m_window.closePopups(); }

    void pictures_data()
    {
        // pictures() fetches the columns as `scene` and `look`. A scene added here also needs its
        // own path through the branches there, or it ends up as the availability dialog.
        test::addLookRows({"holidays", "datepicker", "card", "dialog", "timepicker"}, test::standardLooks());
    }

    void pictures()
    {
        QFETCH(QString, scene);
        QFETCH(test::Look, look);
        QVERIFY(m_window.useLook(look));
        const QString lab = test::DemoBackend::account().labId;
        if (scene == u"holidays" || scene == u"datepicker") {
            QVERIFY(m_window.go(QStringLiteral("/labs/%1/settings").arg(lab)));
            // Ten card titles mean the settings page is complete. Adding or removing a card
            // changes this count.
            QTRY_COMPARE_WITH_TIMEOUT(
                test::visibleItems(m_window.root(), "settingsCardTitle").size(), 10, 10000);
            QVERIFY(m_window.click(QStringLiteral("settingsCard:Holidays")));
            QVERIFY(m_window.item(QStringLiteral("holidayWeekday:MONDAY")));
            if (scene == u"holidays") {
                QVERIFY(m_window.click(QStringLiteral("holidayWeekday:SATURDAY"))); // an unsaved tick
                QVERIFY(m_window.item(QStringLiteral("saveWeeklyHolidays")));
            } else {
                QVERIFY(m_window.click(QStringLiteral("addHoliday")));
                QVERIFY(m_window.popup(QStringLiteral("datePickerDialog")));
            }
        } else {
            QVERIFY(m_window.go(QStringLiteral("/labs/") + lab));
            QVERIFY(m_window.item(QStringLiteral("availabilityTitle"), nullptr, 15000));
            if (scene != u"card") {
                // The dialog and timepicker rows share these steps, so the dialog picture also
                // shows Custom chosen.
                QVERIFY(m_window.click(QStringLiteral("availabilitySettings")));
                QVERIFY(m_window.popup(QStringLiteral("availabilityUpdateDialog")));
                QVERIFY(m_window.click(QStringLiteral("availabilityStatus:TEMPORARILY_UNAVAILABLE")));
                QVERIFY(m_window.click(QStringLiteral("durationPreset:CUSTOM")));
                QVERIFY(m_window.item(QStringLiteral("availabilityPickTime")));
                if (scene == u"timepicker") {
                    QVERIFY(m_window.click(QStringLiteral("availabilityPickTime")));
                    QVERIFY(m_window.popup(QStringLiteral("timePickerDialog")));
                }
            }
        }
        QVERIFY(m_window.shoot("holidays_" + scene + "_" + look.name + ".png"));
    }

private:
    test::WindowDriver m_window;
};

HALVO_VIEW_TEST_MAIN(HolidaysScreenshotTest)
#include "test_holidays_screenshot.moc"
