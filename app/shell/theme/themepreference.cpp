/*
 * Keeps the theme choice in QSettings as the number of its enum value, so reordering ThemeState
 * would change the meaning of stored choices.
 */
#include "shell/theme/themepreference.h"

#include <QSettings>
#include <QString>

namespace halvo {

namespace {
const QString key = QStringLiteral("theme");
}

// Nothing stored counts as light, while a value that is no integer from 0 to 2, such as 3, gives
// nullopt and leaves the fallback to the caller.
std::optional<ThemeState> ThemePreference::load()
{
    QSettings settings;
    const QVariant stored = settings.value(key);
    if (!stored.isValid())
        return ThemeState::light;
    bool ok = false;
    const int index = stored.toInt(&ok);
    if (!ok || index < 0 || index > 2)
        return std::nullopt;
    return static_cast<ThemeState>(index);
}

void ThemePreference::save(ThemeState state)
{
    QSettings settings;
    settings.setValue(key, static_cast<int>(state));
}

QString toText(ThemeState state)
{
    switch (state) {
    case ThemeState::light:
        return QStringLiteral("ThemeState.light");
    case ThemeState::dark:
        return QStringLiteral("ThemeState.dark");
    case ThemeState::system:
        return QStringLiteral("ThemeState.system");
    }
    return {};
}

} // namespace halvo
