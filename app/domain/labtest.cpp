/*
 * Binds the full catalogue record of a test to JSON, with one field entry for each member of
 * LabTestFields. Nested values such as parameters, mapping, stability and packageComposition are
 * records with bindings of their own in labtestlist.cpp and labtestdetail.cpp, so a change to
 * their keys belongs there.
 */
#include "domain/labtest.h"

#include "domain/recordimpl.h"

#include <QHashFunctions> // qHash of the map keys

namespace halvo {

// Each JSON name equals its member's name, and nothing is marked orDefault. Only id, name,
// iconFamily and iconName are not optional. For the others, absent and empty differ: no aliases
// value is not an empty list, and no requiresContrast value is not false. A new member needs an
// entry here as well as in LabTestFields, or it keeps its initial value whatever the JSON says.
HALVO_RECORD(LabTest, field("id", &F::id), field("parentId", &F::parentId), field("name", &F::name),
    field("aliases", &F::aliases), field("availableSeparately", &F::availableSeparately),
    field("status", &F::status), field("specimenRequired", &F::specimenRequired),
    field("fastingRequired", &F::fastingRequired), field("appointmentRequired", &F::appointmentRequired),
    field("slug", &F::slug), field("specimen", &F::specimen), field("sampleType", &F::sampleType),
    field("parameters", &F::parameters), field("stability", &F::stability), field("overview", &F::overview),
    field("method", &F::method), field("usefulFor", &F::usefulFor), field("preTestInfo", &F::preTestInfo),
    field("reportFrequency", &F::reportFrequency), field("homeCollection", &F::homeCollection),
    field("category", &F::category), field("faq", &F::faq), field("isPackage", &F::isPackage),
    field("department", &F::department), field("mapping", &F::mapping), field("iconFamily", &F::iconFamily),
    field("iconName", &F::iconName), field("serviceTypes", &F::serviceTypes),
    field("workflowType", &F::workflowType), field("testSubType", &F::testSubType),
    field("estimatedDurationMinutes", &F::estimatedDurationMinutes),
    field("contraindications", &F::contraindications), field("requiredEquipment", &F::requiredEquipment),
    field("requiresContrast", &F::requiresContrast), field("contrastType", &F::contrastType),
    field("pregnancySafety", &F::pregnancySafety), field("specialPreparations", &F::specialPreparations),
    field("mayRequireSedation", &F::mayRequireSedation),
    field("homeServiceInstructions", &F::homeServiceInstructions),
    field("producesDigitalAssets", &F::producesDigitalAssets), field("reportFormats", &F::reportFormats),
    field("fastingDetails", &F::fastingDetails), field("ageRestrictions", &F::ageRestrictions),
    field("packageComposition", &F::packageComposition),
    field("clinicalIndications", &F::clinicalIndications),
    field("interpretationGuidelines", &F::interpretationGuidelines),
    field("prescriptionRequired", &F::prescriptionRequired), field("consentRequired", &F::consentRequired),
    field("requiredConsentTypes", &F::requiredConsentTypes),
    field("consentFormTemplates", &F::consentFormTemplates),
    field("consentInstructions", &F::consentInstructions),
    field("prescriptionValidityDays", &F::prescriptionValidityDays),
    field("teleconsultationAvailable", &F::teleconsultationAvailable),
    field("recommendedSpecialist", &F::recommendedSpecialist))

} // namespace halvo
