/*
 * Runs the order list screen of one lab: it holds the filters, builds the search for each page and
 * checks the view capability before loading. Filters from the URL, the panel or a reset land in
 * m_filters, and the last two then start the list over with _fetchLabOrders(true). Orders that
 * change are patched into their row, through takeUpdatedOrder() for those handed to this screen
 * and takeChange() for those written elsewhere. A load refused for lack of access is remembered
 * and tried again when the capabilities change.
 */
#include "orders/list/labordersscreenstate.h"

#include "backend/api/laborderapi.h"
#include "backend/apipath.h"
#include "backend/auth/authservice.h"
#include "backend/capabilities/capabilityhelper.h"
#include "backend/capabilities/capabilityservice.h"
#include "backend/http/httplog.h"
#include "backend/providercontainer.h"
#include "orders/orderlooks.h"
#include "orders/orderrecord.h"
#include "shell/feedback/filteradaptive.h"
#include "shell/feedback/widgethelper.h"
#include "shell/icons/iconhelper.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include <QDebug>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace halvo {

namespace {

// Tested by both canView() and mayLoad(), so what the page shows and what it loads depend on the
// same capability.
const QString kViewCapability = QStringLiteral("LAB_ORDR:VIEW");

// Starts as an explicit array, because a default Json value is null and an empty list would then
// not come out as [].
Json textList(const QStringList &list)
{
    Json out = Json::array();
    for (const QString &item : list)
        out.push_back(item.toStdString());
    return out;
}

// For the log only: absent prints as null, an empty list as [], and the codes A and B as [A, B].
QString listText(const std::optional<QStringList> &list)
{
    return list ? u'[' + list->join(QStringLiteral(", ")) + u']' : QStringLiteral("null");
}

template <class T> QString optionalText(const std::optional<T> &value)
{
    if (!value)
        return QStringLiteral("null");
    // Decided at compile time, since a bool cannot be returned as the text and a QString cannot be
    // tested as a flag.
    if constexpr (std::is_same_v<T, bool>)
        return *value ? QStringLiteral("true") : QStringLiteral("false");
    else
        return *value;
}

} // namespace

LabOrdersScreenState::LabOrdersScreenState(QObject *parent)
    : LabOrdersScreenState(ProviderContainer::instance(), parent)
{
}

LabOrdersScreenState::LabOrdersScreenState(ProviderContainer *container, QObject *parent)
    : ListScreenState({searchDelayMs, loadMoreDistance,
                          {.failed = QStringLiteral("Error loading orders: "), .withReason = true}},
        parent)
    , m_container(container)
    , m_rows(
          [](const LabOrderListItem &row) {
              // The view gets the LabOrderRow that a card's row property takes, not the bare list
              // item.
              return QVariant::fromValue(LabOrderRow{row});
          },
          QVariant::fromValue(LabOrderRow{}), this)
{
    // Newest orders first. URL parameters do not touch the sort, and a reset keeps whichever sort
    // is in force.
    m_filters.sortField = QStringLiteral("dateCreated");
    m_filters.sortOrder = QStringLiteral("desc");
    followChanges({ChangeNotes::Kind::Order});
    // Without a container nothing is watched, authorizer() returns a default one and mayLoad()
    // refuses every load.
    if (m_container) {
        m_watches.append(
            connect(m_container->read(capabilityAuthorizerProvider), &StateSignals::changed, this, [this] {
                emit accessChanged();
                // Capabilities that came after the page was shown: the first page is asked for now.
                if (m_waitingForAccess)
                    _fetchLabOrders();
            }));
        // A change of sign-in is only announced; unlike a capability change, it does not start a
        // load.
        m_watches.append(connect(m_container->read(authStateProvider), &StateSignals::changed, this,
            &LabOrdersScreenState::accessChanged));
    }
}

LabOrdersScreenState::~LabOrdersScreenState()
{
    // Cut here, while the members still exist. QObject's own destructor would drop the connections
    // only after they are gone, and a change in between would run the lambda on a partly destroyed
    // object.
    for (const QMetaObject::Connection &c : std::as_const(m_watches))
        disconnect(c);
}

void LabOrdersScreenState::setLabId(const QString &labId)
{
    if (labId == m_labId)
        return;
    // Setting the lab does not load anything: the id is read when searchBody() builds the next
    // request.
    m_labId = labId;
    emit labIdChanged();
}

void LabOrdersScreenState::setPageWidth(double width)
{
    // The comparison is relative, so rounding noise in the width sends no signal. Against a stored
    // width of exactly 0, any other width counts as a change.
    if (qFuzzyCompare(width, m_pageWidth))
        return;
    m_pageWidth = width;
    emit layoutChanged();
}

