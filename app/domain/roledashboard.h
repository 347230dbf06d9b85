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

    bool operator==(const StatItemFields &) const = default;
};

// One statistic tile; OrderStatItem and TestStatItem share fields and table.
template <class Self> class StatItem : public PlainRecord<Self, StatItemFields> {
public:
    using PlainRecord<Self, StatItemFields>::PlainRecord;
    static Self fromJson(const Json &json);
    Json toJson() const;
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
class OrderStats final : public PlainRecord<OrderStats, OrderStatsFields> {
public:
    using PlainRecord::PlainRecord;
    static OrderStats fromJson(const Json &json);
    Json toJson() const;
};

struct TestStatsFields {
    qint64 totalTests = 0;
    List<TestStatItem> stats;
};

// The test block of a lab dashboard.
class TestStats final : public PlainRecord<TestStats, TestStatsFields> {
public:
    using PlainRecord::PlainRecord;
    static TestStats fromJson(const Json &json);
    Json toJson() const;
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
class RecentOrder final : public PlainRecord<RecentOrder, RecentOrderFields> {
public:
    using PlainRecord::PlainRecord;
    static RecentOrder fromJson(const Json &json);
    Json toJson() const;
};

struct SalesStatsFields {
    double revenue = 0;
    double pendingSettlements = 0;
    double completedSettlements = 0;
    QString reportUrl;
};

// The money totals of a lab administrator.
class SalesStats final : public PlainRecord<SalesStats, SalesStatsFields> {
public:
    using PlainRecord::PlainRecord;
    static SalesStats fromJson(const Json &json);
    Json toJson() const;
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
class UserRoleStat final : public PlainRecord<UserRoleStat, UserRoleStatFields> {
public:
    using PlainRecord::PlainRecord;
    static UserRoleStat fromJson(const Json &json);
    Json toJson() const;
};

struct UserStatsFields {
    qint64 totalUsers = 0;
    qint64 active = 0;
    qint64 inactive = 0;
    List<UserRoleStat> roles;
};

// The team counts of a lab.
class UserStats final : public PlainRecord<UserStats, UserStatsFields> {
public:
    using PlainRecord::PlainRecord;
    static UserStats fromJson(const Json &json);
    Json toJson() const;
};

struct CollectionStatsFields {
    qint64 totalToday = 0;
    qint64 completed = 0;
    qint64 pending = 0;
    qint64 cancelled = 0;
};

// Today's collection counters.
class CollectionStats final : public PlainRecord<CollectionStats, CollectionStatsFields> {
public:
    using PlainRecord::PlainRecord;
    static CollectionStats fromJson(const Json &json);
    Json toJson() const;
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
class CollectionTask final : public PlainRecord<CollectionTask, CollectionTaskFields> {
public:
    using PlainRecord::PlainRecord;
    static CollectionTask fromJson(const Json &json);
    Json toJson() const;
};

// The collection task's fields first, then the visit's kind and details.
struct FieldTaskFields : CollectionTaskFields {
    QString taskType = QStringLiteral("SERVICE");
    std::optional<JsonObject> metadata; // keys depend on the kind of visit
};

// One visit of a field technician: a collection task with its kind and details.
class FieldTask final : public PlainRecord<FieldTask, FieldTaskFields> {
public:
    using PlainRecord::PlainRecord;
    static FieldTask fromJson(const Json &json);
    Json toJson() const;
};

struct PendingClinicalTasksFields {
    qint64 investigations = 0;
    qint64 reports = 0;
    qint64 reviews = 0;
    qint64 consultations = 0;
};

// The clinician's counters.
class PendingClinicalTasks final : public PlainRecord<PendingClinicalTasks, PendingClinicalTasksFields> {
public:
    using PlainRecord::PlainRecord;
    static PendingClinicalTasks fromJson(const Json &json);
    Json toJson() const;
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
class ClinicalInvestigation final : public PlainRecord<ClinicalInvestigation, ClinicalInvestigationFields> {
public:
    using PlainRecord::PlainRecord;
    static ClinicalInvestigation fromJson(const Json &json);
    Json toJson() const;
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
class ClinicalReport final : public PlainRecord<ClinicalReport, ClinicalReportFields> {
public:
    using PlainRecord::PlainRecord;
    static ClinicalReport fromJson(const Json &json);
    Json toJson() const;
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
class LabAdminDashboardData final : public PlainRecord<LabAdminDashboardData, LabAdminDashboardDataFields> {
public:
    using PlainRecord::PlainRecord;
    static LabAdminDashboardData fromJson(const Json &json);
    Json toJson() const;
};

struct LabAssistantDashboardDataFields {
    std::optional<OrderStats> orderStats;
    std::optional<TestStats> testStats;
    std::optional<List<RecentOrder>> recentOrders;
    std::optional<List<QuickAction>> quickActions;
};

// The dashboard of a lab assistant ("LAB_ASSISTANT").
class LabAssistantDashboardData final
    : public PlainRecord<LabAssistantDashboardData, LabAssistantDashboardDataFields> {
public:
    using PlainRecord::PlainRecord;
    static LabAssistantDashboardData fromJson(const Json &json);
    Json toJson() const;
};

struct PhlebotomistDashboardDataFields {
    std::optional<CollectionStats> collectionStats;
    std::optional<List<CollectionTask>> todayCollections;
    std::optional<List<CollectionTask>> upcomingCollections;
    std::optional<List<CollectionTask>> recentCollections;
};

// The dashboard of a phlebotomist ("PHLEBOTOMIST").
class PhlebotomistDashboardData final
    : public PlainRecord<PhlebotomistDashboardData, PhlebotomistDashboardDataFields> {
public:
    using PlainRecord::PlainRecord;
    static PhlebotomistDashboardData fromJson(const Json &json);
    Json toJson() const;
};

struct FieldTechnicianDashboardDataFields {
    std::optional<CollectionStats> collectionStats;
    std::optional<List<FieldTask>> todayTasks;
    std::optional<List<FieldTask>> upcomingTasks;
    std::optional<List<FieldTask>> recentTasks;
    std::optional<QString> department;
};

// The dashboard of a field technician ("FIELD_TECHNICIAN").
class FieldTechnicianDashboardData final
    : public PlainRecord<FieldTechnicianDashboardData, FieldTechnicianDashboardDataFields> {
public:
    using PlainRecord::PlainRecord;
    static FieldTechnicianDashboardData fromJson(const Json &json);
    Json toJson() const;
};

struct ClinicianDashboardDataFields {
    QString specialization;
    std::optional<PendingClinicalTasks> pendingTasks;
    std::optional<List<ClinicalInvestigation>> pendingInvestigations;
    std::optional<List<ClinicalReport>> pendingReports;
};

// The dashboard of a clinician ("CLINICIAN").
class ClinicianDashboardData final
    : public PlainRecord<ClinicianDashboardData, ClinicianDashboardDataFields> {
public:
    using PlainRecord::PlainRecord;
    Json toJson() const;
    // `userRole` gives the specialization when the data names none.
    static ClinicianDashboardData fromJson(const Json &json, const QString &userRole = QString());

private:
    // "PATHOLOGIST" gives "Pathology" and so on for the six specialist roles; else "Clinical".
    static QString _getSpecializationFromRole(const QString &role);
};

} // namespace halvo::dashboard
