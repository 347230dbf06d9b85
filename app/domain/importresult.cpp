/*
 * Binds the JSON keys of a spreadsheet run's reply to three nested records, for reading only: the
 * result holds its sheets, and a sheet holds its row errors.
 */
#include "domain/importresult.h"

#include "domain/plaintable.h"

namespace halvo {

namespace {

using plain::checked;
using C = ImportCounts;

// Shared by SheetResult and ImportResult, whose field structs both derive from ImportCounts, so a
// counter added here is read for both.
constexpr auto countFields = std::tuple(plain::field("totalRecords", &C::totalRecords).orDefault(),
    plain::field("validationFailedCount", &C::validationFailedCount).orDefault(),
    plain::field("validationPassedCount", &C::validationPassedCount).orDefault(),
    plain::field("createdCount", &C::createdCount).orDefault(),
    plain::field("updatedCount", &C::updatedCount).orDefault(),
    plain::field("skippedCount", &C::skippedCount).orDefault());

} // namespace

HALVO_PLAIN_READ_ONLY_RECORD(ImportError, field("row", &F::row), checked<QString>("masterTestId"),
    field("errorMessage", &F::errorMessage).orDefault())

HALVO_PLAIN_READ_ONLY_RECORD(
    SheetResult, field("sheet", &F::sheet).orDefault(), countFields, field("errors", &F::errors).orDefault())

HALVO_PLAIN_READ_ONLY_RECORD(ImportResult, checked<bool>("success"), checked<QString>("message"), countFields,
    field("results", &F::results).orDefault())

} // namespace halvo
