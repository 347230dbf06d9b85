/*
 * Words the save bar's button and sends both refused answers and thrown failures through one path
 * to the panel's messages.
 */
#include "settings/panelkit/settingspanelstate.h"

#include "shell/common/failuretext.h"

namespace halvo {

SettingsPanelState::SettingsPanelState(QObject *parent)
    : ViewState(MessageStyle::Floating, parent)
{
}

QString SettingsPanelState::saveChangesText(std::optional<int> count)
{
    // No count and a count of zero differ: 0 gives "Save Changes (0)".
    if (!count)
        return QStringLiteral("Save Changes");
    return QStringLiteral("Save Changes (%1)").arg(*count);
}

void SettingsPanelState::showOutcome(bool success, const QString &message)
{
    showMessage(message, kindOf(success));
}

void SettingsPanelState::showFailure(const std::exception &error)
{
    showOutcome(false, FailureText::occurred(error));
}

} // namespace halvo
