#pragma once

// The cards that sum a lab up on the administrator's and assistant's dashboards, as the values
// their views draw: the sales card (revenue and settlements, ways into the sales report and the
// settlements), the team card (members by role) and the recent orders with their status. Every
// link they show pushes a route of the lab.

#include "domain/roledashboard.h"
#include "shell/common/figures/reporttokens.h"

#include <QColor>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace halvo {

struct SalesCardData {
    Q_GADGET
    QML_VALUE_TYPE(salesCardData)
    Q_PROPERTY(QString revenue MEMBER revenue)
    Q_PROPERTY(QString pending MEMBER pending)
    Q_PROPERTY(QString settled MEMBER settled)
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(QColor warning MEMBER warning)
    Q_PROPERTY(QColor pendingFill MEMBER pendingFill)
    Q_PROPERTY(QColor settledFill MEMBER settledFill)
    Q_PROPERTY(QColor buttonFill MEMBER buttonFill)
    Q_PROPERTY(QColor buttonBorder MEMBER buttonBorder)
    Q_PROPERTY(halvo::AppIconData pendingIcon MEMBER pendingIcon)
    Q_PROPERTY(halvo::AppIconData settledIcon MEMBER settledIcon)
    Q_PROPERTY(halvo::AppIconData reportIcon MEMBER reportIcon)
    Q_PROPERTY(halvo::AppIconData settlementIcon MEMBER settlementIcon)
    Q_PROPERTY(halvo::AppIconData trailingIcon MEMBER trailingIcon)
    Q_PROPERTY(QString reportRoute MEMBER reportRoute)
    Q_PROPERTY(QString settlementsRoute MEMBER settlementsRoute)

public:
    QString revenue;
    QString pending;
    QString settled;
    QColor accent;
    QColor warning;
    QColor pendingFill;
    QColor settledFill;
    QColor buttonFill;
    QColor buttonBorder;
    AppIconData pendingIcon;
    AppIconData settledIcon;
    AppIconData reportIcon;
    AppIconData settlementIcon;
    AppIconData trailingIcon;
    QString reportRoute; // "View All →" and "Sales Report"
    QString settlementsRoute;

    static SalesCardData of(
        const dashboard::SalesStats &stats, const QString &labId, const ReportTokens &tokens);
    // The two buttons stand side by side from a window 600 wide; narrower, they are stacked.
    static bool _buttonsSideBySide(double windowWidth) { return windowWidth >= 600; }
    bool operator==(const SalesCardData &) const = default;
};

// One role of the team: tappable (pointing hand) only with a link.
struct RoleRowData {
    Q_GADGET
    QML_VALUE_TYPE(roleRowData)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString count MEMBER count)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(QColor iconFill MEMBER iconFill)
    Q_PROPERTY(QString link MEMBER link)
    Q_PROPERTY(bool tappable MEMBER tappable)

public:
    QString name;
    QString count;
    AppIconData icon;
    QColor color;
    QColor iconFill;
    QString link;
    bool tappable = false;

    static RoleRowData of(
        const dashboard::UserRoleStat &role, const ReportTokens &tokens, const ThemeData &theme);
    bool operator==(const RoleRowData &) const = default;
};

struct UserStatsCardData {
    Q_GADGET
    QML_VALUE_TYPE(userStatsCardData)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(QString activeText MEMBER activeText)
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(QColor activeFill MEMBER activeFill)
    Q_PROPERTY(QString usersRoute MEMBER usersRoute)
    Q_PROPERTY(bool hasRoles MEMBER hasRoles)
    Q_PROPERTY(QVariantList roles MEMBER roles)

public:
    QString subtitle; // "6 members · 1 inactive"
    QString activeText; // "5 active"
    QColor accent;
    QColor activeFill;
    QString usersRoute;
    bool hasRoles = false;
    QVariantList roles; // RoleRowData values, in the server's order

    // The icon of a role that names none.
    static constexpr const char *roleFallbackIcon = "user-round";
    static UserStatsCardData of(const dashboard::UserStats &stats, const QString &labId,
        const ReportTokens &tokens, const ThemeData &theme);
    bool operator==(const UserStatsCardData &) const = default;
};

// One recent order: avatar letter, name and amount, number and date, the urgent badge, the
// status pill; a tap pushes the order's page.
struct RecentOrderRowData {
    Q_GADGET
    QML_VALUE_TYPE(recentOrderRowData)
    Q_PROPERTY(QString avatarLetter MEMBER avatarLetter)
    Q_PROPERTY(QString patientName MEMBER patientName)
    Q_PROPERTY(QString amount MEMBER amount)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(bool urgent MEMBER urgent)
    Q_PROPERTY(QColor urgentColor MEMBER urgentColor)
    Q_PROPERTY(QColor urgentFill MEMBER urgentFill)
    Q_PROPERTY(QString statusLabel MEMBER statusLabel)
    Q_PROPERTY(QColor statusColor MEMBER statusColor)
    Q_PROPERTY(QColor statusFill MEMBER statusFill)
    Q_PROPERTY(QColor statusBorder MEMBER statusBorder)
    Q_PROPERTY(QColor avatarColor MEMBER avatarColor)
    Q_PROPERTY(QColor avatarFill MEMBER avatarFill)
    Q_PROPERTY(QString route MEMBER route)
    Q_PROPERTY(bool last MEMBER last)

public:
    QString avatarLetter;
    QString patientName;
    QString amount;
    QString detail; // "LO-1 · 05 Mar, 02:30 PM"
    bool urgent = false;
    QColor urgentColor;
    QColor urgentFill;
    QString statusLabel;
    QColor statusColor;
    QColor statusFill;
    QColor statusBorder;
    QColor avatarColor;
    QColor avatarFill;
    QString route;
    bool last = false; // no divider after it

    static RecentOrderRowData of(
        const dashboard::RecentOrder &order, const QString &labId, const ReportTokens &tokens);
    static QString _formatCurrency(double amount);
    // "dd MMM, hh:mm a" in en_US, the fields as read.
    static QString _formatDate(const DateTime &date);
    // Lower-cased, split at "_", each part's first letter upper-cased, joined by spaces.
    static QString _statusLabel(const QString &status);
    static QColor _statusColor(const QString &status, const SemanticColors &colors);
    // The name's first character upper-cased, "?" for an empty name.
    static QString _avatarLetter(const QString &patientName);
    bool operator==(const RecentOrderRowData &) const = default;
};

struct RecentOrdersData {
    Q_GADGET
    QML_VALUE_TYPE(recentOrdersData)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(QString ordersRoute MEMBER ordersRoute)
    Q_PROPERTY(QVariantList rows MEMBER rows)

public:
    QString subtitle; // "5 recent orders"
    QString ordersRoute;
    QVariantList rows; // RecentOrderRowData values, all of them

    static RecentOrdersData of(
        const List<dashboard::RecentOrder> &orders, const QString &labId, const ReportTokens &tokens);
    bool operator==(const RecentOrdersData &) const = default;
};

} // namespace halvo
