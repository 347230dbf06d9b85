/*
 * Binds a catalogue row and its parts to JSON from the inside out. A row may hold the lab's
 * mapping, and the mapping holds prices by service type and the list of parameters. The JSON names
 * equal the member names throughout.
 */
#include "domain/labtestlist.h"

#include "domain/recordimpl.h"

#include <QHashFunctions> // qHash of the map keys

namespace halvo {

// Each price is optional by itself, so a missing offerPrice stays apart from one of 0.
// effectivePrice is bound like the other two and is not derived here from basePrice and
// offerPrice.
HALVO_RECORD(ServicePricing, field("basePrice", &F::basePrice), field("offerPrice", &F::offerPrice),
    field("effectivePrice", &F::effectivePrice), field("available", &F::available),
    field("serviceTypePriority", &F::serviceTypePriority))

HALVO_RECORD(LabTestParameter, field("name", &F::name), field("cptCode", &F::cptCode),
    field("calculated", &F::calculated))

HALVO_RECORD(LabTestMap, field("id", &F::id), field("testId", &F::testId), field("labId", &F::labId),
    field("testName", &F::testName), field("labTestName", &F::labTestName), field("active", &F::active),
    field("instructions", &F::instructions), field("pricing", &F::pricing),
    field("reportingTimeInHours", &F::reportingTimeInHours), field("parameters", &F::parameters))

HALVO_RECORD(LabTestList, field("id", &F::id), field("category", &F::category),
    field("parentId", &F::parentId), field("name", &F::name), field("aliases", &F::aliases),
    field("availableSeparately", &F::availableSeparately), field("specimenRequired", &F::specimenRequired),
    field("fastingRequired", &F::fastingRequired), field("appointmentRequired", &F::appointmentRequired),
    field("status", &F::status), field("department", &F::department), field("mapping", &F::mapping),
    field("iconFamily", &F::iconFamily), field("iconName", &F::iconName),
    field("serviceTypes", &F::serviceTypes), field("workflowType", &F::workflowType),
    field("testSubType", &F::testSubType))

} // namespace halvo