QString LabOrdersScreenState::searchHint() const
{
    return wide() ? QStringLiteral("Search by order ID, patient name, or tests...")
                  : QStringLiteral("Search orders...");
}

CapabilityAuthorizer LabOrdersScreenState::authorizer() const
{
    return m_container ? m_container->read(capabilityAuthorizerProvider)->state() : CapabilityAuthorizer();
}

bool LabOrdersScreenState::signedIn() const
{
    return m_container && m_container->read(authStateProvider)->state().has_value();
}

bool LabOrdersScreenState::canView() const
{
    return authorizer().hasCapability(kViewCapability);
}

QString LabOrdersScreenState::_getDynamicTitle() const
{
    const CapabilityAuthorizer held = authorizer();
    // The order of the two tests matters: someone holding both DEVICE:CALIBRATE and
    // LAB_ORDR:COLLECT_SAMPLE gets "Tasks".
    if (CapabilityHelper::hasAnyExplicit(
            held, {QStringLiteral("DEVICE:MAINTAIN"), QStringLiteral("DEVICE:CALIBRATE")}))
        return QStringLiteral("Tasks");
    if (CapabilityHelper::hasAnyExplicit(held,
            {QStringLiteral("LAB_ORDR:MARK_ENROUTE"), QStringLiteral("LAB_ORDR:COLLECT_SAMPLE"),
                QStringLiteral("LAB_ORDR:START_SAMPLE_COLLECTION")}))
        return QStringLiteral("Collections");
    return QStringLiteral("Orders");
}

QString LabOrdersScreenState::dynamicTitle() const
{
    return _getDynamicTitle();
}

bool LabOrdersScreenState::showsClearFilters() const
{
    const LabOrderFilterValues &f = m_filters;
    // Lists count only when they hold a code, the others as soon as they have a value, so
    // slaBreached set to false counts too.
    return (f.statuses && !f.statuses->isEmpty()) || (f.stages && !f.stages->isEmpty()) || f.department
        || f.serviceType || f.paymentOption || f.slaBreached || f.appointment;
}

// Tells "nothing matches" from "nothing there yet". The empty page's icon, texts and action all
// ask this method, so they cannot disagree.
bool LabOrdersScreenState::filtered() const
{
    return query() || (m_filters.statuses && !m_filters.statuses->isEmpty()) || m_filters.paymentOption
        || appliedFilterCount() > 0;
}

AppIconData LabOrdersScreenState::emptyIcon() const
{
    return filtered() ? OrderLooks::lucideGlyph(0xE4AD) : lucideIcon("shopping-bag");
}

QString LabOrdersScreenState::emptyTitle() const
{
    return filtered() ? QStringLiteral("No orders found") : QStringLiteral("No orders yet");
}

QString LabOrdersScreenState::emptyMessage() const
{
    return filtered() ? QStringLiteral("Try adjusting your search or filters.")
                      : QStringLiteral("Orders will appear here once customers place them.");
}

QString LabOrdersScreenState::emptyActionLabel() const
{
    return filtered() ? QStringLiteral("Clear filters") : QString();
}

void LabOrdersScreenState::emptyAction()
{
    // Matches emptyActionLabel(), which gives a label only when there is something to clear.
    if (filtered())
        _resetAllFilters();
}

// Takes filters from the page's URL; a key that is not there leaves its filter as it was. It
// announces the filters but does not load, so the first request must come after it.
void LabOrdersScreenState::_parseUrlParameters(const QVariantMap &query)
{
    const auto value = [&query](const char *key) -> std::optional<QString> {
        const auto it = query.constFind(QString::fromLatin1(key));
        if (it == query.constEnd())
            return std::nullopt;
        return it->toString();
    };
    // The singular key wins and is taken whole: status=A with statuses=B,C gives just A, while
    // statuses=B,C alone gives B and C.
    if (const auto status = value("status"))
        m_filters.statuses = QStringList{*status};
    else if (const auto statuses = value("statuses"))
        m_filters.statuses = statuses->split(u',');
    if (const auto stage = value("stage"))
        m_filters.stages = QStringList{*stage};
    else if (const auto stages = value("stages"))
        m_filters.stages = stages->split(u',');
    if (const auto sla = value("slaBreached")) {
        // Any text but "true", in whatever case, gives false. That is a filter of its own, for
        // orders not in breach, and not the same as no filter.
        m_filters.slaBreached = sla->toLower() == u"true";
        qInfo().noquote() << "slaBreached filter: " + optionalText(m_filters.slaBreached);
    }
    if (const auto appointment = value("appointment")) {
        // Compared in upper case, so appointment=today is accepted. A value outside the list is
        // logged and leaves the filter alone.
        const QString upper = appointment->toUpper();
        static const QStringList accepted = {QStringLiteral("UPCOMING"), QStringLiteral("TODAY"),
            QStringLiteral("COMPLETED"), QStringLiteral("PENDING")};
        if (accepted.contains(upper)) {
            m_filters.appointment = upper;
            qInfo().noquote() << "appointment filter: " + upper;
        } else {
            qInfo().noquote() << "Invalid appointment filter value: " + *appointment;
        }
    }
    qInfo().noquote() << "Parsed URL params - Statuses: " + listText(m_filters.statuses) + ", Stages: "
            + listText(m_filters.stages) + ", SLA Breached: " + optionalText(m_filters.slaBreached)
            + ", Appointment: " + optionalText(m_filters.appointment);
    emit filtersChanged();
}

