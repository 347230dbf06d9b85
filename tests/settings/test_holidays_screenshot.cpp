// Pictures of the Holidays panel, both pickers, the availability card and its dialog against the
// demo world: wide and narrow in the light theme, and wide in the dark one.

#include "backend/loginresponse.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "loopbacksession.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

#include <tuple>

using namespace halvo;

class HolidaysScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        m_session.useBaseUrl(m_demo.baseUrl());
        m_session.useEndpoints(test::DemoBackend::demoFixture(QStringLiteral("appconfig.json")));
        const LoginResponse record = LoginResponse::fromJson(m_demo.signInRecord());
        m_session.storeRecord(record);
        m_session.signIn(record->token);
    }

    void pictures_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("theme");
        QTest::addColumn<QString>("scene");
        const QList<std::tuple<QSize, int, QString>> looks{{QSize(1280, 800), 0, "wide_light"},
            {QSize(480, 800), 0, "narrow_light"}, {QSize(1280, 800), 1, "wide_dark"}};
        for (const QString scene : {"holidays", "datepicker", "card", "dialog", "timepicker"})
            for (const auto &[size, theme, look] : looks)
                QTest::newRow(qPrintable(scene + " " + look)) << size << theme << scene + "_" + look;
    }

    void pictures()
    {
        QFETCH(QSize, size);
        QFETCH(int, theme);
        QFETCH(QString, scene);
        ThemeController::instance()->setChoice(theme);
        Router::instance()->go(QStringLiteral("/nowhere")); // a fresh shell for every picture
        test::ViewWindow view(size);
        QCOMPARE(view.loadRoot(), QString());
        const QString lab = test::DemoBackend::account().labId;
        QVERIFY(view.showExposed());
        QQuickItem *root = view.contentItem();
        // Dialogs are popups, not items: wait until the one named is open.
        const auto opened = [&](const QString &name) {
            return QTest::qWaitFor(
                [&] {
                    return test::popupOpened(test::popupNamed(root, name));
                },
                10000);
        };
        const auto click = [&](const QString &name) {
            QQuickItem *item = test::waitForItem(root, name, 10000);
            QVERIFY2(item, qPrintable(name));
            QTest::qWait(300);
            test::clickItem(view, item);
        };
        if (scene.startsWith(u"holidays") || scene.startsWith(u"datepicker")) {
            Router::instance()->go(QStringLiteral("/labs/%1/settings").arg(lab));
            QTRY_COMPARE_WITH_TIMEOUT(test::visibleItems(root, "settingsCardTitle").size(), 10, 10000);
            click("settingsCard:Holidays");
            QVERIFY(test::waitForItem(root, "holidayWeekday:MONDAY", 10000));
            if (scene.startsWith(u"holidays")) {
                click("holidayWeekday:SATURDAY"); // an unsaved tick shows the save button
                QVERIFY(test::waitForItem(root, "saveWeeklyHolidays"));
            } else {
                click("addHoliday");
                QVERIFY(opened("datePickerDialog"));
            }
        } else {
            Router::instance()->go(QStringLiteral("/labs/") + lab);
            QVERIFY(test::waitForItem(root, "availabilityTitle", 15000));
            if (!scene.startsWith(u"card")) {
                click("availabilitySettings");
                QVERIFY(opened("availabilityUpdateDialog"));
                click("availabilityStatus:TEMPORARILY_UNAVAILABLE");
                click("durationPreset:CUSTOM");
                QVERIFY(test::waitForItem(root, "availabilityPickTime"));
                if (scene.startsWith(u"timepicker")) {
                    click("availabilityPickTime");
                    QVERIFY(opened("timePickerDialog"));
                }
            }
        }
        QVERIFY(!test::saveScreenshot(view, "holidays_" + scene + ".png", 800).isNull());
    }

private:
    test::DemoBackend m_demo;
    test::LoopbackSession m_session;
};

QTEST_MAIN(HolidaysScreenshotTest)
#include "test_holidays_screenshot.moc"
