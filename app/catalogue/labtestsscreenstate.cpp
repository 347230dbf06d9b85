/*
 * Runs a searchable, paged list of a lab's tests and the actions on its rows. Filter changes go
 * through setFilters() and are followed by fetchPage(true); requestPage() then builds its request
 * from m_filters, so the filters have to be stored before the fetch. Saving, toggling and removing
 * a mapping share runMappingCall(), which reports the outcome and reloads the list on success.
 * Work that waits for a dialog, a page or the server is a static coroutine holding a QPointer to
 * the screen, checked after each wait before the screen is used.
 */
#include "catalogue/labtestsscreenstate.h"

#include "catalogue/catalogueoptions.h"
#include "catalogue/labtestformstate.h"

#include "backend/api/catalogapi.h"
#include "backend/apipath.h"
#include "backend/auth/authservice.h"
#include "backend/capabilities/capabilityservice.h"
#include "shell/common/uiconfigresolver.h"
#include "shell/feedback/filteradaptive.h"
#include "shell/feedback/widgethelper.h"
#include "shell/icons/iconhelper.h"
#include "shell/routing/pageaction.h"
#include "shell/routing/router.h"
#include "shell/theme/fixedcolors.h"
#include "shell/theme/themecontroller.h"

#include <QDebug>

#include <stdexcept>

