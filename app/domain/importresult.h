#pragma once

// The result of a bulk mapping spreadsheet run (validation or import): workbook totals and, per
// sheet, its totals and row errors. Plain records: own readers, no writer, equality or text form.

#include "domain/kitvalues.h"

namespace halvo {

// One row error of a sheet.
class ImportError {
public:
    ImportError(std::optional<qint64> row, QString errorMessage);
    // "row" a strict integer or null; "masterTestId", when given, must be a text and is dropped.
    static ImportError fromJson(const Json &json);

    const std::optional<qint64> &row() const { return row_; }
    const QString &errorMessage() const { return errorMessage_; }

private:
    std::optional<qint64> row_;
    QString errorMessage_;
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

// The answer for one sheet of the workbook.
class SheetResult {
public:
    SheetResult(QString sheet, qint64 totalRecords, qint64 validationFailedCount,
        qint64 validationPassedCount, qint64 createdCount, qint64 updatedCount, qint64 skippedCount,
        List<ImportError> errors);
    static SheetResult fromJson(const Json &json);

    const QString &sheet() const { return sheet_; }
    qint64 totalRecords() const { return counts_.totalRecords; }
    qint64 validationFailedCount() const { return counts_.validationFailedCount; }
    qint64 validationPassedCount() const { return counts_.validationPassedCount; }
    qint64 createdCount() const { return counts_.createdCount; }
    qint64 updatedCount() const { return counts_.updatedCount; }
    qint64 skippedCount() const { return counts_.skippedCount; }
    const List<ImportError> &errors() const { return errors_; }

private:
    SheetResult(QString sheet, ImportCounts counts, List<ImportError> errors);
    QString sheet_;
    ImportCounts counts_;
    List<ImportError> errors_;
};

// The answer to one run over a whole workbook.
class ImportResult {
public:
    ImportResult(qint64 totalRecords, qint64 validationFailedCount, qint64 validationPassedCount,
        qint64 createdCount, qint64 updatedCount, qint64 skippedCount, List<SheetResult> results);
    // Also reads a whole reply body: "success" and "message" beside the counters are checked
    // (a boolean and a text when given) and dropped.
    static ImportResult fromJson(const Json &json);

    qint64 totalRecords() const { return counts_.totalRecords; }
    qint64 validationFailedCount() const { return counts_.validationFailedCount; }
    qint64 validationPassedCount() const { return counts_.validationPassedCount; }
    qint64 createdCount() const { return counts_.createdCount; }
    qint64 updatedCount() const { return counts_.updatedCount; }
    qint64 skippedCount() const { return counts_.skippedCount; }
    const List<SheetResult> &results() const { return results_; }

private:
    ImportResult(ImportCounts counts, List<SheetResult> results);
    ImportCounts counts_;
    List<SheetResult> results_;
};

} // namespace halvo
