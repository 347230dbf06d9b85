#pragma once

// What the bulk mapping page shows of a validation or import answer: the success count and rate
// by action, the summary box, the three tiles, and one card per sheet with its badge, tiles and
// error lines. Plain values for QML; the colours are those of the colour set given.

#include "domain/importresult.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace halvo {

struct SemanticColors;

// One number over its caption.
struct BulkMappingStat {
    Q_GADGET
    QML_VALUE_TYPE(bulkMappingStat)
    Q_PROPERTY(QString caption MEMBER caption FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)

public:
    QString caption;
    QString value;
    QColor color;
    bool operator==(const BulkMappingStat &) const = default;
};

// A status badge: its text and colour.
struct BulkMappingBadge {
    Q_GADGET
    QML_VALUE_TYPE(bulkMappingBadge)
    Q_PROPERTY(QString text MEMBER text FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)

public:
    QString text;
    QColor color;
    bool operator==(const BulkMappingBadge &) const = default;
};

// One sheet of the workbook.
struct BulkMappingSheet {
    Q_GADGET
    QML_VALUE_TYPE(bulkMappingSheet)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(bool hasErrors MEMBER hasErrors FINAL)
    Q_PROPERTY(halvo::BulkMappingBadge badge MEMBER badge FINAL)
    // The border and header tint: the error colour with errors, else green.
    Q_PROPERTY(QColor tint MEMBER tint FINAL)
    Q_PROPERTY(QString rateText MEMBER rateText FINAL)
    Q_PROPERTY(double fraction MEMBER fraction FINAL)
    Q_PROPERTY(QVariantList stats MEMBER stats FINAL)
    // "3 error(s) found"; empty without row errors.
    Q_PROPERTY(QString errorCountText MEMBER errorCountText FINAL)
    Q_PROPERTY(QStringList errorLines MEMBER errorLines FINAL)
    Q_PROPERTY(bool open MEMBER open FINAL)

public:
    QString name;
    bool hasErrors = false;
    BulkMappingBadge badge;
    QColor tint;
    QString rateText;
    double fraction = 0;
    QVariantList stats; // BulkMappingStat
    QString errorCountText;
    QStringList errorLines;
    bool open = false;
};

// The results view of the last answer.
struct BulkMappingSummary {
    Q_GADGET
    QML_VALUE_TYPE(bulkMappingSummary)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(bool hasErrors MEMBER hasErrors FINAL)
    Q_PROPERTY(halvo::BulkMappingBadge badge MEMBER badge FINAL)
    Q_PROPERTY(QColor tint MEMBER tint FINAL)
    Q_PROPERTY(QVariantList stats MEMBER stats FINAL)
    Q_PROPERTY(QString rateText MEMBER rateText FINAL)
    Q_PROPERTY(double fraction MEMBER fraction FINAL)
    Q_PROPERTY(QVariantList sheets MEMBER sheets FINAL)

public:
    QString title;
    bool hasErrors = false;
    BulkMappingBadge badge;
    QColor tint;
    QVariantList stats; // BulkMappingStat
    QString rateText;
    double fraction = 0;
    QVariantList sheets; // BulkMappingSheet
};

namespace BulkMappingResults {

enum class Action { Validate, Import };

// After a validation "validationPassedCount", after an import "createdCount" plus "updatedCount".
qint64 successCount(const ImportCounts &counts, Action action);
// The success count per 100 records; 0 below one record.
double rate(const ImportCounts &counts, Action action);
// The rate with one decimal and "%".
QString rateText(double rate);
// The bar's fill: rate / 100, full above 100 %, empty below 0.
double fraction(double rate);
// "Row " and the row number ("N/A" when missing), ": " and the message.
QString errorLine(const ImportError &error);
// Any sheet has a row error.
bool hasErrors(const ImportResult &result);
// "Has Errors", "Complete" or "Partial".
QString sheetBadge(const SheetResult &sheet, Action action);

// Total, Success, and Failed after a validation or Skipped after an import.
QList<BulkMappingStat> stats(const ImportCounts &counts, Action action, const SemanticColors &colors);
BulkMappingSheet sheet(const SheetResult &sheet, Action action, bool open, const SemanticColors &colors);
// The open flags are by the sheets' positions.
BulkMappingSummary summary(
    const ImportResult &result, Action action, const QList<bool> &open, const SemanticColors &colors);

} // namespace BulkMappingResults

} // namespace halvo
