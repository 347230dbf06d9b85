// The demo lab's orders moving along their workflow: an event sent to its typed segment or to
// "/transition" runs through the order book (the order moves on for the rest of the run), and a
// utility action answers with its message.

#include "backend/api/ordereventendpoint.h"
#include "demo/democontext.h"
#include "demo/orderbook.h"

namespace halvo::test::demo {

namespace {

// The event that a typed segment stands for, among the workflow's events; empty when none.
std::string eventOfSegment(const Json &workflow, const QString &segment)
{
    for (const auto &[code, event] : workflow.at("events").items()) {
        const QString name = QString::fromStdString(code);
        if ((OrderEventEndpoint::isSimple(name) || code == "COMPLETE_SERVICE" || code == "GENERATE_REPORT")
            && OrderEventEndpoint::pathFor(name) == segment)
            return code;
    }
    return {};
}

} // namespace

void addOrderWorkflowRoutes(DemoContext &ctx)
{
    ctx.guarded("POST", ctx.endpoint("labOrder") + QStringLiteral("/{labId}/{orderId}/{segment}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            OrderBook &book = ctx.orders();
            Json *order = book.find(request.param(QStringLiteral("labId")).toStdString(),
                request.param(QStringLiteral("orderId")).toStdString());
            if (!order) {
                route.reply(404, refusal(book.message("notFound")));
                return;
            }
            const Json sent = body(request);
            const QString segment = request.param(QStringLiteral("segment"));
            if (segment == QLatin1String("utility")) {
                const Json &utilities = book.workflow().at("utilities");
                const std::string action = text(sent, "action");
                if (utilities.contains(action))
                    route.reply(200, envelope(Json::object(), utilities.at(action).get<std::string>()));
                else
                    route.reply(200, refusal(book.message("unknownUtility")));
                return;
            }
            const std::string code = segment == QLatin1String("transition")
                ? text(sent, "event")
                : eventOfSegment(book.workflow(), segment);
            if (code.empty()) {
                route.reply(404, refusal(book.message("unknownOperation")));
                return;
            }
            book.run(*order, code, sent.is_object() ? sent : Json::object(), route);
        });
}

} // namespace halvo::test::demo
