// Bulk mapping of the demo lab's catalogue: the three exports are written from the run's catalogue
// and the lab's mappings as they stand, one sheet named after the chosen department in the columns
// of bulk-mapping.json (the empty template, the mapped tests, or every test). An upload is read as
// such a workbook: each row of the chosen department's sheet is checked ("Validate Only") and
// mapped ("Import Data") with the prices it holds; each refused row is answered with its reason,
// and the rest are kept for the run.

#include "demo/democontext.h"
#include "multipartparts.h"
#include "workbook.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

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

// The counts of a sheet, or of the whole upload.
struct Tally {
    qint64 total = 0;
    qint64 failed = 0;
    qint64 created = 0;
    qint64 updated = 0;
    bool importing = false;

    Tally &operator+=(const Tally &other)
    {
        total += other.total;
        failed += other.failed;
        created += other.created;
        updated += other.updated;
        return *this;
    }
    Json json() const
    {
        return {{"totalRecords", total}, {"validationFailedCount", failed},
            {"validationPassedCount", total - failed}, {"createdCount", created}, {"updatedCount", updated},
            {"skippedCount", importing ? total - created - updated : 0}};
    }
};

// What one row of a sheet leaves: its refusal, or the test's mapping after it (null when the row
// maps nothing: an unmapped test without prices).
struct RowOutcome {
    int row = 0;
    std::string testId;
    std::string problem;
    Json mapping;
};

