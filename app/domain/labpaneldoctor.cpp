/*
 * Binds a panel doctor's members to JSON keys of the same names.
 */
#include "domain/labpaneldoctor.h"
#include "domain/recordimpl.h"

namespace halvo {

// isActive alone is marked orDefault, so without a value it stays true.
HALVO_RECORD(LabPanelDoctor, field("id", &F::id), field("labId", &F::labId), field("labName", &F::labName),
    field("name", &F::name), field("speciality", &F::speciality), field("address", &F::address),
    field("isActive", &F::isActive).orDefault(), field("createdAt", &F::createdAt),
    field("updatedAt", &F::updatedAt))

} // namespace halvo
