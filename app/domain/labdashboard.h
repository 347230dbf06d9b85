#pragma once

// The answer of the lab dashboard: the lab, the user's role there, the lab's contact block and
// the dashboard data of that role, read into the role's record when the kind is known.

#include "domain/roledashboard.h"

#include <variant>

namespace halvo {

struct LabInfoFields {
    QString email;
    QString phone;
    QString address;
    QString city;
    QString state;
    QString status = QStringLiteral("ACTIVE");
    std::optional<QString> logoUrl;
};

// The lab's contact block. Plain record.
class LabInfo final : public PlainRecord<LabInfo, LabInfoFields> {
public:
    using PlainRecord::PlainRecord;
    static LabInfo fromJson(const Json &json);
    Json toJson() const;
};

// The role record, or the data as received when no known kind applies (any JSON value).
using LabDashboardData = std::variant<JsonValue, dashboard::LabAdminDashboardData,
    dashboard::LabAssistantDashboardData, dashboard::PhlebotomistDashboardData,
    dashboard::FieldTechnicianDashboardData, dashboard::ClinicianDashboardData>;

struct LabDashboardResponseFields {
    QString labId;
    QString labName;
    QString userRole;
    LabInfo labInfo;
    LabDashboardData dashboardData;
};

// A lab's dashboard answer. Plain record; the dashboard kind is used to read and then dropped.
class LabDashboardResponse final : public PlainRecord<LabDashboardResponse, LabDashboardResponseFields> {
public:
    using PlainRecord::PlainRecord;
    static LabDashboardResponse fromJson(const Json &json);
    // Throws std::invalid_argument when the data is neither a role record nor a JSON object.
    Json toJson() const;
    // The role record of type T, or null when the data holds another.
    template <class T> const T *dashboardAs() const { return std::get_if<T>(&d.dashboardData); }

private:
    static std::optional<QString> _inferDashboardType(
        const Json &data, const std::optional<QString> &userRole);
    static LabDashboardData _parseDashboardData(
        const std::optional<QString> &kind, const Json &data, const QString &userRole);
};

} // namespace halvo
