#pragma once

// What each part of the demo world gets to add its routes: the server, the demo fixtures, the
// session check and one store of JSON documents that writes change for the rest of the run.
//
// A part of the world is one file in this folder with one function, called from
// DemoBackend::addRoutes (demobackend.cpp):
//
//   void addThingRoutes(DemoContext &ctx)
//   {
//       ctx.serve("GET", ctx.endpoint("thing", "list"), envelope(ctx.store("things")));
//       ctx.guarded("POST", ctx.endpoint("thing") + "/{id}", [&ctx](const RecordedRequest &r, FakeRoute
//       &route) {
//           Json &things = ctx.store("things");           // tests/fixtures/demo/things.json, kept
//           ... change things ...; route.reply(200, envelope(...));
//       });
//   }

#include "fakebackend.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace halvo::test {

class DemoBackend;

namespace demo {

class OrderBook;

using Json = nlohmann::ordered_json;
using Handler = std::function<void(const RecordedRequest &, FakeRoute &)>;

// The backend's envelope around data, and a refusal with a message.
Json envelope(const Json &data, const std::string &message = "OK");
Json refusal(const std::string &message);
// A text field of a JSON object, empty when absent or not text.
std::string text(const Json &object, const char *key);
// The request's body as JSON; a JSON null when it is not JSON.
Json body(const RecordedRequest &request);
// The text in lower case.
std::string lower(const std::string &value);

// How the account that asked holds a capability: not at all, in the self scope ("SELF:LAB_ORDR:VIEW":
// on the orders whose agent it is), or across the provider ("PDR:<provider>:LAB_ORDR:VIEW", a
// wildcard such as "PDR:<provider>:LAB_ORDR:*", or the capability without a scope).
enum class Grant { None, Own, All };

class DemoContext {
public:
    DemoContext(DemoBackend &backend, FakeBackend &server, const Json &account);
    ~DemoContext();

    FakeBackend &server() { return m_server; }
    DemoBackend &backend() { return m_backend; }
    const Json &account() const { return m_account; }
    // tests/fixtures/demo/appconfig.json: the endpoint table the application resolves paths with.
    const Json &config() const { return m_config; }
    // A message of account.json's "messages".
    std::string message(const char *key) const;
    // A service's path in the endpoint table: its base without a trailing "/", then the
    // operation's sub-path (also without a trailing "/").
    QString endpoint(const char *service, const char *operation = nullptr) const;

    // A document of the run's store: tests/fixtures/demo/<name>.json, read at first use and kept
    // (with every change made to it) until the backend ends.
    Json &store(const std::string &name);
    // The lab's orders and their workflow (orderbook.h), which the order parts register with.
    OrderBook &orders() { return *m_orders; }

    // A route that wants the demo session's bearer token; without one it answers 401. A route that
    // the route table (route-capabilities.json) names answers only an account whose role holds its
    // capability, and in the self scope only for the account's own orders; any other request gets
    // the platform's refusal, 403 with a message. The order service's answers offer only the events
    // the signed-in account's capabilities grant on each order.
    void guarded(const QByteArray &method, const QString &path, Handler answer);
    // While a guarded route answers: how the account that asked holds the capability
    // ("LAB_ORDR:CONFIRM", granted by that capability or by "LAB_ORDR:*" in some scope); whether it
    // holds it across the provider; whether it may use it on the order.
    Grant grantOf(const std::string &capability);
    bool grants(const std::string &capability);
    bool grants(const std::string &capability, const Json &order);
    // While a guarded route answers: whether the order's agent (its phlebotomist or technician) is
    // the account that asked.
    bool owns(const Json &order) const;
    // The role an account works in: a staff account's lab role, else the provider's administrator
    // (the demo account and the accounts registered during the run).
    std::string roleOf(const std::optional<std::string> &subject);
    // Once every part has added its routes: throws when a row of the route table names none.
    void checkRouteTable() const;
    // A guarded route with a fixed answer.
    void serve(const QByteArray &method, const QString &path, const Json &answer);

private:
    DemoBackend &m_backend;
    FakeBackend &m_server;
    const Json &m_account;
    Json m_config;
    // One row of the route table: the route, the capability it needs, what it does (for the
    // refusal's message) and the path parameter that names an order, if any.
    struct RouteGuard {
        QByteArray method;
        QString path;
        std::string capability;
        std::string what;
        QString orderParameter;
        bool used = false;
    };

    // The capabilities of the account whose request a guarded route answers now.
    const Json &capabilities();
    // Whether the account that asked may use the route; answers the refusal when it may not.
    bool admits(const RouteGuard &guard, const RecordedRequest &request, FakeRoute &route);
    // The events of every "allowedEvents" list in the answer that the account may take.
    void keepGranted(Json &answer);

    std::vector<RouteGuard> m_guards;

