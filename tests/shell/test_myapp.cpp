#include "backend/realtime/websocketservice.h"
#include "shell/startup/appmodule.h"
#include "shell/startup/myappstate.h"

#include "awaittask.h"
#include "messagecapture.h"

#include <QQuickWindow>
#include <QtTest>

using namespace halvo;

// The root view's state: the real-time service gets the notification list, and the automatic
// update check runs once after the first frame and fails silently.
class MyAppTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        AppModule::prepareProcess();
    }

    void handsTheNotificationListToTheRealTimeService()
    {
        MyAppState state;
        QCOMPARE(WebSocketService::instance().notifications(), MyAppState::notifications());
        QCOMPARE(state.title(), "Halvo Provider");
    }

    // Without a backend to ask, the application's own check fails (and the start-up swallows it).
    void theApplicationCheckFailsWithoutABackend()
    {
        QVERIFY_THROWS_EXCEPTION(
            std::exception, test::await(checkForUpdateAuto(AppModule::applicationVersion())));
    }

    void checksOnceAfterTheFirstFrame()
    {
        MyAppState state;
        QStringList versions;
        state.setUpdateCheck(
            [&versions](QString version, QPointer<QObject>) -> QCoro::Task<std::optional<UpdateInfo>> {
                versions << version;
                UpdateInfo info;
                info.latestVersion = QStringLiteral("9.9.9");
                info.mandatory = true;
                co_return info;
            });
        QSignalSpy offers(&state, &MyAppState::updateAvailable);
        QQuickWindow window;
        state.setWindow(&window);
        QVERIFY(versions.isEmpty());
        window.resize(200, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(offers.size(), 1);
        QCOMPARE(versions, QStringList{AppModule::applicationVersion()});
        QCOMPARE(offers.at(0).at(0).value<UpdateInfo>().latestVersion, "9.9.9");
        QCOMPARE(offers.at(0).at(0).value<UpdateInfo>().mandatory, true);
        // Later frames start nothing.
        window.requestUpdate();
        QTest::qWait(100);
        state.firstFrameDrawn();
        QCOMPARE(versions.size(), 1);
    }

    void failuresAreSwallowed()
    {
        test::MessageCapture capture;
        MyAppState state;
        state.setUpdateCheck([](QString, QPointer<QObject>) -> QCoro::Task<std::optional<UpdateInfo>> {
            throw std::runtime_error("release check failed");
            co_return std::nullopt;
        });
        QSignalSpy offers(&state, &MyAppState::updateAvailable);
        state.firstFrameDrawn();
        QTest::qWait(20);
        QVERIFY(state.updateCheckStarted());
        QCOMPARE(offers.size(), 0);
        // Nothing of the check's own; the real-time service of an earlier window may still log.
        const QStringList own = capture.all().filter(
            QRegularExpression(QStringLiteral("^(?!WebSocket|Secure storage|App Resumed)")));
        QVERIFY2(own.isEmpty(), qPrintable(own.join(u'\n')));
    }

    void nothingFoundOffersNothing()
    {
        {
            MyAppState state;
            QSignalSpy offers(&state, &MyAppState::updateAvailable);
            state.firstFrameDrawn();
            QTest::qWait(20);
            QCOMPARE(offers.size(), 0);
        }
        // The check, still waiting for a session, ends once the state has gone.
        QCoreApplication::sendPostedEvents();
    }
};

QTEST_MAIN(MyAppTest)
#include "test_myapp.moc"
