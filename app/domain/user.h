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

// One pending verification (a code sent by e-mail or text message) with its remaining attempts.
class Verification final : public Record<Verification, VerificationFields> {
public:
    using Record::Record;

    using Record::copyWith;
};

// Option's members are instantiated in option.cpp.
extern template class Record<Option, Option::Fields>;
extern template class Record<User, User::Fields>;
extern template class Record<Verification, Verification::Fields>;

} // namespace halvo
