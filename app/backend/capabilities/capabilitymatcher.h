#pragma once

#include <QStringList>

namespace halvo {

// The matching rules of capability strings: exact grants, the full wildcard "*", trailing
// wildcards ("LAB_ORDR:*"), module prefixes of scoped wildcards and scoped grants of an unscoped
// requirement ("SELF:LAB_ORDR:VIEW" grants "LAB_ORDR:VIEW"). Case-sensitive; never throws.
class CapabilityMatcher {
public:
    static bool hasCapability(const QString &requirement, const QStringList &capabilities);

    // True when the text starts with one of the scope prefixes "SELF:", "SYS:", "PDR:", "PTR:".
    static bool hasScopePrefix(const QString &text);

private:
    // The module prefix of a wildcard prefix ending in ":": its last two segments' text, such as
    // "LAB_ORDR:" for "PDR:P42:LAB_ORDR:"; empty when the prefix is just ":".
    static QString modulePrefixOf(const QString &prefix);
};

} // namespace halvo
