#include "settings/panelkit/settingspanelstate.h"

#include "shell/common/failuretext.h"
#include "shell/common/floatingmessage.h"

namespace halvo {

SettingsPanelState::SettingsPanelState(QObject *parent)
    : QObject(parent)
    , m_saves([this] {
        emit savingChanged();
    })
{
}

void SettingsPanelState::setView(QObject *view)
{
    if (view == m_view)
        return;
    m_view = view;
    emit viewChanged();
}

QString SettingsPanelState::saveChangesText(std::optional<int> count)
{
    if (!count)
        return QStringLiteral("Save Changes");
    return QStringLiteral("Save Changes (%1)").arg(*count);
}

void SettingsPanelState::showOutcome(bool success, const QString &message)
{
    if (m_view)
        FloatingMessage::show(m_view, message, success);
    emit messageShown(message, success);
}

void SettingsPanelState::showFailure(const std::exception &error)
{
    showOutcome(false, FailureText::occurred(error));
}

} // namespace halvo
