/*
 * Maps the dashboard records to and from JSON through field tables. The macros build most readers
 * and writers from them; written by hand are the tile template, which serves two tile types from
 * one table, and the clinician's reader, which can take the specialization from the user's role.
 * Tables nest: a dashboard holds blocks such as OrderStats, which in turn hold lists of tiles. The
 * order of entries matters, because fields are read and written in that order unless writtenAfter
 * moves one on writing. An orDefault entry falls back to its member's initializer when the value
 * is missing.
 */
#include "domain/roledashboard.h"

#include "domain/plaintable.h"

namespace halvo::dashboard {

namespace {

using plain::field;
using F = CollectionTaskFields;

// A collection task's keys, shared with the field task; "slot" is written before "appointmentDate".
constexpr auto taskFields
    = std::tuple(field("id", &F::id), field("orderId", &F::orderId), field("patientName", &F::patientName),
        field("address", &F::address), field("appointmentDate", &F::appointmentDate).writtenAfter("slot"),
        field("slot", &F::slot), field("stage", &F::stage), field("label", &F::label),
        field("colorToken", &F::colorToken), field("iconName", &F::iconName));

} // namespace

// Whole numbers are strict and 0 when missing or null; decimals are lenient.
HALVO_PLAIN_TABLE(StatItemFields, "StatItem", field("id", &F::id), field("title", &F::title),
    field("count", &F::count).orDefault(), field("subtitle", &F::subtitle),
    field("colorToken", &F::colorToken), field("iconName", &F::iconName), field("link", &F::link))

template <class Self> Self StatItem<Self>::fromJson(const Json &json)
{
    // The table yields plain StatItemFields, and the constructor inherited by both tile classes
    // wraps them in Self. The caller thus gets an OrderStatItem or a TestStatItem, not the common
    // base.
    return Self(plain::read<Self>(json));
}
template <class Self> Json StatItem<Self>::toJson() const
{
    // The base class depends on Self, so its member d is found only through this->; a bare d would
    // not compile.
    return plain::write<Self>(this->d);
}
// The header declares both instantiations extern and the member bodies exist only here, so other
// sources link against these two lines. They must stay below the definitions above, and a further
// tile type needs its own line here and an extern one in the header.
template class StatItem<OrderStatItem>;
template class StatItem<TestStatItem>;

// An object without these keys gives a total of 0 and an empty list of tiles. The dashboards
// further down hold the whole block as an optional instead, so a missing block stays distinct from
// one with zero counts.
HALVO_PLAIN_RECORD(
    OrderStats, field("totalOrders", &F::totalOrders).orDefault(), field("stats", &F::stats).orDefault())

HALVO_PLAIN_RECORD(
    TestStats, field("totalTests", &F::totalTests).orDefault(), field("stats", &F::stats).orDefault())

HALVO_PLAIN_RECORD(RecentOrder, field("id", &F::id), field("orderNumber", &F::orderNumber),
    field("patientName", &F::patientName), field("orderDate", &F::orderDate), field("status", &F::status),
    field("stage", &F::stage), field("amount", &F::amount), field("priority", &F::priority),
    field("isUrgent", &F::isUrgent))

HALVO_PLAIN_RECORD(SalesStats, field("revenue", &F::revenue).orDefault(),
    field("pendingSettlements", &F::pendingSettlements).orDefault(),
    field("completedSettlements", &F::completedSettlements).orDefault(),
    field("reportUrl", &F::reportUrl).orDefault())

HALVO_PLAIN_RECORD(UserRoleStat, field("id", &F::id), field("name", &F::name), field("slug", &F::slug),
    field("count", &F::count).orDefault(), field("colorToken", &F::colorToken),
    field("iconName", &F::iconName), field("description", &F::description), field("link", &F::link))

HALVO_PLAIN_RECORD(UserStats, field("totalUsers", &F::totalUsers).orDefault(),
    field("active", &F::active).orDefault(), field("inactive", &F::inactive).orDefault(),
    field("roles", &F::roles).orDefault())

HALVO_PLAIN_RECORD(CollectionStats, field("totalToday", &F::totalToday).orDefault(),
    field("completed", &F::completed).orDefault(), field("pending", &F::pending).orDefault(),
    field("cancelled", &F::cancelled).orDefault())

HALVO_PLAIN_RECORD(CollectionTask, taskFields)

HALVO_PLAIN_RECORD(
    FieldTask, taskFields, field("taskType", &F::taskType).orDefault(), field("metadata", &F::metadata))

HALVO_PLAIN_RECORD(PendingClinicalTasks, field("investigations", &F::investigations).orDefault(),
    field("reports", &F::reports).orDefault(), field("reviews", &F::reviews).orDefault(),
    field("consultations", &F::consultations).orDefault())

HALVO_PLAIN_RECORD(ClinicalInvestigation, field("id", &F::id), field("orderId", &F::orderId),
    field("patientName", &F::patientName), field("testName", &F::testName),
    field("testCategory", &F::testCategory).orDefault(), field("priority", &F::priority),
    field("assignedAt", &F::assignedAt), field("clinicalData", &F::clinicalData))

// "tests" is read first.
HALVO_PLAIN_RECORD(ClinicalReport, field("tests", &F::tests).writtenAfter("patientName"), field("id", &F::id),
    field("orderId", &F::orderId), field("patientName", &F::patientName), field("dueDate", &F::dueDate),
    field("findings", &F::findings), field("status", &F::status).orDefault())

HALVO_PLAIN_RECORD(LabAdminDashboardData, field("orderStats", &F::orderStats),
    field("testStats", &F::testStats), field("salesStats", &F::salesStats), field("userStats", &F::userStats),
    field("recentOrders", &F::recentOrders), field("quickActions", &F::quickActions))

HALVO_PLAIN_RECORD(LabAssistantDashboardData, field("orderStats", &F::orderStats),
    field("testStats", &F::testStats), field("recentOrders", &F::recentOrders),
    field("quickActions", &F::quickActions))

HALVO_PLAIN_RECORD(PhlebotomistDashboardData, field("collectionStats", &F::collectionStats),
    field("todayCollections", &F::todayCollections), field("upcomingCollections", &F::upcomingCollections),
    field("recentCollections", &F::recentCollections))

HALVO_PLAIN_RECORD(FieldTechnicianDashboardData, field("collectionStats", &F::collectionStats),
    field("todayTasks", &F::todayTasks), field("upcomingTasks", &F::upcomingTasks),
    field("recentTasks", &F::recentTasks), field("department", &F::department))

HALVO_PLAIN_FIELDS(ClinicianDashboardData, field("specialization", &F::specialization).orDefault(),
    field("pendingTasks", &F::pendingTasks), field("pendingInvestigations", &F::pendingInvestigations),
    field("pendingReports", &F::pendingReports))
HALVO_PLAIN_WRITER(ClinicianDashboardData)

// Without "specialization" the user's role gives it.
ClinicianDashboardData ClinicianDashboardData::fromJson(const Json &json, const QString &userRole)
{
    // Kept as plain fields first, so that the specialization can still be replaced before the
    // record is built.
    ClinicianDashboardDataFields f = plain::read<ClinicianDashboardData>(json);
    // Tests the JSON and not f.specialization, because after reading, a missing value and an empty
    // string sent by the server look the same. A missing or null key takes the role's value; a ""
    // that was sent is kept.
    if (plain::member(json, "specialization").is_null())
        f.specialization = _getSpecializationFromRole(userRole);
    // Moves the lists and strings into the record; f must not be used after this.
    return ClinicianDashboardData(std::move(f));
}

// Compares the whole role name with case, so "RADIOLOGIST" gives "Radiology" while "radiologist"
// ends at the general value.
QString ClinicianDashboardData::_getSpecializationFromRole(const QString &role)
{
    // Pairs of role key and display text, set up once and shared by all calls. Another specialist
    // role needs only another pair. Keep both texts in Latin-1, since the loop below reads them as
    // such.
    static const std::pair<const char *, const char *> byRole[] = {{"PATHOLOGIST", "Pathology"},
        {"RADIOLOGIST", "Radiology"}, {"CARDIOLOGIST", "Cardiology"}, {"NEUROLOGIST", "Neurology"},
        {"PULMONOLOGIST", "Pulmonology"}, {"GASTROENTEROLOGIST", "Gastroenterology"}};
    // The first match wins, so a repeated key would hide the later pair. "CARDIOLOGIST" passes
    // over two pairs and returns the text of the third.
    for (const auto &[r, s] : byRole)
        if (role == QLatin1String(r))
            return QString::fromLatin1(s);
    // Also the result for an empty role, which is what fromJson passes on when its caller leaves
    // userRole out.
    return QStringLiteral("Clinical");
}

} // namespace halvo::dashboard
