#pragma once

// The result of a bulk mapping spreadsheet run (validation or import): workbook totals and, per
// sheet, its totals and row errors. Plain records, read only: no writer, equality or text form.

#include "domain/plainrecord.h"

namespace halvo {

struct ImportErrorFields {
    std::optional<qint64> row; // a strict integer or null
    QString errorMessage;
};

// One row error of a sheet; "masterTestId", when given, must be a text and is dropped.
class ImportError final : public PlainRecord<ImportError, ImportErrorFields> {
public:
    using PlainRecord::PlainRecord;
    static ImportError fromJson(const Json &json);
};

// The totals of one run, over a workbook or one sheet; every counter is a strict integer, 0 when
// missing or null.
struct ImportCounts {
    qint64 totalRecords = 0;
    qint64 validationFailedCount = 0;
    qint64 validationPassedCount = 0;
    qint64 createdCount = 0;
    qint64 updatedCount = 0;
    qint64 skippedCount = 0;
};

struct SheetResultFields : ImportCounts {
    QString sheet;
    List<ImportError> errors;
};

// The answer for one sheet of the workbook.
class SheetResult final : public PlainRecord<SheetResult, SheetResultFields> {
public:
    using PlainRecord::PlainRecord;
    static SheetResult fromJson(const Json &json);
};

struct ImportResultFields : ImportCounts {
    List<SheetResult> results;
};

// The answer to one run over a whole workbook. Also reads a whole reply body: "success" and
// "message" beside the counters are checked (a boolean and a text when given) and dropped.
class ImportResult final : public PlainRecord<ImportResult, ImportResultFields> {
public:
    using PlainRecord::PlainRecord;
    static ImportResult fromJson(const Json &json);
};

} // namespace halvo
