/*
 * Runs the session from sign-in to sign-out: it calls the user API, stores refreshed sessions,
 * prepares the app for a signed-in user and picks the first screen, then takes it all down again.
 * Preparation and teardown are chains of awaited steps, most of which log their own failure so
 * that the next one still runs. The service or the provider container may vanish during a wait, so
 * the coroutines copy the socket pointer early and test the container's QPointer before use.
 */
#include "backend/auth/authservice.h"

#include "backend/accessproviders.h"
#include "backend/api/configapi.h"
#include "backend/api/userapi.h"
#include "backend/apiservice.h"
#include "backend/appconfig.h"
#include "backend/auth/sessionend.h"
#include "backend/auth/sessionrules.h"
#include "backend/capabilities/capabilityservice.h"
#include "backend/laborderuiconfigprovider.h"
#include "backend/localstorage.h"
#include "backend/navigator.h"
#include "backend/realtime/websocketservice.h"

#include <QDebug>

#include <nlohmann/json.hpp>

namespace halvo {

// Starts without a record, the same state endLocally puts back at sign-out.
const Provider<AuthStateHolder> authStateProvider{QStringLiteral("authState"), [](ProviderContainer &) {
                                                      return new AuthStateHolder(std::nullopt);
                                                  }};

namespace {

void logStep(const char *step, const std::exception &error)
{
    qDebug().noquote() << QString::fromUtf8(step) + QString::fromUtf8(error.what());
}

// The navigator is a raw pointer that the coroutines hold across their waits, so a non-null one
// must outlive them; null only logs the location.
void go(Navigator *navigator, const QString &location)
{
    if (navigator)
        navigator->go(location);
    else
        qDebug().noquote() << "AuthService: no navigator to go to" << location;
}

} // namespace

AuthService::AuthService(WebSocketService &realtime)
    : m_realtime(realtime)
{
}

// Only returns the record and stores nothing, unlike refreshToken. The arguments are taken by
// value so that they live in the coroutine's frame.
QCoro::Task<LoginResponse> AuthService::login(QString username, QString password)
{
    nlohmann::ordered_json body
        = {{"username", username.toStdString()}, {"password", password.toStdString()}, {"scope", "PROVIDER"}};
    UserApi api;
    auto call = api.login(std::move(body));
    ApiResponse<LoginResponse> response = co_await std::move(call);
    if (!response.success)
        throw ApiError(response.message.toStdString());
    // A successful answer can still lack data, so it is tested apart from the success flag before
    // being dereferenced.
    if (!response.data)
        throw ApiError("Error logging in!");
    co_return std::move(*response.data);
}

// Reports a refused or empty answer as false instead of throwing. storeSession is reached only
// after both checks, so such an answer does not replace the stored session.
QCoro::Task<bool> AuthService::refreshToken(QString refreshToken)
{
    nlohmann::ordered_json body = {{"refreshToken", refreshToken.toStdString()}, {"scope", "PROVIDER"}};
    UserApi api;
    auto call = api.refreshToken(std::move(body));
    ApiResponse<LoginResponse> response = co_await std::move(call);
    if (!response.success) {
        qDebug().noquote() << "Refresh token failed: " + response.message;
        co_return false;
    }
    if (!response.data) {
        qDebug().noquote() << "Refresh token response data is null";
        co_return false;
    }
    auto store = SessionRules::storeSession(std::move(*response.data));
    co_await std::move(store);
    co_return true;
}

QCoro::Task<LoginResponse> AuthService::getUserData()
{
    return LocalStorage::getAuthData();
}

// Reads the stored record first, outside any try, because the roles, the verification check and
// the landing route all depend on it; an exception there ends the redirect. The configuration,
// socket and capability steps that follow may each fail without keeping the user from a screen.
QCoro::Task<> AuthService::redirectLoggedInUser(QPointer<ProviderContainer> ref, Navigator *navigator)
{
    WebSocketService *realtime = &m_realtime; // this service may be gone after the first wait
    auto read = LocalStorage::getAuthData();
    const LoginResponse record = co_await std::move(read);

    try {
        ConfigApi api;
        auto call = api.getAppConfigs();
        ApiResponse<AppConfigDTO> configs = co_await std::move(call);
        // An unsuccessful answer is passed over without a log line, and AppConfig keeps the values
        // it already had, such as those restored from the preferences.
        if (configs.success) {
            if (!configs.data)
                throw std::runtime_error("the configuration answer carries no data");
            AppConfig::instance().loadFromDto(*configs.data);
        }
    } catch (const std::exception &error) {
        logStep("Config load failed: ", error);
    }

    try {
        auto connect = realtime->connect();
        co_await std::move(connect);
    } catch (const std::exception &error) {
        logStep("WebSocket connect failed: ", error);
    }

    // Tested again here and below because the container may have been destroyed during the waits
    // above.
    if (ref)
        prewarmLabOrderUIConfig(ref.data()); // detached; it logs its own failure

    try {
        // Throwing sends a vanished container down the same path as a failed load: it is logged
        // and the redirect goes on.
        if (!ref)
            throw std::runtime_error("the provider container is gone");
        QStringList roles;
        for (const QString &role : record->roles)
            roles << role;
        auto load = ref->read(capabilityServiceProvider)->loadCapabilities(roles);
        co_await std::move(load);
    } catch (const std::exception &error) {
        logStep("Capabilities load failed: ", error);
    }

    // Takes precedence over any landing route, so the access descriptor is not requested for a
    // user who still has to verify.
    if (SessionRules::needsVerification(record)) {
        go(navigator, QStringLiteral("/auth/verification"));
        co_return;
    }
    auto landing = resolveLanding(ref, record);
    const QString route = co_await std::move(landing);
    go(navigator, route);
}

// Prefers the route in the access descriptor. A missing descriptor, an absent or empty route, a
// vanished container or an exception all fall through to the route SessionRules derives from the
// record.
QCoro::Task<QString> AuthService::resolveLanding(QPointer<ProviderContainer> ref, LoginResponse record)
{
    try {
        if (!ref)
            throw std::runtime_error("the provider container is gone");
        QPointer<AccessDescriptorHolder> holder = ref->read(accessDescriptorProvider);
        // endLocally leaves the previous descriptor in place, so it has to be invalidated before
        // the future is requested; otherwise the former account's route could be used.
        holder->invalidate();
        auto value = holder->future();
        const std::optional<AccessDescriptor> descriptor = co_await std::move(value);
        if (descriptor && (*descriptor)->landingRoute && !(*descriptor)->landingRoute->isEmpty())
            co_return *(*descriptor)->landingRoute;
    } catch (const std::exception &error) {
        logStep("Access descriptor landing failed: ", error);
    }
    co_return SessionRules::landingRoute(record);
}

QCoro::Task<> AuthService::logout(QPointer<ProviderContainer> ref, Navigator *navigator)
{
    WebSocketService *realtime = &m_realtime; // this service may be gone after the first wait
    // A refusal of the session's end is not a second end.
    const SessionEnd::Signing signing;
    // The server is told first, while the stored session still exists, since endLocally clears it.
    // The answer is not examined, and an exception is only logged, so the local sign-out follows
    // either way.
    try {
        UserApi api;
        auto call = api.logout();
        co_await std::move(call);
    } catch (const std::exception &error) {
        logStep("Logout API failed: ", error);
    }
    auto ending = endLocally(realtime, std::move(ref), navigator);
    co_await std::move(ending);
}

// Takes the socket as a parameter instead of using m_realtime, because logout has already waited
// once and the service may be gone.
QCoro::Task<> AuthService::endLocally(
    WebSocketService *realtime, QPointer<ProviderContainer> ref, Navigator *navigator)
{
    // Emitted before anything is cleared, so directly connected listeners run while the session's
    // state is still in place.
    emit SessionEvents::instance()->ending();
    try {
        if (!ref)
            throw std::runtime_error("the provider container is gone");
        auto clear = ref->read(capabilityServiceProvider)->clear();
        co_await std::move(clear);
    } catch (const std::exception &error) {
        logStep("Capability clear failed: ", error);
    }

    try {
        realtime->disconnect();
    } catch (const std::exception &error) {
        logStep("WebSocket disconnect failed: ", error);
    }

    // The signed-in record goes with the session. The access descriptors keep their values: the
    // shell watches them, and a reload now would leave without a token (the next sign-in loads
    // the account's descriptor again).
    if (ref)
        ref->read(authStateProvider)->setState(std::nullopt);

    // Awaited before navigating, so the login screen opens only after the stored session has been
    // dealt with.
    auto local = LocalStorage::logout();
    co_await std::move(local);
    go(navigator, QStringLiteral("/login"));
}

} // namespace halvo
