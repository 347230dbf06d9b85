/*
 * Runs the new-password form: it holds the two typed texts, validates them on submit and sends the
 * password to the server. `submit()` starts the `update()` coroutine, which hands its outcome to
 * `finish()` for the error text, the toast and the success signal. The loading flag is raised in
 * `submit()` and lowered in `finish()`, so only one update runs at a time.
 */
#include "shell/recovery/resetpasswordstate.h"

#include "backend/api/userapi.h"
#include "backend/helpers/validationhelper.h"
#include "shell/common/customtextformfieldrules.h"
#include "shell/feedback/widgethelper.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/themecontroller.h"

#include <optional>

namespace halvo {

ResetPasswordState::ResetPasswordState(QObject *parent)
    : ViewState(MessageStyle::Floating, parent)
{
}

QString ResetPasswordState::hint()
{
    return QStringLiteral("Your new password must be at least 8 characters long and contain at least one "
                          "uppercase letter, one number and one special character.");
}

void ResetPasswordState::setUserId(const QString &userId)
{
    if (userId == m_userId)
        return;
    m_userId = userId;
    emit userIdChanged();
}

// Editing does not clear an earlier field error; the errors are recomputed only by `submit()`.
void ResetPasswordState::setPassword(const QString &text)
{
    if (text == m_password)
        return;
    m_password = text;
    emit formChanged();
}

void ResetPasswordState::setConfirmation(const QString &text)
{
    if (text == m_confirmation)
        return;
    m_confirmation = text;
    emit formChanged();
}

QString ResetPasswordState::passwordToggleIcon() const
{
    return m_passwordHidden ? QStringLiteral("eye-off") : QStringLiteral("eye");
}

QString ResetPasswordState::confirmationToggleIcon() const
{
    return m_confirmationHidden ? QStringLiteral("eye-off") : QStringLiteral("eye");
}

void ResetPasswordState::togglePasswordHidden()
{
    m_passwordHidden = !m_passwordHidden;
    emit formChanged();
}

void ResetPasswordState::toggleConfirmationHidden()
{
    m_confirmationHidden = !m_confirmationHidden;
    emit formChanged();
}

bool ResetPasswordState::submit()
{
    // Checked before validation, so a submit during a running update changes neither the field
    // errors nor the error text.
    if (m_loading)
        return false;
    // The validator returns no value for an accepted field; that becomes an empty string, which
    // stands for "no error" below.
    m_passwordError = CustomTextFormFieldRules::validate(
        m_password, passwordLabel(), true, ValidationHelper::validatePassword)
                          .value_or(QString());
    // The lambda captures this copy, so the match is tested against the password as it was at
    // submit.
    const QString typed = m_password;
    m_confirmationError = CustomTextFormFieldRules::validate(
        m_confirmation, confirmationLabel(), true, [typed](const QString &confirmation) {
            return ValidationHelper::validateConfirmPassword(typed, confirmation);
        }).value_or(QString());
    // Sent once after both checks, so both errors appear together, and before the early return, so
    // a rejected form shows them.
    emit formChanged();
    if (!m_passwordError.isEmpty() || !m_confirmationError.isEmpty())
        return false;
    m_loading = true;
    // The previous failure is cleared along with the start of loading, so one signal covers both.
    m_errorText.clear();
    emit statusChanged();
    update(QPointer<ResetPasswordState>(this), m_password, m_userId);
    return true;
}

// The texts are taken by value, so edits in the form during the request do not alter what is sent.
QCoro::Task<> ResetPasswordState::update(QPointer<ResetPasswordState> self, QString password, QString userId)
{
    bool success = false;
    QString message;
    try {
        UserApi api;
        // An empty id is turned into nullopt, which is how the call is told that no particular
        // account is meant.
        auto call
            = api.updatePassword(password, userId.isEmpty() ? std::nullopt : std::optional<QString>(userId));
        const ApiResponse<ApiService::Json> answer = co_await std::move(call);
        success = answer.success;
        message = answer.message;
    } catch (const std::exception &e) {
        message = QStringLiteral("An error occurred: ") + QString::fromUtf8(e.what());
    }
    // The view is gone: nobody to tell.
    if (!self)
        co_return;
    self->finish(success, message);
}

void ResetPasswordState::finish(bool success, const QString &message)
{
    // Lowered before any signal, so a handler of `passwordUpdated` already sees the form idle and
    // may submit again.
    m_loading = false;
    // On success the text is still empty from `submit()`, so `hasError` stays false.
    if (!success)
        m_errorText = message;
    emit statusChanged();
    const QColor background
        = success ? successColor() : ThemeController::instance()->current().colorScheme.error;
    const char *icon = success ? "check-circle" : "alert-circle";
    showMessage(Toast::floatingToast(
                    message, background, AppIconData(IconHelper::getLucideIcon(QString::fromLatin1(icon)))),
        kindOf(success));
    // Comes last, after the state is settled and the toast has been requested.
    if (success)
        emit passwordUpdated();
}

} // namespace halvo
