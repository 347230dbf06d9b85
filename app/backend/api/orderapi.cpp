/*
 * Maps a lab's order settings onto GET and PUT requests. Reads go through getList with a reader
 * for the element type, and writes go through put and leave the answer's data as raw JSON. Paths
 * come from op(), which looks up a named operation of one service, except for the cart-value fees,
 * which use the base address of another.
 */
#include "backend/api/orderapi.h"

#include "backend/api/clientpaths.h"

namespace halvo {

using apipath::queryValue;
using clientpaths::segments;

namespace {

const char *const kOrderConfigService = "orderConfig";
// Shared by the query of the fee read and the body of the fee update, so both name the same
// service type.
const QString kHomeCollection = QStringLiteral("HOME_COLLECTION");

} // namespace

OrderApi::OrderApi()
    : m_config(AppConfig::instance())
{
}

QString OrderApi::op(const char *operation) const
{
    return clientpaths::operation(m_config, kOrderConfigService, operation);
}

QCoro::Task<QList<AppointmentShift>> OrderApi::getLabSlots(QString labId)
{
    return m_api.getList<AppointmentShift>(op("getLabSlots") + segments({labId}), AppointmentShift::reader());
}

QCoro::Task<ApiResponse<OrderApi::Json>> OrderApi::updateLabSlots(Json slotsBody, QString labId)
{
    return m_api.put(op("updateLabSlots") + segments({labId}), std::move(slotsBody));
}

QCoro::Task<QList<LabCartValueFee>> OrderApi::getLabCartValueFees(QString labId)
{
    return m_api.getList<LabCartValueFee>(clientpaths::base(m_config, "cartValueFee") + segments({labId})
            + QStringLiteral("?serviceType=") + kHomeCollection,
        LabCartValueFee::reader());
}

QCoro::Task<ApiResponse<OrderApi::Json>> OrderApi::updateLabCartValueFees(
    QString labId, QList<LabCartValueFee> fees)
{
    // Starting from an explicit array matters for an empty list: a default-constructed Json is
    // null, so without a push_back the body would carry "slabs": null instead of [].
    Json slabs = Json::array();
    for (const LabCartValueFee &fee : fees)
        slabs.push_back(fee.toJson());
    Json body = Json::object();
    body["slabs"] = std::move(slabs);
    body["serviceType"] = kHomeCollection.toStdString();
    return m_api.put(clientpaths::base(m_config, "cartValueFee") + segments({labId}), std::move(body));
}

QCoro::Task<QList<LabDistanceSlab>> OrderApi::getLabDistanceFees(QString labId)
{
    return m_api.getList<LabDistanceSlab>(
        op("labDistanceFee") + segments({labId}), LabDistanceSlab::reader());
}

QCoro::Task<ApiResponse<OrderApi::Json>> OrderApi::updateLabDistanceFees(Json fees, QString labId)
{
    // Read and update share the operation "labDistanceFee" and differ only in the HTTP method.
    return m_api.put(op("labDistanceFee") + segments({labId}), std::move(fees));
}

QCoro::Task<QList<ProviderConfig>> OrderApi::getLabConfigs(QString labId)
{
    return m_api.getList<ProviderConfig>(op("getConfigs") + QStringLiteral("?scope=LAB&entityId=")
            + queryValue(labId) + QStringLiteral("&group=ORDER"),
        ProviderConfig::reader());
}

QCoro::Task<ApiResponse<OrderApi::Json>> OrderApi::updateOrderConfigs(Json configs)
{
    // Neither the path nor this method adds an entity id, unlike the read above; the body goes out
    // exactly as given.
    return m_api.put(op("updateConfigs"), std::move(configs));
}

QCoro::Task<QList<Option>> OrderApi::getOrderNotificationEvents()
{
    return m_api.getList<Option>(
        op("notificationEvents") + QStringLiteral("?vertical=LAB_TEST"), Option::reader());
}

QCoro::Task<QList<NotificationChannelConfig>> OrderApi::getOrderNotificationChannels(
    QString entityId, QString event)
{
    // The vertical is fixed text, while both caller values pass through queryValue: entity L1 and
    // event CANCEL give "?vertical=LAB_TEST&entityId=L1&event=CANCEL".
    return m_api.getList<NotificationChannelConfig>(op("notificationChannels")
            + QStringLiteral("?vertical=LAB_TEST&entityId=") + queryValue(entityId)
            + QStringLiteral("&event=") + queryValue(event),
        NotificationChannelConfig::reader());
}

QCoro::Task<ApiResponse<OrderApi::Json>> OrderApi::updateOrderNotificationConfig(Json config)
{
    return m_api.put(op("updateNotificationConfig"), std::move(config));
}

} // namespace halvo
