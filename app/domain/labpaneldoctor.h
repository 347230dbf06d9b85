#pragma once

// A doctor on a lab's panel.

#include "domain/recordkit.h"

namespace halvo {

struct LabPanelDoctorFields {
    std::optional<QString> id;
    QString labId;
    std::optional<QString> labName;
    QString name;
    std::optional<QString> speciality;
    std::optional<QString> address;
    bool isActive = true;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
};

class LabPanelDoctor final : public Record<LabPanelDoctor, LabPanelDoctorFields> {
public:
    using Record::Record;
    const std::optional<QString> &id() const { return d.id; }
    const QString &labId() const { return d.labId; }
    const std::optional<QString> &labName() const { return d.labName; }
    const QString &name() const { return d.name; }
    const std::optional<QString> &speciality() const { return d.speciality; }
    const std::optional<QString> &address() const { return d.address; }
    bool isActive() const { return d.isActive; }
    const std::optional<QString> &createdAt() const { return d.createdAt; }
    const std::optional<QString> &updatedAt() const { return d.updatedAt; }
};

extern template class Record<LabPanelDoctor, LabPanelDoctor::Fields>;

} // namespace halvo
