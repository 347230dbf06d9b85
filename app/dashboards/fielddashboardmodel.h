#pragma once

// The view-models of the phlebotomist's and field technician's dashboards on a lab's page. Both
// show today's counters as tiles, then today's and upcoming work side by side (stacked on
// mobile), then the recent work; every tile, list and card leads into the lab's order list
// filtered by appointment, or into one order. They fetch nothing; taps push their routes.
//
//   PhlebotomistDashboardModel { data: view.data; labId: view.labId
//                                isDesktop: view.isDesktop; isTablet: view.isTablet }

#include "dashboards/dashboardtiles.h"
#include "dashboards/roledashboardmodel.h"
#include "domain/roledashboard.h"
#include "shell/common/figures/reporttokens.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

class Router;
class UIConfigResolver;

// A task type's badge and the icon leading its details line.
struct TaskTypeInfo {
    AppIconData badgeIcon;
    AppIconData metadataIcon;
    QString badgeLabel;
    QColor badgeColor;
    bool operator==(const TaskTypeInfo &) const = default;
};

// One collection or field task as drawn: stage colour and icon (from the display configuration
// once it is loaded), the texts and the order it opens.
struct FieldTaskCardData {
    Q_GADGET
    QML_VALUE_TYPE(fieldTaskCardData)
    Q_PROPERTY(QString orderId MEMBER orderId FINAL)
    Q_PROPERTY(QString patientName MEMBER patientName FINAL)
    Q_PROPERTY(QString address MEMBER address FINAL)
    Q_PROPERTY(QString dateText MEMBER dateText FINAL)
    Q_PROPERTY(QString slot MEMBER slot FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QColor stageColor MEMBER stageColor FINAL)
    Q_PROPERTY(halvo::AppIconData stageIcon MEMBER stageIcon FINAL)
    Q_PROPERTY(QColor cardFill MEMBER cardFill FINAL)
    Q_PROPERTY(QColor cardBorder MEMBER cardBorder FINAL)
    Q_PROPERTY(QColor statusFill MEMBER statusFill FINAL)
    Q_PROPERTY(QColor statusBorder MEMBER statusBorder FINAL)
    Q_PROPERTY(bool statusBold MEMBER statusBold FINAL)
    Q_PROPERTY(QColor faintStageColor MEMBER faintStageColor FINAL)
    Q_PROPERTY(QColor secondaryText MEMBER secondaryText FINAL)
    Q_PROPERTY(bool showsType MEMBER showsType FINAL)
    Q_PROPERTY(QString typeLabel MEMBER typeLabel FINAL)
    Q_PROPERTY(halvo::AppIconData typeIcon MEMBER typeIcon FINAL)
    Q_PROPERTY(QColor typeColor MEMBER typeColor FINAL)
    Q_PROPERTY(QColor typeFill MEMBER typeFill FINAL)
    Q_PROPERTY(QColor typeBorder MEMBER typeBorder FINAL)
    Q_PROPERTY(QString metadataLine MEMBER metadataLine FINAL)
    Q_PROPERTY(bool showsMetadata MEMBER showsMetadata FINAL)
    Q_PROPERTY(halvo::AppIconData metadataIcon MEMBER metadataIcon FINAL)
    Q_PROPERTY(halvo::AppIconData addressIcon MEMBER addressIcon FINAL)
    Q_PROPERTY(halvo::AppIconData dateIcon MEMBER dateIcon FINAL)
    Q_PROPERTY(halvo::AppIconData slotIcon MEMBER slotIcon FINAL)
    Q_PROPERTY(QString route MEMBER route FINAL)
    Q_PROPERTY(int orderIdSize MEMBER orderIdSize FINAL)
    Q_PROPERTY(int nameSize MEMBER nameSize FINAL)
    Q_PROPERTY(int metaSize MEMBER metaSize FINAL)
    Q_PROPERTY(int metadataSize MEMBER metadataSize FINAL)
    Q_PROPERTY(int spacing MEMBER spacing FINAL)

public:
    QString orderId;
    QString patientName;
    QString address;
    QString dateText;
    QString slot;
    QString label;
    QColor stageColor;
    AppIconData stageIcon;
    QColor cardFill;
    QColor cardBorder; // stage colour at 20 % (light) or 25 % (dark)
    QColor statusFill;
    QColor statusBorder;
    bool statusBold = true;
    QColor faintStageColor; // at 50 %: the address and details icons
    QColor secondaryText;
    bool showsType = false;
    QString typeLabel;
    AppIconData typeIcon;
    QColor typeColor;
    QColor typeFill;
    QColor typeBorder;
    QString metadataLine;
    bool showsMetadata = false;
    AppIconData metadataIcon;
    AppIconData addressIcon;
    AppIconData dateIcon;
    AppIconData slotIcon;
    QString route;
    int orderIdSize = 12;
    int nameSize = 13;
    int metaSize = 11;
    int metadataSize = 10;
    int spacing = 10;

