/*
 * Runs a paged, searchable list of labs. The base class holds the paging and the committed search
 * text, while this class adds the filters, the grid measures and the texts around the list. A
 * change of filters goes through setFilters and then fetchPage(true), which restarts the list;
 * requestPage builds its body from the page number, the search text and m_filters as they stand at
 * that moment. The filters must therefore be stored before the fetch is started.
 */
#include "labs/labsscreenstate.h"

#include "labs/labcard.h"

#include "backend/api/labapi.h"
#include "backend/apipath.h"
#include "shell/feedback/filteradaptive.h"
#include "shell/icons/iconhelper.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include <QDebug>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace halvo {

namespace {

// A string that is set but empty goes out as "", which is not the same as null. toStdString gives
// UTF-8, the encoding the JSON library expects.
Json orNull(const std::optional<QString> &value)
{
    return value ? Json(value->toStdString()) : Json(nullptr);
}

// The search body: all seven keys, a value that is not set as null.
Json searchBody(qint64 page, const std::optional<QString> &name, const LabFilterValues &filters)
{
    return {{"pageNumber", page}, {"pageSize", LabsScreenState::pageSize},
        {"active", filters.active ? Json(*filters.active) : Json(nullptr)}, {"name", orNull(name)},
        {"status", orNull(filters.status)}, {"sortOn", orNull(filters.sortField)},
        {"sortOrder", filters.sortOrder.toStdString()}};
}

struct QuickSort {
    const char *label;
    const char *value;
};

// The value is both what m_filters.sortField is compared with and what is sent as "sortOn", so a
// new entry needs a field name the backend accepts.
constexpr QuickSort quickSorts[] = {
    {"Sort by Name", "name"},
    {"Sort by Date", "createdAt"},
    {"Sort by Status", "status"},
};

} // namespace

LabsScreenState::LabsScreenState(QObject *parent)
    : ListScreenState({searchDelayMs, loadMoreDistance,
                          {.log = QStringLiteral("Error loading labs:"),
                              .failed = QStringLiteral("Error loading labs: "),
                              .withReason = true}},
        parent)
    , m_rows(
          [](const Lab &lab) {
              return QVariant::fromValue(LabCardModel::of(lab));
          },
          QVariant::fromValue(LabCardModel()), this)
{
    followChanges({ChangeNotes::Kind::Lab});
    // The measures are worked out from the media width on each read, so a change of width has to
    // announce them all through the one signal.
    connect(this, &ViewState::mediaChanged, this, &LabsScreenState::layoutChanged);
    connect(ThemeController::instance(), &ThemeController::changed, this, [this] {
        m_rows.refreshRows();
    });
}

namespace {

// The grid of a width class: columns, a cell's width over its height (0: cards of their own
// height), and the placeholder cards of a first load.
struct GridLayout {
    int columns;
    double cellAspect;
    int placeholders;
};

GridLayout gridOf(WidthClass widthClass)
{
    switch (widthClass) {
    case WidthClass::Desktop:
        return {3, 1.1, 6};
    case WidthClass::Tablet:
        return {2, 0.9, 6};
    case WidthClass::Phone:
        break;
    }
    // The phone case breaks out of the switch to reach this return, which also gives a value
    // outside the three cases a single column.
    return {1, 0, 5};
}

} // namespace

int LabsScreenState::columns() const
{
    return gridOf(widthClass()).columns;
}

double LabsScreenState::cellAspect() const
{
    return gridOf(widthClass()).cellAspect;
}

int LabsScreenState::skeletonCount() const
{
    return gridOf(widthClass()).placeholders;
}

QString LabsScreenState::searchHint() const
{
    return widthClass() == WidthClass::Desktop ? QStringLiteral("Search labs by name, email, or location...")
                                               : QStringLiteral("Search labs...");
}

QString LabsScreenState::countText() const
{
    if (!counted())
        return QString();
    return QString::number(totalCount()) + QStringLiteral(" labs found");
}

QList<FilterChoice> LabsScreenState::quickSortChoices() const
{
    QList<FilterChoice> choices;
    for (const QuickSort &sort : quickSorts) {
        const QString value = QString::fromLatin1(sort.value);
        // With no sort field set, "Sort by Name" is marked as chosen, although the request then
        // carries "sortOn" as null.
        choices.append({QString::fromLatin1(sort.label), value,
            m_filters.sortField.value_or(QStringLiteral("name")) == value, {},
            AppIconData(IconHelper::getLucideIcon(QStringLiteral("list-ordered")))});
    }
    return choices;
}

QString LabsScreenState::quickSortLabel() const
{
    for (const FilterChoice &choice : quickSortChoices())
        if (choice.selected)
            return choice.label;
    // A sort field the quick menu does not offer (set in the panel) is named as the panel names it.
    return QStringLiteral("Sort by ") + LabFilterState::sortFieldLabel(m_filters.sortField);
}

