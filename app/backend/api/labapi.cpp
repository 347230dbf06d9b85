#include "backend/api/labapi.h"

#include "backend/apipath.h"
#include "backend/appconfig.h"

namespace halvo {

using apipath::segment;

namespace {

// An absent part of the endpoint table goes into the path as "null"; the backend rejects it.
QString orNull(const std::optional<QString> &part)
{
    return part.value_or(QStringLiteral("null"));
}

} // namespace

LabApi::LabApi()
    : m_config(AppConfig::instance())
{
}

QString LabApi::op(const char *service, const char *operation) const
{
    return orNull(m_config.getFullEndpoint(QLatin1String(service), QLatin1String(operation)));
}

QString LabApi::base(const char *service) const
{
    return orNull(m_config.getEndpoint(QLatin1String(service)));
}

QCoro::Task<ApiResponse<SearchResponse>> LabApi::getLabs(Json searchBody)
{
    return m_api.post<SearchResponse>(
        op("lab", "searchLabs"), std::move(searchBody), SearchResponse::reader());
}

QCoro::Task<ApiResponse<Lab>> LabApi::getLab(QString labId)
{
    return m_api.get<Lab>(op("lab", "getLab") + u'/' + segment(labId), Lab::reader());
}

QCoro::Task<ApiResponse<Lab>> LabApi::createLab(Json lab)
{
    const std::optional<QString> path
        = m_config.getFullEndpoint(QStringLiteral("lab"), QStringLiteral("createLab"));
    if (!path)
        throw ApiError("No path for lab/createLab in the endpoint table");
    co_return co_await m_api.post<Lab>(*path, std::move(lab), Lab::reader());
}

QCoro::Task<ApiResponse<Lab>> LabApi::updateLab(QString labId, Json lab)
{
    return m_api.put<Lab>(op("lab", "updateLab") + u'/' + segment(labId), std::move(lab), Lab::reader());
}

QCoro::Task<QList<DocumentType>> LabApi::getDocumentTypes()
{
    return m_api.getList<DocumentType>(op("lab", "getDocumentTypes"), DocumentType::reader());
}

QCoro::Task<ApiResponse<LabAvailabilityResponse>> LabApi::getAvailability(QString labId)
{
    return m_api.get<LabAvailabilityResponse>(
        op("labAvailability", "getAvailability") + u'/' + segment(labId), LabAvailabilityResponse::reader());
}

QCoro::Task<ApiResponse<LabAvailabilityResponse>> LabApi::updateAvailability(
    QString labId, LabAvailabilityUpdateRequest request)
{
    return m_api.put<LabAvailabilityResponse>(
        op("labAvailability", "updateAvailability") + u'/' + segment(labId), request.toJson(),
        LabAvailabilityResponse::reader());
}

QCoro::Task<ApiResponse<LabPayoutConfig>> LabApi::getPayoutConfig(QString labId)
{
    return m_api.get<LabPayoutConfig>(
        op("labPayout", "getConfig") + u'/' + segment(labId), LabPayoutConfig::reader());
}

QCoro::Task<ApiResponse<LabPayoutConfig>> LabApi::createOrUpdatePayoutConfig(
    QString labId, LabPayoutUpdateRequest request)
{
    return m_api.post<LabPayoutConfig>(op("labPayout", "createOrUpdateConfig") + u'/' + segment(labId),
        request.toJson(), LabPayoutConfig::reader());
}

QCoro::Task<ApiResponse<LabPayoutConfig>> LabApi::deletePayoutConfig(QString labId, qint64 configId)
{
    return m_api.del<LabPayoutConfig>(
        op("labPayout", "deleteConfig") + u'/' + segment(labId) + u'/' + QString::number(configId),
        LabPayoutConfig::reader());
}

QCoro::Task<QList<LabPanelDoctor>> LabApi::getLabPanelDoctors(QString labId)
{
    return m_api.getList<LabPanelDoctor>(
        base("panelDoctor") + QStringLiteral("/lab/") + segment(labId), LabPanelDoctor::reader());
}

QCoro::Task<QList<LabPanelDoctor>> LabApi::searchLabPanelDoctors(QString labId, QString keyword)
{
    return m_api.getList<LabPanelDoctor>(base("panelDoctor") + QStringLiteral("/search?labId=")
            + apipath::queryValue(labId) + QStringLiteral("&keyword=") + apipath::queryValue(keyword),
        LabPanelDoctor::reader());
}

QCoro::Task<ApiResponse<LabPanelDoctor>> LabApi::createLabPanelDoctor(Json doctor)
{
    return m_api.post<LabPanelDoctor>(base("panelDoctor"), std::move(doctor), LabPanelDoctor::reader());
}

QCoro::Task<ApiResponse<LabPanelDoctor>> LabApi::updateLabPanelDoctor(QString doctorId, Json doctor)
{
    return m_api.put<LabPanelDoctor>(
        base("panelDoctor") + u'/' + segment(doctorId), std::move(doctor), LabPanelDoctor::reader());
}

QCoro::Task<ApiResponse<LabApi::Json>> LabApi::hardDeleteLabPanelDoctor(QString doctorId)
{
    return m_api.del(base("panelDoctor") + QStringLiteral("/hard/") + segment(doctorId));
}

} // namespace halvo
