/*
 * Reads a dashboard answer in two steps: the field table fills the ordinary members, then
 * dashboardData is parsed into the record that its kind calls for. The kind comes from
 * dashboardType or, when that is null, from the data's keys and then the user's role. Data without
 * a known kind is kept as raw JSON. The kind is not written back, so reading written output has to
 * infer it again.
 */
#include "domain/labdashboard.h"

#include "domain/plaintable.h"

#include <stdexcept>

namespace halvo {

using namespace dashboard;

// A missing status keeps the struct's initial "ACTIVE"; the other defaulted texts become empty.
// logoUrl is optional and needs no default.
HALVO_PLAIN_RECORD(LabInfo, field("email", &F::email).orDefault(), field("phone", &F::phone).orDefault(),
    field("address", &F::address).orDefault(), field("city", &F::city).orDefault(),
    field("state", &F::state).orDefault(), field("status", &F::status).orDefault(),
    field("logoUrl", &F::logoUrl))

// Every key but "dashboardData", which the kind decides.
HALVO_PLAIN_FIELDS(LabDashboardResponse, field("labId", &F::labId), field("labName", &F::labName),
    field("userRole", &F::userRole), field("labInfo", &F::labInfo))

LabDashboardResponse LabDashboardResponse::fromJson(const Json &j)
{
    requireObject(j, "LabDashboardResponse");
    const Json &data = plain::member(j, "dashboardData");
    const Json &type = plain::member(j, "dashboardType");

    std::optional<QString> kind;
    // Inference runs only for a null type. An empty or unknown text counts as given and leaves the
    // data raw; a type that is not text is turned into its JSON text, so 5 becomes "5" and matches
    // no kind.
    if (type.is_null())
        kind = _inferDashboardType(data, plain::text(j, "userRole"));
    else
        kind = type.is_string() ? QString::fromStdString(type.get_ref<const std::string &>())
                                : QString::fromStdString(type.dump());
    // The kinds are compared in upper case, so "lab_admin" also selects LAB_ADMIN.
    if (kind)
        kind = kind->toUpper();

    // The table is read first because parsing the data needs the role it fills in.
    LabDashboardResponseFields f = plain::read<LabDashboardResponse>(j);
    f.dashboardData = _parseDashboardData(kind, data, f.userRole);
    return LabDashboardResponse(std::move(f));
}

Json LabDashboardResponse::toJson() const
{
    Json o = plain::write<LabDashboardResponse>(d);
    // dashboardData is not in the field table, so it is added by hand. Raw data must be an object
    // here: an answer read with null dashboardData can be held, but writing it throws.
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
    // Data with both "orderStats" and "salesStats" gives LAB_ADMIN, because "salesStats" stands
    // earlier in the table.
    if (data.is_object())
        for (const auto &[key, kind] : byKey)
            if (data.contains(key))
                return QString::fromLatin1(kind);

    // Reached when the data is not an object or has none of the keys above.
    if (!userRole)
        return std::nullopt;
    static const std::pair<const char *, const char *> byRole[] = {{"PROVIDER", "LAB_ADMIN"},
        {"LAB_ADMIN", "LAB_ADMIN"}, {"LAB_ASSISTANT", "LAB_ASSISTANT"}, {"PHLEBOTOMIST", "PHLEBOTOMIST"},
        {"FIELD_TECHNICIAN", "FIELD_TECHNICIAN"}, {"PATHOLOGIST", "CLINICIAN"}, {"RADIOLOGIST", "CLINICIAN"},
        {"CARDIOLOGIST", "CLINICIAN"}, {"NEUROLOGIST", "CLINICIAN"}, {"PULMONOLOGIST", "CLINICIAN"},
        {"GASTROENTEROLOGIST", "CLINICIAN"}};
    // The role must match exactly, including case: "PATHOLOGIST" gives CLINICIAN, "pathologist"
    // gives no kind.
    for (const auto &[role, kind] : byRole)
        if (*userRole == QLatin1String(role))
            return QString::fromLatin1(kind);
    return std::nullopt;
}

LabDashboardData LabDashboardResponse::_parseDashboardData(
    const std::optional<QString> &kind, const Json &data, const QString &userRole)
{
    // Data that is not an object stays raw whatever the kind, so the role readers below receive
    // only objects.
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
    // Several roles map to this kind, and its reader is also given the role.
    if (*kind == QLatin1String("CLINICIAN"))
        return ClinicianDashboardData::fromJson(data, userRole);
    return JsonValue(data);
}

} // namespace halvo
