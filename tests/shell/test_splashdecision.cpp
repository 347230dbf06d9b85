#include "backend/localstorage.h"
#include "backend/securestore.h"
#include "shell/router.h"
#include "shell/routetable.h"
#include "shell/splashdecision.h"
#include "shell/splashservices.h"

#include "awaittask.h"
#include "isolatedsettings.h"
#include "messagecapture.h"

#include <QCoro/QCoroTimer>
#include <QDateTime>
#include <QSettings>
#include <QtTest>

using namespace halvo;

namespace {

QString jwt(qint64 exp)
{
    const QByteArray header = QByteArray("{\"alg\":\"HS256\"}").toBase64(QByteArray::Base64UrlEncoding);
    const QByteArray payload
        = QByteArray("{\"exp\":" + QByteArray::number(exp) + "}").toBase64(QByteArray::Base64UrlEncoding);
    return QString::fromLatin1(header + '.' + payload + ".c2ln");
}

const QString kRecord
    = QStringLiteral("{\"token\":\"t\",\"type\":\"Bearer\",\"refreshToken\":\"r\",\"id\":\"U1\","
                     "\"name\":\"Asha\",\"capabilities\":[],\"roles\":[\"LAB_ADMIN\"],"
                     "\"status\":\"ACTIVE\"}");

class KeptCapabilities final : public SplashCapabilities {
public:
    QCoro::Task<> init() override
    {
        ++inits;
        co_return;
    }
    void clear() override { ++clears; }
    int inits = 0;
    int clears = 0;
};

// The session service as the splash sees it: a scripted server answer to the renewal, and a
// continuation that lands on the dashboard.
class ScriptedAuth final : public SplashAuth {
public:
    enum Renewal { Accept, Refuse, Fail };
    ScriptedAuth(Renewal renewal, bool continuationFails, Navigator *navigator)
        : m_renewal(renewal)
        , m_continuationFails(continuationFails)
        , m_navigator(navigator)
    {
    }
    QCoro::Task<bool> refreshToken(QString refreshToken) override
    {
        renewedWith = refreshToken;
        if (slowServer)
            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
        if (m_renewal == Fail)
            throw std::runtime_error("connection refused");
        if (m_renewal == Refuse)
            co_return false;
        auto save = LocalStorage::saveToken(jwt(QDateTime::currentSecsSinceEpoch() + 3600));
        co_await std::move(save);
        co_return true;
    }
    QCoro::Task<> redirectLoggedInUser() override
    {
        ++continuations;
        if (m_continuationFails)
            throw std::runtime_error("No user data found");
        m_navigator->go(QStringLiteral("/dashboard"));
        co_return;
    }
    QString renewedWith;
    int continuations = 0;
    bool slowServer = false;

private:
    Renewal m_renewal;
    bool m_continuationFails;
    Navigator *m_navigator;
};

} // namespace

