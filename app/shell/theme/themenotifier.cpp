#include "shell/theme/themenotifier.h"

#include "shell/theme/themepreference.h"

namespace halvo {

ThemeNotifier::ThemeNotifier(QObject *parent)
    : QObject(parent)
{
    // The preference is a local file read: it is read here so that the first frame already
    // shows the stored theme.
    m_state = ThemePreference::load().value_or(ThemeState::light);
}

void ThemeNotifier::setTheme(ThemeState state)
{
    const bool changed = state != m_state;
    m_state = state;
    ThemePreference::save(state);
    if (changed)
        emit stateChanged(state);
}

ThemeNotifier &themeProvider()
{
    static ThemeNotifier *notifier = new ThemeNotifier; // lives as long as the process
    return *notifier;
}

} // namespace halvo
