/*
 * Binds the JSON keys of user accounts and pending verifications to their fields, and writes
 * User's text form by hand.
 */
#include "domain/user.h"

#include "domain/recordimpl.h"

namespace halvo {

// The password is a bound field like the others; only toString() leaves it out. Roles is a plain
// list, so orDefault() gives an empty one when the key is missing.
HALVO_RECORD(User, field("id", &F::id), field("name", &F::name), field("firstName", &F::firstName),
    field("lastName", &F::lastName), field("email", &F::email), field("phone", &F::phone),
    field("status", &F::status), field("roles", &F::roles).orDefault(), field("password", &F::password),
    field("roleLabel", &F::roleLabel))

HALVO_RECORD(Verification, field("id", &F::id), field("verificationMode", &F::verificationMode),
    field("verificationType", &F::verificationType), field("editable", &F::editable),
    field("attemptExceeded", &F::attemptExceeded), field("nextAttempt", &F::nextAttempt),
    field("remainingAttempt", &F::remainingAttempt),
    field("remainingResendAttempt", &F::remainingResendAttempt))

QString User::toString() const
{
    using Text = kit::Codec<std::optional<QString>>;
    // The id is a plain QString and is appended directly; the optional fields go through the
    // codec, which also has to render null. A field added to UserFields does not appear here until
    // it is added by hand.
    return QStringLiteral("User(id: ") + d.id + QStringLiteral(", name: ") + Text::text(d.name)
        + QStringLiteral(", firstName: ") + Text::text(d.firstName) + QStringLiteral(", lastName: ")
        + Text::text(d.lastName) + QStringLiteral(", email: ") + Text::text(d.email)
        + QStringLiteral(", phone: ") + Text::text(d.phone) + QStringLiteral(", status: ")
        + Text::text(d.status) + QStringLiteral(", roles: ") + kit::Codec<List<QString>>::text(d.roles)
        + QStringLiteral(", roleLabel: ") + Text::text(d.roleLabel) + QLatin1Char(')');
}

} // namespace halvo
