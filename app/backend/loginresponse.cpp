/*
 * Ties each field of the session record to its text key and builds a one-line description of the
 * record. Each value of the description goes through the codec of its type, so optional and list
 * fields need no special case here.
 */
#include "backend/loginresponse.h"

#include "domain/recordimpl.h"

#include <QStringList>

namespace halvo {

HALVO_RECORD(LoginResponse, field("token", &F::token), field("type", &F::type),
    field("refreshToken", &F::refreshToken), field("id", &F::id), field("name", &F::name),
    field("email", &F::email), field("phone", &F::phone), field("authorities", &F::authorities),
    field("capabilities", &F::capabilities).orDefault(), field("roles", &F::roles).orDefault(),
    field("entity", &F::entity), field("entityId", &F::entityId), field("status", &F::status),
    field("layout", &F::layout))

namespace {

template <class T> QString entry(const char *name, const T &value)
{
    return QLatin1StringView(name) + QStringLiteral(": ") + kit::Codec<T>::text(value);
}

} // namespace

QString LoginResponse::toString() const
{
    // Written by hand, separately from the record's field list: a field added there shows up in
    // this text only once it gets an entry here.
    const QStringList entries{
        entry("type", d.type),
        entry("id", d.id),
        entry("name", d.name),
        entry("email", d.email),
        entry("phone", d.phone),
        entry("authorities", d.authorities),
        entry("capabilities", d.capabilities),
        entry("roles", d.roles),
        entry("entity", d.entity),
        entry("entityId", d.entityId),
        entry("status", d.status),
        entry("layout", d.layout),
    };
    return QStringLiteral("LoginResponse(") + entries.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace halvo
