#include "domain/roledashboard.h"

#include "domain/plainfields.h"

namespace halvo::dashboard {

using namespace plain;

namespace {

qint64 tally(const Json &j, std::string_view k)
{
    return strictWholeNumber(j, k).value_or(0);
}

CollectionTaskFields readTask(const Json &j)
{
    return {.id = requiredText(j, "id"),
        .orderId = requiredText(j, "orderId"),
        .patientName = requiredText(j, "patientName"),
        .address = requiredText(j, "address"),
        .appointmentDate = requiredText(j, "appointmentDate"),
        .slot = requiredText(j, "slot"),
        .stage = requiredText(j, "stage"),
        .label = requiredText(j, "label"),
        .colorToken = requiredText(j, "colorToken"),
        .iconName = requiredText(j, "iconName")};
}

void writeTask(Json &o, const CollectionTaskFields &t)
{
    put(o, "id", t.id);
    put(o, "orderId", t.orderId);
    put(o, "patientName", t.patientName);
    put(o, "address", t.address);
    put(o, "slot", t.slot);
    put(o, "appointmentDate", t.appointmentDate);
    put(o, "stage", t.stage);
    put(o, "label", t.label);
    put(o, "colorToken", t.colorToken);
    put(o, "iconName", t.iconName);
}

} // namespace

StatItemFields readStatItem(const Json &j)
{
    requireObject(j, "StatItem");
    return {.id = requiredText(j, "id"),
        .title = requiredText(j, "title"),
        .count = tally(j, "count"),
        .subtitle = text(j, "subtitle"),
        .colorToken = text(j, "colorToken"),
        .iconName = text(j, "iconName"),
        .link = text(j, "link")};
}

Json writeStatItem(const StatItemFields &f)
{
    Json o = Json::object();
    put(o, "id", f.id);
    put(o, "title", f.title);
    put(o, "count", f.count);
    putIfPresent(o, "subtitle", f.subtitle);
    putIfPresent(o, "colorToken", f.colorToken);
    putIfPresent(o, "iconName", f.iconName);
    putIfPresent(o, "link", f.link);
    return o;
}

template <class Self> Json StatItem<Self>::toJson() const
{
    return writeStatItem(d);
}
template class StatItem<OrderStatItem>;
template class StatItem<TestStatItem>;

OrderStats OrderStats::fromJson(const Json &j)
{
    requireObject(j, "OrderStats");
    return OrderStats({.totalOrders = tally(j, "totalOrders"),
        .stats = list(j, "stats", &OrderStatItem::fromJson).value_or(List<OrderStatItem>())});
}

Json OrderStats::toJson() const
{
    Json o = Json::object();
    put(o, "totalOrders", d.totalOrders);
    o["stats"] = writeList(d.stats);
    return o;
}

TestStats TestStats::fromJson(const Json &j)
{
    requireObject(j, "TestStats");
    return TestStats({.totalTests = tally(j, "totalTests"),
        .stats = list(j, "stats", &TestStatItem::fromJson).value_or(List<TestStatItem>())});
}

Json TestStats::toJson() const
{
    Json o = Json::object();
    put(o, "totalTests", d.totalTests);
    o["stats"] = writeList(d.stats);
    return o;
}

RecentOrder RecentOrder::fromJson(const Json &j)
{
    requireObject(j, "RecentOrder");
    return RecentOrder({.id = requiredText(j, "id"),
        .orderNumber = requiredText(j, "orderNumber"),
        .patientName = requiredText(j, "patientName"),
        .orderDate = requiredDateTime(j, "orderDate"),
        .status = requiredText(j, "status"),
        .stage = requiredText(j, "stage"),
        .amount = requiredDecimal(j, "amount"),
        .priority = text(j, "priority"),
        .isUrgent = boolean(j, "isUrgent")});
}

Json RecentOrder::toJson() const
{
    Json o = Json::object();
    put(o, "id", d.id);
    put(o, "orderNumber", d.orderNumber);
    put(o, "patientName", d.patientName);
    put(o, "orderDate", d.orderDate);
    put(o, "status", d.status);
    put(o, "stage", d.stage);
    put(o, "amount", d.amount);
    putIfPresent(o, "priority", d.priority);
    putIfPresent(o, "isUrgent", d.isUrgent);
    return o;
}

SalesStats SalesStats::fromJson(const Json &j)
{
    requireObject(j, "SalesStats");
    return SalesStats({.revenue = decimal(j, "revenue").value_or(0),
        .pendingSettlements = decimal(j, "pendingSettlements").value_or(0),
        .completedSettlements = decimal(j, "completedSettlements").value_or(0),
        .reportUrl = text(j, "reportUrl").value_or(QString())});
}

Json SalesStats::toJson() const
{
    Json o = Json::object();
    put(o, "revenue", d.revenue);
    put(o, "pendingSettlements", d.pendingSettlements);
    put(o, "completedSettlements", d.completedSettlements);
    put(o, "reportUrl", d.reportUrl);
    return o;
}

UserRoleStat UserRoleStat::fromJson(const Json &j)
{
    requireObject(j, "UserRoleStat");
    return UserRoleStat({.id = requiredText(j, "id"),
        .name = requiredText(j, "name"),
        .slug = requiredText(j, "slug"),
        .count = tally(j, "count"),
        .colorToken = text(j, "colorToken"),
        .iconName = text(j, "iconName"),
        .description = text(j, "description"),
        .link = text(j, "link")});
}

Json UserRoleStat::toJson() const
{
    Json o = Json::object();
    put(o, "id", d.id);
    put(o, "name", d.name);
    put(o, "slug", d.slug);
    put(o, "count", d.count);
    putIfPresent(o, "colorToken", d.colorToken);
    putIfPresent(o, "iconName", d.iconName);
    putIfPresent(o, "description", d.description);
    putIfPresent(o, "link", d.link);
    return o;
}

UserStats UserStats::fromJson(const Json &j)
{
    requireObject(j, "UserStats");
    return UserStats({.totalUsers = tally(j, "totalUsers"),
        .active = tally(j, "active"),
        .inactive = tally(j, "inactive"),
        .roles = list(j, "roles", &UserRoleStat::fromJson).value_or(List<UserRoleStat>())});
}

Json UserStats::toJson() const
{
    Json o = Json::object();
    put(o, "totalUsers", d.totalUsers);
    put(o, "active", d.active);
    put(o, "inactive", d.inactive);
    o["roles"] = writeList(d.roles);
    return o;
}

CollectionStats CollectionStats::fromJson(const Json &j)
{
    requireObject(j, "CollectionStats");
    return CollectionStats({.totalToday = tally(j, "totalToday"),
        .completed = tally(j, "completed"),
        .pending = tally(j, "pending"),
        .cancelled = tally(j, "cancelled")});
}

Json CollectionStats::toJson() const
{
    Json o = Json::object();
    put(o, "totalToday", d.totalToday);
    put(o, "completed", d.completed);
    put(o, "pending", d.pending);
    put(o, "cancelled", d.cancelled);
    return o;
}

CollectionTask CollectionTask::fromJson(const Json &j)
{
    requireObject(j, "CollectionTask");
    return CollectionTask(readTask(j));
}

Json CollectionTask::toJson() const
{
    Json o = Json::object();
    writeTask(o, d);
    return o;
}

FieldTask FieldTask::fromJson(const Json &j)
{
    requireObject(j, "FieldTask");
    return FieldTask(
        {readTask(j), text(j, "taskType").value_or(QStringLiteral("SERVICE")), object(j, "metadata")});
}

Json FieldTask::toJson() const
{
    Json o = Json::object();
    writeTask(o, d);
    put(o, "taskType", d.taskType);
    putIfPresent(o, "metadata", d.metadata);
    return o;
}

PendingClinicalTasks PendingClinicalTasks::fromJson(const Json &j)
{
    requireObject(j, "PendingClinicalTasks");
    return PendingClinicalTasks({.investigations = tally(j, "investigations"),
        .reports = tally(j, "reports"),
        .reviews = tally(j, "reviews"),
        .consultations = tally(j, "consultations")});
}

Json PendingClinicalTasks::toJson() const
{
    Json o = Json::object();
    put(o, "investigations", d.investigations);
    put(o, "reports", d.reports);
    put(o, "reviews", d.reviews);
    put(o, "consultations", d.consultations);
    return o;
}

ClinicalInvestigation ClinicalInvestigation::fromJson(const Json &j)
{
    requireObject(j, "ClinicalInvestigation");
    return ClinicalInvestigation({.id = requiredText(j, "id"),
        .orderId = requiredText(j, "orderId"),
        .patientName = requiredText(j, "patientName"),
        .testName = requiredText(j, "testName"),
        .testCategory = text(j, "testCategory").value_or(QStringLiteral("GENERAL")),
        .priority = requiredText(j, "priority"),
        .assignedAt = requiredDateTime(j, "assignedAt"),
        .clinicalData = object(j, "clinicalData")});
}

Json ClinicalInvestigation::toJson() const
{
    Json o = Json::object();
    put(o, "id", d.id);
    put(o, "orderId", d.orderId);
    put(o, "patientName", d.patientName);
    put(o, "testName", d.testName);
    put(o, "testCategory", d.testCategory);
    put(o, "priority", d.priority);
    put(o, "assignedAt", d.assignedAt);
    putIfPresent(o, "clinicalData", d.clinicalData);
    return o;
}

ClinicalReport ClinicalReport::fromJson(const Json &j)
{
    requireObject(j, "ClinicalReport");
    std::optional<List<QString>> tests = textList(j, "tests");
    if (!tests)
        failMissing("tests");
    return ClinicalReport({.id = requiredText(j, "id"),
        .orderId = requiredText(j, "orderId"),
        .patientName = requiredText(j, "patientName"),
        .tests = *tests,
        .dueDate = requiredDateTime(j, "dueDate"),
        .findings = text(j, "findings"),
        .status = text(j, "status").value_or(QStringLiteral("PENDING"))});
}

Json ClinicalReport::toJson() const
{
    Json o = Json::object();
    put(o, "id", d.id);
    put(o, "orderId", d.orderId);
    put(o, "patientName", d.patientName);
    Json tests = Json::array();
    for (const QString &t : d.tests)
        tests.push_back(t.toStdString());
    o["tests"] = std::move(tests);
    put(o, "dueDate", d.dueDate);
    putIfPresent(o, "findings", d.findings);
    put(o, "status", d.status);
    return o;
}

LabAdminDashboardData LabAdminDashboardData::fromJson(const Json &j)
{
    requireObject(j, "LabAdminDashboardData");
    return LabAdminDashboardData({.orderStats = nested(j, "orderStats", &OrderStats::fromJson),
        .testStats = nested(j, "testStats", &TestStats::fromJson),
        .salesStats = nested(j, "salesStats", &SalesStats::fromJson),
        .userStats = nested(j, "userStats", &UserStats::fromJson),
        .recentOrders = list(j, "recentOrders", &RecentOrder::fromJson),
        .quickActions = list(j, "quickActions", &QuickAction::fromJson)});
}

Json LabAdminDashboardData::toJson() const
{
    Json o = Json::object();
    putRecordIfPresent(o, "orderStats", d.orderStats);
    putRecordIfPresent(o, "testStats", d.testStats);
    putRecordIfPresent(o, "salesStats", d.salesStats);
    putRecordIfPresent(o, "userStats", d.userStats);
    putIfPresent(o, "recentOrders", d.recentOrders);
    putIfPresent(o, "quickActions", d.quickActions);
    return o;
}

LabAssistantDashboardData LabAssistantDashboardData::fromJson(const Json &j)
{
    requireObject(j, "LabAssistantDashboardData");
    return LabAssistantDashboardData({.orderStats = nested(j, "orderStats", &OrderStats::fromJson),
        .testStats = nested(j, "testStats", &TestStats::fromJson),
        .recentOrders = list(j, "recentOrders", &RecentOrder::fromJson),
        .quickActions = list(j, "quickActions", &QuickAction::fromJson)});
}

Json LabAssistantDashboardData::toJson() const
{
    Json o = Json::object();
    putRecordIfPresent(o, "orderStats", d.orderStats);
    putRecordIfPresent(o, "testStats", d.testStats);
    putIfPresent(o, "recentOrders", d.recentOrders);
    putIfPresent(o, "quickActions", d.quickActions);
    return o;
}

PhlebotomistDashboardData PhlebotomistDashboardData::fromJson(const Json &j)
{
    requireObject(j, "PhlebotomistDashboardData");
    return PhlebotomistDashboardData(
        {.collectionStats = nested(j, "collectionStats", &CollectionStats::fromJson),
            .todayCollections = list(j, "todayCollections", &CollectionTask::fromJson),
            .upcomingCollections = list(j, "upcomingCollections", &CollectionTask::fromJson),
            .recentCollections = list(j, "recentCollections", &CollectionTask::fromJson)});
}

Json PhlebotomistDashboardData::toJson() const
{
    Json o = Json::object();
    putRecordIfPresent(o, "collectionStats", d.collectionStats);
    putIfPresent(o, "todayCollections", d.todayCollections);
    putIfPresent(o, "upcomingCollections", d.upcomingCollections);
    putIfPresent(o, "recentCollections", d.recentCollections);
    return o;
}

FieldTechnicianDashboardData FieldTechnicianDashboardData::fromJson(const Json &j)
{
    requireObject(j, "FieldTechnicianDashboardData");
    return FieldTechnicianDashboardData(
        {.collectionStats = nested(j, "collectionStats", &CollectionStats::fromJson),
            .todayTasks = list(j, "todayTasks", &FieldTask::fromJson),
            .upcomingTasks = list(j, "upcomingTasks", &FieldTask::fromJson),
            .recentTasks = list(j, "recentTasks", &FieldTask::fromJson),
            .department = text(j, "department")});
}

Json FieldTechnicianDashboardData::toJson() const
{
    Json o = Json::object();
    putRecordIfPresent(o, "collectionStats", d.collectionStats);
    putIfPresent(o, "todayTasks", d.todayTasks);
    putIfPresent(o, "upcomingTasks", d.upcomingTasks);
    putIfPresent(o, "recentTasks", d.recentTasks);
    putIfPresent(o, "department", d.department);
    return o;
}

ClinicianDashboardData ClinicianDashboardData::fromJson(const Json &j, const QString &userRole)
{
    requireObject(j, "ClinicianDashboardData");
    std::optional<QString> specialization = text(j, "specialization");
    return ClinicianDashboardData(
        {.specialization = specialization ? *specialization : _getSpecializationFromRole(userRole),
            .pendingTasks = nested(j, "pendingTasks", &PendingClinicalTasks::fromJson),
            .pendingInvestigations = list(j, "pendingInvestigations", &ClinicalInvestigation::fromJson),
            .pendingReports = list(j, "pendingReports", &ClinicalReport::fromJson)});
}

Json ClinicianDashboardData::toJson() const
{
    Json o = Json::object();
    put(o, "specialization", d.specialization);
    putRecordIfPresent(o, "pendingTasks", d.pendingTasks);
    putIfPresent(o, "pendingInvestigations", d.pendingInvestigations);
    putIfPresent(o, "pendingReports", d.pendingReports);
    return o;
}

QString ClinicianDashboardData::_getSpecializationFromRole(const QString &role)
{
    static const std::pair<const char *, const char *> byRole[] = {{"PATHOLOGIST", "Pathology"},
        {"RADIOLOGIST", "Radiology"}, {"CARDIOLOGIST", "Cardiology"}, {"NEUROLOGIST", "Neurology"},
        {"PULMONOLOGIST", "Pulmonology"}, {"GASTROENTEROLOGIST", "Gastroenterology"}};
    for (const auto &[r, s] : byRole)
        if (role == QLatin1String(r))
            return QString::fromLatin1(s);
    return QStringLiteral("Clinical");
}

} // namespace halvo::dashboard