    std::map<std::string, Json> m_store;
    std::optional<std::string> m_subject;
    std::unique_ptr<OrderBook> m_orders;
};

// The settlements document as read, dated for the run: every date in it moves by whole weeks, so
// that the latest settlement's week is the run's last, and the numbers that carry a date carry the
// moved one (settlements.cpp).
void dateForRun(Json &settlements);

// The order list's search that a link into a lab's order list makes
// ("/labs/<lab>/orders?stage=NEW", with "status", "stage", "slaBreached" or "appointment"), and
// how many of the lab's orders that search finds (orderlist.cpp): a figure that links to the
// list counts what the list shows.
Json orderSearchOf(const std::string &link);
qint64 countOrders(DemoContext &ctx, const Json &search);
// The workflow's stages (order-workflow.json "stages": the key, label, colour token, icon, the
// display configuration's status key and whether its orders are under way), each with the link
// into the lab's order list that shows its orders and how many that list holds: every screen that
// counts the lab's orders by stage reads this one table (orderlist.cpp).
struct StageCount {
    const Json *stage = nullptr;
    std::string link;
    qint64 count = 0;
};
std::vector<StageCount> stageCounts(DemoContext &ctx, const std::string &labId);

// How many tests the lab's test list shows at a link into it ("/labs/<lab>/tests", with "mapped"
// true or false), by the list's own search (catalogue.cpp).
qint64 countTests(DemoContext &ctx, const std::string &link);

// A mapping as the catalogue's map route takes it: the refusal's message, or empty when it is good;
// and the id of a new mapping (catalogue.cpp).
std::string mappingProblem(DemoContext &ctx, const Json &mapping);
std::string newMappingId(DemoContext &ctx);

// A lab of labs.json by its id; null when there is none.
Json *findLab(DemoContext &ctx, const std::string &id);
// The catalogue's mappings of a lab (by the master test's id), made empty at first use.
Json &mappingsOf(DemoContext &ctx, const std::string &labId);

// The parts of the demo world, in any order: the order parts register their events and their
// additions to the orders with the order book, which builds the orders at the first request.
void addSessionRoutes(DemoContext &ctx);
// The order list and its search, one order and the filter options (orderlist.cpp).
void addOrderListRoutes(DemoContext &ctx);
// The events sent to an order's typed segments or its "/transition", and its utilities
// (orderworkflow.cpp).
void addOrderWorkflowRoutes(DemoContext &ctx);
// The lab's field agents and "ASSIGN_AGENT" (orderagents.cpp).
void addOrderAgentRoutes(DemoContext &ctx);
// Appointment dates and slots, and the scheduling events (appointments.cpp).
void addAppointmentRoutes(DemoContext &ctx);
void addLabRoutes(DemoContext &ctx);
void addSignupRoutes(DemoContext &ctx);
void addDashboardRoutes(DemoContext &ctx);
void addSalesRoutes(DemoContext &ctx);
void addCatalogueRoutes(DemoContext &ctx);
// Bulk discount runs over the catalogue's mappings and their logs (bulkdiscount.cpp).
void addBulkDiscountRoutes(DemoContext &ctx);
// Spreadsheet exports and imports of the catalogue's mappings (bulkmapping.cpp).
void addBulkMappingRoutes(DemoContext &ctx);
void addReleaseRoutes(DemoContext &ctx);
void addSettingsRoutes(DemoContext &ctx);
void addOrderSettingsRoutes(DemoContext &ctx);
// The agents' positions, the customers' locations, the map stand-ins (tracking.cpp).
void addTrackingRoutes(DemoContext &ctx);
// The real-time channel on the WebSocket path: STOMP frames that play the agents' routes
// (realtime.cpp).
void addRealtimeRoutes(DemoContext &ctx);
void addPlacesRoutes(DemoContext &ctx);
void addSettlementRoutes(DemoContext &ctx);
void addLabDashboardRoutes(DemoContext &ctx);
void addLabUserRoutes(DemoContext &ctx);
// A lab's payout account and its panel doctors (payoutdoctors.cpp).
void addPayoutAndDoctorRoutes(DemoContext &ctx);
// The lab's holidays and its availability (holidays.cpp).
void addHolidayRoutes(DemoContext &ctx);
// The file service's upload and content, "complete" and "report" (ordersheets.cpp).
void addOrderSheetRoutes(DemoContext &ctx);
// Payment collection, the internal note, the service-level status and support tickets
// (ordersupport.cpp).
void addOrderSupportRoutes(DemoContext &ctx);
// The payment events, receipts and invoices (orderpayments.cpp).
void addOrderPaymentRoutes(DemoContext &ctx);

// The demo orders' report files and "deleteReport" (orderreports.cpp). `demoFile` is a committed
// demo file by its id, for the file service.
struct DemoFile {
    std::string mimeType;
    QByteArray bytes;
};
void addOrderReportRoutes(DemoContext &ctx);
std::optional<DemoFile> demoFile(DemoContext &ctx, const std::string &id);
// A sent invoice or report of the demo settlements, by its file id (settlementdocs.cpp).
std::optional<DemoFile> settlementDocument(DemoContext &ctx, const std::string &id);
// A stored document of a lab (its GST certificate, say), by its file id (settlementdocs.cpp).
std::optional<DemoFile> labDocument(DemoContext &ctx, const std::string &id);

// The accounts registered during the run (signup.cpp): the sign-in user of the account with this
// e-mail address (any letter case) and password, or with this id; null when there is none.
const Json *registeredUser(DemoContext &ctx, const QString &email, const std::string &password);
const Json *registeredUserById(DemoContext &ctx, const std::string &id);
// A registered account's new password.
void setRegisteredPassword(DemoContext &ctx, const std::string &id, const std::string &password);

// The demo lab's staff accounts (staffdashboards.cpp): the sign-in user of the one with this user
// name or e-mail address (any letter case) and its password, or with this id; null when none.
const Json *staffUser(DemoContext &ctx, const QString &name, const std::string &password);
const Json *staffUserById(DemoContext &ctx, const std::string &id);
// A staff account's new password.
void setStaffPassword(DemoContext &ctx, const std::string &id, const std::string &password);
// Whether a field agent's visit on the order is over: the order has gone past the agent's step on
// its service's way (the sample collected, the device reading taken). The agents' list reads its
// "COMPLETED" appointments so, as their day counts them.
bool visitDone(DemoContext &ctx, const Json &order);
// The role and dashboard data of the lab's page for a staff account of that lab.
std::optional<std::pair<std::string, Json>> staffDashboard(
    DemoContext &ctx, const std::string &subject, const std::string &labId);

} // namespace demo
} // namespace halvo::test
