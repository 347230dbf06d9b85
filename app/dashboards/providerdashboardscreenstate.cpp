/*
 * Loads one dashboard record and derives the header, KPI, pipeline and business values from it
 * each time a view reads them. A load runs from _load through the coroutine fetch to apply, the
 * one place that replaces m_record; the request number from beginRequest travels with it. Views
 * learn of changes by signal: statusChanged for the load flags, contentChanged for derived values,
 * layoutChanged for sizes and navigationChanged for the router. Code that changes a stored input
 * has to emit the matching signal, or the view keeps the old value.
 */
#include "dashboards/providerdashboardscreenstate.h"

#include "backend/api/dashboardapi.h"
#include "backend/apiservice.h"
#include "dashboards/providerdashboardrows.h"
#include "shell/common/variantlist.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include <QDebug>

namespace halvo {

ProviderDashboardScreenState::ProviderDashboardScreenState(QObject *parent)
    : ScreenState(parent)
    , m_clock([] {
        return QDateTime::currentDateTime();
    })
{
    followChanges({ChangeNotes::Kind::Lab, ChangeNotes::Kind::Order});
    // Loading from the start: the first load comes with the view.
    setLoading(true);
    // Colours are resolved while the rows are built, so a new theme needs nothing more than the
    // views reading the properties again.
    connect(ThemeController::instance(), &ThemeController::changed, this,
        &ProviderDashboardScreenState::contentChanged);
    connect(this, &ViewState::mediaChanged, this, &ProviderDashboardScreenState::followMedia);
    setRouter(Router::instance());
}

ScreenState::ContentArea ProviderDashboardScreenState::settledArea() const
{
    if (loading())
        return ContentArea::Loading;
    // An error takes the whole area only while there is no record; after a failed reload
    // hasError() is true as well, yet the content stays.
    if (hasError() && !m_record)
        return ContentArea::Error;
    return ContentArea::Content;
}

QString ProviderDashboardScreenState::headerName() const
{
    if (m_record && (*m_record)->providerName)
        return *(*m_record)->providerName;
    return QStringLiteral("Provider");
}

QString ProviderDashboardScreenState::headerLetter() const
{
    const QString name = headerName();
    // A providerName that is present but empty passes through headerName unchanged, and this gives
    // it a letter; a missing one has already become "Provider".
    if (name.isEmpty())
        return QStringLiteral("P");
    // The first character, a surrogate pair kept whole.
    const qsizetype length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(length).toUpper();
}

bool ProviderDashboardScreenState::hasKpis() const
{
    // Checks the record, then the optional list, then its length; kpis() relies on this order to
    // dereference both without checks of its own. The pipeline and business checks do the same for
    // their lists.
    return m_record && (*m_record)->kpis && !(*m_record)->kpis->isEmpty();
}

QVariantList ProviderDashboardScreenState::kpis() const
{
    if (!hasKpis())
        return {};
    const ThemeData &theme = ThemeController::instance()->current();
    const ReportTokens t = ReportTokens::of(theme);
    QList<KpiTileRow> rows;
    for (const ProviderKpiStat &kpi : *(*m_record)->kpis)
        rows.append(kpiTileOf(kpi, t, theme));
    return variantList(rows);
}

bool ProviderDashboardScreenState::_hasPipelineData() const
{
    return m_record && (*m_record)->labPipeline && !(*m_record)->labPipeline->isEmpty();
}

bool ProviderDashboardScreenState::hasPipelineData() const
{
    return _hasPipelineData();
}

bool ProviderDashboardScreenState::_hasBusinessData() const
{
    return m_record && (*m_record)->businesses && !(*m_record)->businesses->isEmpty();
}

bool ProviderDashboardScreenState::hasBusinessData() const
{
    return _hasBusinessData();
}

QString ProviderDashboardScreenState::pipelineSubtitle() const
{
    // The total is the record's own field, not a sum over the stages; a missing record or field
    // reads as 0.
    const qint64 total = m_record ? (*m_record)->totalPipelineOrders.value_or(0) : 0;
    return QString::number(total) + QStringLiteral(" active orders across all labs");
}

QVariantList ProviderDashboardScreenState::pipelineSegments() const
{
    if (!_hasPipelineData())
        return {};
    const ThemeData &theme = ThemeController::instance()->current();
    QList<PipelineSegmentRow> rows;
    for (const PipelineStage &stage : *(*m_record)->labPipeline)
        rows.append(pipelineSegmentOf(stage, theme));
    return variantList(rows);
}

QVariantList ProviderDashboardScreenState::legendRows() const
{
    if (!_hasPipelineData())
        return {};
    return variantList(legendRowsOf(*(*m_record)->labPipeline, ThemeController::instance()->current()));
}

QVariantList ProviderDashboardScreenState::businesses() const
{
    if (!_hasBusinessData())
        return {};
    const ThemeData &theme = ThemeController::instance()->current();
    const ReportTokens t = ReportTokens::of(theme);
    QList<BusinessTileRow> rows;
    for (const ProviderBusiness &business : *(*m_record)->businesses)
        rows.append(BusinessTileRow::of(business, t, theme));
    return variantList(rows);
}

void ProviderDashboardScreenState::followMedia()
{
    const double width = mediaWidth();
    // m_width starts at 0 and m_layout is made for 0, so the two agree from the start and an
    // unchanged width emits nothing.
    if (width == m_width)
        return;
    m_width = width;
    m_layout = ProviderDashboardLayout::forWidth(width);
    emit layoutChanged();
    emit contentChanged(); // sideBySide
}

bool ProviderDashboardScreenState::canGoBack() const
{
    return m_router && m_router->canPop();
}

void ProviderDashboardScreenState::setRouter(Router *router)
{
    if (m_router == router)
        return;
    // Drops the link to the previous router first, so that its stack changes no longer reach this
    // page. On the first call the connection is still empty and there is nothing to drop.
    disconnect(m_routerConnection);
    m_router = router;
    if (router)
        m_routerConnection
            = connect(router, &Router::stackChanged, this, &ProviderDashboardScreenState::navigationChanged);
    emit navigationChanged();
}

QString ProviderDashboardScreenState::greetingAt(const QTime &time)
{
    const int hour = time.hour();
    if (hour < 12)
        return QStringLiteral("Good morning");
    if (hour < 17)
        return QStringLiteral("Good afternoon");
    return QStringLiteral("Good evening");
}

QString ProviderDashboardScreenState::_greeting() const
{
    return greetingAt(m_clock().time());
}

void ProviderDashboardScreenState::setClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
    emit contentChanged();
}

