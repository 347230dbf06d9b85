#pragma once

// A lab's test catalogue rows and the lab's mapping of a test: prices per service type and the
// parameters that the lab reports.

#include "domain/enums.h"
#include "domain/recordkit.h"

namespace halvo {

struct ServicePricingFields {
    std::optional<double> basePrice;
    std::optional<double> offerPrice;
    std::optional<double> effectivePrice;
    std::optional<bool> available;
    std::optional<qint64> serviceTypePriority;
};
struct ServicePricingChanges {
    Change<std::optional<double>> basePrice;
    Change<std::optional<double>> offerPrice;
    Change<std::optional<double>> effectivePrice;
    Change<std::optional<bool>> available;
    Change<std::optional<qint64>> serviceTypePriority;
};
// The prices of one service type of a mapping.
class ServicePricing final : public Record<ServicePricing, ServicePricingFields> {
public:
    using Record::Record;
    const std::optional<double> &basePrice() const { return d.basePrice; }
    const std::optional<double> &offerPrice() const { return d.offerPrice; }
    const std::optional<double> &effectivePrice() const { return d.effectivePrice; }
    const std::optional<bool> &available() const { return d.available; }
    const std::optional<qint64> &serviceTypePriority() const { return d.serviceTypePriority; }
    ServicePricing copyWith(const ServicePricingChanges &c) const;
};

struct LabTestParameterFields {
    QString name;
    std::optional<QString> cptCode;
    std::optional<bool> calculated;
};
struct LabTestParameterChanges {
    Change<QString> name;
    Change<std::optional<QString>> cptCode;
    Change<std::optional<bool>> calculated;
};
// One parameter that a test measures.
class LabTestParameter final : public Record<LabTestParameter, LabTestParameterFields> {
public:
    using Record::Record;
    const QString &name() const { return d.name; }
    const std::optional<QString> &cptCode() const { return d.cptCode; }
    const std::optional<bool> &calculated() const { return d.calculated; }
    LabTestParameter copyWith(const LabTestParameterChanges &c) const;
};

struct LabTestMapFields {
    std::optional<QString> id;
    std::optional<QString> testId;
    std::optional<QString> labId;
    std::optional<QString> testName;
    std::optional<QString> labTestName;
    std::optional<bool> active;
    std::optional<List<QString>> instructions;
    std::optional<Map<ELabServiceType, ServicePricing>> pricing;
    std::optional<qint64> reportingTimeInHours;
    std::optional<List<LabTestParameter>> parameters;
};
// A lab's mapping of one master test.
class LabTestMap final : public Record<LabTestMap, LabTestMapFields> {
public:
    using Record::Record;
    const std::optional<QString> &id() const { return d.id; }
    const std::optional<QString> &testId() const { return d.testId; }
    const std::optional<QString> &labId() const { return d.labId; }
    const std::optional<QString> &testName() const { return d.testName; }
    const std::optional<QString> &labTestName() const { return d.labTestName; }
    const std::optional<bool> &active() const { return d.active; }
    const std::optional<List<QString>> &instructions() const { return d.instructions; }
    const std::optional<Map<ELabServiceType, ServicePricing>> &pricing() const { return d.pricing; }
    const std::optional<qint64> &reportingTimeInHours() const { return d.reportingTimeInHours; }
    const std::optional<List<LabTestParameter>> &parameters() const { return d.parameters; }
};

struct LabTestListFields {
    QString id;
    std::optional<QString> category;
    std::optional<QString> parentId;
    QString name;
    std::optional<List<QString>> aliases;
    std::optional<bool> availableSeparately;
    std::optional<bool> specimenRequired;
    std::optional<bool> fastingRequired;
    std::optional<bool> appointmentRequired;
    std::optional<QString> status;
    std::optional<ELabDepartment> department;
    std::optional<LabTestMap> mapping;
    QString iconFamily;
    QString iconName;
    std::optional<List<ELabServiceType>> serviceTypes;
    std::optional<ELabOrderWorkflowType> workflowType;
    std::optional<ETestSubType> testSubType;
};
// One row of a lab's test catalogue: the master test's summary with the lab's mapping, if any.
class LabTestList final : public Record<LabTestList, LabTestListFields> {
public:
    using Record::Record;
    const QString &id() const { return d.id; }
    const std::optional<QString> &category() const { return d.category; }
    const std::optional<QString> &parentId() const { return d.parentId; }
    const QString &name() const { return d.name; }
    const std::optional<List<QString>> &aliases() const { return d.aliases; }
    const std::optional<bool> &availableSeparately() const { return d.availableSeparately; }
    const std::optional<bool> &specimenRequired() const { return d.specimenRequired; }
    const std::optional<bool> &fastingRequired() const { return d.fastingRequired; }
    const std::optional<bool> &appointmentRequired() const { return d.appointmentRequired; }
    const std::optional<QString> &status() const { return d.status; }
    const std::optional<ELabDepartment> &department() const { return d.department; }
    const std::optional<LabTestMap> &mapping() const { return d.mapping; }
    const QString &iconFamily() const { return d.iconFamily; }
    const QString &iconName() const { return d.iconName; }
    const std::optional<List<ELabServiceType>> &serviceTypes() const { return d.serviceTypes; }
    const std::optional<ELabOrderWorkflowType> &workflowType() const { return d.workflowType; }
    const std::optional<ETestSubType> &testSubType() const { return d.testSubType; }
};

// Instantiated once, in the record's own source; records that nest these use that copy.
extern template class Record<ServicePricing, ServicePricingFields>;
extern template class Record<LabTestParameter, LabTestParameterFields>;
extern template class Record<LabTestMap, LabTestMapFields>;
extern template class Record<LabTestList, LabTestListFields>;

} // namespace halvo
