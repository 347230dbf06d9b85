/*
 * Answers whether the user's capabilities grant a requirement, leaving the comparison to
 * CapabilityMatcher. When the plain check fails for an unscoped requirement, it asks again with
 * the user's provider in front.
 */
#include "backend/capabilities/capabilityauthorizer.h"

#include "backend/capabilities/capabilitymatcher.h"

namespace halvo {

const CapabilityAuthorizer &CapabilityAuthorizer::empty()
{
    static const CapabilityAuthorizer none;
    return none;
}

std::optional<QString> CapabilityAuthorizer::providerId() const
{
    for (const QString &capability : capabilities_) {
        if (!capability.startsWith(QStringLiteral("PDR:")))
            continue;
        // "PDR:P42:LAB_ORDR:VIEW" gives "P42"; "PDR::VIEW" has an empty second segment, so the
        // search goes on.
        const QStringList parts = capability.split(QLatin1Char(':'));
        if (parts.size() < 2 || parts.at(1).isEmpty())
            continue;
        return parts.at(1);
    }
    return std::nullopt;
}

bool CapabilityAuthorizer::hasCapability(const QString &requirement) const
{
    // A blank requirement is refused here too: qualified, it would match "PDR:<provider>:*".
    if (requirement.trimmed().isEmpty())
        return false;
    if (CapabilityMatcher::hasCapability(requirement, capabilities_))
        return true;
    if (CapabilityMatcher::hasScopePrefix(requirement))
        return false;
    const std::optional<QString> provider = providerId();
    if (!provider)
        return false;
    // For provider "P42", "LAB_ORDR:VIEW" becomes "PDR:P42:LAB_ORDR:VIEW", which "PDR:P42:*"
    // grants although it did not match the unscoped text.
    const QString qualified = QStringLiteral("PDR:") + *provider + QLatin1Char(':') + requirement;
    return CapabilityMatcher::hasCapability(qualified, capabilities_);
}

} // namespace halvo
