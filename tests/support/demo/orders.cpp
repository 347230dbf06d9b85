// Two sample orders served by id (the fixtures of tests/fixtures/orders).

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
    // The list and the demo lab's own orders are in orderlist.cpp.
    const Json &orders = ctx.store("orders");
    const QString getOrder = ctx.endpoint("labOrder", "getOrder");
    const QString labId = QString::fromStdString(orders.at("labId").get<std::string>());
    for (const auto &[id, file] : orders.at("orders").items())
        ctx.serve(
            "GET", getOrder + u'/' + labId + u'/' + QString::fromStdString(id), envelope(orderFixture(file)));
}

} // namespace halvo::test::demo