int LabOrdersScreenState::countFilters() const
{
    const LabOrderFilterValues &f = m_filters;
    // Each test adds 0 or 1, so a list counts once however many codes it holds: two statuses plus
    // archived set to false make 2. The search text and the sort are not counted.
    int count = 0;
    count += f.statuses && !f.statuses->isEmpty();
    count += f.stages && !f.stages->isEmpty();
    count += f.department.has_value();
    count += f.serviceType.has_value();
    count += f.paymentOption.has_value();
    count += f.archived.has_value();
    count += f.slaBreached.has_value();
    count += f.appointment.has_value();
    return count;
}

Json LabOrdersScreenState::searchBody() const
{
    // The two sort fields are in every request, as JSON null when absent; an absent filter is left
    // out of the body altogether.
    const auto orNull = [](const std::optional<QString> &v) {
        return v ? Json(v->toStdString()) : Json(nullptr);
    };
    const LabOrderFilterValues &f = m_filters;
    // The page number is read at this moment, so the body has to be built anew for each page.
    Json body = {{"labId", m_labId.toStdString()}, {"pageNumber", paging().nextPage()},
        {"pageSize", pageSize}, {"sortOn", orNull(f.sortField)}, {"sortOrder", orNull(f.sortOrder)}};
    if (const std::optional<QString> q = query(); q && !q->isEmpty())
        body["queryString"] = q->toStdString();
    if (f.statuses && !f.statuses->isEmpty())
        body["statuses"] = textList(*f.statuses);
    if (f.stages && !f.stages->isEmpty())
        body["currentStages"] = textList(*f.stages);
    // The pairs hold pointers, so the three text filters share one test without being copied. The
    // first part of each pair is the field's name in the body.
    for (const auto &[key, value] : {std::pair{"department", &f.department},
             std::pair{"serviceType", &f.serviceType}, std::pair{"paymentOption", &f.paymentOption}})
        if (*value && !(*value)->isEmpty())
            body[key] = (*value)->toStdString();
    // Tests for presence, not truth: false must be sent as well, since it asks for the orders that
    // are not archived.
    if (f.archived)
        body["archived"] = *f.archived;
    if (f.slaBreached)
        body["slaBreached"] = *f.slaBreached;
    if (f.appointment && !f.appointment->isEmpty())
        body["appointment"] = f.appointment->toStdString();
    return body;
}

bool LabOrdersScreenState::mayLoad()
{
    CapabilityService *capabilities = m_container ? m_container->read(capabilityServiceProvider) : nullptr;
    if (!capabilities || !capabilities->hasCapability(kViewCapability)) {
        // Set only when the screen has started and shows no rows. The capability watch in the
        // constructor then asks for the first page; with rows on screen, a refusal leaves nothing
        // to catch up on.
        m_waitingForAccess = started() && rows().empty();
        return false;
    }
    // Cleared once access is there, so a later capability change does not fetch the page again.
    m_waitingForAccess = false;
    return true;
}

QString LabOrdersScreenState::totalText() const
{
    // Without a count the text is empty, so an unknown total does not read as 0.
    if (!counted())
        return QString();
    return QString::number(totalCount()) + QStringLiteral(" total orders");
}

QCoro::Task<ListScreenState::Page> LabOrdersScreenState::requestPage()
{
    // Has to be logged before it is moved into the call below. The dump is made only when the body
    // category is switched on.
    Json body = searchBody();
    // The body names patients' searches: it prints with the other bodies only.
    qCDebug(http::bodyCategory()).noquote()
        << "Fetching orders with request: " + QString::fromStdString(body.dump());
    // Both locals live in the coroutine's frame until the answer is in. A failure is not caught
    // here and reaches whoever awaits the page.
    LabOrderApi api;
    auto call = api.getLabOrders(std::move(body));
    co_return co_await std::move(call);
}

