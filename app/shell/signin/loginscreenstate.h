#pragma once

#include "backend/loginresponse.h"
#include "shell/common/viewstate.h"
#include "shell/signin/signinpagelayoutstate.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace halvo {

// What signing in does beyond the screen: the sign-in call (throws with the text to show), the
// storing of the session, and the hand-over to the post-sign-in redirect, which is started and
// not awaited.
struct LoginSteps {
    std::function<QCoro::Task<LoginResponse>(QString username, QString password)> login;
    std::function<QCoro::Task<>(LoginResponse record)> storeSession;
    std::function<void(const LoginResponse &record)> redirect;

    // The application's steps.
    static LoginSteps standard();
};

// The sign-in screen: a user name or e-mail address and a password, validated on submit; the
// sign-in with its error box. The layout is SigninPageLayout's.
class LoginScreenState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY formChanged FINAL)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY formChanged FINAL)
    Q_PROPERTY(bool passwordHidden READ passwordHidden NOTIFY formChanged FINAL)
    Q_PROPERTY(QString usernameError READ usernameError NOTIFY formChanged FINAL)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY formChanged FINAL)
    Q_PROPERTY(bool loading READ loading NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged FINAL)
    Q_PROPERTY(bool hasError READ hasError NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString passwordToggleIcon READ passwordToggleIcon NOTIFY formChanged FINAL)
    Q_PROPERTY(QString usernameLabel READ usernameLabel CONSTANT FINAL)
    Q_PROPERTY(QString passwordLabel READ passwordLabel CONSTANT FINAL)
    // The illustration's features (SigninFeature values) in the colours of the theme in force.
    Q_PROPERTY(QVariantList features READ featureList NOTIFY themeChanged FINAL)

public:
    explicit LoginScreenState(QObject *parent = nullptr);
    LoginScreenState(LoginSteps steps, QObject *parent = nullptr);

    QString username() const { return m_username; }
    void setUsername(const QString &text);
    QString password() const { return m_password; }
    void setPassword(const QString &text);
    bool passwordHidden() const { return m_passwordHidden; }
    QString usernameError() const { return m_usernameError; }
    QString passwordError() const { return m_passwordError; }
    bool loading() const { return m_loading; }
    QString errorText() const { return m_errorText; }
    bool hasError() const { return !m_errorText.isEmpty(); }
    QString passwordToggleIcon() const;
    static QString usernameLabel() { return QStringLiteral("Username or Email"); }
    static QString passwordLabel() { return QStringLiteral("Password"); }
    static QList<SigninFeature> features();
    static QVariantList featureList() { return SigninFeature::toList(features()); }

    Q_INVOKABLE void togglePasswordHidden();
    // Validates, then signs in; false when the form did not validate or a sign-in runs.
    Q_INVOKABLE bool signIn();
    Q_INVOKABLE void forgotPassword();

signals:
    void formChanged();
    void statusChanged();
    void themeChanged();

private:
    static QCoro::Task<> run(QPointer<LoginScreenState> self, LoginSteps steps, QString username,
        QString password, quint64 generation);

    LoginSteps m_steps;
    QString m_username;
    QString m_password;
    QString m_usernameError;
    QString m_passwordError;
    QString m_errorText;
    bool m_passwordHidden = true;
    bool m_loading = false;
    quint64 m_generation = 0;
};

} // namespace halvo