AppIconData LabsScreenState::emptyIcon() const
{
    // This and the four getters below ask offersCreate(), as does emptyAction, so that the icon,
    // the texts and the button's effect agree. A new wording here needs the same test.
    return AppIconData(IconHelper::getLucideIcon(
        offersCreate() ? QStringLiteral("flask-conical") : QStringLiteral("search")));
}

QString LabsScreenState::emptyTitle() const
{
    return offersCreate() ? QStringLiteral("No labs yet") : QStringLiteral("No labs found");
}

QString LabsScreenState::emptyMessage() const
{
    return offersCreate() ? QStringLiteral("Get started by creating your first lab.")
                          : QStringLiteral("Try adjusting your search or filters.");
}

QString LabsScreenState::emptyActionLabel() const
{
    return offersCreate() ? QStringLiteral("Create Lab") : QStringLiteral("Clear filters");
}

AppIconData LabsScreenState::emptyActionIcon() const
{
    return AppIconData(
        IconHelper::getLucideIcon(offersCreate() ? QStringLiteral("plus") : QStringLiteral("x")));
}

void LabsScreenState::openFilterModal()
{
    // The panel can stay open longer than this screen lives, so the coroutine gets a guarded
    // pointer and its own copy of the filters.
    showFilterPanel(QPointer<LabsScreenState>(this), m_filters);
}

QCoro::Task<> LabsScreenState::showFilterPanel(QPointer<LabsScreenState> self, LabFilterValues current)
{
    auto showing = FilterAdaptive::show(self->view(),
        PresentedContent::ofView(QStringLiteral("LabFilter"), {{"initial", QVariant::fromValue(current)}}));
    const std::optional<QVariant> applied = co_await std::move(showing);
    // Closed without "Apply": nothing changes.
    if (!self || !applied || !applied->canConvert<LabFilterValues>())
        co_return;
    self->applyFilters(applied->value<LabFilterValues>());
}

void LabsScreenState::applyFilters(const LabFilterValues &values)
{
    // The screen is the context object of the queued call, so Qt drops the call if the screen is
    // destroyed first. The values are captured by copy because the caller's reference may be gone
    // by then.
    QMetaObject::invokeMethod(
        this,
        [this, values] {
            setFilters(values);
            fetchPage(true);
        },
        Qt::QueuedConnection);
}

void LabsScreenState::chooseQuickSort(const QString &value)
{
    // Starting from a copy keeps the status, the account filter and the sort order; only the field
    // changes. The fetch runs directly here, as no panel has to close first.
    LabFilterValues next = m_filters;
    next.sortField = value;
    setFilters(next);
    fetchPage(true);
}

void LabsScreenState::emptyAction()
{
    if (offersCreate())
        createLab();
    else
        clearFilters();
}

void LabsScreenState::clearFilters()
{
    dropSearch();
    LabFilterValues next;
    // The sort order is the one value carried over. The sort field goes back to unset, so the
    // quick menu shows "Sort by Name" again.
    next.sortOrder = m_filters.sortOrder;
    emit searchChanged();
    setFilters(next);
    fetchPage(true);
}

void LabsScreenState::openLab(int row)
{
    // The sign is tested before the cast to an unsigned index. A row at or past the end, such as
    // 15 in a list of 15, is ignored.
    if (row < 0 || std::size_t(row) >= labs().size())
        return;
    const std::optional<QString> &id = labs().at(std::size_t(row))->id;
    // A lab without an identifier stays on the list but cannot be opened, since the route would
    // end in "/labs/" with nothing to name the lab.
    if (!id || id->isEmpty()) {
        qWarning().noquote() << "The lab" << labs().at(std::size_t(row))->name << "has no identifier to open";
        return;
    }
    Router::instance()->go(QStringLiteral("/labs/") + apipath::segment(*id));
}

void LabsScreenState::createLab()
{
    Router::instance()->push(QStringLiteral("/lab/create"));
}

void LabsScreenState::setFilters(const LabFilterValues &values)
{
    // The values are stored first because countFilters reads m_filters. A status together with an
    // account filter counts as 2, a sort alone as 0.
    m_filters = values;
    recountFilters();
}

QCoro::Task<ListScreenState::Page> LabsScreenState::requestPage()
{
    Json body = searchBody(paging().nextPage(), query(), m_filters);
    // The api object is a local of the coroutine and so lives until the answer is in. An exception
    // from the call passes on to whoever awaits this page.
    LabApi api;
    auto call = api.getLabs(std::move(body));
    co_return co_await std::move(call);
}

} // namespace halvo
