#pragma once

#include "domain/enums.h"
#include "domain/salesreport.h"
#include "sales/revenuechartstate.h"
#include "shell/common/figures/reporttokens.h"
#include "shell/common/filesaver.h"
#include "shell/common/screenstate.h"
#include "shell/routing/router.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

class StateSignals;
class UIConfigResolver;

// A lab's sales report ("/labs/:labId/reports/sales") for one of eight periods: the header with
// the lab and the dates, the period card with its selector and the download, then the cards of
// the report. Only the latest load's answer is applied; a failed reload keeps the report shown.
// The download saves the shown report as a CSV file where the user picks.
class LabSalesReportScreenState : public halvo::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString labId READ labId WRITE setLabId NOTIFY statusChanged FINAL)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY statusChanged FINAL)
    Q_PROPERTY(bool hasReport READ hasReport NOTIFY statusChanged FINAL)
    Q_PROPERTY(int selectedPeriod READ selectedPeriod NOTIFY periodChanged FINAL)
    Q_PROPERTY(QString selectedLabel READ selectedLabel NOTIFY periodChanged FINAL)
    // PeriodOptionRow values: the eight periods offered, in order.
    Q_PROPERTY(QVariantList periods READ periods NOTIFY periodChanged FINAL)

    Q_PROPERTY(halvo::ReportTokens tokens READ tokens NOTIFY contentChanged FINAL)
    Q_PROPERTY(QColor brandAccent READ brandAccent NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString labName READ labName NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString dateRange READ dateRange NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool hasStats READ hasStats NOTIFY contentChanged FINAL)
    // KpiTileRow values.
    Q_PROPERTY(QVariantList stats READ stats NOTIFY contentChanged FINAL)
    Q_PROPERTY(halvo::RevenueChartState *chart READ chart CONSTANT FINAL)
    Q_PROPERTY(bool hasTopTests READ hasTopTests NOTIFY contentChanged FINAL)
    // TopTestRow values.
    Q_PROPERTY(QVariantList topTests READ topTests NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString topTestsSubtitle READ topTestsSubtitle NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool hasPaymentMethods READ hasPaymentMethods NOTIFY contentChanged FINAL)
    // PaymentMethodRow values.
    Q_PROPERTY(QVariantList paymentMethods READ paymentMethods NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString paymentSubtitle READ paymentSubtitle NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString paymentTotal READ paymentTotal NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool hasPipeline READ hasPipeline NOTIFY contentChanged FINAL)
    // PipelineSegmentRow values and LegendRow values.
    Q_PROPERTY(QVariantList pipelineSegments READ pipelineSegments NOTIFY contentChanged FINAL)
    Q_PROPERTY(QVariantList pipelineLegend READ pipelineLegend NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString pipelineSubtitle READ pipelineSubtitle NOTIFY contentChanged FINAL)

    Q_PROPERTY(bool desktop READ desktop NOTIFY layoutChanged FINAL)
    Q_PROPERTY(bool tablet READ tablet NOTIFY layoutChanged FINAL)
    // A drop-down and the compact download button at 600 and below.
    Q_PROPERTY(bool compact READ compact NOTIFY layoutChanged FINAL)
    // Top tests and payment methods side by side at 3:2.
    Q_PROPERTY(bool sideBySide READ sideBySide NOTIFY layoutChanged FINAL)
    Q_PROPERTY(int kpiColumns READ kpiColumns NOTIFY layoutChanged FINAL)
    Q_PROPERTY(double kpiAspect READ kpiAspect NOTIFY layoutChanged FINAL)
    Q_PROPERTY(int headerExpandedHeight READ headerExpandedHeight NOTIFY layoutChanged FINAL)
    Q_PROPERTY(int chartHeight READ chartHeight NOTIFY layoutChanged FINAL)
    Q_PROPERTY(int sideMargin READ sideMargin NOTIFY layoutChanged FINAL)

    Q_PROPERTY(bool exporting READ exporting NOTIFY exportingChanged FINAL)
    // The view that toasts show over.
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY navigationChanged FINAL)

