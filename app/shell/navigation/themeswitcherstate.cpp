/*
 * Maps the three theme choices to stable string values, icons and menu entries, and applies a
 * picked value to the theme provider. It keeps no theme of its own: each read asks the provider
 * and the theme controller, and the controller's change signal is passed on so that bound views
 * read again. A pick travels as a string from an entry's value through `choose()` and `themeOf()`
 * back to the enum.
 */
#include "shell/navigation/themeswitcherstate.h"

#include "shell/navigation/accountlook.h"
#include "shell/theme/themecontroller.h"
#include "shell/theme/themenotifier.h"

namespace halvo {

ThemeSwitcherState::ThemeSwitcherState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
{
    // Icon and entries are computed on demand, so this forwarded signal is what tells the view
    // that they are out of date.
    connect(ThemeController::instance(), &ThemeController::changed, this, &ThemeSwitcherState::changed);
}

QString ThemeSwitcherState::valueOf(ThemeState state)
{
    switch (state) {
    case ThemeState::light:
        return QStringLiteral("theme_light");
    case ThemeState::dark:
        return QStringLiteral("theme_dark");
    case ThemeState::system:
        break;
    }
    return QStringLiteral("theme_system");
}

// Inverts `valueOf()` by trying each state, so the strings are spelled in one place only.
// "theme_dark" fails against light and matches on the second pass; an empty or unknown string
// matches none and gives nullopt.
std::optional<ThemeState> ThemeSwitcherState::themeOf(const QString &value)
{
    for (const ThemeState state : {ThemeState::light, ThemeState::dark, ThemeState::system}) {
        if (value == valueOf(state))
            return state;
    }
    return std::nullopt;
}

AppIconData ThemeSwitcherState::iconOf(ThemeState state)
{
    switch (state) {
    case ThemeState::light:
        return AccountLook::lightMode();
    case ThemeState::dark:
        return AccountLook::darkMode();
    case ThemeState::system:
        break;
    }
    return AccountLook::systemMode();
}

bool ThemeSwitcherState::showsDarkIconFor(ThemeState choice, bool systemDark)
{
    // The platform setting counts only for the system choice: system with a dark platform gives
    // true, while light with a dark platform stays false.
    return choice == ThemeState::dark || (choice == ThemeState::system && systemDark);
}

bool ThemeSwitcherState::showsDarkIcon() const
{
    return showsDarkIconFor(themeProvider().state(), ThemeController::instance()->systemDark());
}

AppIconData ThemeSwitcherState::icon() const
{
    return showsDarkIcon() ? AccountLook::darkMode() : AccountLook::lightMode();
}

QList<AccountMenuEntry> ThemeSwitcherState::entries()
{
    const QColor ink = ThemeController::instance()->colors().textPrimary;
    const ThemeState current = themeProvider().state();
    QList<AccountMenuEntry> list;
    const std::pair<ThemeState, const char *> rows[] = {{ThemeState::light, "Light Mode"},
        {ThemeState::dark, "Dark Mode"}, {ThemeState::system, "System Mode"}};
    for (const auto &[state, label] : rows) {
        AccountMenuEntry entry;
        entry.value = valueOf(state);
        entry.label = QString::fromLatin1(label);
        entry.icon = iconOf(state);
        entry.iconColor = ink;
        entry.labelColor = ink;
        // The menu marks no entry; assistive technology reads the current one checked.
        entry.checkable = true;
        // Compares with the stored choice, not the resulting look: under system on a dark
        // platform, "System Mode" is checked and "Dark Mode" is not.
        entry.checked = state == current;
        entry.showsCheck = false;
        list.append(entry);
    }
    return list;
}

QVariantList ThemeSwitcherState::entryList()
{
    QVariantList list;
    for (const AccountMenuEntry &entry : entries())
        list << QVariant::fromValue(entry);
    return list;
}

bool ThemeSwitcherState::choose(const QString &value)
{
    // An unknown value leaves the theme untouched. Picking the current choice again still calls
    // `setTheme()` and returns true.
    const std::optional<ThemeState> state = themeOf(value);
    if (!state)
        return false;
    themeProvider().setTheme(*state);
    return true;
}

} // namespace halvo
