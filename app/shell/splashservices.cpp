/*
 * Backs the splash's session store with LocalStorage and DataHelper, and keeps the process-wide
 * factory that builds the splash's services. The factory has to be set before make() can return
 * anything, and each make() calls it anew.
 */
#include "shell/splashservices.h"

#include "backend/helpers/datahelper.h"
#include "backend/localstorage.h"

#include <QDebug>

namespace halvo {

QCoro::Task<std::optional<QString>> LocalSplashSessionStore::token()
{
    return LocalStorage::getToken();
}

QCoro::Task<std::optional<QString>> LocalSplashSessionStore::refreshToken()
{
    return LocalStorage::getRefreshToken();
}

bool LocalSplashSessionStore::isValidToken(const QString &token)
{
    return DataHelper::isValidToken(token);
}

QCoro::Task<bool> LocalSplashSessionStore::hasSignInRecord()
{
    try {
        auto read = LocalStorage::getAuthData();
        // Only whether the read succeeds matters: the record is discarded, and a std::exception
        // counts as no usable record.
        co_await std::move(read);
        co_return true;
    } catch (const std::exception &error) {
        qDebug().noquote() << "Stored sign-in record unusable:" << error.what();
        co_return false;
    }
}

void LocalSplashSessionStore::clear()
{
    // Runs on after the caller has navigated away.
    [[maybe_unused]] auto running = LocalStorage::logout();
}

namespace {

SplashServiceSource::Factory &factory()
{
    static SplashServiceSource::Factory f;
    return f;
}

} // namespace

std::optional<SplashServices> SplashServiceSource::make()
{
    if (!factory())
        return std::nullopt;
    SplashServices services = factory()();
    // A set lacking any of the three is refused whole, so callers can use each pointer unchecked.
    if (!services.capabilities || !services.session || !services.auth)
        return std::nullopt;
    return services;
}

void SplashServiceSource::setFactory(Factory f)
{
    factory() = std::move(f);
}

} // namespace halvo
