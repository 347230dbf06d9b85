// The phlebotomist's and field technician's dashboards without a window: the tiles and their
// links, the sections and their limits, "Show N more", the empty state, the appointment date,
// the task types and details line, the stage colours before and after the display
// configuration arrives, and where every tap leads.
#include "backend/helpers/datahelper.h"
#include "backend/providercontainer.h"
#include "dashboards/fielddashboardmodel.h"
#include "domain/labdashboard.h"
#include "shell/common/uiconfigresolver.h"
#include "shell/icons/iconhelper.h"
#include "shell/routing/router.h"
#include "shell/routing/routetable.h"
#include "shell/theme/colorhelper.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "fakebackend.h"
#include "loopbacksession.h"

#include <QtTest>

using namespace halvo;
using namespace halvo::dashboard;
using Json = nlohmann::ordered_json;

namespace {

// Parsing throws on malformed text, so a damaged fixture cannot pass for an empty record.
Json fixture(const QString &name)
{
    return Json::parse(test::readFixture(QStringLiteral("dashboards/") + name).toStdString());
}

// The record goes in as a QVariant because that is what setData takes. The type inside matters: a
// model given the other role's record reports no record at all.
QVariant phlebotomist(const Json &data)
{
    return QVariant::fromValue(PhlebotomistDashboardData::fromJson(data));
}

QVariant technician(const Json &data)
{
    return QVariant::fromValue(FieldTechnicianDashboardData::fromJson(data));
}

// A complete task whose id and order id come from i, so task(1) is "t1" with order "o-1". It
// carries no taskType and no metadata; tests that need them pass them in extra.
Json task(int i, const Json &extra = Json::object())
{
    Json t = {{"id", "t" + std::to_string(i)}, {"orderId", "o-" + std::to_string(i)}, {"patientName", "P"},
        {"address", "A"}, {"appointmentDate", "2024-03-05"}, {"slot", "07:00 - 08:00"},
        {"stage", "COLLECTION"}, {"label", "Collection"}, {"colorToken", "INFO"}, {"iconName", "droplet"}};
    // update() overwrites whole top-level keys and adds new ones, without merging nested objects.
    // With extra {"stage": "NO_SUCH_STAGE"} the stage changes while label, colorToken and iconName
    // stay as above.
    t.update(extra);
    return t;
}

// Numbering starts at 0, so tasks(2) holds t0 and t1.
Json tasks(int n)
{
    // An explicit array, since a default-constructed Json is null and tasks(0) has to be an empty
    // list.
    Json list = Json::array();
    for (int i = 0; i < n; ++i)
        list.push_back(task(i));
    return list;
}

// Builds either role's model with lab id "L1", which then shows up in every link the tests
// compare. The defaults give the desktop layout; passing false for both flags gives the mobile
// one. The caller owns the result.
template <class M> std::unique_ptr<M> model(const QVariant &data, bool desktop = true, bool tablet = false)
{
    auto m = std::make_unique<M>();
    m->setData(data);
    m->setLabId(QStringLiteral("L1"));
    m->setIsDesktop(desktop);
    m->setIsTablet(tablet);
    return m;
}

// The grid stores its tiles as variants, so each is unpacked to a copy. A variant of another type
// would yield a default StatTile, not an error.
StatTile tileAt(const StatGridData &grid, int i)
{
    return grid.tiles.at(i).value<StatTile>();
}

// Returns a copy taken at the time of the call. After the model changes, the card has to be
// fetched again to see the new values.
FieldTaskCardData cardAt(const FieldTaskSectionData &s, int i)
{
    return s.cards.at(i).value<FieldTaskCardData>();
}

FieldTask fieldTask(const Json &json)
{
    return FieldTask::fromJson(json);
}

} // namespace

// Each slot ending in _data fills the table for the test of the same name, and Qt Test runs init()
// and cleanup() around every row. The display configuration and the theme live in process-wide
// singletons, so those two slots are what keeps one row from affecting the next.
class FieldDashboardsTest : public QObject {
    Q_OBJECT

private slots:
    // Clears the display configuration before every row. Without it, the resolver that
    // stageColours() stores would still be set for whatever runs afterwards.
    void init() { ProviderContainer::instance()->read(uiConfigResolverProvider)->setState(std::nullopt); }
    // The theme is put back here and not at the end of a test because a failed QCOMPARE returns
    // from the test at once and would leave the dark theme on.
    void cleanup() { ThemeController::instance()->setChoice(int(ThemeState::light)); }

