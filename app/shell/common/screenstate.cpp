#include "shell/common/screenstate.h"

#include "shell/common/floatingmessage.h"

namespace halvo {

ScreenState::ScreenState(QObject *parent)
    : QObject(parent)
{
}

void ScreenState::setView(QObject *view)
{
    if (view == m_view)
        return;
    m_view = view;
    emit viewChanged();
}

void ScreenState::load()
{
    if (m_started)
        return;
    m_started = true;
    firstLoad();
}

void ScreenState::showMessage(const QString &text, bool success)
{
    if (m_view)
        FloatingMessage::show(m_view, text, success);
    emit messageShown(text, success);
}

} // namespace halvo
