/*
 * Loads one order and holds the record that the page shows. First load and refresh both go through
 * _refresh, which takes a request number and starts _fetchOrder; that coroutine drops its outcome
 * once a newer number exists or the page is gone. Loaded orders and records handed in by cards
 * meet in setLoaded, which swaps the record, tells other screens of a change and clears the
 * loading and error states.
 */
#include "orders/page/singleorderscreenstate.h"

#include "shell/common/changenotes.h"

#include "backend/api/laborderapi.h"
#include "backend/apiservice.h"
#include "backend/capabilities/capabilityservice.h"
#include "backend/localstorage.h"
#include "backend/locationtrackerprovider.h"

#include <QDebug>

namespace halvo {

SingleOrderScreenState::SingleOrderScreenState(QObject *parent)
    : ScreenState(parent)
{
    // Loading from the start: the first load comes with the view.
    setLoading(true);
    LocationTrackerNotifier *tracker = ProviderContainer::instance()->read(locationTrackerProvider);
    // The tracker's state is not copied here: isTrackerRunning reads it from the provider, and
    // this signal only makes bindings read again.
    connect(tracker, &StateSignals::changed, this, &SingleOrderScreenState::trackerChanged);
    connect(this, &ViewState::mediaChanged, this, &SingleOrderScreenState::layoutChanged);
}

// Setting an id starts no load, and a running load keeps the ids it copied at its start.
void SingleOrderScreenState::setLabId(const QString &id)
{
    if (id == m_labId)
        return;
    m_labId = id;
    emit idsChanged();
}

void SingleOrderScreenState::setOrderId(const QString &id)
{
    if (id == m_orderId)
        return;
    m_orderId = id;
    emit idsChanged();
}

WidthClass SingleOrderScreenState::widthClass() const
{
    return widthClassOf(mediaWidth());
}

QVariantList SingleOrderScreenState::gridRows() const
{
    QVariantList list;
    for (const OrderGridRow &row : grid())
        list.append(QVariant::fromValue(row));
    return list;
}

bool SingleOrderScreenState::isTrackerRunning() const
{
    return ProviderContainer::instance()->read(locationTrackerProvider)->state();
}

ScreenState::ContentArea SingleOrderScreenState::settledArea() const
{
    // Loading is tested first, so a refresh reports Loading even while m_order still holds the
    // earlier order.
    if (loading())
        return ContentArea::Loading;
    return hasError() ? ContentArea::Error : ContentArea::Content;
}

void SingleOrderScreenState::_refresh()
{
    // The state is reset before the fetch because the coroutine runs at once up to its first wait
    // and may already fail on the capability. Resetting afterwards would wipe out that error.
    setLoading(true);
    setError(std::nullopt);
    emit statusChanged();
    _fetchOrder(QPointer<SingleOrderScreenState>(this), beginRequest());
}

void SingleOrderScreenState::refresh()
{
    _refresh();
}

void SingleOrderScreenState::_onUpdated(const OrderRecord &order)
{
    if (order.isEmpty()) {
        _refresh();
        return;
    }
    // The card's answer overtakes any load still running.
    beginRequest();
    setLoaded(order);
}

void SingleOrderScreenState::takeUpdatedOrder(const halvo::OrderRecord &order)
{
    _onUpdated(order);
}

void SingleOrderScreenState::setLoaded(OrderRecord order)
{
    // Read before the record is replaced, because the grid depends on the address and gridRows
    // listens to layoutChanged, not statusChanged.
    const bool hadAddress = m_order.hasAddress();
    const OrderRecord before = m_order;
    m_order = std::move(order);
    // The order changed under the page (its cards' work, or a load that found it changed): the
    // other screens hear of it; a visit's changes also reach the day lists of the field staff.
    if (!before.isEmpty() && !m_order.isEmpty() && !(before == m_order)) {
        // The first load and a reload that brings an equal order publish nothing. Both records are
        // known to be filled here, so their items can be read.
        const QString id = (*m_order.item())->id;
        ChangeNotes::publish(ChangeNotes::Kind::Order, id, QVariant::fromValue(m_order), this);
        if (m_order.hasAddress() && (*before.item())->status != (*m_order.item())->status)
            ChangeNotes::publish(ChangeNotes::Kind::Visit, id, QVariant::fromValue(m_order), this);
    }
    setLoading(false);
    setError(std::nullopt);
    m_fadedIn = true;
    emit statusChanged();
    if (hadAddress != m_order.hasAddress())
        emit layoutChanged();
}

// Static, with a guarded pointer, because the page can be destroyed during a wait; self must be
// tested again after each one.
QCoro::Task<> SingleOrderScreenState::_fetchOrder(QPointer<SingleOrderScreenState> self, quint64 generation)
{
    const auto current = [&self, generation] {
        return self && self->isCurrent(generation);
    };
    // Uses self without a test, so call it only where the page is known to be alive.
    const auto fail = [&self](const QString &text) {
        qInfo().noquote() << "Error loading the order:" << text;
        self->setLoading(false);
        self->setError(QStringLiteral("Exception: ") + text);
        emit self->statusChanged();
    };

    if (!ProviderContainer::instance()->read(capabilityServiceProvider)->hasCapability(capability())) {
        fail(missingCapabilityText());
        co_return;
    }
    const QString labId = self->m_labId;
    const QString orderId = self->m_orderId;
    try {
        auto reading = LocalStorage::getUserId();
        QString userId = co_await std::move(reading);
        if (!self)
            co_return;
        // Only the page's existence was tested above, so even an overtaken load stores the user
        // id.
        if (self->m_userId != userId) {
            self->m_userId = std::move(userId);
            emit self->statusChanged();
        }
    } catch (const std::exception &e) {
        if (current())
            fail(QString::fromUtf8(e.what()));
        co_return;
    }
    // Tested after the signal as well, since its handlers may have started a newer load.
    if (!current())
        co_return;

    ApiResponse<LabOrderItem> answer;
    try {
        LabOrderApi api;
        auto call = api.getLabOrder(labId, orderId);
        answer = co_await std::move(call);
    } catch (const std::exception &e) {
        // A thrown error becomes a failed answer and so passes the same currency check and ends in
        // the same fail call.
        answer = ApiResponse<LabOrderItem>::failure(QString::fromUtf8(e.what()));
    }
    if (!current())
        co_return;
    // Success without data counts as a failure and shows the answer's message.
    if (answer.success && answer.data) {
        self->setLoaded(OrderRecord(std::move(*answer.data)));
        co_return;
    }
    fail(answer.message);
}

} // namespace halvo
