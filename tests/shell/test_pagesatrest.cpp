// Every routed page of the demo world comes to rest in the real window: once its content is
// there, the window swaps no frame for a second. The pages are visited one after another in one
// window, as a user moves between them, so that pages kept lower in a stack are under test too.

#include "mapswindow.h"
#include "restcheck.h"
#include "windowdriver.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QtTest>

using namespace halvo;

class PagesAtRestTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::loadWebEngineModule();
        // A focused field's caret blinks by design; the check is about what runs by itself.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
        QVERIFY(m_window.startSignedOut());
    }

    // The check itself: a window with an endless animation never comes to rest, and the check
    // names what runs.
    void endlessAnimationIsFound()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nWindow { width: 80; height: 80; visible: true\n"
                          "Rectangle { objectName: \"pulse\"; width: 40; height: 40; color: \"red\"\n"
                          "NumberAnimation on rotation { from: 0; to: 360; duration: 500;"
                          " loops: Animation.Infinite } } }",
            QUrl());
        std::unique_ptr<QObject> made(component.create());
        auto *window = qobject_cast<QQuickWindow *>(made.get());
        QVERIFY2(window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const test::RestCheck rest = test::waitForRest(*window, 1000, 2500);
        QVERIFY(!rest.atRest);
        QVERIFY(rest.frames > 0);
        QVERIFY2(rest.describe().contains("NumberAnimation in pulse"), qPrintable(rest.describe()));
    }

    void signedOutPageComesToRest_data()
    {
        pages({"/login LoginScreen usernameInput", "/signup SignupScreen firstName",
            "/auth/forgot-password ForgotPasswordScreen methodBox"});
    }
    void signedOutPageComesToRest() { visitAndRest(); }

    void signIn() { QVERIFY(m_window.signInThroughLoginPage()); }

    void shellPageComesToRest_data() { pages(test::shellPageRows()); }
    void shellPageComesToRest() { visitAndRest(); }

private:
    // Rows of "location page content": the page's view and an item that shows once its data is in
    // (the page's own name for a page without data).
    static void pages(const QStringList &rows)
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("content");
        for (const QString &row : rows) {
            const QStringList parts = row.split(QLatin1Char(' '));
            QTest::newRow(qPrintable(parts.at(0))) << parts.at(0) << parts.at(1) << parts.at(2);
        }
    }

    void visitAndRest()
    {
        QFETCH(QString, location);
        QFETCH(QString, page);
        QFETCH(QString, content);
        QVERIFY(m_window.go(location));
        QQuickItem *view = m_window.item(page);
        QVERIFY(view);
        if (content != page)
            QVERIFY(m_window.item(content, view, 15000));
        const test::RestCheck rest = test::waitForRest(m_window.view());
        QVERIFY2(rest.atRest, qPrintable(rest.describe()));
    }

    test::WindowDriver m_window{
        QSize(1280, 800), test::demoMaps(QStringLiteral("TRACKER_MAP_ID=demo-tracker-map"))};
};

HALVO_WEB_VIEW_TEST_MAIN(PagesAtRestTest)
#include "test_pagesatrest.moc"
