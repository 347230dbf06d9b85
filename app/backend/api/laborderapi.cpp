/*
 * Turns each lab order operation into one HTTP request: a path, an optional JSON body and a reader
 * that parses the answer. Paths start either from the service's base address plus a fixed part or
 * from a named operation of the same service, and identifiers are appended through segments(). The
 * methods are not coroutines themselves; they return the task of the ApiService they own, so path
 * and body are finished before the caller awaits anything.
 */
#include "backend/api/laborderapi.h"

#include "backend/api/clientpaths.h"
#include "backend/apiservice.h"

namespace halvo {

using clientpaths::segments;

namespace {

const char *const kLabOrderService = "labOrder";

} // namespace

LabOrderApi::LabOrderApi()
    : LabOrderApi(AppConfig::instance())
{
}

// The configuration is kept by reference and used again whenever a path is built, so the object
// passed in must outlive the calls made on this client.
LabOrderApi::LabOrderApi(AppConfig &config)
    : m_api(std::make_unique<ApiService>())
    , m_config(config)
{
}

// Defined here because the header only forward-declares ApiService, and the unique_ptr needs the
// complete type to delete it.
LabOrderApi::~LabOrderApi() = default;

QString LabOrderApi::base() const
{
    return clientpaths::base(m_config, kLabOrderService);
}

QString LabOrderApi::operation(const char *name) const
{
    return clientpaths::operation(m_config, kLabOrderService, name);
}

// The operations hand back the service's task at once: it has taken what it needs when called.

QCoro::Task<ApiResponse<SearchResponse>> LabOrderApi::getLabOrders(Json searchBody)
{
    return m_api->post<SearchResponse>(
        base() + QStringLiteral("/orders"), std::move(searchBody), SearchResponse::reader());
}

QCoro::Task<ApiResponse<LabOrderItem>> LabOrderApi::getLabOrder(QString labId, QString orderId)
{
    return m_api->get<LabOrderItem>(
        operation("getOrder") + segments({labId, orderId}), LabOrderItem::reader());
}

QCoro::Task<ApiResponse<LabOrderItem>> LabOrderApi::deleteReport(
    QString labId, QString orderId, QString reportId)
{
    // Deletion goes out as a POST with an empty object; the three identifiers in the path say what
    // to delete.
    return m_api->post<LabOrderItem>(operation("deleteReport") + segments({labId, orderId, reportId}),
        Json::object(), LabOrderItem::reader());
}

QCoro::Task<QList<AppointmentShift>> LabOrderApi::getOrderSlots(QString labId, QString orderId, QString date)
{
    // The date is a query value, not a path segment: lab L1, order O1 and date 2025-03-01 add
    // "/L1/O1?date=2025-03-01" to the operation's path.
    return m_api->getList<AppointmentShift>(operation("getSlots") + segments({labId, orderId})
            + QStringLiteral("?date=") + apipath::queryValue(date),
        AppointmentShift::reader());
}

QCoro::Task<QList<Option>> LabOrderApi::getAppointmentDates()
{
    return m_api->getList<Option>(operation("getAppointmentDates"), Option::reader());
}

QCoro::Task<ApiResponse<Location>> LabOrderApi::getCustomerLocation(QString orderId)
{
    return m_api->get<Location>(operation("getCustomerLocation") + segments({orderId}), Location::reader());
}

QCoro::Task<ApiResponse<LabOrderItem>> LabOrderApi::performTransition(QString event, QString labId,
    QString orderId, std::optional<QString> remarks, std::optional<JsonObject> metadata)
{
    Json body = Json::object();
    body["event"] = event.toStdString();
    body["labId"] = labId.toStdString();
    body["orderId"] = orderId.toStdString();
    // An absent value leaves its key out altogether, whereas an empty remark is still sent as an
    // empty string.
    if (remarks)
        body["remarks"] = remarks->toStdString();
    if (metadata)
        body["metadata"] = metadata->json();
    return m_api->post<LabOrderItem>(base() + segments({labId, orderId}) + QStringLiteral("/transition"),
        std::move(body), LabOrderItem::reader());
}

QCoro::Task<ApiResponse<LabOrderItem>> LabOrderApi::callTypedEndpoint(QString labId, QString orderId,
    QString segment, std::optional<QString> remarks, std::optional<JsonObject> payload)
{
    // The payload is the body itself here, not nested under a key as metadata is in
    // performTransition. Remarks are set afterwards and therefore win: payload {"remarks": "a"}
    // with remarks "b" is sent as {"remarks": "b"}.
    Json body = payload ? payload->json() : Json::object();
    if (remarks)
        body["remarks"] = remarks->toStdString();
    return m_api->post<LabOrderItem>(
        base() + segments({labId, orderId, segment}), std::move(body), LabOrderItem::reader());
}

QCoro::Task<ApiResponse<Json>> LabOrderApi::performUtilityAction(
    QString action, QString labId, QString orderId, std::optional<JsonObject> payload)
{
    Json body = Json::object();
    body["action"] = action.toStdString();
    if (payload)
        body["payload"] = payload->json();
    return m_api->post(base() + segments({labId, orderId}) + QStringLiteral("/utility"), std::move(body));
}

QCoro::Task<ApiResponse<LabOrderItem>> LabOrderApi::collectPayment(
    QString labId, QString orderId, std::optional<JsonObject> payment)
{
    // The fixed part comes before the identifiers here and for internal notes, but after them for
    // transitions and utility actions: "/collect-payment/L1/O1" against "/L1/O1/transition".
    return m_api->post<LabOrderItem>(base() + QStringLiteral("/collect-payment") + segments({labId, orderId}),
        payment ? payment->json() : Json::object(), LabOrderItem::reader());
}

QCoro::Task<ApiResponse<LabOrderItem>> LabOrderApi::updateInternalNote(
    QString labId, QString orderId, QString note)
{
    Json body = Json::object();
    body["note"] = note.toStdString();
    return m_api->post<LabOrderItem>(base() + QStringLiteral("/internal-note") + segments({labId, orderId}),
        std::move(body), LabOrderItem::reader());
}

} // namespace halvo
