#include "backend/localstorage.h"

#include "backend/appconfig.h"
#include "backend/securestore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSettings>

namespace halvo {

namespace {

std::shared_ptr<SecureStore> &storeSlot()
{
    static std::shared_ptr<SecureStore> store;
    return store;
}

} // namespace

SecureStore &LocalStorage::secureStore()
{
    auto &store = storeSlot();
    if (!store)
        store = std::make_shared<KeychainSecureStore>(QCoreApplication::applicationName());
    return *store;
}

void LocalStorage::setSecureStore(std::shared_ptr<SecureStore> store)
{
    storeSlot() = std::move(store);
}

QCoro::Task<std::optional<QString>> LocalStorage::readEntry(QString key)
{
    try {
        co_return co_await secureStore().read(key);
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
    return secureStore().write(QLatin1String(kToken), std::move(token));
}

QCoro::Task<std::optional<QString>> LocalStorage::getRefreshToken()
{
    return readEntry(QLatin1String(kRefreshToken));
}

QCoro::Task<> LocalStorage::saveRefreshToken(QString token)
{
    return secureStore().write(QLatin1String(kRefreshToken), std::move(token));
}

QCoro::Task<> LocalStorage::logout()
{
    for (const char *key : {kToken, kRefreshToken, kAuthData}) {
        try {
            co_await secureStore().remove(QLatin1String(key));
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
