// The demo lab's staff accounts (tests/fixtures/demo/staffdashboards.json: a lab assistant, a
// phlebotomist, a field technician and a pathologist, each with a password of its own) and the lab
// dashboard each of the last three is served (the assistant's is the lab's, labdashboards.cpp), worked out at
// request time from the run's orders of the lab (as workflow events left them), so that each item opens an
// order of the lab's list: the field staff's day holds the home visits of their own kind whose agent they are
// (today's, upcoming and done), the pathologist's work the orders of the pathologist's department at the
// pathologist's steps: awaiting analysis, their reports or the quality check.

#include "demo/democontext.h"
#include "demo/orderbook.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <vector>

namespace halvo::test::demo {

namespace {

// One order of the lab as the staff dashboards need it.
struct Visit {
    const Json *order = nullptr;
    std::string id;
    std::string patient;
    std::string status;
    std::string stage;
    std::string label;
    std::string department;
    std::string service;
    std::string agent; // the id of the order's phlebotomist or technician, empty without one
    std::string date; // "yyyy-MM-dd", empty without an appointment
    std::string slot;
    std::vector<std::string> tests;
};

std::string dayFromToday(int days)
{
    return QDate::currentDate().addDays(days).toString(Qt::ISODate).toStdString();
}

std::string isoHoursFromNow(double hours)
{
    return QDateTime::currentDateTimeUtc().addSecs(qint64(hours * 3600)).toString(Qt::ISODate).toStdString();
}

// The lab's orders as the order book holds them (with what workflow events changed); `agentKey`
// names the order's field of the agent ("phlebotomist" or "technician").
std::vector<Visit> visitsOf(DemoContext &ctx, const std::string &labId, const char *agentKey = nullptr)
{
    std::vector<Visit> out;
    for (const Json &order : ctx.orders().orders()) {
        if (text(order, "labId") != labId)
            continue;
        Visit v;
        v.order = &order;
        v.id = text(order, "id");
        v.patient = text(order.value("patient", Json::object()), "name");
        v.status = text(order, "status");
        v.stage = text(order, "stage");
        v.label = text(order, "statusLabel");
        v.department = text(order.value("department", Json::object()), "value");
        v.service = text(order.value("serviceType", Json::object()), "value");
        if (agentKey && order.value(agentKey, Json()).is_object())
            v.agent = text(order.at(agentKey), "id");
        v.date = order.value("appointmentDate", Json()).is_string() ? text(order, "appointmentDate") : "";
        const Json slot = order.value("slot", Json());
        if (slot.is_object())
            v.slot = text(slot, "startAt") + " - " + text(slot, "endAt");
        const Json items = order.value("items", Json::array());
        for (const Json &item : items)
            v.tests.push_back(text(item, "testName"));
        out.push_back(v);
    }
    return out;
}

bool listed(const Json &list, const std::string &value)
{
    return std::find(list.begin(), list.end(), Json(value)) != list.end();
}

// The order's address as one line.
Json addressOf(const Visit &v)
{
    const Json address = v.order->value("address", Json());
    return address.is_object() ? address.value("formattedAddress", Json("")) : Json("");
}

Json taskOf(const Json &fixture, const Visit &v, bool typed)
{
    Json task = {{"id", "task_" + v.id}, {"orderId", v.id}, {"patientName", v.patient},
        {"address", addressOf(v)}, {"appointmentDate", v.date}, {"slot", v.slot}, {"stage", v.stage},
        {"label", v.label}, {"colorToken", "INFO"}, {"iconName", "droplet"}};
    if (!typed)
        return task;
    // The kind of task by the order's department; its details as the order gives them.
    const Json &types = fixture.at("taskTypes");
    const Json &type = types.value(v.department, types.at("default"));
    task["taskType"] = type.at("taskType");
    Json metadata = type.at("metadata");
    for (const auto &[key, field] : type.at("fromOrder").items()) {
        const Json value = v.order->value(field.get<std::string>(), Json());
        if (value.is_string() && !value.get<std::string>().empty())
            metadata[key] = value;
    }
    task["metadata"] = metadata;
    return task;
}

// The agent's home visits of the role's kind: today's (not cancelled), the later ones by date, and
// the done ones, latest first. The counters are today's: the visits, those done, those still to do
// and those cancelled.
Json fieldData(DemoContext &ctx, const Json &fixture, const std::string &labId, const std::string &role,
    const std::string &subject)
{
    const Json &kind = fixture.at("visits").at(role);
    const std::string agentKey = text(kind, "agent");
    const bool typed = role == "FIELD_TECHNICIAN";
    std::vector<Visit> visits;
    for (const Visit &v : visitsOf(ctx, labId, agentKey.c_str()))
        if (v.agent == subject && v.service == text(kind, "serviceType"))
            visits.push_back(v);
    const std::string today = dayFromToday(0);
    Json todays = Json::array();
    Json later = Json::array();
    Json done = Json::array();
    qint64 completed = 0;
    qint64 cancelled = 0;
    std::vector<Visit> upcoming;
    std::vector<Visit> recent;
    for (const Visit &v : visits) {
        if (v.stage == "CANCELLED") {
            cancelled += v.date == today ? 1 : 0;
            continue;
        }
        const bool over = visitDone(ctx, *v.order);
        if (v.date == today) {
            todays.push_back(taskOf(fixture, v, typed));
            completed += over ? 1 : 0;
        } else if (!v.date.empty() && v.date > today) {
            upcoming.push_back(v);
        }
        if (over)
            recent.push_back(v);
    }
    std::stable_sort(upcoming.begin(), upcoming.end(), [](const Visit &a, const Visit &b) {
        return a.date < b.date;
    });
    std::stable_sort(recent.begin(), recent.end(), [](const Visit &a, const Visit &b) {
        return a.date > b.date;
    });
    for (const Visit &v : upcoming)
        later.push_back(taskOf(fixture, v, typed));
    for (const Visit &v : recent)
        done.push_back(taskOf(fixture, v, typed));
    const qint64 total = qint64(todays.size());
    Json stats = {{"totalToday", total}, {"completed", completed}, {"pending", total - completed},
        {"cancelled", cancelled}};
    if (typed)
        return {{"department", "Home services"}, {"collectionStats", stats}, {"todayTasks", todays},
            {"upcomingTasks", later}, {"recentTasks", done}};
    return {{"collectionStats", stats}, {"todayCollections", todays}, {"upcomingCollections", later},
        {"recentCollections", done}};
}

// The lab's orders of the pathologist's department where the pathologist's work is: those whose
// sample is at the lab awaiting analysis, those whose reports are to be written and those in the
// quality check. An order on hold, cancelled or not yet at the lab waits for no one at the bench.
Json pathologistData(
    DemoContext &ctx, const Json &fixture, const std::string &labId, const std::string &department)
{
    const Json &priorities = fixture.at("priorities");
    const Json &dueDays = fixture.at("reportDueDays");
    Json investigations = Json::array();
    Json reports = Json::array();
    qint64 reviews = 0;
    for (const Visit &v : visitsOf(ctx, labId)) {
        if (v.department != department)
            continue;
        reviews += listed(fixture.at("reviewStatuses"), v.status) ? 1 : 0;
        if (listed(fixture.at("investigationStatuses"), v.status)) {
            const std::size_t n = investigations.size();
            investigations.push_back({{"id", "inv_" + v.id}, {"orderId", v.id}, {"patientName", v.patient},
                {"testName", v.tests.empty() ? std::string() : v.tests.front()},
                {"testCategory", v.department}, {"priority", priorities.at(n % priorities.size())},
                {"assignedAt", isoHoursFromNow(-(0.5 + 5.0 * double(n)))}});
        }
        if (listed(fixture.at("reportStatuses"), v.status)) {
            const std::size_t n = reports.size();
            reports.push_back(
                {{"id", "rep_" + v.id}, {"orderId", v.id}, {"patientName", v.patient}, {"tests", v.tests},
                    {"dueDate", isoHoursFromNow(24.0 * dueDays.at(n % dueDays.size()).get<double>() + 6)},
                    {"status", "PENDING"}});
        }
    }
    return {{"specialization", "Pathology"},
        {"pendingTasks",
            {{"investigations", investigations.size()}, {"reports", reports.size()}, {"reviews", reviews},
                {"consultations", fixture.at("consultations")}}},
        {"pendingInvestigations", investigations}, {"pendingReports", reports}};
}

} // namespace

bool visitDone(DemoContext &ctx, const Json &order)
{
    // A visit out for service, held or rejected is not over.
    const Json path = ctx.orders().workflow().at("paths").value(
        text(order.value("serviceType", Json::object()), "value"), Json::array());
    const auto step = std::find(path.begin(), path.end(), ctx.store("staffdashboards").at("visitStep"));
    return step != path.end() && std::find(std::next(step), path.end(), order.at("status")) != path.end();
}

const Json *staffUser(DemoContext &ctx, const QString &name, const std::string &password)
{
    for (const Json &account : ctx.store("staffdashboards").at("accounts")) {
        const Json &user = account.at("user");
        if (name.compare(QString::fromStdString(text(account, "username")), Qt::CaseInsensitive) == 0
            || name.compare(QString::fromStdString(text(user, "email")), Qt::CaseInsensitive) == 0)
            return password == text(account, "demoPassword") ? &user : nullptr;
    }
    return nullptr;
}

void setStaffPassword(DemoContext &ctx, const std::string &id, const std::string &password)
{
    for (Json &account : ctx.store("staffdashboards").at("accounts"))
        if (text(account.at("user"), "id") == id)
            account["demoPassword"] = password;
}

const Json *staffUserById(DemoContext &ctx, const std::string &id)
{
    for (const Json &account : ctx.store("staffdashboards").at("accounts"))
        if (text(account.at("user"), "id") == id)
            return &account.at("user");
    return nullptr;
}

std::optional<std::pair<std::string, Json>> staffDashboard(
    DemoContext &ctx, const std::string &subject, const std::string &labId)
{
    const Json &fixture = ctx.store("staffdashboards");
    for (const Json &account : fixture.at("accounts")) {
        const Json &user = account.at("user");
        if (text(user, "id") != subject || text(user, "entityId") != labId)
            continue;
        const std::string role = text(account, "labRole");
        if (role == "PATHOLOGIST")
            return std::pair{role, pathologistData(ctx, fixture, labId, text(account, "department"))};
        if (fixture.at("visits").contains(role))
            return std::pair{role, fieldData(ctx, fixture, labId, role, subject)};
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace halvo::test::demo
