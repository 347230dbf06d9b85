#pragma once

// The rows that the sales report's cards draw, built from the report in the colours of a theme:
// statistic tiles, top tests, payment methods, the pipeline's bar segments and legend, and the
// period choices.

#include "domain/salesreport.h"
#include "shell/common/figures/kpitilerow.h"
#include "shell/common/figures/pipelinerows.h"
#include "shell/common/figures/reporttokens.h"

#include <QColor>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

struct ThemeData;
class UIConfigResolver;

// The icon of a payment method's row by its icon name.
AppIconData paymentMethodIcon(const QString &name);

// A statistic tile of the report: "PRIMARY", "help-circle" and "0" where the statistic has none.
KpiTileRow kpiTileOf(const SaleStat &stat, const ReportTokens &tokens, const ThemeData &theme);

// One of the top tests; its bar is filled to `share` (0 to 1) of the units of all listed tests.
struct TopTestRow {
    Q_GADGET
    QML_VALUE_TYPE(topTestRow)
    Q_PROPERTY(int rank MEMBER rank FINAL)
    Q_PROPERTY(bool first MEMBER first FINAL)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString units MEMBER units FINAL)
    Q_PROPERTY(QString revenue MEMBER revenue FINAL)
    Q_PROPERTY(QString percent MEMBER percent FINAL)
    Q_PROPERTY(double share MEMBER share FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(QString testLink MEMBER testLink FINAL)
    Q_PROPERTY(QString orderLink MEMBER orderLink FINAL)

public:
    int rank = 1;
    bool first = false;
    QString name;
    QString units; // "12 units"
    QString revenue;
    QString percent; // the server's percentage, "35.0%"
    double share = 0;
    QColor color;
    QString testLink;
    QString orderLink;

    static QList<TopTestRow> of(const List<TestSales> &tests, const ThemeData &theme);
    static qint64 totalUnits(const List<TestSales> &tests);
    bool operator==(const TopTestRow &) const = default;
};

// One payment method; its bar is filled to `share` of the total of all methods.
struct PaymentMethodRow {
    Q_GADGET
    QML_VALUE_TYPE(paymentMethodRow)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString count MEMBER count FINAL)
    Q_PROPERTY(QString amount MEMBER amount FINAL)
    Q_PROPERTY(QString percent MEMBER percent FINAL)
    Q_PROPERTY(double share MEMBER share FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(QColor chip MEMBER chip FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    Q_PROPERTY(QString link MEMBER link FINAL)

public:
    QString name;
    QString count; // "4 transactions"
    QString amount;
    QString percent;
    double share = 0;
    QColor color;
    QColor chip;
    AppIconData icon;
    QString link;

    static QList<PaymentMethodRow> of(
        const List<PaymentMethodSales> &methods, const ReportTokens &tokens, const ThemeData &theme);
    static double total(const List<PaymentMethodSales> &methods);
    bool operator==(const PaymentMethodRow &) const = default;
};

// The pipeline card's figures: a segment of whole-number weight for each stage whose amount
// truncates above 0, and a legend entry for every stage (its amount, share and whole share).
struct RevenuePipeline {
    double total = 0;
    QList<PipelineSegmentRow> segments;
    QList<LegendRow> legend;

    static RevenuePipeline of(const List<RevenuePipelineStage> &stages,
        const std::optional<UIConfigResolver> &resolver, const ThemeData &theme);
    // The resolver's status colour while the configuration is loaded, else the stage's token.
    static QColor stageColor(const RevenuePipelineStage &stage,
        const std::optional<UIConfigResolver> &resolver, const ThemeData &theme);
};

// One period of the selector.
struct PeriodOptionRow {
    Q_GADGET
    QML_VALUE_TYPE(periodOptionRow)
    Q_PROPERTY(int value MEMBER value FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)

public:
    int value = 0; // a ReportPeriodType
    QString label;
    bool selected = false;
    bool operator==(const PeriodOptionRow &) const = default;
};

} // namespace halvo
