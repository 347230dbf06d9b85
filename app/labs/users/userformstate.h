#pragma once

// The staff account form of the lab users screen, in create mode (no user) or edit mode: the six
// fields with their rules by mode, checked only on submit; the roles as an ordered set (a role of
// the user that no option carries stays, ahead of later choices); the generated password; the
// user map that the screen sends. The form calls no backend: submit hands the map to the action.

#include "domain/option.h"
#include "domain/user.h"
#include "shell/common/filterchoice.h"
#include "shell/common/viewstate.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>

namespace halvo {

class UserFormState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the lab users screen")
    Q_PROPERTY(bool editing READ editing CONSTANT FINAL)
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QString headerIcon READ headerIcon CONSTANT FINAL)
    Q_PROPERTY(QString submitLabel READ submitLabel CONSTANT FINAL)
    Q_PROPERTY(bool passwordRequired READ passwordRequired CONSTANT FINAL)
    Q_PROPERTY(QString identifier READ userIdentifier NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(QString firstName READ firstName WRITE setFirstName NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(QString lastName READ lastName WRITE setLastName NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(
        QString confirmPassword READ confirmPassword WRITE setConfirmPassword NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(QString firstNameError READ firstNameError NOTIFY errorsChanged FINAL)
    Q_PROPERTY(QString emailError READ emailError NOTIFY errorsChanged FINAL)
    Q_PROPERTY(QString phoneError READ phoneError NOTIFY errorsChanged FINAL)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY errorsChanged FINAL)
    Q_PROPERTY(QString confirmPasswordError READ confirmPasswordError NOTIFY errorsChanged FINAL)
    Q_PROPERTY(QVariantList roleChips READ roleChipList NOTIFY rolesChanged FINAL)
    Q_PROPERTY(bool hasRoleOptions READ hasRoleOptions NOTIFY rolesChanged FINAL)
    Q_PROPERTY(bool roleError READ roleError NOTIFY rolesChanged FINAL)
    Q_PROPERTY(bool passwordHidden READ passwordHidden NOTIFY hidingChanged FINAL)
    Q_PROPERTY(bool confirmPasswordHidden READ confirmPasswordHidden NOTIFY hidingChanged FINAL)
    Q_PROPERTY(QString passwordToggleIcon READ passwordToggleIcon NOTIFY hidingChanged FINAL)
    Q_PROPERTY(QString confirmPasswordToggleIcon READ confirmPasswordToggleIcon NOTIFY hidingChanged FINAL)
    // On while the screen's create or update runs.

public:
    using Json = nlohmann::ordered_json;
    using SubmitAction = std::function<void(Json userMap)>;

    // The 72 characters a generated password is drawn from.
    static constexpr const char *passwordAlphabet
        = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!@#$%^&*()";
    static constexpr int passwordLength = 10;

    UserFormState(std::optional<User> user, const List<EntityOption> &options, QObject *parent = nullptr);

    bool editing() const { return m_user.has_value(); }
    QString title() const;
    QString headerIcon() const;
    QString submitLabel() const;
    bool passwordRequired() const { return !editing(); }
    // Edit mode's line under the title: the names, else the e-mail, else the phone, else
    // "New User".
    QString userIdentifier() const;

    QString firstName() const { return m_firstName; }
    void setFirstName(const QString &text);
    QString lastName() const { return m_lastName; }
    void setLastName(const QString &text);
    QString email() const { return m_email; }
    void setEmail(const QString &text);
    QString phone() const { return m_phone; }
    void setPhone(const QString &text);
    QString password() const { return m_password; }
    void setPassword(const QString &text);
    QString confirmPassword() const { return m_confirmPassword; }
    void setConfirmPassword(const QString &text);

    QString firstNameError() const { return m_errors.firstName; }
    QString emailError() const { return m_errors.email; }
    QString phoneError() const { return m_errors.phone; }
    QString passwordError() const { return m_errors.password; }
    QString confirmPasswordError() const { return m_errors.confirmPassword; }

    QStringList selectedRoles() const { return m_roles; }
    QList<FilterChoice> roleChips() const;
    QVariantList roleChipList() const;
    bool hasRoleOptions() const { return !m_roleOptions.isEmpty(); }
    bool roleError() const { return m_roleError; }

    bool passwordHidden() const { return m_passwordHidden; }
    bool confirmPasswordHidden() const { return m_confirmHidden; }
    QString passwordToggleIcon() const;
    QString confirmPasswordToggleIcon() const;

    void setInProgress(bool on);
    void setSubmitAction(SubmitAction action) { m_submit = std::move(action); }

    // Selects or deselects a role chip.
    Q_INVOKABLE void toggleRole(const QString &value);
    Q_INVOKABLE void togglePasswordHidden();
    Q_INVOKABLE void toggleConfirmPasswordHidden();
    // Fills both password fields with a new generated password; the hiding flags stay.
    Q_INVOKABLE void fillGeneratedPassword();
    // Checks every field and the roles; when all pass, hands the user map to the submit action.
    Q_INVOKABLE bool submitForm();

    // The map the submit action gets, from the fields as they are.
    Json userMap() const;

    // Ten characters, each uniform over the alphabet, from the system's secure random source,
    // drawn again until the password rule passes.
    static QString generatePassword();
    // The same from a given byte source: a byte of 216 or more (3 x 72) is thrown away, so that
    // every character is equally likely.
    static QString generatePassword(const std::function<quint8()> &nextByte);

signals:
    void fieldsChanged();
    void errorsChanged();
    void rolesChanged();
    void hidingChanged();

private:
    struct Errors {
        QString firstName;
        QString email;
        QString phone;
        QString password;
        QString confirmPassword;
    };

    void setField(QString &field, const QString &text);

    std::optional<User> m_user;
    List<Option> m_roleOptions;
    QString m_firstName;
    QString m_lastName;
    QString m_email;
    QString m_phone;
    QString m_password;
    QString m_confirmPassword;
    Errors m_errors;
    QStringList m_roles;
    bool m_roleError = false;
    bool m_passwordHidden = true;
    bool m_confirmHidden = true;
    SubmitAction m_submit;

    void _generatePassword();
    QString _getUserIdentifier() const;
    bool _submitForm();
};

} // namespace halvo
