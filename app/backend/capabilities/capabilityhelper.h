#pragma once

#include "backend/capabilities/capabilityauthorizer.h"

namespace halvo {

// Checks for capabilities granted explicitly, with at least one segment in front of the name
// ("PDR:P42:DEVICE:MAINTAIN" for "DEVICE:MAINTAIN"); wildcards and the bare name grant nothing.
class CapabilityHelper {
public:
    static bool hasExplicit(const CapabilityAuthorizer &authorizer, const QString &name);
    // True at the first name, in list order, that hasExplicit grants.
    static bool hasAnyExplicit(const CapabilityAuthorizer &authorizer, const QStringList &names);
};

} // namespace halvo
