/*
 * Fetches the dashboard of one lab and derives from it the header texts, the logo, the status and
 * the list of views the page hosts. Loading waits for both start() and setShown(true), in either
 * order, and fetches nothing while the lab id is empty. fetch() stores the answer or the failure
 * and then emits its signals; the getters keep no results of their own but work from m_dashboard
 * on each call. A refresh runs the same fetch with m_refreshing set, which leaves the loading
 * state alone.
 */
#include "labs/singlelabscreenstate.h"

#include "backend/accessproviders.h"
#include "backend/api/dashboardapi.h"
#include "backend/apiservice.h"
#include "backend/auth/authservice.h"
#include "backend/navigator.h"
#include "backend/providercontainer.h"
#include "shell/common/failuretext.h"
#include "shell/common/widthclass.h"
#include "shell/routing/router.h"
#include "shell/theme/colorhelper.h"
#include "shell/theme/themecontroller.h"

#include <QDebug>

namespace halvo {

using namespace dashboard;

namespace {

const QString kAvailabilityCard = QStringLiteral("LabAvailabilityCard");

struct RoleTitle {
    const char *code;
    const char *title;
};

// The codes are matched exactly, including case. A role without a row here is shown by its code.
constexpr RoleTitle roleTitles[] = {
    {"PROVIDER", "Provider Dashboard"},
    {"LAB_ADMIN", "Lab Administrator"},
    {"LAB_ASSISTANT", "Lab Assistant"},
    {"PHLEBOTOMIST", "Phlebotomist"},
    {"FIELD_TECHNICIAN", "Field Technician"},
    {"PATHOLOGIST", "Pathologist"},
    {"RADIOLOGIST", "Radiologist"},
    {"CARDIOLOGIST", "Cardiologist"},
    {"NEUROLOGIST", "Neurologist"},
    {"PULMONOLOGIST", "Pulmonologist"},
    {"GASTROENTEROLOGIST", "Gastroenterologist"},
};

// The data is copied into the variant, so a choice stays valid after m_dashboard is replaced. T
// has to be a type Qt's meta-type system can hold.
template <class T> RoleDashboardChoice choice(const T &data, const char *view, bool card, const char *title)
{
    return {QString::fromLatin1(view), card, QVariant::fromValue(data), QString::fromLatin1(title)};
}

} // namespace

SingleLabScreenState::SingleLabScreenState(QObject *parent)
    : SingleLabScreenState(ProviderContainer::instance(), Router::instance(), parent)
{
}

// Both pointers may be null. Without a container signedIn() is false, which keeps settledArea() at
// Loading, and showsBack() is false; without a navigator handleBack() does nothing.
SingleLabScreenState::SingleLabScreenState(
    ProviderContainer *container, Navigator *navigator, QObject *parent)
    : ScreenState(parent)
    , m_container(container)
    , m_navigator(navigator)
{
    // The dashboard counts the orders, visits and settlements of the lab under the lab's own record.
    followChanges({ChangeNotes::Kind::Lab, ChangeNotes::Kind::Order, ChangeNotes::Kind::Visit,
        ChangeNotes::Kind::Settlement});
    if (m_container) {
        // The connections to the container's objects are kept in m_watches so that the destructor
        // can cut them itself.
        m_watches.append(connect(m_container->read(authStateProvider), &StateSignals::changed, this,
            &SingleLabScreenState::statusChanged));
        m_watches.append(connect(m_container->read(accessDescriptorProvider), &AsyncState::changed, this,
            &SingleLabScreenState::navigationChanged));
    }
    // statusColor() takes its colours from the current theme, so a theme change has to make the
    // content be read again.
    connect(
        ThemeController::instance(), &ThemeController::changed, this, &SingleLabScreenState::contentChanged);
    connect(this, &ViewState::mediaChanged, this, &SingleLabScreenState::followMedia);
}

SingleLabScreenState::~SingleLabScreenState()
{
    // The connections are cut while the object is still whole. QObject's own destructor would do
    // it after the members of this class are gone.
    for (const QMetaObject::Connection &c : std::as_const(m_watches))
        disconnect(c);
}

void SingleLabScreenState::setLabId(const QString &labId)
{
    if (labId == m_labId)
        return;
    // Setting the id starts no fetch; firstLoad() reads it later, so it should be set before the
    // page is both ready and shown. The content is announced as well because views() hands the id
    // to the dashboard view.
    m_labId = labId;
    emit labIdChanged();
    emit contentChanged();
}

void SingleLabScreenState::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownChanged();
    // Each change to shown leads to load() again once start() has run; a change to hidden stops in
    // maybeStart().
    maybeStart();
}