namespace halvo {

namespace {

using Json = nlohmann::ordered_json;

// An unset value is sent as an explicit null, so its key stays in the request body.
Json orNull(const std::optional<QString> &value)
{
    return value ? Json(value->toStdString()) : Json(nullptr);
}

const QString kLoadFailed = QStringLiteral("Error loading tests");

bool holds(const char *capability)
{
    // Without a container no capability is held, so the actions that depend on one are off.
    ProviderContainer *container = ProviderContainer::instance();
    return container
        && container->read(capabilityAuthorizerProvider)
               ->state()
               .hasCapability(QString::fromLatin1(capability));
}

} // namespace

LabTestsScreenState::LabTestsScreenState(QObject *parent)
    : ListScreenState({searchDelayMs, loadMoreDistance,
                          {.log = QStringLiteral("Error fetching lab tests:"),
                              .refused = kLoadFailed,
                              .failed = kLoadFailed}},
        parent)
    , m_rows(
          [this](const LabTestList &row) {
              // The flags, display configuration and theme are read when a card is built, so a
              // change in one of them reaches existing cards only through refreshCards().
              return QVariant::fromValue(LabTestCardModel::of(
                  row, cardFlags(), currentUIConfigResolver(), ThemeController::instance()->current()));
          },
          QVariant::fromValue(LabTestCardModel()), this)
{
    followChanges({ChangeNotes::Kind::LabTest});
    connect(this, &ViewState::mediaChanged, this, [this] {
        // Sent on every media change, whereas the cards are rebuilt only when the screen crosses
        // between narrow and wide.
        emit layoutChanged();
        // The cards carry the width class.
        if (m_wide != wide()) {
            m_wide = wide();
            refreshCards();
        }
    });
    connect(ThemeController::instance(), &ThemeController::changed, this, &LabTestsScreenState::refreshCards);
    if (ProviderContainer *container = ProviderContainer::instance()) {
        // The cards follow the user's capabilities and the display configuration.
        connect(container->read(capabilityAuthorizerProvider), &StateSignals::changed, this,
            &LabTestsScreenState::refreshCards);
        connect(container->read(uiConfigResolverProvider), &StateSignals::changed, this,
            &LabTestsScreenState::refreshCards);
        connect(container->read(authStateProvider), &StateSignals::changed, this,
            &LabTestsScreenState::userChanged);
    }
}

void LabTestsScreenState::setLabId(const QString &labId)
{
    // Storing the id fetches nothing here, but searchBody() sends it, so it has to be set before
    // the first page is requested.
    if (labId == m_labId)
        return;
    m_labId = labId;
    emit labIdChanged();
}

QString LabTestsScreenState::searchHint() const
{
    return wide() ? QStringLiteral("Search tests by name, alias, or CPT code...")
                  : QStringLiteral("Search tests...");
}

bool LabTestsScreenState::userKnown() const
{
    ProviderContainer *container = ProviderContainer::instance();
    return container && container->read(authStateProvider)->state().has_value();
}

QString LabTestsScreenState::totalText() const
{
    // Empty until a count is known, so that no misleading zero is shown.
    if (!counted())
        return QString();
    return QString::number(totalCount()) + QStringLiteral(" total tests");
}

QString LabTestsScreenState::quickLabel() const
{
    // The mapping filter has three states: unset shows all tests, true the mapped ones and false
    // the unmapped ones.
    if (!m_filters.mapped)
        return QStringLiteral("All");
    return *m_filters.mapped ? QStringLiteral("Mapped") : QStringLiteral("Unmapped");
}

QColor LabTestsScreenState::quickColor() const
{
    if (!m_filters.mapped)
        return FixedColors::grey;
    return *m_filters.mapped ? FixedColors::green : FixedColors::orange;
}

QList<FilterChoice> LabTestsScreenState::quickChoices() const
{
    // An unset optional equals neither true nor false, so without a mapping filter neither of the
    // last two choices is marked. The value strings are the ones chooseQuickMapping() reads, where
    // "all" falls into its last branch.
    return {
        {QStringLiteral("All Tests"), QStringLiteral("all"), false, FixedColors::grey,
            lucideIcon("list-ordered")},
        {QStringLiteral("Mapped Only"), QStringLiteral("true"), m_filters.mapped == true, FixedColors::green,
            lucideIcon("circle-check-big")},
        {QStringLiteral("Unmapped Only"), QStringLiteral("false"), m_filters.mapped == false,
            FixedColors::orange, lucideIcon("circle-x")},
    };
}

bool LabTestsScreenState::showsClearFilters() const
{
    // Covers the filters that clearFilters() resets; the sort field and the search do not count.
    return m_filters.mapped || m_filters.department || !m_filters.serviceTypes.isEmpty();
}

QList<LabTestChip> LabTestsScreenState::chips() const
{
    QList<LabTestChip> out;
    if (!showsClearFilters())
        return out;
    // The kind strings on these chips must match the ones removeChip() compares with.
    if (m_filters.mapped) {
        out.append({*m_filters.mapped ? QStringLiteral("Mapped") : QStringLiteral("Unmapped"),
            *m_filters.mapped ? FixedColors::green : FixedColors::orange, QStringLiteral("mapped"), {}});
    }
    if (m_filters.department) {
        out.append({QStringLiteral("Dept: ") + CatalogueOptions::departmentLabel(m_filters.department),
            CatalogueOptions::purple, QStringLiteral("department"), {}});
    }
    // Each type gets its own chip, with the wire name as its value so that removeChip() can take
    // out just that type.
    for (const ELabServiceType type : m_filters.serviceTypes) {
        out.append({title(type), CatalogueOptions::serviceTypeColor(type), QStringLiteral("serviceType"),
            wireString(type)});
    }
    return out;
}

QString LabTestsScreenState::emptyTitle() const
{
    return emptyOffersClear() ? QStringLiteral("No tests found") : QStringLiteral("No tests available");
}

QString LabTestsScreenState::emptyMessage() const
{
    return emptyOffersClear() ? QStringLiteral("Try adjusting your search or filters.")
                              : QStringLiteral("Tests will appear here once they are added.");
}

AppIconData LabTestsScreenState::emptyIcon() const
{
    return lucideIcon(emptyOffersClear() ? "search" : "flask-conical");
}

LabTestCardFlags LabTestsScreenState::cardFlags() const
{
    // One capability governs two of the flags, so it is looked up once. The flags are filled by
    // position, so their order matters.
    const bool update = holds("FACILITY:UPDATE");
    return {holds("FACILITY:VIEW"), update, update, holds("FACILITY:DELETE"), wide()};
}

Json LabTestsScreenState::searchBody() const
{
    // No chosen service type is sent as null, not as an empty array.
    Json serviceTypes = nullptr;
    if (!m_filters.serviceTypes.isEmpty()) {
        serviceTypes = Json::array();
        for (const ELabServiceType type : m_filters.serviceTypes)
            serviceTypes.push_back(wireString(type).toStdString());
    }
    // An unset mapping filter gives null and "Unmapped" gives false, which keeps all tests apart
    // from unmapped tests only.
    return {{"labId", m_labId.toStdString()}, {"pageNumber", paging().nextPage()}, {"pageSize", pageSize},
        {"queryString", orNull(query())},
        {"mapped", m_filters.mapped ? Json(*m_filters.mapped) : Json(nullptr)},
        {"department", orNull(m_filters.department)}, {"serviceTypes", serviceTypes}, {"status", nullptr},
        {"sortOn", orNull(m_filters.sortField)}, {"sortOrder", m_filters.sortOrder.toStdString()}};
}

void LabTestsScreenState::presetMapped(const QVariant &value)
{
    // A boolean variant turns into "true" or "false", so both booleans and texts work. Any other
    // value leaves the filter as it is.
    const QString text = value.toString();
    if (text == u"true")
        m_filters.mapped = true;
    else if (text == u"false")
        m_filters.mapped = false;
    else
        return;
    // No page is fetched here; the preset takes effect with the next request.
    emit filtersChanged();
}

void LabTestsScreenState::chooseQuickMapping(const QString &value)
{
    LabTestFilterValues next = m_filters;
    if (value == u"true")
        next.mapped = true;
    else if (value == u"false")
        next.mapped = false;
    else
        next.mapped.reset();
    // The filter count is not renewed because countFilters() leaves the mapping out.
    setFilters(next, false);
    fetchPage(true);
}

void LabTestsScreenState::openFilterModal()
{
    showFilterPanel(QPointer<LabTestsScreenState>(this), m_filters);
}

QCoro::Task<> LabTestsScreenState::showFilterPanel(
    QPointer<LabTestsScreenState> self, LabTestFilterValues current)
{
    // The screen is used without a check here because the coroutine has not been suspended yet.
    auto showing = FilterAdaptive::show(self->view(),
        PresentedContent::ofView(
            QStringLiteral("LabTestFilter"), {{"initial", QVariant::fromValue(current)}}));
    const std::optional<QVariant> applied = co_await std::move(showing);
    // Closed without "Apply": nothing changes.
    if (!self || !applied || !applied->canConvert<LabTestFilterValues>())
        co_return;
    self->applyFilters(applied->value<LabTestFilterValues>());
}

void LabTestsScreenState::applyFilters(const LabTestFilterValues &values)
{
    // Queued so that the change runs from the event loop, after the coroutine that delivered the
    // values has returned. The call is dropped if the screen is destroyed first, and the values
    // are captured by copy.
    QMetaObject::invokeMethod(
        this,
        [this, values] {
            setFilters(values, true);
            fetchPage(true);
        },
        Qt::QueuedConnection);
}

void LabTestsScreenState::removeChip(const QString &kind, const QString &value)
{
    LabTestFilterValues next = m_filters;
    if (kind == u"mapped") {
        next.mapped.reset();
    } else if (kind == u"department") {
        next.department.reset();
    } else if (kind == u"serviceType") {
        // An unknown type name removes nothing, though the list is still fetched again.
        if (const auto type = CatalogueOptions::serviceTypeOf(value))
            next.serviceTypes.removeAll(*type);
    } else {
        // An unknown kind changes nothing and fetches nothing.
        return;
    }
    setFilters(next, true);
    fetchPage(true);
}

void LabTestsScreenState::clearFilters()
{
    // Starts from the current filters so that the sort field and order survive the reset.
    LabTestFilterValues next = m_filters;
    next.mapped.reset();
    next.department.reset();
    next.serviceTypes.clear();
    setFilters(next, true);
    fetchPage(true);
}

void LabTestsScreenState::clearSearchAndMapping()
{
    // The search and the mapping are both reset before the fetch, so one request covers the two.
    // The department, service types and sorting stay.
    dropSearch();
    emit searchChanged();
    LabTestFilterValues next = m_filters;
    next.mapped.reset();
    setFilters(next, true);
    fetchPage(true);
}

void LabTestsScreenState::openBulkMapping()
{
    // Keeps a second tap from pushing the page twice.
    if (m_bulkOpen)
        return;
    pushBulkMapping(QPointer<LabTestsScreenState>(this));
}

QCoro::Task<> LabTestsScreenState::pushBulkMapping(QPointer<LabTestsScreenState> self)
{
    // Raised before the first wait; the coroutine runs up to that point within openBulkMapping(),
    // so the next tap already sees it.
    self->m_bulkOpen = true;
    // The action is a child of the screen and is deleted with it, hence the guarded pointer and
    // the check before deleteLater().
    QPointer<PageAction> reload = new PageAction(
        [self] {
            if (self)
                self->fetchPage(true);
        },
        self.data());
    auto pushing = Router::instance()->pushPage(QStringLiteral("BulkMappingScreen"),
        {{QStringLiteral("labId"), self->m_labId}, {QStringLiteral("completion"), reload->handle()}});
    co_await std::move(pushing);
    if (reload)
        reload->deleteLater();
    if (self)
        self->m_bulkOpen = false;
}

// The result points into the loaded rows, so it must be used before the list changes. Null means
// that no loaded row has the id.
const LabTestList *LabTestsScreenState::rowOf(const QString &testId) const
{
    for (const LabTestList &row : tests())
        if (row->id == testId)
            return &row;
    return nullptr;
}

void LabTestsScreenState::openTest(const QString &testId)
{
    // Without "FACILITY:VIEW" a tap opens nothing.
    if (!holds("FACILITY:VIEW") || !rowOf(testId))
        return;
    Router::instance()->push(QStringLiteral("/labs/") + apipath::segment(m_labId) + QStringLiteral("/tests/")
        + apipath::segment(testId));
}

// The dialog box is still empty when the setup is built, because the request needs the setup
// first. openForm() fills it afterwards, and the submit action reads it only on save.
std::optional<LabTestFormSetup> LabTestsScreenState::formSetup(
    const QString &testId, std::shared_ptr<QPointer<PresentationRequest>> dialog)
{
    const LabTestList *row = rowOf(testId);
    if (!row)
        return std::nullopt;
    QPointer<LabTestsScreenState> self(this);
    // A plain function that passes copies on to a static coroutine, so the running save does not
    // depend on these captures or on the form staying alive. The row is copied as well.
    return LabTestFormSetup{*row, m_labId, (*row)->mapping, [self, testId, dialog](Json body) {
                                return submitMapping(self, testId, dialog, std::move(body));
                            }};
}

void LabTestsScreenState::openForm(const QString &testId)
{
    // Shared between this function and the submit action, so that the pointer stored below reaches
    // the action.
    auto dialog = std::make_shared<QPointer<PresentationRequest>>();
    const std::optional<LabTestFormSetup> setup = formSetup(testId, dialog);
    if (!setup)
        return;
    // Its own close, "Cancel" and "Close" buttons, Escape and back close the form, a tap outside
    // does not.
    PresentationRequest *request = PresentationRequest::ownView(
        QStringLiteral("LabTestForm"), {{QStringLiteral("setup"), QVariant::fromValue(*setup)}});
    *dialog = request;
    WidgetHelper::present(request, view());
}

QCoro::Task<> LabTestsScreenState::submitMapping(QPointer<LabTestsScreenState> self, QString testId,
    std::shared_ptr<QPointer<PresentationRequest>> dialog, Json body)
{
    // The screen may have gone while the form was open.
    if (!self)
        co_return;
    // The page's own ids replace those the form put into the body.
    body["labId"] = self->m_labId.toStdString();
    body["testId"] = testId.toStdString();
    auto updating = updateMapping(self, std::move(body));
    const bool saved = co_await std::move(updating);
    // The dialog is answered only after a successful save; a failed one leaves the form open with
    // its entries. The user may also have closed it during the call, which leaves the inner
    // pointer null.
    if (saved && dialog && *dialog)
        (*dialog)->answer(true);
}

QCoro::Task<bool> LabTestsScreenState::updateMapping(QPointer<LabTestsScreenState> self, Json body)
{
    // The lambda moves its body out, which needs mutable and makes it good for a single call.
    return runMappingCall(
        std::move(self),
        [body = std::move(body)](CatalogApi &api) mutable {
            return api.mapLabTest(std::move(body));
        },
        true);
}

QCoro::Task<bool> LabTestsScreenState::runMappingCall(
    QPointer<LabTestsScreenState> self, MappingCall call, bool logFailure)
{
    std::optional<ApiResponse<Json>> answer;
    QString failure;
    // Covers both starting the call and waiting for it. The failure text is only kept here and
    // shown after the screen has been checked.
    try {
        // Declared inside the coroutine so that it outlives the wait on the call that uses it.
        CatalogApi api;
        auto running = call(api);
        answer = co_await std::move(running);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return false;
    // No answer means the call threw. An answer without success is a refusal, shown with the
    // message it carries.
    if (!answer) {
        if (logFailure)
            qWarning().noquote() << "Error in mapping:" << failure;
        self->showMessage(QStringLiteral("An error occurred: ") + failure, false);
        co_return false;
    }
    if (!answer->success) {
        self->showMessage(answer->message, false);
        co_return false;
    }
    // Fetches the list again so the rows show the mapping as it now stands.
    self->fetchPage(true);
    self->showMessage(answer->message, true);
    co_return true;
}

void LabTestsScreenState::toggleMapping(const QString &testId)
{
    toggle(QPointer<LabTestsScreenState>(this), testId);
}

QCoro::Task<bool> LabTestsScreenState::toggle(QPointer<LabTestsScreenState> self, QString testId)
{
    // Copied before the pointer is moved into the call below.
    const QString labId = self->m_labId;
    // This function is no coroutine itself and returns the task directly, so its locals end here
    // and the lambda has to own both ids.
    return runMappingCall(std::move(self), [labId, testId = std::move(testId)](CatalogApi &api) {
        return api.toggleLabTestMapping(labId, testId);
    });
}

void LabTestsScreenState::deleteMapping(const QString &testId)
{
    confirmDelete(QPointer<LabTestsScreenState>(this), testId);
}

QCoro::Task<> LabTestsScreenState::confirmDelete(QPointer<LabTestsScreenState> self, QString testId)
{
    auto asking = WidgetHelper::confirmAction(self->view(), QStringLiteral("Remove Mapping"),
        QStringLiteral("Are you sure you want to remove this mapping?"));
    const std::optional<bool> yes = co_await std::move(asking);
    // Dismissing the dialog counts as no.
    if (!self || yes != true)
        co_return;
    auto removing = remove(self, testId);
    co_await std::move(removing);
}

QCoro::Task<bool> LabTestsScreenState::remove(QPointer<LabTestsScreenState> self, QString testId)
{
    const QString labId = self->m_labId;
    return runMappingCall(std::move(self), [labId, testId = std::move(testId)](CatalogApi &api) {
        return api.deleteLabTestMapping(labId, testId);
    });
}

void LabTestsScreenState::setFilters(const LabTestFilterValues &values, bool recount)
{
    m_filters = values;
    // Done before the signal so that its handlers see the new count.
    if (recount)
        recountFilters();
    emit filtersChanged();
}

int LabTestsScreenState::countFilters() const
{
    // Counts kinds of filter, not values: a department, three service types and a sort field make
    // 3. The mapping state is not included.
    return (m_filters.department ? 1 : 0) + (m_filters.serviceTypes.isEmpty() ? 0 : 1)
        + (m_filters.sortField ? 1 : 0);
}

void LabTestsScreenState::refreshCards()
{
    m_rows.refreshRows();
}

QCoro::Task<ListScreenState::Page> LabTestsScreenState::requestPage()
{
    // Built at the time of the request, so it carries the current filters, query and page number.
    Json body = searchBody();
    CatalogApi api;
    auto call = api.getLabTests(std::move(body));
    co_return co_await std::move(call);
}

} // namespace halvo
