/*
 * Sets up the process-wide state that backend code reads (time-outs, secure store, environment,
 * endpoint table) around a fake server that the session owns. The constructors funnel into one
 * that publishes this state; reset() rebuilds it around a new server, while newCase() keeps the
 * server, store and environment and replaces only routes, requests and table. The base address
 * comes from the server unless an override is set, so a change to either must be followed by
 * loadEnvironment().
 */
#include "loopbacksession.h"

#include "backend/apiservice.h"
#include "backend/appconfig.h"
#include "backend/appconfigdto.h"
#include "backend/environment.h"
#include "backend/localstorage.h"
#include "backend/loginresponse.h"
#include "backend/securestore.h"

#include "awaittask.h"
#include "secretscan.h"

namespace halvo::test {

LoopbackSession::LoopbackSession()
    : LoopbackSession(Json(), Options())
{
}

LoopbackSession::LoopbackSession(Options options)
    : LoopbackSession(Json(), std::move(options))
{
}

LoopbackSession::LoopbackSession(Json endpointTable, Options options)
    : m_options(std::move(options))
    , m_table(std::move(endpointTable))
    , m_server(std::make_unique<FakeBackend>())
{
    ApiService::setDefaultTimeouts(m_options.timeouts, m_options.timeouts);
    clearStore();
    loadEnvironment();
    if (!m_table.empty())
        useEndpoints(m_table);
}

LoopbackSession::~LoopbackSession() = default;

void LoopbackSession::reset()
{
    m_server = std::make_unique<FakeBackend>();
    // Must come before loadEnvironment(), because baseUrl() prefers a non-empty override to the
    // new server's address.
    m_baseOverride.clear();
    m_settings.clear();
    clearStore();
    Environment::reset();
    loadEnvironment();
    useEndpoints(m_table);
}

void LoopbackSession::newCase()
{
    newCase(m_table);
}

void LoopbackSession::newCase(const Json &table)
{
    clearServer();
    useEndpoints(table);
}

void LoopbackSession::clearStore()
{
    // Replaces the object instead of emptying it, so a reference taken earlier from store() must
    // not be used afterwards.
    m_store = std::make_shared<MemorySecureStore>();
    LocalStorage::setSecureStore(m_store);
}

void LoopbackSession::clearServer()
{
    m_server->clearRoutes();
    m_server->clearRequests();
}

void LoopbackSession::useEndpoints(const Json &table)
{
    if (table.empty())
        AppConfig::instance().clearDynamicConfigs();
    else
        AppConfig::instance().loadFromDto(AppConfigDTO::fromJson(table));
}

void LoopbackSession::signIn(const QString &token)
{
    // Registered first, so that anything printed while the token is being saved is already scanned
    // for it.
    registerSecret(token);
    await(LocalStorage::saveToken(token));
}

void LoopbackSession::storeRecord(const LoginResponse &record)
{
    await(LocalStorage::saveAuthData(record));
}

void LoopbackSession::useBaseUrl(const QString &baseUrl)
{
    m_baseOverride = baseUrl;
    Environment::reset();
    loadEnvironment();
}

QString LoopbackSession::baseUrl() const
{
    if (!m_baseOverride.isEmpty())
        return m_baseOverride;
    return m_server->baseUrl() + (m_options.slashAfterBase ? QStringLiteral("/") : QString());
}

void LoopbackSession::loadEnvironment()
{
    Environment::loadFromString(QStringLiteral("API_BASE_URL=") + baseUrl() + u'\n' + m_options.environment);
}

} // namespace halvo::test
