// The demo lab's test catalogue (tests/fixtures/demo/catalogue.json): the master tests, the full
// records' clinical details of some, and each lab's mappings of them. The paged search with its
// filters and sort, one test with the lab's mapping, mapping a test (create or update), switching
// a mapping on or off and removing it; every change is kept for the run.

#include "demo/collection.h"
#include "demo/democontext.h"

#include <QDebug>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace halvo::test::demo {

namespace {

// Hands out the live list inside the store, not a copy, so pointers that findTest returns point
// into the run's own data. Code that needs to change a test for an answer must copy it first, as
// labRows does.
Json &masterTests(DemoContext &ctx)
{
    return ctx.store("catalogue").at("tests");
}

// The mappings of one lab by test identifier, made when the lab has none yet.
const Json *findTest(DemoContext &ctx, const std::string &id)
{
    // A test without a text "id" reads as the empty text, so it can match only an empty
    // identifier.
    for (const Json &test : masterTests(ctx))
        if (text(test, "id") == id)
            return &test;
    return nullptr;
}

// Lowers the haystack alone. The needle must already be in lower case, which testSearch sees to
// before it calls matchesQuery; a needle with a capital letter would match nothing.
bool contains(const std::string &haystack, const std::string &needle)
{
    return lower(haystack).find(needle) != std::string::npos;
}

// The search text within the name, an alias, the lab's name of the test or a parameter's code.
bool matchesQuery(const Json &row, const std::string &needle)
{
    if (contains(text(row, "name"), needle))
        return true;
    // A row without aliases falls back to an empty list, and entries that are not text are
    // skipped.
    const Json aliases = row.value("aliases", Json::array());
    for (const Json &alias : aliases)
        if (alias.is_string() && contains(alias.get<std::string>(), needle))
            return true;
    // labRows sets the mapping to null for an unmapped test, so the lab's own name and the
    // parameter codes are searched for mapped rows alone.
    const Json mapping = row.value("mapping", Json());
    if (mapping.is_object()) {
        if (contains(text(mapping, "labTestName"), needle))
            return true;
        const Json parameters = mapping.value("parameters", Json::array());
        for (const Json &parameter : parameters)
            if (parameter.is_object() && contains(text(parameter, "cptCode"), needle))
                return true;
    }
    return false;
}

// The lowest effective price of a row's mapping; none for an unmapped row.
Json lowestPrice(const Json &row)
{
    // Starts as null, which doubles as the "no price" answer. searchPage puts rows with a null key
    // last in either order, so unmapped and unpriced tests end up behind the priced ones.
    Json lowest;
    const Json mapping = row.value("mapping", Json());
    if (!mapping.is_object())
        return lowest;
    // A copy: the loop walks the pricing object, which must outlive it.
    const Json prices = mapping.value("pricing", Json::object());
    // Walks the service types and skips entries without a numeric effectivePrice. Effective prices
    // of 450 and 300 under two types give 300 as the sort key.
    for (const auto &[type, pricing] : prices.items())
        if (pricing.is_object() && pricing.value("effectivePrice", Json()).is_number()) {
            const double price = pricing.at("effectivePrice").get<double>();
            // The null check has to come first, because reading a null value as a double throws.
            if (lowest.is_null() || price < lowest.get<double>())
                lowest = price;
        }
    return lowest;
}

// The lab's catalogue rows (a master test with the lab's mapping, or null): the text, the mapping
// state, the department and the service types; sorted by name, category, date, status or price.
const Collection &testSearch()
{
    // Built once and shared by all labs. It can be, since the filters and sorts work on the rows
    // they are given and hold no context or lab.
    static const Collection tests{
        .filters = {custom("queryString",
                        [](const Json &row, const Json &wanted) {
                            // A query that is not text passes the row instead of failing the
                            // search. The text is lowered here because contains expects a
                            // lower-case needle.
                            return !wanted.is_string() || matchesQuery(row, lower(wanted.get<std::string>()));
                        }),
            custom("mapped",
                [](const Json &row, const Json &wanted) {
                    // True keeps rows whose mapping is an object, false keeps those where it is
                    // null. A value that is not a boolean passes the row.
                    return !wanted.is_boolean()
                        || row.value("mapping", Json()).is_object() == wanted.get<bool>();
                }),
            equals("department"), anyOf("serviceTypes")},
        .sorts = {byText("name"), byText("category"), byText("dateCreated"), byText("status"),
            byKey("price", lowestPrice)},
        .pageSize = 15};
    return tests;
}

// The lab's catalogue rows: every master test with the lab's mapping of it, or null.
std::vector<Json> labRows(DemoContext &ctx, const std::string &labId)
{
    const Json &mappings = mappingsOf(ctx, labId);
    std::vector<Json> rows;
    for (const Json &test : masterTests(ctx)) {
        // The copy keeps the lab's mapping out of the shared master test, which other labs'
        // searches read too.
        Json row = test;
        // The key is set even when the lab has no mapping of the test; it then holds null, which
        // the "mapped" filter and lowestPrice rely on.
        row["mapping"] = mappings.value(text(test, "id"), Json());
        rows.push_back(row);
    }
    return rows;
}

Json searchOfLab(DemoContext &ctx, const std::string &labId, const Json &search)
{
    // The rows need a name here because the search works on pointers to them. Their addresses are
    // taken after the vector is complete, as growing it would move them. The returned page holds
    // copies, so it may outlive this function.
    const std::vector<Json> rows = labRows(ctx, labId);
    std::vector<const Json *> all;
    for (const Json &row : rows)
        all.push_back(&row);
    return searchPage(testSearch(), all, search);
}

} // namespace

