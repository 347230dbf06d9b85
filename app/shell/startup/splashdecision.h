#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace halvo {

class Navigator;

// The capabilities kept from the last run.
class SplashCapabilities {
public:
    virtual ~SplashCapabilities() = default;
    // Loads and publishes the kept capabilities.
    virtual QCoro::Task<> init() = 0;
    // Empties them in memory and in storage; started, not awaited.
    virtual void clear() = 0;
};

// What the previous run left of the session on this device.
class SplashSessionStore {
public:
    virtual ~SplashSessionStore() = default;
    virtual QCoro::Task<std::optional<QString>> token() = 0;
    virtual QCoro::Task<std::optional<QString>> refreshToken() = 0;
    virtual bool isValidToken(const QString &token) = 0;
    // Whether a readable sign-in record is stored.
    virtual QCoro::Task<bool> hasSignInRecord() = 0;
    // Removes the stored session and the server configuration; started, not awaited.
    virtual void clear() = 0;
};

// The session service: token renewal and the continuation after a sign-in.
class SplashAuth {
public:
    virtual ~SplashAuth() = default;
    // True when the server renewed the session (the new tokens and record are then stored).
    virtual QCoro::Task<bool> refreshToken(QString refreshToken) = 0;
    // Prepares the signed-in session and goes to the landing route; throws when it cannot start.
    virtual QCoro::Task<> redirectLoggedInUser() = 0;
};

struct SplashServices {
    std::shared_ptr<SplashCapabilities> capabilities;
    std::shared_ptr<SplashSessionStore> session;
    std::shared_ptr<SplashAuth> auth;
};

// Where the splash sends the user from what the last run left: the sign-in page after a local
// sign-out, or the sign-in continuation. It acts only while it lives and its navigator still
// shows the splash.
class SplashDecision : public QObject {
    Q_OBJECT
public:
    enum class Outcome { SignedOut, Continued, Dropped };
    Q_ENUM(Outcome)

    SplashDecision(SplashServices services, Navigator *navigator, QObject *parent = nullptr);

    // The whole decision; completes once it has navigated or handed over.
    QCoro::Task<Outcome> checkLoginStatus();

    static constexpr const char *kSplashLocation = "/";
    static constexpr const char *kLoginLocation = "/login";

signals:
    void finished(halvo::SplashDecision::Outcome outcome);

private:
    Outcome logout();
    QCoro::Task<Outcome> redirectLoggedInUser();
    bool stillShowing() const;

    SplashServices m_services;
    Navigator *m_navigator;
};

} // namespace halvo
