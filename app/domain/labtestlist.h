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
// The prices of one service type of a mapping.
class ServicePricing final : public Record<ServicePricing, ServicePricingFields> {
public:
    using Record::copyWith;
    using Record::Record;
};

struct LabTestParameterFields {
    QString name;
    std::optional<QString> cptCode;
    std::optional<bool> calculated;
};
// One parameter that a test measures.
class LabTestParameter final : public Record<LabTestParameter, LabTestParameterFields> {
public:
    using Record::copyWith;
    using Record::Record;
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
};

// Instantiated once, in the record's own source; records that nest these use that copy.
extern template class Record<ServicePricing, ServicePricingFields>;
extern template class Record<LabTestParameter, LabTestParameterFields>;
extern template class Record<LabTestMap, LabTestMapFields>;
extern template class Record<LabTestList, LabTestListFields>;

} // namespace halvo
