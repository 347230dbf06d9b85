/*
 * Turns the records of a sales report into rows whose texts, colours and fractions are already
 * worked out, so that a view only has to draw them. Each list is walked twice: a first pass sums
 * the whole, and a second builds one row per record, in the order given, with its share of that
 * sum. Missing fields become fallbacks instead of dropping the record. The functions keep no state
 * between calls apart from a constant icon table, so a change of theme needs the rows built again.
 */
#include "sales/salesreportrows.h"

#include "sales/salesfigures.h"
#include "shell/common/uiconfigresolver.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/colorhelper.h"

#include <algorithm>
#include <cmath>

namespace halvo {

namespace {

QColor tokenColor(const std::optional<QString> &token, const char *fallback, const ThemeData &theme)
{
    return ColorHelper::parseColor(token.value_or(QString::fromLatin1(fallback)), theme);
}

// A faint tint of the colour for the background behind an icon: 10% opacity on a light theme, 18%
// otherwise.
QColor chipOf(const QColor &color, const ReportTokens &tokens)
{
    return withOpacity(color, tokens.light ? 0.10 : 0.18);
}

double shareOf(double part, double whole)
{
    // Written as a negation so that a NaN whole is turned away along with zero and negative ones,
    // before the division.
    if (!(whole > 0) || !std::isfinite(part) || !std::isfinite(whole))
        return 0;
    // 30 of 120 gives 0.25; a negative part gives 0 and a part above the whole gives 1, so a bar
    // stays within its track.
    return std::clamp(part / whole, 0.0, 1.0);
}

} // namespace

AppIconData paymentMethodIcon(const QString &name)
{
    // The names the record gives by method that the icon table has no entry for.
    static const QHash<QString, char32_t> extra{
        {QStringLiteral("qrcode"), 0xE1DF}, // qr-code
        {QStringLiteral("smartphone"), 0xE163},
    };
    // Looked up even for the names in `extra`, since their glyphs borrow the font family of this
    // result.
    const IconGlyph glyph = IconHelper::getLucideIcon(name);
    if (const auto it = extra.constFind(name); it != extra.constEnd())
        return AppIconData(IconGlyph{it.value(), glyph.fontFamily});
    return AppIconData(glyph);
}

KpiTileRow kpiTileOf(const SaleStat &stat, const ReportTokens &tokens, const ThemeData &theme)
{
    return KpiTileRow::of(stat->label.value_or(QString()), stat->value.value_or(QStringLiteral("0")),
        stat->subLabel.value_or(QString()), tokenColor(stat->colorToken, "PRIMARY", theme),
        stat->iconName.value_or(QStringLiteral("help-circle")), stat->trend, tokens);
}

qint64 TopTestRow::totalUnits(const List<TestSales> &tests)
{
    // Summed in 64 bits; a test without a quantity adds 0.
    qint64 total = 0;
    for (const TestSales &test : tests)
        total += test->quantity.value_or(0);
    return total;
}

// The rank is the position in the list: nothing is sorted here, so the caller's order decides
// which test is `first`. With quantities 12 and 8 the total is 20, and the shares are 0.6 and 0.4.
QList<TopTestRow> TopTestRow::of(const List<TestSales> &tests, const ThemeData &theme)
{
    const qint64 total = totalUnits(tests);
    QList<TopTestRow> rows;
    int rank = 0;
    for (const TestSales &test : tests) {
        TopTestRow row;
        row.rank = ++rank;
        row.first = rank == 1;
        row.name = test->testName.value_or(QString());
        row.units = QString::number(test->quantity.value_or(0)) + QStringLiteral(" units");
        row.revenue = sales::money(test->revenue.value_or(0));
        // Taken from the record, while `share` below is computed from units, so the text and the
        // bar can differ.
        row.percent = sales::percentText(test->percentage.value_or(0));
        row.share = total < 1 ? 0 : shareOf(double(test->quantity.value_or(0)), double(total));
        row.color = tokenColor(test->colorToken, "PRIMARY", theme);
        row.testLink = test->testLink.value_or(QString());
        row.orderLink = test->orderLink.value_or(QString());
        rows.append(row);
    }
    return rows;
}

double PaymentMethodRow::total(const List<PaymentMethodSales> &methods)
{
    double total = 0;
    for (const PaymentMethodSales &method : methods)
        total += method->amount.value_or(0);
    return total;
}

QList<PaymentMethodRow> PaymentMethodRow::of(
    const List<PaymentMethodSales> &methods, const ReportTokens &tokens, const ThemeData &theme)
{
    const double sum = total(methods);
    QList<PaymentMethodRow> rows;
    for (const PaymentMethodSales &method : methods) {
        PaymentMethodRow row;
        row.name = method->method.value_or(QString());
        row.count = QString::number(method->count.value_or(0)) + QStringLiteral(" transactions");
        row.amount = sales::money(method->amount.value_or(0));
        row.percent = sales::percentText(method->percentage.value_or(0));
        // Measured against the sum of amounts, not the record's percentage. Amounts of 150 and -50
        // sum to 100, so the first bar is clamped to 1 and the second to 0.
        row.share = shareOf(method->amount.value_or(0), sum);
        row.color = tokenColor(method->colorToken, "WARNING", theme);
        // Derived from `row.color`, which therefore has to be set first.
        row.chip = chipOf(row.color, tokens);
        row.icon = paymentMethodIcon(method->iconName.value_or(QStringLiteral("credit-card")));
        row.link = method->link.value_or(QString());
        rows.append(row);
    }
    return rows;
}

QColor RevenuePipeline::stageColor(const RevenuePipelineStage &stage,
    const std::optional<UIConfigResolver> &resolver, const ThemeData &theme)
{
    // With a resolver the stage's own token is not consulted, even for a stage without a status.
    if (resolver)
        return resolver->getStatusColor(stage->status.value_or(QString()), theme);
    return tokenColor(stage->colorToken, "PRIMARY", theme);
}

RevenuePipeline RevenuePipeline::of(const List<RevenuePipelineStage> &stages,
    const std::optional<UIConfigResolver> &resolver, const ThemeData &theme)
{
    RevenuePipeline pipeline;
    // The total must be complete before the next loop, which divides each amount by it. Negative
    // amounts lower it.
    for (const RevenuePipelineStage &stage : stages)
        pipeline.total += stage->amount.value_or(0);
    QList<LegendEntryRow> entries;
    for (const RevenuePipelineStage &stage : stages) {
        const double amount = stage->amount.value_or(0);
        const QColor color = stageColor(stage, resolver, theme);
        // Whole-number weights; a negative amount has no width either.
        const double weight = std::isfinite(amount) ? std::trunc(amount) : 0;
        // A stage of 0.6 truncates to 0 and gets no segment, yet still gets its legend entry
        // below, so segments and legend entries cannot be matched by index.
        if (weight > 0)
            pipeline.segments.append({weight, color});
        // Uses the untruncated amount: 750.9 and 249.1 total 1000 and give 75.09 and 24.91, beside
        // weights of 750 and 249. Unlike a bar's share it is not clamped, and a total of 0 or less
        // gives 0.
        const double percent = pipeline.total > 0 ? amount / pipeline.total * 100 : 0;
        LegendEntryRow entry;
        entry.label = stage->label.value_or(QString());
        entry.figure = sales::money(amount);
        entry.share = sales::percentText(percent);
        entry.wholeShare = sales::percentText(percent, 0);
        entry.color = color;
        entry.link = stage->link.value_or(QString());
        entries.append(entry);
    }
    pipeline.legend = LegendRow::pairs(entries);
    return pipeline;
}

} // namespace halvo
