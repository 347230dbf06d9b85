#pragma once

// The answer to a sign-in or token refresh, kept as the session record under "auth_data".

#include "domain/recordkit.h"

namespace halvo {

struct LoginResponseFields {
    QString token;
    QString type;
    QString refreshToken;
    QString id;
    QString name;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<List<QString>> authorities;
    List<QString> capabilities;
    List<QString> roles;
    std::optional<QString> entity;
    std::optional<QString> entityId;
    QString status;
    std::optional<QString> layout;
};

class LoginResponse final : public Record<LoginResponse, LoginResponseFields> {
public:
    using Record::Record;

    // The text form without either token.
    QString toString() const;
};

} // namespace halvo
