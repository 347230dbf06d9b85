#pragma once

// The sales report as a CSV file a spreadsheet opens: titled blocks of rows (the report and its
// period, the summary figures, the daily revenue, the top tests, the payment methods), a blank
// line between blocks, UTF-8 with a byte order mark, CRLF line ends.

#include "domain/salesreport.h"

#include <QByteArray>
#include <QString>

namespace halvo::SalesReportCsv {

QByteArray build(const LabSalesReport &report);
// A text cell: quoted when it holds a comma, a quote or a line break; text that a spreadsheet
// would read as a formula (starting with = + - @ or a tab) is kept as text behind a quote mark.
QString textCell(const QString &text);
// The suggested file name: "sales-report-" and the period's start date (or "report").
QString fileName(const LabSalesReport &report);

} // namespace halvo::SalesReportCsv
