/*
 * Loads a lab's order settings, turns them into cards, takes edits by card index and saves them in
 * one request. Values are kept by key in two lists, the edited one and the one last loaded or
 * saved, and comparing them tells whether anything changed. A successful load replaces both, so
 * unsaved edits are lost; a successful save moves only the second. Both requests run from static
 * functions holding a QPointer, since the panel may close before the answer.
 */
#include "settings/labordersettingsstate.h"

#include "backend/api/orderapi.h"
#include "shell/common/failuretext.h"

#include <QDebug>

#include <nlohmann/json.hpp>

namespace halvo {

namespace {

// Replaces in place or appends, so each key is held once: A=1, B=2, A=3 ends as A=3, B=2.
// hasChanges relies on this.
void put(LabOrderSettingsState::Values &values, const QString &key, const OrderConfigValue &value)
{
    for (auto &entry : values) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    values.append({key, value});
}

} // namespace

LabOrderSettingsState::LabOrderSettingsState(QObject *parent)
    : SettingsPanelState(parent)
{
}

void LabOrderSettingsState::setLabId(const QString &labId)
{
    if (labId == m_labId)
        return;
    m_labId = labId;
    emit labIdChanged();
}

LabOrderSettingsState::ContentArea LabOrderSettingsState::contentArea() const
{
    // Loading is tested first, so a retry hides entries kept from an earlier load. Before any load
    // the area is Empty.
    if (m_loading)
        return ContentArea::Loading;
    if (m_failed)
        return ContentArea::Error;
    return m_configs.isEmpty() ? ContentArea::Empty : ContentArea::Content;
}

QList<OrderConfigCard> LabOrderSettingsState::cards() const
{
    QList<OrderConfigCard> out;
    for (int i = 0; i < m_configs.size(); ++i) {
        const ProviderConfig &config = m_configs.at(i);
        OrderConfigCard card;
        card.index = i;
        card.key = config->configKey;
        card.label = config->configLabel;
        card.description = config->configDescription.value_or(QString());
        card.hasDescription = !card.description.isEmpty();
        const OrderConfigValue::Kind kind = OrderConfigValue::kindOf(config->valueType);
        card.isSwitch = kind == OrderConfigValue::Kind::Boolean;
        card.isNumber = kind == OrderConfigValue::Kind::Number;
        // Read from the edited values, not from the entry, so cards built again keep the edits
        // made so far.
        const std::optional<OrderConfigValue> held = value(config->configKey);
        card.checked = held && held->toBool();
        card.text = held ? held->text() : QString();
        out.append(card);
    }
    return out;
}

QVariantList LabOrderSettingsState::cardList() const
{
    QVariantList out;
    for (const OrderConfigCard &card : cards())
        out.append(QVariant::fromValue(card));
    return out;
}

std::optional<OrderConfigValue> LabOrderSettingsState::value(const QString &key) const
{
    for (const auto &entry : m_values)
        if (entry.first == key)
            return entry.second;
    return std::nullopt;
}

bool LabOrderSettingsState::hasChanges() const
{
    // With equal sizes and no repeated keys, looking up each edited key among the saved ones is
    // enough, whatever their order. Putting a value back to what was saved clears the change.
    if (m_values.size() != m_savedValues.size())
        return true;
    for (const auto &entry : m_values) {
        const auto saved = std::find_if(m_savedValues.cbegin(), m_savedValues.cend(), [&](const auto &other) {
            return other.first == entry.first;
        });
        if (saved == m_savedValues.cend() || !(saved->second == entry.second))
            return true;
    }
    return false;
}

nlohmann::ordered_json LabOrderSettingsState::saveBody(
    const QString &labId, const QList<ProviderConfig> &configs, const Values &values)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto &[key, held] : values) {
        // The first entry with the key supplies the id; a key without an entry would go out with
        // an empty one. The key itself is not sent.
        QString id;
        for (const ProviderConfig &config : configs) {
            if (config->configKey == key) {
                id = config->id;
                break;
            }
        }
        list.push_back({{"id", id.toStdString()}, {"value", held.text().toStdString()}});
    }
    return {{"scope", "LAB"}, {"entityId", labId.toStdString()}, {"group", "ORDER"}, {"configs", list}};
}

