/*
 * Takes a registration from typed fields to a signed-in account. The setters fill one array
 * indexed by Field; signup() validates it, sets the loading flag and starts signupUser(), which
 * sends the payload and, when it is accepted, hands over to login(), which ends in a route change.
 * Both coroutines take their input by value, as the page may change or go while they wait, and
 * afterwards they touch the page only if it still exists and the generation is the one they
 * started with.
 */
#include "shell/signin/signupscreenstate.h"

#include "backend/api/userapi.h"
#include "backend/auth/authservice.h"
#include "backend/auth/sessionrules.h"
#include "backend/helpers/validationhelper.h"
#include "backend/realtime/websocketservice.h"
#include "shell/common/customtextformfieldrules.h"
#include "shell/icons/iconhelper.h"
#include "shell/routing/router.h"
#include "shell/signin/signinfailure.h"
#include "shell/signin/signintoast.h"
#include "shell/theme/themecontroller.h"

#include <QDebug>

#include <nlohmann/json.hpp>

namespace halvo {

namespace {

// Indexed by Field, like kRequired and the checks in validate(): a new or moved field has to
// change in all of them. The labels also go to the validation rules.
constexpr std::array<const char *, SignupScreenState::FieldCount> kLabels{
    "First Name", "Last Name", "Email", "Phone", "Company Name", "Password", "Confirm Password"};
constexpr std::array<bool, SignupScreenState::FieldCount> kRequired{
    true, false, true, true, false, true, true};

} // namespace

SignupScreenState::SignupScreenState(QObject *parent)
    : ViewState(MessageStyle::Floating, parent)
{
    connect(ThemeController::instance(), &ThemeController::changed, this, &SignupScreenState::themeChanged);
}

void SignupScreenState::setText(Field field, const QString &text)
{
    // Equal text emits nothing, which keeps a two-way binding from looping. An edit leaves the
    // field's error in place until the next validate().
    if (m_text[field] == text)
        return;
    m_text[field] = text;
    emit formChanged();
}

QStringList SignupScreenState::errors() const
{
    return QStringList(m_error.begin(), m_error.end());
}

QStringList SignupScreenState::labels()
{
    QStringList list;
    for (const char *label : kLabels)
        list << QString::fromLatin1(label);
    return list;
}

QList<bool> SignupScreenState::required()
{
    return QList<bool>(kRequired.begin(), kRequired.end());
}

QString SignupScreenState::passwordToggleIcon() const
{
    return m_passwordHidden ? QStringLiteral("eye-off") : QStringLiteral("eye");
}

QString SignupScreenState::confirmationToggleIcon() const
{
    return m_confirmationHidden ? QStringLiteral("eye-off") : QStringLiteral("eye");
}

QList<SigninFeature> SignupScreenState::features()
{
    // Read on each call, so a binding that reacts to themeChanged gets rows in the new colours.
    const SemanticColors &colors = ThemeController::instance()->colors();
    return {
        SigninFeature::make("Quick Setup", "Get started in minutes with our streamlined onboarding",
            SigninPageLayoutState::lucideGlyph(SigninPageLayoutState::kZap), colors.primary),
        SigninFeature::make("Secure Platform", "Your data is protected with enterprise-grade security",
            AppIconData(IconHelper::getLucideIcon(QStringLiteral("shield-check"))), colors.secondary),
        SigninFeature::make("24/7 Support", "Our team is always here to help you succeed",
            AppIconData(IconHelper::getLucideIcon(QStringLiteral("headphones"))), colors.warning),
    };
}

void SignupScreenState::togglePasswordHidden()
{
    m_passwordHidden = !m_passwordHidden;
    emit formChanged();
}

void SignupScreenState::toggleConfirmationHidden()
{
    m_confirmationHidden = !m_confirmationHidden;
    emit formChanged();
}

bool SignupScreenState::validate()
{
    using Rules = CustomTextFormFieldRules;
    // Copied into the confirmation check below, because a validator is handed only its own field's
    // text and the confirmation has to be compared with another one.
    const QString password = m_text[Password];
    // In Field order; a default-constructed validator stands for a field with no check of its own
    // beyond the required rule.
    const std::array<Rules::Validator, FieldCount> checks{
        Rules::Validator(),
        Rules::Validator(),
        &ValidationHelper::validateEmail,
        &ValidationHelper::validatePhone,
        Rules::Validator(),
        &ValidationHelper::validatePassword,
        [password](const QString &confirmation) {
            return ValidationHelper::validateConfirmPassword(password, confirmation);
        },
    };
    bool valid = true;
    // Runs through all the fields even after a failure, so one submit shows every message and
    // clears those of fields that now pass.
    for (int field = 0; field < FieldCount; ++field) {
        m_error[field] = Rules::validate(
            m_text[field], QString::fromLatin1(kLabels[field]), kRequired[field], checks[field])
                             .value_or(QString());
        // An empty string is the mark of a field that passed, the same one that the errors
        // property exposes.
        valid = valid && m_error[field].isEmpty();
    }
    emit formChanged();
    return valid;
}

nlohmann::ordered_json SignupScreenState::buildSignupPayload() const
{
    // The confirmation is left out, as it serves only the check in validate(). The password skips
    // this trimming because spaces may be part of it.
    const auto trimmed = [this](Field field) {
        return m_text[field].trimmed().toStdString();
    };
    return {{"firstName", trimmed(FirstName)}, {"lastName", trimmed(LastName)}, {"email", trimmed(Email)},
        {"phone", trimmed(Phone)}, {"companyName", trimmed(CompanyName)},
        {"password", m_text[Password].toStdString()}};
}

bool SignupScreenState::signup()
{
    // The loading test comes first, so a second tap during a registration neither sends again nor
    // touches the errors.
    if (m_loading || !validate())
        return false;
    m_loading = true;
    emit statusChanged();
    // The e-mail address signs in trimmed; the password exactly as registered.
    signupUser(QPointer<SignupScreenState>(this), buildSignupPayload(), m_text[Email].trimmed(),
        m_text[Password], ++m_generation);
    return true;
}

QCoro::Task<> SignupScreenState::signupUser(QPointer<SignupScreenState> self, nlohmann::ordered_json payload,
    QString username, QString password, quint64 generation)
{
    // Filled by a refusal or an exception; both then share the ending below, which frees the form
    // and shows the text.
    QString failure;
    try {
        UserApi api;
        auto call = api.signup(std::move(payload));
        const ApiResponse<User> answer = co_await std::move(call);
        // The page may have been destroyed during the wait, which makes the QPointer null, so it
        // is tested before any member is read.
        if (!self || !self->current(generation))
            co_return;
        // A success without a user record is treated as a refusal.
        if (!answer.success || !answer.data) {
            failure = answer.message;
        } else {
            self->notify(answer.message, QStringLiteral("success"));
            // The spinner stays until the page is left.
            login(self, std::move(username), std::move(password), generation);
            co_return;
        }
    } catch (const std::exception &e) {
        failure = QStringLiteral("An error occurred: ") + signinFailureText(e);
    }
    if (!self || !self->current(generation))
        co_return;
    self->m_loading = false;
    emit self->statusChanged();
    self->notify(failure, QStringLiteral("error"));
}

QCoro::Task<> SignupScreenState::login(
    QPointer<SignupScreenState> self, QString username, QString password, quint64 generation)
{
    // Turns true only when both the login and the storing of the session went through. If either
    // throws, the account exists all the same, so the user is sent to "/login" to sign in by hand.
    bool signedIn = false;
    try {
        AuthService auth(WebSocketService::instance());
        auto call = auth.login(std::move(username), std::move(password));
        LoginResponse record = co_await std::move(call);
        auto store = SessionRules::storeSession(std::move(record));
        co_await std::move(store);
        signedIn = true;
    } catch (const std::exception &e) {
        qInfo().noquote() << "Sign-in after sign-up failed:" << signinFailureText(e);
    }
    // Guards the route change only: the session has already been stored by now, even if the page
    // has gone.
    if (!self || !self->current(generation))
        co_return;
    Router::instance()->go(signedIn ? QStringLiteral("/auth/verification") : QStringLiteral("/login"));
}

void SignupScreenState::openSignIn()
{
    Router::instance()->push(QStringLiteral("/login"));
}

void SignupScreenState::notify(const QString &message, const QString &type)
{
    showMessage(signinToast(message, type, ThemeController::instance()->colors().error), signinKind(type));
}

} // namespace halvo
