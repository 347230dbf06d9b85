/*
 * Runs the shared life of a fee panel: load, edit, check, save, reload. Each edit goes to the
 * panel's table first, then through changed(), which brings the cards and the save bar in line,
 * and then any message is shown. Loads carry a number so that late answers can be told apart.
 */
#include "settings/fees/slabfeesettingsstate.h"

#include "shell/common/failuretext.h"

namespace halvo {

SlabFeeSettingsState::SlabFeeSettingsState(QObject *parent)
    : SettingsPanelState(parent)
{
}

void SlabFeeSettingsState::setLabId(const QString &labId)
{
    if (labId == m_labId)
        return;
    m_labId = labId;
    emit labIdChanged();
}

SlabPanelTexts SlabFeeSettingsState::texts() const
{
    return table().texts();
}

int SlabFeeSettingsState::changedCount() const
{
    return table().changedCount();
}

void SlabFeeSettingsState::load()
{
    m_load.begin();
    emit areaChanged();
    // Raising the number before fetching makes isCurrent() false for any load still under way, so
    // its answer is dropped.
    fetch(++m_request);
}

void SlabFeeSettingsState::loaded()
{
    // Comes before changed(), which reads the content area and should see the load as finished.
    m_load.succeeded();
    changed(true);
    // Sent even if changed() saw no new area, because editable and loadError notify through this
    // signal as well.
    emit areaChanged();
}

void SlabFeeSettingsState::loadFailed(const std::exception &error)
{
    const QString text = FailureText::exception(error);
    m_load.failed(text);
    emit areaChanged();
    showOutcome(false, table().texts().fetchFailed + text);
}

void SlabFeeSettingsState::addSlab()
{
    if (!editable())
        return;
    table().addSlab();
    changed(true);
}

void SlabFeeSettingsState::setNameText(int index, const QString &text)
{
    table().setNameText(index, text);
    changed(false);
}

void SlabFeeSettingsState::submitName(int index)
{
    const SlabEditOutcome outcome = table().updateSlab(index);
    changed(false);
    show(outcome);
}

void SlabFeeSettingsState::editNumber(int index, SlabField field, const QString &text)
{
    const SlabEditOutcome outcome = table().editNumber(index, field, text);
    changed(false);
    show(outcome);
}

void SlabFeeSettingsState::toggleActive(int index)
{
    table().toggleActive(index);
    changed(false);
}

void SlabFeeSettingsState::removeSlab(int index)
{
    const int before = table().count();
    table().removeSlab(index);
    // The table refuses to remove its last slab; the count then stays the same and the rows are
    // not remade.
    changed(table().count() != before);
}

void SlabFeeSettingsState::saveChanges()
{
    if (!hasChanges() || busy())
        return;
    // Validation may reorder the rows even when it finds a problem, so the cards are rebuilt
    // before the result is looked at.
    const std::optional<QString> problem = table().validate();
    changed(true); // the table is sorted, texts with it
    if (problem) {
        showOutcome(false, QStringLiteral("Exception: ") + *problem);
        return;
    }
    send();
}

void SlabFeeSettingsState::saveAnswered(const ApiResponse<ApiService::Json> &answer)
{
    if (answer.success) {
        // The marks go only on success; after a refused save they stay, so saveChanges() can be
        // tried again.
        table().clearChanged();
        changed(false);
        load();
    }
    showOutcome(answer.success, answer.message);
}

void SlabFeeSettingsState::saveFailed(const std::exception &error)
{
    showFailure(error);
}

void SlabFeeSettingsState::show(const SlabEditOutcome &outcome)
{
    if (!outcome.message.isEmpty())
        showOutcome(outcome.accepted, outcome.message);
}

void SlabFeeSettingsState::changed(bool rebuild)
{
    // The area depends on whether there are cards, so it is read before and after the model
    // changes: adding the first slab to an empty table switches it.
    const ContentArea before = contentArea();
    if (rebuild)
        m_cards.rebuild(table());
    else
        m_cards.update(table());
    if (contentArea() != before)
        emit areaChanged();
    emit changesChanged();
}

} // namespace halvo
