/*
 * Decides whether a list of capability strings grants one requirement. Exact and full-wildcard
 * grants are looked up in the whole list first; a single pass then tries trailing wildcards and,
 * for a requirement without a scope prefix, scoped grants with their front part left off.
 */
#include "backend/capabilities/capabilitymatcher.h"

namespace halvo {

namespace {
const QString scopePrefixes[]
    = {QStringLiteral("SELF:"), QStringLiteral("SYS:"), QStringLiteral("PDR:"), QStringLiteral("PTR:")};
}

bool CapabilityMatcher::hasScopePrefix(const QString &text)
{
    for (const QString &prefix : scopePrefixes)
        if (text.startsWith(prefix))
            return true;
    return false;
}

QString CapabilityMatcher::modulePrefixOf(const QString &prefix)
{
    const qsizetype last = prefix.lastIndexOf(QLatin1Char(':'));
    // Also keeps last - 1 from becoming -1, which lastIndexOf takes as the end of the text.
    if (last <= 0)
        return {};
    const qsizetype earlier = prefix.lastIndexOf(QLatin1Char(':'), last - 1);
    return earlier < 0 ? prefix : prefix.mid(earlier + 1);
}

bool CapabilityMatcher::hasCapability(const QString &requirement, const QStringList &capabilities)
{
    if (requirement.trimmed().isEmpty() || capabilities.isEmpty())
        return false;
    if (capabilities.contains(requirement) || capabilities.contains(QStringLiteral("*")))
        return true;

    const bool scoped = hasScopePrefix(requirement);
    const QString wildcardEnd = QStringLiteral(":*");
    const QString requirementEnd = QLatin1Char(':') + requirement;
    for (const QString &capability : capabilities) {
        if (capability.isEmpty())
            continue;
        if (capability.endsWith(wildcardEnd)) {
            // Only the "*" is dropped. The colon stays, so "LAB:*" does not grant "LABEL:VIEW".
            const QString prefix = capability.chopped(1);
            if (requirement.startsWith(prefix))
                return true;
            if (!scoped) {
                // For "SELF:LAB_ORDR:*" the module is "LAB_ORDR:", which grants the unscoped
                // "LAB_ORDR:VIEW".
                const QString module = modulePrefixOf(prefix);
                if (!module.isEmpty() && requirement.startsWith(module))
                    return true;
            }
        }
        if (!scoped && capability.endsWith(requirementEnd))
            return true;
    }
    return false;
}

} // namespace halvo
