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
    std::optional<LabTestMap> mapping;
    QString iconFamily;
    QString iconName;
    std::optional<List<ELabServiceType>> serviceTypes;
    std::optional<ELabOrderWorkflowType> workflowType;
    std::optional<ETestSubType> testSubType;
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
    std::optional<FastingDetails> fastingDetails;
    std::optional<List<QString>> ageRestrictions;
    std::optional<PackageComposition> packageComposition;
    std::optional<QString> clinicalIndications;
    std::optional<QString> interpretationGuidelines;
    std::optional<bool> prescriptionRequired;
    std::optional<bool> consentRequired;
    std::optional<List<EConsentType>> requiredConsentTypes;
    std::optional<Map<QString, QString>> consentFormTemplates;
    std::optional<QString> consentInstructions;
    std::optional<qint64> prescriptionValidityDays;
    std::optional<bool> teleconsultationAvailable;
    std::optional<QString> recommendedSpecialist;
};

class LabTest final : public Record<LabTest, LabTestFields> {
public:
    using Record::Record;
    const QString &id() const { return d.id; }
    const std::optional<QString> &parentId() const { return d.parentId; }
    const QString &name() const { return d.name; }
    const std::optional<List<QString>> &aliases() const { return d.aliases; }
    const std::optional<bool> &availableSeparately() const { return d.availableSeparately; }
    const std::optional<QString> &status() const { return d.status; }
    const std::optional<bool> &specimenRequired() const { return d.specimenRequired; }
    const std::optional<bool> &fastingRequired() const { return d.fastingRequired; }
    const std::optional<bool> &appointmentRequired() const { return d.appointmentRequired; }
    const std::optional<QString> &slug() const { return d.slug; }
    const std::optional<QString> &specimen() const { return d.specimen; }
    const std::optional<QString> &sampleType() const { return d.sampleType; }
    const std::optional<List<LabTestParameter>> &parameters() const { return d.parameters; }
    const std::optional<SpecimenStability> &stability() const { return d.stability; }
    const std::optional<QString> &overview() const { return d.overview; }
    const std::optional<QString> &method() const { return d.method; }
    const std::optional<QString> &usefulFor() const { return d.usefulFor; }
    const std::optional<QString> &preTestInfo() const { return d.preTestInfo; }
    const std::optional<QString> &reportFrequency() const { return d.reportFrequency; }
    const std::optional<bool> &homeCollection() const { return d.homeCollection; }
    const std::optional<QString> &category() const { return d.category; }
    const std::optional<List<Faq>> &faq() const { return d.faq; }
    const std::optional<bool> &isPackage() const { return d.isPackage; }
    const std::optional<ELabDepartment> &department() const { return d.department; }
    const std::optional<LabTestMap> &mapping() const { return d.mapping; }
    const QString &iconFamily() const { return d.iconFamily; }
    const QString &iconName() const { return d.iconName; }
    const std::optional<List<ELabServiceType>> &serviceTypes() const { return d.serviceTypes; }
    const std::optional<ELabOrderWorkflowType> &workflowType() const { return d.workflowType; }
    const std::optional<ETestSubType> &testSubType() const { return d.testSubType; }
    const std::optional<qint64> &estimatedDurationMinutes() const { return d.estimatedDurationMinutes; }
    const std::optional<List<EContraindication>> &contraindications() const { return d.contraindications; }
    const std::optional<QString> &requiredEquipment() const { return d.requiredEquipment; }
    const std::optional<bool> &requiresContrast() const { return d.requiresContrast; }
    const std::optional<EContrastType> &contrastType() const { return d.contrastType; }
    const std::optional<EPregnancySafety> &pregnancySafety() const { return d.pregnancySafety; }
    const std::optional<List<QString>> &specialPreparations() const { return d.specialPreparations; }
    const std::optional<bool> &mayRequireSedation() const { return d.mayRequireSedation; }
    const std::optional<List<QString>> &homeServiceInstructions() const { return d.homeServiceInstructions; }
    const std::optional<bool> &producesDigitalAssets() const { return d.producesDigitalAssets; }
    const std::optional<List<EReportFormat>> &reportFormats() const { return d.reportFormats; }
    const std::optional<FastingDetails> &fastingDetails() const { return d.fastingDetails; }
    const std::optional<List<QString>> &ageRestrictions() const { return d.ageRestrictions; }
    const std::optional<PackageComposition> &packageComposition() const { return d.packageComposition; }
    const std::optional<QString> &clinicalIndications() const { return d.clinicalIndications; }
    const std::optional<QString> &interpretationGuidelines() const { return d.interpretationGuidelines; }
    const std::optional<bool> &prescriptionRequired() const { return d.prescriptionRequired; }
    const std::optional<bool> &consentRequired() const { return d.consentRequired; }
    const std::optional<List<EConsentType>> &requiredConsentTypes() const { return d.requiredConsentTypes; }
    const std::optional<Map<QString, QString>> &consentFormTemplates() const
    {
        return d.consentFormTemplates;
    }
    const std::optional<QString> &consentInstructions() const { return d.consentInstructions; }
    const std::optional<qint64> &prescriptionValidityDays() const { return d.prescriptionValidityDays; }
    const std::optional<bool> &teleconsultationAvailable() const { return d.teleconsultationAvailable; }
    const std::optional<QString> &recommendedSpecialist() const { return d.recommendedSpecialist; }
};

// Instantiated once, in the record's own source; records that nest these use that copy.
extern template class Record<LabTest, LabTestFields>;

} // namespace halvo
