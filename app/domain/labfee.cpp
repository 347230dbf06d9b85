/*
 * Maps a lab's fee slabs, by cart value and by distance, and the request that carries a list of
 * slabs, to JSON keys named like their fields. In both slab records, active alone falls back to
 * its default.
 */
#include "domain/labfee.h"
#include "domain/recordimpl.h"

namespace halvo {

HALVO_RECORD(LabCartValueFee, field("id", &F::id), field("labId", &F::labId), field("slabName", &F::slabName),
    field("fromAmount", &F::fromAmount), field("toAmount", &F::toAmount), field("fee", &F::fee),
    field("priority", &F::priority), field("active", &F::active).orDefault(),
    field("serviceType", &F::serviceType))

HALVO_RECORD(LabDistanceSlab, field("id", &F::id), field("labId", &F::labId), field("slabName", &F::slabName),
    field("fromDistance", &F::fromDistance), field("toDistance", &F::toDistance), field("fee", &F::fee),
    field("priority", &F::priority), field("active", &F::active).orDefault())

HALVO_RECORD(LabDistanceFeeUpdateRequest, field("slabs", &F::slabs))

} // namespace halvo
