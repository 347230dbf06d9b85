/*
 * Turns the record of a lab role into the sections, tiles, texts and routes that the page draws.
 * readRecord has the subclass's read map its own record type onto the common LabDashboardContent
 * and stores the result. The getters then build their values from that content and the current
 * theme at each call. A section whose part of the content is unset is hidden, and its getter falls
 * back to an empty default. The assistant's read leaves sales and team unset, so the shared code
 * drops both without asking for the role.
 */
#include "dashboards/labroledashboardmodel.h"

#include "shell/routing/routelocation.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

namespace halvo {

using namespace dashboard;

// salesButtonsSideBySide depends on mediaWidth() but announces its changes through contentChanged.
// Without this signal-to-signal link a binding would keep the arrangement of the former width.
LabRoleDashboardModel::LabRoleDashboardModel(QObject *parent)
    : RoleDashboardModel(parent)
{
    // The sales card's buttons follow the media's width.
    connect(this, &RoleDashboardModel::mediaChanged, this, &RoleDashboardModel::contentChanged);
}

bool LabRoleDashboardModel::readRecord(const QVariant &data)
{
    const std::optional<LabDashboardContent> content = read(data);
    // The content is replaced on a refused record too, so the sections of an earlier record do not
    // stay on the page. The caller learns of the refusal only from the return value.
    m_content = content.value_or(LabDashboardContent());
    return content.has_value();
}

bool LabRoleDashboardModel::showsQuickActions() const
{
    // An unset list and an empty one both hide the bar. Orders and tests differ: they show as soon
    // as their statistics exist, even with a total of 0.
    return m_content.quickActions && !m_content.quickActions->isEmpty();
}

BoxDecoration LabRoleDashboardModel::_quickActionsDecoration(const SemanticColors &colors, bool isLight)
{
    BoxDecoration d;
    d.fill = colors.surface;
    d.border = withOpacity(colors.border, isLight ? 0.15 : 0.22);
    d.radius = 14;
    d.shadow = withOpacity(colors.shadow, isLight ? 0.04 : 0.25);
    d.shadowOffset = 2;
    d.shadowBlur = 6;
    return d;
}

BoxDecoration LabRoleDashboardModel::quickActionsDecoration(const SemanticColors &colors, bool isLight)
{
    return _quickActionsDecoration(colors, isLight);
}

QuickActionsBarData LabRoleDashboardModel::quickActionsBar() const
{
    const ThemeData &theme = ThemeController::instance()->current();
    const ReportTokens t = ReportTokens::of(theme);
    return QuickActionsBarData::of(m_content.quickActions.value_or(List<QuickAction>()), t.light, isMobile(),
        _quickActionsDecoration(t.colors, t.light), theme);
}

SectionHeaderData LabRoleDashboardModel::ordersHeader() const
{
    // The star unwraps the optional and the arrow reaches into the statistics. With 42 orders the
    // header reads "42 total", without statistics "0 total".
    const qint64 total = m_content.orderStats ? (*m_content.orderStats)->totalOrders : 0;
    return SectionHeaderData::of(ordersTitle(), QString::number(total) + QStringLiteral(" total"),
        QStringLiteral("View all"), labRoute(labId(), QStringLiteral("/orders")),
        ThemeController::instance()->current());
}

StatGridData LabRoleDashboardModel::orderGrid() const
{
    const ThemeData &theme = ThemeController::instance()->current();
    return StatGridData::of(
        m_content.orderStats ? _toStatItems((*m_content.orderStats)->stats) : QList<StatItemData>(),
        isDesktop(), isTablet(), ReportTokens::of(theme), theme);
}

SectionHeaderData LabRoleDashboardModel::testsHeader() const
{
    const qint64 total = m_content.testStats ? (*m_content.testStats)->totalTests : 0;
    return SectionHeaderData::of(QStringLiteral("Tests"), QString::number(total) + QStringLiteral(" total"),
        QStringLiteral("View all"), labRoute(labId(), QStringLiteral("/tests")),
        ThemeController::instance()->current());
}

StatGridData LabRoleDashboardModel::testGrid() const
{
    const ThemeData &theme = ThemeController::instance()->current();
    return StatGridData::of(
        m_content.testStats ? _toStatItems((*m_content.testStats)->stats) : QList<StatItemData>(),
        isDesktop(), isTablet(), ReportTokens::of(theme), theme);
}

SalesCardData LabRoleDashboardModel::salesCard() const
{
    return SalesCardData::of(m_content.salesStats.value_or(SalesStats()), labId(), tokens());
}

UserStatsCardData LabRoleDashboardModel::teamCard() const
{
    const ThemeData &theme = ThemeController::instance()->current();
    return UserStatsCardData::of(
        m_content.userStats.value_or(UserStats()), labId(), ReportTokens::of(theme), theme);
}

bool LabRoleDashboardModel::showsRecentOrders() const
{
    return m_content.recentOrders && !m_content.recentOrders->isEmpty();
}

RecentOrdersData LabRoleDashboardModel::recentOrders() const
{
    return RecentOrdersData::of(m_content.recentOrders.value_or(List<RecentOrder>()), labId(), tokens());
}

QStringList LabRoleDashboardModel::sections() const
{
    // Sales and team are listed separately although they share one section of the page. An
    // assistant's record with all its parts filled gives quickActions, orders, tests,
    // recentOrders.
    QStringList out;
    if (showsQuickActions())
        out << QStringLiteral("quickActions");
    if (showsOrders())
        out << QStringLiteral("orders");
    if (showsTests())
        out << QStringLiteral("tests");
    if (showsSales())
        out << QStringLiteral("sales");
    if (showsTeam())
        out << QStringLiteral("team");
    if (showsRecentOrders())
        out << QStringLiteral("recentOrders");
    return out;
}

void LabRoleDashboardModel::go(const QString &route)
{
    if (!route.isEmpty() && router())
        router()->go(route);
}

LabAdminDashboardModel::LabAdminDashboardModel(QObject *parent)
    : LabRoleDashboardModel(parent)
{
}

std::optional<LabDashboardContent> LabAdminDashboardModel::read(const QVariant &data) const
{
    // The type must match exactly. QVariant::value would return a default-constructed record for a
    // foreign type, which could pass for a real one; nothing returned here makes readRecord report
    // failure.
    if (data.metaType() != QMetaType::fromType<LabAdminDashboardData>())
        return std::nullopt;
    const auto record = data.value<LabAdminDashboardData>();
    // The values are matched to the fields of LabDashboardContent by position, so a field added or
    // moved there must be followed here and in the assistant's read.
    return LabDashboardContent{record->orderStats, record->testStats, record->salesStats, record->userStats,
        record->recentOrders, record->quickActions};
}

LabAssistantDashboardModel::LabAssistantDashboardModel(QObject *parent)
    : LabRoleDashboardModel(parent)
{
}

std::optional<LabDashboardContent> LabAssistantDashboardModel::read(const QVariant &data) const
{
    if (data.metaType() != QMetaType::fromType<LabAssistantDashboardData>())
        return std::nullopt;
    const auto record = data.value<LabAssistantDashboardData>();
    // The two empty values stand in the places of salesStats and userStats, which makes
    // showsSales, showsTeam and so showsSalesAndTeam false.
    return LabDashboardContent{record->orderStats, record->testStats, std::nullopt, std::nullopt,
        record->recentOrders, record->quickActions};
}

} // namespace halvo
