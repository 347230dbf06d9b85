/*
 * Decides at start-up whether the user continues the stored session or signs in again.
 * checkLoginStatus reads capabilities and tokens, renews an invalid token when it can, and ends in
 * either redirectLoggedInUser or logout. Each await may outlast this object or the splash page, so
 * the steps recheck both and report Dropped instead of acting late.
 */
#include "shell/startup/splashdecision.h"

#include "backend/navigator.h"

#include <QDebug>
#include <QPointer>

namespace halvo {

SplashDecision::SplashDecision(SplashServices services, Navigator *navigator, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_navigator(navigator)
{
}

// A null navigator counts as not showing. The match is exact, so "/login" is already off the
// splash.
bool SplashDecision::stillShowing() const
{
    return m_navigator && m_navigator->currentLocation() == QLatin1String(kSplashLocation);
}

QCoro::Task<SplashDecision::Outcome> SplashDecision::checkLoginStatus()
{
    // After an await, this may be gone; self turns null then, and no member may be touched before
    // it is tested.
    QPointer<SplashDecision> self(this);
    // The services outlive this object while a step runs.
    const SplashServices services = m_services;

    // The three reads of the credential store start together; each is awaited in turn.
    auto init = services.capabilities->init();
    auto readToken = services.session->token();
    auto readRefresh = services.session->refreshToken();
    // Capabilities are awaited first, so they are loaded before any branch below acts on the
    // tokens.
    co_await std::move(init);
    if (!self)
        co_return Outcome::Dropped;
    const std::optional<QString> token = co_await std::move(readToken);
    if (!self)
        co_return Outcome::Dropped;
    const std::optional<QString> refreshToken = co_await std::move(readRefresh);
    if (!self)
        co_return Outcome::Dropped;

    // A missing token signs out even when a refresh token is stored; renewal is tried only for a
    // token that is present but invalid.
    if (!token || token->isEmpty()) {
        qDebug().noquote() << "token not found";
        co_return logout();
    }
    qDebug().noquote() << "Token found";
    if (services.session->isValidToken(*token)) {
        qDebug().noquote() << "token is valid";
        auto redirect = redirectLoggedInUser();
        co_return co_await std::move(redirect);
    }
    if (!refreshToken || refreshToken->isEmpty()) {
        qDebug().noquote() << "Invalid token";
        co_return logout();
    }
    qDebug().noquote() << "token invalid and refresh token is present";
    auto renewal = services.auth->refreshToken(*refreshToken);
    bool renewed = false;
    try {
        renewed = co_await std::move(renewal);
    } catch (const std::exception &error) {
        // A thrown error leaves renewed false, so it takes the same path as a refusal by the
        // server.
        qDebug().noquote() << "Refresh token failed:" << error.what();
    }
    if (!self)
        co_return Outcome::Dropped;
    if (!renewed) {
        qDebug().noquote() << "token refresh failed";
        co_return logout();
    }
    qDebug().noquote() << "token refreshed";
    auto redirect = redirectLoggedInUser();
    co_return co_await std::move(redirect);
}

SplashDecision::Outcome SplashDecision::logout()
{
    // Tested before anything is cleared, so a late result cannot wipe the session of a user who
    // has moved on.
    if (!stillShowing())
        return Outcome::Dropped;
    m_services.capabilities->clear();
    m_services.session->clear();
    m_navigator->go(QLatin1String(kLoginLocation));
    emit finished(Outcome::SignedOut);
    return Outcome::SignedOut;
}

QCoro::Task<SplashDecision::Outcome> SplashDecision::redirectLoggedInUser()
{
    QPointer<SplashDecision> self(this);
    const SplashServices services = m_services;

    // A valid token without a stored record cannot continue: sign out instead of waiting.
    auto check = services.session->hasSignInRecord();
    const bool hasRecord = co_await std::move(check);
    if (!self)
        co_return Outcome::Dropped;
    if (!hasRecord) {
        qDebug().noquote() << "No user data found";
        co_return logout();
    }
    // The record read may have outlasted the splash, so the page is tested again before handing
    // over.
    if (!stillShowing())
        co_return Outcome::Dropped;

    // Emitted before the continuation runs, so a listener can get Continued and later SignedOut if
    // it throws.
    emit finished(Outcome::Continued);
    auto redirect = services.auth->redirectLoggedInUser();
    try {
        co_await std::move(redirect);
    } catch (const std::exception &error) {
        qDebug().noquote() << "Sign-in continuation failed:" << error.what();
        // Still on the splash: nothing else will take the user away from it.
        if (self)
            co_return logout();
        co_return Outcome::Dropped;
    }
    co_return Outcome::Continued;
}

} // namespace halvo
