/*
 * Checks what the app keeps between runs: theme and capabilities in QSettings, session entries in
 * a secure store, and an encrypted device id whose salt also sits in QSettings. Each case starts
 * from cleared settings and an empty in-memory store that LocalStorage shares with the test, so a
 * case can write behind its back or look at the raw entries. The cases follow entries through
 * saving, reading ahead and logout, then damage the stored device id or its salt to see it
 * replaced. The asynchronous calls are awaited one by one, since later checks depend on their
 * effects.
 */
#include "backend/appconfig.h"
#include "backend/helpers/devicehelper.h"
#include "backend/helpers/securestoragehelper.h"
#include "backend/localstorage.h"
#include "backend/securestore.h"
#include "secretscan.h"

#include "awaittask.h"
#include "isolatedsettings.h"

#include <QSettings>
#include <QTest>
#include <QUuid>

#include <nlohmann/json.hpp>

using namespace halvo;

namespace {

// Reads through a fresh QSettings, bypassing the helpers under test, and gives an invalid QVariant
// when the key is absent.
QVariant pref(const char *key)
{
    return QSettings().value(QLatin1String(key));
}

// Needs a device id to have been written already: parsing the empty text of an absent key throws.
Json storedDeviceId()
{
    return Json::parse(pref(SecureStorageHelper::kValueKey).toString().toStdString());
}

LoginResponse record()
{
    return LoginResponse::fromJson(Json{{"token", "t"}, {"type", "Bearer"}, {"refreshToken", "r"},
        {"id", "user-7"}, {"name", "Ada"}, {"status", "ACTIVE"}});
}

} // namespace

class TestLocalStorage : public QObject {
    Q_OBJECT

    std::unique_ptr<test::IsolatedSettings> m_settings;
    // Shared with LocalStorage, so tests can read and change entries without going through it.
    std::shared_ptr<MemorySecureStore> m_store;

private slots:
    void initTestCase()
    {
        // QSettings objects built without arguments find their storage through the application's
        // names, so the name is set before any settings are opened.
        QCoreApplication::setApplicationName(QStringLiteral("halvo_provider"));
        m_settings = std::make_unique<test::IsolatedSettings>();
    }

    void init()
    {
        // Runs before each data row too. Replacing the store as well as clearing the settings
        // keeps tokens of one case out of the next.
        m_settings->clear();
        m_store = std::make_shared<MemorySecureStore>();
        LocalStorage::setSecureStore(m_store);
    }

