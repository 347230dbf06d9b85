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
    Q_PROPERTY(QString revenue MEMBER revenue FINAL)
    Q_PROPERTY(QString pending MEMBER pending FINAL)
    Q_PROPERTY(QString settled MEMBER settled FINAL)
    Q_PROPERTY(QColor accent MEMBER accent FINAL)
    Q_PROPERTY(QColor warning MEMBER warning FINAL)
    Q_PROPERTY(QColor pendingFill MEMBER pendingFill FINAL)
    Q_PROPERTY(QColor settledFill MEMBER settledFill FINAL)
    Q_PROPERTY(QColor buttonFill MEMBER buttonFill FINAL)
    Q_PROPERTY(QColor buttonBorder MEMBER buttonBorder FINAL)
    Q_PROPERTY(halvo::AppIconData pendingIcon MEMBER pendingIcon FINAL)
    Q_PROPERTY(halvo::AppIconData settledIcon MEMBER settledIcon FINAL)
    Q_PROPERTY(halvo::AppIconData reportIcon MEMBER reportIcon FINAL)
    Q_PROPERTY(halvo::AppIconData settlementIcon MEMBER settlementIcon FINAL)
    Q_PROPERTY(halvo::AppIconData trailingIcon MEMBER trailingIcon FINAL)
    Q_PROPERTY(QString reportRoute MEMBER reportRoute FINAL)
    Q_PROPERTY(QString settlementsRoute MEMBER settlementsRoute FINAL)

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
    // The two buttons stand side by side from a media 600 wide; narrower, they are stacked.
    static bool buttonsSideBySide(double width) { return width >= 600; }
    bool operator==(const SalesCardData &) const = default;
};

// One role of the team: tappable (pointing hand) only with a link.
struct RoleRowData {
    Q_GADGET
    QML_VALUE_TYPE(roleRowData)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString count MEMBER count FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(QColor iconFill MEMBER iconFill FINAL)
    Q_PROPERTY(QString link MEMBER link FINAL)
    Q_PROPERTY(bool tappable MEMBER tappable FINAL)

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
    Q_PROPERTY(QString subtitle MEMBER subtitle FINAL)
    Q_PROPERTY(QString activeText MEMBER activeText FINAL)
    Q_PROPERTY(QColor accent MEMBER accent FINAL)
    Q_PROPERTY(QColor activeFill MEMBER activeFill FINAL)
    Q_PROPERTY(QString usersRoute MEMBER usersRoute FINAL)
    Q_PROPERTY(bool hasRoles MEMBER hasRoles FINAL)
    Q_PROPERTY(QVariantList roles MEMBER roles FINAL)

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
    Q_PROPERTY(QString avatarLetter MEMBER avatarLetter FINAL)
    Q_PROPERTY(QString patientName MEMBER patientName FINAL)
    Q_PROPERTY(QString amount MEMBER amount FINAL)
    Q_PROPERTY(QString detail MEMBER detail FINAL)
    Q_PROPERTY(bool urgent MEMBER urgent FINAL)
    Q_PROPERTY(QColor urgentColor MEMBER urgentColor FINAL)
    Q_PROPERTY(QColor urgentFill MEMBER urgentFill FINAL)
    Q_PROPERTY(QString statusLabel MEMBER statusLabel FINAL)
    Q_PROPERTY(QColor statusColor MEMBER statusColor FINAL)
    Q_PROPERTY(QColor statusFill MEMBER statusFill FINAL)
    Q_PROPERTY(QColor statusBorder MEMBER statusBorder FINAL)
    Q_PROPERTY(QColor avatarColor MEMBER avatarColor FINAL)
    Q_PROPERTY(QColor avatarFill MEMBER avatarFill FINAL)
    Q_PROPERTY(QString route MEMBER route FINAL)
    Q_PROPERTY(bool last MEMBER last FINAL)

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
    static QString formatCurrency(double amount);
    // "dd MMM, hh:mm a" in en_US, the fields as read.
    static QString formatDate(const DateTime &date);
    // Lower-cased, split at "_", each part's first letter upper-cased, joined by spaces.
    static QString statusLabelOf(const QString &status);
    static QColor statusColorOf(const QString &status, const SemanticColors &colors);
    // The name's first character upper-cased, "?" for an empty name.
    static QString avatarLetterOf(const QString &patientName);
    bool operator==(const RecentOrderRowData &) const = default;

private:
    static QString _formatCurrency(double amount);
    static QString _formatDate(const DateTime &date);
    static QColor _statusColor(const QString &status, const SemanticColors &colors);
};

struct RecentOrdersData {
    Q_GADGET
    QML_VALUE_TYPE(recentOrdersData)
    Q_PROPERTY(QString subtitle MEMBER subtitle FINAL)
    Q_PROPERTY(QString ordersRoute MEMBER ordersRoute FINAL)
    Q_PROPERTY(QVariantList rows MEMBER rows FINAL)

public:
    QString subtitle; // "5 recent orders"
    QString ordersRoute;
    QVariantList rows; // RecentOrderRowData values, all of them

    static RecentOrdersData of(
        const List<dashboard::RecentOrder> &orders, const QString &labId, const ReportTokens &tokens);
    bool operator==(const RecentOrdersData &) const = default;
};

} // namespace halvo
