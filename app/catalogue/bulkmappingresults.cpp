/*
 * Turns the counts and row errors of an import answer into display values. The same helpers serve
 * two levels: summary() applies them to the counts of the whole answer and calls sheet() for each
 * entry, which applies them to that sheet's own counts. The action decides which counts mean
 * success, so it must be the one that produced the answer. Nothing is kept between calls.
 */
#include "catalogue/bulkmappingresults.h"

#include "shell/common/variantlist.h"
#include "shell/theme/fixedcolors.h"
#include "shell/theme/semanticcolors.h"

#include <algorithm>

namespace halvo::BulkMappingResults {

namespace {

QColor tintOf(bool errors, const SemanticColors &colors)
{
    return errors ? colors.error : FixedColors::green;
}

} // namespace

qint64 successCount(const ImportCounts &counts, Action action)
{
    return action == Action::Validate ? counts.validationPassedCount
                                      : counts.createdCount + counts.updatedCount;
}

double rate(const ImportCounts &counts, Action action)
{
    // Avoids a division by zero: an answer without records shows "0.0%".
    if (counts.totalRecords < 1)
        return 0;
    // An import of 40 records with 25 created and 5 updated gives 30 / 40 * 100 = 75.
    return double(successCount(counts, action)) / double(counts.totalRecords) * 100.0;
}

QString rateText(double rate)
{
    return QString::number(rate, 'f', 1) + u'%';
}

double fraction(double rate)
{
    return std::clamp(rate / 100.0, 0.0, 1.0);
}

QString errorLine(const ImportError &error)
{
    const QString row = error->row ? QString::number(*error->row) : QStringLiteral("N/A");
    return QStringLiteral("Row ") + row + QStringLiteral(": ") + error->errorMessage;
}

bool hasErrors(const ImportResult &result)
{
    // Only listed row errors matter here; a validationFailedCount above 0 does not by itself mark
    // the answer.
    return std::any_of(result->results.begin(), result->results.end(), [](const SheetResult &sheet) {
        return !sheet->errors.isEmpty();
    });
}

QString sheetBadge(const SheetResult &sheet, Action action)
{
    // Errors win over the counts, so a sheet whose successes equal its total still shows "Has
    // Errors" when a row error is listed.
    if (!sheet->errors.isEmpty())
        return QStringLiteral("Has Errors");
    // Zero successes out of zero records also match, so an empty sheet is "Complete" although its
    // rate is 0.
    if (successCount(sheet.fields(), action) == sheet->totalRecords)
        return QStringLiteral("Complete");
    return QStringLiteral("Partial");
}

QList<BulkMappingStat> stats(const ImportCounts &counts, Action action, const SemanticColors &colors)
{
    QList<BulkMappingStat> out{
        {QStringLiteral("Total"), QString::number(counts.totalRecords), colors.textPrimary},
        {QStringLiteral("Success"), QString::number(successCount(counts, action)), FixedColors::green},
    };
    if (action == Action::Validate)
        out.append({QStringLiteral("Failed"), QString::number(counts.validationFailedCount), colors.error});
    else
        out.append({QStringLiteral("Skipped"), QString::number(counts.skippedCount), FixedColors::orange});
    return out;
}

BulkMappingSheet sheet(const SheetResult &sheet, Action action, bool open, const SemanticColors &colors)
{
    BulkMappingSheet card;
    card.name = sheet->sheet;
    card.hasErrors = !sheet->errors.isEmpty();
    card.badge.text = sheetBadge(sheet, action);
    // The colour is picked by the badge's text, so the word compared here must stay the same as in
    // sheetBadge().
    card.badge.color = card.hasErrors                  ? colors.error
        : card.badge.text == QLatin1String("Complete") ? FixedColors::green
                                                       : colors.textSecondary;
    card.tint = tintOf(card.hasErrors, colors);
    const double r = rate(sheet.fields(), action);
    card.rateText = rateText(r);
    card.fraction = fraction(r);
    card.stats = variantList(stats(sheet.fields(), action, colors));
    if (card.hasErrors) {
        card.errorCountText = QString::number(sheet->errors.size()) + QStringLiteral(" error(s) found");
        for (const ImportError &error : sheet->errors)
            card.errorLines.append(errorLine(error));
    }
    // Without errors there is no list to unfold, so the flag given is ignored.
    card.open = card.hasErrors && open;
    return card;
}

BulkMappingSummary summary(
    const ImportResult &result, Action action, const QList<bool> &open, const SemanticColors &colors)
{
    BulkMappingSummary box;
    box.title = (action == Action::Validate ? QStringLiteral("Validation") : QStringLiteral("Import"))
        + QStringLiteral(" Summary");
    box.hasErrors = hasErrors(result);
    box.badge = {box.hasErrors ? QStringLiteral("Has Errors") : QStringLiteral("Successful"),
        tintOf(box.hasErrors, colors)};
    box.tint = tintOf(box.hasErrors, colors);
    box.stats = variantList(stats(result.fields(), action, colors));
    const double r = rate(result.fields(), action);
    box.rateText = rateText(r);
    box.fraction = fraction(r);
    qsizetype index = 0;
    for (const SheetResult &one : result->results) {
        // value() gives false past the end, so a short or empty flag list leaves the remaining
        // sheets closed.
        box.sheets.append(QVariant::fromValue(sheet(one, action, open.value(index), colors)));
        ++index;
    }
    return box;
}

} // namespace halvo::BulkMappingResults
