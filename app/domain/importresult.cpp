#include "domain/importresult.h"

#include "domain/plainjson.h"
#include "domain/recordimpl.h"

namespace halvo {

namespace {

ImportCounts readCounts(const Json &json)
{
    const auto count = [&](std::string_view key) {
        return plain::strictWholeNumber(json, key).value_or(0);
    };
    ImportCounts c;
    c.totalRecords = count("totalRecords");
    c.validationFailedCount = count("validationFailedCount");
    c.validationPassedCount = count("validationPassedCount");
    c.createdCount = count("createdCount");
    c.updatedCount = count("updatedCount");
    c.skippedCount = count("skippedCount");
    return c;
}

// A list of objects under key, each read by R::fromJson; empty when missing or null.
template <class R> List<R> readObjects(const Json &json, const char *key)
{
    const Json &v = plain::member(json, key);
    if (v.is_null())
        return {};
    if (!v.is_array())
        kit::throwType(kit::Where{key}, "a JSON array", v);
    std::vector<R> items;
    items.reserve(v.size());
    qsizetype i = 0;
    for (const Json &e : v) {
        if (!e.is_object())
            kit::throwType(kit::Where{key, i}, "a JSON object", e);
        items.push_back(R::fromJson(e));
        ++i;
    }
    return List<R>(std::move(items));
}

} // namespace

ImportError::ImportError(std::optional<qint64> row, QString errorMessage)
    : row_(row)
    , errorMessage_(std::move(errorMessage))
{
}

ImportError ImportError::fromJson(const Json &json)
{
    requireObject(json, "ImportError");
    const auto row = plain::strictWholeNumber(json, "row");
    plain::text(json, "masterTestId");
    return ImportError(row, plain::text(json, "errorMessage").value_or(QString()));
}

SheetResult::SheetResult(QString sheet, qint64 totalRecords, qint64 validationFailedCount,
    qint64 validationPassedCount, qint64 createdCount, qint64 updatedCount, qint64 skippedCount,
    List<ImportError> errors)
    : SheetResult(std::move(sheet),
        ImportCounts{totalRecords, validationFailedCount, validationPassedCount, createdCount, updatedCount,
            skippedCount},
        std::move(errors))
{
}

SheetResult::SheetResult(QString sheet, ImportCounts counts, List<ImportError> errors)
    : sheet_(std::move(sheet))
    , counts_(counts)
    , errors_(std::move(errors))
{
}

SheetResult SheetResult::fromJson(const Json &json)
{
    requireObject(json, "SheetResult");
    QString sheet = plain::text(json, "sheet").value_or(QString());
    const ImportCounts counts = readCounts(json);
    return SheetResult(std::move(sheet), counts, readObjects<ImportError>(json, "errors"));
}

ImportResult::ImportResult(qint64 totalRecords, qint64 validationFailedCount, qint64 validationPassedCount,
    qint64 createdCount, qint64 updatedCount, qint64 skippedCount, List<SheetResult> results)
    : ImportResult(ImportCounts{totalRecords, validationFailedCount, validationPassedCount, createdCount,
                       updatedCount, skippedCount},
        std::move(results))
{
}

ImportResult::ImportResult(ImportCounts counts, List<SheetResult> results)
    : counts_(counts)
    , results_(std::move(results))
{
}

ImportResult ImportResult::fromJson(const Json &json)
{
    requireObject(json, "ImportResult");
    plain::boolean(json, "success");
    plain::text(json, "message");
    const ImportCounts counts = readCounts(json);
    return ImportResult(counts, readObjects<SheetResult>(json, "results"));
}

} // namespace halvo