    bool operator==(const FieldTaskCardData &) const = default;
};

// A titled list of tasks: its header with "View All", the cards shown, the "Show N more" button
// (it leads to the filtered list, it never expands the section) or the empty state.
struct FieldTaskSectionData {
    Q_GADGET
    QML_VALUE_TYPE(fieldTaskSectionData)
    Q_PROPERTY(halvo::SectionHeaderData header MEMBER header FINAL)
    Q_PROPERTY(QVariantList cards MEMBER cards FINAL)
    Q_PROPERTY(int total MEMBER total FINAL)
    Q_PROPERTY(bool showsMore MEMBER showsMore FINAL)
    Q_PROPERTY(QString moreText MEMBER moreText FINAL)
    Q_PROPERTY(QColor moreColor MEMBER moreColor FINAL)
    Q_PROPERTY(QString route MEMBER route FINAL)
    Q_PROPERTY(bool isEmpty MEMBER isEmpty FINAL)
    Q_PROPERTY(QString emptyText MEMBER emptyText FINAL)
    Q_PROPERTY(halvo::AppIconData emptyIcon MEMBER emptyIcon FINAL)
    Q_PROPERTY(QColor emptyIconColor MEMBER emptyIconColor FINAL)
    Q_PROPERTY(QColor emptyTextColor MEMBER emptyTextColor FINAL)

public:
    SectionHeaderData header;
    QVariantList cards; // FieldTaskCardData values, in the server's order
    int total = 0;
    bool showsMore = false;
    QString moreText;
    QColor moreColor;
    QString route; // "View All" and "Show N more"
    bool isEmpty = true;
    QString emptyText;
    AppIconData emptyIcon;
    QColor emptyIconColor;
    QColor emptyTextColor;

    bool operator==(const FieldTaskSectionData &) const = default;
};

// What both dashboards read of their record; a collection task is a field task without type.
struct FieldDashboardContent {
    std::optional<dashboard::CollectionStats> collectionStats;
    std::optional<QList<dashboard::FieldTask>> today;
    std::optional<QList<dashboard::FieldTask>> upcoming;
    std::optional<QList<dashboard::FieldTask>> recent;
};

class FieldRoleDashboardModel : public halvo::RoleDashboardModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The phlebotomist's or the field technician's model")

    Q_PROPERTY(bool showsOverview READ showsOverview NOTIFY contentChanged FINAL)
    Q_PROPERTY(halvo::SectionHeaderData overviewHeader READ overviewHeader NOTIFY contentChanged FINAL)
    Q_PROPERTY(halvo::StatGridData statGrid READ statGrid NOTIFY contentChanged FINAL)
    // Today's and upcoming: side by side in equal shares on desktop and tablet, stacked on mobile.
    Q_PROPERTY(bool showsCurrent READ showsCurrent NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool showsToday READ showsToday NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool showsUpcoming READ showsUpcoming NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool currentInRow READ currentInRow NOTIFY contentChanged FINAL)
    Q_PROPERTY(int currentGap READ currentGap NOTIFY contentChanged FINAL)
    Q_PROPERTY(halvo::FieldTaskSectionData today READ today NOTIFY contentChanged FINAL)
    Q_PROPERTY(halvo::FieldTaskSectionData upcoming READ upcoming NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool showsRecent READ showsRecent NOTIFY contentChanged FINAL)
    Q_PROPERTY(halvo::FieldTaskSectionData recent READ recent NOTIFY contentChanged FINAL)
    Q_PROPERTY(QStringList sections READ sections NOTIFY contentChanged FINAL)

    Q_PROPERTY(int topGap READ topGap CONSTANT FINAL)
    Q_PROPERTY(int headerGap READ headerGap CONSTANT FINAL)
    Q_PROPERTY(int sectionGap READ sectionGap CONSTANT FINAL)
    Q_PROPERTY(int endGap READ endGap CONSTANT FINAL)
    Q_PROPERTY(int cardGap READ cardGap CONSTANT FINAL)

