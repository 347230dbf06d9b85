#include "backend/securestore.h"
#include "secretscan.h"

#include "awaittask.h"

#include <QTest>
#include <QUuid>

using namespace halvo;

// Runs against the platform's credential store; the test command gives it a private D-Bus
// session with an unlocked throwaway keyring.
class TestKeychain : public QObject {
    Q_OBJECT

    QString m_service = QStringLiteral("halvo-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);

private slots:
    void writesReadsAndRemoves()
    {
        KeychainSecureStore store(m_service);
        const QString key = QStringLiteral("token");
        QCOMPARE(test::await(store.read(key)), std::nullopt);
        test::registerSecret(QStringLiteral("secret-1"));
        test::registerSecret(QStringLiteral("secret-2 ü"));
        test::await(store.write(key, QStringLiteral("secret-1")));
        QCOMPARE(test::await(store.read(key)), QStringLiteral("secret-1"));
        test::await(store.write(key, QStringLiteral("secret-2 ü")));
        QCOMPARE(test::await(store.read(key)), QStringLiteral("secret-2 ü"));

        // A second store object sees the same entry: it lives in the keyring, not in memory.
        KeychainSecureStore other(m_service);
        QCOMPARE(test::await(other.read(key)), QStringLiteral("secret-2 ü"));

        test::await(store.remove(key));
        QCOMPARE(test::await(store.read(key)), std::nullopt);
        test::await(store.remove(key)); // removing an absent entry is fine
    }

    void keysAndServicesAreSeparate()
    {
        KeychainSecureStore store(m_service);
        KeychainSecureStore elsewhere(m_service + QStringLiteral("-other"));
        test::await(store.write(QStringLiteral("refresh_token"), QStringLiteral("r")));
        QCOMPARE(test::await(store.read(QStringLiteral("auth_data"))), std::nullopt);
        QCOMPARE(test::await(elsewhere.read(QStringLiteral("refresh_token"))), std::nullopt);
        test::await(store.remove(QStringLiteral("refresh_token")));
    }
};

QTEST_GUILESS_MAIN(TestKeychain)
#include "test_keychain.moc"
