/*
 * Works out money figures from single orders and adds them up over a stretch of time.
 * placedBetween() picks a lab's orders from the order book, and totalsOf() sums the picked ones,
 * taking each order's income from revenueOf(). The remaining functions turn such sums into growth,
 * rounded amounts and display text. Nothing here changes an order, and the pointers handed out
 * point into the book's own list.
 */
#include "demo/ledger.h"

#include "demo/orderbook.h"

#include <cmath>

namespace halvo::test::demo {

namespace {

double amountOf(const Json &order, const char *key)
{
    // A missing, null or non-numeric amount counts as zero.
    const Json value = order.value(key, Json());
    return value.is_number() ? value.get<double>() : 0.0;
}

} // namespace

double revenueOf(const Json &order)
{
    return text(order, "status") == "CANCELLED" ? 0.0 : amountOf(order, "paid");
}

QDateTime placedAt(const Json &order)
{
    return QDateTime::fromString(QString::fromStdString(text(order, "createdAt")), Qt::ISODateWithMs);
}

std::string collectorOf(const Json &order)
{
    return text(order.value("paymentOption", Json::object()), "value") == "PREPAID" ? "HALVO" : "LAB";
}

std::vector<const Json *> placedBetween(
    DemoContext &ctx, const std::string &labId, const QDateTime &first, const QDateTime &last)
{
    std::vector<const Json *> found;
    for (const Json &order : ctx.orders().orders()) {
        if (text(order, "labId") != labId)
            continue;
        const QDateTime placed = placedAt(order);
        // An order whose date cannot be read is left out.
        if (placed.isValid() && placed >= first && placed <= last)
            found.push_back(&order);
    }
    return found;
}

bool reportsDelivered(const std::string &status)
{
    return status == "REPORT_DELIVERED" || status == "COMPLETED";
}

Totals totalsOf(const std::vector<const Json *> &orders)
{
    Totals totals;
    for (const Json *order : orders) {
        const std::string status = text(*order, "status");
        const double revenue = revenueOf(*order);
        ++totals.orders;
        totals.revenue += revenue;
        // The comparison adds 1 or 0.
        totals.paying += revenue > 0;
        totals.delivered += reportsDelivered(status);
        if (status == "CANCELLED") {
            ++totals.cancelled;
            // A cancelled order still counts as placed, but its discount, tax and fee stay out.
            continue;
        }
        totals.discount += amountOf(*order, "totalDiscount");
        totals.tax += amountOf(*order, "totalTax");
        totals.collectionFee += amountOf(*order, "collectionFees");
    }
    return totals;
}

std::optional<double> growthOf(double before, double now)
{
    // Written this way round, the test also turns away NaN.
    if (!(before > 0))
        return std::nullopt;
    // From 300 to 400 the ratio times 1000 is 333.3, rounded to 333, giving 33.3.
    return std::round((now - before) / before * 1000) / 10;
}

double inPaise(double amount)
{
    return std::round(amount * 100) / 100;
}

std::string rupees(double amount)
{
    const qint64 whole = qint64(std::llround(amount));
    const std::string digits = std::to_string(whole < 0 ? -whole : whole);
    std::string grouped = whole < 0 ? "\u20b9-" : "\u20b9";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: "1234567" gets one at i =
        // 1 (six left) and at i = 4 (three left).
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

} // namespace halvo::test::demo