// Counts what a dashboard-style link opens by running the same search as the list. For a path
// "/labs/lab_1/tests" with "mapped=false" it searches lab_1 for unmapped tests. It returns
// totalCount, which covers the matches beyond the first page as well.
qint64 countTests(DemoContext &ctx, const std::string &link)
{
    const QUrl url(QString::fromStdString(link));
    const QStringList path = url.path().split(u'/', Qt::SkipEmptyParts);
    // The lab is the second non-empty segment of the path; a shorter path gives an empty
    // identifier.
    const std::string labId = path.size() > 1 ? path.at(1).toStdString() : std::string();
    Json search = {{"labId", labId}};
    const QString mapped = QUrlQuery(url).queryItemValue(QStringLiteral("mapped"));
    // Other values, or none, leave the filter out, so mapped and unmapped tests are both counted.
    if (mapped == u"true" || mapped == u"false")
        search["mapped"] = mapped == u"true";
    return searchOfLab(ctx, labId, search).value("totalCount", qint64(0));
}

// Returns the first problem found, or an empty text when the mapping can be stored. The order
// matters: the body must be an object before its fields are read with value(), and the test must
// exist before its service types are compared.
std::string mappingProblem(DemoContext &ctx, const Json &body)
{
    if (!body.is_object())
        return "Malformed request";
    if (text(body, "labId").empty())
        return "Lab is required";
    const Json *test = findTest(ctx, text(body, "testId"));
    if (!test)
        return "Test not found";
    const Json pricing = body.value("pricing", Json());
    if (!pricing.is_object() || pricing.empty())
        return "At least one service type must be priced";
    const Json offered = test->value("serviceTypes", Json::array());
    for (const auto &[type, entry] : pricing.items()) {
        // The price keys are wrapped as Json so that they compare with the elements of the test's
        // list. The match is exact, including letter case.
        if (std::find(offered.begin(), offered.end(), Json(type)) == offered.end())
            return "The test does not offer " + type;
        if (!entry.is_object())
            return "Malformed pricing";
    }
    // Only a JSON integer passes: 24 is accepted, while 24.0, "24" and a missing value are
    // refused.
    if (!body.value("reportingTimeInHours", Json()).is_number_integer())
        return "Reporting time is required";
    return {};
}

// Finds the first free "map_n" number by looking through the mappings of all labs. The counter
// does not move past the number it returns, so until that mapping is stored another call gives the
// same one. Once map_n1 is stored, the next call finds it taken and returns map_n2.
std::string newMappingId(DemoContext &ctx)
{
    static int next = 1;
    for (;; ++next) {
        const std::string id = "map_n" + std::to_string(next);
        bool taken = false;
        for (const auto &[lab, mappings] : ctx.store("catalogue").at("mappings").items())
            for (const auto &[test, mapping] : mappings.items())
                taken = taken || text(mapping, "id") == id;
        if (!taken)
            return id;
    }
}