void SingleLabScreenState::followMedia()
{
    // A width of 0 (a page area not laid out yet) keeps the views (rebuilding them would load the
    // availability card again).
    const double width = mediaWidth();
    if (width <= 0 || qFuzzyCompare(width, m_width))
        return;
    // Both flags are taken before m_width is overwritten, since desktop() and tablet() read that
    // member. Taken afterwards they would equal the new ones and the rebuild would never be
    // announced.
    const bool wasDesktop = desktop();
    const bool wasTablet = tablet();
    m_width = width;
    emit layoutChanged();
    // The dashboards are built with the flags.
    if (wasDesktop != desktop() || wasTablet != tablet())
        emit contentChanged();
}

// Reads m_width, the last width above 0 that was accepted, and not mediaWidth(), so the flags hold
// while the page area has no layout.
bool SingleLabScreenState::desktop() const
{
    return widthClassOf(m_width) == WidthClass::Desktop;
}

bool SingleLabScreenState::tablet() const
{
    return widthClassOf(m_width) == WidthClass::Tablet;
}

bool SingleLabScreenState::signedIn() const
{
    return m_container && m_container->read(authStateProvider)->state().has_value();
}

ScreenState::ContentArea SingleLabScreenState::settledArea() const
{
    // The order of the tests decides. Being signed out or loading comes before an error, and an
    // error comes before a dashboard kept from an earlier fetch.
    if (!signedIn() || loading())
        return ContentArea::Loading;
    if (hasError())
        return ContentArea::Error;
    if (!m_dashboard)
        return ContentArea::Empty;
    return ContentArea::Content;
}

QString SingleLabScreenState::labName() const
{
    return m_dashboard ? (*m_dashboard)->labName : QString();
}

QString SingleLabScreenState::labInitial() const
{
    const QString name = labName();
    if (name.isEmpty())
        return {};
    // The first character, a surrogate pair kept whole.
    const qsizetype length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(length).toUpper();
}

bool SingleLabScreenState::hasLogo() const
{
    return m_dashboard && (*m_dashboard)->labInfo->logoUrl && !(*m_dashboard)->labInfo->logoUrl->isEmpty();
}

QUrl SingleLabScreenState::logoUrl() const
{
    // hasLogo() has already checked the dashboard and the optional address, so both dereferences
    // are valid here.
    return hasLogo() ? QUrl(*(*m_dashboard)->labInfo->logoUrl) : QUrl();
}

QString SingleLabScreenState::roleTitle() const
{
    return _getRoleDisplayName(m_dashboard ? (*m_dashboard)->userRole : QString());
}

// The comparison ignores case, so "active" counts as "ACTIVE". Before a dashboard has arrived this
// is false, and the label and the colour are then those of an inactive lab.
bool SingleLabScreenState::statusActive() const
{
    return m_dashboard && (*m_dashboard)->labInfo->status.toUpper() == QLatin1String("ACTIVE");
}

QString SingleLabScreenState::statusLabel() const
{
    return statusActive() ? QStringLiteral("Active") : QStringLiteral("Inactive");
}

QColor SingleLabScreenState::statusColor() const
{
    const SemanticColors &colors = ColorHelper::getSafeSemanticColors(ThemeController::instance()->current());
    return statusActive() ? colors.success : colors.warning;
}

QString SingleLabScreenState::address() const
{
    return m_dashboard ? (*m_dashboard)->labInfo->address : QString();
}

