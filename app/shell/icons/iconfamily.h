#pragma once

// An icon family as the server writes it ("lucide", "HEALTH") under the name the icon look-ups
// know ("Lucide", "Material", "Health"); any other text is kept.
//
//     IconHelper::getAppIconData(row->iconName, iconFamilyNamed(row->iconFamily));

#include <QString>

#include <optional>

namespace halvo {

std::optional<QString> iconFamilyNamed(const std::optional<QString> &family);

} // namespace halvo
