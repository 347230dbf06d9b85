/*
 * Maps lab, availability, payout and panel doctor operations onto HTTP requests through one
 * ApiService member. Paths come either from a named operation or from the panelDoctor base with
 * fixed parts added, and ids usually follow as encoded segments. Apart from createLab, the methods
 * are plain functions that build the request and return the service's task, so a missing endpoint
 * entry shows up as null in the path instead of stopping the call. Single objects come back in an
 * ApiResponse, lists as a bare QList.
 */
#include "backend/api/labapi.h"

#include "backend/api/clientpaths.h"

namespace halvo {

using clientpaths::segments;

LabApi::LabApi()
    : m_config(AppConfig::instance())
{
}

QCoro::Task<ApiResponse<SearchResponse>> LabApi::getLabs(Json searchBody)
{
    return m_api.post<SearchResponse>(clientpaths::operation(m_config, "lab", "searchLabs"),
        std::move(searchBody), SearchResponse::reader());
}

QCoro::Task<ApiResponse<Lab>> LabApi::getLab(QString labId)
{
    return m_api.get<Lab>(
        clientpaths::operation(m_config, "lab", "getLab") + segments({labId}), Lab::reader());
}

QCoro::Task<ApiResponse<Lab>> LabApi::createLab(Json lab)
{
    // Read without the null substitution, so that a missing entry can be told from a real path.
    const std::optional<QString> path
        = m_config.getFullEndpoint(QStringLiteral("lab"), QStringLiteral("createLab"));
    // Inside a coroutine this throw is delivered when the task is awaited; no request has been
    // sent by then.
    if (!path)
        throw ApiError("No path for lab/createLab in the endpoint table");
    auto call = m_api.post<Lab>(*path, std::move(lab), Lab::reader());
    co_return co_await std::move(call);
}

QCoro::Task<ApiResponse<Lab>> LabApi::updateLab(QString labId, Json lab)
{
    // The path names the lab to change, and the body is forwarded as the caller built it.
    return m_api.put<Lab>(clientpaths::operation(m_config, "lab", "updateLab") + segments({labId}),
        std::move(lab), Lab::reader());
}

QCoro::Task<QList<DocumentType>> LabApi::getDocumentTypes()
{
    return m_api.getList<DocumentType>(
        clientpaths::operation(m_config, "lab", "getDocumentTypes"), DocumentType::reader());
}

QCoro::Task<ApiResponse<LabAvailabilityResponse>> LabApi::getAvailability(QString labId)
{
    return m_api.get<LabAvailabilityResponse>(
        clientpaths::operation(m_config, "labAvailability", "getAvailability") + segments({labId}),
        LabAvailabilityResponse::reader());
}

QCoro::Task<ApiResponse<LabAvailabilityResponse>> LabApi::updateAvailability(
    QString labId, LabAvailabilityUpdateRequest request)
{
    // toJson builds the body during this call, so the service receives finished JSON and not the
    // request object.
    return m_api.put<LabAvailabilityResponse>(
        clientpaths::operation(m_config, "labAvailability", "updateAvailability") + segments({labId}),
        request.toJson(), LabAvailabilityResponse::reader());
}

QCoro::Task<ApiResponse<LabPayoutConfig>> LabApi::getPayoutConfig(QString labId)
{
    return m_api.get<LabPayoutConfig>(
        clientpaths::operation(m_config, "labPayout", "getConfig") + segments({labId}),
        LabPayoutConfig::reader());
}

QCoro::Task<ApiResponse<LabPayoutConfig>> LabApi::createOrUpdatePayoutConfig(
    QString labId, LabPayoutUpdateRequest request)
{
    // One POST serves both creating and updating, with no config id in the path.
    return m_api.post<LabPayoutConfig>(
        clientpaths::operation(m_config, "labPayout", "createOrUpdateConfig") + segments({labId}),
        request.toJson(), LabPayoutConfig::reader());
}

QCoro::Task<ApiResponse<LabPayoutConfig>> LabApi::deletePayoutConfig(QString labId, qint64 configId)
{
    // Two segments, lab then config: lab "7" and config 12 end the path with /7/12.
    return m_api.del<LabPayoutConfig>(clientpaths::operation(m_config, "labPayout", "deleteConfig")
            + segments({labId, QString::number(configId)}),
        LabPayoutConfig::reader());
}

QCoro::Task<QList<LabPanelDoctor>> LabApi::getLabPanelDoctors(QString labId)
{
    return m_api.getList<LabPanelDoctor>(
        clientpaths::base(m_config, "panelDoctor") + QStringLiteral("/lab") + segments({labId}),
        LabPanelDoctor::reader());
}

QCoro::Task<QList<LabPanelDoctor>> LabApi::searchLabPanelDoctors(QString labId, QString keyword)
{
    // Lab and keyword are query values here, not segments, so they go through queryValue: "7" and
    // "heart" give /search?labId=7&keyword=heart.
    return m_api.getList<LabPanelDoctor>(clientpaths::base(m_config, "panelDoctor")
            + QStringLiteral("/search?labId=") + apipath::queryValue(labId) + QStringLiteral("&keyword=")
            + apipath::queryValue(keyword),
        LabPanelDoctor::reader());
}

QCoro::Task<ApiResponse<LabPanelDoctor>> LabApi::createLabPanelDoctor(Json doctor)
{
    // Creation posts to the bare panelDoctor base, with no id segment; updateLabPanelDoctor adds
    // the doctor's id to the same base.
    return m_api.post<LabPanelDoctor>(
        clientpaths::base(m_config, "panelDoctor"), std::move(doctor), LabPanelDoctor::reader());
}

QCoro::Task<ApiResponse<LabPanelDoctor>> LabApi::updateLabPanelDoctor(QString doctorId, Json doctor)
{
    return m_api.put<LabPanelDoctor>(clientpaths::base(m_config, "panelDoctor") + segments({doctorId}),
        std::move(doctor), LabPanelDoctor::reader());
}

QCoro::Task<ApiResponse<LabApi::Json>> LabApi::hardDeleteLabPanelDoctor(QString doctorId)
{
    // No reader is passed, so the answer's data stays plain JSON.
    return m_api.del(
        clientpaths::base(m_config, "panelDoctor") + QStringLiteral("/hard") + segments({doctorId}));
}

} // namespace halvo
