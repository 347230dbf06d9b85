#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace halvo {

class LoginResponse;

// The parts of signing in that need no backend: where a signed-in user lands when the server
// names no landing route, and storing a new session.
class SessionRules {
public:
    SessionRules() = delete;

    // "/labs/", "/pharmacies/" or "/clinics/" + entityId by the entity (any letter case);
    // "/dashboard" without an entity identifier or for any other entity.
    static QString landingRoute(const LoginResponse &record);

    // Whether the record sends the user to identity verification first.
    static bool needsVerification(const LoginResponse &record);

    // Saves the access token, the refresh token and the record, in this order, each awaited.
    static QCoro::Task<> storeSession(LoginResponse record);
};

} // namespace halvo