    // Each string is one tile packed as id|title|count|subtitle|icon|link, in grid order. Adjacent
    // literals are joined by the compiler, so a row broken over two lines is still one string. A
    // trailing bar means an empty link, as for "pending" and "cancelled".
    void tiles_data()
    {
        QTest::addColumn<bool>("field");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("phlebotomist") << false
                                      << QStringList{"total_today|Total Today|7|Scheduled "
                                                     "collections|calendar|/labs/L1/orders?appointment=TODAY",
                                             "completed|Completed|3|Successfully "
                                             "collected|check-circle|/labs/L1/orders?appointment=COMPLETED",
                                             "pending|Pending|4|Awaiting collection|clock|",
                                             "cancelled|Cancelled|0|Cancelled orders|circle-x|"};
        QTest::newRow("field technician")
            << true
            << QStringList{
                   "total_today|Total Today|7|Scheduled tasks|calendar|/labs/L1/orders?appointment=TODAY",
                   "completed|Completed|3|Successfully "
                   "completed|check-circle|/labs/L1/orders?appointment=COMPLETED",
                   "pending|Pending|4|Awaiting completion|clock|",
                   "cancelled|Cancelled|0|Cancelled tasks|circle-x|"};
    }
    void tiles()
    {
        QFETCH(bool, field);
        QFETCH(QStringList, rows);
        // "cancelled" is absent in the JSON: 0.
        const Json data = {{"collectionStats", {{"totalToday", 7}, {"completed", 3}, {"pending", 4}}}};
        // Held through the shared base class so that one body can check both roles.
        std::unique_ptr<FieldRoleDashboardModel> m;
        if (field)
            m = model<FieldTechnicianDashboardModel>(technician(data));
        else
            m = model<PhlebotomistDashboardModel>(phlebotomist(data));
        const StatGridData grid = m->statGrid();
        QCOMPARE(grid.tiles.size(), 4);
        // Four columns come from the desktop default of model(); layoutByWidth() expects two on
        // mobile.
        QCOMPARE(grid.columns, 4);
        // Colour tokens in tile order, the same for both roles.
        const QStringList tokens = {"info", "success", "warning", "error"};
        for (int i = 0; i < 4; ++i) {
            const StatTile t = tileAt(grid, i);
            // split() keeps empty parts by default, so "clock|" still yields a sixth, empty field
            // and want[5] is valid for tiles without a link.
            const QStringList want = rows.at(i).split(u'|');
            QCOMPARE(t.id, want[0]);
            QCOMPARE(t.title, want[1]);
            QCOMPARE(t.countText, want[2]);
            QCOMPARE(t.subtitle, want[3]);
            QCOMPARE(t.icon, AppIconData(IconHelper::getLucideIcon(want[4])));
            QCOMPARE(t.link, want[5]);
            // A tile reacts to taps exactly when it has a link.
            QCOMPARE(t.tappable, !want[5].isEmpty());
            QCOMPARE(t.color, ColorHelper::parseColor(tokens[i], ThemeController::instance()->current()));
        }
        const SectionHeaderData header = m->overviewHeader();
        QCOMPARE(header.title, QStringLiteral("Today's Overview"));
        // The 7 is totalToday from the data above, not the sum of the other counts or a list
        // length.
        QCOMPARE(
            header.subtitle, field ? QStringLiteral("7 total tasks") : QStringLiteral("7 total collections"));
        QCOMPARE(header.actionLabel, field ? QStringLiteral("All tasks") : QStringLiteral("All collections"));
        // The header's action opens the order list without an appointment filter, unlike the total
        // tile's link.
        QCOMPARE(header.actionRoute, QStringLiteral("/labs/L1/orders"));
    }