void addCatalogueRoutes(DemoContext &ctx)
{
    ctx.guarded("GET", ctx.endpoint("catalog", "getLabTest") + QStringLiteral("/{labId}/{testId}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const std::string testId = request.param(QStringLiteral("testId")).toStdString();
            const Json *test = findTest(ctx, testId);
            if (!test) {
                route.reply(404, refusal("Test not found"));
                return;
            }
            // A copy, so that merging the details leaves the master test as it was.
            Json full = *test;
            const Json &details = ctx.store("catalogue").value("details", Json::object());
            // update() replaces fields of the same name, so the details win over the master test.
            // The mapping is set afterwards and thus wins over both.
            if (details.contains(testId))
                full.update(details.at(testId));
            const Json &mappings = mappingsOf(ctx, request.param(QStringLiteral("labId")).toStdString());
            full["mapping"] = mappings.value(testId, Json());
            route.reply(200, envelope(full, "Test fetched"));
        });

    ctx.guarded("POST", ctx.endpoint("catalog", "searchLabTest"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            // A body that is not valid JSON arrives as a discarded value, which is not an object
            // and so gets the 400 below.
            const Json search = body(request);
            if (!search.is_object() || text(search, "labId").empty()) {
                route.reply(400, refusal("Malformed request"));
                return;
            }
            // The whole body serves as the search. Its labId is not a declared filter, so it picks
            // the mappings but does not filter rows.
            route.reply(200, envelope(searchOfLab(ctx, text(search, "labId"), search)));
        });

    ctx.guarded("POST", ctx.endpoint("catalog", "mapLabTest"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const Json mapping = body(request);
            if (const std::string problem = mappingProblem(ctx, mapping); !problem.empty()) {
                route.reply(400, refusal(problem));
                return;
            }
            const std::string testId = text(mapping, "testId");
            Json &mappings = mappingsOf(ctx, text(mapping, "labId"));
            // Must be read before the mapping is stored, since it decides both the identifier and
            // the message.
            const bool update = mappings.contains(testId);
            // The body replaces the old mapping as a whole; fields it leaves out are not carried
            // over, apart from the identifier set below.
            Json stored = mapping;
            // The server owns the identity and the master test's name.
            stored["id"]
                = update ? mappings.at(testId).value("id", Json(newMappingId(ctx))) : Json(newMappingId(ctx));
            // The pointer can be followed without a check because mappingProblem has already found
            // this test.
            stored["testName"] = text(*findTest(ctx, testId), "name");
            // An update that leaves "active" out switches the mapping back on, even if it was off
            // before.
            if (!stored.value("active", Json()).is_boolean())
                stored["active"] = true;
            mappings[testId] = stored;
            qInfo().noquote() << "Test mapping saved:" << QString::fromStdString(testId);
            route.reply(
                200, envelope(stored, update ? "Mapping updated successfully" : "Test mapped successfully"));
        });

    ctx.guarded("PUT", ctx.endpoint("catalog", "toggleMapping") + QStringLiteral("/{labId}/{testId}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            Json &mappings = mappingsOf(ctx, request.param(QStringLiteral("labId")).toStdString());
            const std::string testId = request.param(QStringLiteral("testId")).toStdString();
            // Tested before the access below, because operator[] would add a null mapping for an
            // unknown test.
            if (!mappings.contains(testId)) {
                route.reply(404, refusal("Mapping not found"));
                return;
            }
            Json &mapping = mappings[testId];
            // A mapping without the field counts as off, so its first toggle switches it on.
            const bool active = !mapping.value("active", false);
            mapping["active"] = active;
            route.reply(200, envelope(mapping, active ? "Mapping activated" : "Mapping deactivated"));
        });

    ctx.guarded("DELETE",
        ctx.endpoint("catalog", "deleteLabTestMapping") + QStringLiteral("/{labId}/{testId}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            Json &mappings = mappingsOf(ctx, request.param(QStringLiteral("labId")).toStdString());
            const std::string testId = request.param(QStringLiteral("testId")).toStdString();
            if (!mappings.contains(testId)) {
                route.reply(404, refusal("Mapping not found"));
                return;
            }
            // The master test stays: searches show it again with a null mapping, and mapping it
            // anew takes the create path with a new identifier.
            mappings.erase(testId);
            route.reply(200, envelope(Json::object(), "Mapping removed successfully"));
        });
}

} // namespace halvo::test::demo
