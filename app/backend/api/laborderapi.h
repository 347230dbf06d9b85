#pragma once

#include "backend/apiresponse.h"
#include "domain/laborder.h"
#include "domain/searchresponse.h"
#include "domain/shifts.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>

namespace halvo {

class ApiService;
class AppConfig;

// The lab order service: order pages and orders, workflow events, utility actions, payment
// collection, internal notes, report deletion, appointment dates and slots, and the patient's
// location. Paths come from the endpoint table ("labOrder"); a missing entry puts the text null
// in its place and the request fails as any other. Identifiers are percent-encoded as one path
// segment each. Envelope operations never throw; getOrderSlots and getAppointmentDates throw
// ApiError "Error fetching data". The client may be dropped once an operation has been called.
class LabOrderApi {
public:
    // Throws std::runtime_error when "API_BASE_URL" has no value.
    LabOrderApi();
    explicit LabOrderApi(AppConfig &config);
    ~LabOrderApi();
    LabOrderApi(const LabOrderApi &) = delete;
    LabOrderApi &operator=(const LabOrderApi &) = delete;

    // POST base + "/orders" with the search body as given; the page's rows stay raw JSON.
    QCoro::Task<ApiResponse<SearchResponse>> getLabOrders(Json searchBody);
    QCoro::Task<ApiResponse<LabOrderItem>> getLabOrder(QString labId, QString orderId);
    QCoro::Task<ApiResponse<LabOrderItem>> deleteReport(QString labId, QString orderId, QString reportId);
    QCoro::Task<QList<AppointmentShift>> getOrderSlots(QString labId, QString orderId, QString date);
    QCoro::Task<QList<Option>> getAppointmentDates();
    QCoro::Task<ApiResponse<Location>> getCustomerLocation(QString orderId);

    // {"event", "labId", "orderId"}, then "remarks" and "metadata" when given.
    QCoro::Task<ApiResponse<LabOrderItem>> performTransition(QString event, QString labId, QString orderId,
        std::optional<QString> remarks = std::nullopt, std::optional<JsonObject> metadata = std::nullopt);
    // The payload's entries in order (or {}), with "remarks" set when remarks are given.
    QCoro::Task<ApiResponse<LabOrderItem>> callTypedEndpoint(QString labId, QString orderId, QString segment,
        std::optional<QString> remarks, std::optional<JsonObject> payload = std::nullopt);
    // {"action"} and "payload" when given; the answer's data stays raw JSON.
    QCoro::Task<ApiResponse<Json>> performUtilityAction(
        QString action, QString labId, QString orderId, std::optional<JsonObject> payload = std::nullopt);
    // The payment map as given, or {}.
    QCoro::Task<ApiResponse<LabOrderItem>> collectPayment(
        QString labId, QString orderId, std::optional<JsonObject> payment);
    // {"note": note}
    QCoro::Task<ApiResponse<LabOrderItem>> updateInternalNote(QString labId, QString orderId, QString note);

private:
    QString base() const;
    QString operation(const char *name) const;

    std::unique_ptr<ApiService> m_api;
    AppConfig &m_config;
};

} // namespace halvo
