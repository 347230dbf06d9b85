#pragma once

// The fixed colours and icons of lab order codes: statuses (stages use the same table),
// departments and service types. A code the table lacks has none; each caller picks its own
// fallback.
//
//   const QColor tile = OrderLooks::statusColor(code).value_or(colors.primary);

#include "shell/icons/appicon.h"

#include <QColor>
#include <QString>

#include <optional>

namespace halvo::OrderLooks {

std::optional<QColor> statusColor(const QString &code);
std::optional<AppIconData> statusIcon(const QString &code);
std::optional<QColor> departmentColor(const QString &code);
std::optional<AppIconData> departmentIcon(const QString &code);
std::optional<QColor> serviceTypeColor(const QString &code);
std::optional<AppIconData> serviceTypeIcon(const QString &code);

// A glyph of the Lucide font by its code point (by its name: lucideIcon).
AppIconData lucideGlyph(char32_t codePoint);

} // namespace halvo::OrderLooks
