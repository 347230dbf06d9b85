// The money operations of the demo orders (orderpayments.json): the payment events of an order
// with a balance, and the receipt and invoice services. A payment event settles the order (paid
// becomes the total, nothing is due), so the order offers no way of collecting any more and moves
// on where its status waits for the money.

#include "demo/democontext.h"
#include "demo/orderbook.h"

namespace halvo::test::demo {

namespace {

Json document(DemoContext &ctx, const std::string &kind, const std::string &orderId, int number)
{
    const Json &file = ctx.store("orderpayments").at("document");
    const std::string id = kind + "_" + orderId + "_" + std::to_string(number);
    return {{"id", id}, {"entity", "LAB_ORDER"}, {"entityId", orderId},
        {"file",
            {{"id", file.at("fileId")}, {"mime", file.at("mime")}, {"name", id + ".pdf"},
                {"path", "documents/" + id + ".pdf"}, {"provider", "S3"}, {"url", nullptr},
                {"ext", file.at("ext")}, {"size", file.at("size")}, {"formats", Json::array()},
                {"width", nullptr}, {"height", nullptr}}}};
}

void addDocumentRoute(DemoContext &ctx, const char *service, const char *operation, const std::string &kind)
{
    ctx.guarded("POST", ctx.endpoint(service, operation) + QStringLiteral("/LAB_ORDER/{orderId}"),
        [&ctx, kind](const RecordedRequest &request, FakeRoute &route) {
            Json &setup = ctx.store("orderpayments");
            const std::string orderId = request.param(QStringLiteral("orderId")).toStdString();
            if (!ctx.orders().find(orderId)) {
                route.reply(404, refusal(setup.at("messages").at("unknownOrder")));
                return;
            }
            // Numbered for the run (the set is an ordered map: no reference into it is kept).
            if (!setup["issued"].is_object())
                setup["issued"] = Json::object();
            const int number = setup["issued"].value(kind, 0) + 1;
            setup["issued"][kind] = number;
            route.reply(200, envelope(document(ctx, kind, orderId, number), setup.at("messages").at(kind)));
        });
}

} // namespace

void addOrderPaymentRoutes(DemoContext &ctx)
{
    for (const Json &code : ctx.store("orderpayments").at("paymentEvents"))
        ctx.orders().onEvent(code.get<std::string>(),
            [&ctx](Json &order, const Json &, std::string &) -> std::optional<std::string> {
                if (order.value("balance", 0.0) <= 0)
                    return text(ctx.store("orderpayments").at("messages"), "nothingDue");
                order["paid"] = order.value("total", 0.0);
                order["balance"] = 0.0;
                return std::nullopt;
            });
    addDocumentRoute(ctx, "receipt", "generateReceipt", "receipt");
    addDocumentRoute(ctx, "invoice", "generateInvoice", "invoice");
}

} // namespace halvo::test::demo
