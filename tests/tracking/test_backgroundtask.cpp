// The background location uploader with a fake position source and short waits: the attempts
// and their lines, the single retry timer, a missing user id, the body sent to the location
// service, and the worker thread with its own configuration.

#include "backend/environment.h"
#include "backend/locationtrackerprovider.h"
#include "tracking/backgroundtaskhandler.h"

#include "awaittask.h"
#include "demobackend.h"
#include "loopbacksession.h"
#include "messagecapture.h"

#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// Drives the background location handler and its runner against a loopback server, with the
// position, the permissions and the user id supplied by lambdas. A case builds its options, calls
// onStart() and then onRepeatEvent(), and judges the result by three things: the captured log
// lines, the PUT requests the server recorded and the state of the retry timer. The position
// lambda shares two counters with the cases, which is how a case sets the number of failures and
// sees the number of attempts, even while a retry timer is running.
const QString kUpdate = QStringLiteral("/tracking/v1/location/update/usr_ph_21");

DevicePosition fix()
{
    DevicePosition p;
    p.latitude = 12.9719;
    p.longitude = 77.6412;
    p.accuracy = 6.0;
    return p;
}

} // namespace

class TestBackgroundTask : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session{test::DemoBackend::demoFixture(QStringLiteral("appconfig.json"))};
    QTemporaryFile m_env;
    // Read by the position lambda at each call, so a case can change it while a handler is alive:
    // setting it to 0 makes the next attempt succeed.
    int m_failuresLeft = 0;
    int m_attempts = 0;

    test::FakeBackend &server() { return m_session.server(); }

    int count(const QString &path)
    {
        int n = 0;
        for (const test::RecordedRequest &r : server().requests())
            n += r.path == path ? 1 : 0;
        return n;
    }

    // Fails `failures` times, then gives the fix.
    BackgroundTaskHandler::Options options(int failures, bool withUser = true)
    {
        // The counters belong to the fixture, not to the options, so each call of options() starts
        // them afresh for the handler about to be built.
        m_failuresLeft = failures;
        m_attempts = 0;
        BackgroundTaskHandler::Options o;
        o.attemptWait = std::chrono::milliseconds(20);
        o.retryInterval = std::chrono::milliseconds(60);
        // With failures = 2 the first and second calls throw LocationError and the third returns
        // the fix, leaving m_attempts at 3.
        o.position = [this]() -> QCoro::Task<DevicePosition> {
            ++m_attempts;
            if (m_failuresLeft > 0) {
                --m_failuresLeft;
                throw LocationError(QStringLiteral("No position was received in time."));
            }
            co_return fix();
        };
        o.permissions = []() -> QCoro::Task<> {
            co_return;
        };
        // withUser is captured by value because the lambda runs long after options() has returned.
        o.userId = [withUser]() -> QCoro::Task<QString> {
            if (!withUser)
                throw std::runtime_error("No user data found");
            co_return QStringLiteral("usr_ph_21");
        };
        return o;
    }

