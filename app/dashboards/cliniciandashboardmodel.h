#pragma once

// The view-model of a clinician's dashboard on a lab's page: the specialization header, the
// four pending-task tiles, and the pending investigations and reports (five of each, the rest
// behind "Show N more"). It fetches nothing; taps push their routes. "Now" can be set for tests.
//
//   ClinicianDashboardModel { data: view.data; labId: view.labId
//                             isDesktop: view.isDesktop; isTablet: view.isTablet }

#include "dashboards/dashboardtiles.h"
#include "dashboards/roledashboardmodel.h"
#include "domain/roledashboard.h"
#include "shell/common/figures/reporttokens.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

class Router;

// The specialization card: icon, name, description and the "On Duty" badge, tinted.
struct ClinicianHeaderData {
    Q_GADGET
    QML_VALUE_TYPE(clinicianHeaderData)
    Q_PROPERTY(QString specialization MEMBER specialization FINAL)
    Q_PROPERTY(QString description MEMBER description FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(QColor fill MEMBER fill FINAL)
    Q_PROPERTY(QColor border MEMBER border FINAL)
    Q_PROPERTY(QColor iconFill MEMBER iconFill FINAL)
    Q_PROPERTY(QString badgeText MEMBER badgeText FINAL)
    Q_PROPERTY(halvo::AppIconData badgeIcon MEMBER badgeIcon FINAL)
    Q_PROPERTY(QColor badgeColor MEMBER badgeColor FINAL)

public:
    QString specialization;
    QString description;
    AppIconData icon;
    QColor color;
    QColor fill;
    QColor border;
    QColor iconFill;
    QString badgeText = QStringLiteral("On Duty");
    AppIconData badgeIcon;
    QColor badgeColor;
    bool operator==(const ClinicianHeaderData &) const = default;
};

// One pending investigation or report as drawn; `chips` are a report's tests.
struct ClinicalItemData {
    Q_GADGET
    QML_VALUE_TYPE(clinicalItemData)
    Q_PROPERTY(QString orderId MEMBER orderId FINAL)
    Q_PROPERTY(QString patientName MEMBER patientName FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(QColor border MEMBER border FINAL)
    Q_PROPERTY(QColor cardFill MEMBER cardFill FINAL)
    Q_PROPERTY(bool showsBadge MEMBER showsBadge FINAL)
    Q_PROPERTY(QString badgeText MEMBER badgeText FINAL)
    Q_PROPERTY(halvo::AppIconData badgeIcon MEMBER badgeIcon FINAL)
    Q_PROPERTY(QColor badgeFill MEMBER badgeFill FINAL)
    Q_PROPERTY(QColor badgeBorder MEMBER badgeBorder FINAL)
    Q_PROPERTY(QVariantList metaRows MEMBER metaRows FINAL)
    Q_PROPERTY(QStringList chips MEMBER chips FINAL)
    Q_PROPERTY(QColor chipFill MEMBER chipFill FINAL)
    Q_PROPERTY(QString route MEMBER route FINAL)
    Q_PROPERTY(bool compact MEMBER compact FINAL)

public:
    QString orderId;
    QString patientName;
    QColor color; // priority (investigation) or due colour (report): stripe, badge
    QColor border;
    QColor cardFill;
    bool showsBadge = false;
    QString badgeText;
    AppIconData badgeIcon;
    QColor badgeFill;
    QColor badgeBorder;
    QVariantList metaRows; // ClinicalMetaRow values
    QStringList chips;
    QColor chipFill;
    QString route;
    bool compact = false;
    bool operator==(const ClinicalItemData &) const = default;
};

// A small icon and one line of text.
struct ClinicalMetaRow {
    Q_GADGET
    QML_VALUE_TYPE(clinicalMetaRow)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    Q_PROPERTY(QString text MEMBER text FINAL)
    Q_PROPERTY(QColor textColor MEMBER textColor FINAL)
    Q_PROPERTY(QColor iconColor MEMBER iconColor FINAL)
    Q_PROPERTY(bool strong MEMBER strong FINAL)

public:
    AppIconData icon;
    QString text;
    QColor textColor;
    QColor iconColor;
    bool strong = false;
    bool operator==(const ClinicalMetaRow &) const = default;
};

// One list: its header, the first five items and "Show N more" for the rest.
struct ClinicalListData {
    Q_GADGET
    QML_VALUE_TYPE(clinicalListData)
    Q_PROPERTY(halvo::SectionHeaderData header MEMBER header FINAL)
    Q_PROPERTY(QVariantList items MEMBER items FINAL)
    Q_PROPERTY(bool showsMore MEMBER showsMore FINAL)
    Q_PROPERTY(QString moreText MEMBER moreText FINAL)
    Q_PROPERTY(QColor moreColor MEMBER moreColor FINAL)
    Q_PROPERTY(QString route MEMBER route FINAL)

public:
    SectionHeaderData header;
    QVariantList items; // ClinicalItemData values
    bool showsMore = false;
    QString moreText;
    QColor moreColor;
    QString route;
    bool operator==(const ClinicalListData &) const = default;
};

class ClinicianDashboardModel : public halvo::RoleDashboardModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool showsHeader READ showsHeader NOTIFY contentChanged FINAL)
    Q_PROPERTY(halvo::ClinicianHeaderData header READ buildSpecializationHeader NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool showsTasks READ showsTasks NOTIFY contentChanged FINAL)
    Q_PROPERTY(halvo::SectionHeaderData tasksHeader READ tasksHeader NOTIFY contentChanged FINAL)
    Q_PROPERTY(halvo::StatGridData taskGrid READ buildPendingTasksOverview NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool showsLists READ showsLists NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool showsInvestigations READ showsInvestigations NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool showsReports READ showsReports NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool listsInRow READ listsInRow NOTIFY contentChanged FINAL)
    Q_PROPERTY(
        halvo::ClinicalListData investigations READ buildPendingInvestigations NOTIFY contentChanged FINAL)
    Q_PROPERTY(halvo::ClinicalListData reports READ buildPendingReports NOTIFY contentChanged FINAL)
    Q_PROPERTY(QStringList sections READ sections NOTIFY contentChanged FINAL)

