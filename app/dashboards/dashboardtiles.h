#pragma once

// The shared parts of the role dashboards on a lab's page: statistic tiles and their grid, the
// section header, the small tinted icon box and the quick actions bar, each as a value its view
// draws. Built in C++ from the dashboard record and the theme's tokens; the views only bind.
//
//   StatGridData grid = StatGridData::of(items, isDesktop, isTablet, tokens, theme);
//   StatGrid { grid: model.orderGrid; onNavigate: link => model.navigate(link) }     // QML

#include "domain/providerdashboard.h"
#include "domain/roledashboard.h"
#include "shell/common/figures/reporttokens.h"

#include <QColor>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

struct ThemeData;

// The data of one tile, as the server sends it.
using StatItemData = dashboard::StatItemFields;

// One tile as drawn: the icon box in the tile's colour, the count, title and subtitle, and the
// link a tap pushes (no tap handler without one).
struct StatTile {
    Q_GADGET
    QML_VALUE_TYPE(statTile)
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString countText MEMBER countText FINAL)
    Q_PROPERTY(QString subtitle MEMBER subtitle FINAL)
    Q_PROPERTY(bool hasSubtitle MEMBER hasSubtitle FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(QColor iconFill MEMBER iconFill FINAL)
    Q_PROPERTY(QColor iconBorder MEMBER iconBorder FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    Q_PROPERTY(QString link MEMBER link FINAL)
    Q_PROPERTY(bool tappable MEMBER tappable FINAL)

public:
    QString id;
    QString title;
    QString countText; // plain digits, no grouping
    QString subtitle;
    bool hasSubtitle = false;
    QColor color;
    QColor iconFill;
    QColor iconBorder;
    AppIconData icon;
    QString link;
    bool tappable = false;

    static StatTile of(const StatItemData &item, const ReportTokens &tokens, const ThemeData &theme);
    bool operator==(const StatTile &) const = default;
};

// A grid of tiles that takes only the height its rows need: no height at all without tiles.
struct StatGridData {
    Q_GADGET
    QML_VALUE_TYPE(statGridData)
    Q_PROPERTY(QVariantList tiles MEMBER tiles FINAL)
    Q_PROPERTY(int columns MEMBER columns FINAL)
    Q_PROPERTY(int rows MEMBER rows FINAL)
    Q_PROPERTY(int tileHeight MEMBER tileHeight FINAL)
    Q_PROPERTY(int spacing MEMBER spacing FINAL)
    Q_PROPERTY(int height MEMBER height FINAL)

public:
    QVariantList tiles; // StatTile values
    int columns = 2;
    int rows = 0;
    // 80 + 56 at a text scale of 1; Qt 6.4 has no user text scale.
    int tileHeight = 136;
    int spacing = 10;
    int height = 0;

    // Columns for n tiles: desktop (tested first) min(n, 4) from 2 tiles and 2 for one; tablet
    // min(3, n) (at least 1); mobile always 2.
    static int crossAxisCount(qsizetype n, bool isDesktop, bool isTablet);
    static StatGridData of(const QList<StatItemData> &items, bool isDesktop, bool isTablet,
        const ReportTokens &tokens, const ThemeData &theme);
    bool operator==(const StatGridData &) const = default;

private:
    static int _crossAxisCount(qsizetype n, bool isDesktop, bool isTablet);
};

// A section's title row: the title, a count badge when there is a subtitle, and the action on
// the right only when it has both a label and somewhere to lead.
struct SectionHeaderData {
    Q_GADGET
    QML_VALUE_TYPE(sectionHeaderData)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString subtitle MEMBER subtitle FINAL)
    Q_PROPERTY(bool hasSubtitle MEMBER hasSubtitle FINAL)
    Q_PROPERTY(QString actionLabel MEMBER actionLabel FINAL)
    Q_PROPERTY(QString actionRoute MEMBER actionRoute FINAL)
    Q_PROPERTY(bool showsAction MEMBER showsAction FINAL)
    Q_PROPERTY(QColor badgeFill MEMBER badgeFill FINAL)
    Q_PROPERTY(QColor actionColor MEMBER actionColor FINAL)

public:
    QString title;
    QString subtitle;
    bool hasSubtitle = false;
    QString actionLabel;
    QString actionRoute; // what the action pushes
    bool showsAction = false;
    QColor badgeFill;
    QColor actionColor;

    static SectionHeaderData of(const QString &title, const std::optional<QString> &subtitle,
        const QString &actionLabel, const QString &actionRoute, const ThemeData &theme);
    static bool actionShown(const QString &actionLabel, bool hasCallback)
    {
        return !actionLabel.isEmpty() && hasCallback;
    }
    bool operator==(const SectionHeaderData &) const = default;
};

