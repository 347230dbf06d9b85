// The demo lab's order list: the filter panel's option collections
// (tests/fixtures/demo/order-options.json, served as a bare list).

#include "demo/democontext.h"

namespace halvo::test::demo {

void addOrderListRoutes(DemoContext &ctx)
{
    ctx.serve("GET", ctx.endpoint("orderConfig", "options") + QStringLiteral("/labOrder"),
        ctx.store("order-options"));
}

} // namespace halvo::test::demo
