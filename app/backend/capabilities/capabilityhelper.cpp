/*
 * Finds grants by their ending in the authorizer's plain list, so the matcher's wildcard and
 * provider rules play no part.
 */
#include "backend/capabilities/capabilityhelper.h"

namespace halvo {

bool CapabilityHelper::hasExplicit(const CapabilityAuthorizer &authorizer, const QString &name)
{
    if (name.trimmed().isEmpty())
        return false;
    // The leading colon ties the match to a segment border: "DEVICE:MAINTAIN" is not found in
    // "PDR:P42:XDEVICE:MAINTAIN".
    const QString end = QLatin1Char(':') + name;
    for (const QString &capability : authorizer.capabilities())
        if (capability.endsWith(end))
            return true;
    return false;
}

bool CapabilityHelper::hasAnyExplicit(const CapabilityAuthorizer &authorizer, const QStringList &names)
{
    for (const QString &name : names)
        if (hasExplicit(authorizer, name))
            return true;
    return false;
}

} // namespace halvo
