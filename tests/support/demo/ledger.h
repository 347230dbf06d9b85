#pragma once

// The money of the demo world, added up one way wherever it is shown: what an order brought in,
// when it was placed, who took its money, and the totals of the orders placed in a stretch of
// time. The sales report, the dashboards and the settlements all read the order book through it.
//
//   const Totals month = totalsOf(placedBetween(ctx, labId, firstOfMonth, now));
//   month.revenue;                         // what the month's orders paid
//   labSettlements(ctx, labId);            // each with its orders and amounts worked out

#include "demo/democontext.h"

#include <QDateTime>

#include <optional>
#include <string>
#include <vector>

namespace halvo::test::demo {

// What an order brought in: what was paid on it; a cancelled order brings nothing.
double revenueOf(const Json &order);
// When the order was placed (its "createdAt").
QDateTime placedAt(const Json &order);
// Who took the order's money: "HALVO" for a prepaid order (paid online to the platform), "LAB"
// when the patient paid the lab.
std::string collectorOf(const Json &order);
// The lab's orders placed from `first` to `last`, both included, in the book's order.
std::vector<const Json *> placedBetween(
    DemoContext &ctx, const std::string &labId, const QDateTime &first, const QDateTime &last);

struct Totals {
    double revenue = 0;
    // Every order placed, the ones that brought money, the ones whose reports were delivered and
    // the cancelled ones.
    qint64 orders = 0;
    qint64 paying = 0;
    qint64 delivered = 0;
    qint64 cancelled = 0;
    // Over the orders not cancelled.
    double discount = 0;
    double tax = 0;
    double collectionFee = 0;
};
Totals totalsOf(const std::vector<const Json *> &orders);
// A status whose reports have reached the patient.
bool reportsDelivered(const std::string &status);
// The change from `before` to `now` in percent, with one decimal; none without earlier revenue.
std::optional<double> growthOf(double before, double now);
// The amount rounded to the paisa.
double inPaise(double amount);
// The amount in whole rupees with its groups of three: "₹1,234", "₹-80".
std::string rupees(double amount);

// A settlement of settlements.json with the lab's completed orders placed in its week and the
// amounts, counts, tax on the commission and direction worked out from them (settlements.cpp).
Json workedOut(DemoContext &ctx, const Json &settlement);
// The lab's settlements, worked out, in the fixture's order (newest first).
std::vector<Json> labSettlements(DemoContext &ctx, const std::string &labId);

} // namespace halvo::test::demo
