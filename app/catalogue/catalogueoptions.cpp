/*
 * Turns departments, service types and amounts into the labels, icons, colours and texts that
 * catalogue screens draw, and reads typed whole numbers back. The functions hold no state. Text
 * lookups compare against the enums' wire strings exactly, and an input without a match ends in
 * either a default look or nullopt.
 */
#include "catalogue/catalogueoptions.h"

#include "shell/icons/iconhelper.h"
#include "shell/theme/fixedcolors.h"

#include <cmath>

namespace halvo::CatalogueOptions {

QString departmentLabel(const std::optional<QString> &code)
{
    // A missing code and an unmatched one both end at the Pathology label, so the result alone
    // doesn't tell them from a real Pathology code.
    if (code) {
        for (const ELabDepartment department : allValues<ELabDepartment>())
            if (wireString(department) == *code)
                return title(department);
    }
    return title(ELabDepartment::PATHOLOGY);
}

AppIconData departmentIcon(ELabDepartment department)
{
    switch (department) {
    case ELabDepartment::PATHOLOGY:
        return lucideIcon("microscope");
    case ELabDepartment::RADIOLOGY:
        return lucideIcon("scan-line");
    case ELabDepartment::CARDIOLOGY:
        return lucideIcon("heart-pulse");
    case ELabDepartment::NEUROLOGY:
        return lucideIcon("brain");
    case ELabDepartment::PULMONOLOGY:
        return lucideIcon("activity");
    case ELabDepartment::GASTROENTEROLOGY:
        return lucideIcon("pill");
    }
    // Reached only by a value outside the named cases. With no default label, a compiler can warn
    // when a new enumerator is left out of the switch.
    return lucideIcon("flask-conical");
}

std::optional<ELabServiceType> serviceTypeOf(const QString &wire)
{
    for (const ELabServiceType type : allValues<ELabServiceType>())
        if (wireString(type) == wire)
            return type;
    // No default here: LabTestFilterState::values() drops a text that gives nullopt.
    return std::nullopt;
}

QColor serviceTypeColor(ELabServiceType type)
{
    switch (type) {
    case ELabServiceType::HOME_COLLECTION:
        return FixedColors::green;
    case ELabServiceType::LAB_VISIT:
        return FixedColors::blue;
    case ELabServiceType::HOME_VISIT_WITH_EQUIPMENT:
        return purple;
    }
    return FixedColors::grey;
}

AppIconData serviceTypeIcon(ELabServiceType type)
{
    switch (type) {
    case ELabServiceType::HOME_COLLECTION:
        return lucideIcon("home");
    case ELabServiceType::LAB_VISIT:
        return lucideIcon("building-2");
    case ELabServiceType::HOME_VISIT_WITH_EQUIPMENT:
        return lucideIcon("truck");
    }
    return lucideIcon("circle");
}

QString rupees(double amount)
{
    // std::round takes halves away from zero; printf-style formatting would round them to even.
    return QStringLiteral("₹") + QString::number(std::round(amount), 'f', 0);
}

std::optional<qint64> readWhole(const QString &text)
{
    bool ok = false;
    // The conversion fails on empty text, a fraction, trailing letters or overflow: " 24 " gives
    // 24, "24.5" gives nullopt. A minus sign is accepted.
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace halvo::CatalogueOptions
