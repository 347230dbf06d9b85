// How the verification cards look: their texts, icons and colours.

#include "shell/signin/userverificationstate.h"

#include "shell/icons/iconhelper.h"
#include "shell/theme/semanticcolors.h"
#include "shell/theme/themecontroller.h"

namespace halvo {

namespace {

// Looked up on each call and not cached, so the colour getters below follow a theme change.
const ColorScheme &scheme()
{
    return ThemeController::instance()->current().colorScheme;
}

// Gives "1 attempt" but "2 attempts".
QString plural(qint64 n)
{
    return n > 1 ? QStringLiteral("s") : QString();
}

} // namespace

QString UserVerificationState::nothingPendingText()
{
    return QStringLiteral("No security code is pending for this account. Request a new one.");
}

QColor UserVerificationState::primary()
{
    return scheme().primary;
}

QColor UserVerificationState::secondary()
{
    return scheme().secondary;
}

QColor UserVerificationState::error()
{
    return scheme().error;
}

QColor UserVerificationState::surface()
{
    return scheme().surface;
}

QColor UserVerificationState::onSurface()
{
    return scheme().onSurface;
}

// Three cases in order of precedence: no text for an unknown card or a running resend, then the
// countdown, then the attempts left. With 42 on the countdown it reads "Resend Code in 42s"; at 0
// with two resends left, "Resend Code (2 attempts left)".
QString UserVerificationState::resendText(qint64 id) const
{
    const std::optional<Verification> v = verification(id);
    if (!v || m_resending.value(id))
        return QString(); // the spinner stands in its place
    const int seconds = m_countdown.value(id);
    if (seconds > 0)
        return QStringLiteral("Resend Code in %1s").arg(seconds);
    const qint64 left = v.value()->remainingResendAttempt;
    return QStringLiteral("Resend Code (%1 attempt%2 left)").arg(left).arg(plural(left));
}

QColor UserVerificationState::resendColor(qint64 id) const
{
    // An id without a countdown reads as 0 and so gets the primary colour.
    return m_countdown.value(id) > 0 ? withOpacity(onSurface(), 0.38) : primary();
}

bool UserVerificationState::isEmail(const Verification &v)
{
    // An exact comparison; subtitle() and icon() treat every other mode as a phone.
    return v->verificationMode->value == QLatin1String("EMAIL");
}

QString UserVerificationState::title(const Verification &v)
{
    return v->verificationMode->label + QStringLiteral(" Verification");
}

QString UserVerificationState::subtitle(const Verification &v)
{
    return QStringLiteral("Enter the 6-digit code sent to your ")
        + (isEmail(v) ? QStringLiteral("email") : QStringLiteral("phone"));
}

AppIconData UserVerificationState::icon(const Verification &v)
{
    return AppIconData(
        IconHelper::getLucideIcon(isEmail(v) ? QStringLiteral("mail") : QStringLiteral("phone")));
}

QString UserVerificationState::attemptsText(qint64 remaining)
{
    // The same test picks the wording, icon, colour and background, so the four switch together at
    // one threshold.
    if (!attemptsWarning(remaining))
        return QStringLiteral("%1 attempts remaining").arg(remaining);
    return QStringLiteral("Only %1 attempt%2 remaining").arg(remaining).arg(plural(remaining));
}

AppIconData UserVerificationState::attemptsIcon(qint64 remaining)
{
    return AppIconData(IconHelper::getLucideIcon(
        attemptsWarning(remaining) ? QStringLiteral("alert-circle") : QStringLiteral("info")));
}

QColor UserVerificationState::attemptsColor(qint64 remaining)
{
    return attemptsWarning(remaining) ? QColor::fromRgba(kOrange) : withOpacity(primary(), 0.8);
}

QColor UserVerificationState::attemptsBackground(qint64 remaining)
{
    // The 8 % is applied to the plain primary colour, not to the 80 % one that attemptsColor()
    // returns, so the two opacities do not multiply.
    return withOpacity(attemptsWarning(remaining) ? QColor::fromRgba(kOrange) : primary(), 0.08);
}

} // namespace halvo
