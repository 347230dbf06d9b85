/*
 * Gathers a lab's settlement statistics, its latest settlements and its settlement configuration,
 * and turns them into tiles, rows and labelled entries. A load goes through _load, which starts
 * the fetch coroutine under a request number. fetch makes three calls and stores their results
 * together, provided the statistics arrived and no later load has begun. The getters hold no
 * cache: they build their values from m_statistics, m_recent and m_configuration at each read, and
 * contentChanged tells the view to read again. Rows are opened by their position in m_recent.
 */
#include "sales/labsettlementdashboardscreenstate.h"

#include "backend/api/settlementapi.h"
#include "backend/apipath.h"
#include "backend/apiservice.h"
#include "domain/numbertext.h"
#include "shell/common/figures/figureformat.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/themecontroller.h"

#include <QDebug>

#include <nlohmann/json.hpp>

namespace halvo {

namespace {

// Pairs the label shown with the key looked up in the configuration JSON and the icon's name. The
// pointers refer to string literals, which last for the whole program, so the table can be
// constexpr.
struct ConfigKey {
    const char *label;
    const char *key;
    const char *icon;
};

// The order here is the order of the entries shown. A key missing from the configuration still
// gets its row, with "-" as the value.
constexpr ConfigKey configKeys[] = {
    {"Settlement period (days)", "settlementPeriodDays", "calendar"},
    {"Commission percentage", "commissionPercentage", "percent"},
    {"Minimum settlement amount", "minimumSettlementAmount", "indian-rupee"},
    {"Auto settle", "autoSettle", "refresh-cw"},
    {"Settlement mode", "settlementMode", "credit-card"},
    {"Requires invoice", "requiresInvoice", "file-check"},
    {"Invoice preference", "invoicePreference", "file-text"},
    {"Contact email", "settlementContactEmail", "mail"},
    {"Contact phone", "settlementContactPhone", "phone"},
};

// A JSON value's plain text: integers and fractions as written, texts as they are.
QString plainText(const Json &value)
{
    // Strings are taken out directly because dump() would put quotes around them.
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_boolean())
        return value.get<bool>() ? QStringLiteral("Yes") : QStringLiteral("No");
    // In nlohmann::json this test is true for unsigned values too. Reading those as quint64 keeps
    // numbers above the signed range, such as 18446744073709551615, intact.
    if (value.is_number_integer())
        return value.is_number_unsigned() ? QString::number(value.get<quint64>())
                                          : QString::number(value.get<qint64>());
    if (value.is_number_float())
        return shortestNumberText(value.get<double>());
    // Arrays, objects and null end here as compact JSON, so a list of 1 and 2 reads "[1,2]".
    // _label catches null before it gets this far.
    return QString::fromStdString(value.dump());
}

} // namespace

LabSettlementDashboardScreenState::LabSettlementDashboardScreenState(QObject *parent)
    : ScreenState(parent)
{
    followChanges({ChangeNotes::Kind::Settlement, ChangeNotes::Kind::Lab});
    // Loading from the start: the first load comes with the view.
    setLoading(true);
    connect(this, &ViewState::mediaChanged, this, &LabSettlementDashboardScreenState::layoutChanged);
    // Forwarded straight to contentChanged: tiles and rows take the current tokens whenever they
    // are read, so there is nothing to rebuild.
    connect(ThemeController::instance(), &ThemeController::changed, this,
        &LabSettlementDashboardScreenState::contentChanged);
    connect(Router::instance(), &Router::stackChanged, this,
        &LabSettlementDashboardScreenState::navigationChanged);
}

// Starts no load; fetch reads the id when the next one begins.
void LabSettlementDashboardScreenState::setLabId(const QString &labId)
{
    if (labId == m_labId)
        return;
    m_labId = labId;
    emit labIdChanged();
}

ScreenState::ContentArea LabSettlementDashboardScreenState::settledArea() const
{
    if (loading())
        return ContentArea::Loading;
    // An error is tested before the content, so it is chosen even while earlier statistics are
    // still held. _load clears it at the start of each attempt.
    if (hasError())
        return ContentArea::Error;
    return ContentArea::Content;
}

