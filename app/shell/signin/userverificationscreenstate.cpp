#include "shell/signin/userverificationscreenstate.h"

#include "shell/navigation/signout.h"

#include <QPointer>

namespace halvo {

namespace {

// Started and not awaited: the session ends and the sign-in page opens.
QCoro::Task<> signOut(QPointer<UserVerificationScreenState> self)
{
    auto running = SignOut::run();
    co_await std::move(running);
    if (self) // still here: the sign-in page did not open
        self->signOutEnded();
}

} // namespace

AppIconData UserVerificationScreenState::signOutIcon()
{
    return SignOut::icon();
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
    signOut(QPointer<UserVerificationScreenState>(this));
}

void UserVerificationScreenState::signOutEnded()
{
    m_signingOut = false;
    emit signingOutChanged();
}

} // namespace halvo
