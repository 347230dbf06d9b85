#pragma once

// Provider-side user accounts and the pending identity verifications of an account.

#include "domain/option.h"
#include "domain/recordkit.h"

namespace halvo {

struct UserFields {
    QString id;
    std::optional<QString> name;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> status;
    List<QString> roles;
    std::optional<QString> password;
    std::optional<QString> roleLabel;
};

// A user account as the user service returns it.
class User final : public Record<User, UserFields> {
public:
    using Record::Record;
    const QString &id() const { return d.id; }
    const std::optional<QString> &name() const { return d.name; }
    const std::optional<QString> &firstName() const { return d.firstName; }
    const std::optional<QString> &lastName() const { return d.lastName; }
    const std::optional<QString> &email() const { return d.email; }
    const std::optional<QString> &phone() const { return d.phone; }
    const std::optional<QString> &status() const { return d.status; }
    const List<QString> &roles() const { return d.roles; }
    const std::optional<QString> &password() const { return d.password; }
    const std::optional<QString> &roleLabel() const { return d.roleLabel; }

    // The pattern's text form without the password.
    QString toString() const;
};

struct VerificationFields {
    qint64 id = 0;
    Option verificationMode;
    Option verificationType;
    bool editable = false;
    bool attemptExceeded = false;
    std::optional<QString> nextAttempt;
    qint64 remainingAttempt = 0;
    qint64 remainingResendAttempt = 0;
};

struct VerificationChanges {
    Change<qint64> id;
    Change<Option> verificationMode;
    Change<Option> verificationType;
    Change<bool> editable;
    Change<bool> attemptExceeded;
    Change<std::optional<QString>> nextAttempt;
    Change<qint64> remainingAttempt;
    Change<qint64> remainingResendAttempt;
};

// One pending verification (a code sent by e-mail or text message) with its remaining attempts.
class Verification final : public Record<Verification, VerificationFields> {
public:
    using Record::Record;
    qint64 id() const { return d.id; }
    const Option &verificationMode() const { return d.verificationMode; }
    const Option &verificationType() const { return d.verificationType; }
    bool editable() const { return d.editable; }
    bool attemptExceeded() const { return d.attemptExceeded; }
    const std::optional<QString> &nextAttempt() const { return d.nextAttempt; }
    qint64 remainingAttempt() const { return d.remainingAttempt; }
    qint64 remainingResendAttempt() const { return d.remainingResendAttempt; }

    Verification copyWith(const VerificationChanges &c) const
    {
        VerificationFields f = d;
        c.id.applyTo(f.id);
        c.verificationMode.applyTo(f.verificationMode);
        c.verificationType.applyTo(f.verificationType);
        c.editable.applyTo(f.editable);
        c.attemptExceeded.applyTo(f.attemptExceeded);
        c.nextAttempt.applyTo(f.nextAttempt);
        c.remainingAttempt.applyTo(f.remainingAttempt);
        c.remainingResendAttempt.applyTo(f.remainingResendAttempt);
        return Verification(std::move(f));
    }
};

// Option's members are instantiated in option.cpp.
extern template class Record<Option, Option::Fields>;
extern template class Record<User, User::Fields>;
extern template class Record<Verification, Verification::Fields>;

} // namespace halvo