// The small tinted square behind an icon.
struct MiniIconBoxLook {
    Q_GADGET
    QML_VALUE_TYPE(miniIconBoxLook)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(QColor fill MEMBER fill FINAL)
    Q_PROPERTY(QColor border MEMBER border FINAL)
    Q_PROPERTY(int size MEMBER size FINAL)

public:
    AppIconData icon;
    QColor color;
    QColor fill; // 12 % (light) or 20 % (dark)
    QColor border; // 20 % (light) or 30 % (dark)
    int size = 14;

    static MiniIconBoxLook of(const AppIconData &icon, const QColor &color, bool isLight, int size);
    bool operator==(const MiniIconBoxLook &) const = default;
};

// A container's frame: fill, border, corners and one shadow.
struct BoxDecoration {
    Q_GADGET
    QML_VALUE_TYPE(boxDecoration)
    Q_PROPERTY(QColor fill MEMBER fill FINAL)
    Q_PROPERTY(QColor border MEMBER border FINAL)
    Q_PROPERTY(int radius MEMBER radius FINAL)
    Q_PROPERTY(QColor shadow MEMBER shadow FINAL)
    Q_PROPERTY(int shadowOffset MEMBER shadowOffset FINAL)
    Q_PROPERTY(int shadowBlur MEMBER shadowBlur FINAL)

public:
    QColor fill;
    QColor border;
    int radius = 14;
    QColor shadow;
    int shadowOffset = 2;
    int shadowBlur = 6;

    bool operator==(const BoxDecoration &) const = default;
};

// One shortcut chip: a pill in the action's colour; a tap goes to the route (no push).
struct QuickActionChipData {
    Q_GADGET
    QML_VALUE_TYPE(quickActionChipData)
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(QColor fill MEMBER fill FINAL)
    Q_PROPERTY(QColor border MEMBER border FINAL)
    Q_PROPERTY(QString route MEMBER route FINAL)

public:
    QString id;
    QString label;
    AppIconData icon;
    QColor color;
    QColor fill; // 9 % (light) or 18 % (dark)
    QColor border; // 25 % (light) or 35 % (dark)
    QString route;

    // The chips' icon when the action names none.
    static constexpr const char *defaultIconName = "link";
    static QuickActionChipData of(const QuickAction &action, bool isLight, const ThemeData &theme);
    bool operator==(const QuickActionChipData &) const = default;
};

// The bar of shortcuts: a leading "Quick Actions" label except on mobile, then the chips in a
// row that scrolls sideways; smaller spacing and chips on mobile.
struct QuickActionsBarData {
    Q_GADGET
    QML_VALUE_TYPE(quickActionsBarData)
    Q_PROPERTY(QVariantList chips MEMBER chips FINAL)
    Q_PROPERTY(bool isMobile MEMBER isMobile FINAL)
    Q_PROPERTY(bool showsLabel MEMBER showsLabel FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(halvo::MiniIconBoxLook labelIcon MEMBER labelIcon FINAL)
    Q_PROPERTY(halvo::BoxDecoration decoration MEMBER decoration FINAL)
    Q_PROPERTY(int horizontalPadding MEMBER horizontalPadding FINAL)
    Q_PROPERTY(int verticalPadding MEMBER verticalPadding FINAL)
    Q_PROPERTY(int chipHorizontalPadding MEMBER chipHorizontalPadding FINAL)
    Q_PROPERTY(int chipVerticalPadding MEMBER chipVerticalPadding FINAL)
    Q_PROPERTY(int chipIconSize MEMBER chipIconSize FINAL)
    Q_PROPERTY(int chipTextSize MEMBER chipTextSize FINAL)

public:
    QVariantList chips; // QuickActionChipData values, in the server's order
    bool isMobile = false;
    bool showsLabel = true;
    QString label = QStringLiteral("Quick Actions");
    MiniIconBoxLook labelIcon;
    BoxDecoration decoration;
    int horizontalPadding = 12;
    int verticalPadding = 10;
    int chipHorizontalPadding = 10;
    int chipVerticalPadding = 5;
    int chipIconSize = 12;
    int chipTextSize = 11;

    static QuickActionsBarData of(const List<QuickAction> &actions, bool isLight, bool isMobile,
        const BoxDecoration &decoration, const ThemeData &theme);
    bool operator==(const QuickActionsBarData &) const = default;
};

} // namespace halvo
