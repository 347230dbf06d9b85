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

void ScreenState::setLoading(bool on)
{
    if (on == m_loading)
        return;
    m_loading = on;
    emit statusChanged();
}

void ScreenState::setError(std::optional<QString> error)
{
    if (error == m_error)
        return;
    m_error = std::move(error);
    emit statusChanged();
}

} // namespace halvo
