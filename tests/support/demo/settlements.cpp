// The demo lab's settlements with the platform (tests/fixtures/demo/settlements.json): the paged
// search of a lab's settlements (status filter, newest first), the statistics counted from them,
// the lab's settlement configuration, one settlement in full and the recording of the lab's
// payment of a settlement it owes (kept for the rest of the run). The fixture holds each
// settlement's week, status, payment and documents; its orders are the lab's completed orders
// placed in that week as the order book holds them, and its amounts, counts, tax on the
// commission and direction are worked out from those orders.

#include "demo/collection.h"
#include "demo/democontext.h"
#include "demo/ledger.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace halvo::test::demo {

namespace {

// The settlements as the fixture holds them (status and payment kept for the run), each naming
// its lab as the lab's record of the run does.
Json &settlementList(DemoContext &ctx)
{
    Json &all = ctx.store("settlements").at("settlements");
    for (Json &settlement : all)
        if (const Json *lab = findLab(ctx, text(settlement, "labId")))
            settlement["labName"] = lab->at("name");
    return all;
}

// The settlement's week, from the first moment of its first day to the last of its last.
std::pair<QDateTime, QDateTime> weekOf(const Json &settlement)
{
    const auto day = [&settlement](const char *key) {
        return QDate::fromString(QString::fromStdString(text(settlement, key)), Qt::ISODate);
    };
    return {QDateTime(day("settlementPeriodStart"), QTime(0, 0)),
        QDateTime(day("settlementPeriodEnd"), QTime(23, 59, 59, 999))};
}

// A lab's settlements as one list: the status filter, newest first unless the oldest are asked
// for (ISO texts sort as their dates).
const Collection &settlementSearch()
{
    static const Collection settlements{.filters = {equals("status")},
        .sorts = {byValue("createdAt")},
        .pageSize = 10,
        .defaultSort = "createdAt",
        .defaultDescending = true};
    return settlements;
}

// The row of the list: what the list answers of a settlement.
Json listRow(const Json &settlement)
{
    Json row = Json::object();
    for (const char *key :
        {"id", "settlementReferenceNo", "labId", "labName", "settlementPeriodStart", "settlementPeriodEnd",
            "settlementDate", "settlementType", "status", "settlementDirection", "createdAt"})
        row[key] = settlement.value(key, Json());
    return row;
}

Json *settlementById(DemoContext &ctx, const std::string &id)
{
    for (Json &settlement : settlementList(ctx))
        if (text(settlement, "id") == id)
            return &settlement;
    return nullptr;
}

// Why a payment cannot be recorded on the settlement with this request; none when it can.
std::optional<std::string> paymentRefusal(const Json &settlement, const Json &payment)
{
    if (!payment.is_object())
        return "Malformed request";
    const Json transaction = payment.value("paymentTransactionId", Json());
    if (!transaction.is_string() || transaction.get<std::string>().size() < 3)
        return "A transaction id of at least 3 characters is required";
    if (payment.value("settlementId", Json()) != settlement.value("id", Json()))
        return "The payment names another settlement";
    const std::string status = text(settlement, "status");
    if (text(settlement, "settlementDirection") != "LAB_TO_HALVO"
        || (status != "PENDING" && status != "FAILED"))
        return "This settlement does not take a payment from the lab";
    return std::nullopt;
}

// A text that starts with an ISO date, moved by `days`; other values as they are.
void moveDates(Json &value, qint64 days)
{
    if (value.is_object() || value.is_array()) {
        for (Json &inner : value)
            moveDates(inner, days);
        return;
    }
    if (!value.is_string())
        return;
    const std::string raw = value.get<std::string>();
    if (raw.size() < 10 || raw[4] != '-' || raw[7] != '-')
        return;
    const QDate date = QDate::fromString(QString::fromStdString(raw.substr(0, 10)), Qt::ISODate);
    if (date.isValid())
        value = date.addDays(days).toString(Qt::ISODate).toStdString() + raw.substr(10);
}

// An id whose pattern carries a date, made to carry `day`: "SET-2025-0128" takes its year,
// "UTR202508250112" its day; any other id as it is.
void dateId(Json &id, const QDate &day)
{
    if (!id.is_string() || !day.isValid())
        return;
    static const QRegularExpression withYear(QStringLiteral("^([A-Z]+-)\\d{4}(-\\d+)$"));
    static const QRegularExpression withDay(QStringLiteral("^([A-Z]+)\\d{8}(\\d{4})$"));
    const QString raw = QString::fromStdString(id.get<std::string>());
    if (const QRegularExpressionMatch m = withYear.match(raw); m.hasMatch())
        id = (m.captured(1) + QString::number(day.year()) + m.captured(2)).toStdString();
    else if (const QRegularExpressionMatch m = withDay.match(raw); m.hasMatch())
        id = (m.captured(1) + day.toString(QStringLiteral("yyyyMMdd")) + m.captured(2)).toStdString();
}

QDate dayOf(const Json &settlement, const char *key)
{
    return QDate::fromString(QString::fromStdString(text(settlement, key)).left(10), Qt::ISODate);
}

} // namespace

