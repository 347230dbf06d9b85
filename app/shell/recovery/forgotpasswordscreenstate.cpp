/*
 * Drives the password-recovery page: it loads the verification channels, takes an entry for the
 * picked one, checks it locally and asks the server to validate it. On success the server's answer
 * holds the account id, which becomes part of the route to the reset page. Both server calls are
 * static coroutines holding a guarded pointer, since the page may be destroyed while they wait.
 * Picking a channel must come before submitting, because the mode decides the field, its filters
 * and the check.
 */
#include "shell/recovery/forgotpasswordscreenstate.h"

#include "backend/api/userapi.h"
#include "backend/helpers/validationhelper.h"
#include "shell/common/customtextformfieldrules.h"
#include "shell/icons/iconhelper.h"
#include "shell/routing/router.h"
#include "shell/signin/signinfailure.h"
#include "shell/signin/signintoast.h"
#include "shell/theme/themecontroller.h"

#include <QDebug>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace halvo {

namespace {

const QString kEmail = QStringLiteral("EMAIL");
const QString kMobile = QStringLiteral("MOBILE");

} // namespace

ForgotPasswordScreenState::ForgotPasswordScreenState(QObject *parent)
    : ViewState(MessageStyle::Floating, parent)
{
    // Tips and channel rows both carry theme colours, so a theme change has to refresh both lists.
    connect(ThemeController::instance(), &ThemeController::changed, this, [this] {
        emit themeChanged();
        emit channelsChanged();
    });
}

QList<RecoveryChannelRow> ForgotPasswordScreenState::channels() const
{
    const SemanticColors &colors = ThemeController::instance()->colors();
    QList<RecoveryChannelRow> rows;
    for (const Option &option : m_options) {
        const bool email = option->value == kEmail;
        // While no mode is picked, the empty optional equals no option value and no row is
        // selected. Any value other than "EMAIL" gets the phone icon and the secondary colour.
        rows.append({option->label, option->value, m_mode == option->value,
            lucideIcon(email ? "mail" : "phone"), email ? colors.primary : colors.secondary});
    }
    return rows;
}

QVariantList ForgotPasswordScreenState::channelList() const
{
    QVariantList list;
    for (const RecoveryChannelRow &row : channels())
        list.append(QVariant::fromValue(row));
    return list;
}

// The match is exact. `entryField()` passes an empty string while nothing is picked, so the last
// return also serves that state.
RecoveryEntryField ForgotPasswordScreenState::entryFieldFor(const QString &mode)
{
    if (mode == kEmail)
        return {QStringLiteral("Email Address"), QStringLiteral("emailAddress"),
            QStringLiteral("Enter your registered email"), QStringLiteral("mail"), {}};
    if (mode == kMobile)
        return {QStringLiteral("Mobile Number"), QStringLiteral("phone"),
            QStringLiteral("Enter 10-digit mobile number"), QStringLiteral("phone"),
            {QStringLiteral("digitsOnly")}};
    return {QStringLiteral("Mobile Number"), QStringLiteral("emailAddress"),
        QStringLiteral("Enter your registered email"), QStringLiteral("phone"), {}};
}

void ForgotPasswordScreenState::setEntry(const QString &text)
{
    // The filters come from the current mode, so the same text can be kept differently per
    // channel. With "98" stored under "MOBILE", typing "98a" filters back to "98" and no signal is
    // sent.
    const QString kept = CustomTextFormFieldRules::filtered(text, entryField().inputFormatters);
    if (kept == m_entry)
        return;
    m_entry = kept;
    emit entryChanged();
}

QList<SigninFeature> ForgotPasswordScreenState::tips()
{
    const SemanticColors &colors = ThemeController::instance()->colors();
    return {
        SigninFeature::make("Secure Process", "Your information is encrypted and secure",
            lucideIcon("shield"), colors.primary),
        SigninFeature::make("Email Verification", "We'll send a verification code to your email",
            lucideIcon("mail"), colors.secondary),
        SigninFeature::make(
            "SMS Verification", "Or get a code on your mobile number", lucideIcon("phone"), colors.warning),
    };
}

bool ForgotPasswordScreenState::isValidEmail(const QString &text)
{
    return ValidationHelper::isEmail(text);
}

bool ForgotPasswordScreenState::isValidMobile(const QString &text)
{
    return ValidationHelper::isMobile(text);
}

void ForgotPasswordScreenState::fetchVerificationOptions()
{
    m_optionsLoading = true;
    emit statusChanged();
    // The task is not awaited; the result arrives later through the signals and, on failure, a
    // message.
    fetch(QPointer<ForgotPasswordScreenState>(this));
}

