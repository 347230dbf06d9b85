/*
 * Loads a lab's appointment shifts, takes edits to their slots and sends the edited slots back. An
 * edit is named by shift and slot position, turned into a new copy of the slot and passed to
 * updateSlot, which puts that copy both in the changed list and in the shown shift. From there on
 * slots are matched by id, so pending edits survive a reload. What the user typed is held apart
 * from the numbers read from it, in two tables keyed by slot id. A successful save drops the sent
 * versions from the changed list and loads the shifts again.
 */
#include "settings/labappointmentslotsettingsstate.h"

#include "backend/api/configapi.h"
#include "backend/api/orderapi.h"
#include "domain/numbertext.h"
#include "shell/common/failuretext.h"
#include "shell/theme/fixedcolors.h"
#include "shell/theme/themefonts.h"

#include <QDebug>

#include <nlohmann/json.hpp>

namespace halvo {

namespace {

QString timesOf(const AppointmentSlot &slot)
{
    return slot->startAt + QStringLiteral(" - ") + slot->endAt;
}

// The shifts with every slot that has a pending version shown in that version.
QList<AppointmentShift> withPending(QList<AppointmentShift> shifts, const QList<AppointmentSlot> &pending)
{
    for (AppointmentShift &shift : shifts) {
        std::vector<AppointmentSlot> slotItems;
        for (const AppointmentSlot &slot : shift->slotList) {
            // Matched by id and not by position, as the server's answer may order the slots
            // differently. updateSlot keeps one version for each id, so the first match is the
            // newest edit.
            const auto held
                = std::find_if(pending.cbegin(), pending.cend(), [&](const AppointmentSlot &other) {
                      return other->id == slot->id;
                  });
            slotItems.push_back(held == pending.cend() ? slot : *held);
        }
        shift = shift.copyWith([&](AppointmentShiftFields &f) {
            f.slotList = List<AppointmentSlot>(std::move(slotItems));
        });
    }
    return shifts;
}

} // namespace

// The tint is copied from the colour before its alpha is lowered, so the colour itself stays
// opaque.
AppointmentSlotStatus AppointmentSlotStatus::of(bool available)
{
    AppointmentSlotStatus status;
    status.available = available;
    status.icon
        = AppIconData(IconGlyph{available ? char32_t(0xE07C) : char32_t(0xE084), ThemeFonts::lucideFamily()});
    status.color = available ? FixedColors::green : FixedColors::red;
    status.tint = status.color;
    status.tint.setAlphaF(0.1F);
    status.pillText = available ? QStringLiteral("Available") : QStringLiteral("Unavailable");
    return status;
}

LabAppointmentSlotSettingsState::LabAppointmentSlotSettingsState(QObject *parent)
    : SettingsPanelState(parent)
{
}

// A new id loads nothing by itself: the loads read the id when they begin, so it has to be set
// before start().
void LabAppointmentSlotSettingsState::setLabId(const QString &labId)
{
    if (labId == m_labId)
        return;
    m_labId = labId;
    emit labIdChanged();
}

// The two indexes put in a slot's card are the ones setAvailable, setThreshold and setFee expect
// back. The field texts come from the text tables and not from the slot's numbers, so a card shows
// what was typed even where it was read as 0.
QList<AppointmentShiftCard> LabAppointmentSlotSettingsState::shiftCards() const
{
    QList<AppointmentShiftCard> out;
    for (int s = 0; s < m_shifts.size(); ++s) {
        const AppointmentShift &shift = m_shifts.at(s);
        AppointmentShiftCard card;
        card.index = s;
        card.name = shift->shift;
        int i = 0;
        for (const AppointmentSlot &slot : shift->slotList) {
            AppointmentSlotCard slotCard;
            slotCard.shift = s;
            slotCard.slot = i++;
            slotCard.id = slot->id;
            slotCard.times = timesOf(slot);
            slotCard.thresholdText = thresholdText(slot->id);
            slotCard.feeText = feeText(slot->id);
            card.slotCards.append(QVariant::fromValue(slotCard));
        }
        out.append(card);
    }
    return out;
}

QVariantList LabAppointmentSlotSettingsState::shiftCardList() const
{
    // None while a load runs, so the view builds its sections afresh (closed) from the answer.
    QVariantList out;
    if (m_load.running())
        return out;
    for (const AppointmentShiftCard &card : shiftCards())
        out.append(QVariant::fromValue(card));
    return out;
}

// Nested in the same order as the cards: entry 2 of list 1 belongs to the card with shift 1 and
// slot 2. It is announced by slotsChanged, so an edit refreshes the statuses without rebuilding
// the cards.
QVariantList LabAppointmentSlotSettingsState::statusList() const
{
    QVariantList out;
    for (const AppointmentShift &shift : m_shifts) {
        QVariantList statuses;
        for (const AppointmentSlot &slot : shift->slotList)
            statuses.append(QVariant::fromValue(AppointmentSlotStatus::of(slot->available)));
        // The explicit QVariant keeps the nesting: appending the bare list would add its elements
        // one by one and flatten the result.
        out.append(QVariant(statuses));
    }
    return out;
}

nlohmann::ordered_json LabAppointmentSlotSettingsState::saveBody(const QList<AppointmentSlot> &slotItems)
{
    // Made as an array from the start, so that no slots give [] and not null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const AppointmentSlot &slot : slotItems)
        list.push_back(slot.toJson());
    return {{"slots", list}};
}

void LabAppointmentSlotSettingsState::start()
{
    fetchShifts();
    checkSlotCollectionFeeEnabled(QPointer<LabAppointmentSlotSettingsState>(this));
}

// Null for a position out of range, which the edit methods take as nothing to do. The pointer
// leads into m_shifts and must not be used after updateSlot, which replaces the shift's list.
const AppointmentSlot *LabAppointmentSlotSettingsState::slotAt(int shift, int slot) const
{
    if (shift < 0 || shift >= m_shifts.size())
        return nullptr;
    const auto &slotItems = m_shifts.at(shift)->slotList;
    if (slot < 0 || slot >= slotItems.size())
        return nullptr;
    return &slotItems.at(slot);
}

void LabAppointmentSlotSettingsState::setAvailable(int shift, int slot, bool available)
{
    if (const AppointmentSlot *shown = slotAt(shift, slot))
        updateSlot(shown->copyWith([available](AppointmentSlotFields &f) {
            f.available = available;
        }));
}

// An empty text removes the threshold, while a text that is no whole number, or one too large for
// 64 bits, counts as 0: "12" gives 12, "" gives none, "1.5" gives 0. The text itself is kept as
// typed.
void LabAppointmentSlotSettingsState::setThreshold(int shift, int slot, const QString &text)
{
    const AppointmentSlot *shown = slotAt(shift, slot);
    if (!shown)
        return;
    m_thresholdTexts.insert((*shown)->id, text);
    std::optional<qint64> threshold;
    if (!text.isEmpty()) {
        bool ok = false;
        const qint64 read = text.toLongLong(&ok);
        threshold = ok ? read : 0;
    }
    updateSlot(shown->copyWith([threshold](AppointmentSlotFields &f) {
        f.orderThreshold = threshold;
    }));
}

// Unlike the threshold, an edited fee is never left unset: a text readDecimal can't read becomes
// 0.
void LabAppointmentSlotSettingsState::setFee(int shift, int slot, const QString &text)
{
    const AppointmentSlot *shown = slotAt(shift, slot);
    if (!shown)
        return;
    m_feeTexts.insert((*shown)->id, text);
    const double fee = readDecimal(text).value_or(0);
    updateSlot(shown->copyWith([fee](AppointmentSlotFields &f) {
        f.collectionFee = fee;
    }));
}

void LabAppointmentSlotSettingsState::updateSlot(const AppointmentSlot &slot)
{
    const auto held
        = std::find_if(m_changedSlots.begin(), m_changedSlots.end(), [&](const AppointmentSlot &other) {
              return other->id == slot->id;
          });
    // A slot edited before keeps its place in the list and only takes the new version. An edit
    // that restores the first value is recorded too, so the slot counts as changed until a save
    // succeeds.
    if (held == m_changedSlots.end())
        m_changedSlots.append(slot);
    else
        *held = slot;
    for (AppointmentShift &shift : m_shifts) {
        const auto &slotItems = shift->slotList;
        const auto found
            = std::find_if(slotItems.begin(), slotItems.end(), [&](const AppointmentSlot &other) {
                  return other->id == slot->id;
              });
        if (found == slotItems.end())
            continue;
        // The slot's position is carried over to a copy of the list, so the new version stands
        // where the old one stood and the card indexes stay right.
        const auto place = std::distance(slotItems.begin(), found);
        std::vector<AppointmentSlot> replaced(slotItems.begin(), slotItems.end());
        replaced[std::size_t(place)] = slot;
        shift = shift.copyWith([&](AppointmentShiftFields &f) {
            f.slotList = List<AppointmentSlot>(std::move(replaced));
        });
        break;
    }
    emit slotsChanged();
}

void LabAppointmentSlotSettingsState::saveChanges()
{
    if (m_changedSlots.isEmpty() || busy())
        return;
    // The list is handed over by value: edits made while the save runs change m_changedSlots but
    // not what was sent.
    updateSlots(QPointer<LabAppointmentSlotSettingsState>(this), m_changedSlots);
}

// The load is marked as running before the signals go out, so the view reads an empty card list at
// once. Each fetch takes a new number; if fetch 2 begins while 1 is waiting, the answer to 1 is
// dropped.
void LabAppointmentSlotSettingsState::fetchShifts()
{
    m_load.begin();
    emit loadingChanged();
    emit shiftsLoaded();
    loadShifts(QPointer<LabAppointmentSlotSettingsState>(this), ++m_request);
}

QCoro::Task<> LabAppointmentSlotSettingsState::loadShifts(
    QPointer<LabAppointmentSlotSettingsState> self, quint64 request)
{
    const QString labId = self->m_labId;
    try {
        OrderApi api;
        auto call = api.getLabSlots(labId);
        const QList<AppointmentShift> shifts = co_await std::move(call);
        // The panel may have been destroyed, or a newer fetch begun, during the wait, so nothing
        // of self is touched before this test.
        if (!self || request != self->m_request)
            co_return;
        // Edits made while a save ran are still pending: they stay shown.
        self->m_shifts = withPending(shifts, self->m_changedSlots);
        // Each field's text is made once, for a slot seen for the first time.
        for (const AppointmentShift &shift : self->m_shifts) {
            // A slot without a threshold or fee starts with an empty text. Texts already in the
            // tables stay, among them those of pending edits.
            for (const AppointmentSlot &slot : shift->slotList) {
                if (!self->m_thresholdTexts.contains(slot->id))
                    self->m_thresholdTexts.insert(
                        slot->id, slot->orderThreshold ? QString::number(*slot->orderThreshold) : QString());
                if (!self->m_feeTexts.contains(slot->id))
                    self->m_feeTexts.insert(
                        slot->id, slot->collectionFee ? shortestNumberText(*slot->collectionFee) : QString());
            }
        }
        // Has to come before shiftsLoaded, since shiftCardList answers with nothing while the load
        // is running.
        self->m_load.succeeded();
        emit self->shiftsLoaded();
        emit self->slotsChanged();
        emit self->loadingChanged();
    } catch (const std::exception &e) {
        const QString failure = FailureText::exception(e);
        // The shifts of an earlier load are left in place. A failure of an outdated fetch is
        // logged but does not alter the panel.
        if (self && request == self->m_request) {
            self->m_load.failed(failure);
            emit self->loadingChanged();
            emit self->shiftsLoaded();
        }
        qWarning().noquote() << "Error fetching shifts:" << failure;
    }
}

// Runs apart from the shifts' load: when it fails or brings no data, the switch keeps its value,
// false at first, and the panel shows no error for it.
QCoro::Task<> LabAppointmentSlotSettingsState::checkSlotCollectionFeeEnabled(
    QPointer<LabAppointmentSlotSettingsState> self)
{
    const QString labId = self->m_labId;
    try {
        ConfigApi api;
        auto call = api.getLabConfig(labId);
        const ApiResponse<ConfigResponse> answer = co_await std::move(call);
        if (!answer.success || !answer.data || !self)
            co_return;
        qDebug().noquote() << "Slot collection fee flat response:" << answer.data->toString();
        self->m_collectionFeeEnabled = answer.data->isEnabled();
        emit self->collectionFeeEnabledChanged();
    } catch (const std::exception &e) {
        qWarning().noquote() << "Error checking slot collection fee flag:" << FailureText::exception(e);
    }
}

QCoro::Task<> LabAppointmentSlotSettingsState::updateSlots(
    QPointer<LabAppointmentSlotSettingsState> self, QList<AppointmentSlot> sent)
{
    // The body and the lab id are fixed here, before the call, so later changes to the panel don't
    // reach the request.
    return self->saveWith<OrderApi>(
        self.data(),
        [body = saveBody(sent), labId = self->m_labId](OrderApi &api) {
            return api.updateLabSlots(body, labId);
        },
        [sent](LabAppointmentSlotSettingsState &panel, ApiResponse<OrderApi::Json> answer) {
            if (answer.success) {
                // What was sent is saved; a slot edited again meanwhile stays changed.
                QList<AppointmentSlot> pending;
                // Compared with the version sent and not by id alone: if A and B were sent and B
                // was edited during the save, only the newer B remains.
                for (const AppointmentSlot &slot : panel.m_changedSlots)
                    if (std::find(sent.cbegin(), sent.cend(), slot) == sent.cend())
                        pending.append(slot);
                // Cut down before the reload, which lays the changed slots over the server's
                // answer. After a failed save the list is untouched, so the same edits can be sent
                // again.
                panel.m_changedSlots = pending;
                emit panel.slotsChanged();
                panel.fetchShifts();
            }
            panel.showOutcome(answer.success, answer.message);
        });
}

} // namespace halvo