// Each order's line: what the order came to for the lab, the platform's commission on it, and
// what it does to the amount between them (the platform took a prepaid order's money and owes
// the lab all but the commission; the lab took the others' and owes the commission).
Json workedOut(DemoContext &ctx, const Json &settlement)
{
    const auto [first, last] = weekOf(settlement);
    Json lines = Json::array();
    double halvo = 0, halvoCommission = 0, lab = 0, labCommission = 0;
    qint64 halvoOrders = 0, labOrders = 0;
    for (const Json *order : placedBetween(ctx, text(settlement, "labId"), first, last)) {
        if (text(*order, "status") != "COMPLETED")
            continue;
        const double amount = order->value("providerOrderAmount", 0.0);
        const double commission = order->value("halvoCommission", 0.0);
        const std::string collector = collectorOf(*order);
        const bool online = collector == "HALVO";
        (online ? halvo : lab) += amount;
        (online ? halvoCommission : labCommission) += commission;
        ++(online ? halvoOrders : labOrders);
        lines.push_back({{"orderId", order->at("id")}, {"paymentCollectedBy", collector},
            {"providerOrderAmount", amount}, {"commissionPercent", order->value("commissionPercentage", 0.0)},
            {"halvoCommission", commission},
            {"netImpact", inPaise(online ? amount - commission : -commission)}});
    }
    const double net = inPaise(halvo - halvoCommission - labCommission);
    const std::string direction = net > 0 ? "HALVO_TO_LAB" : net < 0 ? "LAB_TO_HALVO" : "ZERO";
    const double gst = inPaise((halvoCommission + labCommission) * settlement.value("gstRate", 0.0) / 100);
    Json out;
    for (const auto &[key, value] : settlement.items()) {
        out[key] = value;
        if (key == "status") {
            out["settlementDirection"] = direction;
            out["totalHalvoCollectedAmount"] = inPaise(halvo);
            out["totalCommissionOnHalvoCollected"] = inPaise(halvoCommission);
            out["netPayableToLab"] = inPaise(halvo - halvoCommission);
            out["halvoCollectedOrderCount"] = halvoOrders;
            out["totalLabCollectedAmount"] = inPaise(lab);
            out["totalCommissionOnLabCollected"] = inPaise(labCommission);
            out["labCollectedOrderCount"] = labOrders;
            out["netSettlementAmount"] = net;
            out["absoluteSettlementAmount"] = std::abs(net);
            out["paymentDirection"] = direction;
        } else if (key == "gstRate") {
            out["orders"] = lines;
            out["gstOnCommission"] = gst;
            out["totalWithGst"] = inPaise(halvoCommission + labCommission + gst);
        }
    }
    return out;
}

std::vector<Json> labSettlements(DemoContext &ctx, const std::string &labId)
{
    std::vector<Json> found;
    for (const Json &settlement : settlementList(ctx))
        if (text(settlement, "labId") == labId)
            found.push_back(workedOut(ctx, settlement));
    return found;
}

