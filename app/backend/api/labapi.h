#pragma once

#include "backend/apiservice.h"
#include "domain/lab.h"
#include "domain/labavailability.h"
#include "domain/labpaneldoctor.h"
#include "domain/labpayout.h"
#include "domain/searchresponse.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

namespace halvo {

class AppConfig;

// Labs and their lab-level settings: search, read, create and update labs, the document types,
// availability, the payout account and the panel doctors. Envelope operations never throw; the
// list operations throw ApiError "Error fetching data".
class LabApi {
public:
    using Json = ApiService::Json;

    LabApi();

    QCoro::Task<ApiResponse<SearchResponse>> getLabs(Json searchBody);
    QCoro::Task<ApiResponse<Lab>> getLab(QString labId);
    // Throws ApiError when the endpoint table has no path for creating a lab.
    QCoro::Task<ApiResponse<Lab>> createLab(Json lab);
    QCoro::Task<ApiResponse<Lab>> updateLab(QString labId, Json lab);
    QCoro::Task<QList<DocumentType>> getDocumentTypes();

    QCoro::Task<ApiResponse<LabAvailabilityResponse>> getAvailability(QString labId);
    QCoro::Task<ApiResponse<LabAvailabilityResponse>> updateAvailability(
        QString labId, LabAvailabilityUpdateRequest request);

    QCoro::Task<ApiResponse<LabPayoutConfig>> getPayoutConfig(QString labId);
    QCoro::Task<ApiResponse<LabPayoutConfig>> createOrUpdatePayoutConfig(
        QString labId, LabPayoutUpdateRequest request);
    QCoro::Task<ApiResponse<LabPayoutConfig>> deletePayoutConfig(QString labId, qint64 configId);

    QCoro::Task<QList<LabPanelDoctor>> getLabPanelDoctors(QString labId);
    QCoro::Task<QList<LabPanelDoctor>> searchLabPanelDoctors(QString labId, QString keyword);
    QCoro::Task<ApiResponse<LabPanelDoctor>> createLabPanelDoctor(Json doctor);
    QCoro::Task<ApiResponse<LabPanelDoctor>> updateLabPanelDoctor(QString doctorId, Json doctor);
    QCoro::Task<ApiResponse<Json>> hardDeleteLabPanelDoctor(QString doctorId);

private:
    ApiService m_api;
    AppConfig &m_config;
};

} // namespace halvo
