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
};

// Instantiated once, in the record's own source; records that nest these use that copy.
extern template class Record<BulkDiscountResult, BulkDiscountResultFields>;
extern template class Record<DiscountLogSummary, DiscountLogSummaryFields>;
extern template class Record<DiscountLogPage, DiscountLogPageFields>;
extern template class Record<DiscountLogItem, DiscountLogItemFields>;
extern template class Record<DiscountLogDetail, DiscountLogDetailFields>;

} // namespace halvo