private slots:
    void init()
    {
        m_session.reset();
        // The worker's configuration reads the environment asset itself.
        m_env.setFileTemplate(QDir::tempPath() + "/halvo-env-XXXXXX");
        QVERIFY(m_env.open());
        // The same file object serves all cases, so the text of the previous case is dropped
        // before the new address is written. The flush below matters too: the file is read again
        // by its name, not through this object.
        m_env.resize(0);
        m_env.write(("API_BASE_URL=" + server().baseUrl() + "\n").toUtf8());
        m_env.flush();
        Environment::setEnvPath(m_env.fileName());
        m_session.signIn();
        // The default answer for an upload; refusedUploadIsNotRetried() registers its own for the
        // same path.
        server().on("PUT", kUpdate).reply(200, {{"success", true}, {"message", "Location updated"}});
    }

    void successAtTheThirdAttempt()
    {
        // Two failures are one fewer than the three attempts a repeat makes, so the last attempt
        // still succeeds and exactly two "retrying" lines are expected.
        BackgroundTaskHandler handler(options(2));
        test::MessageCapture capture;
        test::await(handler.onStart(QDateTime::currentDateTime(), QStringLiteral("developer")));
        QCOMPARE(handler.userId(), std::optional<QString>(QStringLiteral("usr_ph_21")));
        QVERIFY(capture.contains(QStringLiteral("Task started at ")));
        test::await(handler.onRepeatEvent(QDateTime::currentDateTime()));
        QCOMPARE(m_attempts, 3);
        const QStringList lines = capture.all();
        QVERIFY(lines.contains(QStringLiteral("Background AppConfig loaded.")));
        QVERIFY(lines.contains(QStringLiteral("Location fetch failed, retrying... attempt #1")));
        QVERIFY(lines.contains(QStringLiteral("Location fetch failed, retrying... attempt #2")));
        QVERIFY(!lines.contains(QStringLiteral("Location fetch failed, retrying... attempt #3")));
        QVERIFY(
            capture.contains(QStringLiteral("Sending location data to backend: {\"userId\":\"usr_ph_21\"")));
        QCOMPARE(count(kUpdate), 1);
        const Json body = server().requests().last().json();
        QCOMPARE(body["coords"]["latitude"].get<double>(), 12.9719);
        QVERIFY(body["provider"] == "GPS");
        QCOMPARE(server().requests().last().header("Authorization"), QByteArray("Bearer tok-1"));
        // A repeat that succeeds within its own attempts creates no timer at all.
        QVERIFY(!handler.retryTimer());
    }

    void threeFailuresStartOneRetryTimer()
    {
        // 100 failures are far more than the case uses up, so each attempt fails until
        // m_failuresLeft is set to 0 below.
        BackgroundTaskHandler handler(options(100));
        test::await(handler.onStart(QDateTime::currentDateTime(), QStringLiteral("developer")));
        test::MessageCapture capture;
        test::await(handler.onRepeatEvent(QDateTime::currentDateTime()));
        QCOMPARE(m_attempts, 3);
        QVERIFY(capture.contains(
            QStringLiteral("Location or HTTP error: Failed to fetch location after 3 attempts.")));
        QVERIFY(handler.retryTimer() && handler.retryTimer()->isActive());
        const QTimer *first = handler.retryTimer();
        // Zeroed so that the wait below sees only new attempts. The second repeat is not awaited,
        // and the running timer makes attempts of its own, so the check is "at least 3" and not
        // "exactly 3".
        m_attempts = 0;
        handler.onRepeatEvent(QDateTime::currentDateTime());
        QTRY_VERIFY(m_attempts >= 3);
        // The same pointer shows that a second failed repeat keeps the existing timer and does not
        // add another beside it.
        QCOMPARE(handler.retryTimer(), first);
        QTRY_VERIFY(capture.contains(QStringLiteral("Retrying location fetch...")));
        QTRY_VERIFY(
            capture.contains(QStringLiteral("Retry failed: Failed to fetch location after 3 attempts.")));
        // Once a position comes, a tick stops the timer; nothing is sent from a retry.
        m_failuresLeft = 0;
        QTRY_VERIFY(capture.contains(QStringLiteral("Location fetched successfully on retry.")));
        // The timer object stays after the success; it is only stopped.
        QTRY_VERIFY(!handler.retryTimer()->isActive());
        QCOMPARE(count(kUpdate), 0);
    }

    // The error of the user id lookup leaves onStart() through the awaited task. A later repeat
    // still runs, but ends in the error line and the retry timer. Positions are available here (0
    // failures), so it is the missing id alone that keeps the upload from being sent.
    void missingUserIdFailsTheRepeat()
    {
        BackgroundTaskHandler handler(options(0, false));
        QString failure;
        try {
            test::await(handler.onStart(QDateTime::currentDateTime(), QStringLiteral("developer")));
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
        }
        QCOMPARE(failure, QStringLiteral("No user data found"));
        QVERIFY(!handler.userId());
        test::MessageCapture capture;
        test::await(handler.onRepeatEvent(QDateTime::currentDateTime()));
        QVERIFY(capture.contains(QStringLiteral("Location or HTTP error: ")));
        QVERIFY(handler.retryTimer() && handler.retryTimer()->isActive());
        QCOMPARE(count(kUpdate), 0);
    }

    // The retry timer is for a repeat that could not gather its data. When the server answers the
    // upload with 500, the repeat ends after that one PUT, with neither an error line nor a timer.
    void refusedUploadIsNotRetried()
    {
        server().on("PUT", kUpdate).reply(500, {{"success", false}, {"message", "Down"}});
        BackgroundTaskHandler handler(options(0));
        test::await(handler.onStart(QDateTime::currentDateTime(), QStringLiteral("developer")));
        test::MessageCapture capture;
        test::await(handler.onRepeatEvent(QDateTime::currentDateTime()));
        QCOMPARE(count(kUpdate), 1);
        QVERIFY(capture.contains(QStringLiteral("Sending location data to backend: ")));
        QVERIFY(!capture.contains(QStringLiteral("Location or HTTP error: ")));
        QVERIFY(!handler.retryTimer());
    }

    void workerRunsInItsOwnThread()
    {
        ForegroundTaskRunner runner(std::chrono::milliseconds(50));
        // The options are copied into the closure, so the handler is built from the closure's own
        // copy when the runner calls it. The handler goes to the runner as a raw pointer and is
        // not deleted here.
        auto entry = [o = options(0)] {
            ForegroundTaskRunner::setTaskHandler(new BackgroundTaskHandler(o));
        };
        runner.start(entry);
        QVERIFY(runner.isRunning());
        // The repeat interval is 50 ms, so several uploads may arrive before this check sees the
        // first.
        QTRY_VERIFY(count(kUpdate) >= 1);
        runner.stop();
        // Polled, since the worker may still be finishing when stop() returns. The case must not
        // end earlier, because the position lambda uses the fixture.
        QTRY_VERIFY(!runner.isRunning());
        QCOMPARE(QString::fromStdString(server().requests().last().json()["userId"].get<std::string>()),
            QStringLiteral("usr_ph_21"));
    }

    void trackingStatusIsFalseWhenNeverWritten() { QVERIFY(!LocationTrackerNotifier::checkTrackingStatus()); }
};

QTEST_GUILESS_MAIN(TestBackgroundTask)
#include "test_backgroundtask.moc"
