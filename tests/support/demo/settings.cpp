// The lab settings of the demo world (tests/fixtures/demo/settings.json): a lab's order
// configuration entries of the group "ORDER", read and replaced. The lab record with its
// departments is served and replaced by the lab routes (labs.cpp). Changes are kept for the run.

#include "demo/democontext.h"

namespace halvo::test::demo {

namespace {

Json &labConfigs(DemoContext &ctx)
{
    return ctx.store("settings").at("orderConfigs");
}

// The refusal's message of an update body, or empty when every entry names a known id with a
// text value.
std::string problemOf(const Json &update, const Json &entries)
{
    if (!update.is_object() || update.value("scope", Json()) != "LAB"
        || update.value("group", Json()) != "ORDER" || !update.value("configs", Json()).is_array())
        return "Malformed request";
    for (const Json &config : update.at("configs")) {
        if (!config.is_object() || !config.value("value", Json()).is_string())
            return "Malformed request";
        const std::string id = text(config, "id");
        const bool known = std::any_of(entries.begin(), entries.end(), [&](const Json &entry) {
            return text(entry, "id") == id;
        });
        if (!known)
            return "Unknown configuration: " + id;
    }
    return {};
}

} // namespace

void addSettingsRoutes(DemoContext &ctx)
{
    ctx.guarded("GET", ctx.endpoint("orderConfig", "getConfigs"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const std::string lab = request.query.queryItemValue(QStringLiteral("entityId")).toStdString();
            const bool order = request.query.queryItemValue(QStringLiteral("scope")) == u"LAB"
                && request.query.queryItemValue(QStringLiteral("group")) == u"ORDER";
            const Json &all = labConfigs(ctx);
            route.reply(200, order && all.contains(lab) ? all.at(lab) : Json::array());
        });

    ctx.guarded("PUT", ctx.endpoint("orderConfig", "updateConfigs"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const Json update = body(request);
            const std::string lab = update.is_object() ? text(update, "entityId") : std::string();
            Json &all = labConfigs(ctx);
            if (!all.contains(lab)) {
                route.reply(404, refusal(ctx.message("notFound")));
                return;
            }
            Json &entries = all.at(lab);
            if (const std::string problem = problemOf(update, entries); !problem.empty()) {
                route.reply(400, refusal(problem));
                return;
            }
            for (const Json &config : update.at("configs"))
                for (Json &entry : entries)
                    if (text(entry, "id") == text(config, "id"))
                        entry["configValue"] = config.at("value");
            route.reply(200, envelope(nullptr, "Order configuration updated successfully"));
        });
}

} // namespace halvo::test::demo
