#pragma once

// The view-models of the lab administrator's and lab assistant's dashboards on a lab's page.
// The page hands the view the role record (`data`, a QVariant holding LabAdminDashboardData or
// LabAssistantDashboardData), the lab's identifier, the width flags and its media; the model
// says which sections show and gives their tiles, texts, colours and routes. It fetches
// nothing; taps push their routes, except the quick action chips, which go to theirs.
//
//   LabAdminDashboardModel { data: view.data; labId: view.labId; isDesktop: view.isDesktop
//                            isTablet: view.isTablet; media: view.media }

#include "dashboards/dashboardtiles.h"
#include "dashboards/labsummarycards.h"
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

// What both dashboards read of their record.
struct LabDashboardContent {
    std::optional<dashboard::OrderStats> orderStats;
    std::optional<dashboard::TestStats> testStats;
    std::optional<dashboard::SalesStats> salesStats;
    std::optional<dashboard::UserStats> userStats;
    std::optional<List<dashboard::RecentOrder>> recentOrders;
    std::optional<List<QuickAction>> quickActions;
};

class LabRoleDashboardModel : public halvo::RoleDashboardModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The administrator's or the assistant's model")
    Q_PROPERTY(bool showsQuickActions READ showsQuickActions NOTIFY contentChanged FINAL)
    Q_PROPERTY(halvo::QuickActionsBarData quickActionsBar READ quickActionsBar NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool showsOrders READ showsOrders NOTIFY contentChanged FINAL)
    Q_PROPERTY(halvo::SectionHeaderData ordersHeader READ ordersHeader NOTIFY contentChanged FINAL)
    Q_PROPERTY(halvo::StatGridData orderGrid READ orderGrid NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool showsTests READ showsTests NOTIFY contentChanged FINAL)
    Q_PROPERTY(halvo::SectionHeaderData testsHeader READ testsHeader NOTIFY contentChanged FINAL)
    Q_PROPERTY(halvo::StatGridData testGrid READ testGrid NOTIFY contentChanged FINAL)
    // The sales and team section: the cards in one row of equal shares on desktop and tablet,
    // stacked (sales first) on mobile.
    Q_PROPERTY(bool showsSalesAndTeam READ showsSalesAndTeam NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool showsSales READ showsSales NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool showsTeam READ showsTeam NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool cardsInRow READ cardsInRow NOTIFY contentChanged FINAL)
    Q_PROPERTY(halvo::SalesCardData salesCard READ salesCard NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool salesButtonsSideBySide READ salesButtonsSideBySide NOTIFY contentChanged FINAL)
    Q_PROPERTY(halvo::UserStatsCardData teamCard READ teamCard NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool showsRecentOrders READ showsRecentOrders NOTIFY contentChanged FINAL)
    Q_PROPERTY(halvo::RecentOrdersData recentOrders READ recentOrders NOTIFY contentChanged FINAL)
    // The sections shown, in order, by name ("quickActions", "orders", ...), for tests and views.
    Q_PROPERTY(QStringList sections READ sections NOTIFY contentChanged FINAL)

    Q_PROPERTY(int sectionGap READ sectionGap CONSTANT FINAL)
    Q_PROPERTY(int headerGap READ headerGap CONSTANT FINAL)
    Q_PROPERTY(int cardGap READ cardGap CONSTANT FINAL)
    Q_PROPERTY(int endGap READ endGap CONSTANT FINAL)

public:
    const LabDashboardContent &content() const { return m_content; }

    bool showsQuickActions() const;
    QuickActionsBarData quickActionsBar() const;
    bool showsOrders() const { return m_content.orderStats.has_value(); }
    SectionHeaderData ordersHeader() const;
    StatGridData orderGrid() const;
    bool showsTests() const { return m_content.testStats.has_value(); }
    SectionHeaderData testsHeader() const;
    StatGridData testGrid() const;
    bool showsSalesAndTeam() const { return showsSales() || showsTeam(); }
    bool showsSales() const { return m_content.salesStats.has_value(); }
    bool showsTeam() const { return m_content.userStats.has_value(); }
    bool cardsInRow() const { return !isMobile(); }
    SalesCardData salesCard() const;
    bool salesButtonsSideBySide() const { return SalesCardData::buttonsSideBySide(mediaWidth()); }
    UserStatsCardData teamCard() const;
    bool showsRecentOrders() const;
    RecentOrdersData recentOrders() const;
    QStringList sections() const;

    static int sectionGap() { return 28; }
    static int headerGap() { return 12; }
    static int cardGap() { return 16; }
    static int endGap() { return 40; }

    // The server's statistic items as tiles' data, one for one and in order.
    template <class Item> static QList<StatItemData> toStatItems(const List<Item> &stats)
    {
        return _toStatItems(stats);
    }
    // The frame of the quick actions bar: surface fill, BORDER_DEFAULT at 15 % (light) or 22 %
    // (dark), corners of 14, the shadow colour at 4 % (light) or 25 % (dark), 2 down, blur 6.
    static BoxDecoration quickActionsDecoration(const SemanticColors &colors, bool isLight);

    // A tile, header action, card link or order row: pushes the route unchanged; an empty route
    // does nothing.
    // A quick action chip: goes to the route, replacing the location.
    Q_INVOKABLE void go(const QString &route);

protected:
    explicit LabRoleDashboardModel(QObject *parent = nullptr);
    bool readRecord(const QVariant &data) override;
    // The record's content, or nothing when the data is not this role's record.
    virtual std::optional<LabDashboardContent> read(const QVariant &data) const = 0;
    virtual QString ordersTitle() const = 0;

private:
    LabDashboardContent m_content;

    static BoxDecoration _quickActionsDecoration(const SemanticColors &colors, bool isLight);
    template <class Item> static QList<StatItemData> _toStatItems(const List<Item> &stats)
    {
        QList<StatItemData> out;
        for (const Item &item : stats)
            out.append({item->id, item->title, item->count, item->subtitle, item->colorToken, item->iconName,
                item->link});
        return out;
    }
};

// The lab administrator's dashboard: quick actions, orders, tests, sales and team, recent orders.
class LabAdminDashboardModel : public halvo::LabRoleDashboardModel {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit LabAdminDashboardModel(QObject *parent = nullptr);

protected:
    std::optional<LabDashboardContent> read(const QVariant &data) const override;
    QString ordersTitle() const override { return QStringLiteral("Orders"); }
};

// The lab assistant's dashboard: the same without the sales and team cards, its orders section
// titled "Orders Overview".
class LabAssistantDashboardModel : public halvo::LabRoleDashboardModel {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit LabAssistantDashboardModel(QObject *parent = nullptr);

protected:
    std::optional<LabDashboardContent> read(const QVariant &data) const override;
    QString ordersTitle() const override { return QStringLiteral("Orders Overview"); }
};

} // namespace halvo
