// The demo lab's orders: a page of the list and the full orders it names.

#include "demo/democontext.h"

namespace halvo::test::demo {

namespace {

Json orderFixture(const Json &name)
{
    const QByteArray bytes = readFixture(QString::fromStdString(name.get<std::string>()));
    return Json::parse(bytes.constBegin(), bytes.constEnd());
}

} // namespace

void addOrderRoutes(DemoContext &ctx)
{
    const Json &orders = ctx.store("orders");
    ctx.serve("POST", ctx.endpoint("labOrder") + QStringLiteral("/orders"),
        envelope(orderFixture(orders.at("list"))));
    const QString getOrder = ctx.endpoint("labOrder", "getOrder");
    const QString labId = QString::fromStdString(orders.at("labId").get<std::string>());
    for (const auto &[id, file] : orders.at("orders").items())
        ctx.serve(
            "GET", getOrder + u'/' + labId + u'/' + QString::fromStdString(id), envelope(orderFixture(file)));
}

} // namespace halvo::test::demo
