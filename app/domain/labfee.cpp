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

LabCartValueFee LabCartValueFee::copyWith(const LabCartValueFeeChanges &c) const
{
    LabCartValueFeeFields f = d;
    c.slabName.applyTo(f.slabName);
    c.fromAmount.applyTo(f.fromAmount);
    c.toAmount.applyTo(f.toAmount);
    c.fee.applyTo(f.fee);
    c.priority.applyTo(f.priority);
    c.active.applyTo(f.active);
    return LabCartValueFee(std::move(f));
}

LabDistanceSlab LabDistanceSlab::copyWith(const LabDistanceSlabChanges &c) const
{
    LabDistanceSlabFields f = d;
    c.slabName.applyTo(f.slabName);
    c.fromDistance.applyTo(f.fromDistance);
    c.toDistance.applyTo(f.toDistance);
    c.fee.applyTo(f.fee);
    c.priority.applyTo(f.priority);
    c.active.applyTo(f.active);
    return LabDistanceSlab(std::move(f));
}

} // namespace halvo
