/*
 * Binds four small records to JSON keys that equal their member names; LabTest nests each of them.
 */
#include "domain/labtestdetail.h"

#include "domain/recordimpl.h"

namespace halvo {

// mandatoryAsPackage has three states, true, false and not given, so test for a value before
// reading the flag.
HALVO_RECORD(PackageComposition, field("includedTestIds", &F::includedTestIds),
    field("packageType", &F::packageType), field("displayComposition", &F::displayComposition),
    field("mandatoryAsPackage", &F::mandatoryAsPackage))

HALVO_RECORD(FastingDetails, field("required", &F::required), field("durationHours", &F::durationHours),
    field("instructions", &F::instructions), field("allowsWater", &F::allowsWater))

HALVO_RECORD(SpecimenStability, field("frozen", &F::frozen), field("refrigerator", &F::refrigerator),
    field("roomTemperature", &F::roomTemperature))

HALVO_RECORD(Faq, field("question", &F::question), field("answer", &F::answer))

} // namespace halvo
