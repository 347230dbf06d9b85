/*
 * Runs the slot picker: it loads the dates that can be booked, then the slots of one date, and
 * reports the slot tapped to the opener's callbacks. The selected date and the picked slot are
 * separate state, and a pick also remembers the date it was made on. start() seeds both from the
 * initial inputs, and the answer with the dates leads to the first slot request. Requests for
 * slots are numbered, since quick taps can leave several running at once.
 */
#include "orders/sheets/slotwidgetstate.h"

#include "backend/api/laborderapi.h"
#include "shell/common/failuretext.h"

#include <QDebug>

#include <cmath>

namespace halvo {

namespace {

// Keeps "not given" apart from a real value: an empty string stored as the date would count as
// selected and stop the first date from being chosen.
std::optional<QString> noneWhenEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

SlotWidgetState::SlotWidgetState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
{
    connect(this, &ViewState::mediaChanged, this, &SlotWidgetState::layoutChanged);
}

void SlotWidgetState::setOrder(const OrderRecord &order)
{
    if (order == m_order)
        return;
    m_order = order;
    emit inputsChanged();
}

void SlotWidgetState::setInitialDate(const QString &date)
{
    m_initialDate = noneWhenEmpty(date);
    emit inputsChanged();
}

void SlotWidgetState::setInitialSlotId(const QString &id)
{
    m_initialSlotId = noneWhenEmpty(id);
    emit inputsChanged();
}

void SlotWidgetState::setCallbacks(SlotWidgetCallbacks *callbacks)
{
    m_callbacks = callbacks;
    emit inputsChanged();
}

SlotWidgetState::SlotArea SlotWidgetState::slotArea() const
{
    // Loading is tested first because m_shifts may still hold the previous date's slots.
    if (m_slotsLoading)
        return SlotArea::Loading;
    return m_shifts.isEmpty() ? SlotArea::Empty : SlotArea::List;
}

QList<SlotDateChip> SlotWidgetState::dateChips() const
{
    QList<SlotDateChip> chips;
    for (int i = 0; i < m_dates.size(); ++i) {
        const Option &date = m_dates[i];
        // The chip carries its place in m_dates, which is the index tapDate() looks up.
        chips.append({i, date->label, date->value, m_selectedDate == date->value});
    }
    return chips;
}

QList<SlotShiftSection> SlotWidgetState::sections() const
{
    QList<SlotShiftSection> list;
    for (int s = 0; s < m_shifts.size(); ++s) {
        const AppointmentShift &shift = m_shifts[s];
        SlotShiftSection section{shift->shift, {}};
        for (int i = 0; i < int(shift->slotList.size()); ++i) {
            const AppointmentSlot &slot = shift->slotList[i];
            // The cell keeps its shift and slot indexes, the pair that tapSlot() expects.
            SlotCell cell{s, i, slot->id, slot->startAt + QStringLiteral(" - ") + slot->endAt,
                feeText(slot->collectionFee), slot->available, _isSlotSelected(slot)};
            section.cells.append(QVariant::fromValue(cell));
        }
        list.append(section);
    }
    return list;
}

QVariantList SlotWidgetState::dateChipList() const
{
    QVariantList list;
    for (const SlotDateChip &chip : dateChips())
        list.append(QVariant::fromValue(chip));
    return list;
}

QVariantList SlotWidgetState::sectionList() const
{
    QVariantList list;
    for (const SlotShiftSection &section : sections())
        list.append(QVariant::fromValue(section));
    return list;
}

// The date has to match as well as the id: a slot picked on Monday isn't marked under Tuesday, and
// is marked again on going back to Monday.
bool SlotWidgetState::_isSlotSelected(const AppointmentSlot &slot) const
{
    return m_pickedSlotId == slot->id && m_selectedDate == m_pickedOnDate;
}

QString SlotWidgetState::shownPickedSlotId() const
{
    return m_pickedSlotId && m_selectedDate == m_pickedOnDate ? *m_pickedSlotId : QString();
}

QString SlotWidgetState::feeText(std::optional<double> fee)
{
    // The negated comparison also turns away NaN, and infinity is excluded before rounding. A fee
    // of 49.5 shows as 50, since llround rounds halves away from zero.
    if (!fee || !(*fee > 0) || !std::isfinite(*fee))
        return {};
    return QStringLiteral("\u20B9") + QString::number(std::llround(*fee));
}

void SlotWidgetState::start()
{
    if (m_started)
        return;
    m_started = true;
    m_selectedDate = m_initialDate;
    // The initial slot belongs to the initial date, so it is marked as picked from the start.
    // Inputs set after this point no longer reach the selection.
    m_pickedOnDate = m_initialDate;
    m_pickedSlotId = m_initialSlotId;
    emit selectionChanged();
    _fetchAppointmentDates(QPointer<SlotWidgetState>(this));
}

QCoro::Task<> SlotWidgetState::_fetchAppointmentDates(QPointer<SlotWidgetState> self)
{
    self->m_datesLoading = true;
    emit self->changed();
    std::optional<QList<Option>> dates;
    QString failure;
    try {
        LabOrderApi api;
        auto call = api.getAppointmentDates();
        dates = co_await std::move(call);
    } catch (const std::exception &e) {
        failure = FailureText::exception(e);
    }
    // The picker may have been closed during the wait, so the pointer is checked before any use.
    if (!self)
        co_return;
    self->m_datesLoading = false;
    if (!dates) {
        emit self->changed();
        qInfo().noquote() << "Error fetching dates: " + failure;
        co_return;
    }
    self->m_dates = *dates;
    emit self->datesChanged();
    emit self->changed();
    // A date already selected wins, whether or not the list contains it; otherwise the first one
    // is taken. With neither, no slots are requested.
    if (!self->m_selectedDate && !self->m_dates.isEmpty())
        self->_fetchSlots(self->m_dates.first()->value);
    else if (self->m_selectedDate)
        self->_fetchSlots(*self->m_selectedDate);
}

void SlotWidgetState::_fetchSlots(const QString &date)
{
    m_selectedDate = date;
    m_slotsLoading = true;
    emit selectionChanged();
    emit changed();
    _fetchOrderSlots(QPointer<SlotWidgetState>(this), date, ++m_slotRequest);
}

// The date is taken by value, so it lives in the coroutine across the wait, whatever is selected
// meanwhile.
QCoro::Task<> SlotWidgetState::_fetchOrderSlots(QPointer<SlotWidgetState> self, QString date, quint64 request)
{
    const QString labId = self->m_order.isEmpty() ? QString() : (*self->m_order.item())->labId;
    const QString orderId = self->m_order.id();
    std::optional<QList<AppointmentShift>> shifts;
    QString failure;
    try {
        LabOrderApi api;
        auto call = api.getOrderSlots(labId, orderId, date);
        shifts = co_await std::move(call);
    } catch (const std::exception &e) {
        failure = FailureText::exception(e);
    }
    if (!self)
        co_return;
    // An answer is kept only if its date is still the selected one. After taps on Monday (request
    // 1) and Tuesday (request 2), Monday's late answer is dropped and doesn't end the loading, as
    // 1 is not the latest number.
    if (!shifts)
        qInfo().noquote() << "Error fetching slots: " + failure;
    else if (self->m_selectedDate == date) {
        self->m_shifts = *shifts;
        emit self->shiftsChanged();
    }
    // A newer request still runs: its answer ends the loading.
    if (request == self->m_slotRequest)
        self->m_slotsLoading = false;
    emit self->changed();
}

// Tapping the date that is already selected requests its slots again.
void SlotWidgetState::tapDate(int index)
{
    if (index < 0 || index >= m_dates.size())
        return;
    const QString value = m_dates[index]->value;
    m_selectedDate = value;
    emit selectionChanged();
    _fetchSlots(value);
}

// Indexes outside the current lists and slots that aren't available are ignored.
void SlotWidgetState::tapSlot(int shiftIndex, int slotIndex)
{
    if (shiftIndex < 0 || shiftIndex >= m_shifts.size())
        return;
    const auto &slotList = m_shifts[shiftIndex]->slotList;
    if (slotIndex < 0 || slotIndex >= int(slotList.size()) || !slotList[slotIndex]->available)
        return;
    _onSlotSelected(slotList[slotIndex]);
}

void SlotWidgetState::_onSlotSelected(const AppointmentSlot &slot)
{
    m_pickedSlotId = slot->id;
    m_pickedOnDate = m_selectedDate;
    emit selectionChanged();
    // Called last, with the pick already recorded, because the opener receives the view and may
    // close it. Without an order the pick is still marked but not reported.
    if (m_callbacks && m_callbacks->onSlotSelected && !m_order.isEmpty())
        m_callbacks->onSlotSelected(m_selectedDate.value_or(QString()), slot, *m_order.item(), view());
}

// Only passes the request on; closing the view is left to the opener.
void SlotWidgetState::close()
{
    if (m_callbacks && m_callbacks->onClose)
        m_callbacks->onClose(view());
}

} // namespace halvo
