// A session the server no longer takes, against the loopback backend: a 401 to a request that
// went with the stored token ends the session locally (no call to the server, nothing sent
// again) and opens the sign-in page with its notice; other refusals leave the session alone.

#include "backend/apiservice.h"
#include "backend/auth/sessionend.h"
#include "backend/localstorage.h"
#include "shell/routing/router.h"
#include "shell/signin/loginscreenstate.h"

#include "awaittask.h"
#include "loopbacksession.h"

#include <QSignalSpy>
#include <QtTest>

#include <optional>
#include <vector>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

const QString kLab = QStringLiteral("/lab/v1/labs/L1");
const QString kSignIn = QStringLiteral("/user/auth/v1/signin");
const QString kLogout = QStringLiteral("/user/auth/v1/logout");

} // namespace

class SessionEndTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session;
    test::FakeBackend &m_server = m_session.server();

    int sentTo(const QString &path)
    {
        int count = 0;
        for (const test::RecordedRequest &r : m_server.requests())
            count += r.path == path ? 1 : 0;
        return count;
    }

private slots:
    void init()
    {
        m_session.clearServer();
        m_session.clearStore();
        SessionEnd::takeNotice();
        Router::instance()->go(QStringLiteral("/labs"));
    }

    void refusals_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("calls"); // sent at once
        QTest::addColumn<bool>("signingOut");
        QTest::addColumn<bool>("ends");
        QTest::newRow("token refused") << true << kLab << 401 << 1 << false << true;
        QTest::newRow("two refused at once end it once") << true << kLab << 401 << 2 << false << true;
        QTest::newRow("no session stored") << false << kLab << 401 << 1 << false << false;
        QTest::newRow("forbidden is no end") << true << kLab << 403 << 1 << false << false;
        QTest::newRow("a path sent without the token") << true << kSignIn << 401 << 1 << false << false;
        QTest::newRow("refused while signing out") << true << kLab << 401 << 1 << true << false;
    }
    void refusals()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(int, calls);
        QFETCH(bool, signingOut);
        QFETCH(bool, ends);
        // A token of its own each time: an ended token's late answers end nothing more.
        if (signedIn)
            m_session.signIn(QStringLiteral("tok-") + QString::fromLatin1(QTest::currentDataTag()));
        m_server.on("GET", path).reply(status, {{"success", false}, {"message", "Unauthorized"}});
        m_server.on("POST", kLogout).reply(200, {{"success", true}, {"message", "bye"}});
        Router *router = Router::instance();
        QSignalSpy moves(router, &Router::stackChanged);
        std::optional<SessionEnd::Signing> signing;
        if (signingOut)
            signing.emplace();

        ApiService api;
        std::vector<QCoro::Task<ApiResponse<Json>>> running;
        for (int i = 0; i < calls; ++i)
            running.push_back(api.get(path));
        for (QCoro::Task<ApiResponse<Json>> &call : running) {
            const ApiResponse<Json> answer = test::await(std::move(call));
            QVERIFY(!answer.success);
        }
        QTRY_VERIFY(!SessionEnd::ending());
        QTest::qWait(50);

        // Nothing is sent again, and the server is not asked to end the session.
        QCOMPARE(sentTo(path), calls);
        QCOMPARE(sentTo(kLogout), 0);
        QCOMPARE(test::await(LocalStorage::getToken()).has_value(), signedIn && !ends);
        QCOMPARE(router->currentLocation(), ends ? QStringLiteral("/login") : QStringLiteral("/labs"));
        QCOMPARE(moves.size(), ends ? 1 : 0);
        // The sign-in page tells why, once.
        LoginScreenState login;
        QCOMPARE(login.errorText(), ends ? SessionEnd::noticeText() : QString());
        LoginScreenState again;
        QCOMPARE(again.errorText(), QString());
    }
};

QTEST_MAIN(SessionEndTest)
#include "test_sessionend.moc"
