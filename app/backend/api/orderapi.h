#pragma once

#include "backend/apiservice.h"
#include "domain/labfee.h"
#include "domain/notificationconfig.h"
#include "domain/option.h"
#include "domain/providerconfig.h"
#include "domain/shifts.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

namespace halvo {

class AppConfig;

// A lab's order configuration: appointment slots, cart-value and distance fees, order settings and
// order notification settings. Envelope operations never throw; the list operations throw
// ApiError "Error fetching data".
class OrderApi {
public:
    using Json = ApiService::Json;

    OrderApi();

    QCoro::Task<QList<AppointmentShift>> getLabSlots(QString labId);
    QCoro::Task<ApiResponse<Json>> updateLabSlots(Json slotsBody, QString labId);

    QCoro::Task<QList<LabCartValueFee>> getLabCartValueFees(QString labId);
    // Sends {"slabs": [...], "serviceType": "HOME_COLLECTION"}.
    QCoro::Task<ApiResponse<Json>> updateLabCartValueFees(QString labId, QList<LabCartValueFee> fees);
    QCoro::Task<QList<LabDistanceSlab>> getLabDistanceFees(QString labId);
    QCoro::Task<ApiResponse<Json>> updateLabDistanceFees(Json fees, QString labId);

    // The lab's order settings (scope LAB, group ORDER).
    QCoro::Task<QList<ProviderConfig>> getLabConfigs(QString labId);
    QCoro::Task<ApiResponse<Json>> updateOrderConfigs(Json configs);

    QCoro::Task<QList<Option>> getOrderNotificationEvents();
    QCoro::Task<QList<NotificationChannelConfig>> getOrderNotificationChannels(
        QString entityId, QString event);
    QCoro::Task<ApiResponse<Json>> updateOrderNotificationConfig(Json config);

private:
    QString op(const char *operation) const;

    ApiService m_api;
    AppConfig &m_config;
};

} // namespace halvo