QString SingleLabScreenState::phone() const
{
    return m_dashboard ? (*m_dashboard)->labInfo->phone : QString();
}

QString SingleLabScreenState::_getRoleDisplayName(const QString &role)
{
    for (const RoleTitle &row : roleTitles)
        if (role == QLatin1String(row.code))
            return QString::fromLatin1(row.title);
    return role;
}

QString SingleLabScreenState::roleDisplayName(const QString &role)
{
    return _getRoleDisplayName(role);
}

// The view is picked by the type of data the answer carries, not by its userRole text. The flag in
// each choice says whether the availability card goes above the view, which is so for lab
// assistants and lab administrators. Without a dashboard, or with data of another type, the view
// name stays empty, and the callers test for that.
RoleDashboardChoice SingleLabScreenState::_buildRoleDashboard(bool, bool) const
{
    if (!m_dashboard)
        return {};
    const LabDashboardResponse &answer = *m_dashboard;
    if (const auto *data = answer.dashboardAs<ClinicianDashboardData>())
        return choice(*data, "ClinicianDashboard", false, "Clinician Dashboard");
    if (const auto *data = answer.dashboardAs<FieldTechnicianDashboardData>())
        return choice(*data, "FieldTechnicianDashboard", false, "Field Technician Dashboard");
    if (const auto *data = answer.dashboardAs<PhlebotomistDashboardData>())
        return choice(*data, "PhlebotomistDashboardRevamped", false, "Phlebotomist Dashboard");
    if (const auto *data = answer.dashboardAs<LabAssistantDashboardData>())
        return choice(*data, "LabAssistantDashboardRevamped", true, "Lab Assistant Dashboard");
    if (const auto *data = answer.dashboardAs<LabAdminDashboardData>())
        return choice(*data, "LabAdminDashboardRevamped", true, "Lab Administrator Dashboard");
    return {};
}

RoleDashboardChoice SingleLabScreenState::buildRoleDashboard(bool isDesktop, bool isTablet) const
{
    return _buildRoleDashboard(isDesktop, isTablet);
}

bool SingleLabScreenState::dashboardUnavailable() const
{
    // An empty view name alone would also be true before the first answer, so the dashboard is
    // tested too.
    return m_dashboard && _buildRoleDashboard(desktop(), tablet()).view.isEmpty();
}

QString SingleLabScreenState::dashboardView() const
{
    return _buildRoleDashboard(desktop(), tablet()).view;
}

bool SingleLabScreenState::showsAvailabilityCard() const
{
    return _buildRoleDashboard(desktop(), tablet()).availabilityCard;
}

QList<LabPageView> SingleLabScreenState::views() const
{
    const RoleDashboardChoice chosen = _buildRoleDashboard(desktop(), tablet());
    // A view name is set only when there is a dashboard, so past this test m_dashboard can be
    // dereferenced.
    if (chosen.view.isEmpty())
        return {};
    QList<LabPageView> out;
    // The card is appended first and so comes first in the list. For a lab administrator the list
    // has two entries, for a phlebotomist one.
    if (chosen.availabilityCard)
        out.append(LabPageView::of(kAvailabilityCard,
            {{QStringLiteral("labId"), (*m_dashboard)->labId}, {QStringLiteral("slim"), true}},
            QStringLiteral("Lab Availability")));
    // The screen's media object is passed as a plain QObject pointer, which QML can bind to. The
    // two width flags are fixed values, which is why followMedia() announces the content when one
    // of them changes.
    out.append(LabPageView::of(chosen.view,
        {{QStringLiteral("data"), chosen.data}, {QStringLiteral("labId"), m_labId},
            {QStringLiteral("isDesktop"), desktop()}, {QStringLiteral("isTablet"), tablet()},
            {QStringLiteral("media"), QVariant::fromValue<QObject *>(media())}},
        chosen.title));
    return out;
}

QVariantList SingleLabScreenState::pageViews() const
{
    QVariantList out;
    for (const LabPageView &view : views())
        out.append(QVariant::fromValue(view));
    return out;
}

