#pragma once

// The demo lab's orders and their one workflow (tests/fixtures/demo/lab-orders.json and
// order-workflow.json), with the lab's earlier, completed orders that its settlements cover
// (order-history.json). Every order is a full order from which its list row is made, so the list,
// the search and the order page tell the same facts; its amounts are worked out from its lines,
// fees and discounts, its times are relative to the run's clock, and its events, tools and
// timeline follow its status. The parts of the world that run an event or add to the orders
// register here (before the first request, in any order); the orders are built at first use.
//
//   book.onEvent("ASSIGN_AGENT", [&ctx](Json &order, const Json &sent, std::string &next)
//       -> std::optional<std::string> { ... return std::nullopt; });  // or a refusal's message
//   book.onBuild([](Json &order) { ... });                              // once per order
//   Json *order = book.find(labId, orderId);

#include "demo/democontext.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace halvo::test::demo {

class OrderBook {
public:
    // What an event does beyond the workflow's move: checks and records what was sent on the
    // order; it may name the status the order moves to (`next` holds the event's own target, or
    // is empty when the event keeps the status). A refusal's message refuses the event.
    using EventHandler
        = std::function<std::optional<std::string>(Json &order, const Json &sent, std::string &next)>;
    // Adds to an order once, when the orders are built.
    using Builder = std::function<void(Json &order)>;

    explicit OrderBook(DemoContext &ctx);

    void onEvent(const std::string &code, EventHandler handler);
    void onBuild(Builder builder);

    // Every order of the world, built at first use.
    Json &orders();
    Json *find(const std::string &labId, const std::string &id);
    Json *find(const std::string &id);
    // The order's list row: the same facts, flattened.
    static Json rowOf(const Json &order);

    // Runs an event on an order: refused when the order does not offer it now or when its remarks
    // are missing; otherwise its handler runs (with the fields the request sent, in its body or
    // its "metadata", and its remarks), the order moves on and the answer is the order (or none,
    // for an event that answers without it).
    void run(Json &order, const std::string &code, const Json &request, FakeRoute &route);
    // Moves the order to a status: its stage, label, events, tools and timeline follow.
    void moveTo(Json &order, const std::string &status);
    // The order's events and tools again, after a change of its facts (balance, agent, reports).
    void refresh(Json &order);
    // The balance is settled: the order moves on where its status says so.
    void settled(Json &order);

    const Json &workflow();
    std::string message(const char *key);

private:
    struct Plan {
        Json tools = Json::array();
        Json extraEvents = Json::array();
        std::string heldFrom;
        // How long the steps of an order finished long ago took, from its placing; 0 when its
        // steps reach to now.
        qint64 doneInSeconds = 0;
    };

    Json build(const Json &spec);
    void buildTimeline(Json &order);
    void stepTo(Json &order, const std::string &status);
    Json eventRecord(const std::string &code, int displayOrder);
    bool holds(const Json &order, const Json &when);
    Json path(const Json &order);

    DemoContext &m_ctx;
    std::map<std::string, EventHandler> m_handlers;
    std::vector<Builder> m_builders;
    std::map<std::string, Plan> m_plans;
    bool m_built = false;
};

// The specs of the lab's earlier orders (order-history.json), in the form of lab-orders.json's:
// each placed on its day and hour of its settlement's week, as the run dates that week
// (orderhistory.cpp).
std::vector<Json> earlierOrderSpecs(DemoContext &ctx);

} // namespace halvo::test::demo
