/*
 * Writes a lab's sales report as CSV bytes and suggests a file name for it. build() fills a Sheet
 * block by block, and the Sheet joins and encodes its lines at the end. Sheet::row() joins cells
 * as they are, so text from the report has to go through textCell() first. A figure the report
 * lacks becomes an empty cell, which keeps it apart from a real 0.
 */
#include "sales/salesreportcsv.h"

#include "domain/numbertext.h"

#include <QStringList>

namespace halvo::SalesReportCsv {

namespace {

// Does not go through textCell(), whose formula guard would put a quote mark before a negative
// number and make it text.
QString number(const std::optional<double> &value)
{
    return value ? shortestNumberText(*value) : QString();
}

QString count(const std::optional<qint64> &value)
{
    return value ? QString::number(*value) : QString();
}

// Year first and zero-padded, so 5 March 2024 gives 2024-03-05, which needs no quoting in a cell
// and also fits in the file name.
QString date(const std::optional<DateTime> &value)
{
    if (!value)
        return QString();
    return QStringLiteral("%1-%2-%3")
        .arg(value->year(), 4, 10, QLatin1Char('0'))
        .arg(value->month(), 2, 10, QLatin1Char('0'))
        .arg(value->day(), 2, 10, QLatin1Char('0'));
}

QString text(const std::optional<QString> &value)
{
    return textCell(value.value_or(QString()));
}

class Sheet {
public:
    void row(const QStringList &cells) { m_lines.append(cells.join(u',')); }
    void block(const QString &title)
    {
        // The first block gets no blank line, so its title opens the file.
        if (!m_lines.isEmpty())
            m_lines.append(QString());
        m_lines.append(textCell(title));
    }
    QByteArray bytes() const
    {
        // The byte order mark goes on after the encoding, as raw bytes. Joining puts line ends
        // only between lines, so the last one is added here.
        return "\xEF\xBB\xBF" + (m_lines.join(QStringLiteral("\r\n")) + "\r\n").toUtf8();
    }

private:
    QStringList m_lines;
};

} // namespace

QString textCell(const QString &value)
{
    QString cell = value;
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    // The guard runs before the quoting so that its mark lands inside the quotes: =A1,B1 becomes
    // "'=A1,B1".
    if (!cell.isEmpty() && formulaStarts.contains(cell.at(0)))
        cell.prepend(u'\'');
    // Inner quotes are doubled before the outer pair goes on: a "b", c becomes "a ""b"", c".
    if (cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\n') || cell.contains(u'\r'))
        cell = u'"' + cell.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return cell;
}

QString fileName(const LabSalesReport &report)
{
    const QString start = report->period ? date((*report->period)->startDate) : QString();
    return QStringLiteral("sales-report-") + (start.isEmpty() ? QStringLiteral("report") : start)
        + QStringLiteral(".csv");
}

QByteArray build(const LabSalesReport &report)
{
    Sheet sheet;
    sheet.block(QStringLiteral("Sales Report"));
    sheet.row({QStringLiteral("Lab"), text(report->labName)});
    // Without a period the default one stands in, so the three rows are still written and the
    // layout stays the same.
    const ReportPeriod period = report->period.value_or(ReportPeriod());
    sheet.row({QStringLiteral("Period"), text(period->label)});
    sheet.row({QStringLiteral("From"), date(period->startDate)});
    sheet.row({QStringLiteral("To"), date(period->endDate)});

    const SalesSummary summary = report->summary.value_or(SalesSummary());
    sheet.block(QStringLiteral("Summary"));
    sheet.row({QStringLiteral("Figure"), QStringLiteral("Value")});
    const std::pair<const char *, QString> figures[] = {{"Total Revenue", number(summary->totalRevenue)},
        {"Total Orders", count(summary->totalOrders)}, {"Completed Orders", count(summary->completedOrders)},
        {"Cancelled Orders", count(summary->cancelledOrders)},
        {"Average Order Value", number(summary->averageOrderValue)},
        {"Total Discount", number(summary->totalDiscount)}, {"Total Tax", number(summary->totalTax)},
        {"Total Collection Fee", number(summary->totalCollectionFee)},
        {"Previous Period Revenue", number(summary->previousPeriodRevenue)},
        {"Revenue Growth (%)", number(summary->revenueGrowth)}};
    for (const auto &[label, value] : figures)
        sheet.row({QString::fromLatin1(label), value});

    sheet.block(QStringLiteral("Daily Revenue"));
    sheet.row({QStringLiteral("Date"), QStringLiteral("Revenue"), QStringLiteral("Orders")});
    // A missing list counts as an empty one: the title and headings stay, with no rows below. The
    // two later lists work alike.
    for (const DailySales &day : report->dailySales.value_or(List<DailySales>()))
        sheet.row({date(day->date), number(day->revenue), count(day->orders)});

    sheet.block(QStringLiteral("Top Tests"));
    sheet.row({QStringLiteral("Rank"), QStringLiteral("Test"), QStringLiteral("Units"),
        QStringLiteral("Revenue"), QStringLiteral("Share (%)")});
    // The rank is the place in the report's own order, counted from 1; nothing is sorted here.
    int rank = 0;
    for (const TestSales &test : report->topTests.value_or(List<TestSales>()))
        sheet.row({QString::number(++rank), text(test->testName), count(test->quantity),
            number(test->revenue), number(test->percentage)});

    sheet.block(QStringLiteral("Payment Methods"));
    sheet.row({QStringLiteral("Method"), QStringLiteral("Transactions"), QStringLiteral("Amount"),
        QStringLiteral("Share (%)")});
    for (const PaymentMethodSales &method : report->paymentMethods.value_or(List<PaymentMethodSales>()))
        sheet.row(
            {text(method->method), count(method->count), number(method->amount), number(method->percentage)});
    return sheet.bytes();
}

} // namespace halvo::SalesReportCsv
