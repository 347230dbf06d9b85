#include "domain/bulkdiscount.h"

#include "domain/recordimpl.h"

#include <QHashFunctions> // qHash of the map keys

namespace halvo {

// The request has no reader.
HALVO_WRITE_ONLY_RECORD(BulkDiscountRequest, field("labId", &F::labId),
    field("discountType", &F::discountType), field("mappingIds", &F::mappingIds),
    field("testIds", &F::testIds), field("department", &F::department),
    field("serviceTypes", &F::serviceTypes), field("testSubTypes", &F::testSubTypes),
    field("homeCollectionDiscount", &F::homeCollectionDiscount),
    field("labVisitDiscount", &F::labVisitDiscount),
    field("homeVisitWithEquipmentDiscount", &F::homeVisitWithEquipmentDiscount))

HALVO_RECORD(BulkDiscountResult, field("labId", &F::labId), field("totalMappings", &F::totalMappings),
    field("updatedMappings", &F::updatedMappings), field("skippedMappings", &F::skippedMappings),
    field("updatedByProviderId", &F::updatedByProviderId), field("errors", &F::errors))

HALVO_RECORD(DiscountLogSummary, field("id", &F::id), field("labId", &F::labId),
    field("providerId", &F::providerId), field("discountType", &F::discountType),
    field("department", &F::department), field("serviceTypes", &F::serviceTypes),
    field("testSubTypes", &F::testSubTypes), field("testIds", &F::testIds),
    field("mappingIds", &F::mappingIds), field("appliedDiscounts", &F::appliedDiscounts),
    field("totalMappings", &F::totalMappings), field("updatedMappings", &F::updatedMappings),
    field("skippedMappings", &F::skippedMappings), field("errors", &F::errors),
    field("dateCreated", &F::dateCreated))

HALVO_RECORD(DiscountLogPage, field("logs", &F::logs), field("page", &F::page),
    field("pageSize", &F::pageSize), field("totalItems", &F::totalItems), field("totalPages", &F::totalPages))

HALVO_RECORD(DiscountLogItem, field("mappingId", &F::mappingId), field("testId", &F::testId),
    field("testName", &F::testName), field("serviceType", &F::serviceType), field("basePrice", &F::basePrice),
    field("previousOfferPrice", &F::previousOfferPrice), field("newOfferPrice", &F::newOfferPrice),
    field("previousEffectivePrice", &F::previousEffectivePrice),
    field("newEffectivePrice", &F::newEffectivePrice), field("discountPercent", &F::discountPercent),
    field("discount", &F::discount))

HALVO_RECORD(DiscountLogDetail, field("summary", &F::summary), field("items", &F::items),
    field("page", &F::page), field("pageSize", &F::pageSize), field("totalItems", &F::totalItems),
    field("totalPages", &F::totalPages))

} // namespace halvo