void LabOrderSettingsState::load()
{
    m_loading = true;
    m_failed = false;
    emit loadChanged();
    // Each load takes a new number, which makes the answer to an earlier one stale.
    fetchConfigs(QPointer<LabOrderSettingsState>(this), ++m_request);
}

void LabOrderSettingsState::setText(int index, const QString &text)
{
    if (index < 0 || index >= m_configs.size())
        return;
    const ProviderConfig &config = m_configs.at(index);
    switch (OrderConfigValue::kindOf(config->valueType)) {
    case OrderConfigValue::Kind::Number:
        store(config->configKey, OrderConfigValue::number(text));
        break;
    case OrderConfigValue::Kind::Text:
        store(config->configKey, OrderConfigValue::ofText(text));
        break;
    // A switch changes through setChecked alone, so text for it is dropped.
    case OrderConfigValue::Kind::Boolean:
        break;
    }
}

void LabOrderSettingsState::setChecked(int index, bool checked)
{
    if (index < 0 || index >= m_configs.size())
        return;
    const ProviderConfig &config = m_configs.at(index);
    if (OrderConfigValue::kindOf(config->valueType) == OrderConfigValue::Kind::Boolean)
        store(config->configKey, OrderConfigValue::ofBool(checked));
}

// Emits valuesChanged but not loadChanged, so the card list is not rebuilt while the user types.
void LabOrderSettingsState::store(const QString &key, const OrderConfigValue &value)
{
    put(m_values, key, value);
    emit valuesChanged();
}

void LabOrderSettingsState::saveSettings()
{
    if (busy())
        return;
    updateConfigs(QPointer<LabOrderSettingsState>(this), saveBody(m_labId, m_configs, m_values));
}

QCoro::Task<> LabOrderSettingsState::fetchConfigs(QPointer<LabOrderSettingsState> self, quint64 request)
{
    const QString labId = self->m_labId;
    try {
        OrderApi api;
        auto call = api.getLabConfigs(labId);
        const QList<ProviderConfig> configs = co_await std::move(call);
        // If loads 1 and 2 overlap, m_request is 2 and answer 1 is dropped, even when it comes
        // last.
        if (!self || request != self->m_request)
            co_return;
        Values values;
        for (const ProviderConfig &config : configs)
            put(values, config->configKey, OrderConfigValue::parse(config->configValue, config->valueType));
        self->m_configs = configs;
        self->m_values = values;
        self->m_savedValues = values;
        self->m_loading = false;
        emit self->loadChanged();
        emit self->valuesChanged();
    } catch (const std::exception &e) {
        qWarning().noquote() << "Error fetching configs:" << FailureText::exception(e);
        if (!self || request != self->m_request)
            co_return;
        // Entries and values stay as they were. An empty refusal makes failedText use its general
        // wording.
        self->m_loading = false;
        self->m_failed = true;
        self->m_refusal = FailureText::refusal(e);
        emit self->loadChanged();
    }
}

QCoro::Task<> LabOrderSettingsState::updateConfigs(
    QPointer<LabOrderSettingsState> self, nlohmann::ordered_json body)
{
    // What is sent becomes the saved values on success; edits made meanwhile stay unsaved.
    return self->saveWith<OrderApi>(
        self.data(),
        [body = std::move(body)](OrderApi &api) {
            return api.updateOrderConfigs(body);
        },
        [sent = self->m_values](LabOrderSettingsState &panel, ApiResponse<OrderApi::Json> answer) {
            if (answer.success) {
                // The copy was taken together with the body. If 5 was saved, 6 is sent and 7 is
                // typed meanwhile, 6 becomes the saved value and hasChanges stays true. After a
                // refusal the old saved values remain.
                panel.m_savedValues = sent;
                emit panel.valuesChanged();
            }
            panel.showOutcome(answer.success, answer.message);
        });
}

} // namespace halvo