    // Sections shown, cards per section, "Show N more" and the width layout.
    void sections_data()
    {
        // For the three counts, -1 leaves the list's key out of the JSON and 0 writes an empty
        // array.
        QTest::addColumn<int>("today");
        QTest::addColumn<int>("upcoming");
        QTest::addColumn<int>("recent");
        QTest::addColumn<bool>("stats");
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<QList<int>>("cards"); // today, upcoming, recent
        QTest::addColumn<QStringList>("more");
        // Today's list is not cut, so all 10 cards show. Upcoming and recent stop at 3 cards: 5 -
        // 3 leaves "Show 2 more" and 4 - 3 leaves "Show 1 more".
        QTest::newRow("full") << 10 << 5 << 4 << true
                              << QStringList{"overview", "today", "upcoming", "recent"}
                              << QList<int>{10, 3, 3} << QStringList{"", "Show 2 more", "Show 1 more"};
        // The boundary of the limit: with exactly 3 entries nothing is hidden, so no "more" text
        // appears.
        QTest::newRow("exactly three") << 0 << 3 << 3 << true << QStringList{"overview", "upcoming", "recent"}
                                       << QList<int>{0, 3, 3} << QStringList{"", "", ""};
        // The overview depends on collectionStats alone, and the lists appear without it.
        QTest::newRow("no stats, lists still show")
            << 1 << 0 << 0 << false << QStringList{"today"} << QList<int>{1, 0, 0} << QStringList{"", "", ""};
        QTest::newRow("empty lists leave step out") << 0 << 0 << 0 << true << QStringList{"overview"}
                                                    << QList<int>{0, 0, 0} << QStringList{"", "", ""};
        // The record is an empty object here. The model still counts it as a record but has no
        // section to show.
        QTest::newRow("absent lists")
            << -1 << -1 << -1 << false << QStringList{} << QList<int>{0, 0, 0} << QStringList{"", "", ""};
    }
    void sections()
    {
        QFETCH(int, today);
        QFETCH(int, upcoming);
        QFETCH(int, recent);
        QFETCH(bool, stats);
        QFETCH(QStringList, sections);
        QFETCH(QList<int>, cards);
        QFETCH(QStringList, more);
        // Both roles must give the same sections and limits; only the JSON keys and the empty text
        // differ.
        for (const bool field : {false, true}) {
            Json data = Json::object();
            // An empty object is enough to make the overview appear, because its presence decides
            // and not its counts.
            if (stats)
                data["collectionStats"] = Json::object();
            // Indexed by the bool: false picks the phlebotomist's keys, true the field
            // technician's. The inner order has to match counts, cards and more.
            const char *keys[2][3] = {{"todayCollections", "upcomingCollections", "recentCollections"},
                {"todayTasks", "upcomingTasks", "recentTasks"}};
            const int counts[] = {today, upcoming, recent};
            for (int i = 0; i < 3; ++i)
                if (counts[i] >= 0)
                    data[keys[field][i]] = tasks(counts[i]);
            std::unique_ptr<FieldRoleDashboardModel> m;
            if (field)
                m = model<FieldTechnicianDashboardModel>(technician(data));
            else
                m = model<PhlebotomistDashboardModel>(phlebotomist(data));
            QVERIFY(m->hasRecord());
            QCOMPARE(m->sections(), sections);
            const FieldTaskSectionData lists[] = {m->today(), m->upcoming(), m->recent()};
            for (int i = 0; i < 3; ++i) {
                QCOMPARE(lists[i].cards.size(), cards[i]);
                QCOMPARE(lists[i].showsMore, !more[i].isEmpty());
                // The text is compared only when it is displayed; what a section holds while
                // nothing is hidden is left open.
                if (lists[i].showsMore)
                    QCOMPARE(lists[i].moreText, more[i]);
                // Covers both -1 and 0: an absent list and an empty one look the same to the
                // section.
                QCOMPARE(lists[i].isEmpty, counts[i] <= 0);
                QCOMPARE(lists[i].header.showsAction, counts[i] > 0);
                // The empty text is set whether or not the section has cards, so it is checked for
                // every count.
                QCOMPARE(lists[i].emptyText,
                    field ? QStringLiteral("No tasks") : QStringLiteral("No collections"));
            }
        }
    }

