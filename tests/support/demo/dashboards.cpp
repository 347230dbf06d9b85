// The provider dashboard of the demo provider: its figures, the pipeline of its lab's orders and
// its businesses. The provider's name and the names of its labs come from the account, so that
// the dashboard names them as every other screen does.

#include "demo/democontext.h"

namespace halvo::test::demo {

void addDashboardRoutes(DemoContext &ctx)
{
    ctx.guarded("GET", ctx.endpoint("providerDashboard") + QStringLiteral("/provider-dashboard"),
        [&ctx](const RecordedRequest &, FakeRoute &route) {
            const Json &provider = ctx.account().at("provider");
            Json dashboard = ctx.store("providerdashboard");
            dashboard["providerName"] = provider.at("name");
            for (Json &business : dashboard.at("businesses")) {
                business["name"] = business.at("id");
                for (const Json &lab : provider.at("labs"))
                    if (lab.at("id") == business.at("id"))
                        business["name"] = lab.at("name");
            }
            // The whole body is the record (no envelope).
            route.reply(200, dashboard);
        });
}

} // namespace halvo::test::demo
