#pragma once

#include "backend/loginresponse.h"
#include "backend/providercontainer.h"
#include "backend/providerholders.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>

namespace halvo {

class Navigator;
class WebSocketService;

// The signed-in user's record as the sign-in screen last set it; cleared at sign-out.
using AuthStateHolder = StateHolder<std::optional<LoginResponse>>;
extern const Provider<AuthStateHolder> authStateProvider;

// The life of a session: sign-in, token renewal, the post-sign-in sequence that picks the first
// route, and sign-out. Made per use. Routes go through the navigator; shared state through the
// provider container.
class AuthService {
public:
    explicit AuthService(WebSocketService &realtime);

    // Throws ApiError with the envelope's message, or "Error logging in!" without a record.
    QCoro::Task<LoginResponse> login(QString username, QString password);
    // Stores the renewed session and answers true; false (logged) when refused.
    QCoro::Task<bool> refreshToken(QString refreshToken);
    // Config, real-time, display configuration, capabilities, then the first route. Every step
    // after reading the stored record is guarded and logged. Throws "No user data found"
    // without a stored record.
    QCoro::Task<> redirectLoggedInUser(QPointer<ProviderContainer> ref, Navigator *navigator);
    // Every backend step guarded; the session entries always go and the user lands on "/login".
    QCoro::Task<> logout(QPointer<ProviderContainer> ref, Navigator *navigator);
    // The local half of the sign-out, without the server: the capabilities, the real-time
    // connection, the signed-in record and the session entries, then "/login".
    static QCoro::Task<> endLocally(
        WebSocketService *realtime, QPointer<ProviderContainer> ref, Navigator *navigator);
    QCoro::Task<LoginResponse> getUserData();
    // The server's landing route when the fresh access descriptor names one, else the fallback.
    QCoro::Task<QString> resolveLanding(QPointer<ProviderContainer> ref, LoginResponse record);

private:
    WebSocketService &m_realtime;
};

} // namespace halvo
