#pragma once

// The ten filter and sort values of a lab's order list that its filter panel edits, in the
// panel's order. An absent value is no filter (and is not sent).

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

struct LabOrderFilterValues {
    Q_GADGET
    QML_VALUE_TYPE(labOrderFilterValues)

public:
    std::optional<bool> archived;
    std::optional<bool> slaBreached;
    std::optional<QStringList> statuses;
    std::optional<QStringList> stages;
    std::optional<QString> department;
    std::optional<QString> serviceType;
    std::optional<QString> paymentOption;
    std::optional<QString> appointment;
    std::optional<QString> sortField;
    std::optional<QString> sortOrder;

    bool operator==(const LabOrderFilterValues &) const = default;
};

} // namespace halvo