    void layoutByWidth()
    {
        // Only the upcoming list is filled, so it shows while today's section does not.
        const Json data = {{"upcomingTasks", tasks(1)}};
        const auto desktop = model<FieldTechnicianDashboardModel>(technician(data), true, false);
        QVERIFY(desktop->currentInRow());
        QCOMPARE(desktop->currentGap(), 16);
        QVERIFY(!desktop->showsToday());
        QVERIFY(desktop->showsUpcoming());
        // There is no separate mobile flag to set: neither desktop nor tablet means mobile.
        const auto mobile = model<FieldTechnicianDashboardModel>(technician(data), false, false);
        QVERIFY(mobile->isMobile());
        QVERIFY(!mobile->currentInRow());
        QCOMPARE(mobile->currentGap(), 24);
        QCOMPARE(mobile->statGrid().columns, 2);
        const FieldTaskCardData small = cardAt(mobile->upcoming(), 0);
        const FieldTaskCardData large = cardAt(desktop->upcoming(), 0);
        // The sizes are compared as one list so that a single check covers the card. The extra
        // parentheses are needed because the preprocessor would otherwise split the macro's
        // arguments at the commas inside the braces.
        QCOMPARE((QList<int>{
                     small.orderIdSize, small.nameSize, small.metaSize, small.metadataSize, small.spacing}),
            (QList<int>{11, 12, 10, 9, 8}));
        QCOMPARE((QList<int>{
                     large.orderIdSize, large.nameSize, large.metaSize, large.metadataSize, large.spacing}),
            (QList<int>{12, 13, 11, 10, 10}));
    }