public:
    static constexpr int exportDelayMs = 1200;
    static constexpr int toastMs = 2000;
    static constexpr const char *kLoadFailed = "Failed to load report";

    explicit LabSalesReportScreenState(QObject *parent = nullptr);
    ~LabSalesReportScreenState() override;

    QString labId() const { return m_labId; }
    void setLabId(const QString &labId);
    bool refreshing() const { return m_refreshing; }
    bool hasReport() const { return m_report.has_value(); }
    const std::optional<LabSalesReport> &report() const { return m_report; }
    // The loading view, the failure while there is no report, or the report.
    ContentArea settledArea() const override;
    int selectedPeriod() const { return int(m_period); }
    ReportPeriodType period() const { return m_period; }
    QString selectedLabel() const { return periodLabel(m_period); }
    QVariantList periods() const;
    // The selector's label of a period ("Custom Range" for the one never offered).
    static QString periodLabel(ReportPeriodType period);

    static ReportTokens tokens() { return ReportTokens::current(); }
    static QColor brandAccent();
    QString labName() const;
    QString dateRange() const;
    bool hasStats() const;
    QVariantList stats() const;
    RevenueChartState *chart() const { return m_chart; }
    bool hasTopTests() const;
    QVariantList topTests() const;
    QString topTestsSubtitle() const;
    bool hasPaymentMethods() const;
    QVariantList paymentMethods() const;
    QString paymentSubtitle() const;
    QString paymentTotal() const;
    bool hasPipeline() const;
    QVariantList pipelineSegments() const;
    QVariantList pipelineLegend() const;
    QString pipelineSubtitle() const;

    bool desktop() const { return mediaWidth() > 900; }
    bool tablet() const { return mediaWidth() > 600 && mediaWidth() <= 900; }
    bool compact() const { return mediaWidth() <= 600; }
    bool sideBySide() const { return !compact(); }
    int kpiColumns() const { return desktop() ? 4 : 2; }
    double kpiAspect() const { return desktop() ? 1.6 : tablet() ? 1.5 : 1.2; }
    int headerExpandedHeight() const { return desktop() ? 180 : 160; }
    int chartHeight() const { return desktop() ? 220 : 190; }
    int sideMargin() const { return compact() ? 12 : 20; }

    bool exporting() const { return m_exporting; }
    bool canGoBack() const;
    void setRouter(Router *router);

    // Day/month/year without zero padding, on the value's own clock; "" without a date.
    static QString fmtDate(const std::optional<DateTime> &date);

    // Loads the report of the selected period; the loading view first unless refreshing.
    Q_INVOKABLE void loadReport();
    // A load with the refreshing flag raised: the header's button, the pull, "Retry".
    Q_INVOKABLE void refresh();
    void reload() override { _refresh(); }
    // Selects another of the offered periods and refreshes; the selected one does nothing.
    Q_INVOKABLE void changePeriod(int period);
    // The drop-down's choice: the offered period at that place.
    Q_INVOKABLE void choosePeriodAt(int index);
    Q_INVOKABLE void handleBackNavigation();
    // Goes to a link (replacing the location); an empty one does nothing.
    Q_INVOKABLE void openLink(const QString &link);
    // "View All →" of the top tests and of the pipeline.
    Q_INVOKABLE void viewAllTests();
    Q_INVOKABLE void viewAllOrders();
    // The download button: "Exporting…" for 1200 ms, then the save dialog; a tap while it
    // runs does nothing.
    Q_INVOKABLE void download();

signals:
    void periodChanged();
    void contentChanged();
    void layoutChanged();
    void exportingChanged();
    void navigationChanged();
    // A download ended: saved, cancelled or failed, with the message shown (none on cancel).
    void exportFinished(int outcome, const QString &message);

private:
    void firstLoad() override { _loadReport(); }
    static QCoro::Task<> fetch(
        QPointer<LabSalesReportScreenState> self, quint64 generation, QString labId, ReportPeriodType period);
    static QCoro::Task<> save(QPointer<LabSalesReportScreenState> self, LabSalesReport report);
    // The load's answer: the report, or none and the server's words when it refused it.
    void apply(quint64 generation, std::optional<LabSalesReport> report, QString refusal);
    void finishExport(const FileSaveResult &result);
    void rebuild();
    const std::optional<UIConfigResolver> &resolver() const;

    QString m_labId;
    bool m_refreshing = false;
    std::optional<LabSalesReport> m_report;
    ReportPeriodType m_period = ReportPeriodType::thisMonth;
    bool m_exporting = false;
    RevenueChartState *m_chart;
    StateSignals *m_resolverHolder = nullptr;
    QPointer<Router> m_router;
    QMetaObject::Connection m_routerConnection;

    void _changePeriod(int period);
    static QString _fmtDate(const std::optional<DateTime> &date);
    void _handleBackNavigation();
    void _loadReport();
    void _refresh();
};

} // namespace halvo
