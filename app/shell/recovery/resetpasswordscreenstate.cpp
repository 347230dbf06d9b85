/*
 * Holds which of two steps the reset page shows, in a single flag from which title, subtitle and
 * icon are derived. The flag only goes from unverified to verified; a successful reset or the back
 * action leaves for the sign-in route.
 */
#include "shell/recovery/resetpasswordscreenstate.h"

#include "shell/routing/router.h"

#include <QDebug>

namespace halvo {

ResetPasswordScreenState::ResetPasswordScreenState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
{
}

QString ResetPasswordScreenState::title() const
{
    return m_verified ? QStringLiteral("Reset Password") : QStringLiteral("Verify Identity");
}

QString ResetPasswordScreenState::subtitle() const
{
    return m_verified ? QStringLiteral("Create a new password for your account")
                      : QStringLiteral("Enter the verification code sent to your email/phone");
}

QString ResetPasswordScreenState::tileIcon() const
{
    return m_verified ? QStringLiteral("lock") : QStringLiteral("shield");
}

void ResetPasswordScreenState::onVerificationSuccess()
{
    qInfo() << "Verification Success";
    // A repeated success does not announce the step again, but the entrance signal below is still
    // sent each time.
    if (!m_verified) {
        m_verified = true;
        emit verifiedChanged();
    }
    emit entranceRestarted();
}

void ResetPasswordScreenState::onResetSuccess()
{
    qInfo() << "Password reset Success";
    Router::instance()->go(QStringLiteral("/login"));
}

void ResetPasswordScreenState::backToLogin()
{
    Router::instance()->go(QStringLiteral("/login"));
}

} // namespace halvo
