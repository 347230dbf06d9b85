/*
 * Keeps the session entries in a secure store and the theme in QSettings. Reads of session entries
 * go through readEntry(), which first looks for an answer that readAhead() has already started and
 * otherwise asks the store. The store and the pending answers are shared by the whole process.
 * Each save or removal of a session entry must drop its pending answer first, or the next read
 * would return the old value.
 */
#include "backend/localstorage.h"

#include "backend/appconfig.h"
#include "backend/securestore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSettings>

#include <nlohmann/json.hpp>

#include <map>

namespace halvo {

namespace {

// The static lives inside the function, so it is built on first use and does not depend on the
// order in which globals are initialised.
std::shared_ptr<SecureStore> &storeSlot()
{
    static std::shared_ptr<SecureStore> store;
    return store;
}

// Reads started before their first caller asked, by key; each answer is handed out once.
std::map<QString, QCoro::Task<std::optional<QString>>> &readsAhead()
{
    static std::map<QString, QCoro::Task<std::optional<QString>>> reads;
    return reads;
}

// A write or removal makes an answer read ahead of it stale.
void dropReadAhead(const char *key)
{
    readsAhead().erase(QLatin1String(key));
}

} // namespace

SecureStore &LocalStorage::secureStore()
{
    auto &store = storeSlot();
    // The keychain store is created on first use with the application's name, so that name must be
    // set before then. Setting a null store brings this default back.
    if (!store)
        store = std::make_shared<KeychainSecureStore>(QCoreApplication::applicationName());
    return *store;
}

void LocalStorage::setSecureStore(std::shared_ptr<SecureStore> store)
{
    // Answers already read came from the old store and must not be handed out for the new one.
    readsAhead().clear();
    storeSlot() = std::move(store);
}

void LocalStorage::readAhead()
{
    for (const char *key : {kToken, kRefreshToken, kAuthData}) {
        const QString name = QLatin1String(key);
        // An entry that is already pending is not read twice. Passing false sends the read to the
        // store and not to the map being filled.
        if (!readsAhead().count(name))
            readsAhead().emplace(name, readEntry(name, false));
    }
}

QCoro::Task<std::optional<QString>> LocalStorage::readEntry(QString key, bool takeReadAhead)
{
    if (takeReadAhead) {
        // extract() takes the task out of the map, so a second read goes to the store. The task
        // may still be running, and awaiting it covers both cases.
        if (auto ahead = readsAhead().extract(key)) {
            auto read = std::move(ahead.mapped());
            co_return co_await std::move(read);
        }
    }
    try {
        auto read = secureStore().read(key);
        co_return co_await std::move(read);
    } catch (const std::exception &error) {
        qDebug().noquote() << "Secure storage read failed:" << error.what();
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QString>> LocalStorage::getToken()
{
    return readEntry(QLatin1String(kToken));
}

QCoro::Task<> LocalStorage::saveToken(QString token)
{
    dropReadAhead(kToken);
    return secureStore().write(QLatin1String(kToken), std::move(token));
}

QCoro::Task<std::optional<QString>> LocalStorage::getRefreshToken()
{
    return readEntry(QLatin1String(kRefreshToken));
}

QCoro::Task<> LocalStorage::saveRefreshToken(QString token)
{
    dropReadAhead(kRefreshToken);
    return secureStore().write(QLatin1String(kRefreshToken), std::move(token));
}

QCoro::Task<LoginResponse> LocalStorage::getAuthData()
{
    auto read = readEntry(QLatin1String(kAuthData));
    const auto stored = co_await std::move(read);
    if (!stored)
        throw std::runtime_error("No user data found");
    // With false as its third argument, parse() reports bad text as a discarded value instead of
    // throwing its own exception.
    const Json json = Json::parse(stored->toStdString(), nullptr, false);
    if (json.is_discarded())
        throw JsonReadError(JsonReadError::Kind::Type, QStringLiteral("The stored user data is not JSON"));
    co_return LoginResponse::fromJson(json);
}

QCoro::Task<> LocalStorage::saveAuthData(LoginResponse record)
{
    dropReadAhead(kAuthData);
    auto write
        = secureStore().write(QLatin1String(kAuthData), QString::fromStdString(record.toJson().dump()));
    co_await std::move(write);
}

QCoro::Task<QString> LocalStorage::getUserId()
{
    auto reading = getAuthData();
    const LoginResponse record = co_await std::move(reading);
    co_return record->id;
}

QCoro::Task<> LocalStorage::logout()
{
    for (const char *key : {kToken, kRefreshToken, kAuthData}) {
        dropReadAhead(key);
        // The try stands inside the loop so that a failed removal of one entry does not keep the
        // next ones in the store.
        try {
            auto removal = secureStore().remove(QLatin1String(key));
            co_await std::move(removal);
        } catch (const std::exception &error) {
            qDebug().noquote() << "Secure storage removal failed:" << error.what();
        }
    }
    QSettings().remove(QLatin1String(kUserCapabilities));
    AppConfig::instance().clearDynamicConfigs();
}

QCoro::Task<ThemeState> LocalStorage::loadTheme()
{
    bool ok = false;
    const int index = QSettings().value(QLatin1String(kTheme)).toInt(&ok);
    // An absent or non-numeric value leaves ok false, and a number such as 99 matches neither
    // test, so both end in light.
    if (ok && index == int(ThemeState::dark))
        co_return ThemeState::dark;
    if (ok && index == int(ThemeState::system))
        co_return ThemeState::system;
    co_return ThemeState::light;
}

void LocalStorage::saveTheme(ThemeState state)
{
    QSettings().setValue(QLatin1String(kTheme), int(state));
}

} // namespace halvo