QList<SettlementStatTile> LabSettlementDashboardScreenState::statTiles() const
{
    const ReportTokens t = tokens();
    const SettlementStatisticsFields none;
    // Before any statistics have arrived the tiles read a default-built set of fields, so all five
    // are present from the start. That object is a local because s refers to it for the rest of
    // the method.
    const SettlementStatisticsFields &s = m_statistics ? **m_statistics : none;
    const auto count = [](qint64 n) {
        return QString::number(n);
    };
    return {
        {QStringLiteral("Total settled"), settlements::fmtMoney(s.totalSettledAmount), brandAccent(),
            lucideIcon("wallet")},
        {QStringLiteral("Pending"), count(s.pendingCount), t.colors.warning, lucideIcon("clock")},
        {QStringLiteral("Processing"), count(s.processingCount), t.colors.info, lucideIcon("loader")},
        {QStringLiteral("Completed"), count(s.completedCount), t.colors.success, lucideIcon("check-circle")},
        {QStringLiteral("Failed"), count(s.failedCount), t.colors.error, lucideIcon("alert-circle")},
    };
}

// Keeps the order and length of m_recent, since openSettlement takes a row's position as its index
// there.
QList<SettlementRowView> LabSettlementDashboardScreenState::recentRows() const
{
    const ReportTokens t = tokens();
    QList<SettlementRowView> rows;
    for (const SettlementListItem &item : m_recent)
        rows.append(SettlementRowView::of(item, t, QString::fromLatin1(settlements::kNoStatus)));
    return rows;
}

// Gives "-" for a configuration that is not an object, for a missing key and for null. With only
// autoSettle set to true, that entry reads "Yes" and settlementMode reads "-".
QString LabSettlementDashboardScreenState::_label(const Json &configuration, const char *key)
{
    if (!configuration.is_object())
        return QStringLiteral("-");
    const auto found = configuration.find(key);
    if (found == configuration.end() || found->is_null())
        return QStringLiteral("-");
    return plainText(*found);
}

// Returns the nine table entries, and a tenth when there are notes. In the test for notes,
// contains has to come before at, which throws on a missing key.
QList<SettlementConfigEntry> LabSettlementDashboardScreenState::configEntries(const Json &configuration)
{
    QList<SettlementConfigEntry> entries;
    for (const ConfigKey &entry : configKeys)
        entries.append(
            {QString::fromLatin1(entry.label), _label(configuration, entry.key), lucideIcon(entry.icon)});
    // Notes only when they say something (null counts as none).
    if (configuration.is_object() && configuration.contains("notes") && !configuration.at("notes").is_null()
        && !plainText(configuration.at("notes")).isEmpty())
        entries.append({QStringLiteral("Notes"), _label(configuration, "notes"), lucideIcon("notebook-pen")});
    return entries;
}

// Opens nothing itself: it returns the entries for the view to show, or an empty list while no
// configuration is held.
QVariantList LabSettlementDashboardScreenState::_showConfigDialog() const
{
    if (!m_configuration)
        return {};
    return settlements::variantList(configEntries(m_configuration->json()));
}

QVariantList LabSettlementDashboardScreenState::showConfigDialog() const
{
    return _showConfigDialog();
}

// The five tiles make one row on a desktop, rows of 3 and 2 on a tablet, and rows of 2, 2 and 1 on
// a phone.
int LabSettlementDashboardScreenState::statColumns() const
{
    switch (widthClass()) {
    case WidthClass::Desktop:
        return 5;
    case WidthClass::Tablet:
        return 3;
    case WidthClass::Phone:
        break;
    }
    return 2;
}

int LabSettlementDashboardScreenState::sideMargin() const
{
    switch (widthClass()) {
    case WidthClass::Desktop:
        return 24;
    case WidthClass::Tablet:
        return 20;
    case WidthClass::Phone:
        break;
    }
    return 16;
}

bool LabSettlementDashboardScreenState::canGoBack() const
{
    return Router::instance()->canPop();
}

// During a refresh the loading flag is left alone, so the content can stay in view. The old error
// is cleared before statusChanged, so that settledArea no longer reports it while the new request
// runs.
void LabSettlementDashboardScreenState::_load()
{
    if (!m_refreshing)
        setLoading(true);
    setError(std::nullopt);
    emit statusChanged();
    fetch(QPointer<LabSettlementDashboardScreenState>(this), beginRequest());
}

void LabSettlementDashboardScreenState::fetchContent()
{
    _load();
}