void LabOrdersScreenState::_showErrorSnackBar(const QString &text)
{
    if (view()) {
        const SemanticColors &colors = ThemeController::instance()->colors();
        Toast toast;
        toast.message = text;
        toast.background = colors.error;
        toast.foreground = ThemeController::instance()->dark() ? colors.textPrimary : QColor(Qt::white);
        toast.floating = true;
        toast.radius = Toast::floatingRadius;
        WidgetHelper::showToast(view(), toast);
    }
    // Sent even when there is no view to show the toast on.
    emit errorShown(text);
}

void LabOrdersScreenState::_resetAllFilters()
{
    // The search and the filters must both be cleared before the fetch at the end, because its
    // request is built from them.
    dropSearch();
    // A fresh object drops all eight filters at once; only the two sort values are carried over.
    LabOrderFilterValues next;
    next.sortField = m_filters.sortField;
    next.sortOrder = m_filters.sortOrder;
    m_filters = next;
    emit searchChanged();
    recountFilters();
    _fetchLabOrders(true);
}

void LabOrdersScreenState::resetAllFilters()
{
    _resetAllFilters();
}

void LabOrdersScreenState::_openFilterModal()
{
    // The panel gets a copy of the filters, so nothing done in it touches the list until they are
    // applied.
    showFilterPanel(QPointer<LabOrdersScreenState>(this), m_filters);
}

void LabOrdersScreenState::openFilterModal()
{
    _openFilterModal();
}

QCoro::Task<> LabOrdersScreenState::showFilterPanel(
    QPointer<LabOrdersScreenState> self, LabOrderFilterValues current)
{
    auto showing = FilterAdaptive::show(self->view(),
        PresentedContent::ofView(
            QStringLiteral("LabOrderFilter"), {{"initial", QVariant::fromValue(current)}}));
    // The screen may be destroyed while the panel is open, so self has to be tested again after
    // this.
    const std::optional<QVariant> applied = co_await std::move(showing);
    // Closed without "Apply": nothing changes.
    if (!self || !applied || !applied->canConvert<LabOrderFilterValues>())
        co_return;
    self->applyFilters(applied->value<LabOrderFilterValues>());
}

void LabOrdersScreenState::applyFilters(const LabOrderFilterValues &values)
{
    // Queued, so the filters change in a later turn of the event loop and not while the caller is
    // still running. The values are captured by copy because the caller's object may be gone by
    // then, and the call is dropped if this screen is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, values] {
            m_filters = values;
            emit filtersChanged();
            recountFilters();
            _fetchLabOrders(true);
        },
        Qt::QueuedConnection);
}

void LabOrdersScreenState::_onOrderUpdated(const LabOrderItem &order)
{
    const std::deque<LabOrderListItem> &list = rows();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Replaces the first row with this id and stops. An order that is not among the loaded
        // rows changes nothing.
        if (list[i]->id == order->id) {
            m_rows.replace(i, refreshedRow(list[i], order));
            return;
        }
    }
}

void LabOrdersScreenState::takeUpdatedOrder(const LabOrderItem &order)
{
    // This screen's own row is patched directly; the note then carries the whole order, so that
    // others can patch theirs without a request.
    _onOrderUpdated(order);
    ChangeNotes::publish(ChangeNotes::Kind::Order, order->id, QVariant::fromValue(OrderRecord(order)), this);
}

bool LabOrdersScreenState::takeChange(const ChangeNote &note)
{
    // An order written elsewhere patches its row; a note without the order reads the rows again.
    if (!note.record.canConvert<OrderRecord>())
        return false;
    const OrderRecord order = note.record.value<OrderRecord>();
    // A record can be of the right type and still hold no order, and item() is dereferenced below.
    if (order.isEmpty())
        return false;
    // The note counts as handled even when no row has the order's id, so an order that is not
    // loaded does not cause a new read.
    _onOrderUpdated(*order.item());
    return true;
}

// Each id is put through segment() on its own, before the path is joined: lab 7 and order 42 give
// /labs/7/orders/42.
QString LabOrdersScreenState::orderLocation(const QString &labId, const QString &orderId)
{
    return QStringLiteral("/labs/") + apipath::segment(labId) + QStringLiteral("/orders/")
        + apipath::segment(orderId);
}

} // namespace halvo
