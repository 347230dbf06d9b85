// Bulk mapping of the demo lab's catalogue: the three exports answer the committed demo workbooks
// (tests/fixtures/demo/bulk-mapping/, written by make_workbooks.py there); "Validate Only" answers
// one sheet of the department with one refused row; "Import Data" maps the department's tests
// that are still unmapped at fixed demo prices (kept for the run) and answers the counts. The
// uploaded workbook itself is not read.

#include "demo/democontext.h"

#include <QDebug>

#include <algorithm>

namespace halvo::test::demo {

namespace {

const char *const kDepartments[]
    = {"PATHOLOGY", "RADIOLOGY", "CARDIOLOGY", "NEUROLOGY", "PULMONOLOGY", "GASTROENTEROLOGY"};

bool knownDepartment(const std::string &department)
{
    return std::any_of(std::begin(kDepartments), std::end(kDepartments), [&](const char *known) {
        return department == known;
    });
}

// The form carries a part named "file" (the multipart body is not parsed further).
bool carriesFile(const RecordedRequest &request)
{
    return request.header("Content-Type").startsWith("multipart/form-data")
        && request.body.contains("name=\"file\"");
}

// The fixed demo prices of a test mapped by an import, per service type it offers.
Json importedMapping(const Json &test, const std::string &labId)
{
    Json pricing = Json::object();
    int priority = 1;
    for (const Json &type : test.value("serviceTypes", Json::array()))
        if (type.is_string())
            pricing[type.get<std::string>()] = {{"basePrice", 500.0}, {"offerPrice", 450.0},
                {"effectivePrice", 450.0}, {"available", true}, {"serviceTypePriority", priority++}};
    const std::string id = text(test, "id");
    return {{"id", "map_bulk_" + id}, {"testId", id}, {"labId", labId}, {"testName", text(test, "name")},
        {"labTestName", text(test, "name")}, {"active", true}, {"instructions", Json::array()},
        {"pricing", pricing}, {"reportingTimeInHours", 24}, {"parameters", Json::array()}};
}

Json counts(qint64 total, qint64 passed, qint64 failed, qint64 created, qint64 updated, qint64 skipped)
{
    return {{"totalRecords", total}, {"validationFailedCount", failed}, {"validationPassedCount", passed},
        {"createdCount", created}, {"updatedCount", updated}, {"skippedCount", skipped}};
}

void serveExport(DemoContext &ctx, const char *kind, const char *file)
{
    ctx.guarded("GET",
        ctx.endpoint("catalog") + QStringLiteral("/lab-test/mapping/export/%1/{labId}").arg(kind),
        [file](const RecordedRequest &request, FakeRoute &route) {
            if (!knownDepartment(request.query.queryItemValue(QStringLiteral("department")).toStdString())) {
                route.reply(400, refusal("Unknown department"));
                return;
            }
            route.replyRaw(200, readFixture(QStringLiteral("demo/bulk-mapping/") + QLatin1String(file)),
                "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
        });
}

} // namespace

void addBulkMappingRoutes(DemoContext &ctx)
{
    serveExport(ctx, "template", "template.xlsx");
    serveExport(ctx, "filled", "filled.xlsx");
    serveExport(ctx, "all", "all.xlsx");

    ctx.guarded("POST", ctx.endpoint("catalog") + QStringLiteral("/lab-test/mapping/import/{labId}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const std::string labId = request.param(QStringLiteral("labId")).toStdString();
            const std::string department
                = request.query.queryItemValue(QStringLiteral("department")).toStdString();
            const QString validateOnly = request.query.queryItemValue(QStringLiteral("validateOnly"));
            if (!knownDepartment(department)) {
                route.reply(400, refusal("Unknown department"));
                return;
            }
            if (validateOnly != QLatin1String("true") && validateOnly != QLatin1String("false")) {
                route.reply(400, refusal("validateOnly must be true or false"));
                return;
            }
            if (!carriesFile(request)) {
                route.reply(400, refusal("Please attach the Excel file"));
                return;
            }
            Json &mappings = mappingsOf(ctx, labId);
            std::vector<const Json *> tests;
            for (const Json &test : ctx.store("catalogue").at("tests"))
                if (text(test, "department") == department)
                    tests.push_back(&test);
            const qint64 total = qint64(tests.size());
            if (validateOnly == QLatin1String("true")) {
                Json sheet = counts(total, std::max<qint64>(0, total - 1), total > 0 ? 1 : 0, 0, 0, 0);
                sheet["sheet"] = department;
                sheet["errors"] = Json::array();
                if (total > 0)
                    sheet["errors"].push_back({{"row", 3}, {"masterTestId", text(*tests.front(), "id")},
                        {"errorMessage", "Lab Visit Price must be a positive number"}});
                Json result = counts(total, std::max<qint64>(0, total - 1), total > 0 ? 1 : 0, 0, 0, 0);
                result["results"] = Json::array({sheet});
                route.reply(200, envelope(result, "Validation completed"));
                return;
            }
            qint64 created = 0;
            for (const Json *test : tests) {
                const std::string id = text(*test, "id");
                if (mappings.contains(id))
                    continue;
                mappings[id] = importedMapping(*test, labId);
                ++created;
            }
            qInfo().noquote() << "Bulk import mapped" << created << "tests of"
                              << QString::fromStdString(department);
            Json sheet = counts(total, total, 0, created, 0, total - created);
            sheet["sheet"] = department;
            sheet["errors"] = Json::array();
            Json result = counts(total, total, 0, created, 0, total - created);
            result["results"] = Json::array({sheet});
            route.reply(200, envelope(result, "Import completed"));
        });
}

} // namespace halvo::test::demo
