// The demo lab's earlier orders (tests/fixtures/demo/order-history.json): lab visits completed in
// the weeks its settlements cover, each placed on a day and hour of its settlement's week. The
// settlements are dated for the run (settlements.cpp), so the orders are too: each spec gets the
// hours since its placing, its visit day and, once it is older than the document says, the
// archive flag, and is built by the order book like any other.

#include "demo/orderbook.h"

#include <QDateTime>

namespace halvo::test::demo {

namespace {

std::optional<QDate> weekOf(DemoContext &ctx, const std::string &settlementId)
{
    for (const Json &settlement : ctx.store("settlements").at("settlements"))
        if (text(settlement, "id") == settlementId) {
            const QDate start = QDate::fromString(
                QString::fromStdString(text(settlement, "settlementPeriodStart")), Qt::ISODate);
            if (start.isValid())
                return start;
        }
    return std::nullopt;
}

} // namespace

std::vector<Json> earlierOrderSpecs(DemoContext &ctx)
{
    const Json &history = ctx.store("order-history");
    const Json &defaults = history.at("defaults");
    const QDateTime now = QDateTime::currentDateTime();
    std::vector<Json> specs;
    for (const Json &entry : history.at("orders")) {
        const std::optional<QDate> week = weekOf(ctx, text(entry, "settlement"));
        if (!week)
            throw std::logic_error("The earlier order " + text(entry, "id") + " names an unknown settlement");
        const double hour = entry.at("hour").get<double>();
        const QDateTime placed = QDateTime(week->addDays(entry.at("day").get<qint64>()), QTime(0, 0))
                                     .addSecs(qint64(hour * 3600));
        if (placed >= now)
            continue;
        Json spec = defaults;
        spec.erase("archiveAfterDays");
        for (const auto &[key, value] : entry.items())
            if (key != "settlement" && key != "day" && key != "hour")
                spec[key] = value;
        spec["createdHoursAgo"] = double(placed.secsTo(now)) / 3600;
        spec["appointmentInDays"] = QDate::currentDate().daysTo(placed.date());
        spec["archived"] = placed.daysTo(now) > defaults.at("archiveAfterDays").get<qint64>();
        specs.push_back(std::move(spec));
    }
    return specs;
}

} // namespace halvo::test::demo
