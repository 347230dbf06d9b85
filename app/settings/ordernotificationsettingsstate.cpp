/*
 * Runs the order notification panel: it loads the events, then the channels of the chosen event,
 * and collects switch changes until they are saved. Choosing an event, retrying and a successful
 * save all lead to fetchNotificationConfigs, which empties the pending changes and numbers the new
 * load. A toggle replaces the entry in the held channels and records the change by id. Saving
 * sends just those records, and the reload then replaces the held channels with the server's.
 */
#include "settings/ordernotificationsettingsstate.h"

#include "backend/api/orderapi.h"
#include "shell/common/failuretext.h"
#include "shell/theme/themefonts.h"

#include <QDebug>

#include <nlohmann/json.hpp>

namespace halvo {

namespace {

constexpr char32_t kBell = 0xE059;

AppIconData lucide(char32_t codePoint)
{
    return AppIconData(IconGlyph{codePoint, ThemeFonts::lucideFamily()});
}

} // namespace

OrderNotificationSettingsState::OrderNotificationSettingsState(QObject *parent)
    : SettingsPanelState(parent)
{
}

void OrderNotificationSettingsState::setLabId(const QString &labId)
{
    if (labId == m_labId)
        return;
    m_labId = labId;
    emit labIdChanged();
}

// The order of the checks decides what shows. A channel failure counts only once an event is
// chosen, and an event without channels is empty, not an error.
OrderNotificationSettingsState::ContentArea OrderNotificationSettingsState::contentArea() const
{
    if (isLoading())
        return ContentArea::Loading;
    // Without events there is nothing to choose: the error view, not "choose an event".
    if (m_eventsFailed)
        return ContentArea::Error;
    if (!m_selectedEvent)
        return ContentArea::Empty;
    if (m_channelsFailed)
        return ContentArea::Error;
    return m_channels.isEmpty() ? ContentArea::Empty : ContentArea::Content;
}

QStringList OrderNotificationSettingsState::eventLabels() const
{
    QStringList out;
    for (const Option &event : m_events)
        out.append(event->label);
    return out;
}

// The choice is held by value, not by position, so it is looked up again on each call. It gives -1
// when nothing is chosen or the list no longer has the value.
int OrderNotificationSettingsState::selectedIndex() const
{
    if (!m_selectedEvent)
        return -1;
    for (int i = 0; i < m_events.size(); ++i)
        if (m_events.at(i)->value == *m_selectedEvent)
            return i;
    return -1;
}

QString OrderNotificationSettingsState::eventDisplayText() const
{
    const int index = selectedIndex();
    return index < 0 ? hintText() : m_events.at(index)->label;
}

// Each row carries its channel and row position, the same pair toggle() takes to find the entry
// again. The on or off state is left out here; positionList() gives it in the same channel and row
// order.
QList<NotificationChannelTab> OrderNotificationSettingsState::tabs() const
{
    QList<NotificationChannelTab> out;
    for (int c = 0; c < m_channels.size(); ++c) {
        const NotificationChannelConfig &channel = m_channels.at(c);
        NotificationChannelTab tab;
        tab.index = c;
        tab.name = channel->channel;
        tab.icon = channelIcon(channel->channel);
        int r = 0;
        for (const NotificationConfig &notification : channel->notifications) {
            NotificationRow row;
            row.channel = c;
            row.row = r++;
            row.id = notification->id;
            row.role = notification->userRole;
            row.disabled = notification->disabled;
            tab.rows.append(QVariant::fromValue(row));
        }
        out.append(tab);
    }
    return out;
}

QVariantList OrderNotificationSettingsState::tabList() const
{
    QVariantList out;
    for (const NotificationChannelTab &tab : tabs())
        out.append(QVariant::fromValue(tab));
    return out;
}

// One inner list per channel. Two channels with two and one notifications give, for example,
// [[true, false], [true]]. A toggle announces positionsChanged but not channelsLoaded, so a switch
// can move without the tabs being announced as new.
QVariantList OrderNotificationSettingsState::positionList() const
{
    QVariantList out;
    for (const NotificationChannelConfig &channel : m_channels) {
        QVariantList positions;
        for (const NotificationConfig &notification : channel->notifications)
            positions.append(notification->active);
        out.append(QVariant(positions));
    }
    return out;
}

void OrderNotificationSettingsState::setCurrentTab(int index)
{
    // With no channels loaded every index is out of range, so the tab stays at 0.
    if (index == m_currentTab || index < 0 || index >= m_channels.size())
        return;
    m_currentTab = index;
    emit currentTabChanged();
}

AppIconData OrderNotificationSettingsState::noEventIcon()
{
    return lucide(kBell);
}

AppIconData OrderNotificationSettingsState::channelIcon(const QString &channel)
{
    // Lower-cased first, so "WhatsApp" and "WHATSAPP" get the same icon.
    const QString name = channel.toLower();
    if (name == u"whatsapp")
        return lucide(0xE116);
    if (name == u"email")
        return lucide(0xE10F);
    if (name == u"sms")
        return lucide(0xE117);
    if (name == u"in-app")
        return lucide(0xE133);
    return lucide(kBell); // "push" and every other name
}

nlohmann::ordered_json OrderNotificationSettingsState::saveBody(
    const QString &labId, const QString &event, const Changes &changes)
{
    // Made an array explicitly: a default json value is null, and without changes "values" would
    // be null instead of [].
    nlohmann::ordered_json values = nlohmann::ordered_json::array();
    for (const auto &[id, active] : changes)
        values.push_back({{"id", id.toStdString()}, {"active", active}});
    return {{"vertical", "LAB_TEST"}, {"entityId", labId.toStdString()}, {"event", event.toStdString()},
        {"values", values}};
}

void OrderNotificationSettingsState::start()
{
    fetchNotificationEvents(QPointer<OrderNotificationSettingsState>(this));
}

void OrderNotificationSettingsState::selectEvent(int index)
{
    if (index < 0 || index >= m_events.size())
        return;
    const QString value = m_events.at(index)->value;
    // Choosing the event already shown keeps its channels and the changes made to them.
    if (m_selectedEvent == value)
        return;
    m_selectedEvent = value;
    // The old event's channels go before the new load starts, so they cannot be shown or switched
    // under the new event. All fields are set before the first signal, so a handler never reads a
    // half-changed state.
    m_channels.clear();
    m_currentTab = 0;
    emit selectedEventChanged();
    emit channelsLoaded();
    emit positionsChanged();
    emit currentTabChanged();
    fetchNotificationConfigs();
}

// Without events no channels can be asked for, so a failed event load is repeated first.
void OrderNotificationSettingsState::retry()
{
    if (m_eventsFailed)
        start();
    else
        fetchNotificationConfigs();
}

void OrderNotificationSettingsState::fetchNotificationConfigs()
{
    if (!m_selectedEvent)
        return;
    m_channelsLoading = true;
    m_channelsFailed = false;
    // The load brings the stored states, so changes not yet saved are given up here.
    m_changes.clear();
    emit areaChanged();
    emit changesChanged();
    // The raised number makes earlier loads stale. If event A was asked with 1 and B then with 2,
    // A's late answer finds 1 is not 2 and is dropped.
    fetchChannels(QPointer<OrderNotificationSettingsState>(this), *m_selectedEvent, ++m_request);
}

void OrderNotificationSettingsState::updateTabController()
{
    m_currentTab = 0;
    emit currentTabChanged();
}

// Positions outside the held lists and disabled notifications are ignored, so neither can reach
// the pending changes.
void OrderNotificationSettingsState::toggle(int channel, int row, bool active)
{
    if (channel < 0 || channel >= m_channels.size())
        return;
    const auto &notifications = m_channels.at(channel)->notifications;
    if (row < 0 || row >= notifications.size())
        return;
    const NotificationConfig notification = notifications.at(row); // a copy: the list is replaced
    if (notification->disabled)
        return;
    onToggle(notification, active);
}

void OrderNotificationSettingsState::onToggle(const NotificationConfig &given, bool active)
{
    const NotificationConfig notification = given; // `given` may live in the list replaced below
    const NotificationConfig changed = notification.copyWith([active](NotificationConfigFields &f) {
        f.active = active;
    });
    for (NotificationChannelConfig &channel : m_channels) {
        const auto &list = channel->notifications;
        // The channel is found by comparing the whole entry, not just its id, so `given` must
        // match the entry as it is held now. Only the first channel that has it is changed.
        if (std::find(list.begin(), list.end(), notification) == list.end())
            continue;
        std::vector<NotificationConfig> replaced;
        for (const NotificationConfig &entry : list)
            replaced.push_back(entry->id == notification->id ? changed : entry);
        // The list is rebuilt in full and the channel replaced by a new value. `list` refers into
        // the old channel and must not be used after this.
        channel = NotificationChannelConfig(
            NotificationChannelConfigFields{channel->channel, List<NotificationConfig>(std::move(replaced))});
        break;
    }
    // One record per id, holding the last state. Switching n1 on and then off leaves a single {n1,
    // false}, which is still sent although the switch is back where it began.
    const auto held = std::find_if(m_changes.begin(), m_changes.end(), [&](const auto &entry) {
        return entry.first == notification->id;
    });
    if (held == m_changes.end())
        m_changes.append({notification->id, active});
    else
        held->second = active;
    emit positionsChanged();
    emit changesChanged();
}

void OrderNotificationSettingsState::saveChanges()
{
    // Nothing is sent without a change or an event, nor while the panel is busy.
    if (m_changes.isEmpty() || !m_selectedEvent || busy())
        return;
    updateConfigs(
        QPointer<OrderNotificationSettingsState>(this), saveBody(m_labId, *m_selectedEvent, m_changes));
}

QCoro::Task<> OrderNotificationSettingsState::fetchNotificationEvents(
    QPointer<OrderNotificationSettingsState> self)
{
    // Using self unchecked is fine up to the first co_await, because a QCoro task runs at once
    // until it suspends. After the wait it may be null.
    self->m_eventsLoading = true;
    self->m_eventsFailed = false;
    emit self->areaChanged();
    try {
        OrderApi api;
        auto call = api.getOrderNotificationEvents();
        const QList<Option> events = co_await std::move(call);
        if (!self)
            co_return;
        self->m_events = events;
        emit self->eventsChanged();
        // The choice is unchanged, but its index and label are looked up in the list that was just
        // replaced.
        emit self->selectedEventChanged();
    } catch (const std::exception &e) {
        qWarning().noquote() << "Error fetching notification events:" << FailureText::exception(e);
        if (!self)
            co_return;
        self->m_eventsFailed = true;
        self->m_refusal = FailureText::refusal(e);
    }
    // Reached after success and failure alike, so the loading state ends either way.
    self->m_eventsLoading = false;
    emit self->areaChanged();
}

QCoro::Task<> OrderNotificationSettingsState::fetchChannels(
    QPointer<OrderNotificationSettingsState> self, QString event, quint64 request)
{
    const QString labId = self->m_labId;
    try {
        OrderApi api;
        auto call = api.getOrderNotificationChannels(labId, event);
        const QList<NotificationChannelConfig> channels = co_await std::move(call);
        // An answer for an earlier choice (or an earlier load) is dropped.
        if (!self || request != self->m_request)
            co_return;
        self->m_channels = channels;
        self->m_channelsLoading = false;
        // The new list may be shorter than the old one, so the tab returns to the first before the
        // channels are announced.
        self->updateTabController();
        emit self->channelsLoaded();
        emit self->positionsChanged();
        emit self->areaChanged();
    } catch (const std::exception &e) {
        qWarning().noquote() << "Error fetching notification configs:" << FailureText::exception(e);
        // A stale failure is dropped too; otherwise it would put the error view over a newer load.
        if (!self || request != self->m_request)
            co_return;
        self->m_channelsLoading = false;
        self->m_channelsFailed = true;
        emit self->areaChanged();
    }
}

QCoro::Task<> OrderNotificationSettingsState::updateConfigs(
    QPointer<OrderNotificationSettingsState> self, nlohmann::ordered_json body)
{
    // Not a coroutine itself: it returns the task of saveWith. The body is moved into the first
    // callback, so it does not depend on this call's parameters.
    return self->saveWith<OrderApi>(
        self.data(),
        [body = std::move(body)](OrderApi &api) {
            return api.updateOrderNotificationConfig(body);
        },
        [](OrderNotificationSettingsState &panel, ApiResponse<OrderApi::Json> answer) {
            // The reload empties the changes at once, so the save bar goes.
            if (answer.success)
                panel.fetchNotificationConfigs();
            // A refusal skips the reload, so the pending changes stay and can be saved again.
            panel.showOutcome(answer.success, answer.message);
        });
}

} // namespace halvo