void dateForRun(Json &settlements)
{
    QDate latest;
    for (const Json &settlement : settlements.at("settlements")) {
        const QDate created
            = QDate::fromString(QString::fromStdString(text(settlement, "createdAt")).left(10), Qt::ISODate);
        if (created.isValid() && (!latest.isValid() || created > latest))
            latest = created;
    }
    if (!latest.isValid())
        return;
    // The latest settlement falls in the run's week, on its weekday.
    const QDate today = QDate::currentDate();
    qint64 days = latest.daysTo(today);
    days -= ((days % 7) + 7) % 7;
    // Its number and its invoice's carry the year it was made, its transfer the day it was sent.
    for (Json &settlement : settlements.at("settlements")) {
        moveDates(settlement, days);
        dateId(settlement["settlementReferenceNo"], dayOf(settlement, "createdAt"));
        dateId(settlement["invoiceNumber"], dayOf(settlement, "createdAt"));
        dateId(settlement["paymentTransactionId"], dayOf(settlement, "paymentInitiatedAt"));
    }
}

void addSettlementRoutes(DemoContext &ctx)
{
    ctx.guarded("POST", ctx.endpoint("orderConfig") + QStringLiteral("/settlements/lab/{labId}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const Json search = body(request);
            if (!search.is_object()) {
                route.reply(400, refusal("Malformed request"));
                return;
            }
            const std::vector<Json> settlements
                = labSettlements(ctx, request.param(QStringLiteral("labId")).toStdString());
            std::vector<const Json *> rows;
            for (const Json &settlement : settlements)
                rows.push_back(&settlement);
            route.reply(200, envelope(searchPage(settlementSearch(), rows, search, listRow)));
        });

    ctx.guarded("GET", ctx.endpoint("orderConfig") + QStringLiteral("/settlements/statistics/{labId}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            qint64 pending = 0, processing = 0, completed = 0, failed = 0;
            double settled = 0;
            for (const Json &settlement :
                labSettlements(ctx, request.param(QStringLiteral("labId")).toStdString())) {
                const std::string status = text(settlement, "status");
                pending += status == "PENDING";
                processing += status == "PROCESSING";
                failed += status == "FAILED";
                if (status == "COMPLETED") {
                    ++completed;
                    settled += settlement.value("absoluteSettlementAmount", 0.0);
                }
            }
            // The whole body is the record (no envelope).
            route.reply(200,
                {{"pendingCount", pending}, {"processingCount", processing}, {"completedCount", completed},
                    {"failedCount", failed}, {"totalSettledAmount", inPaise(settled)}});
        });

    ctx.guarded("GET",
        ctx.endpoint("provider") + QStringLiteral("/labs/settlement/{labId}/settlement-config"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const Json &configs = ctx.store("settlements").at("configs");
            const std::string labId = request.param(QStringLiteral("labId")).toStdString();
            if (!configs.contains(labId)) {
                route.reply(404, refusal(ctx.message("notFound")));
                return;
            }
            route.reply(200, envelope(configs.at(labId), "Settlement config fetched"));
        });

    // One settlement in full: the whole body is the record.
    ctx.guarded("GET", ctx.endpoint("orderConfig") + QStringLiteral("/settlements/{id}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const Json *settlement = settlementById(ctx, request.param(QStringLiteral("id")).toStdString());
            if (!settlement) {
                route.reply(404, refusal(ctx.message("notFound")));
                return;
            }
            route.reply(200, workedOut(ctx, *settlement));
        });

    // The lab's payment: the settlement is processing with the transaction from now on, and the
    // answer is the settlement as it now stands.
    ctx.guarded("POST", ctx.endpoint("orderConfig") + QStringLiteral("/settlements/{id}/process-payment"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            Json *settlement = settlementById(ctx, request.param(QStringLiteral("id")).toStdString());
            if (!settlement) {
                route.reply(404, refusal(ctx.message("notFound")));
                return;
            }
            const Json payment = body(request);
            if (const std::optional<std::string> refused
                = paymentRefusal(workedOut(ctx, *settlement), payment)) {
                route.reply(400, refusal(*refused));
                return;
            }
            Json &s = *settlement;
            s["status"] = "PROCESSING";
            s["paymentTransactionId"] = payment.at("paymentTransactionId");
            s["paymentInitiatedAt"] = payment.value("paymentInitiatedAt", Json());
            s["paymentCompletedAt"] = nullptr;
            s["processedBy"] = payment.value("processedBy", Json());
            s["processedAt"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
            s["failureReason"] = nullptr;
            route.reply(200, workedOut(ctx, s));
        });
}

} // namespace halvo::test::demo
