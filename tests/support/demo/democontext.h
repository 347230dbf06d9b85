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
#include <optional>
#include <string>

namespace halvo::test {

class DemoBackend;

namespace demo {

using Json = nlohmann::ordered_json;
using Handler = std::function<void(const RecordedRequest &, FakeRoute &)>;

// The backend's envelope around data, and a refusal with a message.
Json envelope(const Json &data, const std::string &message = "OK");
Json refusal(const std::string &message);
// A text field of a JSON object, empty when absent or not text.
std::string text(const Json &object, const char *key);
// The request's body as JSON; a JSON null when it is not JSON.
Json body(const RecordedRequest &request);

class DemoContext {
public:
    DemoContext(DemoBackend &backend, FakeBackend &server, const Json &account);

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

    // A route that wants the demo session's bearer token; without one it answers 401.
    void guarded(const QByteArray &method, const QString &path, Handler answer);
    // A guarded route with a fixed answer.
    void serve(const QByteArray &method, const QString &path, const Json &answer);

private:
    DemoBackend &m_backend;
    FakeBackend &m_server;
    const Json &m_account;
    Json m_config;
    std::map<std::string, Json> m_store;
};

// The parts of the demo world.
void addSessionRoutes(DemoContext &ctx);
void addOrderRoutes(DemoContext &ctx);
void addOrderListRoutes(DemoContext &ctx);
// The full orders' events and tools, and their workflow (orderworkflow.cpp); after addOrderRoutes.
void addOrderWorkflowRoutes(DemoContext &ctx);
// The lab's field agents (orderagents.cpp) and "ASSIGN_AGENT" on an order of the workflow: answers
// the order with the agent set, or a refusal.
void addOrderAgentRoutes(DemoContext &ctx);
void assignAgent(
    DemoContext &ctx, Json &order, const Json &request, const std::string &message, FakeRoute &route);
// Appointment dates and slots (appointments.cpp), and the full orders' scheduling events: true
// when `code` is one of them and the route has been answered.
void addAppointmentRoutes(DemoContext &ctx);
bool answerAppointmentEvent(
    DemoContext &ctx, Json &order, const std::string &code, const Json &request, FakeRoute &route);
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
void addTrackingRoutes(DemoContext &ctx);
void addPlacesRoutes(DemoContext &ctx);
void addSettlementRoutes(DemoContext &ctx);
void addLabDashboardRoutes(DemoContext &ctx);
void addLabUserRoutes(DemoContext &ctx);
// A lab's payout account and its panel doctors (payoutdoctors.cpp).
void addPayoutAndDoctorRoutes(DemoContext &ctx);
// The lab's holidays and its availability (holidays.cpp).
void addHolidayRoutes(DemoContext &ctx);
// The file service's upload and content (ordersheets.cpp).
void addOrderSheetRoutes(DemoContext &ctx);
// What "complete" and "report" were sent, checked and recorded on the order; the status it moves
// to may change. A refusal's message when the request is refused.
std::optional<std::string> applyOrderSheet(
    Json &order, const std::string &code, const Json &request, std::string &next);
// Payment collection, the internal note, the service-level status and support tickets
// (ordersupport.cpp); after addOrderWorkflowRoutes.
void addOrderSupportRoutes(DemoContext &ctx);
// The payment events, money rights, receipts and invoices (orderpayments.cpp); after
// addOrderReportRoutes. `answerPaymentEvent` answers a payment event sent to "/transition".
void addOrderPaymentRoutes(DemoContext &ctx);
bool answerPaymentEvent(DemoContext &ctx, Json &order, const std::string &code, FakeRoute &route);

// The demo orders' report files, rights and "deleteReport" (orderreports.cpp); after
// addOrderWorkflowRoutes. `demoFile` is a committed demo file by its id, for the file service.
struct DemoFile {
    std::string mimeType;
    QByteArray bytes;
};
void addOrderReportRoutes(DemoContext &ctx);
std::optional<DemoFile> demoFile(DemoContext &ctx, const std::string &id);
// A sent invoice or report of the demo settlements, by its file id (settlementdocs.cpp).
std::optional<DemoFile> settlementDocument(DemoContext &ctx, const std::string &id);

// The accounts registered during the run (signup.cpp): the sign-in user of the account with this
// e-mail address (any letter case) and password, or with this id; null when there is none.
const Json *registeredUser(DemoContext &ctx, const QString &email, const std::string &password);
const Json *registeredUserById(DemoContext &ctx, const std::string &id);
// A registered account's new password.
void setRegisteredPassword(DemoContext &ctx, const std::string &id, const std::string &password);

// The demo lab's staff accounts (staffdashboards.cpp): the sign-in user of the one with this user
// name or e-mail address (any letter case) and the demo password, or with this id; null when none.
const Json *staffUser(DemoContext &ctx, const QString &name, const std::string &password);
const Json *staffUserById(DemoContext &ctx, const std::string &id);
// The role and dashboard data of the lab's page for a staff account of that lab.
std::optional<std::pair<std::string, Json>> staffDashboard(
    DemoContext &ctx, const std::string &subject, const std::string &labId);

} // namespace demo
} // namespace halvo::test
