#include "sales/labsettlementlistscreenstate.h"

#include "backend/api/settlementapi.h"
#include "backend/apipath.h"
#include "shell/common/pageanswer.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include <QDebug>

namespace halvo {

namespace {

struct Chip {
    const char *label;
    const char *status; // null: every status
};

constexpr Chip chipTable[] = {
    {"All", nullptr},
    {"Pending", "PENDING"},
    {"Processing", "PROCESSING"},
    {"Completed", "COMPLETED"},
    {"Failed", "FAILED"},
};

std::optional<QString> chipStatus(const Chip &chip)
{
    return chip.status ? std::optional<QString>(QString::fromLatin1(chip.status)) : std::nullopt;
}

} // namespace

LabSettlementListScreenState::LabSettlementListScreenState(QObject *parent)
    : ListScreenState({.loadMoreDistance = loadMoreDistance}, parent)
    , m_rows(
          [](const SettlementListItem &item) {
              return QVariant::fromValue(SettlementRowView::of(
                  item, ReportTokens::current(), QString::fromLatin1(settlements::kUnknownStatus)));
          },
          QVariant::fromValue(SettlementRowView()), this)
{
    connect(this, &ViewState::mediaChanged, this, &LabSettlementListScreenState::layoutChanged);
    connect(ThemeController::instance(), &ThemeController::changed, this, [this] {
        m_rows.refreshRows();
        emit themeChanged();
    });
    connect(
        Router::instance(), &Router::stackChanged, this, &LabSettlementListScreenState::navigationChanged);
}

LabSettlementListScreenState::~LabSettlementListScreenState() = default;

void LabSettlementListScreenState::setLabId(const QString &labId)
{
    if (labId == m_labId)
        return;
    m_labId = labId;
    emit labIdChanged();
}

void LabSettlementListScreenState::setScroller(QObject *scroller)
{
    if (scroller == m_scroller)
        return;
    if (m_scroller)
        disconnect(m_scroller, nullptr, this, nullptr);
    m_scroller = scroller;
    if (scroller) {
        // The position, and the content growing or the list's height changing: a page that does
        // not fill the list asks for the next one too.
        connect(scroller, SIGNAL(contentYChanged()), this, SLOT(userScrolled()));
        connect(scroller, SIGNAL(contentHeightChanged()), this, SLOT(resized()));
        connect(scroller, SIGNAL(heightChanged()), this, SLOT(resized()));
    }
    emit scrollerChanged();
}

ScreenState::ContentArea LabSettlementListScreenState::contentArea() const
{
    if (items().empty() && !m_started)
        return ContentArea::Loading;
    return ListScreenState::contentArea();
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
    m_started = true;
    m_holdUntilScroll = false;
    const quint64 request = beginPage(!loadMore);
    const SettlementSearchRequest body({.pageNumber = paging().nextPage(),
        .pageSize = pageSize,
        .sortOn = QStringLiteral("createdAt"),
        .sortOrder = QStringLiteral("desc"),
        .labId = m_labId,
        .status = m_statusFilter ? ESettlementStatusExt::fromJson(m_statusFilter) : std::nullopt});
    try {
        if (!m_api)
            m_api = std::make_shared<SettlementApi>();
    } catch (const std::exception &e) {
        qInfo().noquote() << "Error loading settlements:" << e.what();
        setError(QString::fromLatin1(settlements::kLoadFailed));
        endPage(request);
        return;
    }
    fetch(QPointer<LabSettlementListScreenState>(this), m_api, request, body);
}

QCoro::Task<> LabSettlementListScreenState::fetch(QPointer<LabSettlementListScreenState> self,
    std::shared_ptr<SettlementApi> api, quint64 request, SettlementSearchRequest body)
{
    ApiResponse<SearchResponse> answer;
    QList<SettlementListItem> read;
    bool thrown = false;
    try {
        auto call = api->getSettlementsByLab(self->m_labId, body);
        answer = co_await std::move(call);
    } catch (const std::exception &e) {
        qInfo().noquote() << "Error loading settlements:" << e.what();
        thrown = true;
    }
    // Gone, or the list restarted since: the page is dropped.
    if (!self || !self->isCurrentPage(request))
        co_return;
    const SearchResponse *page = nullptr;
    if (!thrown && answer.success) {
        try {
            page = &PageAnswer::page(answer);
        } catch (const std::exception &e) {
            qInfo().noquote() << "Error loading settlements:" << e.what();
        }
    }
    const bool failed = !page;
    if (failed) {
        // The envelope's message of a failure; a success without a page is no message to show.
        const bool hasMessage = !thrown && !answer.success && !answer.message.isEmpty();
        self->setError(hasMessage ? answer.message : QString::fromLatin1(settlements::kLoadFailed));
        self->m_holdUntilScroll = !self->items().empty();
    } else {
        read = settlements::readRows((*page)->rows);
        self->m_rows.append(read);
        // The next page counts on from the one asked for, whatever the answer numbers it.
        self->pageRead((*page)->totalPages, (*page)->totalCount);
    }
    self->endPage(request);
    // New rows grow the list, whose new height asks again; a page without rows asks now. (After
    // a failure nothing is asked until the user scrolls.)
    if (!failed && read.isEmpty())
        self->_onScroll();
}

void LabSettlementListScreenState::userScrolled()
{
    m_holdUntilScroll = false;
    _onScroll();
}

void LabSettlementListScreenState::resized()
{
    if (!m_holdUntilScroll)
        _onScroll();
}

void LabSettlementListScreenState::_onScroll()
{
    if (!m_started || paging().loading() || !paging().hasMore() || !m_scroller)
        return;
    const double contentY = m_scroller->property("contentY").toDouble();
    const double originY = m_scroller->property("originY").toDouble();
    const double topMargin = m_scroller->property("topMargin").toDouble();
    const double bottomMargin = m_scroller->property("bottomMargin").toDouble();
    const double height = m_scroller->property("height").toDouble();
    const double contentHeight = m_scroller->property("contentHeight").toDouble();
    if (height <= 0)
        return;
    const double position = contentY - (originY - topMargin);
    const double maxExtent = std::max(0.0, topMargin + contentHeight + bottomMargin - height);
    if (position >= maxExtent - loadMoreDistance)
        _fetch(true);
}

void LabSettlementListScreenState::chooseChip(int index)
{
    if (index < 0 || index >= int(std::size(chipTable)))
        return;
    _changeStatus(chipStatus(chipTable[index]));
}

void LabSettlementListScreenState::_changeStatus(const std::optional<QString> &status)
{
    m_statusFilter = status;
    emit filterChanged();
    _fetch(false);
}

void LabSettlementListScreenState::openSettlement(int row)
{
    if (row < 0 || std::size_t(row) >= items().size())
        return;
    const std::optional<QString> &id = items().at(std::size_t(row))->id;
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

} // namespace halvo
