#pragma once

// The dashboard data of the five roles a user can hold in a lab, with their statistics, task
// rows and pending clinical work. Plain records; whole numbers are strict, decimals lenient.
// In their own namespace: the test analytics have an OrderStats of their own.

#include "domain/providerdashboard.h"

namespace halvo::dashboard {

struct StatItemFields {
    QString id;
    QString title;
    qint64 count = 0;
    std::optional<QString> subtitle;
    std::optional<QString> colorToken;
    std::optional<QString> iconName;
    std::optional<QString> link; // an application route
};

StatItemFields readStatItem(const Json &json);
Json writeStatItem(const StatItemFields &fields);

// One statistic tile; OrderStatItem and TestStatItem share fields, reader and writer.
template <class Self> class StatItem : public PlainRecord<StatItemFields> {
public:
    using PlainRecord::PlainRecord;
    static Self fromJson(const Json &json) { return Self(readStatItem(json)); }
    Json toJson() const;
    const QString &id() const { return d.id; }
    const QString &title() const { return d.title; }
    qint64 count() const { return d.count; }
    const std::optional<QString> &subtitle() const { return d.subtitle; }
    const std::optional<QString> &colorToken() const { return d.colorToken; }
    const std::optional<QString> &iconName() const { return d.iconName; }
    const std::optional<QString> &link() const { return d.link; }
};

class OrderStatItem;
class TestStatItem;
extern template class StatItem<OrderStatItem>;
extern template class StatItem<TestStatItem>;

class OrderStatItem final : public StatItem<OrderStatItem> {
public:
    using StatItem::StatItem;
};
class TestStatItem final : public StatItem<TestStatItem> {
public:
    using StatItem::StatItem;
};

struct OrderStatsFields {
    qint64 totalOrders = 0;
    List<OrderStatItem> stats;
};

// The order block of a lab dashboard: a total and its tiles.
class OrderStats final : public PlainRecord<OrderStatsFields> {
public:
    using PlainRecord::PlainRecord;
    static OrderStats fromJson(const Json &json);
    Json toJson() const;
    qint64 totalOrders() const { return d.totalOrders; }
    const List<OrderStatItem> &stats() const { return d.stats; }
};

struct TestStatsFields {
    qint64 totalTests = 0;
    List<TestStatItem> stats;
};

// The test block of a lab dashboard.
class TestStats final : public PlainRecord<TestStatsFields> {
public:
    using PlainRecord::PlainRecord;
    static TestStats fromJson(const Json &json);
    Json toJson() const;
    qint64 totalTests() const { return d.totalTests; }
    const List<TestStatItem> &stats() const { return d.stats; }
};

struct RecentOrderFields {
    QString id;
    QString orderNumber;
    QString patientName;
    DateTime orderDate;
    QString status;
    QString stage;
    double amount = 0;
    std::optional<QString> priority;
    std::optional<bool> isUrgent;
};

// One row of the recent orders.
class RecentOrder final : public PlainRecord<RecentOrderFields> {
public:
    using PlainRecord::PlainRecord;
    static RecentOrder fromJson(const Json &json);
    Json toJson() const;
    const QString &id() const { return d.id; }
    const QString &orderNumber() const { return d.orderNumber; }
    const QString &patientName() const { return d.patientName; }
    const DateTime &orderDate() const { return d.orderDate; }
    const QString &status() const { return d.status; }
    const QString &stage() const { return d.stage; }
    double amount() const { return d.amount; }
    const std::optional<QString> &priority() const { return d.priority; }
    std::optional<bool> isUrgent() const { return d.isUrgent; }
};

struct SalesStatsFields {
    double revenue = 0;
    double pendingSettlements = 0;
    double completedSettlements = 0;
    QString reportUrl;
};

// The money totals of a lab administrator.
class SalesStats final : public PlainRecord<SalesStatsFields> {
public:
    using PlainRecord::PlainRecord;
    static SalesStats fromJson(const Json &json);
    Json toJson() const;
    double revenue() const { return d.revenue; }
    double pendingSettlements() const { return d.pendingSettlements; }
    double completedSettlements() const { return d.completedSettlements; }
    const QString &reportUrl() const { return d.reportUrl; }
};

struct UserRoleStatFields {
    QString id;
    QString name;
    QString slug;
    qint64 count = 0;
    std::optional<QString> colorToken;
    std::optional<QString> iconName;
    std::optional<QString> description;
    std::optional<QString> link;
};

// The users of one role.
class UserRoleStat final : public PlainRecord<UserRoleStatFields> {
public:
    using PlainRecord::PlainRecord;
    static UserRoleStat fromJson(const Json &json);
    Json toJson() const;
    const QString &id() const { return d.id; }
    const QString &name() const { return d.name; }
    const QString &slug() const { return d.slug; }
    qint64 count() const { return d.count; }
    const std::optional<QString> &colorToken() const { return d.colorToken; }
    const std::optional<QString> &iconName() const { return d.iconName; }
    const std::optional<QString> &description() const { return d.description; }
    const std::optional<QString> &link() const { return d.link; }
};

struct UserStatsFields {
    qint64 totalUsers = 0;
    qint64 active = 0;
    qint64 inactive = 0;
    List<UserRoleStat> roles;
};

// The team counts of a lab.
class UserStats final : public PlainRecord<UserStatsFields> {
public:
    using PlainRecord::PlainRecord;
    static UserStats fromJson(const Json &json);
    Json toJson() const;
    qint64 totalUsers() const { return d.totalUsers; }
    qint64 active() const { return d.active; }
    qint64 inactive() const { return d.inactive; }
    const List<UserRoleStat> &roles() const { return d.roles; }
};

struct CollectionStatsFields {
    qint64 totalToday = 0;
    qint64 completed = 0;
    qint64 pending = 0;
    qint64 cancelled = 0;
};

// Today's collection counters.
class CollectionStats final : public PlainRecord<CollectionStatsFields> {
public:
    using PlainRecord::PlainRecord;
    static CollectionStats fromJson(const Json &json);
    Json toJson() const;
    qint64 totalToday() const { return d.totalToday; }
    qint64 completed() const { return d.completed; }
    qint64 pending() const { return d.pending; }
    qint64 cancelled() const { return d.cancelled; }
};

struct CollectionTaskFields {
    QString id;
    QString orderId;
    QString patientName;
    QString address;
    QString appointmentDate; // the server's text
    QString slot;
    QString stage; // the order's stage key
    QString label;
    QString colorToken;
    QString iconName;
};

// One sample collection of a phlebotomist.
class CollectionTask final : public PlainRecord<CollectionTaskFields> {
public:
    using PlainRecord::PlainRecord;
    static CollectionTask fromJson(const Json &json);
    // Writes "slot" before "appointmentDate".
    Json toJson() const;
    const QString &id() const { return d.id; }
    const QString &orderId() const { return d.orderId; }
    const QString &patientName() const { return d.patientName; }
    const QString &address() const { return d.address; }
    const QString &appointmentDate() const { return d.appointmentDate; }
    const QString &slot() const { return d.slot; }
    const QString &stage() const { return d.stage; }
    const QString &label() const { return d.label; }
    const QString &colorToken() const { return d.colorToken; }
    const QString &iconName() const { return d.iconName; }
};

struct FieldTaskFields {
    CollectionTaskFields task;
    QString taskType = QStringLiteral("SERVICE");
    std::optional<JsonObject> metadata; // keys depend on the kind of visit
};

// One visit of a field technician: a collection task with its kind and details.
class FieldTask final : public PlainRecord<FieldTaskFields> {
public:
    using PlainRecord::PlainRecord;
    static FieldTask fromJson(const Json &json);
    Json toJson() const;
    const QString &id() const { return d.task.id; }
    const QString &orderId() const { return d.task.orderId; }
    const QString &patientName() const { return d.task.patientName; }
    const QString &address() const { return d.task.address; }
    const QString &appointmentDate() const { return d.task.appointmentDate; }
    const QString &slot() const { return d.task.slot; }
    const QString &stage() const { return d.task.stage; }
    const QString &label() const { return d.task.label; }
    const QString &colorToken() const { return d.task.colorToken; }
    const QString &iconName() const { return d.task.iconName; }
    const QString &taskType() const { return d.taskType; }
    const std::optional<JsonObject> &metadata() const { return d.metadata; }
};

struct PendingClinicalTasksFields {
    qint64 investigations = 0;
    qint64 reports = 0;
    qint64 reviews = 0;
    qint64 consultations = 0;
};

// The clinician's counters.
class PendingClinicalTasks final : public PlainRecord<PendingClinicalTasksFields> {
public:
    using PlainRecord::PlainRecord;
    static PendingClinicalTasks fromJson(const Json &json);
    Json toJson() const;
    qint64 investigations() const { return d.investigations; }
    qint64 reports() const { return d.reports; }
    qint64 reviews() const { return d.reviews; }
    qint64 consultations() const { return d.consultations; }
};

struct ClinicalInvestigationFields {
    QString id;
    QString orderId;
    QString patientName;
    QString testName;
    QString testCategory = QStringLiteral("GENERAL");
    QString priority; // "HIGH", "MEDIUM" or "LOW"
    DateTime assignedAt;
    std::optional<JsonObject> clinicalData;
};

// An investigation waiting for a clinician.
class ClinicalInvestigation final : public PlainRecord<ClinicalInvestigationFields> {
public:
    using PlainRecord::PlainRecord;
    static ClinicalInvestigation fromJson(const Json &json);
    Json toJson() const;
    const QString &id() const { return d.id; }
    const QString &orderId() const { return d.orderId; }
    const QString &patientName() const { return d.patientName; }
    const QString &testName() const { return d.testName; }
    const QString &testCategory() const { return d.testCategory; }
    const QString &priority() const { return d.priority; }
    const DateTime &assignedAt() const { return d.assignedAt; }
    const std::optional<JsonObject> &clinicalData() const { return d.clinicalData; }
};

struct ClinicalReportFields {
    QString id;
    QString orderId;
    QString patientName;
    List<QString> tests;
    DateTime dueDate;
    std::optional<QString> findings;
    QString status = QStringLiteral("PENDING");
};

// A report waiting for a clinician.
class ClinicalReport final : public PlainRecord<ClinicalReportFields> {
public:
    using PlainRecord::PlainRecord;
    static ClinicalReport fromJson(const Json &json);
    Json toJson() const;
    const QString &id() const { return d.id; }
    const QString &orderId() const { return d.orderId; }
    const QString &patientName() const { return d.patientName; }
    const List<QString> &tests() const { return d.tests; }
    const DateTime &dueDate() const { return d.dueDate; }
    const std::optional<QString> &findings() const { return d.findings; }
    const QString &status() const { return d.status; }
};

struct LabAdminDashboardDataFields {
    std::optional<OrderStats> orderStats;
    std::optional<TestStats> testStats;
    std::optional<SalesStats> salesStats;
    std::optional<UserStats> userStats;
    std::optional<List<RecentOrder>> recentOrders;
    std::optional<List<QuickAction>> quickActions;
};

// The dashboard of a lab administrator ("LAB_ADMIN").
class LabAdminDashboardData final : public PlainRecord<LabAdminDashboardDataFields> {
public:
    using PlainRecord::PlainRecord;
    static LabAdminDashboardData fromJson(const Json &json);
    Json toJson() const;
    const std::optional<OrderStats> &orderStats() const { return d.orderStats; }
    const std::optional<TestStats> &testStats() const { return d.testStats; }
    const std::optional<SalesStats> &salesStats() const { return d.salesStats; }
    const std::optional<UserStats> &userStats() const { return d.userStats; }
    const std::optional<List<RecentOrder>> &recentOrders() const { return d.recentOrders; }
    const std::optional<List<QuickAction>> &quickActions() const { return d.quickActions; }
};

struct LabAssistantDashboardDataFields {
    std::optional<OrderStats> orderStats;
    std::optional<TestStats> testStats;
    std::optional<List<RecentOrder>> recentOrders;
    std::optional<List<QuickAction>> quickActions;
};

// The dashboard of a lab assistant ("LAB_ASSISTANT").
class LabAssistantDashboardData final : public PlainRecord<LabAssistantDashboardDataFields> {
public:
    using PlainRecord::PlainRecord;
    static LabAssistantDashboardData fromJson(const Json &json);
    Json toJson() const;
    const std::optional<OrderStats> &orderStats() const { return d.orderStats; }
    const std::optional<TestStats> &testStats() const { return d.testStats; }
    const std::optional<List<RecentOrder>> &recentOrders() const { return d.recentOrders; }
    const std::optional<List<QuickAction>> &quickActions() const { return d.quickActions; }
};

struct PhlebotomistDashboardDataFields {
    std::optional<CollectionStats> collectionStats;
    std::optional<List<CollectionTask>> todayCollections;
    std::optional<List<CollectionTask>> upcomingCollections;
    std::optional<List<CollectionTask>> recentCollections;
};

// The dashboard of a phlebotomist ("PHLEBOTOMIST").
class PhlebotomistDashboardData final : public PlainRecord<PhlebotomistDashboardDataFields> {
public:
    using PlainRecord::PlainRecord;
    static PhlebotomistDashboardData fromJson(const Json &json);
    Json toJson() const;
    const std::optional<CollectionStats> &collectionStats() const { return d.collectionStats; }
    const std::optional<List<CollectionTask>> &todayCollections() const { return d.todayCollections; }
    const std::optional<List<CollectionTask>> &upcomingCollections() const { return d.upcomingCollections; }
    const std::optional<List<CollectionTask>> &recentCollections() const { return d.recentCollections; }
};

struct FieldTechnicianDashboardDataFields {
    std::optional<CollectionStats> collectionStats;
    std::optional<List<FieldTask>> todayTasks;
    std::optional<List<FieldTask>> upcomingTasks;
    std::optional<List<FieldTask>> recentTasks;
    std::optional<QString> department;
};

// The dashboard of a field technician ("FIELD_TECHNICIAN").
class FieldTechnicianDashboardData final : public PlainRecord<FieldTechnicianDashboardDataFields> {
public:
    using PlainRecord::PlainRecord;
    static FieldTechnicianDashboardData fromJson(const Json &json);
    Json toJson() const;
    const std::optional<CollectionStats> &collectionStats() const { return d.collectionStats; }
    const std::optional<List<FieldTask>> &todayTasks() const { return d.todayTasks; }
    const std::optional<List<FieldTask>> &upcomingTasks() const { return d.upcomingTasks; }
    const std::optional<List<FieldTask>> &recentTasks() const { return d.recentTasks; }
    const std::optional<QString> &department() const { return d.department; }
};

struct ClinicianDashboardDataFields {
    QString specialization;
    std::optional<PendingClinicalTasks> pendingTasks;
    std::optional<List<ClinicalInvestigation>> pendingInvestigations;
    std::optional<List<ClinicalReport>> pendingReports;
};

// The dashboard of a clinician ("CLINICIAN").
class ClinicianDashboardData final : public PlainRecord<ClinicianDashboardDataFields> {
public:
    using PlainRecord::PlainRecord;
    // `userRole` gives the specialization when the data names none.
    static ClinicianDashboardData fromJson(const Json &json, const QString &userRole = QString());
    Json toJson() const;
    const QString &specialization() const { return d.specialization; }
    const std::optional<PendingClinicalTasks> &pendingTasks() const { return d.pendingTasks; }
    const std::optional<List<ClinicalInvestigation>> &pendingInvestigations() const
    {
        return d.pendingInvestigations;
    }
    const std::optional<List<ClinicalReport>> &pendingReports() const { return d.pendingReports; }
    // "PATHOLOGIST" gives "Pathology" and so on for the six specialist roles; else "Clinical".
    static QString _getSpecializationFromRole(const QString &role);
};

} // namespace halvo::dashboard
