// Bulk discounts of the demo lab (tests/fixtures/demo/bulk-discounts.json): the catalogue's
// option lists, a run applied to the lab's mappings in catalogue.json (their offer and effective
// prices change, the run and its items are logged first), the logs twenty a page counted from 1,
// and one run with its items paged (page 0 answered as page 1). A run counts what its log lists: it
// updates each price of a chosen service type (a mapping's price for one service type, one logged
// item each) and skips each mapping that has none of them (one error each).

#include "demo/democontext.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace halvo::test::demo {

namespace {

// The page size of both log routes when a request gives no readable pageSize; a request may ask
// for 1 to 100.
constexpr qint64 kPageSize = 20;

// The reference points into the run's store, so what applyRun inserts here is what both log routes
// read afterwards.
Json &runsOf(DemoContext &ctx, const std::string &labId)
{
    Json &all = ctx.store("bulk-discounts")["logs"];
    // A lab without runs gets an empty array first, because indexing alone would leave null and
    // applyRun's insert needs an array.
    if (!all.contains(labId))
        all[labId] = Json::array();
    return all[labId];
}

// The pointer leads into the stored catalogue, so it holds only while the tests array is
// unchanged; applyRun writes to the mappings alone. Null when no test has the id.
const Json *masterTest(DemoContext &ctx, const std::string &id)
{
    for (const Json &test : ctx.store("catalogue").at("tests"))
        if (text(test, "id") == id)
            return &test;
    return nullptr;
}

// The values of one option list.
std::vector<std::string> optionValues(DemoContext &ctx, const std::string &name)
{
    // A name that matches no collection gives an empty list, and runProblem then refuses every
    // value checked against it.
    std::vector<std::string> values;
    for (const Json &collection : ctx.store("bulk-discounts").at("options"))
        if (text(collection, "name") == name)
            for (const Json &option : collection.at("options"))
                values.push_back(text(option, "value"));
    return values;
}

// A null list contains nothing, so callers that take null as "no filter" must test for it first.
// An empty list is a filter that matches nothing.
bool contains(const Json &list, const Json &value)
{
    return list.is_array() && std::find(list.begin(), list.end(), value) != list.end();
}

// A list of texts, or null.
bool textsOrNull(const Json &value)
{
    // Null also stands for a key the body leaves out, since runProblem reads each key with a null
    // default.
    if (value.is_null())
        return true;
    return value.is_array() && std::all_of(value.begin(), value.end(), [](const Json &v) {
        return v.is_string();
    });
}

// What a run's body must hold; the refusal's message, or empty when it is good.
std::string runProblem(DemoContext &ctx, const Json &run)
{
    // The checks stop at the first problem and change nothing. applyRun reads the amounts without
    // checking them again, so a run must pass here first.
    if (!run.is_object() || text(run, "labId").empty())
        return "Malformed request";
    const std::string type = text(run, "discountType");
    if (type != "PERCENTAGE" && type != "FIXED")
        return "Unknown discount type";
    for (const char *key : {"mappingIds", "testIds", "serviceTypes", "testSubTypes"})
        if (!textsOrNull(run.value(key, Json())))
            return std::string("Malformed ") + key;
    const Json department = run.value("department", Json());
    // Null means every department; any other value must be one of the listed texts.
    if (!department.is_null()) {
        const auto values = optionValues(ctx, "labDepartments");
        if (!department.is_string() || std::find(values.begin(), values.end(), department) == values.end())
            return "Unknown department";
    }
    // A key sent as null yields null rather than the default array, and looping over null does
    // nothing, so both a null and a missing list pass.
    for (const auto &[key, options] :
        {std::pair{"serviceTypes", "labServiceTypes"}, {"testSubTypes", "testSubTypes"}}) {
        const auto values = optionValues(ctx, options);
        for (const Json &value : run.value(key, Json::array()))
            if (value.is_string() && std::find(values.begin(), values.end(), value) == values.end())
                return std::string("Unknown value in ") + key;
    }
    // All three amounts are required, even for service types the run does not choose. Zero is
    // valid and leaves that type's prices alone.
    for (const char *key : {"homeCollectionDiscount", "labVisitDiscount", "homeVisitWithEquipmentDiscount"}) {
        const Json value = run.value(key, Json());
        if (!value.is_number() || value.get<double>() < 0 || !std::isfinite(value.get<double>()))
            return std::string("Invalid ") + key;
        // Only percentages have an upper limit. A fixed amount may exceed a price, because
        // applyRun stops the result at 0.
        if (type == "PERCENTAGE" && value.get<double>() > 100)
            return "A percentage cannot exceed 100";
    }
    return {};
}

// Rounds to two decimals: 84.9915 becomes 8499.15, then 8499, then 84.99.
double cents(double value)
{
    return std::round(value * 100) / 100;
}

// Applies the run to the lab's mappings; answers the logged run (with its items).
Json applyRun(DemoContext &ctx, const Json &run)
{
    // Expects a run that runProblem accepted. The mappings are changed in place, item by item, and
    // the log entry is built from what was really changed.
    const std::string labId = text(run, "labId");
    const bool percentage = text(run, "discountType") == "PERCENTAGE";
    // Pairs each service type, as the mappings' pricing is keyed, with the body's key for its
    // amount.
    const std::pair<const char *, const char *> amounts[] = {{"HOME_COLLECTION", "homeCollectionDiscount"},
        {"LAB_VISIT", "labVisitDiscount"}, {"HOME_VISIT_WITH_EQUIPMENT", "homeVisitWithEquipmentDiscount"}};
    const Json types = run.value("serviceTypes", Json());
    // The amounts that take effect, by service type. With amounts 10, 0 and 5 in the order above
    // and only HOME_COLLECTION and LAB_VISIT chosen, this holds just HOME_COLLECTION at 10:
    // LAB_VISIT has no amount and the third type is not chosen.
    Json applied = Json::object();
    for (const auto &[type, key] : amounts)
        if (run.at(key).get<double>() > 0 && (types.is_null() || contains(types, Json(type))))
            applied[type] = run.at(key).get<double>();

    Json items = Json::array();
    Json errors = Json::array();
    // The two counters differ in unit: updated counts prices, skipped counts mappings. One mapping
    // with two changed prices and one with none give 2 and 1, so the logged total is 3.
    qint64 updated = 0;
    qint64 skipped = 0;
    // A reference into the store, so the price changes below last for later requests. A lab
    // without mappings gets an empty object, and its run is still logged, with zero counts.
    Json &mappings = ctx.store("catalogue")["mappings"][labId];
    if (!mappings.is_object())
        mappings = Json::object();
    for (auto &[testId, mapping] : mappings.items()) {
        // Mappings are keyed by test id. One whose test is not in the catalogue, or that fails a
        // filter below, counts as neither updated nor skipped.
        const Json *test = masterTest(ctx, testId);
        if (!test)
            continue;
        // The three filters add up: a mapping must pass each one that is not null. An empty
        // mappingIds list therefore selects no mapping.
        const Json ids = run.value("mappingIds", Json());
        if (!ids.is_null() && !contains(ids, mapping.value("id", Json())))
            continue;
        const Json department = run.value("department", Json());
        if (!department.is_null() && test->value("department", Json()) != department)
            continue;
        const Json subTypes = run.value("testSubTypes", Json());
        if (!subTypes.is_null() && !contains(subTypes, test->value("testSubType", Json())))
            continue;
        bool priced = false;
        // A mapping without pricing has nothing to loop over here, stays unpriced and is counted
        // as skipped below.
        for (auto &[type, price] : mapping["pricing"].items()) {
            if (!applied.contains(type) || !price.is_object())
                continue;
            priced = true;
            const double amount = applied.at(type).get<double>();
            // The discount is taken from the base price, not the current offer, so repeated runs
            // do not add up: 20 percent off 1000 gives 800 the first time and again the second.
            const double base = price.value("basePrice", 0.0);
            // An offer or effective price of 0 is none: the base price stands.
            const double offer = price.value("offerPrice", 0.0) > 0 ? price.value("offerPrice", 0.0) : base;
            // Both previous prices must be read before the new one overwrites them, as the log
            // item shows old and new side by side.
            const double effective
                = price.value("effectivePrice", 0.0) > 0 ? price.value("effectivePrice", 0.0) : offer;
            // A fixed 150 off a base of 100 gives 0, not -50. A 15 percent discount on 99.99 gives
            // 84.9915, stored as 84.99.
            const double next = cents(std::max(0.0, percentage ? base * (1 - amount / 100) : base - amount));
            price["offerPrice"] = next;
            price["effectivePrice"] = next;
            ++updated;
            // The logged discount is worked out from the stored price, not copied from the
            // request: a fixed 500 off 400 is logged as 400 and 100 percent. A base of 0 logs 0
            // percent, which avoids dividing by zero.
            items.push_back({{"mappingId", mapping.value("id", Json())}, {"testId", testId},
                {"testName", text(*test, "name")}, {"serviceType", type}, {"basePrice", base},
                {"previousOfferPrice", offer}, {"newOfferPrice", next}, {"previousEffectivePrice", effective},
                {"newEffectivePrice", next},
                {"discountPercent", base > 0 ? cents((base - next) / base * 100) : 0.0},
                {"discount", cents(base - next)}});
        }
        if (!priced) {
            ++skipped;
            errors.push_back(text(*test, "name") + ": no price for the chosen service types");
        }
    }

    Json &runs = runsOf(ctx, labId);
    // Numbered from the count before this run goes in, so a lab with three logged runs gets
    // dlog_n4. This relies on runs never being removed from the list.
    const std::string id = "dlog_n" + std::to_string(runs.size() + 1);
    Json logged = {{"id", id}, {"labId", labId}, {"providerId", "prv_1"},
        {"discountType", run.at("discountType")}, {"department", run.value("department", Json())},
        {"serviceTypes", run.value("serviceTypes", Json())},
        {"testSubTypes", run.value("testSubTypes", Json())}, {"testIds", Json()},
        {"mappingIds", run.value("mappingIds", Json())}, {"appliedDiscounts", applied},
        {"totalMappings", updated + skipped}, {"updatedMappings", updated}, {"skippedMappings", skipped},
        {"errors", errors},
        {"dateCreated", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()},
        {"items", items}};
    // Inserting at the front keeps the newest run first, so it opens page 1 of the logs.
    runs.insert(runs.begin(), logged);
    return logged;
}

// A missing or unreadable number gives the fallback, but 0 and negative numbers pass through, so
// callers must limit the range themselves.
qint64 pageParameter(const RecordedRequest &request, const char *key, qint64 fallback)
{
    bool ok = false;
    const qint64 value = request.query.queryItemValue(QString::fromLatin1(key)).toLongLong(&ok);
    return ok ? value : fallback;
}

// Works on its own copy, so the stored run keeps its items for the single-log route.
Json withoutItems(Json run)
{
    run.erase("items");
    return run;
}

} // namespace

