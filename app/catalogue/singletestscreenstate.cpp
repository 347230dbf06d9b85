/*
 * Holds one lab test and derives the page's models from it. The header, tab contents, parameter
 * and FAQ rows are computed at each read, so a change of theme, width, capabilities or display
 * configuration only has to emit a signal. Loads run as coroutines that hold the page through a
 * QPointer and check it after waiting. Switching or saving the mapping goes through
 * sendAndReload(), which shows the answer's message and, on success, loads the test again.
 * Analytics come from a timer and a sample, apart from the test's own load.
 */
#include "catalogue/singletestscreenstate.h"

#include "catalogue/labtestformstate.h"

#include "backend/api/catalogapi.h"
#include "backend/capabilities/capabilityservice.h"
#include "shell/common/failuretext.h"
#include "shell/common/floatingmessage.h"
#include "shell/common/uiconfigresolver.h"
#include "shell/common/variantlist.h"
#include "shell/feedback/widgethelper.h"
#include "shell/theme/themecontroller.h"

#include <QDebug>

namespace halvo {

namespace {

using Json = nlohmann::ordered_json;

// Read anew at each call, so models built after a theme change use the new one.
const ThemeData &theme()
{
    return ThemeController::instance()->current();
}

// The catalogue row that the mapping form is opened with.
LabTestList rowOf(const LabTest &test)
{
    LabTestListFields row;
    row.id = test->id;
    row.category = test->category;
    row.parentId = test->parentId;
    row.name = test->name;
    row.aliases = test->aliases;
    // An unset flag becomes false in the row.
    row.availableSeparately = test->availableSeparately.value_or(false);
    row.specimenRequired = test->specimenRequired.value_or(false);
    row.fastingRequired = test->fastingRequired.value_or(false);
    row.appointmentRequired = test->appointmentRequired.value_or(false);
    row.status = test->status;
    row.department = test->department;
    row.mapping = test->mapping;
    row.iconFamily = test->iconFamily;
    row.iconName = test->iconName;
    row.serviceTypes = test->serviceTypes;
    return LabTestList(std::move(row));
}

} // namespace

SingleTestScreenState::SingleTestScreenState(QObject *parent)
    : ScreenState(parent)
{
    m_analyticsTimer.setSingleShot(true);
    m_analyticsTimer.setInterval(analyticsDelayMs);
    connect(&m_analyticsTimer, &QTimer::timeout, this, &SingleTestScreenState::takeAnalytics);
    connect(this, &ViewState::mediaChanged, this, [this] {
        // Media changes that leave the width as it was stop here, which spares the bindings a
        // needless recalculation.
        if (qFuzzyCompare(mediaWidth(), m_width))
            return;
        m_width = mediaWidth();
        emit layoutChanged();
        emit contentChanged();
        emit analyticsChanged();
    });
    connect(ThemeController::instance(), &ThemeController::changed, this, [this] {
        emit contentChanged();
        emit analyticsChanged();
    });
    if (ProviderContainer *container = ProviderContainer::instance()) {
        // The controls follow the user's capabilities; the colours the display configuration.
        connect(container->read(capabilityAuthorizerProvider), &StateSignals::changed, this,
            &SingleTestScreenState::contentChanged);
        connect(container->read(uiConfigResolverProvider), &StateSignals::changed, this,
            &SingleTestScreenState::contentChanged);
    }
}

void SingleTestScreenState::setLabId(const QString &labId)
{
    if (labId == m_labId)
        return;
    m_labId = labId;
    emit viewChanged();
}

void SingleTestScreenState::setTestId(const QString &testId)
{
    if (testId == m_testId)
        return;
    m_testId = testId;
    emit viewChanged();
}

// False as well while there is no provider container.
bool SingleTestScreenState::canUpdate() const
{
    ProviderContainer *container = ProviderContainer::instance();
    return container
        && container->read(capabilityAuthorizerProvider)
               ->state()
               .hasCapability(QStringLiteral("FACILITY:UPDATE"));
}

ScreenState::ContentArea SingleTestScreenState::settledArea() const
{
    // The order decides: a running load comes before a held test, and a held test before an error.
    // Empty is left for a finished load with neither a test nor an error.
    if (loading())
        return ContentArea::Loading;
    if (m_test)
        return ContentArea::Content;
    return hasError() ? ContentArea::Error : ContentArea::Empty;
}

QVariantList SingleTestScreenState::tabList() const
{
    return variantList(m_tabs);
}

void SingleTestScreenState::setCurrentTab(int index)
{
    // With three tabs, 0 to 2 are accepted; other indexes and the current one change nothing and
    // emit nothing.
    if (index < 0 || index >= m_tabs.size() || index == m_currentTab)
        return;
    m_currentTab = index;
    emit currentTabChanged();
}

TestHeaderModel SingleTestScreenState::header() const
{
    return m_test ? TestPageRules::header(*m_test, currentUIConfigResolver(), theme(), desktop(), canUpdate())
                  : TestHeaderModel();
}

MappingTabModel SingleTestScreenState::mappingTab() const
{
    return m_test ? TestPageRules::mapping(*m_test, currentUIConfigResolver(), theme(), canUpdate())
                  : MappingTabModel();
}

OverviewTabModel SingleTestScreenState::overviewTab() const
{
    return m_test ? TestPageRules::overview(*m_test, theme(), desktop(), tablet()) : OverviewTabModel();
}

AnalyticsTabModel SingleTestScreenState::analyticsTab() const
{
    // Unlike the other models, this one does not depend on a loaded test.
    return TestPageRules::analytics(m_analytics, theme(), desktop());
}

QVariantList SingleTestScreenState::parameterList() const
{
    return m_test ? variantList(TestPageRules::parameterRows((*m_test)->parameters)) : QVariantList();
}

QVariantList SingleTestScreenState::faqList() const
{
    return m_test ? variantList(TestPageRules::faqRows((*m_test)->faq)) : QVariantList();
}

void SingleTestScreenState::firstLoad()
{
    // Without a test identifier nothing loads: "Test not found".
    if (m_testId.isEmpty())
        return;
    _fetchTestDetails();
    _fetchTestAnalytics();
}

void SingleTestScreenState::reload()
{
    // Neither call waits for the other, so the analytics delay runs while the details are still
    // being fetched.
    _fetchTestDetails();
    _fetchTestAnalytics();
}

void SingleTestScreenState::pullRefresh()
{
    pullThenAnalytics(QPointer<SingleTestScreenState>(this));
}

// Here the analytics delay starts only once the details call has ended, whether it brought a test
// or failed, since fetchDetails() catches the call's exceptions itself.
QCoro::Task<> SingleTestScreenState::pullThenAnalytics(QPointer<SingleTestScreenState> self)
{
    auto loading = fetchDetails(self);
    co_await std::move(loading);
    if (self)
        self->_fetchTestAnalytics();
}

void SingleTestScreenState::_fetchTestDetails()
{
    fetchDetails(QPointer<SingleTestScreenState>(this));
}

// Without a held test, a failure's text has one of three sources: the exception's text when no
// answer came, a fixed reason when the answer claims success but carries no data, or the server's
// own message.
QCoro::Task<> SingleTestScreenState::fetchDetails(QPointer<SingleTestScreenState> self)
{
    // Loads can overlap, for example a pull during the reload that follows a saved mapping. With
    // two running, the first to end takes the count from 2 to 1 and the page stays loading; only 0
    // clears it.
    ++self->m_loadsRunning;
    self->setLoading(true);
    emit self->statusChanged();
    // These copies live in the coroutine's frame, so the call's arguments outlast the page if it
    // closes meanwhile.
    const QString labId = self->m_labId;
    const QString testId = self->m_testId;
    std::optional<ApiResponse<LabTest>> answer;
    QString failure;
    try {
        CatalogApi api;
        auto call = api.getLabTest(labId, testId);
        answer = co_await std::move(call);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
        qWarning().noquote() << "Error fetching test details:" << failure;
    }
    if (!self)
        co_return;
    // The test is stored before the tabs are set up, because _setupTabs() builds them from m_test.
    if (answer && answer->success && answer->data) {
        self->m_test = answer->data;
        self->setError(std::nullopt);
        self->_setupTabs();
        self->m_revealed = true;
    } else if (!self->m_test) {
        // No test came: "Test not found" when the server has none of that id, else the error
        // view with its retry (a failed reload keeps the test held).
        if (answer && answer->status == 404)
            self->setError(std::nullopt);
        else
            self->setError(!answer ? failure : answer->success ? wrongShapeReason() : answer->message);
    }
    --self->m_loadsRunning;
    self->setLoading(self->m_loadsRunning > 0);
    emit self->statusChanged();
}

// Every successful load returns the page to the first tab, including the one after a mapping
// change. The tab signal goes out even if the index was already 0, as the tabs themselves may
// differ.
void SingleTestScreenState::_setupTabs()
{
    m_tabs = TestPageRules::tabs(m_test);
    m_currentTab = 0;
    emit contentChanged();
    emit currentTabChanged();
}

void SingleTestScreenState::_fetchTestAnalytics()
{
    // No request: the sample is taken once the wait is over.
    m_analyticsTimer.start();
    emit analyticsChanged();
}

void SingleTestScreenState::takeAnalytics()
{
    // The sample is taken without the test's identifier.
    m_analytics = TestAnalyticsMock::getMockAnalytics();
    emit analyticsChanged();
}

void SingleTestScreenState::_toggleMapping()
{
    toggle(QPointer<SingleTestScreenState>(this));
}

void SingleTestScreenState::toggleMapping()
{
    _toggleMapping();
}

QCoro::Task<bool> SingleTestScreenState::toggle(QPointer<SingleTestScreenState> self)
{
    // A test without a mapping has nothing to switch: the result is false, with no request and no
    // message. Reading self unchecked relies on the caller passing a live page, as the task runs
    // straight away up to its first wait.
    if (!self->m_test || !(*self->m_test)->mapping)
        co_return false;
    const QString labId = self->m_labId;
    // The route takes the test's identifier, not the mapping's.
    const QString testId = (*self->m_test)->id;
    auto sending = sendAndReload(self, [labId, testId](CatalogApi &api) {
        return api.toggleLabTestMapping(labId, testId);
    });
    co_return co_await std::move(sending);
}

std::optional<LabTestFormSetup> SingleTestScreenState::formSetup(
    std::shared_ptr<QPointer<PresentationRequest>> dialog)
{
    // Without a loaded test there is no row to open the form with, so _openMappingForm() stops
    // before creating a dialog.
    if (!m_test)
        return std::nullopt;
    QPointer<SingleTestScreenState> self(this);
    return LabTestFormSetup{rowOf(*m_test), m_labId, (*m_test)->mapping, [self, dialog](Json body) {
                                return submitMapping(self, dialog, std::move(body));
                            }};
}

void SingleTestScreenState::_openMappingForm()
{
    // The slot is shared because of the order of creation: the setup's submit action needs the
    // dialog, yet the dialog is built from the setup. The action captures the empty slot, which is
    // filled once the request exists.
    auto dialog = std::make_shared<QPointer<PresentationRequest>>();
    const std::optional<LabTestFormSetup> setup = formSetup(dialog);
    if (!setup)
        return;
    // A click outside the dialog closes it without saving.
    PresentationRequest *request = PresentationRequest::ownView(
        QStringLiteral("LabTestForm"), {{QStringLiteral("setup"), QVariant::fromValue(*setup)}}, true);
    *dialog = request;
    WidgetHelper::present(request, view());
}

void SingleTestScreenState::openMappingForm()
{
    _openMappingForm();
}

QCoro::Task<> SingleTestScreenState::submitMapping(
    QPointer<SingleTestScreenState> self, std::shared_ptr<QPointer<PresentationRequest>> dialog, Json body)
{
    auto saving = saveMapping(self, std::move(body));
    const bool saved = co_await std::move(saving);
    // Only a successful save answers the dialog; after a failure it stays open with the entries.
    // The inner pointer is checked because the user may have closed the dialog while the save was
    // running.
    if (saved && dialog && *dialog)
        (*dialog)->answer(true);
}

QCoro::Task<bool> SingleTestScreenState::saveMapping(QPointer<SingleTestScreenState> self, Json body)
{
    auto sending = sendAndReload(self, [body = std::move(body)](CatalogApi &api) {
        return api.mapLabTest(body);
    });
    co_return co_await std::move(sending);
}

// Returns true only when the server reports success and the page still exists. An exception shows
// its own text, a refusal the server's message, and neither starts a reload.
QCoro::Task<bool> SingleTestScreenState::sendAndReload(
    QPointer<SingleTestScreenState> self, std::function<QCoro::Task<ApiResponse<Json>>(CatalogApi &)> request)
{
    std::optional<ApiResponse<Json>> answer;
    QString failure;
    try {
        // The api object stays in scope until the wait is over, since the call was made through
        // it.
        CatalogApi api;
        auto call = request(api);
        answer = co_await std::move(call);
    } catch (const std::exception &e) {
        failure = FailureText::occurred(e);
    }
    if (!self)
        co_return false;
    if (!answer) {
        self->showMessage(failure, false);
        co_return false;
    }
    self->showMessage(answer->message, answer->success);
    if (answer->success) {
        ChangeNotes::publish(
            ChangeNotes::Kind::LabTest, self->m_test ? (*self->m_test)->id : QString(), {}, self);
        // Not waited for: the result is returned while the reload may still be running, so a saved
        // form can close before the fresh test arrives.
        self->_fetchTestDetails();
    }
    co_return answer->success;
}

} // namespace halvo
