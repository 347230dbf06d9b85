/*
 * Reads a lab's settlement configuration, looks up settlements and processes their payments, using
 * the "provider" service for the configuration and "orderConfig" for the rest. Each operation
 * first checks that its service has a base address; without one it makes no request and returns a
 * task that already carries the failure. Envelope operations deliver that failure as a failed
 * ApiResponse, while those returning a bare value throw ApiError to the awaiting caller.
 */
#include "backend/api/settlementapi.h"

#include "backend/api/clientpaths.h"
#include "backend/api/wholebody.h"
#include "backend/apiservice.h"

#include <QDateTime>

namespace halvo {

using clientpaths::segments;

namespace {

// Folds an empty address into a missing one, so callers need a single test and never build a path
// that starts directly at "/settlements".
std::optional<QString> configured(std::optional<QString> base)
{
    if (base && base->isEmpty())
        return std::nullopt;
    return base;
}

template <class T> QCoro::Task<T> notConfigured(const char *message)
{
    throw ApiError(message);
    // Never reached, but a co_return is what makes this function a coroutine: the exception is
    // stored in the task and reaches whoever awaits it, instead of leaving the call itself.
    co_return T();
}

template <class T> QCoro::Task<ApiResponse<T>> failedAtOnce(const char *message)
{
    co_return ApiResponse<T>::failure(QString::fromLatin1(message));
}

// Takes the task by value so that the coroutine owns it while suspended.
QCoro::Task<ApiResponse<Json>> configOnly(QCoro::Task<ApiResponse<Json>> request)
{
    ApiResponse<Json> response = co_await std::move(request);
    // Data that is an array, a string, a number or JSON null turns the response into a failure; a
    // response without data is passed on unchanged.
    if (response.data && !response.data->is_object())
        co_return ApiResponse<Json>::failure(QStringLiteral("Error fetching data"));
    co_return response;
}

} // namespace

SettlementApi::SettlementApi()
    : SettlementApi(AppConfig::instance())
{
}

SettlementApi::SettlementApi(AppConfig &config)
    : m_api(std::make_unique<ApiService>())
    , m_config(config)
{
}

SettlementApi::~SettlementApi() = default;

std::optional<QString> SettlementApi::settlementBase() const
{
    return configured(m_config.getEndpoint(QStringLiteral("orderConfig")));
}

QCoro::Task<ApiResponse<Json>> SettlementApi::getSettlementConfig(QString labId)
{
    const std::optional<QString> provider = configured(m_config.getEndpoint(QStringLiteral("provider")));
    if (!provider)
        return failedAtOnce<Json>(kNoProviderService);
    return configOnly(m_api->get(*provider + QStringLiteral("/labs/settlement") + segments({labId})
        + QStringLiteral("/settlement-config")));
}

QCoro::Task<ApiResponse<SearchResponse>> SettlementApi::getSettlementsByLab(
    QString labId, SettlementSearchRequest request)
{
    const std::optional<QString> base = settlementBase();
    if (!base)
        return failedAtOnce<SearchResponse>(kNoSettlementService);
    // Works on a copy and overrides whatever sort order and lab the request held, so the lab in
    // the body always matches the one in the path.
    const SettlementSearchRequest sent = request.copyWith([&](auto &f) {
        f.sortOn = QStringLiteral("createdAt");
        f.sortOrder = QStringLiteral("desc");
        f.labId = labId;
    });
    return m_api->post<SearchResponse>(*base + QStringLiteral("/settlements/lab") + segments({labId}),
        sent.toJson(), SearchResponse::reader());
}

QCoro::Task<SettlementStatistics> SettlementApi::getSettlementStatistics(QString labId)
{
    const std::optional<QString> base = settlementBase();
    if (!base)
        return notConfigured<SettlementStatistics>(kNoSettlementService);
    return m_api->getAny<SettlementStatistics>(
        *base + QStringLiteral("/settlements/statistics") + segments({labId}),
        wholebody::reader<SettlementStatistics>());
}

QCoro::Task<SettlementResponse> SettlementApi::getSettlement(QString settlementId)
{
    const std::optional<QString> base = settlementBase();
    if (!base)
        return notConfigured<SettlementResponse>(kNoSettlementService);
    return m_api->getAny<SettlementResponse>(
        *base + QStringLiteral("/settlements") + segments({settlementId}),
        wholebody::reader<SettlementResponse>());
}

QCoro::Task<SettlementResponse> SettlementApi::processPayment(QString settlementId, QString transactionId)
{
    const std::optional<QString> base = settlementBase();
    if (!base)
        return notConfigured<SettlementResponse>(kNoSettlementService);
    // The time is read in UTC when the method is called, not when the caller awaits the task. The
    // settlement id goes into both this request and the path.
    const SettlementPaymentRequest payment = SettlementPaymentRequest::byProviderUser(
        settlementId, transactionId, QDateTime::currentDateTimeUtc());
    return m_api->postAny<SettlementResponse>(*base + QStringLiteral("/settlements")
            + segments({settlementId}) + QStringLiteral("/process-payment"),
        payment.toJson(), SettlementResponse::reader());
}

} // namespace halvo
