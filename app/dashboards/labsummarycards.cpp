/*
 * Builds the finished values of the sales card, the team card and the recent orders card: texts,
 * colours, icons and routes, so that a view has nothing left to compute. The card builders for
 * team and recent orders make one row per entry and pass the rows on as a variant list. Fills are
 * the full colour at a low opacity, stronger on a dark theme than on a light one. The colours are
 * fixed when a value is built, so a change of theme needs a new call of the builder.
 */
#include "dashboards/labsummarycards.h"

#include "backend/apipath.h"
#include "backend/helpers/datehelper.h"
#include "shell/common/figures/figureformat.h"
#include "shell/common/variantlist.h"
#include "shell/icons/iconhelper.h"
#include "shell/routing/routelocation.h"
#include "shell/theme/colorhelper.h"

namespace halvo {

SalesCardData SalesCardData::of(
    const dashboard::SalesStats &stats, const QString &labId, const ReportTokens &tokens)
{
    SalesCardData card;
    card.revenue = figures::formatMoney(stats->revenue);
    card.pending = figures::formatMoney(stats->pendingSettlements);
    card.settled = figures::formatMoney(stats->completedSettlements);
    card.accent = tokens.colors.accent;
    card.warning = tokens.colors.warning;
    // One tint serves the pending, settled and button fills, so they stay equally strong on a
    // given theme; the button's border keeps 0.25 on both.
    const double tint = tokens.light ? 0.08 : 0.14;
    card.pendingFill = withOpacity(card.warning, tint);
    card.settledFill = withOpacity(card.accent, tint);
    card.buttonFill = withOpacity(card.accent, tint);
    card.buttonBorder = withOpacity(card.accent, 0.25);
    card.pendingIcon = lucideIcon("clock");
    card.settledIcon = lucideIcon("circle-check-big");
    card.reportIcon = lucideIcon("file-text");
    card.settlementIcon = lucideIcon("wallet");
    card.trailingIcon = lucideIcon("chevron-right");
    card.reportRoute = labRoute(labId, QStringLiteral("/reports/sales"));
    card.settlementsRoute = labRoute(labId, QStringLiteral("/settlements"));
    return card;
}

RoleRowData RoleRowData::of(
    const dashboard::UserRoleStat &role, const ReportTokens &tokens, const ThemeData &theme)
{
    RoleRowData row;
    row.name = role->name;
    row.count = QString::number(role->count);
    row.color = ColorHelper::parseColor(role->colorToken.value_or(QString()), theme);
    row.iconFill = withOpacity(row.color, tokens.light ? 0.12 : 0.20);
    // The fallback icon covers only a role that names no icon; a name that is present goes to
    // IconHelper as it is.
    row.icon = role->iconName ? AppIconData(IconHelper::getLucideIcon(role->iconName))
                              : lucideIcon(UserStatsCardData::roleFallbackIcon);
    row.link = role->link.value_or(QString());
    // A role with an unset or empty link still gets its row, but the row does not react to taps,
    // so no empty route is pushed from it.
    row.tappable = !row.link.isEmpty();
    return row;
}

UserStatsCardData UserStatsCardData::of(const dashboard::UserStats &stats, const QString &labId,
    const ReportTokens &tokens, const ThemeData &theme)
{
    UserStatsCardData card;
    // The three counts are taken from the statistics as given and not derived from one another.
    // With 12 users, 2 inactive and 10 active the card reads "12 members · 2 inactive" and "10
    // active".
    card.subtitle = QString::number(stats->totalUsers) + QStringLiteral(" members \u00b7 ")
        + QString::number(stats->inactive) + QStringLiteral(" inactive");
    card.activeText = QString::number(stats->active) + QStringLiteral(" active");
    card.accent = tokens.colors.accent;
    card.activeFill = withOpacity(card.accent, tokens.light ? 0.10 : 0.16);
    card.usersRoute = labRoute(labId, QStringLiteral("/users"));
    QList<RoleRowData> roles;
    for (const dashboard::UserRoleStat &role : stats->roles)
        roles.append(RoleRowData::of(role, tokens, theme));
    card.hasRoles = !roles.isEmpty();
    card.roles = variantList(roles);
    return card;
}

QString RecentOrderRowData::_formatCurrency(double amount)
{
    return figures::formatMoney(amount);
}

QString RecentOrderRowData::formatCurrency(double amount)
{
    return _formatCurrency(amount);
}

QString RecentOrderRowData::_formatDate(const DateTime &date)
{
    // The pattern has a 12-hour clock and no year: 5 March at 14:30 starts "05 Mar, 02:30",
    // followed by the afternoon marker.
    return DateHelper::formatWallClock(date, QStringLiteral("dd MMM, hh:mm a"));
}

QString RecentOrderRowData::formatDate(const DateTime &date)
{
    return _formatDate(date);
}

// Makes a readable label from the server's constant by lowering it, splitting at underscores and
// raising each first letter: "CONFIRMATION_PENDING" becomes "Confirmation Pending". Doubled
// underscores leave an empty part, which must be skipped because it has no first character; it
// still adds a space when the parts are joined.
QString RecentOrderRowData::statusLabelOf(const QString &status)
{
    QStringList parts = status.toLower().split(QLatin1Char('_'));
    for (QString &part : parts)
        if (!part.isEmpty())
            part[0] = part.at(0).toUpper();
    return parts.join(QLatin1Char(' '));
}

QColor RecentOrderRowData::_statusColor(const QString &status, const SemanticColors &colors)
{
    // Upper-casing makes the comparison ignore case. A status not listed below gets the muted
    // colour, while statusLabelOf still gives it a label, so a new status needs a line here only
    // to have its own colour.
    const QString key = status.toUpper();
    if (key == u"CONFIRMED" || key == u"COMPLETED")
        return colors.accent;
    if (key == u"CONFIRMATION_PENDING" || key == u"IN_PROGRESS")
        return colors.warning;
    if (key == u"CANCELLED")
        return colors.error;
    return colors.textMuted;
}

QColor RecentOrderRowData::statusColorOf(const QString &status, const SemanticColors &colors)
{
    return _statusColor(status, colors);
}

QString RecentOrderRowData::avatarLetterOf(const QString &patientName)
{
    // An empty name has no first character to read, so it gets a question mark; "ana" gives "A".
    if (patientName.isEmpty())
        return QStringLiteral("?");
    // A character outside the basic plane is two code units; keep both.
    const qsizetype length = patientName.at(0).isHighSurrogate() && patientName.size() > 1 ? 2 : 1;
    return patientName.left(length).toUpper();
}

RecentOrderRowData RecentOrderRowData::of(
    const dashboard::RecentOrder &order, const QString &labId, const ReportTokens &tokens)
{
    RecentOrderRowData row;
    row.avatarLetter = avatarLetterOf(order->patientName);
    row.patientName = order->patientName;
    row.amount = _formatCurrency(order->amount);
    row.detail = order->orderNumber + QStringLiteral(" \u00b7 ") + _formatDate(order->orderDate);
    // An unset flag counts as not urgent. The urgent colours are filled in either way, so the flag
    // alone tells whether the mark applies.
    row.urgent = order->isUrgent.value_or(false);
    row.urgentColor = tokens.colors.error;
    row.urgentFill = withOpacity(row.urgentColor, tokens.light ? 0.10 : 0.15);
    row.statusLabel = statusLabelOf(order->status);
    row.statusColor = _statusColor(order->status, tokens.colors);
    row.statusFill = withOpacity(row.statusColor, tokens.light ? 0.10 : 0.15);
    row.statusBorder = withOpacity(row.statusColor, 0.25);
    row.avatarColor = tokens.colors.primary;
    row.avatarFill = withOpacity(row.avatarColor, tokens.light ? 0.12 : 0.20);
    row.route = labRoute(labId, QStringLiteral("/orders/") + apipath::segment(order->id));
    return row;
}

RecentOrdersData RecentOrdersData::of(
    const List<dashboard::RecentOrder> &orders, const QString &labId, const ReportTokens &tokens)
{
    RecentOrdersData card;
    // This counts the orders handed in, not all orders of the lab.
    card.subtitle = QString::number(orders.size()) + QStringLiteral(" recent orders");
    card.ordersRoute = labRoute(labId, QStringLiteral("/orders"));
    QList<RecentOrderRowData> rows;
    for (const dashboard::RecentOrder &order : orders)
        rows.append(RecentOrderRowData::of(order, labId, tokens));
    // The last row is known only after the loop, and last() must not be called on an empty list.
    // The flag has to be set before variantList builds the card's rows from these values.
    if (!rows.isEmpty())
        rows.last().last = true;
    card.rows = variantList(rows);
    return card;
}

} // namespace halvo