    void themeDefaultsToLightAndKeepsItsIndex_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<ThemeState>("expected");
        QTest::newRow("absent") << QVariant() << ThemeState::light;
        QTest::newRow("0") << QVariant(0) << ThemeState::light;
        QTest::newRow("1") << QVariant(1) << ThemeState::dark;
        QTest::newRow("2") << QVariant(2) << ThemeState::system;
        // An index beyond the known themes falls back to light and is not clamped to the last one,
        // system.
        QTest::newRow("out of range") << QVariant(7) << ThemeState::light;
        // Only the index is understood, so the text "dark" gives light.
        QTest::newRow("not a number") << QVariant(QStringLiteral("dark")) << ThemeState::light;
    }

    void themeDefaultsToLightAndKeepsItsIndex()
    {
        QFETCH(QVariant, stored);
        QFETCH(ThemeState, expected);
        // The "absent" row carries an invalid QVariant, and the key must then stay unset instead
        // of holding an empty value.
        if (stored.isValid())
            QSettings().setValue(QLatin1String(LocalStorage::kTheme), stored);
        QCOMPARE(test::await(LocalStorage::loadTheme()), expected);
    }

    void savesTheThemeIndex()
    {
        LocalStorage::saveTheme(ThemeState::system);
        QCOMPARE(pref(LocalStorage::kTheme).toInt(), 2);
        QCOMPARE(test::await(LocalStorage::loadTheme()), ThemeState::system);
    }

    void sessionEntriesLiveInTheSecureStoreOnly()
    {
        test::registerSecret(QStringLiteral("access-1"));
        test::registerSecret(QStringLiteral("refresh-1"));
        test::await(LocalStorage::saveToken(QStringLiteral("access-1")));
        test::await(LocalStorage::saveRefreshToken(QStringLiteral("refresh-1")));
        test::await(LocalStorage::saveAuthData(record()));
        QCOMPARE(test::await(LocalStorage::getToken()), QStringLiteral("access-1"));
        QCOMPARE(test::await(LocalStorage::getRefreshToken()), QStringLiteral("refresh-1"));
        QCOMPARE(test::await(LocalStorage::getUserId()), QStringLiteral("user-7"));
        QVERIFY(test::await(LocalStorage::getAuthData()) == record());
        // Token, refresh token and login record make three. The user id has no entry of its own;
        // it is read out of the record.
        QCOMPARE(m_store->entries().size(), 3);
        QSettings settings;
        for (const QString &key : settings.allKeys())
            QVERIFY2(!settings.value(key).toString().contains(QStringLiteral("access-1")), qPrintable(key));
    }

    void noUserDataFails()
    {
        // Caught by hand because the exact message matters here, not just the exception type.
        try {
            test::await(LocalStorage::getUserId());
            QFAIL("expected a failure");
        } catch (const std::runtime_error &error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("No user data found"));
        }
        // Valid JSON whose id is a number and not text. It must fail with the same error type as
        // the text that is not JSON at all, further down.
        test::await(m_store->write(QLatin1String(LocalStorage::kAuthData), QStringLiteral("{\"id\":1}")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, test::await(LocalStorage::getAuthData()));
        test::await(m_store->write(QLatin1String(LocalStorage::kAuthData), QStringLiteral("not json")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, test::await(LocalStorage::getAuthData()));
    }

    void logoutClearsTheSessionOnly()
    {
        test::await(LocalStorage::saveToken(QStringLiteral("a")));
        test::await(LocalStorage::saveRefreshToken(QStringLiteral("r")));
        test::await(LocalStorage::saveAuthData(record()));
        LocalStorage::saveTheme(ThemeState::dark);
        QSettings().setValue(QLatin1String(LocalStorage::kUserCapabilities), QStringLiteral("[]"));
        QSettings().setValue(QStringLiteral("halvo_capabilities"), QStringLiteral("[\"X\"]"));
        // Creates the device id, its stored form and its salt before logout, so that there is
        // something to compare afterwards.
        const QString deviceId = test::await(DeviceHelper::getDeviceId());
        const QVariant storedId = pref(SecureStorageHelper::kValueKey);
        const QVariant salt = pref(SecureStorageHelper::kSaltKey);

        test::await(LocalStorage::logout());

        QCOMPARE(test::await(LocalStorage::getToken()), std::nullopt);
        QCOMPARE(test::await(LocalStorage::getRefreshToken()), std::nullopt);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, test::await(LocalStorage::getAuthData()));
        QVERIFY(m_store->entries().isEmpty());
        // Only the key LocalStorage uses for capabilities is removed; the similarly named entry
        // set by this test survives.
        QVERIFY(!pref(LocalStorage::kUserCapabilities).isValid());
        QVERIFY(pref("halvo_capabilities").isValid());
        QCOMPARE(pref(LocalStorage::kTheme).toInt(), 1);
        QCOMPARE(pref(SecureStorageHelper::kValueKey), storedId);
        QCOMPARE(pref(SecureStorageHelper::kSaltKey), salt);
        // Logout leaves an empty JSON object under this key instead of removing it.
        QCOMPARE(pref(AppConfig::kPreferenceKey).toString(), QStringLiteral("{}"));
        // The stored form decrypts only with its salt, so getting the same id back confirms that
        // the pair survived together.
        QCOMPARE(test::await(DeviceHelper::getDeviceId()), deviceId);
    }

    // A session read ahead answers the next read of its entry once; writes, removals and a new
    // store drop the answers they make stale.
    void readAheadAnswersOnceAndGoesStaleOnWrites()
    {
        const QLatin1String token(LocalStorage::kToken);
        const QLatin1String refresh(LocalStorage::kRefreshToken);
        test::await(m_store->write(token, QStringLiteral("t1")));
        test::await(m_store->write(refresh, QStringLiteral("r1")));
        LocalStorage::readAhead();
        // Written straight to the store, so LocalStorage does not learn of the change and its
        // read-ahead answer stays in place.
        test::await(m_store->write(token, QStringLiteral("t2")));
        test::await(m_store->write(refresh, QStringLiteral("r2")));
        // The first read uses up the answer fetched before the write, t1; the second goes to the
        // store and finds t2.
        QCOMPARE(test::await(LocalStorage::getToken()), QStringLiteral("t1"));
        QCOMPARE(test::await(LocalStorage::getToken()), QStringLiteral("t2"));

        LocalStorage::readAhead();
        // Saving through LocalStorage drops the waiting answer; otherwise the next read would
        // still return t2.
        test::await(LocalStorage::saveToken(QStringLiteral("t3")));
        QCOMPARE(test::await(LocalStorage::getToken()), QStringLiteral("t3"));

        LocalStorage::readAhead();
        test::await(LocalStorage::logout());
        // An answer kept across logout would bring the ended session back as t3.
        QCOMPARE(test::await(LocalStorage::getToken()), std::nullopt);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, test::await(LocalStorage::getAuthData()));

        test::await(m_store->write(token, QStringLiteral("t4")));
        LocalStorage::readAhead();
        auto other = std::make_shared<MemorySecureStore>();
        // The waiting t4 belongs to the old store. The new one is empty, so the read must find
        // nothing.
        LocalStorage::setSecureStore(other);
        QCOMPARE(test::await(LocalStorage::getToken()), std::nullopt);
    }

    void deviceIdIsStableAndEncrypted()
    {
        const QString first = test::await(DeviceHelper::getDeviceId());
        const QUuid uuid = QUuid::fromString(first);
        QCOMPARE(uuid.version(), QUuid::Random);
        // The id is kept in canonical form without braces, which fixes its length at 36
        // characters.
        QCOMPARE(first, uuid.toString(QUuid::WithoutBraces));
        QCOMPARE(test::await(DeviceHelper::getDeviceId()), first);

        const QString salt = pref(SecureStorageHelper::kSaltKey).toString();
        // 64 lowercase hex digits, that is 32 bytes.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(salt).hasMatch());
        const Json stored = storedDeviceId();
        QVERIFY(!pref(SecureStorageHelper::kValueKey).toString().contains(first));
        QCOMPARE(
            QByteArray::fromBase64(QByteArray::fromStdString(stored.at("iv").get<std::string>())).size(), 16);
        // 36 characters pad to 48 bytes.
        QCOMPARE(
            QByteArray::fromBase64(QByteArray::fromStdString(stored.at("value").get<std::string>())).size(),
            48);
    }

    void eachWriteHasAFreshIv()
    {
        const QString id = test::await(DeviceHelper::getDeviceId());
        const Json first = storedDeviceId();
        // The same text is encrypted twice under the same salt, so only the fresh IV can make the
        // stored values differ.
        test::await(SecureStorageHelper::writeEncrypted(id));
        const Json second = storedDeviceId();
        QVERIFY(first.at("iv") != second.at("iv"));
        QVERIFY(first.at("value") != second.at("value"));
        QCOMPARE(test::await(SecureStorageHelper::readEncrypted()), id);
    }

    void changedSaltGivesANewIdentifier()
    {
        const QString before = test::await(DeviceHelper::getDeviceId());
        // The stored value no longer decrypts under the new salt. The id is replaced without an
        // error, and the last check shows that the replacement was saved.
        QSettings().setValue(
            QLatin1String(SecureStorageHelper::kSaltKey), SecureStorageHelper::generateRandomSalt());
        const QString after = test::await(DeviceHelper::getDeviceId());
        QVERIFY(after != before);
        QCOMPARE(test::await(DeviceHelper::getDeviceId()), after);
    }

    void unreadableStoredFormsAreReplaced_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("not JSON") << "garbage";
        QTest::newRow("missing iv") << "{\"value\":\"AAAA\"}";
        QTest::newRow("bad base64") << "{\"iv\":\"***\",\"value\":\"***\"}";
        // Four base64 characters decode to three bytes, too few for the 16-byte IV.
        QTest::newRow("short iv") << "{\"iv\":\"AAAA\",\"value\":\"AAAAAAAAAAAAAAAAAAAAAA==\"}";
        QTest::newRow("numbers") << "{\"iv\":1,\"value\":2}";
    }

    void unreadableStoredFormsAreReplaced()
    {
        QFETCH(QString, stored);
        QSettings().setValue(QLatin1String(SecureStorageHelper::kValueKey), stored);
        // Unreadable content is reported as an absent value and not as an exception, which lets
        // getDeviceId go on to create and store a new id.
        QCOMPARE(test::await(SecureStorageHelper::readEncrypted()), std::nullopt);
        const QString id = test::await(DeviceHelper::getDeviceId());
        QVERIFY(!QUuid::fromString(id).isNull());
        QCOMPARE(test::await(SecureStorageHelper::readEncrypted()), id);
    }

    void decryptedTextMustBeAUuid()
    {
        // This text decrypts without trouble, so the replacement shows that getDeviceId also
        // checks the form of what it decrypted.
        test::await(SecureStorageHelper::writeEncrypted(QStringLiteral("not-a-uuid")));
        const QString id = test::await(DeviceHelper::getDeviceId());
        QVERIFY(id != QLatin1String("not-a-uuid"));
        QVERIFY(!QUuid::fromString(id).isNull());
    }
};

QTEST_GUILESS_MAIN(TestLocalStorage)
#include "test_localstorage.moc"