// Where the splash sends the user, from each state of the stored session.
class SplashDecisionTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_settings = std::make_unique<test::IsolatedSettings>();
    }

    void decision_data()
    {
        QTest::addColumn<QString>("token"); // "" none
        QTest::addColumn<QString>("refresh"); // "" none
        QTest::addColumn<QString>("record"); // "" none
        QTest::addColumn<int>("renewal");
        QTest::addColumn<bool>("continuationFails");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("renews");
        QTest::addColumn<QString>("line");

        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const QString valid = jwt(now + 3600);
        const QString expired = jwt(now - 60);
        QTest::newRow("no token") << ""
                                  << "r1" << kRecord << 0 << false << "/login" << false << "token not found";
        QTest::newRow("expired, no refresh token")
            << expired << "" << kRecord << 0 << false << "/login" << false << "Invalid token";
        QTest::newRow("malformed, no refresh token")
            << "abc"
            << "" << kRecord << 0 << false << "/login" << false << "Invalid token";
        QTest::newRow("expired, renewal accepted") << expired << "r1" << kRecord << int(ScriptedAuth::Accept)
                                                   << false << "/dashboard" << true << "token refreshed";
        QTest::newRow("expired, renewal refused") << expired << "r1" << kRecord << int(ScriptedAuth::Refuse)
                                                  << false << "/login" << true << "token refresh failed";
        QTest::newRow("expired, renewal call failed") << expired << "r1" << kRecord << int(ScriptedAuth::Fail)
                                                      << false << "/login" << true << "token refresh failed";
        QTest::newRow("valid") << valid << "r1" << kRecord << 0 << false << "/dashboard" << false
                               << "token is valid";
        QTest::newRow("valid, no record") << valid << "r1"
                                          << "" << 0 << false << "/login" << false << "No user data found";
        QTest::newRow("valid, unreadable record")
            << valid << "r1"
            << "{not json" << 0 << false << "/login" << false << "No user data found";
        QTest::newRow("valid, continuation cannot start")
            << valid << "r1" << kRecord << 0 << true << "/login" << false << "Sign-in continuation failed";
    }

    void decision()
    {
        QFETCH(QString, token);
        QFETCH(QString, refresh);
        QFETCH(QString, record);
        QFETCH(int, renewal);
        QFETCH(bool, continuationFails);
        QFETCH(QString, location);
        QFETCH(bool, renews);
        QFETCH(QString, line);

        auto store = std::make_shared<MemorySecureStore>();
        LocalStorage::setSecureStore(store);
        if (!token.isEmpty())
            test::await(store->write(LocalStorage::kToken, token));
        if (!refresh.isEmpty())
            test::await(store->write(LocalStorage::kRefreshToken, refresh));
        if (!record.isEmpty())
            test::await(store->write(LocalStorage::kAuthData, record));
        QSettings().setValue(LocalStorage::kUserCapabilities, "[]");

        Router router(RouteTable::standard());
        QCOMPARE(router.currentLocation(), "/");
        auto capabilities = std::make_shared<KeptCapabilities>();
        auto auth
            = std::make_shared<ScriptedAuth>(ScriptedAuth::Renewal(renewal), continuationFails, &router);
        SplashDecision decision({capabilities, std::make_shared<LocalSplashSessionStore>(), auth}, &router);

        test::MessageCapture capture;
        const SplashDecision::Outcome outcome = test::await(decision.checkLoginStatus());
        QCOMPARE(capabilities->inits, 1);
        QCOMPARE(router.currentLocation(), location);
        QVERIFY2(capture.contains(line), qPrintable(capture.all().join('\n')));
        QCOMPARE(auth->renewedWith, renews ? refresh : QString());

        const bool signedOut = location == QLatin1String("/login");
        QCOMPARE(
            outcome, signedOut ? SplashDecision::Outcome::SignedOut : SplashDecision::Outcome::Continued);
        QCOMPARE(capabilities->clears, signedOut ? 1 : 0);
        if (signedOut) {
            // The local sign-out runs on after the navigation.
            QTRY_VERIFY(store->entries().isEmpty());
            QVERIFY(!QSettings().contains(LocalStorage::kUserCapabilities));
        } else {
            QCOMPARE(store->entries().value(LocalStorage::kAuthData), record);
        }
        // No token text reaches the console.
        if (!token.isEmpty() && token.size() > 10)
            QVERIFY(!capture.all().join('\n').contains(token));
    }

    void dropsItsResultOnceTheSplashIsGone()
    {
        auto store = std::make_shared<MemorySecureStore>();
        LocalStorage::setSecureStore(store);
        test::await(store->write(LocalStorage::kToken, jwt(QDateTime::currentSecsSinceEpoch() - 60)));
        test::await(store->write(LocalStorage::kRefreshToken, "r1"));
        Router router(RouteTable::standard());
        auto capabilities = std::make_shared<KeptCapabilities>();
        auto auth = std::make_shared<ScriptedAuth>(ScriptedAuth::Refuse, false, &router);
        auth->slowServer = true;
        SplashDecision decision({capabilities, std::make_shared<LocalSplashSessionStore>(), auth}, &router);
        auto running = decision.checkLoginStatus();
        // Another navigation reaches the router while the renewal runs.
        router.go("/signup");
        QCOMPARE(test::await(std::move(running)), SplashDecision::Outcome::Dropped);
        QCOMPARE(router.currentLocation(), "/signup");
        QCOMPARE(capabilities->clears, 0);
        QVERIFY(store->entries().contains(LocalStorage::kRefreshToken));
    }

private:
    std::unique_ptr<test::IsolatedSettings> m_settings;
};

QTEST_GUILESS_MAIN(SplashDecisionTest)
#include "test_splashdecision.moc"
