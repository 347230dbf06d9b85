// The demo world adds up: every dashboard figure that opens the lab's order list counts what that
// list shows, the provider's pipeline and the lab page read one count for each stage, the lab
// page's tests are its test list, each department's exports list the run's mappings, each lab's
// business counts the lab's orders, the team counts the lab's users, the pathologist's work is
// the orders at the pathologist's steps; and
// each account is offered only the order events its role grants, a forced one being refused. Each
// staff account's day holds its own visits of its kind, each staff dashboard's figures count what
// the lists they open show that account, a discount run's counts are what its log
// lists, and a lab's card and page read the same status. The sales report of every period adds up
// the orders the list holds for that period, and the settlements are the list's completed orders,
// so that the revenue and the settled and pending amounts tell one story.

#include "backend/api/catalogapi.h"
#include "backend/api/dashboardapi.h"
#include "backend/api/labapi.h"
#include "backend/api/laborderapi.h"
#include "backend/api/ordereventendpoint.h"
#include "backend/api/salesreportapi.h"
#include "backend/api/settlementapi.h"
#include "backend/api/userapi.h"
#include "domain/bulkdiscount.h"
#include "domain/lab.h"
#include "domain/labdashboard.h"
#include "domain/laborder.h"
#include "domain/orderlist.h"
#include "domain/providerdashboard.h"
#include "domain/salesreport.h"
#include "domain/settlement.h"

#include "awaittask.h"
#include "demobackend.h"
#include "loopbacksession.h"
#include "workbook.h"

#include <QRegularExpression>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <cmath>
#include <functional>
#include <map>
#include <memory>

using namespace halvo;
using test::DemoBackend;

namespace {

const QString kLab = QStringLiteral("lab_3f9a");

// A figure that opens the order list: where it is, what it says and where it leads.
struct Figure {
    QString where;
    qint64 count = 0;
    QString link;
};

// Every object of the answer with a count and a link (or route) into a lab's order list.
void collect(const Json &value, const QString &where, QList<Figure> &out)
{
    if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            collect(value.at(i), where + u'[' + QString::number(i) + u']', out);
        return;
    }
    if (!value.is_object())
        return;
    for (const char *key : {"link", "route"}) {
        const Json link = value.value(key, Json());
        if (link.is_string() && value.value("count", Json()).is_number_integer()
            && QString::fromStdString(link.get<std::string>()).contains(QStringLiteral("/orders")))
            out.append({where + u' '
                    + QString::fromStdString(
                        value.value("label", value.value("title", Json(""))).get<std::string>()),
                value.at("count").get<qint64>(), QString::fromStdString(link.get<std::string>())});
    }
    for (const auto &[key, inner] : value.items())
        collect(inner, where + u'.' + QString::fromStdString(key), out);
}

// The order list's search for a link, as the list screen makes it from the link's query.
Json searchOf(const QString &link)
{
    const QUrl url(link);
    const QStringList path = url.path().split(u'/', Qt::SkipEmptyParts);
    Json search = {{"labId", path.value(1).toStdString()}, {"pageNumber", 1}, {"pageSize", 10},
        {"sortOn", "dateCreated"}, {"sortOrder", "desc"}};
    const auto list = [](const QString &text) {
        Json out = Json::array();
        for (const QString &part : text.split(u','))
            out.push_back(part.toStdString());
        return out;
    };
    for (const auto &[key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (key == u"status" || key == u"statuses")
            search["statuses"] = list(value);
        else if (key == u"stage" || key == u"stages")
            search["currentStages"] = list(value);
        else if (key == u"slaBreached")
            search["slaBreached"] = value.toLower() == u"true";
        else if (key == u"appointment")
            search["appointment"] = value.toUpper().toStdString();
    }
    return search;
}

qint64 listed(const Json &search)
{
    const ApiResponse<SearchResponse> page = test::await(LabOrderApi().getLabOrders(search));
    return page.data ? (*page.data)->totalCount : -1;
}

// Every row of a paged list by id, asking for one page after another; none when a page fails.
std::map<QString, Json> everyRow(const std::function<ApiResponse<SearchResponse>(qint64 page)> &pageOf)
{
    std::map<QString, Json> rows;
    for (qint64 page = 1;; ++page) {
        const ApiResponse<SearchResponse> answer = pageOf(page);
        if (!answer.data || !(*answer.data)->rows)
            return {};
        for (const JsonValue &raw : *(*answer.data)->rows)
            rows[QString::fromStdString(raw.json().at("id").get<std::string>())] = raw.json();
        if (page >= (*answer.data)->totalPages)
            return rows;
    }
}

// The lab's tests list at a link into it ("/labs/<lab>/tests?mapped=true"), its rows by id,
// searched as the list screen searches, page after page; `department` narrows it further.
std::map<QString, Json> testsListed(const QString &link, const QString &department = {})
{
    const QUrl url(link);
    Json search = {{"labId", url.path().split(u'/', Qt::SkipEmptyParts).value(1).toStdString()},
        {"sortOn", "name"}, {"sortOrder", "asc"}, {"pageSize", 100}};
    const QString mapped = QUrlQuery(url).queryItemValue(QStringLiteral("mapped"));
    if (!mapped.isEmpty())
        search["mapped"] = mapped == u"true";
    if (!department.isEmpty())
        search["department"] = department.toStdString();
    return everyRow([&search](qint64 page) {
        search["pageNumber"] = page;
        return test::await(CatalogApi().getLabTests(search));
    });
}

// The departments of the catalogue.
QStringList departments()
{
    QStringList out;
    const Json catalogue = DemoBackend::demoFixture(QStringLiteral("catalogue.json"));
    for (const Json &test : catalogue.at("tests")) {
        const QString department = QString::fromStdString(test.at("department").get<std::string>());
        if (!out.contains(department))
            out << department;
    }
    return out;
}

const Json &capabilities()
{
    static const Json all = DemoBackend::demoFixture(QStringLiteral("capabilities.json"));
    return all;
}

const Json &workflow()
{
    static const Json wf = DemoBackend::demoFixture(QStringLiteral("order-workflow.json"));
    return wf;
}

bool grants(const Json &held, const std::string &capability)
{
    for (const Json &name : held) {
        const std::string text = name.get<std::string>();
        const std::size_t at = text.find("LAB_ORDR:");
        if (at != std::string::npos && (text.substr(at) == capability || text.substr(at) == "LAB_ORDR:*"))
            return true;
    }
    return false;
}

// Every row of the lab's order list, by id.
std::map<QString, Json> listedOrders()
{
    return everyRow([](qint64 page) {
        return test::await(LabOrderApi().getLabOrders(
            {{"labId", kLab.toStdString()}, {"pageNumber", page}, {"pageSize", 100}}));
    });
}

QDateTime placedAt(const Json &row)
{
    return QDateTime::fromString(
        QString::fromStdString(row.at("createdAt").get<std::string>()), Qt::ISODateWithMs);
}

// What an order brought in: what was paid, nothing for a cancelled one.
double revenueOf(const Json &row)
{
    return row.at("status") == "CANCELLED" ? 0.0 : row.at("paid").get<double>();
}

bool near(double a, double b)
{
    return std::abs(a - b) < 0.01;
}

// A figure of whole rupees as the report writes it ("₹12,345").
double rupeesIn(const QString &figure)
{
    QString digits = figure;
    digits.remove(QChar(0x20b9)).remove(u',');
    return digits.toDouble();
}

} // namespace

