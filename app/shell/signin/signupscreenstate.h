#pragma once

#include "shell/common/viewstate.h"
#include "shell/signin/signinpagelayoutstate.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <nlohmann/json_fwd.hpp>

#include <array>

namespace halvo {

// The sign-up screen: seven fields validated on submit, the registration, the automatic sign-in
// with the new account and the way on to identity verification. Outcomes are toasts.
class SignupScreenState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString firstName READ firstName WRITE setFirstName NOTIFY formChanged FINAL)
    Q_PROPERTY(QString lastName READ lastName WRITE setLastName NOTIFY formChanged FINAL)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY formChanged FINAL)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY formChanged FINAL)
    Q_PROPERTY(QString companyName READ companyName WRITE setCompanyName NOTIFY formChanged FINAL)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY formChanged FINAL)
    Q_PROPERTY(QString confirmation READ confirmation WRITE setConfirmation NOTIFY formChanged FINAL)
    // The message under each field after the last submit; empty when it passed.
    Q_PROPERTY(QStringList errors READ errors NOTIFY formChanged FINAL)
    // The labels and whether each field is required, in field order.
    Q_PROPERTY(QStringList labels READ labels CONSTANT FINAL)
    Q_PROPERTY(QList<bool> required READ required CONSTANT FINAL)
    Q_PROPERTY(bool passwordHidden READ passwordHidden NOTIFY formChanged FINAL)
    Q_PROPERTY(bool confirmationHidden READ confirmationHidden NOTIFY formChanged FINAL)
    Q_PROPERTY(QString passwordToggleIcon READ passwordToggleIcon NOTIFY formChanged FINAL)
    Q_PROPERTY(QString confirmationToggleIcon READ confirmationToggleIcon NOTIFY formChanged FINAL)
    Q_PROPERTY(bool loading READ loading NOTIFY statusChanged FINAL)
    Q_PROPERTY(QVariantList features READ featureList NOTIFY themeChanged FINAL)

public:
    // The fields in form order; an index into errors, labels and required.
    enum Field { FirstName, LastName, Email, Phone, CompanyName, Password, Confirmation, FieldCount };
    Q_ENUM(Field)

    explicit SignupScreenState(QObject *parent = nullptr);

    QString firstName() const { return m_text[FirstName]; }
    void setFirstName(const QString &text) { setText(FirstName, text); }
    QString lastName() const { return m_text[LastName]; }
    void setLastName(const QString &text) { setText(LastName, text); }
    QString email() const { return m_text[Email]; }
    void setEmail(const QString &text) { setText(Email, text); }
    QString phone() const { return m_text[Phone]; }
    void setPhone(const QString &text) { setText(Phone, text); }
    QString companyName() const { return m_text[CompanyName]; }
    void setCompanyName(const QString &text) { setText(CompanyName, text); }
    QString password() const { return m_text[Password]; }
    void setPassword(const QString &text) { setText(Password, text); }
    QString confirmation() const { return m_text[Confirmation]; }
    void setConfirmation(const QString &text) { setText(Confirmation, text); }

    QStringList errors() const;
    QString error(Field field) const { return m_error[field]; }
    static QStringList labels();
    static QList<bool> required();
    bool passwordHidden() const { return m_passwordHidden; }
    bool confirmationHidden() const { return m_confirmationHidden; }
    QString passwordToggleIcon() const;
    QString confirmationToggleIcon() const;
    bool loading() const { return m_loading; }
    static QList<SigninFeature> features();
    static QVariantList featureList() { return SigninFeature::toList(features()); }

    // The registration body: exactly firstName, lastName, email, phone, companyName (each
    // trimmed, "" when blank) and password (as typed).
    nlohmann::ordered_json buildSignupPayload() const;

    Q_INVOKABLE void togglePasswordHidden();
    Q_INVOKABLE void toggleConfirmationHidden();
    // Validates, then registers (not awaited); false when a field failed or a registration runs.
    Q_INVOKABLE bool signup();
    // "Sign In": the sign-in page on top of this one.
    Q_INVOKABLE void openSignIn();

signals:
    void formChanged();
    void statusChanged();
    void themeChanged();

private:
    void notify(const QString &message, const QString &type);
    void setText(Field field, const QString &text);
    bool validate();

    // The registration; on success the automatic sign-in.
    static QCoro::Task<> signupUser(QPointer<SignupScreenState> self, nlohmann::ordered_json payload,
        QString username, QString password, quint64 generation);
    // Signs the new account in, stores the session and goes to verification ("/login" on failure).
    static QCoro::Task<> login(
        QPointer<SignupScreenState> self, QString username, QString password, quint64 generation);
    bool current(quint64 generation) const { return generation == m_generation; }

    std::array<QString, FieldCount> m_text;
    std::array<QString, FieldCount> m_error;
    bool m_passwordHidden = true;
    bool m_confirmationHidden = true;
    bool m_loading = false;
    quint64 m_generation = 0;
};

} // namespace halvo
