/*
 * Loads one lab's sales report for the chosen period and turns it into rows, texts and chart data
 * that a view can bind to. A refresh or a period change runs through _refresh and _loadReport into
 * the fetch coroutine, whose answer comes back in apply. There the report is stored, the flags are
 * lowered and rebuild feeds the chart and emits contentChanged; the getters then compute their
 * values afresh from m_report, the theme and the resolver. The export runs beside this: download
 * waits, save writes the CSV, and finishExport reports the outcome.
 */
#include "sales/labsalesreportscreenstate.h"

#include "backend/api/salesreportapi.h"
#include "backend/apiservice.h"
#include "backend/providercontainer.h"
#include "sales/salesfigures.h"
#include "sales/salesreportcsv.h"
#include "sales/salesreportrows.h"
#include "shell/common/uiconfigresolver.h"
#include "shell/common/variantlist.h"
#include "shell/feedback/widgethelper.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/colorhelper.h"
#include "shell/theme/themecontroller.h"

#include <QDebug>
#include <QTimer>

#include <array>

namespace halvo {

namespace {

// periods() lists this order and choosePeriodAt indexes it, so index 2 is thisWeek in both. custom
// is left out, which makes offered() refuse it.
constexpr std::array kOffered{ReportPeriodType::today, ReportPeriodType::yesterday,
    ReportPeriodType::thisWeek, ReportPeriodType::lastWeek, ReportPeriodType::thisMonth,
    ReportPeriodType::lastMonth, ReportPeriodType::thisYear, ReportPeriodType::lastYear};

// Compares as ints, so that a number from the view is checked before _changePeriod casts it to
// ReportPeriodType.
bool offered(int value)
{
    for (ReportPeriodType type : kOffered)
        if (int(type) == value)
            return true;
    return false;
}

// resolver() returns a reference, so the case without a holder needs an empty optional that
// outlives the call.
const std::optional<UIConfigResolver> kNoResolver;

} // namespace

// The chart is created in the initializer list because rebuild(), called at the end of the body,
// already writes to it.
LabSalesReportScreenState::LabSalesReportScreenState(QObject *parent)
    : ScreenState(parent)
    , m_chart(new RevenueChartState(this))
{
    followChanges({ChangeNotes::Kind::Order, ChangeNotes::Kind::Lab});
    // Loading from the start: the first load comes with the view.
    setLoading(true);
    connect(this, &ViewState::mediaChanged, this, &LabSalesReportScreenState::layoutChanged);
    // The rows carry colours taken from the theme, and the chart holds tokens it was given, so a
    // theme change has to go through rebuild rather than only emit a signal.
    connect(
        ThemeController::instance(), &ThemeController::changed, this, &LabSalesReportScreenState::rebuild);
    // Without a container m_resolverHolder stays null, and the pipeline is then built with an
    // empty resolver.
    if (ProviderContainer *container = ProviderContainer::instance()) {
        UIConfigResolverHolder *holder = container->read(uiConfigResolverProvider);
        m_resolverHolder = holder;
        connect(holder, &StateSignals::changed, this, &LabSalesReportScreenState::rebuild);
    }
    setRouter(Router::instance());
    // No report is held yet; this gives the chart its tokens with no daily sales and a total of 0.
    rebuild();
}

LabSalesReportScreenState::~LabSalesReportScreenState() = default;

// Stores the id without starting a load; the next _loadReport passes it on.
void LabSalesReportScreenState::setLabId(const QString &labId)
{
    if (labId == m_labId)
        return;
    m_labId = labId;
    emit statusChanged();
}

// Loading is tested first, so a load outside a refresh covers even a report already held. The
// second test looks at m_report and not at the error, which is what lets the old report stay after
// a failed refresh.
ScreenState::ContentArea LabSalesReportScreenState::settledArea() const
{
    if (loading())
        return ContentArea::Loading;
    if (!m_report)
        return ContentArea::Error;
    return ContentArea::Content;
}

QString LabSalesReportScreenState::periodLabel(ReportPeriodType period)
{
    switch (period) {
    case ReportPeriodType::today:
        return QStringLiteral("Today");
    case ReportPeriodType::yesterday:
        return QStringLiteral("Yesterday");
    case ReportPeriodType::thisWeek:
        return QStringLiteral("This Week");
    case ReportPeriodType::lastWeek:
        return QStringLiteral("Last Week");
    case ReportPeriodType::thisMonth:
        return QStringLiteral("This Month");
    case ReportPeriodType::lastMonth:
        return QStringLiteral("Last Month");
    case ReportPeriodType::thisYear:
        return QStringLiteral("This Year");
    case ReportPeriodType::lastYear:
        return QStringLiteral("Last Year");
    // Leaves by break so that the return after the switch serves both custom and a value outside
    // the enumerators.
    case ReportPeriodType::custom:
        break;
    }
    return QStringLiteral("Custom Range");
}

// Each row holds its own selected flag, so the list has to be read again on periodChanged although
// the periods themselves are fixed.
QVariantList LabSalesReportScreenState::periods() const
{
    QList<PeriodOptionRow> rows;
    for (ReportPeriodType type : kOffered)
        rows.append({int(type), periodLabel(type), type == m_period});
    return variantList(rows);
}

const std::optional<UIConfigResolver> &LabSalesReportScreenState::resolver() const
{
    if (!m_resolverHolder)
        return kNoResolver;
    // The member is kept as the base type StateSignals; the downcast holds because the constructor
    // is the one place that sets it, from a UIConfigResolverHolder. Storing another kind of object
    // there would break it.
    return static_cast<UIConfigResolverHolder *>(m_resolverHolder)->state();
}

QColor LabSalesReportScreenState::brandAccent()
{
    return ColorHelper::getColor(ColorTheme::BRAND_ACCENT, ThemeController::instance()->current());
}

// The fallback is for a missing report or a missing name; a name that is present but empty is
// returned as it is.
QString LabSalesReportScreenState::labName() const
{
    if (m_report && (*m_report)->labName)
        return *(*m_report)->labName;
    return QStringLiteral("Lab Dashboard");
}

// For example, 5 March 2024 gives "5/3/2024".
QString LabSalesReportScreenState::_fmtDate(const std::optional<DateTime> &date)
{
    if (!date)
        return QString();
    return QStringLiteral("%1/%2/%3").arg(date->day()).arg(date->month()).arg(date->year());
}

QString LabSalesReportScreenState::fmtDate(const std::optional<DateTime> &date)
{
    return _fmtDate(date);
}

// Each end is looked up on its own, and a missing one becomes an empty text beside the dash: a
// start of 1 March 2024 without an end gives "1/3/2024 – ".
QString LabSalesReportScreenState::dateRange() const
{
    const std::optional<ReportPeriod> period = m_report ? (*m_report)->period : std::nullopt;
    const auto start = period ? (*period)->startDate : std::nullopt;
    const auto end = period ? (*period)->endDate : std::nullopt;
    return _fmtDate(start) + QStringLiteral(" \u2013 ") + _fmtDate(end);
}

// A missing list and an empty one both count as no stats. stats() relies on this test before it
// dereferences the two optionals, and the other has… methods guard their getters the same way.
bool LabSalesReportScreenState::hasStats() const
{
    return m_report && (*m_report)->saleStats && !(*m_report)->saleStats->isEmpty();
}

QVariantList LabSalesReportScreenState::stats() const
{
    if (!hasStats())
        return {};
    const ThemeData &theme = ThemeController::instance()->current();
    const ReportTokens t = ReportTokens::of(theme);
    QList<KpiTileRow> rows;
    for (const SaleStat &stat : *(*m_report)->saleStats)
        rows.append(kpiTileOf(stat, t, theme));
    return variantList(rows);
}

bool LabSalesReportScreenState::hasTopTests() const
{
    return m_report && (*m_report)->topTests && !(*m_report)->topTests->isEmpty();
}

QVariantList LabSalesReportScreenState::topTests() const
{
    if (!hasTopTests())
        return {};
    return variantList(TopTestRow::of(*(*m_report)->topTests, ThemeController::instance()->current()));
}

// With 5 tests and a totalUnits result of 120 this reads "5 best sellers · 120 total units".
QString LabSalesReportScreenState::topTestsSubtitle() const
{
    if (!hasTopTests())
        return QString();
    const List<TestSales> &tests = *(*m_report)->topTests;
    return QString::number(tests.size()) + QStringLiteral(" best sellers \u00B7 ")
        + QString::number(TopTestRow::totalUnits(tests)) + QStringLiteral(" total units");
}

bool LabSalesReportScreenState::hasPaymentMethods() const
{
    return m_report && (*m_report)->paymentMethods && !(*m_report)->paymentMethods->isEmpty();
}

QVariantList LabSalesReportScreenState::paymentMethods() const
{
    if (!hasPaymentMethods())
        return {};
    const ThemeData &theme = ThemeController::instance()->current();
    return variantList(PaymentMethodRow::of(*(*m_report)->paymentMethods, ReportTokens::of(theme), theme));
}

// Shows the same total as paymentTotal, but through sales::compact, with the rupee sign put in
// front here.
QString LabSalesReportScreenState::paymentSubtitle() const
{
    if (!hasPaymentMethods())
        return QString();
    const List<PaymentMethodSales> &methods = *(*m_report)->paymentMethods;
    return QString::number(methods.size()) + QStringLiteral(" methods \u00B7 \u20B9")
        + sales::compact(PaymentMethodRow::total(methods)) + QStringLiteral(" total");
}

QString LabSalesReportScreenState::paymentTotal() const
{
    if (!hasPaymentMethods())
        return QString();
    return sales::money(PaymentMethodRow::total(*(*m_report)->paymentMethods));
}

bool LabSalesReportScreenState::hasPipeline() const
{
    return m_report && (*m_report)->revenuePipelineStages && !(*m_report)->revenuePipelineStages->isEmpty();
}

QVariantList LabSalesReportScreenState::pipelineSegments() const
{
    if (!hasPipeline())
        return {};
    // The temporary RevenuePipeline lives until the statement ends, so its segments can be handed
    // to variantList directly. Segments, legend and subtitle each build their own pipeline from
    // the same inputs, so a change to those inputs must be made in all three.
    return variantList(RevenuePipeline::of(
        *(*m_report)->revenuePipelineStages, resolver(), ThemeController::instance()->current())
                           .segments);
}

QVariantList LabSalesReportScreenState::pipelineLegend() const
{
    if (!hasPipeline())
        return {};
    return variantList(RevenuePipeline::of(
        *(*m_report)->revenuePipelineStages, resolver(), ThemeController::instance()->current())
                           .legend);
}

QString LabSalesReportScreenState::pipelineSubtitle() const
{
    if (!hasPipeline())
        return QString();
    const RevenuePipeline pipeline = RevenuePipeline::of(
        *(*m_report)->revenuePipelineStages, resolver(), ThemeController::instance()->current());
    return sales::money(pipeline.total) + QStringLiteral(" total revenue in pipeline");
}

// m_router is a QPointer and turns null when the router is destroyed, hence the test before the
// call.
bool LabSalesReportScreenState::canGoBack() const
{
    return m_router && m_router->canPop();
}

void LabSalesReportScreenState::setRouter(Router *router)
{
    if (m_router == router)
        return;
    // Drops the link to the former router first; otherwise its stackChanged would still raise
    // navigationChanged here. On the first call the connection is empty and this does nothing.
    disconnect(m_routerConnection);
    m_router = router;
    if (router)
        m_routerConnection
            = connect(router, &Router::stackChanged, this, &LabSalesReportScreenState::navigationChanged);
    emit navigationChanged();
}

// A missing report, summary or total revenue gives a total of 0. The chart is filled before
// contentChanged goes out, so listeners find it already up to date.
void LabSalesReportScreenState::rebuild()
{
    const double total
        = m_report && (*m_report)->summary ? (*(*m_report)->summary)->totalRevenue.value_or(0) : 0;
    m_chart->setData(
        RevenueChartModel::of(m_report ? (*m_report)->dailySales : std::nullopt), total, tokens());
    emit contentChanged();
}

void LabSalesReportScreenState::_loadReport()
{
    if (!m_refreshing) {
        setLoading(true);
        emit statusChanged();
    }
    // The lab and the period are passed by value as they are now, and the number from beginRequest
    // lets apply recognise an answer that a later load has overtaken. The QCoro task starts at
    // once and runs on although the returned Task is dropped.
    fetch(QPointer<LabSalesReportScreenState>(this), beginRequest(), m_labId, m_period);
}

void LabSalesReportScreenState::loadReport()
{
    _loadReport();
}

// The flag has to be up before _loadReport, which reads it to decide whether to switch to the
// loading state. A call during a running refresh skips the signal but still starts a new load.
void LabSalesReportScreenState::_refresh()
{
    if (!m_refreshing) {
        m_refreshing = true;
        emit statusChanged();
    }
    _loadReport();
}

void LabSalesReportScreenState::refresh()
{
    _refresh();
}

void LabSalesReportScreenState::_changePeriod(int period)
{
    if (period == int(m_period) || !offered(period))
        return;
    // m_period is set before _refresh because _loadReport reads it for the request.
    m_period = ReportPeriodType(period);
    emit periodChanged();
    _refresh();
}

void LabSalesReportScreenState::changePeriod(int period)
{
    _changePeriod(period);
}

// An index of -1 or of 8 and above is ignored; index 1 selects yesterday.
void LabSalesReportScreenState::choosePeriodAt(int index)
{
    if (index >= 0 && index < int(kOffered.size()))
        _changePeriod(int(kOffered.at(std::size_t(index))));
}

// A static coroutine with its arguments by value: they live in the coroutine's frame, while the
// screen state may be destroyed during the wait. Both failure paths leave report empty, and only
// an ApiError can supply a refusal.
QCoro::Task<> LabSalesReportScreenState::fetch(
    QPointer<LabSalesReportScreenState> self, quint64 generation, QString labId, ReportPeriodType period)
{
    std::optional<LabSalesReport> report;
    QString refusal;
    try {
        SalesReportApi api;
        auto call = api.getLabSalesReport(labId, period);
        report.emplace(co_await std::move(call));
    } catch (const ApiError &e) {
        qInfo().noquote() << "Error loading the sales report:" << e.text();
        refusal = e.refusal();
    } catch (const std::exception &e) {
        qInfo().noquote() << "Error loading the sales report:" << e.what();
    }
    // The first use of self after the wait, so it must be checked here.
    if (!self)
        co_return;
    self->apply(generation, std::move(report), refusal);
}

void LabSalesReportScreenState::apply(
    quint64 generation, std::optional<LabSalesReport> report, QString refusal)
{
    // An answer overtaken by a later load is dropped; that load ends the refresh. A refusal says
    // why the role may not see the report.
    if (!isCurrent(generation))
        return;
    if (report)
        setError(std::nullopt);
    else
        setError(refusal.isEmpty() ? QString::fromLatin1(kLoadFailed) : refusal);
    // Replaced only by a report that arrived, so a failure leaves the earlier one in place.
    if (report)
        m_report = std::move(report);
    // Both flags are lowered before statusChanged, so that listeners read the settled state.
    setLoading(false);
    m_refreshing = false;
    emit statusChanged();
    rebuild();
}

void LabSalesReportScreenState::_handleBackNavigation()
{
    if (m_router && m_router->canPop())
        m_router->pop();
}

void LabSalesReportScreenState::handleBackNavigation()
{
    _handleBackNavigation();
}

void LabSalesReportScreenState::openLink(const QString &link)
{
    if (!link.isEmpty() && m_router)
        m_router->go(link);
}

void LabSalesReportScreenState::viewAllTests()
{
    openLink(QStringLiteral("/labs/") + m_labId + QStringLiteral("/tests"));
}

// Takes the id from the loaded report, not from m_labId, so nothing happens before a report is
// held or when it names no lab. An id of "7" leads to "/labs/7/orders".
void LabSalesReportScreenState::viewAllOrders()
{
    const QString labId = m_report ? (*m_report)->labId.value_or(QString()) : QString();
    if (!labId.isEmpty())
        openLink(QStringLiteral("/labs/") + labId + QStringLiteral("/orders"));
}

void LabSalesReportScreenState::download()
{
    if (m_exporting)
        return;
    m_exporting = true;
    emit exportingChanged();
    // With this as the context object, Qt does not run the lambda once the screen state is
    // destroyed.
    QTimer::singleShot(exportDelayMs, this, [this] {
        m_exporting = false;
        emit exportingChanged();
        // Without a report the flag still rises and falls, but no dialog follows and
        // exportFinished is not emitted.
        if (m_report)
            save(QPointer<LabSalesReportScreenState>(this), *m_report);
    });
}

QCoro::Task<> LabSalesReportScreenState::save(QPointer<LabSalesReportScreenState> self, LabSalesReport report)
{
    // The file name and the CSV text are made before the wait, so a refresh that ends while the
    // dialog is open does not change what is written.
    auto saving = FileSaver::save(
        {QStringLiteral("Save sales report"), SalesReportCsv::fileName(report), {QStringLiteral("csv")}},
        SalesReportCsv::build(report));
    const FileSaveResult result = co_await std::move(saving);
    if (!self)
        co_return;
    self->finishExport(result);
}

// A cancelled save matches neither branch: no toast is shown, but exportFinished still goes out,
// with an empty message.
void LabSalesReportScreenState::finishExport(const FileSaveResult &result)
{
    const SemanticColors &colors = ThemeController::instance()->colors();
    QString message;
    if (result.outcome == FileSaveResult::Saved) {
        message = QStringLiteral("Report downloaded");
        showMessage(Toast::floatingToast(message, colors.success,
                        AppIconData(IconHelper::getLucideIcon(QStringLiteral("check-circle"))),
                        QColor(Qt::white), std::chrono::milliseconds(toastMs)),
            MessageKind::Success);
    } else if (result.outcome == FileSaveResult::Failed) {
        message = QStringLiteral("Couldn't save the report: ") + result.error;
        qInfo().noquote() << "Error saving the sales report:" << result.error;
        showMessage(Toast::floatingToast(message, colors.error,
                        AppIconData(IconHelper::getLucideIcon(QStringLiteral("alert-circle")))),
            MessageKind::Error);
    }
    emit exportFinished(int(result.outcome), message);
}

} // namespace halvo
