// The lab settings of the demo world (tests/fixtures/demo/settings.json): a lab's order
// configuration entries of the group "ORDER", read and replaced. The lab record with its
// departments is served and replaced by the lab routes (labs.cpp). A lab's fee slabs by cart
// value (home collection) and by distance (tests/fixtures/demo/fees.json) are read and replaced
// as whole tables. Changes are kept for the run.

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

bool knownLab(DemoContext &ctx, const std::string &id)
{
    const Json &labs = ctx.store("labs").at("labs");
    return std::any_of(labs.begin(), labs.end(), [&](const Json &lab) {
        return text(lab, "id") == id;
    });
}

// The refusal's message of a fee table, or empty when every slab has its name, a range and a fee.
std::string slabsProblem(const Json &update, const char *from, const char *to)
{
    if (!update.is_object() || !update.value("slabs", Json()).is_array())
        return "Malformed request";
    for (const Json &slab : update.at("slabs")) {
        if (!slab.is_object() || !slab.value("slabName", Json()).is_string()
            || !slab.value(from, Json()).is_number() || !slab.value(to, Json()).is_number()
            || !slab.value("fee", Json()).is_number())
            return "Malformed request";
        if (slab.at(to).get<double>() <= slab.at(from).get<double>())
            return "Each slab must end above its start";
    }
    return {};
}

// GET and PUT of one kind of fee table: the stored slabs of a lab, replaced as a whole; new
// slabs get an id and the lab's id.
void addFeeTable(DemoContext &ctx, const QString &path, const char *key, const char *from, const char *to,
    const char *idPrefix, const char *saved, bool homeCollection)
{
    ctx.guarded("GET", path + QStringLiteral("/{labId}"),
        [&ctx, key, homeCollection](const RecordedRequest &request, FakeRoute &route) {
            const std::string lab = request.param(QStringLiteral("labId")).toStdString();
            const Json &all = ctx.store("fees").at(key);
            const bool wanted = !homeCollection
                || request.query.queryItemValue(QStringLiteral("serviceType")) == u"HOME_COLLECTION";
            route.reply(200, wanted && all.contains(lab) ? all.at(lab) : Json::array());
        });
    ctx.guarded("PUT", path + QStringLiteral("/{labId}"),
        [&ctx, key, from, to, idPrefix, saved, homeCollection](
            const RecordedRequest &request, FakeRoute &route) {
            const std::string lab = request.param(QStringLiteral("labId")).toStdString();
            if (!knownLab(ctx, lab)) {
                route.reply(404, refusal(ctx.message("notFound")));
                return;
            }
            const Json update = body(request);
            std::string problem = slabsProblem(update, from, to);
            if (problem.empty() && homeCollection && text(update, "serviceType") != "HOME_COLLECTION")
                problem = "Malformed request";
            if (!problem.empty()) {
                route.reply(400, refusal(problem));
                return;
            }
            Json &store = ctx.store("fees");
            Json slabs = Json::array();
            for (Json slab : update.at("slabs")) {
                if (text(slab, "id").empty()) {
                    const int made = store.value("made", 0) + 1;
                    store["made"] = made;
                    slab["id"] = idPrefix + lab + "_" + std::to_string(made);
                }
                slab["labId"] = lab;
                slabs.push_back(std::move(slab));
            }
            store.at(key)[lab] = std::move(slabs);
            route.reply(200, envelope(nullptr, saved));
        });
}

} // namespace

void addSettingsRoutes(DemoContext &ctx)
{
    addFeeTable(ctx, ctx.endpoint("cartValueFee"), "cartValueFees", "fromAmount", "toAmount", "cvf_",
        "Cart value fees updated successfully", true);
    addFeeTable(ctx, ctx.endpoint("orderConfig", "labDistanceFee"), "distanceFees", "fromDistance",
        "toDistance", "dsf_", "Distance fees updated successfully", false);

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
