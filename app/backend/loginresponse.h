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
    const QString &token() const { return d.token; }
    const QString &type() const { return d.type; }
    const QString &refreshToken() const { return d.refreshToken; }
    const QString &id() const { return d.id; }
    const QString &name() const { return d.name; }
    const std::optional<QString> &email() const { return d.email; }
    const std::optional<QString> &phone() const { return d.phone; }
    const std::optional<List<QString>> &authorities() const { return d.authorities; }
    const List<QString> &capabilities() const { return d.capabilities; }
    const List<QString> &roles() const { return d.roles; }
    const std::optional<QString> &entity() const { return d.entity; }
    const std::optional<QString> &entityId() const { return d.entityId; }
    const QString &status() const { return d.status; }
    const std::optional<QString> &layout() const { return d.layout; }

    // The text form without either token.
    QString toString() const;
};

} // namespace halvo
