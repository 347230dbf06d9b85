#pragma once

#include "backend/apiresponse.h"
#include "domain/searchresponse.h"
#include "domain/settlement.h"
#include "domain/settlementrequest.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace halvo {

class ApiService;
class AppConfig;

// A lab's settlements: the settlement configuration (provider service), the settlement pages,
// statistics and details, and the recording of a payment (service "orderConfig"). Every
// operation checks its service's base path first: without it an envelope operation answers
// "<Service> endpoint not configured" and a throwing one throws that text, with no request.
// The settlement screens keep one client for their life.
class SettlementApi {
public:
    // Throws std::runtime_error when "API_BASE_URL" has no value.
    SettlementApi();
    explicit SettlementApi(AppConfig &config);
    ~SettlementApi();
    SettlementApi(const SettlementApi &) = delete;
    SettlementApi &operator=(const SettlementApi &) = delete;

    // GET provider + "/labs/settlement/" + labId + "/settlement-config"; "data" kept as raw JSON
    // and must be an object or null.
    QCoro::Task<ApiResponse<Json>> getSettlementConfig(QString labId);
    // POST base + "/settlements/lab/" + labId with the request's lab, "createdAt" and "desc" set.
    QCoro::Task<ApiResponse<SearchResponse>> getSettlementsByLab(
        QString labId, SettlementSearchRequest request);
    // The whole answer body; throw ApiError.
    QCoro::Task<SettlementStatistics> getSettlementStatistics(QString labId);
    QCoro::Task<SettlementResponse> getSettlement(QString settlementId);
    // POST base + "/settlements/" + id + "/process-payment" with a payment started now.
    QCoro::Task<SettlementResponse> processPayment(QString settlementId, QString transactionId);

    static constexpr const char *kNoSettlementService = "Settlement endpoint not configured";
    static constexpr const char *kNoProviderService = "Provider endpoint not configured";

private:
    std::optional<QString> settlementBase() const;

    std::unique_ptr<ApiService> m_api;
    AppConfig &m_config;
};

} // namespace halvo