class TestDemoWorld : public QObject {
    Q_OBJECT

    std::unique_ptr<DemoBackend> m_demo;
    std::unique_ptr<test::LoopbackSession> m_session;

    void signInAs(const std::string &subject)
    {
        m_session->signIn(
            subject.empty() ? m_demo->issueToken("access") : m_demo->issueToken("access", subject));
    }

private slots:
    void initTestCase()
    {
        m_session = std::make_unique<test::LoopbackSession>(
            DemoBackend::demoFixture(QStringLiteral("appconfig.json")));
        m_demo = std::make_unique<DemoBackend>();
        m_session->useBaseUrl(m_demo->baseUrl());
        signInAs({});
    }

    // Every figure of the provider dashboard and of the lab's page that opens the order list.
    void figuresOpenWhatTheyCount_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<qint64>("count");
        QList<Figure> figures;
        collect(test::await(DashboardApi().getProviderDashboardData()).toJson(), QStringLiteral("provider"),
            figures);
        collect(
            test::await(DashboardApi().getLabDashboardData(kLab)).toJson(), QStringLiteral("lab"), figures);
        QVERIFY(figures.size() >= 10);
        for (const Figure &figure : figures)
            QTest::newRow(qPrintable(figure.where)) << figure.link << figure.count;
    }
    void figuresOpenWhatTheyCount()
    {
        QFETCH(QString, link);
        QFETCH(qint64, count);
        QCOMPARE(listed(searchOf(link)), count);
    }

    // The provider's pipeline and the lab page's order tiles read the same count for the same stage
    // and lead to the same list; the tiles hold every order of the list once, the pipeline every
    // order not cancelled, and its active orders are its stages under way.
    void stagesReadTheSame()
    {
        const Json provider = test::await(DashboardApi().getProviderDashboardData()).toJson();
        const Json stats = test::await(DashboardApi().getLabDashboardData(kLab))
                               .toJson()
                               .at("dashboardData")
                               .at("orderStats");
        std::map<std::string, std::pair<qint64, std::string>> tiles;
        qint64 inTiles = 0;
        for (const Json &tile : stats.at("stats")) {
            tiles[tile.at("title").get<std::string>()] = {tile.at("count"), tile.at("link")};
            inTiles += tile.at("count").get<qint64>();
        }
        const std::map<QString, Json> rows = listedOrders();
        qint64 cancelled = 0;
        qint64 underWay = 0;
        for (const auto &[id, row] : rows) {
            cancelled += row.at("stage") == "CANCELLED";
            underWay += row.at("stage") != "DONE" && row.at("stage") != "CANCELLED";
        }
        QCOMPARE(inTiles, qint64(rows.size()));
        QCOMPARE(stats.at("totalOrders").get<qint64>(), qint64(rows.size()));

        qint64 inPipeline = 0;
        qint64 active = 0;
        for (const Json &stage : provider.at("labPipeline")) {
            const std::string label = stage.at("label");
            QVERIFY2(tiles.count(label), label.c_str());
            QCOMPARE(stage.at("count").get<qint64>(), tiles.at(label).first);
            QCOMPARE(stage.at("route").get<std::string>(), tiles.at(label).second);
            inPipeline += stage.at("count").get<qint64>();
            if (!QString::fromStdString(stage.at("route")).endsWith(QStringLiteral("stage=DONE")))
                active += stage.at("count").get<qint64>();
        }
        QCOMPARE(inPipeline, qint64(rows.size()) - cancelled);
        QCOMPARE(active, underWay);
        QCOMPARE(provider.at("totalPipelineOrders").get<qint64>(), active);
    }

    // The lab page's tests are the lab's test list: its total what "View all" opens, each tile
    // what its link opens, and the tiles together the whole list.
    void testsOpenWhatTheyCount()
    {
        const QString all = QStringLiteral("/labs/") + kLab + QStringLiteral("/tests");
        const Json stats = test::await(DashboardApi().getLabDashboardData(kLab))
                               .toJson()
                               .at("dashboardData")
                               .at("testStats");
        const qint64 listed = qint64(testsListed(all).size());
        QVERIFY(listed > 0);
        QCOMPARE(stats.at("totalTests").get<qint64>(), listed);
        qint64 inTiles = 0;
        for (const Json &tile : stats.at("stats")) {
            const QString link = QString::fromStdString(tile.at("link").get<std::string>());
            QVERIFY2(link.startsWith(all + u'?'), qPrintable(link));
            QCOMPARE(tile.at("count").get<qint64>(), qint64(testsListed(link).size()));
            inTiles += tile.at("count").get<qint64>();
        }
        QCOMPARE(inTiles, listed);
    }

    // Each export of a department is written from the run's catalogue and the lab's mappings, a
    // mapping made during the run included: its one sheet lists what the tests list shows of the
    // department (the mapped ones, or all, or none for the template) with the mappings' prices.
    void exportsListTheRunsMappings_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("kind");
        for (const QString &department : departments())
            for (const char *kind : {"template", "filled", "all"})
                QTest::newRow(qPrintable(department + u' ' + QString::fromLatin1(kind)))
                    << department << kind;
    }
    void exportsListTheRunsMappings()
    {
        QFETCH(QString, department);
        QFETCH(QString, kind);
        const QString mri = QStringLiteral("tst_118");
        if (!test::await(CatalogApi().getLabTest(kLab, mri))
                 .data->toJson()
                 .value("mapping", Json())
                 .is_object()) {
            const ApiResponse<Json> mapped = test::await(
                CatalogApi().mapLabTest({{"labId", kLab.toStdString()}, {"testId", mri.toStdString()},
                    {"labTestName", "MRI Brain (plain)"}, {"active", true}, {"reportingTimeInHours", 36},
                    {"pricing",
                        {{"LAB_VISIT",
                            {{"basePrice", 2600.0}, {"offerPrice", 0.0}, {"effectivePrice", 2600.0},
                                {"available", true}, {"serviceTypePriority", 1}}}}}}));
            QVERIFY2(mapped.success, qPrintable(mapped.message));
        }
        const QByteArray bytes
            = test::await(kind == u"filled" ? CatalogApi().exportFilledData(kLab, department)
                    : kind == u"all"        ? CatalogApi().exportAllData(kLab, department)
                                            : CatalogApi().exportEmptyTemplate(kLab, department));
        QString why;
        const std::optional<test::Workbook> book = test::readWorkbook(bytes, why);
        QVERIFY2(book, qPrintable(why));
        QCOMPARE(book->sheets.size(), qsizetype(1));
        const test::WorkbookSheet &sheet = book->sheets.at(0);
        QCOMPARE(sheet.name, department);

        const Json sheets = DemoBackend::demoFixture(QStringLiteral("bulk-mapping.json"));
        const Json &columns = sheets.at("columns");
        QStringList header;
        std::map<std::string, int> at;
        for (const auto &[key, title] : columns.items()) {
            at[key] = int(header.size());
            header << QString::fromStdString(title.get<std::string>());
        }
        QVERIFY(!sheet.rows.isEmpty());
        QCOMPARE(sheet.rows.at(0).cells, header);

        std::map<QString, Json> expected;
        if (kind != u"template")
            expected = testsListed(QStringLiteral("/labs/") + kLab
                    + (kind == u"filled" ? QStringLiteral("/tests?mapped=true") : QStringLiteral("/tests")),
                department);
        if (kind == u"filled" && department == u"RADIOLOGY")
            QVERIFY(expected.count(mri));
        QCOMPARE(qsizetype(sheet.rows.size() - 1), qsizetype(expected.size()));
        for (qsizetype r = 1; r < sheet.rows.size(); ++r) {
            const QStringList &cells = sheet.rows.at(r).cells;
            const QString id = cells.value(at.at("testId"));
            const auto row = expected.find(id);
            QVERIFY2(row != expected.end(), qPrintable(id));
            QCOMPARE(cells.value(at.at("testName")).toStdString(), row->second.at("name").get<std::string>());
            const Json mapping = row->second.value("mapping", Json());
            for (const Json &type : sheets.at("serviceTypes")) {
                const Json pricing = mapping.is_object() ? mapping.value("pricing", Json()) : Json();
                const Json entry
                    = pricing.is_object() ? pricing.value(type.get<std::string>(), Json()) : Json();
                const Json price = entry.is_object() ? entry.value("basePrice", Json()) : Json();
                QCOMPARE(cells.value(at.at(type.get<std::string>())),
                    price.is_number() ? QString::number(price.get<double>()) : QString());
            }
            QCOMPARE(cells.value(at.at("labTestName")).toStdString(),
                mapping.is_object() ? mapping.value("labTestName", std::string()) : std::string());
        }
    }

    // The pathologist's work is where the pathologist's steps are: the department's orders whose
    // sample awaits analysis, whose reports are to be written, and (counted) those in the quality
    // check; an order held, cancelled or still to be collected is nobody's work at the bench.
    void pathologistsWork()
    {
        const QStringList analysis{"SAMPLE_RECEIVED_AT_LAB", "PROCESSING_IN_PROGRESS"};
        const QStringList reporting{"REPORT_PENDING", "REPORT_PARTIALLY_GENERATED"};
        signInAs("usr_cl_51");
        const Json work = test::await(DashboardApi().getLabDashboardData(kLab)).toJson().at("dashboardData");
        signInAs({});
        QStringList investigations, reports, expectedInvestigations, expectedReports;
        qint64 reviews = 0;
        for (const Json &item : work.at("pendingInvestigations"))
            investigations << QString::fromStdString(item.at("orderId").get<std::string>());
        for (const Json &item : work.at("pendingReports"))
            reports << QString::fromStdString(item.at("orderId").get<std::string>());
        for (const auto &[id, row] : listedOrders()) {
            if (row.at("department").at("value") != "PATHOLOGY")
                continue;
            const QString status = QString::fromStdString(row.at("status").get<std::string>());
            if (analysis.contains(status))
                expectedInvestigations << id;
            if (reporting.contains(status))
                expectedReports << id;
            reviews += status == u"QUALITY_CHECK";
        }
        for (QStringList *list : {&investigations, &reports, &expectedInvestigations, &expectedReports})
            list->sort();
        QVERIFY(!expectedInvestigations.isEmpty() && !expectedReports.isEmpty());
        QCOMPARE(investigations, expectedInvestigations);
        QCOMPARE(reports, expectedReports);
        const Json &tasks = work.at("pendingTasks");
        QCOMPARE(tasks.at("investigations").get<qint64>(), qint64(investigations.size()));
        QCOMPARE(tasks.at("reports").get<qint64>(), qint64(reports.size()));
        QCOMPARE(tasks.at("reviews").get<qint64>(), reviews);
    }

    // The businesses count their lab's orders, the team its users.
    void totals()
    {
        const ProviderDashboardData provider = test::await(DashboardApi().getProviderDashboardData());
        for (const ProviderBusiness &business : provider->businesses.value_or(List<ProviderBusiness>()))
            QCOMPARE(business->orders,
                listed(searchOf(QStringLiteral("/labs/") + business->id + QStringLiteral("/orders"))));
        const Json lab = test::await(DashboardApi().getLabDashboardData(kLab)).toJson();
        const ApiResponse<SearchResponse> users = test::await(UserApi().getUsers(
            {{"entity", "LAB"}, {"entityId", kLab.toStdString()}, {"pageNumber", 1}, {"pageSize", 10}}));
        QVERIFY(users.data);
        const Json &team = lab.at("dashboardData").at("userStats");
        QCOMPARE(team.at("totalUsers").get<qint64>(), (*users.data)->totalCount);
        qint64 inRoles = 0;
        for (const Json &role : team.at("roles"))
            inRoles += role.at("count").get<qint64>();
        QVERIFY(inRoles >= team.at("totalUsers").get<qint64>());
    }

    // Each account is offered only what its role grants; a forced event is refused.
    void eventsOfTheRole_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("role");
        QTest::newRow("administrator") << QString() << "PROVIDER_ADMIN";
        QTest::newRow("lab assistant") << "usr_as_03"
                                       << "LAB_ASSISTANT";
        QTest::newRow("phlebotomist") << "usr_ph_21"
                                      << "PHLEBOTOMIST";
        QTest::newRow("field technician") << "usr_ft_31"
                                          << "FIELD_TECHNICIAN";
        QTest::newRow("pathologist") << "usr_cl_51"
                                     << "PATHOLOGIST";
    }
    void eventsOfTheRole()
    {
        QFETCH(QString, subject);
        QFETCH(QString, role);
        const Json &held = capabilities().at(role.toStdString());
        signInAs(subject.toStdString());
        const ApiResponse<SearchResponse> page = test::await(LabOrderApi().getLabOrders(
            {{"labId", kLab.toStdString()}, {"pageNumber", 1}, {"pageSize", 200}}));
        QVERIFY(page.data && (*page.data)->rows);
        QStringList seen;
        for (const JsonValue &raw : *(*page.data)->rows) {
            const LabOrderListItem row = LabOrderListItem::fromJson(raw.json());
            const LabOrderItem order = *test::await(LabOrderApi().getLabOrder(kLab, row->id)).data;
            for (const LabOrderEvent &event : order->allowedEvents.value_or(List<LabOrderEvent>())) {
                const std::string capability = workflow()
                                                   .at("events")
                                                   .at(event->event.toStdString())
                                                   .at("capability")
                                                   .get<std::string>();
                QVERIFY2(grants(held, capability), qPrintable(row->id + u' ' + event->event));
            }
            seen << row->id;
        }
        signInAs({});
        if (grants(held, "LAB_ORDR:*"))
            return;
        // An event the administrator is offered on one of the orders this account sees, and its role
        // does not grant, forced by this account.
        QString target;
        QString forcedEvent;
        for (const QString &id : std::as_const(seen)) {
            const LabOrderItem order = *test::await(LabOrderApi().getLabOrder(kLab, id)).data;
            for (const LabOrderEvent &event : order->allowedEvents.value_or(List<LabOrderEvent>()))
                if (target.isEmpty()
                    && !grants(held,
                        workflow()
                            .at("events")
                            .at(event->event.toStdString())
                            .at("capability")
                            .get<std::string>())) {
                    target = id;
                    forcedEvent = event->event;
                }
        }
        QVERIFY(!target.isEmpty());
        signInAs(subject.toStdString());
        const ApiResponse<LabOrderItem> forced = test::await(
            LabOrderApi().performTransition(forcedEvent, kLab, target, std::nullopt, std::nullopt));
        signInAs({});
        QVERIFY(!forced.success);
        QCOMPARE(forced.status, 403);
        QCOMPARE(forced.message, QString::fromStdString(workflow().at("messages").at("notPermitted")));
    }

    // A field agent's day: every visit listed is one whose agent is the account, of the account's
    // kind, at the order's address; today's counters count today's visits, "completed" those whose
    // order is past the visit on its way (a visit still out for service is pending).
    void staffDays_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("agent"); // the order's field of its agent
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("prefix"); // of the day's lists
        QTest::newRow("phlebotomist") << "usr_ph_21"
                                      << "phlebotomist"
                                      << "HOME_COLLECTION"
                                      << "Collections";
        QTest::newRow("field technician") << "usr_ft_31"
                                          << "technician"
                                          << "HOME_VISIT_WITH_EQUIPMENT"
                                          << "Tasks";
    }
    void staffDays()
    {
        QFETCH(QString, subject);
        QFETCH(QString, agent);
        QFETCH(QString, service);
        QFETCH(QString, prefix);
        signInAs(subject.toStdString());
        const Json day = test::await(DashboardApi().getLabDashboardData(kLab)).toJson().at("dashboardData");
        signInAs({});
        const Json path = workflow().at("paths").at(service.toStdString());
        const auto visitStep = std::find(path.begin(), path.end(), Json("OUT_FOR_SERVICE"));
        QVERIFY(visitStep != path.end());
        qint64 done = 0;
        qint64 outForService = 0;
        for (const char *list : {"today", "upcoming", "recent"}) {
            const Json tasks = day.value(list + prefix.toStdString(), Json::array());
            QVERIFY2(!tasks.empty(), list);
            for (const Json &task : tasks) {
                const QString id = QString::fromStdString(task.at("orderId").get<std::string>());
                const ApiResponse<LabOrderItem> answer = test::await(LabOrderApi().getLabOrder(kLab, id));
                QVERIFY2(answer.data, qPrintable(id));
                const Json order = (*answer.data).toJson();
                QCOMPARE(order.at(agent.toStdString()).at("id").get<std::string>(), subject.toStdString());
                QCOMPARE(order.at("serviceType").at("value").get<std::string>(), service.toStdString());
                QCOMPARE(QString::fromStdString(task.at("address").get<std::string>()),
                    QString::fromStdString(order.at("address").at("formattedAddress").get<std::string>()));
                const bool past
                    = std::find(std::next(visitStep), path.end(), order.at("status")) != path.end();
                if (std::string(list) == "today") {
                    done += past ? 1 : 0;
                    outForService += order.at("status") == "OUT_FOR_SERVICE" ? 1 : 0;
                } else if (std::string(list) == "recent") {
                    QVERIFY2(past, qPrintable(id));
                }
            }
        }
        const Json &stats = day.at("collectionStats");
        QCOMPARE(stats.at("totalToday").get<qint64>(), qint64(day.at("today" + prefix.toStdString()).size()));
        QCOMPARE(stats.at("completed").get<qint64>(), done);
        QCOMPARE(stats.at("pending").get<qint64>(), stats.at("totalToday").get<qint64>() - done);
        // Today's day holds a visit still out for service, which the counters leave pending.
        QVERIFY(outForService > 0);
    }

    // Each staff account's dashboard as the account sees it: every figure that opens the order list
    // counts what that list shows the account, and each list of a field agent's day holds the
    // orders that the list it opens holds; every order the pathologist's work names opens for her.
    void staffFiguresOpenWhatTheyCount_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("link");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QStringList>("orders"); // the orders the figure shows; empty: its count only
        const QString list = QStringLiteral("/labs/") + kLab + QStringLiteral("/orders");
        const auto ids = [](const Json &tasks) {
            QStringList out;
            for (const Json &task : tasks)
                out << QString::fromStdString(task.at("orderId").get<std::string>());
            out.sort();
            return out;
        };
        for (const char *subject : {"usr_as_03", "usr_ph_21", "usr_ft_31", "usr_cl_51"}) {
            signInAs(subject);
            const Json data
                = test::await(DashboardApi().getLabDashboardData(kLab)).toJson().at("dashboardData");
            signInAs({});
            const QString who = QString::fromLatin1(subject);
            if (data.contains("orderStats")) {
                QList<Figure> figures;
                collect(data, who, figures);
                QVERIFY(figures.size() >= 5);
                QVERIFY(!data.contains("salesStats") && !data.contains("userStats"));
                for (const Figure &figure : figures)
                    QTest::newRow(qPrintable(figure.where))
                        << who << figure.link << figure.count << QStringList();
            } else if (data.contains("collectionStats")) {
                const std::string kind = data.contains("todayTasks") ? "Tasks" : "Collections";
                const Json &stats = data.at("collectionStats");
                const QStringList today = ids(data.at("today" + kind));
                QVERIFY(!today.isEmpty());
                QTest::newRow(qPrintable(who + " Total Today"))
                    << who << list + "?appointment=TODAY" << stats.at("totalToday").get<qint64>() << today;
                QTest::newRow(qPrintable(who + " Completed"))
                    << who << list + "?appointment=COMPLETED" << stats.at("completed").get<qint64>()
                    << QStringList();
                const QStringList upcoming = ids(data.at("upcoming" + kind));
                QTest::newRow(qPrintable(who + " Upcoming"))
                    << who << list + "?appointment=UPCOMING" << qint64(upcoming.size()) << upcoming;
                const QStringList recent = ids(data.at("recent" + kind));
                QTest::newRow(qPrintable(who + " Recent"))
                    << who << list + "?appointment=COMPLETED" << qint64(recent.size()) << recent;
            } else {
                QStringList work = ids(data.at("pendingInvestigations")) + ids(data.at("pendingReports"));
                QVERIFY(!work.isEmpty());
                for (const QString &id : work)
                    QTest::newRow(qPrintable(who + u' ' + id))
                        << who << list + u'/' + id << qint64(1) << QStringList{id};
            }
        }
    }
    void staffFiguresOpenWhatTheyCount()
    {
        QFETCH(QString, subject);
        QFETCH(QString, link);
        QFETCH(qint64, count);
        QFETCH(QStringList, orders);
        signInAs(subject.toStdString());
        QStringList shown;
        if (QUrl(link).path().count(u'/') == 4) {
            // One order: it opens.
            const ApiResponse<LabOrderItem> order
                = test::await(LabOrderApi().getLabOrder(kLab, QUrl(link).path().section(u'/', -1)));
            if (order.data)
                shown << (*order.data)->id;
        } else {
            Json search = searchOf(link);
            for (const auto &[id, row] : everyRow([&search](qint64 page) {
                     search["pageNumber"] = page;
                     search["pageSize"] = 100;
                     return test::await(LabOrderApi().getLabOrders(search));
                 }))
                shown << id;
        }
        signInAs({});
        QCOMPARE(qint64(shown.size()), count);
        if (!orders.isEmpty())
            QCOMPARE(shown, orders);
    }

    // A discount run, logged or new, counts what its log lists: each updated price is an item of
    // a chosen service type, and each skipped mapping one of its errors.
    void discountLogsCountWhatTheyList()
    {
        BulkDiscountRequestFields run;
        run.labId = kLab;
        run.department = QStringLiteral("CARDIOLOGY");
        // Two of the three cardiology mappings have no home collection price: they are skipped.
        run.homeCollectionDiscount = 5;
        QVERIFY(test::await(CatalogApi().applyBulkDiscount(BulkDiscountRequest(run))).success);
        const ApiResponse<DiscountLogPage> page = test::await(CatalogApi().getDiscountLogs(kLab, 1));
        QVERIFY(page.data && (*page.data)->logs);
        QVERIFY((*page.data)->logs->size() >= 5);
        QCOMPARE((*page.data)->logs->at(0)->skippedMappings.value_or(0), qint64(2));
        for (const DiscountLogSummary &log : *(*page.data)->logs) {
            const QString id = log->id.value_or(QString());
            qint64 items = 0;
            for (int n = 1;; ++n) {
                const ApiResponse<DiscountLogDetail> detail
                    = test::await(CatalogApi().getDiscountLog(kLab, id, n));
                QVERIFY2(detail.data, qPrintable(id));
                const List<DiscountLogItem> shown = (*detail.data)->items.value_or(List<DiscountLogItem>());
                items += shown.size();
                const Map<QString, double> applied = log->appliedDiscounts.value_or(Map<QString, double>());
                for (const DiscountLogItem &item : shown)
                    QVERIFY2(item->serviceType && applied.contains(wireString(*item->serviceType)),
                        qPrintable(id));
                QCOMPARE((*detail.data)->totalItems.value_or(-1), log->updatedMappings.value_or(0));
                if (n >= (*detail.data)->totalPages.value_or(1))
                    break;
            }
            QCOMPARE(items, log->updatedMappings.value_or(0));
            QCOMPARE(log->totalMappings.value_or(0),
                log->updatedMappings.value_or(0) + log->skippedMappings.value_or(0));
            QCOMPARE(qint64(log->errors.value_or(List<QString>()).size()), log->skippedMappings.value_or(0));
        }
    }

    // A lab's card shows its status, its page "Active" only when that status is ACTIVE: each lab's
    // page is sent the status of its record.
    void labStatusReadsTheSame()
    {
        const ApiResponse<SearchResponse> labs
            = test::await(LabApi().getLabs({{"pageNumber", 1}, {"pageSize", 50}, {"sortOrder", "asc"}}));
        QVERIFY(labs.data && (*labs.data)->rows);
        QVERIFY((*labs.data)->rows->size() >= 6);
        for (const JsonValue &raw : *(*labs.data)->rows) {
            const Lab lab = Lab::fromJson(raw.json());
            const LabDashboardResponse page = test::await(DashboardApi().getLabDashboardData(*lab->id));
            QCOMPARE(page->labInfo->status, lab->status.value_or(QString()));
        }
    }

    // The quick actions ask for a new time with remarks alone; the patient picks the time later.
    void rescheduleRequestWithRemarksOnly()
    {
        const ApiResponse<SearchResponse> all = test::await(LabOrderApi().getLabOrders(
            {{"labId", kLab.toStdString()}, {"pageNumber", 1}, {"pageSize", 100}}));
        QVERIFY(all.data && (*all.data)->rows);
        QString id;
        for (const JsonValue &raw : *(*all.data)->rows)
            if (id.isEmpty() && QString::fromStdString(raw.json().dump()).contains(u"REQUEST_RESCHEDULE"))
                id = QString::fromStdString(raw.json().at("id").get<std::string>());
        QVERIFY(!id.isEmpty());
        const ApiResponse<LabOrderItem> asked = test::await(LabOrderApi().performTransition(
            QStringLiteral("REQUEST_RESCHEDULE"), kLab, id, QStringLiteral("The patient is away this week")));
        QVERIFY2(asked.success, qPrintable(asked.message));
    }

    // Each period of the sales report adds up the orders the order list holds for that period,
    // and its revenue over time covers the whole period in entries the chart keeps all of.
    void salesPeriodsAddUp_data()
    {
        QTest::addColumn<int>("type");
        for (const ReportPeriodType type : {ReportPeriodType::today, ReportPeriodType::yesterday,
                 ReportPeriodType::thisWeek, ReportPeriodType::lastWeek, ReportPeriodType::thisMonth,
                 ReportPeriodType::lastMonth, ReportPeriodType::thisYear, ReportPeriodType::lastYear})
            QTest::newRow(qPrintable(enumName(type))) << int(type);
    }
    void salesPeriodsAddUp()
    {
        QFETCH(int, type);
        const LabSalesReport report
            = test::await(SalesReportApi().getLabSalesReport(kLab, ReportPeriodType(type)));
        QVERIFY(report->period && (*report->period)->startDate && (*report->period)->endDate);
        const QDateTime start = (*report->period)->startDate->toQDateTime();
        const QDateTime end = (*report->period)->endDate->toQDateTime();
        qint64 orders = 0, delivered = 0, cancelled = 0;
        double revenue = 0;
        for (const auto &[id, row] : listedOrders()) {
            const QDateTime placed = placedAt(row);
            if (placed < start || placed > end)
                continue;
            const std::string status = row.at("status").get<std::string>();
            ++orders;
            delivered += status == "REPORT_DELIVERED" || status == "COMPLETED";
            cancelled += status == "CANCELLED";
            revenue += revenueOf(row);
        }
        const Json json = report.toJson();
        const Json &summary = json.at("summary");
        QCOMPARE(summary.at("totalOrders").get<qint64>(), orders);
        QCOMPARE(summary.at("completedOrders").get<qint64>(), delivered);
        QCOMPARE(summary.at("cancelledOrders").get<qint64>(), cancelled);
        QVERIFY2(near(summary.at("totalRevenue").get<double>(), revenue),
            qPrintable(
                QString::number(summary.at("totalRevenue").get<double>()) + u' ' + QString::number(revenue)));

        // At most 30 entries (the chart draws the last 30), from the period's first day, adding up
        // to the totals.
        const Json &overTime = json.at("dailySales");
        QVERIFY(!overTime.empty() && overTime.size() <= 30);
        QCOMPARE(DateTime::parse(overTime.front().at("date").get<std::string>())->toQDateTime().date(),
            start.date());
        double drawn = 0;
        qint64 counted = 0;
        for (const Json &entry : overTime) {
            drawn += entry.at("revenue").get<double>();
            counted += entry.at("orders").get<qint64>();
        }
        QVERIFY(near(drawn, revenue));
        QCOMPARE(counted, orders);

        // The headline figures are the totals; the payment methods and the pipeline split the
        // revenue.
        std::map<std::string, QString> stats;
        for (const Json &stat : json.at("saleStats"))
            stats[stat.at("id").get<std::string>()]
                = QString::fromStdString(stat.at("value").get<std::string>());
        QCOMPARE(rupeesIn(stats["revenue"]), double(std::llround(revenue)));
        QCOMPARE(stats["orders"], QString::number(orders));
        QCOMPARE(stats["completed"], QString::number(delivered));
        for (const char *list : {"paymentMethods", "revenuePipelineStages"}) {
            double split = 0;
            for (const Json &part : json.at(list))
                split += part.at("amount").get<double>();
            QVERIFY2(near(split, revenue), list);
        }
    }

    // Each settlement holds the list's completed orders placed in its week, and its amounts are
    // theirs; the lab page's revenue is the list's, its pending and settled amounts the
    // settlements', and these add up.
    void revenueAndSettlementsAddUp()
    {
        const std::map<QString, Json> rows = listedOrders();
        QVERIFY(!rows.empty());
        double revenue = 0;
        for (const auto &[id, row] : rows)
            revenue += revenueOf(row);

        const ApiResponse<SearchResponse> list = test::await(SettlementApi().getSettlementsByLab(
            kLab, SettlementSearchRequest({.pageNumber = 1, .pageSize = 100})));
        QVERIFY(list.data && (*list.data)->rows);
        double pending = 0, settled = 0;
        for (const JsonValue &raw : *(*list.data)->rows) {
            const SettlementResponse s = test::await(SettlementApi().getSettlement(
                QString::fromStdString(raw.json().at("id").get<std::string>())));
            const QString name = s->id.value_or(QString());
            const QDate first = QDate::fromString(s->settlementPeriodStart.value_or(QString()), Qt::ISODate);
            const QDate last = QDate::fromString(s->settlementPeriodEnd.value_or(QString()), Qt::ISODate);
            QVERIFY2(first.isValid() && first.daysTo(last) == 6, qPrintable(name));
            // Its number carries the year it was made in the run, as its invoice's does.
            const QString year = s->createdAt.value_or(QString()).left(4);
            QVERIFY2(
                s->settlementReferenceNo.value_or(QString()).startsWith(QStringLiteral("SET-") + year + u'-'),
                qPrintable(name));
            if (s->invoiceNumber
                && s->invoiceNumber->contains(QRegularExpression(QStringLiteral("^INV-\\d"))))
                QVERIFY2(
                    s->invoiceNumber->startsWith(QStringLiteral("INV-") + year + u'-'), qPrintable(name));
            QStringList held;
            double halvo = 0, lab = 0, net = 0;
            qint64 halvoOrders = 0, labOrders = 0;
            for (const SettlementOrderSummary &line : s->orders) {
                const QString id = line->orderId.value_or(QString());
                held << id;
                const auto row = rows.find(id);
                QVERIFY2(row != rows.end(), qPrintable(name + u' ' + id));
                QCOMPARE(row->second.at("status").get<std::string>(), std::string("COMPLETED"));
                const bool online = row->second.at("paymentOption").at("value") == "PREPAID";
                QCOMPARE(line->paymentCollectedBy.value_or(QString()),
                    QString::fromLatin1(online ? "HALVO" : "LAB"));
                const double amount = row->second.at("providerOrderAmount").get<double>();
                QVERIFY(near(line->providerOrderAmount.value_or(0), amount));
                (online ? halvo : lab) += amount;
                ++(online ? halvoOrders : labOrders);
                net += line->netImpact.value_or(0);
            }
            // Every completed order of the week, and none of another.
            QStringList completed;
            for (const auto &[id, row] : rows) {
                const QDate placed = placedAt(row).toLocalTime().date();
                if (row.at("status") == "COMPLETED" && placed >= first && placed <= last)
                    completed << id;
            }
            held.sort();
            QCOMPARE(held, completed);
            QVERIFY(near(s->totalHalvoCollectedAmount.value_or(0), halvo));
            QVERIFY(near(s->totalLabCollectedAmount.value_or(0), lab));
            QCOMPARE(s->halvoCollectedOrderCount.value_or(-1), halvoOrders);
            QCOMPARE(s->labCollectedOrderCount.value_or(-1), labOrders);
            QVERIFY2(near(s->netSettlementAmount.value_or(0), net), qPrintable(name));
            QVERIFY(near(s->absoluteSettlementAmount.value_or(-1), std::abs(net)));
            QCOMPARE(s->settlementDirection,
                net > 0       ? ESettlementDirection::HALVO_TO_LAB
                    : net < 0 ? ESettlementDirection::LAB_TO_HALVO
                              : ESettlementDirection::ZERO);
            if (s->status == ESettlementStatus::PENDING || s->status == ESettlementStatus::PROCESSING)
                pending += std::abs(net);
            else if (s->status == ESettlementStatus::COMPLETED)
                settled += std::abs(net);
        }

        const Json sales = test::await(DashboardApi().getLabDashboardData(kLab))
                               .toJson()
                               .at("dashboardData")
                               .at("salesStats");
        QVERIFY(near(sales.at("revenue").get<double>(), revenue));
        QVERIFY(near(sales.at("pendingSettlements").get<double>(), pending));
        QVERIFY(near(sales.at("completedSettlements").get<double>(), settled));
        QVERIFY(
            near(test::await(SettlementApi().getSettlementStatistics(kLab))->totalSettledAmount, settled));
        QVERIFY2(pending + settled <= revenue,
            qPrintable(QStringLiteral("%1 + %2 > %3").arg(pending).arg(settled).arg(revenue)));
    }

    // The provider's figures of this month are the lab's sales report of this month; its business
    // brings in what the lab page says.
    void providerFiguresAreTheLabs()
    {
        const ProviderDashboardData provider = test::await(DashboardApi().getProviderDashboardData());
        const Json month = test::await(SalesReportApi().getLabSalesReport(kLab, ReportPeriodType::thisMonth))
                               .toJson()
                               .at("summary");
        std::map<QString, QString> kpis;
        for (const ProviderKpiStat &kpi : provider->kpis.value_or(List<ProviderKpiStat>()))
            kpis[kpi->label] = kpi->value;
        QCOMPARE(
            kpis[QStringLiteral("Total Orders")], QString::number(month.at("totalOrders").get<qint64>()));
        QCOMPARE(rupeesIn(kpis[QStringLiteral("Revenue")]),
            double(std::llround(month.at("totalRevenue").get<double>())));
        QCOMPARE(kpis[QStringLiteral("Reports Delivered")],
            QString::number(month.at("completedOrders").get<qint64>()));
        qint64 active = 0;
        for (const auto &[id, row] : listedOrders())
            active += row.at("stage") != "DONE" && row.at("stage") != "CANCELLED";
        QCOMPARE(kpis[QStringLiteral("Active Orders")], QString::number(active));
        QCOMPARE(provider->totalPipelineOrders.value_or(-1), active);
        const double revenue = test::await(DashboardApi().getLabDashboardData(kLab))
                                   .toJson()
                                   .at("dashboardData")
                                   .at("salesStats")
                                   .at("revenue");
        for (const ProviderBusiness &business : provider->businesses.value_or(List<ProviderBusiness>()))
            if (business->id == kLab)
                QCOMPARE(rupeesIn(business->revenue), double(std::llround(revenue)));
    }
};

QTEST_MAIN(TestDemoWorld)
#include "test_demoworld.moc"
