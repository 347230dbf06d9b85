#pragma once

// Spreadsheet workbooks (.xlsx, a zip of XML parts): the demo backend reads the uploaded ones and
// writes its exports, the tests write their own. A sheet is its name and its rows of cell texts; a row keeps
// the number it has in the sheet (the header is row 1 when nothing is left out above it).
//
//   QString error;
//   const std::optional<Workbook> book = readWorkbook(bytes, error);   // none, with the reason
//   const QByteArray file = writeWorkbook({{"PATHOLOGY", {{"Test ID", "Lab Visit Price"}, {"tst_101",
//   250}}}});

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace halvo::test {

struct WorkbookRow {
    int number = 0;
    QStringList cells; // by column from A; an empty cell is an empty text
};

struct WorkbookSheet {
    QString name;
    QList<WorkbookRow> rows; // in the sheet's order; rows without cells are left out
};

struct Workbook {
    QList<WorkbookSheet> sheets; // in the workbook's order
};

// The workbook's sheets with their cells: shared and inline texts as written, numbers as their
// text, booleans as "TRUE" or "FALSE". None when the bytes are not such a workbook (not a zip, a
// part missing or unreadable, a part over 32 MiB), with the reason in `error`.
std::optional<Workbook> readWorkbook(const QByteArray &bytes, QString &error);

// A workbook of the given sheets, each a list of rows numbered from 1; a cell holds a text, a
// number or a boolean (a null or empty value leaves the cell out). Its parts are stored, or
// deflated as spreadsheet programs write them.
struct WorkbookSheetCells {
    QString name;
    QList<QVariantList> rows;
};
enum class ZipParts { Stored, Deflated };
QByteArray writeWorkbook(const QList<WorkbookSheetCells> &sheets, ZipParts packing = ZipParts::Stored);

// A workbook of one sheet in the columns of the demo world's mapping workbooks
// (tests/fixtures/demo/bulk-mapping.json): the header, then each row's cells by column key
// ("testId", "LAB_VISIT", ...), less the columns named in `without`.
QByteArray mappingWorkbook(const QString &sheet, const QList<QVariantMap> &rows,
    const QStringList &without = {}, ZipParts packing = ZipParts::Stored);

} // namespace halvo::test
