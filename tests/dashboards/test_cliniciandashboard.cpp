// The clinician's dashboard without a window: the specialization tables, the pending-task tiles
// and their sum, the lists cut to five, time ago and days left at their boundaries, the priority,
// category and due colours, the sections each record shows and where every tap leads.
#include "dashboards/cliniciandashboardmodel.h"
#include "domain/labdashboard.h"
#include "shell/icons/iconhelper.h"
#include "shell/routing/router.h"
#include "shell/routing/routetable.h"
#include "shell/theme/themecontroller.h"

#include "fakebackend.h"

#include <QtTest>

using namespace halvo;
using namespace halvo::dashboard;
using Json = nlohmann::ordered_json;

namespace {

// A fixed present in UTC keeps every relative text independent of the clock. The sample records
// are dated around it: an assignment at 09:00 is one hour old, and a due time of 10:00 on 8 March
// is exactly three days ahead.
const QDateTime kNow = QDateTime(QDate(2024, 3, 5), QTime(10, 0), Qt::UTC);

// The role is handed to fromJson beside the data and not read from it, so a test can vary it on
// its own.
QVariant record(const Json &data, const QString &role = QStringLiteral("PATHOLOGIST"))
{
    return QVariant::fromValue(ClinicianDashboardData::fromJson(data, role));
}

Json investigationList(int n)
{
    // Starting from an explicit array means that n = 0 gives an empty list and not a null value,
    // which the section tests need to tell "empty" from "absent".
    Json list = Json::array();
    for (int i = 0; i < n; ++i)
        list.push_back(
            {{"id", "i" + std::to_string(i)}, {"orderId", "o-" + std::to_string(i)}, {"patientName", "P"},
                {"testName", "CBC"}, {"priority", "HIGH"}, {"assignedAt", "2024-03-05T09:00:00Z"}});
    return list;
}

Json reportList(int n)
{
    Json list = Json::array();
    for (int i = 0; i < n; ++i)
        list.push_back({{"id", "r" + std::to_string(i)}, {"orderId", "r-" + std::to_string(i)},
            {"patientName", "P"}, {"tests", {"CBC"}}, {"dueDate", "2024-03-08T10:00:00Z"}});
    return list;
}

// Sets everything the model needs, including the lab id that goes into its routes. Both width
// flags false means mobile. Callers may still replace a value afterwards, as the route test does
// with the lab id.
std::unique_ptr<ClinicianDashboardModel> model(const QVariant &data, bool desktop = true, bool tablet = false)
{
    auto m = std::make_unique<ClinicianDashboardModel>();
    m->setData(data);
    m->setLabId(QStringLiteral("L1"));
    m->setIsDesktop(desktop);
    m->setIsTablet(tablet);
    // Without the fixed time, texts such as "2 hours ago" would change from run to run.
    m->setNow(kNow);
    return m;
}

// The index must be within the list after its cut to five, and at() does not tolerate one beyond
// the end, so callers pass records with at least one item.
ClinicalItemData itemAt(const ClinicalListData &list, int i)
{
    return list.items.at(i).value<ClinicalItemData>();
}

// The order of these rows is part of what is tested: for an investigation, row 0 carries the
// category colour, row 1 the category and row 2 the time ago; for a report, row 0 is the due line.
ClinicalMetaRow rowAt(const ClinicalItemData &item, int i)
{
    return item.metaRows.at(i).value<ClinicalMetaRow>();
}

} // namespace

class ClinicianDashboardTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and every data row. The theme controller is
    // shared by all of them, so a row that switched to dark would otherwise change the colours the
    // next test expects.
    void cleanup() { ThemeController::instance()->setChoice(int(ThemeState::light)); }

    void specializations_data()
    {
        QTest::addColumn<QString>("name");
        // The colour columns hold the expected value for the light and for the dark theme; the
        // icon column holds a Lucide name that the test resolves through IconHelper.
        QTest::addColumn<QString>("light");
        QTest::addColumn<QString>("dark");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("icon");
        QTest::newRow("pathology") << "Pathology"
                                   << "#7b1fa2"
                                   << "#ba68c8"
                                   << "Analyzing tissue samples, blood work, and laboratory tests"
                                   << "microscope";
        QTest::newRow("radiology") << "radiology"
                                   << "#1976d2"
                                   << "#64b5f6"
                                   << "Interpreting medical images including X-rays, CT scans, and MRIs"
                                   << "scan-line";
        // The mixed-case name must find the same entry as a normal spelling would, so the lookup
        // ignores case.
        QTest::newRow("cardiology any case")
            << "CardIOLOGY"
            << "#d32f2f"
            << "#e57373"
            << "Diagnosing and treating heart conditions and cardiovascular diseases"
            << "heart";
        QTest::newRow("neurology") << "Neurology"
                                   << "#00796b"
                                   << "#4db6ac"
                                   << "Managing disorders of the nervous system and brain"
                                   << "brain";
        QTest::newRow("gastroenterology") << "Gastroenterology"
                                          << "#f57c00"
                                          << "#ffb74d"
                                          << "Diagnosing digestive system disorders"
                                          << "pill";
        QTest::newRow("pulmonology") << "Pulmonology"
                                     << "#388e3c"
                                     << "#81c784"
                                     << "Treating respiratory system disorders and lung diseases"
                                     << "activity";
        // An unknown specialization gets the same two greens as pulmonology, so only the
        // description and the icon show that the fallback was taken.
        QTest::newRow("other") << "Dermatology"
                               << "#388e3c"
                               << "#81c784"
                               << "Clinical diagnosis and patient care"
                               << "stethoscope";
    }
    void specializations()
    {
        QFETCH(QString, name);
        QFETCH(QString, light);
        QFETCH(QString, dark);
        QFETCH(QString, description);
        QFETCH(QString, icon);
        QCOMPARE(ClinicianDashboardModel::specializationColor(name, true), QColor(light));
        QCOMPARE(ClinicianDashboardModel::specializationColor(name, false), QColor(dark));
        QCOMPARE(ClinicianDashboardModel::specializationDescription(name), description);
        QCOMPARE(
            ClinicianDashboardModel::specializationIcon(name), AppIconData(IconHelper::getLucideIcon(icon)));
        // A record with nothing but a specialization is enough for the header. The name appears as
        // it was written, so "CardIOLOGY" is not tidied up, and the badge reads "On Duty" without
        // any field for it in the record.
        const auto m = model(record({{"specialization", name.toStdString()}}));
        QVERIFY(m->showsHeader());
        QCOMPARE(m->buildSpecializationHeader().specialization, name);
        QCOMPARE(m->buildSpecializationHeader().badgeText, QStringLiteral("On Duty"));
    }

    void pendingTasks()
    {
        const auto m = model(record({{"pendingTasks",
            {{"investigations", 3}, {"reports", 2}, {"reviews", 0}, {"consultations", 1}}}}));
        QVERIFY(m->showsTasks());
        const SectionHeaderData header = m->tasksHeader();
        QCOMPARE(header.title, QStringLiteral("Pending Tasks"));
        // The sum of all four counts: 3 + 2 + 0 + 1 = 6.
        QCOMPARE(header.subtitle, QStringLiteral("6 tasks pending"));
        QCOMPARE(header.actionLabel, QStringLiteral("View all"));
        QCOMPARE(header.actionRoute, QStringLiteral("/labs/L1/tasks"));
        const StatGridData grid = m->buildPendingTasksOverview();
        QCOMPARE(grid.columns, 4);
        QStringList got;
        for (const QVariant &v : grid.tiles) {
            const StatTile t = v.value<StatTile>();
            // The tiles lead nowhere by themselves; the header's action is the way to the task
            // list.
            QVERIFY(!t.tappable);
            got << t.id + u'|' + t.title + u'|' + t.countText + u'|' + t.subtitle;
        }
        // The tile with a count of 0 stays in place, so the grid always keeps its four tiles in
        // this order for such a record.
        QCOMPARE(got,
            (QStringList{"investigations|Investigations|3|Pending analysis",
                "reports|Reports|2|Pending generation", "reviews|Reviews|0|Quality check",
                "consultations|Consultations|1|Peer review"}));
        // An empty object still counts as pending tasks and builds a grid. The columns go from 4
        // on desktop to 3 on tablet and 2 on mobile.
        QCOMPARE(
            model(record({{"pendingTasks", Json::object()}}), false)->buildPendingTasksOverview().columns, 2);
        QCOMPARE(model(record({{"pendingTasks", Json::object()}}), false, true)
                     ->buildPendingTasksOverview()
                     .columns,
            3);
    }

    void sections_data()
    {
        QTest::addColumn<QString>("specialization");
        QTest::addColumn<bool>("tasks");
        // An int column can then hold all three cases: -1 leaves the key out, 0 writes an empty
        // list, and a larger number writes that many items.
        QTest::addColumn<int>("investigations"); // -1: absent
        QTest::addColumn<int>("reports");
        QTest::addColumn<QStringList>("sections");
        QTest::newRow("everything") << "Pathology" << true << 1 << 1
                                    << QStringList{
                                           "specialization", "pendingTasks", "investigations", "reports"};
        // An empty specialization hides the header section, and the remaining list is shown
        // without its neighbour.
        QTest::newRow("empty specialization, no tasks, only reports")
            << "" << false << -1 << 2 << QStringList{"reports"};
        // An empty list hides its section just as a missing one does, while the empty task object
        // still shows its section.
        QTest::newRow("both lists empty")
            << "Radiology" << true << 0 << 0 << QStringList{"specialization", "pendingTasks"};
        QTest::newRow("both lists absent")
            << "Radiology" << false << -1 << -1 << QStringList{"specialization"};
    }
    void sections()
    {
        QFETCH(QString, specialization);
        QFETCH(bool, tasks);
        QFETCH(int, investigations);
        QFETCH(int, reports);
        QFETCH(QStringList, sections);
        // The key is written even when the text is empty, so the "empty specialization" row tests
        // an empty string and not a missing key.
        Json data = {{"specialization", specialization.toStdString()}};
        if (tasks)
            data["pendingTasks"] = Json::object();
        if (investigations >= 0)
            data["pendingInvestigations"] = investigationList(investigations);
        if (reports >= 0)
            data["pendingReports"] = reportList(reports);
        // The role is empty here, so the expected sections must come from the data alone.
        const auto m = model(record(data, QString()));
        QCOMPARE(m->sections(), sections);
        // One of the two lists is enough for the list area to appear.
        QCOMPARE(m->showsLists(), sections.contains("investigations") || sections.contains("reports"));
        // A single list takes the whole width on desktop; lists stack on mobile.
        QVERIFY(m->listsInRow());
        // The arrangement depends on the width and not on the content: on desktop it is a row in
        // every case above, even with no list to show.
        QVERIFY(!model(record(data), false)->listsInRow());
    }

    void cutToFive_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("more");
        // Seven items are cut to five, and the link counts the rest: 7 - 5 = 2.
        QTest::newRow("seven") << 7 << 5 << "Show 2 more";
        // The boundary: with exactly five nothing is hidden, so there is no link. An empty text in
        // this column means that none is expected.
        QTest::newRow("exactly five") << 5 << 5 << "";
        QTest::newRow("one") << 1 << 1 << "";
    }
    void cutToFive()
    {
        QFETCH(int, count);
        QFETCH(int, shown);
        QFETCH(QString, more);
        const auto m = model(record({{"specialization", "Cardiology"},
            {"pendingInvestigations", investigationList(count)}, {"pendingReports", reportList(count)}}));
        const ClinicalListData inv = m->buildPendingInvestigations();
        const ClinicalListData rep = m->buildPendingReports();
        QCOMPARE(inv.items.size(), shown);
        QCOMPARE(rep.items.size(), shown);
        // The subtitle counts the full list and not the five items shown, so seven items read "7
        // total".
        QCOMPARE(inv.header.subtitle, QString::number(count) + QStringLiteral(" total"));
        QCOMPARE(rep.header.subtitle, QString::number(count) + QStringLiteral(" total"));
        QCOMPARE(inv.showsMore, !more.isEmpty());
        QCOMPARE(rep.showsMore, !more.isEmpty());
        // The link's text matters only when the link is shown, so it is left unchecked for short
        // lists.
        if (!more.isEmpty()) {
            QCOMPARE(inv.moreText, more);
            QCOMPARE(rep.moreText, more);
        }
        // The investigations link takes the light colour of the record's specialization,
        // Cardiology, while the reports link is teal even though the record is the same.
        QCOMPARE(inv.moreColor, QColor(0xD32F2F)); // the specialization's
        QCOMPARE(rep.moreColor, QColor(0x00796B)); // teal
        QCOMPARE(inv.route, QStringLiteral("/labs/L1/investigations"));
        QCOMPARE(rep.route, QStringLiteral("/labs/L1/reports/pending"));
        QCOMPARE(inv.header.actionLabel, QStringLiteral("View All"));
        // The cut keeps the head of the list, so the first item shown is the first one in the
        // record.
        QCOMPARE(itemAt(inv, 0).orderId, QStringLiteral("o-0"));
    }

    void timeAgo_data()
    {
        QTest::addColumn<qint64>("secondsBefore");
        QTest::addColumn<QString>("text");
        // 3599 seconds are 59.98 minutes and read 59: time is cut off, not rounded, so the unit
        // changes only at a full hour.
        QTest::newRow("59 min") << qint64(59 * 60 + 59) << "59 min ago";
        // Exactly 3600 seconds is the first value given in hours. The unit stays plural even for
        // one.
        QTest::newRow("60 min") << qint64(60 * 60) << "1 hours ago";
        // 86340 seconds, one minute short of a day, are still 23 hours; the next row, at 86400, is
        // the first in days.
        QTest::newRow("23 h 59 min") << qint64(23 * 3600 + 59 * 60) << "23 hours ago";
        QTest::newRow("24 h") << qint64(24 * 3600) << "1 days ago";
        QTest::newRow("3 days") << qint64(3 * 86400 + 5) << "3 days ago";
        // A time still to come is not treated specially: -300 seconds fall into the minutes case
        // and keep their sign.
        QTest::newRow("future") << qint64(-5 * 60) << "-5 min ago";
    }
    void timeAgo()
    {
        QFETCH(qint64, secondsBefore);
        QFETCH(QString, text);
        QCOMPARE(ClinicianDashboardModel::formatTimeAgo(kNow.addSecs(-secondsBefore), kNow), text);
    }

    void daysLeft_data()
    {
        QTest::addColumn<qint64>("secondsAhead");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<bool>("urgent");
        // 36 / 24 = 1.5 is cut to 1. One and two days left give the warning colour.
        QTest::newRow("36 hours") << qint64(36 * 3600) << 1 << "warning" << false;
        // 71 hours are 2.96 days and still count as 2; one hour more makes 3 and turns the colour
        // to success.
        QTest::newRow("2 days 23 hours") << qint64(71 * 3600) << 2 << "warning" << false;
        QTest::newRow("3 days") << qint64(72 * 3600) << 3 << "success" << false;
        // Less than a full day ahead counts as 0 days, which already gives the error colour and
        // the badge.
        QTest::newRow("20 hours") << qint64(20 * 3600) << 0 << "error" << true;
        // -12 / 24 = -0.5 is cut towards zero and gives 0, where rounding down would give -1. A
        // report half a day late therefore shows the same number as one due today.
        QTest::newRow("12 hours ago") << qint64(-12 * 3600) << 0 << "error" << true;
        // -30 / 24 = -1.25 gives -1 by the same cut towards zero.
        QTest::newRow("30 hours ago") << qint64(-30 * 3600) << -1 << "error" << true;
        QTest::newRow("two days overdue") << qint64(-48 * 3600) << -2 << "error" << true;
    }
    void daysLeft()
    {
        QFETCH(qint64, secondsAhead);
        QFETCH(int, days);
        QFETCH(QString, colour);
        QFETCH(bool, urgent);
        const QDateTime due = kNow.addSecs(secondsAhead);
        QCOMPARE(ClinicianDashboardModel::daysLeft(due, kNow), qint64(days));
        // Json::array states outright that the single record is a list, instead of leaving that to
        // how the nested braces are read. The due time is in UTC, so its ISO text ends in "Z" and
        // is read back as the same instant.
        const auto m = model(record({{"pendingReports",
            Json::array({{{"id", "r1"}, {"orderId", "r-1"}, {"patientName", "P"}, {"tests", {"CBC", "LFT"}},
                {"dueDate", due.toString(Qt::ISODate).toStdString()}}})}}));
        const ClinicalItemData item = itemAt(m->buildPendingReports(), 0);
        const SemanticColors &c = ThemeController::instance()->colors();
        const QColor want = colour == u"success" ? c.success : colour == u"warning" ? c.warning : c.error;
        QCOMPARE(item.color, want);
        QCOMPARE(item.showsBadge, urgent);
        // The badge text is filled in for every row; showsBadge alone decides whether it is seen.
        QCOMPARE(item.badgeText, QStringLiteral("URGENT"));
        QCOMPARE(item.chips, (QStringList{"CBC", "LFT"}));
        // The number is inserted with its sign, so an overdue report reads for example "(-2 days
        // left)".
        QCOMPARE(rowAt(item, 0).text,
            QStringLiteral("Due: ") + ClinicianDashboardModel::formatDate(due) + QStringLiteral(" (")
                + QString::number(days) + QStringLiteral(" days left)"));
    }

    void formatDate()
    {
        // Day first, without leading zeros: 7 April 2025 becomes 7/4/2025. The second date, with
        // 25 in front, could not be read as month first.
        QCOMPARE(ClinicianDashboardModel::formatDate(QDateTime(QDate(2025, 4, 7), QTime(9, 0))),
            QStringLiteral("7/4/2025"));
        QCOMPARE(ClinicianDashboardModel::formatDate(QDateTime(QDate(2024, 12, 25), QTime(0, 0))),
            QStringLiteral("25/12/2024"));
    }

    void priorityAndCategory_data()
    {
        QTest::addColumn<QString>("priority");
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("light");
        QTest::addColumn<QString>("priorityColour");
        QTest::addColumn<QString>("categoryColour");
        // Priority and category are both matched without regard to case, as "high" and "pathology"
        // show here against the upper-case values further down.
        QTest::newRow("high lower case, pathology") << "high"
                                                    << "pathology" << true << "error"
                                                    << "#7b1fa2";
        QTest::newRow("medium, radiology dark") << "MEDIUM"
                                                << "RADIOLOGY" << false << "warning"
                                                << "#64b5f6";
        QTest::newRow("low, cardiology") << "Low"
                                         << "Cardiology" << true << "success"
                                         << "#d32f2f";
        // Only high, medium and low have a colour of their own. "URGENT" as a priority falls back
        // to grey, and has nothing to do with the badge that late reports carry.
        QTest::newRow("urgent is grey, neurology") << "URGENT"
                                                   << "NEUROLOGY" << true << "#757575"
                                                   << "#00796b";
        // An empty priority and the category "GENERAL" both end in the fallback grey, here in its
        // dark-theme shade.
        QTest::newRow("grey dark, general") << ""
                                            << "GENERAL" << false << "#bdbdbd"
                                            << "#bdbdbd";
    }
    void priorityAndCategory()
    {
        QFETCH(QString, priority);
        QFETCH(QString, category);
        QFETCH(bool, light);
        QFETCH(QString, priorityColour);
        QFETCH(QString, categoryColour);
        // The theme is switched before the colours are read and the model is built, because the
        // items below are expected in the colours of the chosen theme.
        ThemeController::instance()->setChoice(int(light ? ThemeState::light : ThemeState::dark));
        const SemanticColors &c = ThemeController::instance()->colors();
        // The column holds either the name of a theme colour, resolved against the current theme,
        // or a hex value for the greys that are not taken from it.
        const QColor wantPriority = priorityColour == u"error" ? c.error
            : priorityColour == u"warning"                     ? c.warning
            : priorityColour == u"success"                     ? c.success
                                                               : QColor(priorityColour);
        QCOMPARE(ClinicianDashboardModel::priorityColor(priority, c, light), wantPriority);
        QCOMPARE(ClinicianDashboardModel::categoryColor(category, light), QColor(categoryColour));
        const auto m = model(record({{"pendingInvestigations",
            Json::array({{{"id", "i9"}, {"orderId", "o-9"}, {"patientName", "P"}, {"testName", "CBC"},
                {"testCategory", category.toStdString()}, {"priority", priority.toStdString()},
                {"assignedAt", "2024-03-05T07:30:00Z"}}})}}));
        const ClinicalItemData item = itemAt(m->buildPendingInvestigations(), 0);
        QCOMPARE(item.color, wantPriority);
        // The badge repeats the priority as it was written, so "high" stays in lower case although
        // its colour was found without regard to case.
        QCOMPARE(item.badgeText, priority);
        QCOMPARE(rowAt(item, 0).textColor, QColor(categoryColour));
        QCOMPARE(rowAt(item, 1).text, category);
        // From 07:30 to the fixed 10:00 are two and a half hours, cut to 2.
        QCOMPARE(rowAt(item, 2).text, QStringLiteral("2 hours ago"));
    }

    void wrongRecordShowsNothing()
    {
        // The variant holds another role's type, so the model finds no clinician record in it and
        // must stay empty instead of showing sections with default values.
        const auto m = model(QVariant::fromValue(PhlebotomistDashboardData::fromJson(Json::object())));
        QVERIFY(!m->hasRecord());
        QVERIFY(m->sections().isEmpty());
    }

    // Every tap pushes; the three list routes have no screen and reach the not-found page.
    void pushedRoutes_data()
    {
        // "what" is the key into the route map that the test builds; "top" is the text expected in
        // the router's description after the tap.
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("top");
        QTest::newRow("tasks") << "tasks" << RouteTable::notFoundPage;
        QTest::newRow("investigations") << "investigations" << RouteTable::notFoundPage;
        QTest::newRow("reports") << "reports" << RouteTable::notFoundPage;
        // An item opens its order, not the investigation itself: the screen gets the order id of
        // the first investigation in the fixture.
        QTest::newRow("investigation") << "investigation"
                                       << "SingleOrderScreen(labId=lab_3f9a,orderId=o-600)";
        QTest::newRow("report") << "report"
                                << "SingleOrderScreen(labId=lab_3f9a,orderId=o-700)";
    }
    void pushedRoutes()
    {
        QFETCH(QString, what);
        QFETCH(QString, top);
        const LabDashboardResponse answer = LabDashboardResponse::fromJson(
            Json::parse(test::readFixture(QStringLiteral("dashboards/clinician.json")).toStdString()));
        const auto *data = answer.dashboardAs<ClinicianDashboardData>();
        // dashboardAs gives a null pointer when the fixture holds another role's record, so this
        // check has to come before the pointer is used.
        QVERIFY(data);
        const auto m = model(QVariant::fromValue(*data));
        // Replaces the helper's "L1" before any route is read, since the lab id is part of each
        // route.
        m->setLabId(QStringLiteral("lab_3f9a"));
        Router router(RouteTable::standard());
        // Opens the lab page first, so that there is a page for the tap to be pushed onto.
        router.go(QStringLiteral("/labs/lab_3f9a"));
        m->setRouter(&router);
        // The routes are read from the model and not typed in, so the test follows the same path
        // as a tap: the model's own route goes back through its navigate.
        const QMap<QString, QString> routes = {
            {"tasks", m->tasksHeader().actionRoute},
            {"investigations", m->buildPendingInvestigations().route},
            {"reports", m->buildPendingReports().route},
            {"investigation", itemAt(m->buildPendingInvestigations(), 0).route},
            {"report", itemAt(m->buildPendingReports(), 0).route},
        };
        m->navigate(routes.value(what));
        // Pushed: the lab page stays beneath.
        QVERIFY2(router.describe().startsWith(QStringLiteral("MainScreen[SingleLabScreen(labId=lab_3f9a)")),
            qPrintable(router.describe()));
        // The check above would also pass if the tap had done nothing, since the lab page is there
        // from the start; this one proves that the expected page was added.
        QVERIFY2(router.describe().contains(top), qPrintable(router.describe()));
    }
};

QTEST_MAIN(ClinicianDashboardTest)
#include "test_cliniciandashboard.moc"