    Q_PROPERTY(int sectionGap READ sectionGap CONSTANT FINAL)
    Q_PROPERTY(int headerGap READ headerGap CONSTANT FINAL)
    Q_PROPERTY(int listGap READ listGap CONSTANT FINAL)

public:
    explicit ClinicianDashboardModel(QObject *parent = nullptr);

    // The clock the times and days left are counted from; the current time when not set.
    void setNow(const QDateTime &now);
    QDateTime now() const;

    bool showsHeader() const;
    ClinicianHeaderData buildSpecializationHeader() const;
    bool showsTasks() const;
    SectionHeaderData tasksHeader() const;
    StatGridData buildPendingTasksOverview() const;
    bool showsInvestigations() const;
    bool showsReports() const;
    bool showsLists() const { return showsInvestigations() || showsReports(); }
    bool listsInRow() const { return !isMobile(); }
    ClinicalListData buildPendingInvestigations() const;
    ClinicalListData buildPendingReports() const;
    QStringList sections() const;

    static int sectionGap() { return 24; }
    static int headerGap() { return 12; }
    static int listGap() { return 16; }

    // Compared in lower case; pulmonology and any other specialization are green.
    static QColor specializationColor(const QString &specialization, bool isLight);
    static QString specializationDescription(const QString &specialization);
    static AppIconData specializationIcon(const QString &specialization);
    static QList<StatItemData> pendingTaskTiles(const dashboard::PendingClinicalTasks &tasks);

    // "<n> min ago" below an hour, "<n> hours ago" up to 23 hours, else "<n> days ago"; whole
    // units truncated, words never change with the number.
    static QString formatTimeAgo(const QDateTime &assignedAt, const QDateTime &now);
    // Compared in upper case: HIGH error, MEDIUM warning, LOW success, else grey.
    static QColor priorityColor(const QString &priority, const SemanticColors &colors, bool isLight);
    // Compared in upper case: the four named categories' swatches, else grey.
    static QColor categoryColor(const QString &category, bool isLight);
    // Whole days from now to the due date, truncated towards zero.
    static qint64 daysLeft(const QDateTime &dueDate, const QDateTime &now);
    // More than 2 days success, 1 or 2 warning, else error.
    static QColor reportColor(qint64 daysLeft, const SemanticColors &colors);
    // Day, month and year joined by "/", no padding (7/4/2025).
    static QString formatDate(const QDateTime &date);

    static ClinicalItemData investigationItem(const dashboard::ClinicalInvestigation &item,
        const QString &labId, bool compact, const QDateTime &now, const SemanticColors &colors, bool isLight);
    static ClinicalItemData reportItem(const dashboard::ClinicalReport &item, const QString &labId,
        bool compact, const QDateTime &now, const SemanticColors &colors, bool isLight);

protected:
    bool readRecord(const QVariant &data) override;

private:
    QString route(const QString &tail) const;

    std::optional<dashboard::ClinicianDashboardData> m_record;
    QDateTime m_now;

    ClinicalListData _buildPendingInvestigations() const;
    ClinicalListData _buildPendingReports() const;
    StatGridData _buildPendingTasksOverview() const;
    ClinicianHeaderData _buildSpecializationHeader() const;
    static QString _formatDate(const QDateTime &date);
    static QString _formatTimeAgo(const QDateTime &assignedAt, const QDateTime &now);
    static QColor _getSpecializationColor(const QString &specialization, bool isLight);
    static QString _getSpecializationDescription(const QString &specialization);
    static AppIconData _getSpecializationIcon(const QString &specialization);
};

} // namespace halvo
