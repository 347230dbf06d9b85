/*
 * Connects the splash decision to the backend through small adapters over local storage, the
 * capability service and the auth service. SplashServiceSource::make() builds the set, from the
 * factory if one is set and otherwise from the process's container and router. The factory slot is
 * the state shared by make() and setFactory(), so a factory affects only the make() calls that
 * come after it.
 */
#include "shell/startup/splashservices.h"

#include "backend/auth/authservice.h"
#include "backend/capabilities/capabilityservice.h"
#include "backend/helpers/datahelper.h"
#include "backend/localstorage.h"
#include "backend/providercontainer.h"
#include "backend/realtime/websocketservice.h"
#include "shell/routing/router.h"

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
    // The record's content is dropped: what counts is whether reading it throws. A failed read
    // becomes false here, so a std::exception does not reach the splash decision.
    try {
        auto read = LocalStorage::getAuthData();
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

ContainerSplashCapabilities::ContainerSplashCapabilities(QPointer<ProviderContainer> container)
    : m_container(std::move(container))
{
}

QCoro::Task<> ContainerSplashCapabilities::init()
{
    // The QPointer turns null when the container is destroyed, so a late call ends quietly instead
    // of reading a provider from a dead object.
    if (!m_container)
        co_return;
    auto init = m_container->read(capabilityServiceProvider)->init();
    co_await std::move(init);
}

void ContainerSplashCapabilities::clear()
{
    if (!m_container)
        return;
    // Runs on after the caller has navigated away.
    [[maybe_unused]] auto running = m_container->read(capabilityServiceProvider)->clear();
}

SessionSplashAuth::SessionSplashAuth(QPointer<ProviderContainer> container, Navigator *navigator)
    : m_container(std::move(container))
    , m_navigator(navigator)
{
}

QCoro::Task<bool> SessionSplashAuth::refreshToken(QString refreshToken)
{
    // The service is a local of this coroutine, so it stays alive in the coroutine frame until the
    // awaited renewal has finished.
    AuthService service(WebSocketService::instance());
    auto renewal = service.refreshToken(std::move(refreshToken));
    co_return co_await std::move(renewal);
}

QCoro::Task<> SessionSplashAuth::redirectLoggedInUser()
{
    AuthService service(WebSocketService::instance());
    auto redirect = service.redirectLoggedInUser(m_container, m_navigator);
    co_await std::move(redirect);
}

SplashServices applicationSplashServices(ProviderContainer *container, Navigator *navigator)
{
    return {std::make_shared<ContainerSplashCapabilities>(container),
        std::make_shared<LocalSplashSessionStore>(),
        std::make_shared<SessionSplashAuth>(container, navigator)};
}

namespace {

// Holds the factory in a function-local static, built on first use, so it exists even if
// setFactory() is called during static initialisation.
SplashServiceSource::Factory &factory()
{
    static SplashServiceSource::Factory f;
    return f;
}

} // namespace

std::optional<SplashServices> SplashServiceSource::make()
{
    SplashServices services = factory()
        ? factory()()
        : applicationSplashServices(ProviderContainer::instance(), Router::instance());
    // A set with one null member counts as no services at all, so callers that get a value may use
    // the three pointers without checking them. A factory can return an empty set to keep the
    // splash from deciding.
    if (!services.capabilities || !services.session || !services.auth)
        return std::nullopt;
    return services;
}

void SplashServiceSource::setFactory(Factory f)
{
    factory() = std::move(f);
}

} // namespace halvo
