#include "domain/labdashboard.h"

#include "domain/plainfields.h"

#include <stdexcept>

namespace halvo {

using namespace plain;
using namespace dashboard;

LabInfo LabInfo::fromJson(const Json &j)
{
    requireObject(j, "LabInfo");
    return LabInfo({.email = text(j, "email").value_or(QString()),
        .phone = text(j, "phone").value_or(QString()),
        .address = text(j, "address").value_or(QString()),
        .city = text(j, "city").value_or(QString()),
        .state = text(j, "state").value_or(QString()),
        .status = text(j, "status").value_or(QStringLiteral("ACTIVE")),
        .logoUrl = text(j, "logoUrl")});
}

Json LabInfo::toJson() const
{
    Json o = Json::object();
    put(o, "email", d.email);
    put(o, "phone", d.phone);
    put(o, "address", d.address);
    put(o, "city", d.city);
    put(o, "state", d.state);
    put(o, "status", d.status);
    putIfPresent(o, "logoUrl", d.logoUrl);
    return o;
}

LabDashboardResponse LabDashboardResponse::fromJson(const Json &j)
{
    requireObject(j, "LabDashboardResponse");
    const Json &data = member(j, "dashboardData");
    const Json &type = member(j, "dashboardType");

    std::optional<QString> kind;
    if (type.is_null())
        kind = _inferDashboardType(data, text(j, "userRole"));
    else
        kind = type.is_string() ? QString::fromStdString(type.get_ref<const std::string &>())
                                : QString::fromStdString(type.dump());
    if (kind)
        kind = kind->toUpper();

    QString labId = requiredText(j, "labId");
    QString labName = requiredText(j, "labName");
    QString userRole = requiredText(j, "userRole");
    std::optional<LabInfo> labInfo = nested(j, "labInfo", &LabInfo::fromJson);
    if (!labInfo)
        failMissing("labInfo");
    return LabDashboardResponse({.labId = std::move(labId),
        .labName = std::move(labName),
        .userRole = userRole,
        .labInfo = std::move(*labInfo),
        .dashboardData = _parseDashboardData(kind, data, userRole)});
}

Json LabDashboardResponse::toJson() const
{
    Json o = Json::object();
    put(o, "labId", d.labId);
    put(o, "labName", d.labName);
    put(o, "userRole", d.userRole);
    o["labInfo"] = d.labInfo.toJson();
    o["dashboardData"] = std::visit(
        [](const auto &data) -> Json {
            if constexpr (std::is_same_v<std::decay_t<decltype(data)>, JsonValue>) {
                if (!data.json().is_object())
                    throw std::invalid_argument("LabDashboardResponse: dashboardData is "
                                                "neither a dashboard record nor a JSON object");
                return data.json();
            } else {
                return data.toJson();
            }
        },
        d.dashboardData);
    return o;
}

std::optional<QString> LabDashboardResponse::_inferDashboardType(
    const Json &data, const std::optional<QString> &userRole)
{
    // The first key present decides, even when its value is null; sales and user blocks come
    // before the order and test blocks, which an administrator's data also holds.
    static const std::pair<const char *, const char *> byKey[] = {{"todayCollections", "PHLEBOTOMIST"},
        {"upcomingCollections", "PHLEBOTOMIST"}, {"recentCollections", "PHLEBOTOMIST"},
        {"todayTasks", "FIELD_TECHNICIAN"}, {"upcomingTasks", "FIELD_TECHNICIAN"},
        {"recentTasks", "FIELD_TECHNICIAN"}, {"pendingInvestigations", "CLINICIAN"},
        {"pendingReports", "CLINICIAN"}, {"pendingTasks", "CLINICIAN"}, {"salesStats", "LAB_ADMIN"},
        {"userStats", "LAB_ADMIN"}, {"orderStats", "LAB_ASSISTANT"}, {"testStats", "LAB_ASSISTANT"},
        {"recentOrders", "LAB_ASSISTANT"}, {"quickActions", "LAB_ASSISTANT"}};
    if (data.is_object())
        for (const auto &[key, kind] : byKey)
            if (data.contains(key))
                return QString::fromLatin1(kind);

    if (!userRole)
        return std::nullopt;
    static const std::pair<const char *, const char *> byRole[] = {{"PROVIDER", "LAB_ADMIN"},
        {"LAB_ADMIN", "LAB_ADMIN"}, {"LAB_ASSISTANT", "LAB_ASSISTANT"}, {"PHLEBOTOMIST", "PHLEBOTOMIST"},
        {"FIELD_TECHNICIAN", "FIELD_TECHNICIAN"}, {"PATHOLOGIST", "CLINICIAN"}, {"RADIOLOGIST", "CLINICIAN"},
        {"CARDIOLOGIST", "CLINICIAN"}, {"NEUROLOGIST", "CLINICIAN"}, {"PULMONOLOGIST", "CLINICIAN"},
        {"GASTROENTEROLOGIST", "CLINICIAN"}};
    for (const auto &[role, kind] : byRole)
        if (*userRole == QLatin1String(role))
            return QString::fromLatin1(kind);
    return std::nullopt;
}

LabDashboardData LabDashboardResponse::_parseDashboardData(
    const std::optional<QString> &kind, const Json &data, const QString &userRole)
{
    if (!data.is_object() || !kind)
        return JsonValue(data);
    if (*kind == QLatin1String("LAB_ADMIN"))
        return LabAdminDashboardData::fromJson(data);
    if (*kind == QLatin1String("LAB_ASSISTANT"))
        return LabAssistantDashboardData::fromJson(data);
    if (*kind == QLatin1String("PHLEBOTOMIST"))
        return PhlebotomistDashboardData::fromJson(data);
    if (*kind == QLatin1String("FIELD_TECHNICIAN"))
        return FieldTechnicianDashboardData::fromJson(data);
    if (*kind == QLatin1String("CLINICIAN"))
        return ClinicianDashboardData::fromJson(data, userRole);
    return JsonValue(data);
}

} // namespace halvo