void LabSettlementDashboardScreenState::_refresh()
{
    // Has to be set before _load, which reads it.
    m_refreshing = true;
    emit statusChanged();
    _load();
}

void LabSettlementDashboardScreenState::refresh()
{
    _refresh();
}

QCoro::Task<> LabSettlementDashboardScreenState::fetch(
    QPointer<LabSettlementDashboardScreenState> self, quint64 generation)
{
    // The coroutine runs at once up to its first wait, so self is still alive here. The id is
    // copied because the object may be gone later.
    const QString labId = self->m_labId;
    std::optional<SettlementStatistics> statistics;
    QList<SettlementListItem> recent;
    std::optional<JsonObject> configuration;
    QString failure;
    QString refusal;
    try {
        SettlementApi api;
        const SettlementSearchRequest request({.pageNumber = 1,
            .pageSize = recentCount,
            .sortOn = QStringLiteral("createdAt"),
            .sortOrder = QStringLiteral("desc")});
        // All three start now; the envelope calls are awaited first, so that none is left running
        // when the statistics throw.
        auto statisticsCall = api.getSettlementStatistics(labId);
        auto pageCall = api.getSettlementsByLab(labId, request);
        auto configCall = api.getSettlementConfig(labId);
        const ApiResponse<SearchResponse> page = co_await std::move(pageCall);
        const ApiResponse<Json> config = co_await std::move(configCall);
        // An unsuccessful answer for the page or the configuration only leaves that part empty;
        // the load still counts as long as the statistics arrive. An exception from either call,
        // however, ends the whole attempt.
        if (page.success && page.data)
            recent = settlements::readRows((*page.data)->rows);
        // Any other JSON type is dropped, so a stored configuration is always an object.
        if (config.success && config.data && config.data->is_object())
            configuration.emplace(*config.data);
        statistics.emplace(co_await std::move(statisticsCall));
    } catch (const ApiError &e) {
        failure = e.text();
        refusal = e.refusal();
    } catch (const std::exception &e) {
        failure = QStringLiteral("Exception: ") + QString::fromUtf8(e.what());
    }
    // Gone, or overtaken by a later load: the answer is dropped.
    if (!self || !self->isCurrent(generation))
        co_return;
    // The three parts are replaced together, so the screen does not mix two loads. After a failure
    // all three keep their earlier values.
    if (statistics) {
        self->m_statistics = std::move(statistics);
        self->m_recent = std::move(recent);
        self->m_configuration = std::move(configuration);
    } else {
        // A refusal says why the role may not see them.
        qInfo().noquote() << "Error loading settlements:" << failure;
        // Only the refusal or the general text reaches the screen; the detailed failure goes to
        // the log.
        self->setError(refusal.isEmpty() ? QString::fromLatin1(settlements::kLoadFailed) : refusal);
    }
    // Lowers both flags before the signals, so that listeners see the finished state.
    self->setLoading(false);
    self->m_refreshing = false;
    emit self->statusChanged();
    emit self->contentChanged();
}

void LabSettlementDashboardScreenState::_handleBackNavigation()
{
    if (Router::instance()->canPop())
        Router::instance()->pop();
}

void LabSettlementDashboardScreenState::handleBackNavigation()
{
    _handleBackNavigation();
}

void LabSettlementDashboardScreenState::viewAll()
{
    Router::instance()->push(
        QStringLiteral("/labs/") + apipath::segment(m_labId) + QStringLiteral("/settlements/list"));
}

// With three recent rows, 0 to 2 are accepted. The check also covers a position the view took from
// a longer list that a reload has since replaced.
void LabSettlementDashboardScreenState::openSettlement(int row)
{
    if (row < 0 || row >= m_recent.size())
        return;
    const std::optional<QString> &id = m_recent.at(row)->id;
    // Without this test the path would end in an empty segment after "/settlements/". The
    // reference number is logged to tell which row it was.
    if (!id || id->isEmpty()) {
        qInfo().noquote() << "The settlement" << m_recent.at(row)->settlementReferenceNo.value_or("-")
                          << "has no identifier to open";
        return;
    }
    Router::instance()->push(QStringLiteral("/labs/") + apipath::segment(m_labId)
        + QStringLiteral("/settlements/") + apipath::segment(*id));
}

} // namespace halvo