// The handlers hold ctx by reference and run on later requests, so it must outlive the routes.
void addBulkDiscountRoutes(DemoContext &ctx)
{
    const QString base = ctx.endpoint("catalog");
    ctx.serve(
        "GET", base + QStringLiteral("/data/options/labTest"), ctx.store("bulk-discounts").at("options"));

    ctx.guarded("POST", base + QStringLiteral("/lab-test/map/bulk-discount"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const Json run = body(request);
            // Checked before applyRun so that a refused run leaves both the prices and the logs
            // untouched.
            if (const std::string problem = runProblem(ctx, run); !problem.empty()) {
                route.reply(400, refusal(problem));
                return;
            }
            const Json logged = applyRun(ctx, run);
            // The answer carries counts and errors only; the changed prices are read through the
            // single-log route.
            route.reply(200,
                envelope({{"labId", logged.at("labId")}, {"totalMappings", logged.at("totalMappings")},
                             {"updatedMappings", logged.at("updatedMappings")},
                             {"skippedMappings", logged.at("skippedMappings")},
                             {"updatedByProviderId", "prv_1"}, {"errors", logged.at("errors")}},
                    "Discount applied to " + std::to_string(logged.at("updatedMappings").get<qint64>())
                        + " mappings"));
        });

    ctx.guarded("GET", base + QStringLiteral("/lab-test/map/discount-logs/{labId}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const Json &runs = runsOf(ctx, request.param(QStringLiteral("labId")).toStdString());
            const qint64 page = std::max<qint64>(1, pageParameter(request, "page", 1));
            const qint64 size = std::clamp<qint64>(pageParameter(request, "pageSize", kPageSize), 1, 100);
            const qint64 total = qint64(runs.size());
            Json logs = Json::array();
            // With 45 runs and a size of 20, page 3 covers indexes 40 to 44. Page 4 would start at
            // 60, past the end, and answers an empty list.
            for (qint64 i = (page - 1) * size; i < std::min(total, page * size); ++i)
                logs.push_back(withoutItems(runs.at(std::size_t(i))));
            // The page count rounds up, so 45 runs at 20 a page make 3 pages; no runs still make
            // 1.
            route.reply(200,
                envelope({{"logs", logs}, {"page", page}, {"pageSize", size}, {"totalItems", total},
                    {"totalPages", std::max<qint64>(1, (total + size - 1) / size)}}));
        });

    ctx.guarded("GET", base + QStringLiteral("/lab-test/map/discount-logs/{labId}/{logId}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const Json &runs = runsOf(ctx, request.param(QStringLiteral("labId")).toStdString());
            const std::string logId = request.param(QStringLiteral("logId")).toStdString();
            // The search stays within the lab named in the path, so another lab's log id is
            // answered with 404.
            const auto run = std::find_if(runs.begin(), runs.end(), [&logId](const Json &r) {
                return text(r, "id") == logId;
            });
            if (run == runs.end()) {
                route.reply(404, refusal("Discount log not found"));
                return;
            }
            // Every stored run needs an items list, since at() throws when the key is missing.
            const Json &all = run->at("items");
            const qint64 page = std::max<qint64>(1, pageParameter(request, "page", 1));
            const qint64 size = std::clamp<qint64>(pageParameter(request, "pageSize", kPageSize), 1, 100);
            const qint64 total = qint64(all.size());
            Json items = Json::array();
            for (qint64 i = (page - 1) * size; i < std::min(total, page * size); ++i)
                items.push_back(all.at(std::size_t(i)));
            // The summary leaves the items out, so the full list is not sent along with each page
            // of it.
            route.reply(200,
                envelope({{"summary", withoutItems(*run)}, {"items", items}, {"page", page},
                    {"pageSize", size}, {"totalItems", total},
                    {"totalPages", std::max<qint64>(1, (total + size - 1) / size)}}));
        });
}

} // namespace halvo::test::demo
