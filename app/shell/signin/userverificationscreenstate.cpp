#include "shell/signin/userverificationscreenstate.h"

#include "backend/auth/authservice.h"
#include "backend/providercontainer.h"
#include "backend/realtime/websocketservice.h"
#include "shell/routing/router.h"
#include "shell/signin/signinpagelayoutstate.h"

#include <QDebug>
#include <QPointer>

#include <functional>

namespace halvo {

namespace {

// Started and not awaited; its failures are handled inside.
QCoro::Task<> signOut(QPointer<UserVerificationScreenState> self, std::function<void()> done)
{
    AuthService auth(WebSocketService::instance());
    auto logout = auth.logout(QPointer<ProviderContainer>(ProviderContainer::instance()), Router::instance());
    try {
        co_await std::move(logout);
    } catch (const std::exception &e) {
        qInfo().noquote() << "Sign-out after verification failed:" << e.what();
    }
    if (self) // still here: the sign-in page did not open
        done();
}

} // namespace

AppIconData UserVerificationScreenState::signOutIcon()
{
    return SigninPageLayoutState::lucideGlyph(SigninPageLayoutState::kLogOut);
}

void UserVerificationScreenState::onVerificationSuccess()
{
    safeLogin();
}

void UserVerificationScreenState::safeLogin()
{
    if (m_signingOut)
        return;
    m_signingOut = true;
    emit signingOutChanged();
    signOut(QPointer<UserVerificationScreenState>(this), [this] {
        m_signingOut = false;
        emit signingOutChanged();
    });
}

} // namespace halvo