bool SingleLabScreenState::showsBack() const
{
    if (!m_container)
        return false;
    const AccessDescriptorHolder *holder = m_container->read(accessDescriptorProvider);
    // The descriptor may still be pending, or have come without a value; each level is checked
    // before it is dereferenced, and the back button stays hidden until then.
    if (!holder->hasValue() || !holder->value() || !*holder->value())
        return false;
    for (const NavItem &item : (**holder->value())->navigation)
        if (item->route == QLatin1String("/dashboard"))
            return true;
    return false;
}

void SingleLabScreenState::start()
{
    m_ready = true;
    maybeStart();
}

void SingleLabScreenState::maybeStart()
{
    // start() and setShown() both end here, and whichever comes second finds both flags set and
    // begins the load.
    if (m_ready && m_shown)
        load();
}

void SingleLabScreenState::firstLoad()
{
    if (!m_labId.isEmpty())
        _fetchDashboardData();
}

void SingleLabScreenState::_fetchDashboardData()
{
    // The returned task is not kept; the coroutine runs on by itself and may outlive this page,
    // hence the guarded pointer.
    fetch(QPointer<SingleLabScreenState>(this));
}

void SingleLabScreenState::fetchDashboardData()
{
    _fetchDashboardData();
}

void SingleLabScreenState::_refreshData()
{
    refresh(QPointer<SingleLabScreenState>(this));
}

void SingleLabScreenState::refreshData()
{
    _refreshData();
}

QCoro::Task<> SingleLabScreenState::refresh(QPointer<SingleLabScreenState> self)
{
    // The flag has to be set before fetch() is called, because fetch() reads it in its first step.
    // self needs no test yet, as the caller has just passed this.
    self->m_refreshing = true;
    emit self->statusChanged();
    auto fetching = fetch(self);
    co_await std::move(fetching);
    if (!self)
        co_return;
    // fetch() turns a failed request into stored error text instead of throwing it on, so a
    // failure also gets here and ends the refresh.
    self->m_refreshing = false;
    emit self->statusChanged();
}

QCoro::Task<> SingleLabScreenState::fetch(QPointer<SingleLabScreenState> self)
{
    // During a refresh the loading flag and the earlier error are left as they are, so a dashboard
    // on screen stays there until the answer comes.
    if (!self->m_refreshing) {
        self->setLoading(true);
        self->setError(std::nullopt);
        emit self->statusChanged();
    }
    const QString labId = self->m_labId;
    std::optional<LabDashboardResponse> answer;
    QString failure;
    try {
        DashboardApi api;
        auto call = api.getLabDashboardData(labId);
        answer.emplace(co_await std::move(call));
    } catch (const std::exception &e) {
        // Only the text is taken in the handler. The members are touched after the test of self
        // below, since the page may be gone once the wait ends.
        failure = FailureText::exception(e);
    }
    if (!self)
        co_return;
    if (answer) {
        // The dashboard, the loading flag and the error are all settled before the first signal,
        // so a slot that reads settledArea() sees the finished state.
        self->m_dashboard = std::move(answer);
        self->setLoading(false);
        self->setError(std::nullopt);
        self->m_revealed = true;
        emit self->contentChanged();
        emit self->statusChanged();
        co_return;
    }
    qWarning().noquote() << "Error loading the lab dashboard:" << failure;
    // The error is set before loading ends; the other way round there would be a moment with
    // neither, which settledArea() reads as Empty or Content. m_dashboard keeps an earlier answer.
    self->setError(failure);
    self->setLoading(false);
    emit self->statusChanged();
    self->_showErrorSnackBar();
}

void SingleLabScreenState::_showErrorSnackBar()
{
    // A page kept beneath another one stays silent.
    if (!m_shown)
        return;
    showMessage(errorSnackText(), false);
}

void SingleLabScreenState::handleBack()
{
    if (!m_navigator)
        return;
    // A page opened directly has nothing beneath it to return to, so it goes to the dashboard
    // instead.
    if (m_navigator->canPop())
        m_navigator->pop();
    else
        m_navigator->go(QStringLiteral("/dashboard"));
}

} // namespace halvo
