#pragma once

#include "shell/common/viewstate.h"
#include <QColor>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace halvo {

// The new-password form: "New Password" and "Confirm Password", each hidden with its own toggle,
// checked when submitted (the password rule, the match); the update with its busy flag, error box
// and toasts. Without a user id it changes the signed-in user's password; with one, the password
// of the account being recovered.
class ResetPasswordState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY userIdChanged FINAL)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY formChanged FINAL)
    Q_PROPERTY(QString confirmation READ confirmation WRITE setConfirmation NOTIFY formChanged FINAL)
    Q_PROPERTY(bool passwordHidden READ passwordHidden NOTIFY formChanged FINAL)
    Q_PROPERTY(bool confirmationHidden READ confirmationHidden NOTIFY formChanged FINAL)
    Q_PROPERTY(QString passwordToggleIcon READ passwordToggleIcon NOTIFY formChanged FINAL)
    Q_PROPERTY(QString confirmationToggleIcon READ confirmationToggleIcon NOTIFY formChanged FINAL)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY formChanged FINAL)
    Q_PROPERTY(QString confirmationError READ confirmationError NOTIFY formChanged FINAL)
    Q_PROPERTY(bool loading READ loading NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged FINAL)
    Q_PROPERTY(bool hasError READ hasError NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString hint READ hint CONSTANT FINAL)
    Q_PROPERTY(QString passwordLabel READ passwordLabel CONSTANT FINAL)
    Q_PROPERTY(QString confirmationLabel READ confirmationLabel CONSTANT FINAL)

public:
    explicit ResetPasswordState(QObject *parent = nullptr);

    static QString hint();
    static QString passwordLabel() { return QStringLiteral("New Password"); }
    static QString confirmationLabel() { return QStringLiteral("Confirm Password"); }
    // The background of the toast of an accepted password.
    static QColor successColor() { return QColor(0xFF4CAF50u); }

    QString userId() const { return m_userId; }
    void setUserId(const QString &userId);
    QString password() const { return m_password; }
    void setPassword(const QString &text);
    QString confirmation() const { return m_confirmation; }
    void setConfirmation(const QString &text);
    bool passwordHidden() const { return m_passwordHidden; }
    bool confirmationHidden() const { return m_confirmationHidden; }
    QString passwordToggleIcon() const;
    QString confirmationToggleIcon() const;
    QString passwordError() const { return m_passwordError; }
    QString confirmationError() const { return m_confirmationError; }
    bool loading() const { return m_loading; }
    QString errorText() const { return m_errorText; }
    bool hasError() const { return !m_errorText.isEmpty(); }

    Q_INVOKABLE void togglePasswordHidden();
    Q_INVOKABLE void toggleConfirmationHidden();
    // Validates, then sends the new password as typed; false when a field failed or an update
    // runs.
    Q_INVOKABLE bool submit();

signals:
    void userIdChanged();
    void formChanged();
    void statusChanged();
    // The server accepted the new password (after its toast). Only one update runs at a time.
    void passwordUpdated();

private:
    static QCoro::Task<> update(QPointer<ResetPasswordState> self, QString password, QString userId);
    void finish(bool success, const QString &message);

    QString m_userId;
    QString m_password;
    QString m_confirmation;
    QString m_passwordError;
    QString m_confirmationError;
    QString m_errorText;
    bool m_passwordHidden = true;
    bool m_confirmationHidden = true;
    bool m_loading = false;
};

} // namespace halvo
