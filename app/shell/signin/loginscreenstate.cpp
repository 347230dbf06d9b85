/*
 * Runs the sign-in screen: it keeps the form, validates it on submit and carries one sign-in
 * attempt through its steps. signIn starts the coroutine run, which awaits the sign-in call and
 * then the storing of the session, and finally starts the redirect. The steps are functions handed
 * to the constructor; the standard ones use AuthService, SessionRules and the shared provider
 * container. Changes to the form and to the status of the attempt are announced by separate
 * signals.
 */
#include "shell/signin/loginscreenstate.h"

#include "shell/theme/themecontroller.h"

#include "backend/apiservice.h"
#include "backend/auth/authservice.h"
#include "backend/auth/sessionend.h"
#include "backend/auth/sessionrules.h"
#include "backend/localstorage.h"
#include "backend/providercontainer.h"
#include "backend/realtime/websocketservice.h"
#include "shell/common/customtextformfieldrules.h"
#include "shell/icons/iconhelper.h"
#include "shell/routing/router.h"
#include "shell/signin/signinfailure.h"

#include <QDebug>
#include <QPointer>
#include <QVariantMap>

namespace halvo {

namespace {

// A coroutine, so that auth lives in its frame until the awaited login has finished.
QCoro::Task<LoginResponse> signInCall(QString username, QString password)
{
    AuthService auth(WebSocketService::instance());
    auto login = auth.login(std::move(username), std::move(password));
    co_return co_await std::move(login);
}

QCoro::Task<> saveSession(LoginResponse record)
{
    auto store = SessionRules::storeSession(record);
    // Awaited first, so the shared state gets the record only once the session is stored; if
    // storing throws, setState is not reached.
    co_await std::move(store);
    if (ProviderContainer *container = ProviderContainer::instance())
        container->read(authStateProvider)->setState(record);
}

// Started and not awaited; its failures are handled inside.
QCoro::Task<> startRedirect()
{
    AuthService auth(WebSocketService::instance());
    auto redirect = auth.redirectLoggedInUser(
        QPointer<ProviderContainer>(ProviderContainer::instance()), Router::instance());
    // Nobody awaits this task, so an exception leaving it would go unnoticed; it is logged
    // instead.
    try {
        co_await std::move(redirect);
    } catch (const std::exception &e) {
        qInfo().noquote() << "Redirect after sign-in failed:" << e.what();
    }
}

} // namespace

LoginSteps LoginSteps::standard()
{
    LoginSteps steps;
    steps.login = signInCall;
    steps.storeSession = saveSession;
    // The returned task is dropped: QCoro tasks start at once and run on without being awaited.
    steps.redirect = [](const LoginResponse &) {
        startRedirect();
    };
    return steps;
}

LoginScreenState::LoginScreenState(QObject *parent)
    : LoginScreenState(LoginSteps::standard(), parent)
{
}

// A notice makes hasError true before the first attempt; it stays until signIn gets past
// validation.
LoginScreenState::LoginScreenState(LoginSteps steps, QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
    , m_steps(std::move(steps))
    , m_errorText(SessionEnd::takeNotice().value_or(QString())) // why an ended session came here
{
    // features() reads the colours in force at the call, so QML has to read the property again
    // after a theme change.
    connect(ThemeController::instance(), &ThemeController::changed, this, &LoginScreenState::themeChanged);
}

void LoginScreenState::setUsername(const QString &text)
{
    // Equal text is ignored, so a two-way binding does not send the same value round again.
    if (text == m_username)
        return;
    m_username = text;
    emit formChanged();
}

void LoginScreenState::setPassword(const QString &text)
{
    if (text == m_password)
        return;
    m_password = text;
    emit formChanged();
}

QString LoginScreenState::passwordToggleIcon() const
{
    return m_passwordHidden ? QStringLiteral("eye-off") : QStringLiteral("eye");
}

QList<SigninFeature> LoginScreenState::features()
{
    const SemanticColors &colors = ThemeController::instance()->colors();
    const auto icon = [](const char *name) {
        return AppIconData(IconHelper::getLucideIcon(QString::fromLatin1(name)));
    };
    return {
        SigninFeature::make("Easy Management", "Manage all your labs from a single dashboard",
            icon("layout-dashboard"), colors.primary),
        SigninFeature::make("Real-time Tracking", "Track orders and phlebotomists in real-time",
            icon("map-pin"), colors.secondary),
        SigninFeature::make(
            "Report Uploads", "Upload and manage test reports seamlessly", icon("upload"), colors.warning),
    };
}

void LoginScreenState::togglePasswordHidden()
{
    m_passwordHidden = !m_passwordHidden;
    emit formChanged();
}

bool LoginScreenState::signIn()
{
    if (m_loading)
        return false;
    // Both fields are checked before returning, so both errors can show at once.
    m_usernameError
        = CustomTextFormFieldRules::validate(m_username, usernameLabel(), true).value_or(QString());
    m_passwordError
        = CustomTextFormFieldRules::validate(m_password, passwordLabel(), true).value_or(QString());
    emit formChanged();
    if (!m_usernameError.isEmpty() || !m_passwordError.isEmpty())
        return false;
    // Set before run is called, because run may fail without suspending and clear the flag before
    // it returns.
    m_loading = true;
    m_errorText.clear();
    emit statusChanged();
    // The user name is sent trimmed; the password as typed, since spaces may be part of it.
    run(QPointer<LoginScreenState>(this), m_steps, m_username.trimmed(), m_password, ++m_generation);
    return true;
}

// Static and with its own copies of steps and texts, so it can outlive the screen; self turns null
// when the screen is destroyed.
QCoro::Task<> LoginScreenState::run(
    QPointer<LoginScreenState> self, LoginSteps steps, QString username, QString password, quint64 generation)
{
    QString failure;
    std::optional<LoginResponse> record;
    try {
        auto login = steps.login(username, password);
        record.emplace(co_await std::move(login));
        // An exception from storing ends in the same error box as a failed sign-in call.
        auto store = steps.storeSession(*record);
        co_await std::move(store);
    } catch (const std::exception &e) {
        failure = signinFailureText(e);
    }
    // Checked after the awaits, since the screen may be gone by then. A session that was already
    // stored stays stored in that case, but no redirect starts.
    if (!self || generation != self->m_generation)
        co_return;
    if (!failure.isEmpty()) {
        // Cleared on failure only, so after a success signIn keeps refusing further attempts on
        // this screen.
        self->m_loading = false;
        self->m_errorText = failure;
        emit self->statusChanged();
        co_return;
    }
    // The spinner stays until the redirect navigates away.
    if (steps.redirect)
        steps.redirect(*record);
}

void LoginScreenState::forgotPassword()
{
    Router::instance()->push(QStringLiteral("/auth/forgot-password"));
}

} // namespace halvo
