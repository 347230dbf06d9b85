// Draws the settlement overview and list with the demo lab's settlements on a real display, wide,
// narrow and in the dark theme, and the configuration dialog, and keeps the pictures for people
// to look at.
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

class SettlementsScreenshotTest : public QObject {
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
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("ready");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        const QString overview = QStringLiteral("/labs/lab_3f9a/settlements");
        const QString list = overview + QStringLiteral("/list");
        QTest::newRow("overview wide") << overview << "recentRow:stl_028" << QSize(1280, 800) << false
                                       << "settlements_overview_wide.png";
        QTest::newRow("overview tablet") << overview << "recentRow:stl_028" << QSize(820, 900) << false
                                         << "settlements_overview_tablet.png";
        QTest::newRow("overview narrow") << overview << "recentRow:stl_028" << QSize(420, 900) << false
                                         << "settlements_overview_narrow.png";
        QTest::newRow("overview dark")
            << overview << "recentRow:stl_028" << QSize(1280, 800) << true << "settlements_overview_dark.png";
        QTest::newRow("list wide") << list << "settlementRow:stl_028" << QSize(1280, 800) << false
                                   << "settlements_list_wide.png";
        QTest::newRow("list narrow") << list << "settlementRow:stl_028" << QSize(420, 900) << false
                                     << "settlements_list_narrow.png";
        QTest::newRow("list dark") << list << "settlementRow:stl_028" << QSize(1280, 800) << true
                                   << "settlements_list_dark.png";
    }
    void screens()
    {
        QFETCH(QString, location);
        QFETCH(QString, ready);
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        QFETCH(QString, file);
        ThemeController::instance()->setChoice(int(dark ? ThemeState::dark : ThemeState::light));
        test::MessageCapture capture;
        test::ViewWindow view(size);
        QCOMPARE(view.loadRoot(), QString());
        Router::instance()->go(location);
        QVERIFY(view.showExposed());
        QVERIFY(test::waitForItem(view.rootObject(), ready, 8000));
        QTest::mouseMove(&view, QPoint(size.width() - 2, size.height() - 2)); // nothing hovered
        QVERIFY(!test::saveScreenshotAtRest(view, file).isNull());
        checkOwnWarnings(capture);
    }

    void configurationDialog()
    {
        test::MessageCapture capture;
        test::ViewWindow view(QSize(1280, 800));
        QCOMPARE(view.loadRoot(), QString());
        Router::instance()->go(QStringLiteral("/labs/lab_3f9a/settlements"));
        QVERIFY(view.showExposed());
        QQuickItem *button = test::waitForItem(view.rootObject(), "configurationButton", 8000);
        QVERIFY(button);
        test::clickItem(view, button);
        QObject *dialog = test::popupNamed(view.rootObject(), "settlementConfigDialog");
        QVERIFY(dialog);
        QTRY_VERIFY(test::popupOpened(dialog));
        QQuickItem *content = test::popupItem(dialog);
        QCOMPARE(test::visibleItems(content, "configEntry").size(), 10);
        QStringList values;
        for (QQuickItem *value : test::visibleItems(content, "configValue"))
            values << value->property("text").toString();
        QCOMPARE(values.mid(0, 4), (QStringList{"7", "12", "500", "Yes"}));
        QTest::mouseMove(&view, QPoint(2, 2));
        QVERIFY(!test::saveScreenshotAtRest(view, QStringLiteral("settlements_configuration.png")).isNull());
        test::clickItem(view, test::visibleItem(content, "closeConfiguration"));
        QTRY_VERIFY(!dialog->property("visible").toBool());
        checkOwnWarnings(capture);
    }
};

QTEST_MAIN(SettlementsScreenshotTest)
#include "test_settlements_screenshot.moc"
