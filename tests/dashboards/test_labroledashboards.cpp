// The lab administrator's and assistant's dashboards without a window: the grid's columns, the
// tiles, the quick actions, the summary cards' texts and colours, which sections each record
// shows and where every tap leads.
#include "dashboards/dashboardtiles.h"
#include "dashboards/labroledashboardmodel.h"
#include "dashboards/labsummarycards.h"
#include "domain/labdashboard.h"
#include "shell/icons/iconhelper.h"
#include "shell/routing/router.h"
#include "shell/routing/routetable.h"
#include "shell/theme/colorhelper.h"
#include "shell/theme/themecontroller.h"

#include "fakebackend.h"

#include <QtTest>

using namespace halvo;
using namespace halvo::dashboard;
using Json = nlohmann::ordered_json;

namespace {

// Read from the controller again at each call, so an expectation computed after setChoice()
// follows the newly chosen theme.
const ThemeData &theme()
{
    return ThemeController::instance()->current();
}

// Takes a fixture the whole way from file text through the JSON parser to the typed answer.
// Json::parse() throws on malformed text, so a broken fixture ends the test with an exception
// instead of a failed comparison.
LabDashboardResponse document(const QString &fixture)
{
    return LabDashboardResponse::fromJson(Json::parse(test::readFixture(fixture).toStdString()));
}

// The variant carries the record's C++ type as well as its data. The model depends on that type:
// wrongRecordShowsNothing() hands an admin model the assistant's record and gets nothing shown.
QVariant adminRecord(const Json &data)
{
    return QVariant::fromValue(LabAdminDashboardData::fromJson(data));
}

QVariant assistantRecord(const Json &data)
{
    return QVariant::fromValue(LabAssistantDashboardData::fromJson(data));
}

// Picks the record type by asking the parsed answer for each role in turn. The record is copied
// into the variant while the answer is still alive, so the result doesn't depend on this
// function's locals. An answer with neither record gives an invalid variant, which a model treats
// as having no record.
QVariant fixtureRecord(const QString &fixture)
{
    const LabDashboardResponse answer = document(fixture);
    if (const auto *admin = answer.dashboardAs<LabAdminDashboardData>())
        return QVariant::fromValue(*admin);
    if (const auto *assistant = answer.dashboardAs<LabAssistantDashboardData>())
        return QVariant::fromValue(*assistant);
    return {};
}

// The grid keeps its tiles as variants. An index past the end fails in at(), while a variant of
// another type would come back as a default-made tile, so a surprising empty tile points to a type
// mismatch.
StatTile tileAt(const StatGridData &grid, int i)
{
    return grid.tiles.at(i).value<StatTile>();
}

// Builds the model for one role, on a desktop unless told otherwise. The lab id L1 set here is why
// the expected routes start with /labs/L1. The two layout flags are set separately, and mobile
// means both are false.
std::unique_ptr<LabRoleDashboardModel> model(
    bool admin, const QVariant &data, bool desktop = true, bool tablet = false)
{
    std::unique_ptr<LabRoleDashboardModel> m;
    if (admin)
        m = std::make_unique<LabAdminDashboardModel>();
    else
        m = std::make_unique<LabAssistantDashboardModel>();
    m->setData(data);
    m->setLabId(QStringLiteral("L1"));
    m->setIsDesktop(desktop);
    m->setIsTablet(tablet);
    return m;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot named with _data fills the table for the
// test of the same name, which then runs once per row. The column names passed to addColumn() must
// match the QFETCH variables, in name and type.
class LabRoleDashboardsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test and each data row, also when a comparison failed and
    // returned early. tiles() leaves the dark theme set, so without this reset its next row would
    // check the light opacities against a dark theme.
    void cleanup() { ThemeController::instance()->setChoice(int(ThemeState::light)); }

    // The column count follows the number of items within bounds set by the layout: 2 to 4 on a
    // desktop, 1 to 3 on a tablet and a fixed 2 on mobile. Rows are the items divided by the
    // columns, rounded up, so 7 items on a desktop give 4 columns and 2 rows.
    void gridColumns_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::newRow("desktop 1") << true << false << 1 << 2 << 1;
        QTest::newRow("desktop 2") << true << false << 2 << 2 << 1;
        QTest::newRow("desktop 3") << true << false << 3 << 3 << 1;
        QTest::newRow("desktop 4") << true << false << 4 << 4 << 1;
        QTest::newRow("desktop 7") << true << false << 7 << 4 << 2;
        QTest::newRow("desktop and tablet is desktop") << true << true << 3 << 3 << 1;
        QTest::newRow("tablet 1") << false << true << 1 << 1 << 1;
        QTest::newRow("tablet 2") << false << true << 2 << 2 << 1;
        QTest::newRow("tablet 5") << false << true << 5 << 3 << 2;
        QTest::newRow("mobile 1") << false << false << 1 << 2 << 1;
        QTest::newRow("mobile 6") << false << false << 6 << 2 << 3;
        // With no items the column count stays at its lower bound, 2 or 1, and does not drop to 0;
        // only the row count becomes 0.
        QTest::newRow("desktop empty") << true << false << 0 << 2 << 0;
        QTest::newRow("tablet empty") << false << true << 0 << 1 << 0;
    }
    void gridColumns()
    {
        QFETCH(bool, desktop);
        QFETCH(bool, tablet);
        QFETCH(int, items);
        QFETCH(int, columns);
        QFETCH(int, rows);
        // The rule is checked on its own first and then through the finished grid, so a failure
        // tells whether the rule or the grid's use of it changed.
        QCOMPARE(StatGridData::crossAxisCount(items, desktop, tablet), columns);
        QList<StatItemData> list;
        for (int i = 0; i < items; ++i)
            list.append({QString::number(i), QStringLiteral("T"), i});
        const StatGridData grid = StatGridData::of(list, desktop, tablet, ReportTokens::current(), theme());
        QCOMPARE(grid.columns, columns);
        QCOMPARE(grid.rows, rows);
        QCOMPARE(grid.tiles.size(), items);
        // For 7 tiles on a desktop the height is 2 * 136 + 10 = 282, and for 6 on mobile 3 * 136 +
        // 2 * 10 = 428. The case of no rows is split off because the formula would give -10.
        QCOMPARE(grid.tileHeight, 136);
        // Rows of 136 with 10 between them; an empty grid takes no space.
        QCOMPARE(grid.height, rows == 0 ? 0 : rows * 136 + (rows - 1) * 10);
    }

