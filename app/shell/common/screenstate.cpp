#include "shell/common/screenstate.h"

namespace halvo {

ScreenState::ScreenState(QObject *parent)
    : ViewState(MessageStyle::Floating, parent)
{
}

void ScreenState::load()
{
    if (m_started)
        return;
    m_started = true;
    firstLoad();
}

} // namespace halvo