void ProviderDashboardScreenState::_load()
{
    // A refresh skips this block, which keeps the content on screen and an earlier error set until
    // apply settles both. A plain load clears the error and shows the skeleton at once.
    if (!m_refreshing) {
        setLoading(true);
        setError(std::nullopt);
        emit statusChanged();
    }
    fetch(QPointer<ProviderDashboardScreenState>(this), beginRequest());
}

void ProviderDashboardScreenState::fetchContent()
{
    _load();
}

void ProviderDashboardScreenState::_refresh()
{
    // A second refresh during a running one emits no further statusChanged but still starts a
    // load, whose newer request number makes the earlier answer obsolete.
    if (!m_refreshing) {
        m_refreshing = true;
        emit statusChanged();
    }
    _load();
}

void ProviderDashboardScreenState::refresh()
{
    _refresh();
}

// Static, with the object held by QPointer, because the page may be destroyed while the request is
// suspended. Until self is checked after the co_await, only locals of the coroutine are used.
QCoro::Task<> ProviderDashboardScreenState::fetch(
    QPointer<ProviderDashboardScreenState> self, quint64 generation)
{
    std::optional<ProviderDashboardData> record;
    QString failure;
    try {
        DashboardApi api;
        auto call = api.getProviderDashboardData();
        record.emplace(co_await std::move(call));
    } catch (const ApiError &e) {
        failure = e.text();
    } catch (const std::exception &e) {
        failure = QStringLiteral("Exception: ") + QString::fromUtf8(e.what());
    }
    // A destroyed page turns the pointer null; the answer is then dropped with the coroutine.
    if (!self)
        co_return;
    self->apply(generation, std::move(record), std::move(failure));
}

void ProviderDashboardScreenState::apply(
    quint64 generation, std::optional<ProviderDashboardData> record, QString failure)
{
    // An answer overtaken by a later load is dropped; that load ends the refresh.
    if (!isCurrent(generation))
        return;
    // The record decides between success and failure, not the text: a failure with an empty
    // message still leaves record unset and gets the "unknown error" text.
    if (record) {
        m_record = std::move(record);
        setError(std::nullopt);
    } else {
        qInfo().noquote() << "Error loading the provider dashboard:" << failure;
        setError(failure.isEmpty() ? QStringLiteral("Exception: unknown error") : failure);
    }
    // Both flags are settled before the signals go out, so a view that reads them in its handler
    // sees the finished state.
    setLoading(false);
    m_refreshing = false;
    emit statusChanged();
    emit contentChanged();
}

void ProviderDashboardScreenState::_handleBackNavigation()
{
    if (m_router && m_router->canPop())
        m_router->pop();
}

void ProviderDashboardScreenState::handleBackNavigation()
{
    _handleBackNavigation();
}

void ProviderDashboardScreenState::openStage(const QString &route)
{
    // Uses go where openBusiness uses push: a stage replaces the location, while a business page
    // is stacked on top and can be popped back to the dashboard.
    if (!route.isEmpty() && m_router)
        m_router->go(route);
}

void ProviderDashboardScreenState::openBusiness(const QString &route)
{
    if (!route.isEmpty() && m_router)
        m_router->push(route);
}

void ProviderDashboardScreenState::manageBusinesses()
{
    if (m_router)
        m_router->push(QStringLiteral("/labs"));
}

void ProviderDashboardScreenState::viewAllPipeline()
{
    manageBusinesses();
}

} // namespace halvo
