#include "backend/api/orderapi.h"

#include "backend/apipath.h"
#include "backend/appconfig.h"

namespace halvo {

using apipath::queryValue;
using apipath::segment;

namespace {

const QString kService = QStringLiteral("orderConfig");
const QString kHomeCollection = QStringLiteral("HOME_COLLECTION");

// An absent part of the endpoint table goes into the path as "null"; the backend rejects it.
QString orNull(const std::optional<QString> &part)
{
    return part.value_or(QStringLiteral("null"));
}

} // namespace

OrderApi::OrderApi()
    : m_config(AppConfig::instance())
{
}

QString OrderApi::op(const char *operation) const
{
    return orNull(m_config.getFullEndpoint(kService, QLatin1String(operation)));
}

QCoro::Task<QList<AppointmentShift>> OrderApi::getLabSlots(QString labId)
{
    return m_api.getList<AppointmentShift>(
        op("getLabSlots") + u'/' + segment(labId), AppointmentShift::reader());
}

QCoro::Task<ApiResponse<OrderApi::Json>> OrderApi::updateLabSlots(Json slotsBody, QString labId)
{
    return m_api.put(op("updateLabSlots") + u'/' + segment(labId), std::move(slotsBody));
}

QCoro::Task<QList<LabCartValueFee>> OrderApi::getLabCartValueFees(QString labId)
{
    return m_api.getList<LabCartValueFee>(orNull(m_config.getEndpoint(QStringLiteral("cartValueFee"))) + u'/'
            + segment(labId) + QStringLiteral("?serviceType=") + kHomeCollection,
        LabCartValueFee::reader());
}

QCoro::Task<ApiResponse<OrderApi::Json>> OrderApi::updateLabCartValueFees(
    QString labId, QList<LabCartValueFee> fees)
{
    Json slabs = Json::array();
    for (const LabCartValueFee &fee : fees)
        slabs.push_back(fee.toJson());
    Json body = Json::object();
    body["slabs"] = std::move(slabs);
    body["serviceType"] = kHomeCollection.toStdString();
    return m_api.put(orNull(m_config.getEndpoint(QStringLiteral("cartValueFee"))) + u'/' + segment(labId),
        std::move(body));
}

QCoro::Task<QList<LabDistanceSlab>> OrderApi::getLabDistanceFees(QString labId)
{
    return m_api.getList<LabDistanceSlab>(
        op("labDistanceFee") + u'/' + segment(labId), LabDistanceSlab::reader());
}

QCoro::Task<ApiResponse<OrderApi::Json>> OrderApi::updateLabDistanceFees(Json fees, QString labId)
{
    return m_api.put(op("labDistanceFee") + u'/' + segment(labId), std::move(fees));
}

QCoro::Task<QList<ProviderConfig>> OrderApi::getLabConfigs(QString labId)
{
    return m_api.getList<ProviderConfig>(op("getConfigs") + QStringLiteral("?scope=LAB&entityId=")
            + queryValue(labId) + QStringLiteral("&group=ORDER"),
        ProviderConfig::reader());
}

QCoro::Task<ApiResponse<OrderApi::Json>> OrderApi::updateOrderConfigs(Json configs)
{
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
