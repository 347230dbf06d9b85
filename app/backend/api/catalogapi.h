#pragma once

#include "backend/apiservice.h"
#include "domain/bulkdiscount.h"
#include "domain/importresult.h"
#include "domain/labtest.h"
#include "domain/searchresponse.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace halvo {

// The catalogue service: a lab's tests and their mappings, the spreadsheet import and export of
// mappings, and bulk discounts with their logs. The bulk operations answer "Catalog endpoint not
// configured" without a request when the service is missing from the endpoint table.
// (Coroutine calls go into named locals before co_await: GCC 12 destroys some temporaries of a
// co_await expression twice.)
class CatalogApi {
public:
    using Json = nlohmann::ordered_json;

    // Throws when "API_BASE_URL" has no value (see ApiService).
    CatalogApi();

    // One page of the lab's tests; the rows are LabTestList bodies.
    QCoro::Task<ApiResponse<SearchResponse>> getLabTests(Json searchBody);
    QCoro::Task<ApiResponse<LabTest>> getLabTest(QString labId, QString testId);
    QCoro::Task<ApiResponse<Json>> toggleLabTestMapping(QString labId, QString mappingId);
    QCoro::Task<ApiResponse<Json>> deleteLabTestMapping(QString labId, QString mappingId);
    QCoro::Task<ApiResponse<Json>> mapLabTest(Json mapping);

    // Uploads the spreadsheet at filePath as the form field "file"; validateOnly checks it
    // without importing.
    QCoro::Task<ApiResponse<ImportResult>> importMappings(
        QString labId, QString department, QString filePath, bool validateOnly);

    // The spreadsheet's bytes, to be saved by the caller; empty on any failure.
    QCoro::Task<QByteArray> exportAllData(QString labId, std::optional<QString> department);
    QCoro::Task<QByteArray> exportFilledData(QString labId, std::optional<QString> department);
    QCoro::Task<QByteArray> exportEmptyTemplate(QString labId, std::optional<QString> department);

    QCoro::Task<ApiResponse<BulkDiscountResult>> applyBulkDiscount(BulkDiscountRequest request);
    // Pages of 20 runs, and one run with a page of 20 changed mappings.
    QCoro::Task<ApiResponse<DiscountLogPage>> getDiscountLogs(QString labId, int page);
    QCoro::Task<ApiResponse<DiscountLogDetail>> getDiscountLog(QString labId, QString logId, int page);

    // A log detail in its nested shape: a flat run record gets its run keys moved under
    // "summary"; data that already has a summary is returned unchanged.
    static Json normalizeDiscountLogDetail(const Json &data);

    static constexpr const char *kService = "catalog";
    static constexpr int kLogPageSize = 20;

private:
    static QString operationPath(const char *operation);
    std::optional<QString> bulkBase() const;
    QCoro::Task<QByteArray> exportSheet(const char *kind, QString labId, std::optional<QString> department);

    std::shared_ptr<ApiService> m_api;
};

} // namespace halvo