    // Each row holds only the fields that vary, as JSON text, and the values the tile should end
    // up with. The icon and colour columns hold names, which tiles() resolves itself because the
    // real colour depends on the theme.
    void tiles_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("link");
        const auto row = [](const char *name, const Json &item, const char *count, const char *subtitle,
                             const char *icon, const char *color, const char *link) {
            QTest::newRow(name) << QByteArray::fromStdString(item.dump()) << count << subtitle << icon
                                << color << link;
        };
        row("full",
            {{"count", 12345}, {"subtitle", "orders"}, {"iconName", "clock"}, {"colorToken", "WARNING"},
                {"link", "/labs/L1/orders?status=NEW&x=1"}},
            "12345", "orders", "clock", "WARNING", "/labs/L1/orders?status=NEW&x=1");
        // Leaving out the optional fields gives no subtitle, no link and the icon
        // layout-dashboard. The colour stays empty and ends as the theme's primary colour.
        row("nothing optional", {{"count", 0}}, "0", "", "layout-dashboard", "", "");
        // An empty link counts the same as a missing one: the key is there, but the tile must not
        // react to a tap.
        row("empty link is not tappable", {{"count", 3}, {"link", ""}}, "3", "", "layout-dashboard", "", "");
        // An unknown icon name is treated differently from a missing one: it shows help-circle,
        // not layout-dashboard. An unknown colour falls back to primary, as a missing one does.
        row("unknown icon and colour",
            {{"count", 1}, {"iconName", "no-such-icon"}, {"colorToken", "not a colour"}}, "1", "",
            "no-such-icon", "not a colour", "");
        row("hexadecimal colour", {{"count", 7}, {"colorToken", "#2F80ED"}}, "7", "", "layout-dashboard",
            "#2F80ED", "");
        row("count absent", Json::object(), "0", "", "layout-dashboard", "", "");
    }
    void tiles()
    {
        QFETCH(QByteArray, item);
        QFETCH(QString, count);
        QFETCH(QString, subtitle);
        QFETCH(QString, icon);
        QFETCH(QString, color);
        QFETCH(QString, link);
        Json json = Json::parse(item.toStdString());
        // The id and title are the same for each row, so they are added here and not repeated in
        // the table.
        json["id"] = "t1";
        json["title"] = "Waiting";
        // Goes through the same conversion the model uses, from the parsed record to the plain
        // item, so a field dropped on the way shows up in the tile checks below.
        const QList<StatItemData> items
            = LabRoleDashboardModel::toStatItems(List<OrderStatItem>{OrderStatItem::fromJson(json)});
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.at(0).id, QStringLiteral("t1"));
        const ReportTokens tokens = ReportTokens::current();
        const StatTile tile = StatTile::of(items.at(0), tokens, theme());
        QCOMPARE(tile.title, QStringLiteral("Waiting"));
        QCOMPARE(tile.countText, count);
        QCOMPARE(tile.subtitle, subtitle);
        QCOMPARE(tile.hasSubtitle, !subtitle.isEmpty());
        QCOMPARE(tile.icon, AppIconData(IconHelper::getLucideIcon(icon)));
        // Pins the fallback by name. The comparison above resolves the same unknown name on both
        // sides and could not tell which icon it ended in.
        if (icon == u"no-such-icon")
            QCOMPARE(tile.icon, AppIconData(IconHelper::getLucideIcon(QStringLiteral("help-circle"))));
        // The expected colour comes from the same parser the tile relies on, so this checks that
        // the token reaches it. What a missing or unknown token turns into is pinned separately,
        // as the primary colour.
        const QColor expected = ColorHelper::parseColor(color, theme());
        QCOMPARE(tile.color, expected);
        if (color.isEmpty() || color == u"not a colour")
            QCOMPARE(tile.color, theme().colorScheme.primary);
        // In the light theme the icon's background is the tile's colour at 10 percent and its
        // border the same colour at 20 percent. The dark theme raises the background to 15
        // percent, checked at the end.
        QCOMPARE(tile.iconFill, withOpacity(expected, 0.10));
        QCOMPARE(tile.iconBorder, withOpacity(expected, 0.20));
        QCOMPARE(tile.link, link);
        QCOMPARE(tile.tappable, !link.isEmpty());

        // A tile holds colours worked out when it was made, so after the switch it has to be built
        // again, with the tokens and theme read anew.
        ThemeController::instance()->setChoice(int(ThemeState::dark));
        const StatTile dark = StatTile::of(items.at(0), ReportTokens::current(), theme());
        QCOMPARE(dark.iconFill, withOpacity(ColorHelper::parseColor(color, theme()), 0.15));
    }

    // The action needs both a label and somewhere to go. The flag given to actionShown() stands
    // for having a route, and of() reaches the same answer from the route itself: an empty one
    // hides the action even though the label is set.
    void sectionHeaderAction()
    {
        QVERIFY(SectionHeaderData::actionShown(QStringLiteral("View all"), true));
        QVERIFY(!SectionHeaderData::actionShown(QStringLiteral("View all"), false));
        QVERIFY(!SectionHeaderData::actionShown(QString(), true));
        const SectionHeaderData withRoute = SectionHeaderData::of(QStringLiteral("Orders"),
            QStringLiteral("3 total"), QStringLiteral("View all"), "/labs/L1/orders", theme());
        QVERIFY(withRoute.showsAction);
        QVERIFY(withRoute.hasSubtitle);
        // A missing subtitle is passed as nullopt, and hasSubtitle then tells the header to leave
        // that line out.
        const SectionHeaderData noRoute = SectionHeaderData::of(
            QStringLiteral("Orders"), std::nullopt, QStringLiteral("View all"), QString(), theme());
        QVERIFY(!noRoute.showsAction);
        QVERIFY(!noRoute.hasSubtitle);
    }

    void quickActions()
    {
        // The three actions cover the three ways to fill a chip: icon and colour both given, an
        // icon name nobody knows, and neither given. The outer braces make a JSON array because
        // their elements are objects and not pairs that start with a string.
        const Json actions = {{{"id", "a"}, {"label", "Orders"}, {"colorToken", "INFO"},
                                  {"iconName", "clock"}, {"route", "/labs/L1/orders"}},
            {{"id", "b"}, {"label", "Odd"}, {"iconName", "no-such-icon"}, {"route", "/labs/L1/nowhere"}},
            {{"id", "c"}, {"label", "Plain"}, {"route", "/labs/L1/tests"}}};
        const auto m = model(true, adminRecord({{"quickActions", actions}}), false, true);
        QVERIFY(m->showsQuickActions());
        QuickActionsBarData bar = m->quickActionsBar();
        QVERIFY(bar.showsLabel);
        QCOMPARE(bar.label, QStringLiteral("Quick Actions"));
        QCOMPARE(bar.labelIcon.color, ReportTokens::current().colors.accent);
        QCOMPARE(bar.labelIcon.size, 14);
        QCOMPARE(bar.chipIconSize, 12);
        QCOMPARE(bar.chipTextSize, 11);
        QCOMPARE(bar.horizontalPadding, 12);
        QCOMPARE(bar.chips.size(), 3);
        // Captures the bar by reference, so after the bar is replaced for the mobile layout the
        // same helper reads the new chips.
        const auto chip = [&](int i) {
            return bar.chips.at(i).value<QuickActionChipData>();
        };
        QCOMPARE(chip(0).label, QStringLiteral("Orders"));
        QCOMPARE(chip(0).color, ColorHelper::parseColor(QStringLiteral("INFO"), theme()));
        QCOMPARE(chip(0).fill, withOpacity(chip(0).color, 0.09));
        QCOMPARE(chip(0).border, withOpacity(chip(0).color, 0.25));
        // As with the tiles, an unknown icon name becomes help-circle, while a missing one takes
        // the chip's own default icon. A missing colour gives primary.
        QCOMPARE(chip(1).icon, AppIconData(IconHelper::getLucideIcon(QStringLiteral("help-circle"))));
        QCOMPARE(chip(2).icon,
            AppIconData(
                IconHelper::getLucideIcon(QString::fromLatin1(QuickActionChipData::defaultIconName))));
        QCOMPARE(chip(2).color, theme().colorScheme.primary);
        QCOMPARE(chip(2).route, QStringLiteral("/labs/L1/tests"));
        // The bar's frame.
        const ReportTokens t = ReportTokens::current();
        QCOMPARE(bar.decoration.fill, t.colors.surface);
        QCOMPARE(bar.decoration.border, withOpacity(t.colors.border, 0.15));
        QCOMPARE(bar.decoration.shadow, withOpacity(t.colors.shadow, 0.04));
        QCOMPARE(bar.decoration.radius, 14);
        QCOMPARE(bar.decoration.shadowBlur, 6);
        // Passing false asks for the dark look. The colours given are still those of the current
        // theme, so only the opacities differ: the border goes from 0.15 to 0.22 and the shadow
        // from 0.04 to 0.25.
        const BoxDecoration dark = LabRoleDashboardModel::quickActionsDecoration(t.colors, false);
        QCOMPARE(dark.border, withOpacity(t.colors.border, 0.22));
        QCOMPARE(dark.shadow, withOpacity(t.colors.shadow, 0.25));

        // Mobile: no label, smaller chips.
        m->setIsTablet(false);
        // The bar is a copy taken at one moment, so it must be asked for again after the layout
        // flag changes. The desktop flag was already false, which makes this the mobile layout.
        bar = m->quickActionsBar();
        QVERIFY(!bar.showsLabel);
        QCOMPARE(bar.chipIconSize, 11);
        QCOMPARE(bar.chipTextSize, 10);
        QCOMPARE(bar.chipHorizontalPadding, 8);
        QCOMPARE(bar.horizontalPadding, 10);

        // A chip goes to its route, replacing the location; an unknown route opens the not-found
        // page.
        Router router(RouteTable::standard());
        // Starting on the orders page makes the replacement visible: after go() the stack shows
        // the tests page over the lab's page, with no orders page left beneath. navigate(), used
        // in pushedRoutes(), pushes instead.
        router.go(QStringLiteral("/labs/L1/orders"));
        m->setRouter(&router);
        m->go(chip(2).route);
        QCOMPARE(router.describe(),
            QStringLiteral("MainScreen[SingleLabScreen(labId=L1) > LabTestsScreen(labId=L1)]"));
        m->go(chip(1).route);
        QCOMPARE(router.currentLocation(), QStringLiteral("/labs/L1/nowhere"));
        QVERIFY(router.describe().contains(RouteTable::notFoundPage));
        // An empty route is ignored, so the location stays where the last tap left it.
        m->go(QString());
        QCOMPARE(router.currentLocation(), QStringLiteral("/labs/L1/nowhere"));
    }

    // Amounts are rounded to whole rupees, with a half going away from zero, and grouped in
    // threes. The minus sign stands before the currency sign.
    void money_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "\u20b90";
        QTest::newRow("half up") << 999.5 << "\u20b91,000";
        QTest::newRow("millions") << 1234567.25 << "\u20b91,234,567";
        QTest::newRow("half") << 1234.5 << "\u20b91,235";
        QTest::newRow("negative") << -80.0 << "-\u20b980";
        // The row that settles the rounding rule: -2.5 becomes -3. Rounding a half upwards or to
        // the nearest even number would give -2 here, although both agree with the rule on 999.5.
        QTest::newRow("negative half") << -2.5 << "-\u20b93";
    }
    void money()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(RecentOrderRowData::formatCurrency(amount), text);
        // The same amount goes in as revenue and as pending settlements, so both texts must use
        // the same format. The settled amount is left out and has to appear as zero, not as an
        // empty text.
        const SalesCardData card
            = SalesCardData::of(SalesStats::fromJson({{"revenue", amount}, {"pendingSettlements", amount}}),
                "L1", ReportTokens::current());
        QCOMPARE(card.revenue, text);
        QCOMPARE(card.pending, text);
        QCOMPARE(card.settled, QStringLiteral("\u20b90"));
    }

    // The label is the status split at underscores, each part capitalised and the parts joined
    // with spaces. The colour ignores the letters' case, as the lower-case row shows, and a status
    // outside the known groups gets the muted colour. The colour column holds a name because the
    // value differs between themes.
    void statuses_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("color");
        QTest::newRow("confirmed") << "CONFIRMED"
                                   << "Confirmed"
                                   << "accent";
        QTest::newRow("completed lower case") << "completed"
                                              << "Completed"
                                              << "accent";
        QTest::newRow("confirmation pending") << "CONFIRMATION_PENDING"
                                              << "Confirmation Pending"
                                              << "warning";
        QTest::newRow("in progress") << "IN_PROGRESS"
                                     << "In Progress"
                                     << "warning";
        QTest::newRow("cancelled") << "CANCELLED"
                                   << "Cancelled"
                                   << "error";
        QTest::newRow("on hold") << "ON_HOLD"
                                 << "On Hold"
                                 << "faint";
        // Splitting A__B_ gives A, nothing, B and nothing. Joined with single spaces that is A,
        // two spaces, B and a trailing space, so the empty parts are neither dropped nor allowed
        // to break the capitalising.
        QTest::newRow("empty parts stay empty") << "A__B_"
                                                << "A  B "
                                                << "faint";
        QTest::newRow("empty") << ""
                               << ""
                               << "faint";
    }
    void statuses()
    {
        QFETCH(QString, status);
        QFETCH(QString, label);
        QFETCH(QString, color);
        QCOMPARE(RecentOrderRowData::statusLabelOf(status), label);
        // The theme must be chosen before the tokens are read, since the tokens are taken from
        // whichever theme is current.
        for (const ThemeState state : {ThemeState::light, ThemeState::dark}) {
            ThemeController::instance()->setChoice(int(state));
            const SemanticColors &c = ReportTokens::current().colors;
            // Turns the name in the table into this theme's colour. The last branch covers the
            // name faint, which means the muted text colour.
            const QColor expected = color == u"accent" ? c.accent
                : color == u"warning"                  ? c.warning
                : color == u"error"                    ? c.error
                                                       : c.textMuted;
            QCOMPARE(RecentOrderRowData::statusColorOf(status, c), expected);
        }
        // The loop ended on the dark theme, and this line relies on that: changing the order of
        // the themes above would break it. The written-out values here and below pin the muted
        // colour itself, which the loop only compares with the tokens.
        QCOMPARE(RecentOrderRowData::statusColorOf(QStringLiteral("ON_HOLD"), ReportTokens::current().colors),
            QColor(QStringLiteral("#5A6E8A")));
        ThemeController::instance()->setChoice(int(ThemeState::light));
        QCOMPARE(RecentOrderRowData::statusColorOf(QStringLiteral("ON_HOLD"), ReportTokens::current().colors),
            QColor(QStringLiteral("#B8C4D4")));
    }

    // Dates are shown as day, month and a 12-hour time, and the avatar takes the name's first
    // letter in upper case, or a question mark when the name is empty. In the row with an offset,
    // 00:05 less 5 hours 30 minutes is 18:35 on the day before, hence 04 Mar, 06:35 PM.
    void orderRows_data()
    {
        QTest::addColumn<QString>("orderDate");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("letter");
        QTest::newRow("afternoon, local") << "2025-03-05T14:30:00"
                                          << "05 Mar, 02:30 PM"
                                          << "meera"
                                          << "M";
        QTest::newRow("UTC kept as read") << "2025-12-31T23:59:00Z"
                                          << "31 Dec, 11:59 PM"
                                          << "Arjun"
                                          << "A";
        // An offset is read as its UTC instant, and shown so (not in the local zone).
        QTest::newRow("offset read as UTC") << "2025-03-05T00:05:00+05:30"
                                            << "04 Mar, 06:35 PM"
                                            << ""
                                            << "?";
        // Noon must read 12 PM and not 00 PM. The fraction of a second is accepted and not shown,
        // and the accented first letter checks that upper case works beyond ASCII.
        QTest::newRow("noon") << "2025-07-01T12:00:00.250"
                              << "01 Jul, 12:00 PM"
                              << "\u00e9lise"
                              << "\u00c9";
    }
    void orderRows()
    {
        QFETCH(QString, orderDate);
        QFETCH(QString, date);
        QFETCH(QString, name);
        QFETCH(QString, letter);
        // The id contains a slash on purpose: left as it is, it would split the route's last
        // segment in two. The name is converted to UTF-8, which the JSON library expects, so
        // accented letters survive.
        const RecentOrder order = RecentOrder::fromJson({{"id", "o/1"}, {"orderNumber", "LO-1"},
            {"patientName", name.toStdString()}, {"orderDate", orderDate.toStdString()},
            {"status", "CONFIRMED"}, {"stage", "NEW"}, {"amount", 1234.5}, {"isUrgent", true}});
        QCOMPARE(RecentOrderRowData::formatDate(order->orderDate), date);
        const RecentOrderRowData row
            = RecentOrderRowData::of(order, QStringLiteral("L1"), ReportTokens::current());
        QCOMPARE(row.avatarLetter, letter);
        QCOMPARE(row.amount, QStringLiteral("\u20b91,235"));
        QCOMPARE(
            row.detail, QStringLiteral("LO-1 \u00b7 ") + RecentOrderRowData::formatDate(order->orderDate));
        QVERIFY(row.urgent);
        QCOMPARE(row.statusLabel, QStringLiteral("Confirmed"));
        // The order's id is one segment of the path.
        QCOMPARE(row.route, QStringLiteral("/labs/L1/orders/o%2F1"));
    }

    // Covers a flag that is missing, false and true. Only a true flag marks the row urgent.
    void urgentOnlyWhenTrue()
    {
        for (const Json &flag : {Json(), Json(false), Json(true)}) {
            Json json = {{"id", "o1"}, {"orderNumber", "LO-1"}, {"patientName", "A"},
                {"orderDate", "2025-03-05T10:30:00Z"}, {"status", "NEW"}, {"stage", "NEW"}, {"amount", 1}};
            // The null value in the list stands for a missing key, so it is not written into the
            // order at all.
            if (!flag.is_null())
                json["isUrgent"] = flag;
            const RecentOrderRowData row
                = RecentOrderRowData::of(RecentOrder::fromJson(json), "L1", ReportTokens::current());
            // The type is tested first because get<bool>() throws on a null value.
            QCOMPARE(row.urgent, flag.is_boolean() && flag.get<bool>());
        }
    }

    void team()
    {
        // The roles differ in their link: one has a real link, one an empty link and one no link
        // key. Only the first may be tapped, and the second shows that a count above zero does not
        // make a row tappable.
        const Json stats = {{"totalUsers", 6}, {"active", 5}, {"inactive", 1},
            {"roles",
                {{{"id", "r1"}, {"name", "Admins"}, {"slug", "LAB_ADMIN"}, {"count", 2},
                     {"colorToken", "INFO"}, {"iconName", "shield"},
                     {"link", "/labs/L1/users?role=LAB_ADMIN"}},
                    {{"id", "r2"}, {"name", "Assistants"}, {"slug", "LAB_ASSISTANT"}, {"count", 4},
                        {"link", ""}},
                    {{"id", "r3"}, {"name", "Nobody"}, {"slug", "X"}, {"count", 0}}}}};
        const UserStatsCardData card
            = UserStatsCardData::of(UserStats::fromJson(stats), "L1", ReportTokens::current(), theme());
        QCOMPARE(card.subtitle, QStringLiteral("6 members \u00b7 1 inactive"));
        QCOMPARE(card.activeText, QStringLiteral("5 active"));
        QCOMPARE(card.usersRoute, QStringLiteral("/labs/L1/users"));
        QVERIFY(card.hasRoles);
        QCOMPARE(card.roles.size(), 3);
        const auto role = [&](int i) {
            return card.roles.at(i).value<RoleRowData>();
        };
        QCOMPARE(role(0).count, QStringLiteral("2"));
        QVERIFY(role(0).tappable);
        QCOMPARE(role(0).link, QStringLiteral("/labs/L1/users?role=LAB_ADMIN"));
        QCOMPARE(role(0).icon, AppIconData(IconHelper::getLucideIcon(QStringLiteral("shield"))));
        QVERIFY(!role(1).tappable);
        QVERIFY(!role(2).tappable);
        // Without an icon name and colour a role takes the card's own fallback icon and the
        // primary colour.
        QCOMPARE(role(2).icon,
            AppIconData(IconHelper::getLucideIcon(QString::fromLatin1(UserStatsCardData::roleFallbackIcon))));
        QCOMPARE(role(2).color, theme().colorScheme.primary);

        // With no users and no roles the card is still built. The missing inactive count reads as
        // 0, and hasRoles is false so the list can be left out.
        const UserStatsCardData empty = UserStatsCardData::of(
            UserStats::fromJson({{"totalUsers", 0}}), "L1", ReportTokens::current(), theme());
        QVERIFY(!empty.hasRoles);
        QCOMPARE(empty.subtitle, QStringLiteral("0 members \u00b7 0 inactive"));
    }

    // The buttons stand side by side from a width of 600 upwards, with 600 itself included.
    void salesButtons()
    {
        QVERIFY(SalesCardData::buttonsSideBySide(600));
        QVERIFY(SalesCardData::buttonsSideBySide(1280));
        QVERIFY(!SalesCardData::buttonsSideBySide(599));
        const auto m = model(true, adminRecord({{"salesStats", Json::object()}}), false, false);
        // Both layout flags are false here, so the width alone decides. The model is given the
        // context once and reads the width when asked: the second change takes effect without
        // another setMedia().
        ResponsiveContext media;
        media.setScreenWidth(600);
        m->setMedia(&media);
        QVERIFY(m->salesButtonsSideBySide());
        media.setScreenWidth(599);
        QVERIFY(!m->salesButtonsSideBySide());
    }

    // A block of figures gets its section as soon as its key is present, even as an empty object,
    // while a list needs at least one entry. The order of the names is checked too, as it is the
    // order on the page.
    void sections_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("sections");
        const auto row = [](const char *name, bool admin, const Json &data, const QStringList &sections) {
            QTest::newRow(name) << admin << QByteArray::fromStdString(data.dump()) << sections;
        };
        // Used for both roles. The orders' and quick actions' values need their third opening
        // brace: the outer pair makes an array and the next one the object in it. With two braces
        // they would be plain objects.
        const Json full = {{"orderStats", {{"totalOrders", 3}, {"stats", Json::array()}}},
            {"testStats", {{"totalTests", 9}, {"stats", Json::array()}}}, {"salesStats", Json::object()},
            {"userStats", Json::object()},
            {"recentOrders",
                {{{"id", "o1"}, {"orderNumber", "LO-1"}, {"patientName", "A"},
                    {"orderDate", "2025-03-05T10:30:00Z"}, {"status", "NEW"}, {"stage", "NEW"},
                    {"amount", 1}}}},
            {"quickActions", {{{"id", "q"}, {"label", "Orders"}, {"route", "/labs/L1/orders"}}}}};
        row("admin empty", true, Json::object(), {});
        row("admin partial", true, {{"orderStats", Json::object()}, {"userStats", Json::object()}},
            {"orders", "team"});
        // Both keys are present but their lists are empty, so neither section appears.
        row("admin empty lists", true, {{"quickActions", Json::array()}, {"recentOrders", Json::array()}},
            {});
        row("admin full", true, full, {"quickActions", "orders", "tests", "sales", "team", "recentOrders"});
        row("assistant empty", false, Json::object(), {});
        row("assistant partial", false,
            {{"testStats", Json::object()}, {"recentOrders", full.at("recentOrders")}},
            {"tests", "recentOrders"});
        // The same data as for the administrator, yet sales and team are missing: the assistant's
        // dashboard has no such sections, whatever the data holds.
        row("assistant full", false, full, {"quickActions", "orders", "tests", "recentOrders"});
    }
    void sections()
    {
        QFETCH(bool, admin);
        QFETCH(QByteArray, data);
        QFETCH(QStringList, sections);
        const Json json = Json::parse(data.toStdString());
        const auto m = model(admin, admin ? adminRecord(json) : assistantRecord(json));
        QVERIFY(m->hasRecord());
        QCOMPARE(m->sections(), sections);
        // Sales and team share one block, which has to appear when either of them is there.
        QCOMPARE(m->showsSalesAndTeam(), sections.contains("sales") || sections.contains("team"));
        if (sections.contains("orders")) {
            QCOMPARE(m->ordersHeader().title,
                admin ? QStringLiteral("Orders") : QStringLiteral("Orders Overview"));
            // In the partial row the order figures are an empty object, so the default of 0
            // applies and the header must read 0 total.
            const qint64 total = json.at("orderStats").value("totalOrders", 0);
            QCOMPARE(m->ordersHeader().subtitle, QString::number(total) + QStringLiteral(" total"));
            QVERIFY(m->ordersHeader().showsAction);
            QCOMPARE(m->ordersHeader().actionLabel, QStringLiteral("View all"));
            // None of the rows has tiles in its order figures. The section and its header still
            // appear, while the grid beneath takes no height.
            QCOMPARE(m->orderGrid().height, 0);
        }
        if (sections.contains("tests"))
            QCOMPARE(m->testsHeader().title, QStringLiteral("Tests"));
    }

    // A record of the other role is refused as a whole. Both roles know the order figures, but the
    // model goes by the record's type and does not pick out the parts they have in common.
    void wrongRecordShowsNothing()
    {
        const auto m = model(true, assistantRecord({{"orderStats", Json::object()}}));
        QVERIFY(!m->hasRecord());
        QVERIFY(m->sections().isEmpty());
        // Setting an invalid variant is how a model is left without a record.
        m->setData(QVariant());
        QVERIFY(!m->hasRecord());
        const auto assistant = model(false, adminRecord({{"orderStats", Json::object()}}));
        QVERIFY(assistant->sections().isEmpty());
    }

    // The cards share a row on a tablet or a desktop and are stacked on mobile. This does not
    // depend on how many there are: here only the team card is shown.
    void cardsLayout()
    {
        const auto m = model(true, adminRecord({{"userStats", Json::object()}}), false, true);
        QVERIFY(m->cardsInRow());
        QVERIFY(m->showsTeam());
        QVERIFY(!m->showsSales());
        m->setIsTablet(false);
        QVERIFY(!m->cardsInRow());
        m->setIsDesktop(true);
        QVERIFY(m->cardsInRow());
    }

    void fixtures()
    {
        // Checks whole fixture files on the default desktop layout, so parsing, the choice of
        // sections and the formatting are exercised together. A change to the fixtures' figures
        // must be matched here.
        const auto admin = model(true, fixtureRecord(QStringLiteral("dashboards/lab_admin_full.json")));
        QCOMPARE(admin->sections(),
            (QStringList{"quickActions", "orders", "tests", "sales", "team", "recentOrders"}));
        QCOMPARE(admin->orderGrid().tiles.size(), 4);
        QCOMPARE(admin->orderGrid().columns, 4);
        QCOMPARE(tileAt(admin->orderGrid(), 0).countText, QStringLiteral("4"));
        QCOMPARE(admin->salesCard().revenue, QStringLiteral("\u20b91,234,567"));
        QCOMPARE(admin->salesCard().pending, QStringLiteral("\u20b91,000"));
        QCOMPARE(admin->recentOrders().subtitle, QStringLiteral("5 recent orders"));
        const auto assistant = model(false, fixtureRecord(QStringLiteral("dashboards/lab_assistant.json")));
        QCOMPARE(assistant->sections(), (QStringList{"quickActions", "orders", "tests", "recentOrders"}));
        QCOMPARE(assistant->ordersHeader().subtitle, QStringLiteral("18 total"));
        const auto rows = assistant->recentOrders().rows;
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(2).value<RecentOrderRowData>().avatarLetter, QStringLiteral("?"));
        // Only the final row is marked as last; the first is checked as the counterexample.
        QVERIFY(rows.at(2).value<RecentOrderRowData>().last);
        QVERIFY(!rows.at(0).value<RecentOrderRowData>().last);
        QCOMPARE(rows.at(0).value<RecentOrderRowData>().detail,
            QStringLiteral("LO-250305-0301 \u00b7 05 Mar, 02:30 PM"));
    }

    // Every link of the dashboards pushes its route over the lab's page.
    void pushedRoutes_data()
    {
        // The first column is a key into the table of routes built in pushedRoutes(), and the
        // second is the whole page stack expected after the tap.
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("stack");
        // The closing bracket is left off because each row adds it, after the pushed page or, for
        // the empty link, directly after the lab's page.
        const QString lab = QStringLiteral("MainScreen[SingleLabScreen(labId=lab_3f9a)");
        QTest::newRow("orders view all") << "orders" << lab + " > LabOrdersScreen(labId=lab_3f9a)]";
        QTest::newRow("tests view all") << "tests" << lab + " > LabTestsScreen(labId=lab_3f9a)]";
        // The stack does not show the query, so this row expects the same pages as the plain
        // orders link. pushedRoutes() checks the query through the location.
        QTest::newRow("tile with a query") << "tile" << lab + " > LabOrdersScreen(labId=lab_3f9a)]";
        QTest::newRow("sales view all") << "salesReport" << lab + " > LabSalesReportScreen(labId=lab_3f9a)]";
        QTest::newRow("settlement button")
            << "settlements" << lab + " > LabSettlementDashboardScreen(labId=lab_3f9a)]";
        QTest::newRow("team view all") << "users" << lab + " > LabUsersScreen(labId=lab_3f9a)]";
        QTest::newRow("role row") << "role" << lab + " > LabUsersScreen(labId=lab_3f9a)]";
        QTest::newRow("recent orders view all") << "recent" << lab + " > LabOrdersScreen(labId=lab_3f9a)]";
        QTest::newRow("order row") << "order" << lab + " > SingleOrderScreen(labId=lab_3f9a,orderId=o-301)]";
        QTest::newRow("empty link does nothing") << "empty" << lab + "]";
    }
    void pushedRoutes()
    {
        QFETCH(QString, what);
        QFETCH(QString, stack);
        const auto m = model(true, fixtureRecord(QStringLiteral("dashboards/lab_admin_full.json")));
        // Must come before the routes are read, since the headers and cards build theirs from the
        // lab id. Tile links come ready-made from the record, so the id set here has to be the one
        // used in the fixture.
        m->setLabId(QStringLiteral("lab_3f9a"));
        Router router(RouteTable::standard());
        router.go(QStringLiteral("/labs/lab_3f9a"));
        m->setRouter(&router);
        // The whole table is built for each row, so the fixture needs at least four tiles, one
        // role and one recent order even when the row tests something else. The fourth tile is the
        // one with an empty link.
        const QMap<QString, QString> routes = {
            {"orders", m->ordersHeader().actionRoute},
            {"tests", m->testsHeader().actionRoute},
            {"tile", tileAt(m->orderGrid(), 0).link},
            {"salesReport", m->salesCard().reportRoute},
            {"settlements", m->salesCard().settlementsRoute},
            {"users", m->teamCard().usersRoute},
            {"role", m->teamCard().roles.at(0).value<RoleRowData>().link},
            {"recent", m->recentOrders().ordersRoute},
            {"order", m->recentOrders().rows.at(0).value<RecentOrderRowData>().route},
            {"empty", tileAt(m->orderGrid(), 3).link},
        };
        // A key missing from the table yields an empty route, which does nothing. A mistyped name
        // therefore fails on the stack, because the rows other than the empty link expect a page
        // on top.
        m->navigate(routes.value(what));
        QCOMPARE(router.describe(), stack);
        // The query must survive the push, since it is what carries the tile's filter to the
        // orders page.
        if (what == u"tile")
            QCOMPARE(router.currentLocation(),
                QStringLiteral("/labs/lab_3f9a/orders?status=CONFIRMATION_PENDING"));
        if (what == u"orders")
            QCOMPARE(router.currentLocation(), QStringLiteral("/labs/lab_3f9a/orders"));
        if (what == u"tests")
            QCOMPARE(router.currentLocation(), QStringLiteral("/labs/lab_3f9a/tests"));
    }
};

// Supplies main() with an application object and runs the slots. The moc include after it is
// needed because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(LabRoleDashboardsTest)
#include "test_labroledashboards.moc"
