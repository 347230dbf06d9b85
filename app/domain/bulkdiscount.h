#pragma once

// Bulk discount runs over a lab's test mappings: the request, the server's result, and the logs
// of past runs with their changed mappings.

#include "domain/enums.h"
#include "domain/recordkit.h"

namespace halvo {

struct BulkDiscountRequestFields {
    QString labId;
    EDiscountType discountType = EDiscountType::PERCENTAGE;
    std::optional<List<QString>> mappingIds;
    std::optional<List<QString>> testIds;
    // The filters hold the wire strings of the server's option lists, copied as they stand.
    std::optional<QString> department;
    std::optional<List<QString>> serviceTypes;
    std::optional<List<QString>> testSubTypes;
    double homeCollectionDiscount = 0;
    double labVisitDiscount = 0;
    double homeVisitWithEquipmentDiscount = 0;
};
// The body of a bulk discount run. Write-only: it is never read back.
class BulkDiscountRequest final : public Record<BulkDiscountRequest, BulkDiscountRequestFields> {
public:
    using Record::Record;
    static BulkDiscountRequest fromJson(const Json &) = delete;
    static Reader<BulkDiscountRequest> reader() = delete;

    const QString &labId() const { return d.labId; }
    EDiscountType discountType() const { return d.discountType; }
    const std::optional<List<QString>> &mappingIds() const { return d.mappingIds; }
    const std::optional<List<QString>> &testIds() const { return d.testIds; }
    const std::optional<QString> &department() const { return d.department; }
    const std::optional<List<QString>> &serviceTypes() const { return d.serviceTypes; }
    const std::optional<List<QString>> &testSubTypes() const { return d.testSubTypes; }
    double homeCollectionDiscount() const { return d.homeCollectionDiscount; }
    double labVisitDiscount() const { return d.labVisitDiscount; }
    double homeVisitWithEquipmentDiscount() const { return d.homeVisitWithEquipmentDiscount; }
};

struct BulkDiscountResultFields {
    std::optional<QString> labId;
    std::optional<qint64> totalMappings;
    std::optional<qint64> updatedMappings;
    std::optional<qint64> skippedMappings;
    std::optional<QString> updatedByProviderId;
    std::optional<List<QString>> errors;
};
// The server's answer to a run.
class BulkDiscountResult final : public Record<BulkDiscountResult, BulkDiscountResultFields> {
public:
    using Record::Record;
    const std::optional<QString> &labId() const { return d.labId; }
    const std::optional<qint64> &totalMappings() const { return d.totalMappings; }
    const std::optional<qint64> &updatedMappings() const { return d.updatedMappings; }
    const std::optional<qint64> &skippedMappings() const { return d.skippedMappings; }
    const std::optional<QString> &updatedByProviderId() const { return d.updatedByProviderId; }
    const std::optional<List<QString>> &errors() const { return d.errors; }
};

struct DiscountLogSummaryFields {
    std::optional<QString> id;
    std::optional<QString> labId;
    std::optional<QString> providerId;
    std::optional<EDiscountType> discountType;
    std::optional<ELabDepartment> department;
    std::optional<List<ELabServiceType>> serviceTypes;
    std::optional<List<ETestSubType>> testSubTypes;
    std::optional<List<QString>> testIds;
    std::optional<List<QString>> mappingIds;
    // Amount per service type, keyed by the service type's wire string.
    std::optional<Map<QString, double>> appliedDiscounts;
    std::optional<qint64> totalMappings;
    std::optional<qint64> updatedMappings;
    std::optional<qint64> skippedMappings;
    std::optional<List<QString>> errors;
    std::optional<DateTime> dateCreated;
};
// One logged run.
class DiscountLogSummary final : public Record<DiscountLogSummary, DiscountLogSummaryFields> {
public:
    using Record::Record;
    const std::optional<QString> &id() const { return d.id; }
    const std::optional<QString> &labId() const { return d.labId; }
    const std::optional<QString> &providerId() const { return d.providerId; }
    const std::optional<EDiscountType> &discountType() const { return d.discountType; }
    const std::optional<ELabDepartment> &department() const { return d.department; }
    const std::optional<List<ELabServiceType>> &serviceTypes() const { return d.serviceTypes; }
    const std::optional<List<ETestSubType>> &testSubTypes() const { return d.testSubTypes; }
    const std::optional<List<QString>> &testIds() const { return d.testIds; }
    const std::optional<List<QString>> &mappingIds() const { return d.mappingIds; }
    const std::optional<Map<QString, double>> &appliedDiscounts() const { return d.appliedDiscounts; }
    const std::optional<qint64> &totalMappings() const { return d.totalMappings; }
    const std::optional<qint64> &updatedMappings() const { return d.updatedMappings; }
    const std::optional<qint64> &skippedMappings() const { return d.skippedMappings; }
    const std::optional<List<QString>> &errors() const { return d.errors; }
    const std::optional<DateTime> &dateCreated() const { return d.dateCreated; }
};

struct DiscountLogPageFields {
    std::optional<List<DiscountLogSummary>> logs;
    std::optional<qint64> page;
    std::optional<qint64> pageSize;
    std::optional<qint64> totalItems;
    std::optional<qint64> totalPages;
};
// One page of a lab's run logs, in the server's order.
class DiscountLogPage final : public Record<DiscountLogPage, DiscountLogPageFields> {
public:
    using Record::Record;
    const std::optional<List<DiscountLogSummary>> &logs() const { return d.logs; }
    const std::optional<qint64> &page() const { return d.page; }
    const std::optional<qint64> &pageSize() const { return d.pageSize; }
    const std::optional<qint64> &totalItems() const { return d.totalItems; }
    const std::optional<qint64> &totalPages() const { return d.totalPages; }
};

struct DiscountLogItemFields {
    std::optional<QString> mappingId;
    std::optional<QString> testId;
    std::optional<QString> testName;
    std::optional<ELabServiceType> serviceType;
    std::optional<double> basePrice;
    std::optional<double> previousOfferPrice;
    std::optional<double> newOfferPrice;
    std::optional<double> previousEffectivePrice;
    std::optional<double> newEffectivePrice;
    std::optional<double> discountPercent;
    std::optional<double> discount;
};
// The price change of one mapping in one run.
class DiscountLogItem final : public Record<DiscountLogItem, DiscountLogItemFields> {
public:
    using Record::Record;
    const std::optional<QString> &mappingId() const { return d.mappingId; }
    const std::optional<QString> &testId() const { return d.testId; }
    const std::optional<QString> &testName() const { return d.testName; }
    const std::optional<ELabServiceType> &serviceType() const { return d.serviceType; }
    const std::optional<double> &basePrice() const { return d.basePrice; }
    const std::optional<double> &previousOfferPrice() const { return d.previousOfferPrice; }
    const std::optional<double> &newOfferPrice() const { return d.newOfferPrice; }
    const std::optional<double> &previousEffectivePrice() const { return d.previousEffectivePrice; }
    const std::optional<double> &newEffectivePrice() const { return d.newEffectivePrice; }
    const std::optional<double> &discountPercent() const { return d.discountPercent; }
    const std::optional<double> &discount() const { return d.discount; }
};

struct DiscountLogDetailFields {
    std::optional<DiscountLogSummary> summary;
    std::optional<List<DiscountLogItem>> items;
    std::optional<qint64> page;
    std::optional<qint64> pageSize;
    std::optional<qint64> totalItems;
    std::optional<qint64> totalPages;
};
// One run with one page of its changed mappings.
class DiscountLogDetail final : public Record<DiscountLogDetail, DiscountLogDetailFields> {
public:
    using Record::Record;
    const std::optional<DiscountLogSummary> &summary() const { return d.summary; }
    const std::optional<List<DiscountLogItem>> &items() const { return d.items; }
    const std::optional<qint64> &page() const { return d.page; }
    const std::optional<qint64> &pageSize() const { return d.pageSize; }
    const std::optional<qint64> &totalItems() const { return d.totalItems; }
    const std::optional<qint64> &totalPages() const { return d.totalPages; }
};

// Instantiated once, in the record's own source; records that nest these use that copy.
extern template class Record<BulkDiscountResult, BulkDiscountResultFields>;
extern template class Record<DiscountLogSummary, DiscountLogSummaryFields>;
extern template class Record<DiscountLogPage, DiscountLogPageFields>;
extern template class Record<DiscountLogItem, DiscountLogItemFields>;
extern template class Record<DiscountLogDetail, DiscountLogDetailFields>;

} // namespace halvo
