#include "backend/securestore.h"
#include "secretscan.h"

#include "awaittask.h"

#include <QTest>
#include <QThread>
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

    // The store's work runs on a thread of its own; reads asked together all answer, each on the
    // asker's thread.
    void readsAskedTogetherAnswerOnTheCallersThread()
    {
        KeychainSecureStore store(m_service);
        test::await(store.write(QStringLiteral("a"), QStringLiteral("1")));
        test::await(store.write(QStringLiteral("b"), QStringLiteral("2")));
        QList<QThread *> threads;
        auto readOn = [&](QString key) -> QCoro::Task<std::optional<QString>> {
            auto read = store.read(std::move(key));
            std::optional<QString> value = co_await std::move(read);
            threads.append(QThread::currentThread());
            co_return value;
        };
        auto a = readOn(QStringLiteral("a"));
        auto b = readOn(QStringLiteral("b"));
        auto missing = readOn(QStringLiteral("c"));
        QCOMPARE(test::await(std::move(a)), QStringLiteral("1"));
        QCOMPARE(test::await(std::move(b)), QStringLiteral("2"));
        QCOMPARE(test::await(std::move(missing)), std::nullopt);
        QCOMPARE(threads, QList<QThread *>(3, QThread::currentThread()));
        test::await(store.remove(QStringLiteral("a")));
        test::await(store.remove(QStringLiteral("b")));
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
