/*
 * Holds in one value what a catalogue row has and the details that a row leaves out. LabTestFields
 * repeats the members of LabTestListFields and adds descriptive texts, preparation, contrast,
 * consent and prescription data. The two structs share no base, so a change to a common member has
 * to be made in both.
 */
#pragma once

// The full catalogue record of one master test for one lab, with the lab's mapping and the
// clinical attributes of imaging, device-based and procedure tests.

#include "domain/enums.h"
#include "domain/labtestdetail.h"
#include "domain/labtestlist.h"
#include "domain/recordkit.h"

namespace halvo {

struct LabTestFields {
    QString id;
    std::optional<QString> parentId;
    QString name;
    std::optional<List<QString>> aliases;
    std::optional<bool> availableSeparately;
    std::optional<QString> status;
    std::optional<bool> specimenRequired;
    std::optional<bool> fastingRequired;
    std::optional<bool> appointmentRequired;
    std::optional<QString> slug;
    std::optional<QString> specimen;
    std::optional<QString> sampleType;
    // The test's own parameters; LabTestMap has a list of the same type for those that the lab
    // reports.
    std::optional<List<LabTestParameter>> parameters;
    std::optional<SpecimenStability> stability;
    std::optional<QString> overview;
    std::optional<QString> method;
    std::optional<QString> usefulFor;
    std::optional<QString> preTestInfo;
    std::optional<QString> reportFrequency;
    std::optional<bool> homeCollection;
    std::optional<QString> category;
    std::optional<List<Faq>> faq;
    std::optional<bool> isPackage;
    std::optional<ELabDepartment> department;
    // Reading a price takes several checks: this mapping, its pricing map, the entry for the
    // service type and the amount itself can each be absent.
    std::optional<LabTestMap> mapping;
    QString iconFamily;
    QString iconName;
    std::optional<List<ELabServiceType>> serviceTypes;
    std::optional<ELabOrderWorkflowType> workflowType;
    std::optional<ETestSubType> testSubType;
    // Whole minutes, so an hour and a half is 90.
    std::optional<qint64> estimatedDurationMinutes;
    std::optional<List<EContraindication>> contraindications;
    std::optional<QString> requiredEquipment;
    std::optional<bool> requiresContrast;
    std::optional<EContrastType> contrastType;
    std::optional<EPregnancySafety> pregnancySafety;
    std::optional<List<QString>> specialPreparations;
    std::optional<bool> mayRequireSedation;
    std::optional<List<QString>> homeServiceInstructions;
    std::optional<bool> producesDigitalAssets;
    std::optional<List<EReportFormat>> reportFormats;
    // Has an optional required flag of its own, separate from fastingRequired above; setting one
    // does not set the other.
    std::optional<FastingDetails> fastingDetails;
    std::optional<List<QString>> ageRestrictions;
    std::optional<PackageComposition> packageComposition;
    std::optional<QString> clinicalIndications;
    std::optional<QString> interpretationGuidelines;
    std::optional<bool> prescriptionRequired;
    std::optional<bool> consentRequired;
    std::optional<List<EConsentType>> requiredConsentTypes;
    // The keys are plain strings, so the compiler does not tie them to the EConsentType values in
    // requiredConsentTypes.
    std::optional<Map<QString, QString>> consentFormTemplates;
    std::optional<QString> consentInstructions;
    std::optional<qint64> prescriptionValidityDays;
    std::optional<bool> teleconsultationAvailable;
    std::optional<QString> recommendedSpecialist;
};

class LabTest final : public Record<LabTest, LabTestFields> {
public:
    using Record::Record;
};

// Instantiated once, in the record's own source; records that nest these use that copy.
extern template class Record<LabTest, LabTestFields>;

} // namespace halvo
