/*
 * Lists one lab's settlements page by page, latest created first, optionally narrowed to one
 * status by a chip. The base class does the paging and gets each page from requestPage, which
 * reads the lab id, the filter and the page number at that moment, so these must be set before a
 * fetch starts. The items become display rows through m_rows, whose finished rows carry theme
 * colours and are rebuilt when the theme changes.
 */
#include "sales/labsettlementlistscreenstate.h"

#include "backend/api/settlementapi.h"
#include "backend/apipath.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include <QDebug>

namespace halvo {

namespace {

struct Chip {
    const char *label;
    const char *status; // null: every status
};

// The position here is both the chip's place on screen and the index chooseChip receives, so
// reordering the table keeps the two in step.
constexpr Chip chipTable[] = {
    {"All", nullptr},
    {"Pending", "PENDING"},
    {"Processing", "PROCESSING"},
    {"Completed", "COMPLETED"},
    {"Failed", "FAILED"},
};

// "All" gives no value, which equals an unset filter; that is how chips() marks it as chosen when
// nothing is filtered.
std::optional<QString> chipStatus(const Chip &chip)
{
    return chip.status ? std::optional<QString>(QString::fromLatin1(chip.status)) : std::nullopt;
}

} // namespace

LabSettlementListScreenState::LabSettlementListScreenState(QObject *parent)
    : ListScreenState({.loadMoreDistance = loadMoreDistance,
                          .failures = {.log = QStringLiteral("Error loading settlements:"),
                              .refusedError = QString::fromLatin1(settlements::kLoadFailed),
                              .failedError = QString::fromLatin1(settlements::kLoadFailed),
                              .messages = false}},
        parent)
    , m_rows(
          [](const SettlementListItem &item) {
              // The tokens are read when a row is built, so a finished row keeps the colours of
              // that moment.
              return QVariant::fromValue(SettlementRowView::of(
                  item, ReportTokens::current(), QString::fromLatin1(settlements::kUnknownStatus)));
          },
          QVariant::fromValue(SettlementRowView()), this)
{
    followChanges({ChangeNotes::Kind::Settlement});
    // A row that does not read is left out; the others show.
    m_rows.setReader([](const List<JsonValue> &rows) {
        return settlements::readRows(rows);
    });
    connect(this, &ViewState::mediaChanged, this, &LabSettlementListScreenState::layoutChanged);
    connect(ThemeController::instance(), &ThemeController::changed, this, [this] {
        // Rebuilt before themeChanged goes out, so that whoever answers the signal finds rows in
        // the new colours.
        m_rows.refreshRows();
        emit themeChanged();
    });
    connect(
        Router::instance(), &Router::stackChanged, this, &LabSettlementListScreenState::navigationChanged);
}

LabSettlementListScreenState::~LabSettlementListScreenState() = default;

// Stores the id without fetching; rows already loaded stay until the next fetch.
void LabSettlementListScreenState::setLabId(const QString &labId)
{
    if (labId == m_labId)
        return;
    m_labId = labId;
    emit labIdChanged();
}

QList<SettlementStatusChip> LabSettlementListScreenState::chips() const
{
    QList<SettlementStatusChip> out;
    for (const Chip &chip : chipTable)
        out.append({QString::fromLatin1(chip.label), chipStatus(chip) == m_statusFilter});
    return out;
}

bool LabSettlementListScreenState::canGoBack() const
{
    return Router::instance()->canPop();
}

void LabSettlementListScreenState::_fetch(bool loadMore)
{
    // The first call goes through load() whatever loadMore says. After that the flag is turned
    // round, since fetchPage takes true for starting again from the first page.
    if (!started())
        load();
    else
        fetchPage(!loadMore);
}

void LabSettlementListScreenState::startFetch(bool loadMore)
{
    _fetch(loadMore);
}

QCoro::Task<ListScreenState::Page> LabSettlementListScreenState::requestPage()
{
    const SettlementSearchRequest body({.pageNumber = paging().nextPage(),
        .pageSize = pageSize,
        .sortOn = QStringLiteral("createdAt"),
        .sortOrder = QStringLiteral("desc"),
        .labId = m_labId,
        .status = m_statusFilter ? ESettlementStatusExt::fromJson(m_statusFilter) : std::nullopt});
    // A local of the coroutine, so it lives until the awaited page has arrived.
    SettlementApi api;
    auto call = api.getSettlementsByLab(m_labId, body);
    co_return co_await std::move(call);
}

void LabSettlementListScreenState::chooseChip(int index)
{
    // With five chips, 0 to 4 are accepted; -1 and 5 are ignored.
    if (index < 0 || index >= int(std::size(chipTable)))
        return;
    _changeStatus(chipStatus(chipTable[index]));
}

void LabSettlementListScreenState::_changeStatus(const std::optional<QString> &status)
{
    // Stored before the fetch because requestPage reads it. There is no test for an equal status,
    // so choosing the current chip again reloads the list.
    m_statusFilter = status;
    emit filterChanged();
    fetchPage(true);
}

void LabSettlementListScreenState::openSettlement(int row)
{
    if (row < 0 || std::size_t(row) >= items().size())
        return;
    const std::optional<QString> &id = items().at(std::size_t(row))->id;
    // Without an id the path would end in an empty segment, so the row is logged by its reference
    // number and nothing opens.
    if (!id || id->isEmpty()) {
        qInfo().noquote() << "The settlement"
                          << items().at(std::size_t(row))->settlementReferenceNo.value_or("-")
                          << "has no identifier to open";
        return;
    }
    Router::instance()->push(QStringLiteral("/labs/") + apipath::segment(m_labId)
        + QStringLiteral("/settlements/") + apipath::segment(*id));
}

void LabSettlementListScreenState::_handleBackNavigation()
{
    if (Router::instance()->canPop())
        Router::instance()->pop();
}

void LabSettlementListScreenState::handleBackNavigation()
{
    _handleBackNavigation();
}

} // namespace halvo