QCoro::Task<> ForgotPasswordScreenState::fetch(QPointer<ForgotPasswordScreenState> self)
{
    // Stays empty when the call throws, which keeps a failed load apart from a successful one that
    // returned an empty list.
    std::optional<QList<Option>> options;
    try {
        UserApi api;
        auto call = api.getVerificationModes();
        options = co_await std::move(call);
    } catch (const std::exception &e) {
        qInfo().noquote() << "Verification options could not be loaded:" << signinFailureText(e);
    }
    // The object may have been destroyed during the await, so no member is touched before this
    // check.
    if (!self)
        co_return;
    self->m_optionsLoading = false;
    // A failed load leaves `m_options` as it was.
    if (options) {
        self->m_options = *options;
        emit self->channelsChanged();
    }
    emit self->statusChanged();
    if (!options)
        self->notify(QStringLiteral("Failed to load verification options"), QStringLiteral("error"));
}

void ForgotPasswordScreenState::selectMode(const QString &value)
{
    // The value is stored without checking it against the offered options. The old entry is
    // dropped because it belonged to the previous channel's field, even when the same channel is
    // picked again.
    m_mode = value;
    emit modeChanged();
    emit channelsChanged();
    if (!m_entry.isEmpty()) {
        m_entry.clear();
        emit entryChanged();
    }
    setError(QString());
    // `setError()` signals only when the text changes, yet `canSubmit` also depends on the mode
    // and is notified by this signal, so it is sent regardless.
    emit statusChanged();
}

void ForgotPasswordScreenState::setError(const QString &text)
{
    if (text == m_errorText)
        return;
    m_errorText = text;
    emit statusChanged();
}

bool ForgotPasswordScreenState::submit()
{
    // Refuses while no channel is picked or a request is still running.
    if (!canSubmit())
        return false;
    setError(QString());
    // The trimmed copy is both checked and sent; the text in the field keeps its spaces. A mode
    // other than the two constants passes without a local check.
    const QString entry = m_entry.trimmed();
    if (m_mode == kEmail && !isValidEmail(entry)) {
        setError(QStringLiteral("Please enter a valid email address."));
        return false;
    }
    if (m_mode == kMobile && !isValidMobile(entry)) {
        setError(QStringLiteral("Please enter a valid 10-digit mobile number."));
        return false;
    }
    // Busy is set before the request starts, which turns `canSubmit` false and blocks a second
    // submit. The signal follows because `canSubmit` is notified through it.
    setBusy(true);
    emit statusChanged();
    validatePrinciple(QPointer<ForgotPasswordScreenState>(this), entry, *m_mode);
    return true;
}

// Ends with either `userId` set or a failure text, and reports just one of them. The arguments are
// taken by value, so they live in the coroutine and do not depend on the page.
QCoro::Task<> ForgotPasswordScreenState::validatePrinciple(
    QPointer<ForgotPasswordScreenState> self, QString principle, QString mode)
{
    std::optional<QString> userId;
    QString failure;
    try {
        UserApi api;
        auto call = api.validatePrinciple(std::move(principle), std::move(mode));
        const ApiResponse<UserApi::Json> answer = co_await std::move(call);
        // The order matters: the data must exist and be a string before it is read as one, since
        // nlohmann's `get` throws on another type. Success with missing, non-string or empty data
        // is treated as a failure, as there would be no account to open the reset page for.
        if (answer.success && answer.data && answer.data->is_string()
            && !answer.data->get<std::string>().empty())
            userId = QString::fromStdString(answer.data->get<std::string>());
        else if (answer.success)
            failure = QStringLiteral("The server did not name the account");
        else
            failure = answer.message;
    } catch (const std::exception &e) {
        failure = QStringLiteral("An error occurred: ") + signinFailureText(e);
    }
    if (!self)
        co_return;
    // Released on success and failure alike, so the user can submit again after an error.
    self->setBusy(false);
    emit self->statusChanged();
    if (!userId) {
        self->notify(failure, QStringLiteral("error"));
        co_return;
    }
    self->notify(QStringLiteral("Verification code sent successfully"), QStringLiteral("success"));
    // Encoding keeps the id within one path segment: an id "a/b" becomes "a%2Fb" instead of adding
    // a level to the route.
    Router::instance()->go(
        QStringLiteral("/auth/reset-password/") + QString::fromLatin1(QUrl::toPercentEncoding(*userId)));
}

void ForgotPasswordScreenState::backToLogin()
{
    Router::instance()->go(QStringLiteral("/login"));
}

void ForgotPasswordScreenState::notify(const QString &message, const QString &type)
{
    const SemanticColors &colors = ThemeController::instance()->colors();
    showMessage(signinToast(message, type, colors.error, colors.success), signinKind(type));
}

} // namespace halvo