    void showMoreColour_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("light");
        QTest::addColumn<QString>("color");
        QTest::newRow("today's collections light") << "Today's Collections" << true << "#1976d2";
        QTest::newRow("today's tasks dark") << "Today's Tasks" << false << "#64b5f6";
        QTest::newRow("upcoming collections light") << "Upcoming Collections" << true << "#7b1fa2";
        QTest::newRow("upcoming tasks dark") << "Upcoming Tasks" << false << "#ba68c8";
        QTest::newRow("other title") << "Recent Tasks" << true << "info";
    }
    void showMoreColour()
    {
        QFETCH(QString, title);
        QFETCH(bool, light);
        QFETCH(QString, color);
        // The theme is chosen before the model is built, so the section colours are worked out
        // under it.
        ThemeController::instance()->setChoice(int(light ? ThemeState::light : ThemeState::dark));
        // The title also picks the role: "Today's Tasks" contains "Tasks" and builds the
        // technician's model, "Today's Collections" the phlebotomist's.
        const bool field = title.contains(u"Tasks");
        const Json data = field
            ? Json{{"todayTasks", tasks(1)}, {"upcomingTasks", tasks(1)}, {"recentTasks", tasks(1)}}
            : Json{{"todayCollections", tasks(1)}, {"upcomingCollections", tasks(1)},
                {"recentCollections", tasks(1)}};
        std::unique_ptr<FieldRoleDashboardModel> m;
        if (field)
            m = model<FieldTechnicianDashboardModel>(technician(data));
        else
            m = model<PhlebotomistDashboardModel>(phlebotomist(data));
        // Stays an invalid colour if no section has the wanted title, so a renamed section fails
        // the comparison below.
        QColor got;
        for (const FieldTaskSectionData &s : {m->today(), m->upcoming(), m->recent()})
            if (s.header.title == title)
                got = s.moreColor;
        // "info" is a marker in the table, not a colour name: it stands for the current theme's
        // info colour, which a section other than today's and upcoming's gets.
        const QColor want = color == u"info" ? ThemeController::instance()->colors().info : QColor(color);
        QCOMPARE(got, want);
    }

    void appointmentDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date") << "2024-03-05"
                              << "Tuesday, 5 Mar 2024";
        // The time is dropped from the display; only the day is shown.
        QTest::newRow("with a time") << "2024-03-05T10:30:00Z"
                                     << "Tuesday, 5 Mar 2024";
        QTest::newRow("empty") << ""
                               << "";
        // Text that is not a date comes back unchanged, so the user still sees what was sent.
        QTest::newRow("unreadable") << "next week"
                                    << "next week";
    }
    void appointmentDate()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(FieldRoleDashboardModel::formatAppointmentDate(text), shown);
    }

    void taskTypes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("color");
        QTest::newRow("sample") << "SAMPLE_COLLECTION"
                                << "Sample"
                                << "#2196f3";
        // Types are matched without regard to case.
        QTest::newRow("ecg in lower case") << "ecg_collection"
                                           << "ECG"
                                           << "#9c27b0";
        QTest::newRow("equipment") << "EQUIPMENT_SETUP"
                                   << "Equipment"
                                   << "#ff9800";
        QTest::newRow("visit") << "HOME_VISIT"
                               << "Visit"
                               << "#4caf50";
        QTest::newRow("service") << "SERVICE"
                                 << "Task"
                                 << "#9e9e9e";
        // A type outside the table falls back to the same label and colour as SERVICE.
        QTest::newRow("unknown") << "LAB_PICKUP"
                                 << "Task"
                                 << "#9e9e9e";
    }
    void taskTypes()
    {
        QFETCH(QString, type);
        QFETCH(QString, label);
        QFETCH(QString, color);
        const TaskTypeInfo info = FieldRoleDashboardModel::taskTypeInfo(type);
        QCOMPARE(info.badgeLabel, label);
        QCOMPARE(info.badgeColor, QColor(color));
        // A type's badge and its details line must not use the same icon.
        QVERIFY(!(info.badgeIcon == info.metadataIcon));
    }

    void metadataLine_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("metadata"); // JSON, empty: absent
        QTest::addColumn<QString>("line");
        // The line follows a fixed order for this type, not the JSON's: specialInstructions comes
        // first in the object but last in the text, as "Note".
        QTest::newRow("sample, all keys")
            << "SAMPLE_COLLECTION"
            << R"({"specialInstructions":"Fasting","tests":["CBC","LFT"],"sampleType":"Blood"})"
            << "Sample: Blood • Tests: CBC, LFT • Note: Fasting";
        // An empty list drops its whole part, with no bare "Tests:" or separator left behind.
        QTest::newRow("sample, empty tests") << "SAMPLE_COLLECTION"
                                             << R"({"sampleType":"Urine","tests":[]})"
                                             << "Sample: Urine";
        // A string where a list is expected is ignored, not printed.
        QTest::newRow("sample, tests not a list") << "SAMPLE_COLLECTION"
                                                  << R"({"tests":"CBC"})"
                                                  << "";
        // For the known types only the recognised keys are printed, so "x" vanishes.
        QTest::newRow("ecg lower case") << "ecg_collection"
                                        << R"({"notes":"Calm","equipment":"12-lead","x":1})"
                                        << "Equipment: 12-lead • Note: Calm";
        QTest::newRow("equipment, neither key") << "EQUIPMENT_SETUP"
                                                << R"({"other":"x"})"
                                                << "";
        // Numbers are accepted as values and printed without a unit.
        QTest::newRow("equipment, duration only") << "EQUIPMENT_SETUP"
                                                  << R"({"duration":30})"
                                                  << "Duration: 30";
        // Home visits have no labels of their own; they use the generic form, the raw key followed
        // by the value.
        QTest::newRow("home visit") << "HOME_VISIT"
                                    << R"({"purpose":"Check-up"})"
                                    << "purpose: Check-up";
        // The generic form prints every key, null included, in the order of the object. This needs
        // ordered_json: nlohmann's default type sorts keys and would put "alpha" before "zeta".
        QTest::newRow("other type, object's order")
            << "SERVICE"
            << R"({"zeta":true,"alpha":2.5,"kit":null,"list":["a","b"]})"
            << "zeta: true • alpha: 2.5 • kit: null • list: [a, b]";
        QTest::newRow("absent") << "HOME_VISIT"
                                << ""
                                << "";
        QTest::newRow("empty") << "SERVICE"
                               << "{}"
                               << "";
    }
    void metadataLine()
    {
        QFETCH(QString, type);
        QFETCH(QString, metadata);
        QFETCH(QString, line);
        Json json = task(1, {{"taskType", type.toStdString()}});
        if (!metadata.isEmpty())
            json["metadata"] = Json::parse(metadata.toStdString());
        const FieldTask t = fieldTask(json);
        // The formatter is checked directly first, then through a card below, so a failure tells
        // whether the text or the card's wiring is at fault.
        QCOMPARE(FieldRoleDashboardModel::formatMetadata(t->metadata, t->taskType), line);
        const auto m
            = model<FieldTechnicianDashboardModel>(technician({{"todayTasks", Json::array({json})}}));
        const FieldTaskCardData card = cardAt(m->today(), 0);
        QCOMPARE(card.metadataLine, line);
        // Visibility follows the finished line, not the presence of metadata: {"other":"x"} on
        // EQUIPMENT_SETUP is present but formats to nothing, so the line stays hidden.
        QCOMPARE(card.showsMetadata, !line.isEmpty());
        QVERIFY(card.showsType);
    }

    // With no taskType the card gets the label and grey of SERVICE and the generic details line,
    // where "b" stays ahead of "a" as written.
    void taskWithoutTypeIsService()
    {
        const auto m = model<FieldTechnicianDashboardModel>(
            technician({{"todayTasks", Json::array({task(1, {{"metadata", {{"b", 1}, {"a", "x"}}}})})}}));
        const FieldTaskCardData card = cardAt(m->today(), 0);
        QCOMPARE(card.typeLabel, QStringLiteral("Task"));
        QCOMPARE(card.typeColor, QColor(0x9E, 0x9E, 0x9E));
        QCOMPARE(card.metadataLine, QStringLiteral("b: 1 • a: x"));
        // The phlebotomist's cards carry no type badge.
        const auto p
            = model<PhlebotomistDashboardModel>(phlebotomist({{"todayCollections", Json::array({task(1)})}}));
        QVERIFY(!cardAt(p->today(), 0).showsType);
    }

    // The stage colour and icon: the fixed table until the display configuration is loaded,
    // then the configuration's, an unlisted stage in TEXT_SECONDARY with the fallback icon.
    void stageColours()
    {
        // One stage that the configuration knows and one it does not, on cards 0 and 1.
        const Json data = {{"todayCollections",
            Json::array({task(1, {{"stage", "COLLECTION"}}), task(2, {{"stage", "NO_SUCH_STAGE"}})})}};
        const auto m = model<PhlebotomistDashboardModel>(phlebotomist(data));
        // The spy starts after the model has been set up, so the setters' own changes are not
        // counted.
        QSignalSpy changed(m.get(), &FieldRoleDashboardModel::contentChanged);
        FieldTaskCardData card = cardAt(m->today(), 0);
        QCOMPARE(card.stageColor, QColor(DataHelper::getLabOrderStatusColor(QStringLiteral("COLLECTION"))));
        // The icon is the generic one here, not the "droplet" that the task itself names.
        QCOMPARE(card.stageIcon, AppIconData(IconHelper::getLucideIcon(QStringLiteral("activity"))));
        // The border is the stage colour at partial opacity, 20% in the light theme; rounding to
        // whole percent absorbs the imprecision of the stored alpha.
        QCOMPARE(qRound(card.cardBorder.alphaF() * 100), 20);

        const UIConfigResolver resolver(LabOrderUIConfig::fromJson(
            test::DemoBackend::demoFixture(QStringLiteral("laborderuiconfig.json"))));
        ProviderContainer::instance()->read(uiConfigResolverProvider)->setState(resolver);
        // The model reacts to the new configuration by itself, and with exactly one signal, so a
        // view refreshes once.
        QCOMPARE(changed.size(), 1);
        const ThemeData &theme = ThemeController::instance()->current();
        // Fetched again because the earlier card is a copy with the old colour.
        card = cardAt(m->today(), 0);
        QCOMPARE(card.stageColor, resolver.getStageColor(QStringLiteral("COLLECTION"), theme));
        // Guards the check above: if both sources gave the same colour, it would pass even with
        // the fixed table still in use.
        QVERIFY(card.stageColor != QColor(DataHelper::getLabOrderStatusColor(QStringLiteral("COLLECTION"))));
        QCOMPARE(card.stageIcon, AppIconData(resolver.getStageIcon(QStringLiteral("COLLECTION"))));
        const FieldTaskCardData unknown = cardAt(m->today(), 1);
        QCOMPARE(unknown.stageColor, ThemeController::instance()->colors().textSecondary);
        QCOMPARE(unknown.stageIcon, AppIconData(IconHelper::getLucideIcon(std::nullopt)));

        // In the dark theme the border is a little stronger, 25%. The new card picks this up
        // without the model being rebuilt.
        ThemeController::instance()->setChoice(int(ThemeState::dark));
        QCOMPARE(qRound(cardAt(m->today(), 0).cardBorder.alphaF() * 100), 25);
    }

    // The phlebotomist's record holds two collections, yet the technician's model must show none
    // of them, since it accepts only its own record type.
    void wrongRecordShowsNothing()
    {
        const auto m = model<FieldTechnicianDashboardModel>(phlebotomist({{"todayCollections", tasks(2)}}));
        QVERIFY(!m->hasRecord());
        QVERIFY(m->sections().isEmpty());
    }

    void pushedRoutes_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("location");
        QTest::newRow("overview action") << "overview"
                                         << "/labs/lab_3f9a/orders";
        QTest::newRow("total tile") << "tile"
                                    << "/labs/lab_3f9a/orders?appointment=TODAY";
        QTest::newRow("today view all") << "today"
                                        << "/labs/lab_3f9a/orders?appointment=TODAY";
        QTest::newRow("upcoming show more") << "upcoming"
                                            << "/labs/lab_3f9a/orders?appointment=UPCOMING";
        QTest::newRow("recent view all") << "recent"
                                         << "/labs/lab_3f9a/orders?appointment=COMPLETED";
        QTest::newRow("card") << "card"
                              << "/labs/lab_3f9a/orders/o-401";
        // The pending tile has no link, so the location must stay where the router started.
        QTest::newRow("pending tile does nothing") << "pending"
                                                   << "/labs/lab_3f9a";
    }
    void pushedRoutes()
    {
        QFETCH(QString, what);
        QFETCH(QString, location);
        // Goes through the whole response, as the data would arrive, and not through the bare
        // record as the other tests do.
        const LabDashboardResponse answer
            = LabDashboardResponse::fromJson(fixture(QStringLiteral("phlebotomist.json")));
        const auto *record = answer.dashboardAs<PhlebotomistDashboardData>();
        // dashboardAs() returns a pointer, which is checked before it is dereferenced in the next
        // statement.
        QVERIFY(record);
        const auto m = model<PhlebotomistDashboardModel>(QVariant::fromValue(*record));
        // Replaces the "L1" that model() set. This has to happen before the routes below are read,
        // because the lab id is part of each of them.
        m->setLabId(QStringLiteral("lab_3f9a"));
        Router router(RouteTable::standard());
        // A known starting page, so that a push can be told apart from no navigation.
        router.go(QStringLiteral("/labs/lab_3f9a"));
        m->setRouter(&router);
        // The routes are read from the model's own output, so the test covers the links it hands
        // out as well as navigate(). "pending" is tile 2 and yields an empty string.
        const QMap<QString, QString> routes = {
            {"overview", m->overviewHeader().actionRoute},
            {"tile", tileAt(m->statGrid(), 0).link},
            {"today", m->today().route},
            {"upcoming", m->upcoming().route},
            {"recent", m->recent().route},
            {"card", cardAt(m->today(), 0).route},
            {"pending", tileAt(m->statGrid(), 2).link},
        };
        m->navigate(routes.value(what));
        QCOMPARE(router.currentLocation(), location);
        // The location alone would not tell a push from a replacement. One ">" in the description
        // means the new page lies on top of the starting one; none means nothing was pushed.
        QCOMPARE(router.describe().count(u'>'), what == u"pending" ? 0 : 1);
    }

private:
    // No test uses it by name; as a member it exists from before the first test until after the
    // last.
    test::LoopbackSession m_session;
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code has to be included after it.
QTEST_MAIN(FieldDashboardsTest)
#include "test_fielddashboards.moc"