// A number cell: none when empty; a refusal's message when it is not a number above 0.
std::optional<double> price(const QString &cell, const std::string &column, std::string &problem)
{
    if (cell.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = cell.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        problem = column + " must be a number";
    else if (value <= 0)
        problem = column + " must be a positive number";
    return value;
}

// The mapping a row asks for, over the test's mapping as it stands (null when unmapped).
RowOutcome readRow(DemoContext &ctx, const std::string &labId, const std::string &department,
    const std::function<QString(const char *)> &cell, const Json &stored)
{
    const Json &sheets = ctx.store("bulk-mapping");
    const Json &columns = sheets.at("columns");
    const auto name = [&columns](const char *key) {
        return text(columns, key);
    };
    RowOutcome out;
    out.testId = cell("testId").toStdString();
    const Json *test = nullptr;
    for (const Json &t : ctx.store("catalogue").at("tests"))
        if (text(t, "id") == out.testId)
            test = &t;
    if (out.testId.empty()) {
        out.problem = name("testId") + " is required";
        return out;
    }
    if (!test) {
        out.problem = "No test has the ID " + out.testId;
        return out;
    }
    if (text(*test, "department") != department) {
        out.problem = "The test belongs to " + text(*test, "department") + ", not " + department;
        return out;
    }

    Json mapping = stored.is_object()
        ? stored
        : Json{{"id", nullptr}, {"testId", out.testId}, {"labId", labId}, {"testName", text(*test, "name")},
            {"labTestName", text(*test, "name")}, {"active", true}, {"instructions", Json::array()},
            {"pricing", Json::object()}, {"reportingTimeInHours", sheets.at("defaultReportingTimeInHours")},
            {"parameters", Json::array()}};
    bool asked = false;
    Json &pricing = mapping["pricing"];
    for (const Json &type : sheets.at("serviceTypes")) {
        const std::string code = type.get<std::string>();
        const std::optional<double> value = price(cell(code.c_str()), name(code.c_str()), out.problem);
        if (!out.problem.empty())
            return out;
        if (!value)
            continue;
        asked = true;
        if (!pricing.contains(code)) {
            pricing[code] = {{"basePrice", *value}, {"offerPrice", 0.0}, {"effectivePrice", *value},
                {"available", true}, {"serviceTypePriority", qint64(pricing.size()) + 1}};
            continue;
        }
        // The sheet's price is the base price; an offer below it stands.
        Json &entry = pricing[code];
        if (entry.value("basePrice", 0.0) == *value)
            continue;
        const double offer = entry.value("offerPrice", 0.0);
        entry["basePrice"] = *value;
        entry["offerPrice"] = offer > 0 && offer < *value ? offer : 0.0;
        entry["effectivePrice"] = offer > 0 && offer < *value ? offer : *value;
    }
    if (const QString hours = cell("reportingTimeInHours"); !hours.isEmpty()) {
        bool ok = false;
        const double value = hours.toDouble(&ok);
        if (!ok || value < 1 || value > 24 * 365 || std::floor(value) != value) {
            out.problem = name("reportingTimeInHours") + " must be a whole number of hours";
            return out;
        }
        asked = true;
        mapping["reportingTimeInHours"] = qint64(value);
    }
    if (const QString active = cell("active").toUpper(); !active.isEmpty()) {
        if (active != u"TRUE" && active != u"FALSE" && active != u"1" && active != u"0") {
            out.problem = name("active") + " must be TRUE or FALSE";
            return out;
        }
        asked = true;
        mapping["active"] = active == u"TRUE" || active == u"1";
    }
    if (const QString own = cell("labTestName"); !own.isEmpty()) {
        asked = true;
        mapping["labTestName"] = own.toStdString();
    }
    if (!stored.is_object() && !asked)
        return out;
    // What the map route would refuse, it refuses here too.
    out.problem = mappingProblem(ctx, mapping);
    if (out.problem.empty())
        out.mapping = std::move(mapping);
    return out;
}

// Each data row of a sheet read against the lab's mappings; a sheet without every column of the
// export refuses all its rows.
std::vector<RowOutcome> readSheet(DemoContext &ctx, const std::string &labId, const std::string &department,
    const WorkbookSheet &sheet, const Json &mappings)
{
    const Json &columns = ctx.store("bulk-mapping").at("columns");
    std::vector<RowOutcome> out;
    std::map<std::string, int> at;
    std::string missing;
    QStringList header;
    for (const QString &cell : sheet.rows.value(0).cells)
        header << cell.trimmed();
    for (const auto &[key, title] : columns.items()) {
        const int index = int(header.indexOf(QString::fromStdString(title.get<std::string>())));
        if (index < 0 && missing.empty())
            missing = title.get<std::string>();
        at[key] = index;
    }
    std::set<std::string> seen;
    for (qsizetype i = 1; i < sheet.rows.size(); ++i) {
        const WorkbookRow &row = sheet.rows.at(i);
        const auto cell = [&row, &at](const char *key) {
            const int index = at.at(key);
            return index >= 0 ? row.cells.value(index).trimmed() : QString();
        };
        if (std::all_of(row.cells.begin(), row.cells.end(), [](const QString &c) {
                return c.trimmed().isEmpty();
            }))
            continue;
        RowOutcome outcome;
        if (!missing.empty()) {
            outcome.testId = cell("testId").toStdString();
            outcome.problem = "The sheet has no column " + missing;
        } else {
            const std::string id = cell("testId").toStdString();
            outcome = readRow(ctx, labId, department, cell, mappings.value(id, Json()));
            if (outcome.problem.empty() && !seen.insert(id).second) {
                outcome.problem = "The test " + id + " is listed more than once";
                outcome.mapping = nullptr;
            }
        }
        outcome.row = row.number;
        out.push_back(std::move(outcome));
    }
    return out;
}

// Which of the department's tests an export lists: none (the template), the ones the lab has
// mapped, or all of them.
enum class Listed { None, Mapped, All };

// The export of a department: one sheet named after it in the columns the import reads, a row a
// test with the lab's mapping of it as the run holds it (its own name, base prices, reporting
// time and switch), empty cells where the test is not mapped; its parts deflated, as a spreadsheet
// program writes them.
QByteArray exportOf(DemoContext &ctx, const std::string &labId, const std::string &department, Listed listed)
{
    const Json &mappings = mappingsOf(ctx, labId);
    QList<QVariantMap> rows;
    for (const Json &test : ctx.store("catalogue").at("tests")) {
        const Json mapping = mappings.value(text(test, "id"), Json());
        if (listed == Listed::None || text(test, "department") != department
            || (listed == Listed::Mapped && !mapping.is_object()))
            continue;
        QVariantMap row{{QStringLiteral("testId"), QString::fromStdString(text(test, "id"))},
            {QStringLiteral("testName"), QString::fromStdString(text(test, "name"))},
            {QStringLiteral("department"), QString::fromStdString(department)}};
        if (mapping.is_object()) {
            row[QStringLiteral("labTestName")] = QString::fromStdString(text(mapping, "labTestName"));
            const Json pricing = mapping.value("pricing", Json::object());
            for (const Json &type : ctx.store("bulk-mapping").at("serviceTypes")) {
                const Json entry = pricing.value(type.get<std::string>(), Json());
                if (entry.is_object() && entry.value("basePrice", Json()).is_number())
                    row[QString::fromStdString(type.get<std::string>())]
                        = entry.at("basePrice").get<double>();
            }
            if (mapping.value("reportingTimeInHours", Json()).is_number_integer())
                row[QStringLiteral("reportingTimeInHours")]
                    = mapping.at("reportingTimeInHours").get<qint64>();
            row[QStringLiteral("active")] = mapping.value("active", false);
        }
        rows << row;
    }
    return mappingWorkbook(QString::fromStdString(department), rows, {}, ZipParts::Deflated);
}

void serveExport(DemoContext &ctx, const char *kind, Listed listed)
{
    ctx.guarded("GET",
        ctx.endpoint("catalog") + QStringLiteral("/lab-test/mapping/export/%1/{labId}").arg(kind),
        [&ctx, listed](const RecordedRequest &request, FakeRoute &route) {
            const std::string department
                = request.query.queryItemValue(QStringLiteral("department")).toStdString();
            if (!knownDepartment(department)) {
                route.reply(400, refusal("Unknown department"));
                return;
            }
            route.replyRaw(200,
                exportOf(ctx, request.param(QStringLiteral("labId")).toStdString(), department, listed),
                "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
        });
}

} // namespace

void addBulkMappingRoutes(DemoContext &ctx)
{
    serveExport(ctx, "template", Listed::None);
    serveExport(ctx, "filled", Listed::Mapped);
    serveExport(ctx, "all", Listed::All);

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
            const QList<MultipartPart> parts = multipartParts(request);
            const auto file = std::find_if(parts.begin(), parts.end(), [](const MultipartPart &part) {
                return part.name == u"file";
            });
            if (file == parts.end()) {
                route.reply(400, refusal("Please attach the Excel file"));
                return;
            }
            // A file that cannot be read is a failed answer rather than an error status, so that the
            // page shows why (it words every error status as the same failure).
            QString why;
            const std::optional<Workbook> book = readWorkbook(file->data, why);
            if (!book) {
                route.reply(200, refusal("The file is not an Excel workbook (.xlsx): " + why.toStdString()));
                return;
            }
            std::vector<const WorkbookSheet *> sheets;
            for (const WorkbookSheet &sheet : book->sheets)
                if (sheet.name.trimmed().compare(QString::fromStdString(department), Qt::CaseInsensitive)
                    == 0)
                    sheets.push_back(&sheet);
            if (sheets.empty()) {
                route.reply(200, refusal("The workbook has no sheet named " + department));
                return;
            }
            const bool importing = validateOnly == QLatin1String("false");
            Json &mappings = mappingsOf(ctx, labId);
            Json results = Json::array();
            Tally all{.importing = importing};
            for (const WorkbookSheet *sheet : sheets) {
                Tally tally{.importing = importing};
                Json errors = Json::array();
                const std::vector<RowOutcome> rows = readSheet(ctx, labId, department, *sheet, mappings);
                for (const RowOutcome &row : rows) {
                    ++tally.total;
                    if (!row.problem.empty()) {
                        ++tally.failed;
                        Json error = {{"row", row.row}, {"errorMessage", row.problem}};
                        if (!row.testId.empty())
                            error["masterTestId"] = row.testId;
                        errors.push_back(error);
                        continue;
                    }
                    const Json stored = mappings.value(row.testId, Json());
                    if (!importing || row.mapping.is_null() || row.mapping == stored)
                        continue;
                    Json mapping = row.mapping;
                    if (stored.is_null())
                        mapping["id"] = newMappingId(ctx);
                    ++(stored.is_null() ? tally.created : tally.updated);
                    mappings[row.testId] = mapping;
                }
                Json counted = tally.json();
                counted["sheet"] = sheet->name.toStdString();
                counted["errors"] = errors;
                results.push_back(counted);
                all += tally;
            }
            Json result = all.json();
            result["results"] = results;
            if (!importing) {
                route.reply(200, envelope(result, "Validation completed"));
                return;
            }
            qInfo().noquote() << "Bulk import mapped" << all.created << "and updated" << all.updated
                              << "tests of" << QString::fromStdString(department);
            route.reply(200, envelope(result, "Import completed"));
        });
}

} // namespace halvo::test::demo
