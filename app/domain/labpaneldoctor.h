/*
 * Pairs a plain struct, which holds the members and their initial values, with the Record type
 * built over it.
 */
#pragma once

// A doctor on a lab's panel.

#include "domain/recordkit.h"

namespace halvo {

struct LabPanelDoctorFields {
    // Optional, unlike labId and name, so a doctor without an id can be held.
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
};

// Sources that include this header link to one shared instantiation.
extern template class Record<LabPanelDoctor, LabPanelDoctor::Fields>;

} // namespace halvo
