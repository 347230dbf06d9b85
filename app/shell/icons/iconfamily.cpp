/*
 * Compares without regard to case and returns the known spelling, because IconHelper matches
 * family names exactly.
 */
#include "shell/icons/iconfamily.h"

namespace halvo {

std::optional<QString> iconFamilyNamed(const std::optional<QString> &family)
{
    if (!family)
        return family;
    for (const QString &known :
        {QStringLiteral("Lucide"), QStringLiteral("Material"), QStringLiteral("Health")}) {
        if (family->compare(known, Qt::CaseInsensitive) == 0)
            return known;
    }
    return family;
}

} // namespace halvo