public:
    bool showsOverview() const { return m_content.collectionStats.has_value(); }
    SectionHeaderData overviewHeader() const;
    StatGridData statGrid() const;
    bool showsToday() const { return m_content.today && !m_content.today->isEmpty(); }
    bool showsUpcoming() const { return m_content.upcoming && !m_content.upcoming->isEmpty(); }
    bool showsCurrent() const { return showsToday() || showsUpcoming(); }
    bool currentInRow() const { return !isMobile(); }
    int currentGap() const { return isMobile() ? 24 : 16; }
    FieldTaskSectionData today() const;
    FieldTaskSectionData upcoming() const;
    bool showsRecent() const { return m_content.recent && !m_content.recent->isEmpty(); }
    FieldTaskSectionData recent() const;
    QStringList sections() const;

    static int topGap() { return 8; }
    static int headerGap() { return 12; }
    static int sectionGap() { return 28; }
    static int endGap() { return 40; }
    static int cardGap() { return 8; }

    // The appointment date ("yyyy-MM-dd" first, trailing text ignored) as "EEEE, d MMM yyyy";
    // empty stays empty, unreadable text is shown as it came.
    static QString formatAppointmentDate(const QString &text);
    // "/labs/<lab>/orders", with "?appointment=<filter>" when a filter is given.
    static QString ordersRoute(const QString &labId, const QString &appointment = QString());
    // The "Show N more" colour by the section's title: blue for today's, purple for upcoming
    // (700 light, 300 dark), else the information colour.
    static QColor showMoreColor(const QString &title, const QString &todayTitle, const QString &upcomingTitle,
        const SemanticColors &colors, bool isLight);
    static TaskTypeInfo taskTypeInfo(const QString &taskType);
    // The details line: per type its keys in a fixed order, any other type every entry in the
    // object's order; parts joined with " • ", values in their plain text form.
    static QString formatMetadata(const std::optional<JsonObject> &metadata, const QString &taskType);

protected:
    explicit FieldRoleDashboardModel(QObject *parent = nullptr);
    bool readRecord(const QVariant &data) override;
    virtual std::optional<FieldDashboardContent> read(const QVariant &data) const = 0;
    virtual QList<StatItemData> tiles(const dashboard::CollectionStats &stats) const = 0;
    virtual QString noun() const = 0; // "collections" or "tasks"
    virtual QString todayTitle() const = 0;
    virtual QString upcomingTitle() const = 0;
    virtual QString recentTitle() const = 0;
    virtual QString overviewAction() const = 0;
    virtual bool typed() const = 0;

private:
    FieldTaskSectionData section(const QString &title,
        const std::optional<QList<dashboard::FieldTask>> &tasks, bool limitToThree,
        const QString &route) const;

    FieldDashboardContent m_content;

    // A task's card; `typed` draws the type badge and the details line.
    static FieldTaskCardData _card(const dashboard::FieldTask &task, bool typed, const QString &labId,
        bool isMobile, const UIConfigResolver *resolver, const ThemeData &theme);
};

// The phlebotomist's dashboard: collections.
class PhlebotomistDashboardModel : public halvo::FieldRoleDashboardModel {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit PhlebotomistDashboardModel(QObject *parent = nullptr);

protected:
    std::optional<FieldDashboardContent> read(const QVariant &data) const override;
    QList<StatItemData> tiles(const dashboard::CollectionStats &stats) const override
    {
        return _getCollectionStats(stats, labId());
    }
    QString noun() const override { return QStringLiteral("collections"); }
    QString todayTitle() const override { return QStringLiteral("Today's Collections"); }
    QString upcomingTitle() const override { return QStringLiteral("Upcoming Collections"); }
    QString recentTitle() const override { return QStringLiteral("Recent Collections"); }
    QString overviewAction() const override { return QStringLiteral("All collections"); }
    bool typed() const override { return false; }

private:
    static QList<StatItemData> _getCollectionStats(
        const dashboard::CollectionStats &stats, const QString &labId);
};

// The field technician's dashboard: tasks of several kinds, each with its type badge and details.
class FieldTechnicianDashboardModel : public halvo::FieldRoleDashboardModel {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit FieldTechnicianDashboardModel(QObject *parent = nullptr);

protected:
    std::optional<FieldDashboardContent> read(const QVariant &data) const override;
    QList<StatItemData> tiles(const dashboard::CollectionStats &stats) const override
    {
        return _getTaskStats(stats, labId());
    }
    QString noun() const override { return QStringLiteral("tasks"); }
    QString todayTitle() const override { return QStringLiteral("Today's Tasks"); }
    QString upcomingTitle() const override { return QStringLiteral("Upcoming Tasks"); }
    QString recentTitle() const override { return QStringLiteral("Recent Tasks"); }
    QString overviewAction() const override { return QStringLiteral("All tasks"); }
    bool typed() const override { return true; }

private:
    static QList<StatItemData> _getTaskStats(const dashboard::CollectionStats &stats, const QString &labId);
};

} // namespace halvo
