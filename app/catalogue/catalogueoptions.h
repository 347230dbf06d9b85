#pragma once

// The fixed looks of the catalogue screens: department and service type labels, colours and
// icons, and the rupee amounts of catalogue prices (whole rupees, halves away from zero).

#include "domain/enums.h"
#include "shell/icons/appicon.h"

#include <QColor>
#include <QString>

#include <optional>

namespace halvo::CatalogueOptions {

inline const QColor purple = QColor(0x9C, 0x27, 0xB0);
inline const QColor teal = QColor(0x00, 0x96, 0x88);
inline const QColor pink = QColor(0xEC, 0x48, 0x99);

// The department's label by its wire name; "Pathology" for any other text.
QString departmentLabel(const std::optional<QString> &code);
AppIconData departmentIcon(ELabDepartment department);

std::optional<ELabServiceType> serviceTypeOf(const QString &wire);
// Green, blue and purple for home collection, lab visit and home visit with equipment.
QColor serviceTypeColor(ELabServiceType type);
AppIconData serviceTypeIcon(ELabServiceType type);

// "₹" and the amount rounded to whole rupees, halves away from zero.
QString rupees(double amount);

// A whole number as the reporting time reads it: trimmed, no fraction; none otherwise.
std::optional<qint64> readWhole(const QString &text);

} // namespace halvo::CatalogueOptions
