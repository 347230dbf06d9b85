#pragma once

// The list settings of a lab's test catalogue that its filter panel edits: the mapping state
// (yes, no or none), the department's wire name, the chosen service types (in the order chosen;
// an empty list stands for none), the sort field and the sort order.

#include "domain/enums.h"

#include <QColor>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

struct LabTestFilterValues {
    Q_GADGET
    QML_VALUE_TYPE(labTestFilterValues)
    Q_PROPERTY(QVariant mapped READ mappedValue CONSTANT FINAL)
    Q_PROPERTY(QString department READ departmentText CONSTANT FINAL)
    Q_PROPERTY(QStringList serviceTypes READ serviceTypeWires CONSTANT FINAL)
    Q_PROPERTY(QString sortField READ sortFieldText CONSTANT FINAL)
    Q_PROPERTY(QString sortOrder MEMBER sortOrder FINAL)

public:
    std::optional<bool> mapped;
    std::optional<QString> department;
    QList<ELabServiceType> serviceTypes;
    std::optional<QString> sortField;
    QString sortOrder = QStringLiteral("asc");

    QVariant mappedValue() const { return mapped ? QVariant(*mapped) : QVariant::fromValue(nullptr); }
    QString departmentText() const { return department.value_or(QString()); }
    QStringList serviceTypeWires() const
    {
        QStringList wires;
        for (const ELabServiceType type : serviceTypes)
            wires << wireString(type);
        return wires;
    }
    QString sortFieldText() const { return sortField.value_or(QString()); }

    // The same settings, the service types compared by their members.
    bool sameAs(const LabTestFilterValues &other) const
    {
        if (mapped != other.mapped || department != other.department || sortField != other.sortField
            || sortOrder != other.sortOrder || serviceTypes.size() != other.serviceTypes.size())
            return false;
        for (const ELabServiceType type : serviceTypes)
            if (!other.serviceTypes.contains(type))
                return false;
        return true;
    }
    bool operator==(const LabTestFilterValues &) const = default;
};

// A removable chip of the list's applied filters; `kind` ("mapped", "department", "serviceType")
// and `value` name what its cross clears.
struct LabTestChip {
    Q_GADGET
    QML_VALUE_TYPE(labTestChip)
    Q_PROPERTY(QString text MEMBER text FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(QString kind MEMBER kind FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)

public:
    QString text;
    QColor color;
    QString kind;
    QString value;
    bool operator==(const LabTestChip &) const = default;
};

} // namespace halvo
