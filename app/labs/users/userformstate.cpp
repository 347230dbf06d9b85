/*
 * Holds the working copy of a staff account while it is edited and turns it into the JSON map for
 * the submit action. The constructor fills the fields from the user, if any, and the presence of
 * that user fixes the mode for the object's life. Setters change one field and signal it, without
 * any checking. _submitForm then checks everything, publishes the errors and calls the action only
 * when fields and roles pass.
 */
#include "labs/users/userformstate.h"

#include "backend/helpers/datahelper.h"
#include "backend/helpers/validationhelper.h"
#include "shell/common/customtextformfieldrules.h"
#include "shell/common/variantlist.h"

#include <QRandomGenerator>

#include <nlohmann/json.hpp>

#include <cstring>

namespace halvo {

namespace {

// Lets userMap send an empty password as JSON null, so that it differs from a real text.
Json textOrNull(const QString &text)
{
    return text.isEmpty() ? Json(nullptr) : Json(text.toStdString());
}

} // namespace

UserFormState::UserFormState(std::optional<User> user, const List<EntityOption> &options, QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
    , m_user(std::move(user))
    , m_roleOptions(DataHelper::parseOptions(options, QStringLiteral("roles")))
{
    if (m_user) {
        const User &u = *m_user;
        m_firstName = u->firstName.value_or(QString());
        m_lastName = u->lastName.value_or(QString());
        m_email = u->email.value_or(QString());
        m_phone = u->phone.value_or(QString());
        // Duplicates are dropped here because toggleRole removes a single occurrence: with a role
        // listed twice, one click would leave it selected.
        for (const QString &role : u->roles)
            if (!m_roles.contains(role))
                m_roles.append(role);
    }
}

QString UserFormState::title() const
{
    return editing() ? QStringLiteral("Edit User") : QStringLiteral("Add New User");
}

QString UserFormState::headerIcon() const
{
    return editing() ? QStringLiteral("user-cog") : QStringLiteral("user-plus");
}

QString UserFormState::submitLabel() const
{
    return editing() ? QStringLiteral("Update User") : QStringLiteral("Create User");
}

QString UserFormState::_getUserIdentifier() const
{
    if (!m_firstName.isEmpty() || !m_lastName.isEmpty())
        return (m_firstName + u' ' + m_lastName).trimmed();
    if (!m_email.isEmpty())
        return m_email;
    if (!m_phone.isEmpty())
        return m_phone;
    return QStringLiteral("New User");
}

QString UserFormState::userIdentifier() const
{
    return _getUserIdentifier();
}

void UserFormState::setField(QString &field, const QString &text)
{
    // An unchanged text emits nothing, which keeps a two-way binding from looping.
    if (field == text)
        return;
    field = text;
    emit fieldsChanged();
}

void UserFormState::setFirstName(const QString &text)
{
    setField(m_firstName, text);
}

void UserFormState::setLastName(const QString &text)
{
    setField(m_lastName, text);
}

void UserFormState::setEmail(const QString &text)
{
    setField(m_email, text);
}

void UserFormState::setPhone(const QString &text)
{
    setField(m_phone, text);
}

void UserFormState::setPassword(const QString &text)
{
    setField(m_password, text);
}

void UserFormState::setConfirmPassword(const QString &text)
{
    setField(m_confirmPassword, text);
}

QList<FilterChoice> UserFormState::roleChips() const
{
    QList<FilterChoice> chips;
    // Chips come from the options alone. A role of the user without an option gets no chip, yet it
    // stays in m_roles and is still sent.
    for (const Option &option : m_roleOptions)
        chips.append(
            {.label = option->label, .value = option->value, .selected = m_roles.contains(option->value)});
    return chips;
}

QVariantList UserFormState::roleChipList() const
{
    return variantList(roleChips());
}

QString UserFormState::passwordToggleIcon() const
{
    return m_passwordHidden ? QStringLiteral("eye-off") : QStringLiteral("eye");
}

QString UserFormState::confirmPasswordToggleIcon() const
{
    return m_confirmHidden ? QStringLiteral("eye-off") : QStringLiteral("eye");
}

void UserFormState::setInProgress(bool on)
{
    setBusy(on);
}

void UserFormState::toggleRole(const QString &value)
{
    // removeOne returns false when the role was not selected, and only then is it added, at the
    // end. Starting from A, B, toggling A twice gives B, A.
    if (!m_roles.removeOne(value))
        m_roles.append(value);
    // A selection clears the error at once, but removing the last role does not raise it: that
    // waits for the next submit.
    if (!m_roles.isEmpty())
        m_roleError = false;
    emit rolesChanged();
}

void UserFormState::togglePasswordHidden()
{
    m_passwordHidden = !m_passwordHidden;
    emit hidingChanged();
}

void UserFormState::toggleConfirmPasswordHidden()
{
    m_confirmHidden = !m_confirmHidden;
    emit hidingChanged();
}

void UserFormState::_generatePassword()
{
    const QString generated = generatePassword();
    // Both fields are set before the one signal, so a listener does not see a new password next to
    // an old confirmation.
    m_password = generated;
    m_confirmPassword = generated;
    emit fieldsChanged();
}

void UserFormState::fillGeneratedPassword()
{
    _generatePassword();
}

bool UserFormState::_submitForm()
{
    using Rules = CustomTextFormFieldRules;
    const bool create = !editing();
    const QString password = m_password;
    Errors errors;
    // The validators return a message or nothing. Nothing is stored as an empty string, which is
    // why the check below takes empty for passed.
    errors.firstName = Rules::validate(m_firstName, QStringLiteral("First Name"), true).value_or(QString());
    errors.email = Rules::validate(m_email, QStringLiteral("Email"), false, &ValidationHelper::validateEmail)
                       .value_or(QString());
    errors.phone = Rules::validate(m_phone, QStringLiteral("Phone"), true, &ValidationHelper::validatePhone)
                       .value_or(QString());
    // Stays default-constructed in edit mode, where a password is not required.
    Rules::Validator passwordRule;
    if (create)
        passwordRule = &ValidationHelper::validatePassword;
    errors.password
        = Rules::validate(m_password, QStringLiteral("Password"), create, passwordRule).value_or(QString());
    errors.confirmPassword = Rules::validate(m_confirmPassword, QStringLiteral("Confirm Password"), create,
        [password](const QString &confirmation) {
            return ValidationHelper::validateConfirmPassword(password, confirmation);
        }).value_or(QString());
    // The errors are published before any return, so one submit shows all field messages together,
    // along with the role error.
    m_errors = errors;
    emit errorsChanged();

    const bool fieldsPass = errors.firstName.isEmpty() && errors.email.isEmpty() && errors.phone.isEmpty()
        && errors.password.isEmpty() && errors.confirmPassword.isEmpty();
    if (m_roles.isEmpty()) {
        m_roleError = true;
        emit rolesChanged();
        return false;
    }
    if (!fieldsPass)
        return false;
    // The action is optional. The result says that the checks passed, not that the account was
    // saved, and it is true even without an action.
    if (m_submit)
        m_submit(userMap());
    return true;
}

bool UserFormState::submitForm()
{
    return _submitForm();
}

UserFormState::Json UserFormState::userMap() const
{
    Json roles = Json::array();
    for (const QString &role : m_roles)
        roles.push_back(role.toStdString());
    // The ordered JSON type keeps the keys in the order they are added. The id is null in create
    // mode. Names, e-mail and phone are trimmed, but the password goes out exactly as typed.
    Json map = Json::object();
    map["id"] = m_user ? Json((*m_user)->id.toStdString()) : Json(nullptr);
    map["firstName"] = m_firstName.trimmed().toStdString();
    map["lastName"] = m_lastName.trimmed().toStdString();
    map["email"] = m_email.trimmed().toStdString();
    map["phone"] = m_phone.trimmed().toStdString();
    map["roles"] = roles;
    map["password"] = textOrNull(m_password);
    return map;
}

QString UserFormState::generatePassword()
{
    QRandomGenerator *source = QRandomGenerator::system();
    quint32 word = 0;
    int left = 0;
    // One 32-bit draw serves four calls, lowest byte first: 0x11223344 gives 0x44, 0x33, 0x22,
    // 0x11, then a new word is drawn. The lambda captures locals by reference, which works because
    // it is used only during this call.
    return generatePassword([&]() -> quint8 {
        if (left == 0) {
            word = source->generate();
            left = 4;
        }
        const quint8 byte = quint8(word & 0xFF);
        word >>= 8;
        --left;
        return byte;
    });
}

QString UserFormState::generatePassword(const std::function<quint8()> &nextByte)
{
    static const int alphabetSize = int(std::strlen(passwordAlphabet));
    // The largest multiple of the alphabet's size that a byte can hold: 216 for 72 characters.
    const int limit = (256 / alphabetSize) * alphabetSize;
    for (;;) {
        QString password;
        while (password.size() < passwordLength) {
            const int byte = nextByte();
            // Byte 215 maps to index 71, the last character. Without the cut, bytes 216 to 255
            // would give the first 40 characters a fourth chance against three for the rest.
            if (byte >= limit)
                continue;
            password.append(QLatin1Char(passwordAlphabet[byte % alphabetSize]));
        }
        // No message means the rule accepts the password; otherwise all ten characters are drawn
        // anew. The loop has no other exit, so the alphabet and the length must stay able to
        // satisfy the rule.
        if (!ValidationHelper::validatePassword(password))
            return password;
    }
}

} // namespace halvo
