/*
 * Supplies the account menu with its header texts and rows, and carries out the row that was
 * picked. The header texts are read from the authentication state on each call, and the rows are
 * built anew from the theme in force, so the object itself caches neither. Two signals tell the
 * views when to read again: one follows the authentication state, the other the theme. A row's
 * value is the link between the two halves: entries() writes it and choose() interprets it.
 */
#include "shell/navigation/profilemenustate.h"

#include "backend/auth/authservice.h"
#include "backend/providercontainer.h"
#include "shell/feedback/presentationrequest.h"
#include "shell/feedback/widgethelper.h"
#include "shell/navigation/accountlook.h"
#include "shell/navigation/signout.h"
#include "shell/navigation/themeswitcherstate.h"
#include "shell/theme/themecontroller.h"
#include "shell/theme/themenotifier.h"
#include "shell/update/updatecheckerdialogstate.h"

namespace halvo {

namespace {

const ColorScheme &scheme()
{
    return ThemeController::instance()->current().colorScheme;
}

AccountMenuEntry entry(const char *value, const char *label, const AppIconData &icon)
{
    AccountMenuEntry e;
    e.value = QString::fromLatin1(value);
    e.label = QString::fromLatin1(label);
    e.icon = icon;
    e.iconColor = scheme().primary;
    e.labelColor = scheme().onSurface;
    return e;
}

} // namespace

ProfileMenuState::ProfileMenuState(QObject *parent)
    : ViewState(MessageStyle::Floating, parent)
{
    // Without a container there is nothing to watch, and user() finds nobody, so the name stays
    // "User" and the e-mail empty.
    if (ProviderContainer *container = ProviderContainer::instance())
        connect(
            container->read(authStateProvider), &StateSignals::changed, this, &ProfileMenuState::userChanged);
    // The rows hold colours and the check mark of the current theme, so a theme change makes the
    // whole list out of date.
    connect(ThemeController::instance(), &ThemeController::changed, this, &ProfileMenuState::entriesChanged);
}

QString ProfileMenuState::nameOf(const std::optional<LoginResponse> &user)
{
    if (!user || (*user)->name.isEmpty())
        return QStringLiteral("User");
    return (*user)->name;
}

QString ProfileMenuState::emailOf(const std::optional<LoginResponse> &user)
{
    return user ? (*user)->email.value_or(QString()) : QString();
}

QString ProfileMenuState::initialOf(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("U");
    // A character outside the basic plane is two code units.
    const qsizetype length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    // "anna" gives "A" from one unit. A leading emoji needs both of its units, since half a
    // surrogate pair is not a valid character.
    return name.left(length).toUpper();
}

std::optional<LoginResponse> ProfileMenuState::user() const
{
    if (ProviderContainer *container = ProviderContainer::instance())
        return container->read(authStateProvider)->state();
    return std::nullopt;
}

QString ProfileMenuState::name() const
{
    return nameOf(user());
}

QString ProfileMenuState::email() const
{
    return emailOf(user());
}

QList<AccountMenuEntry> ProfileMenuState::entries()
{
    QList<AccountMenuEntry> list = {
        entry("profile", "Profile", AccountLook::profile()),
        entry("changePassword", "Password", AccountLook::password()),
    };
    const ThemeState current = themeProvider().state();
    const std::pair<ThemeState, const char *> themes[]
        = {{ThemeState::light, "Light"}, {ThemeState::dark, "Dark"}, {ThemeState::system, "System"}};
    // entry() has already set a primary icon and a plain label, so each theme row changes just one
    // of them: the checked row's label becomes primary too, and an unchecked row's icon is toned
    // down. The value comes from ThemeSwitcherState because choose() hands theme values back to
    // that class.
    for (const auto &[state, label] : themes) {
        AccountMenuEntry e = entry("", label, ThemeSwitcherState::iconOf(state));
        e.value = ThemeSwitcherState::valueOf(state);
        e.checkable = true;
        e.checked = state == current;
        if (e.checked)
            e.labelColor = scheme().primary;
        else
            e.iconColor = ThemeController::instance()->colors().textSecondary;
        list.append(e);
    }
    list.append(entry("checkForUpdates", "Updates", AccountLook::updates()));
    AccountMenuEntry logout = entry("logout", "Logout", SignOut::icon());
    logout.destructive = true;
    logout.dividerBefore = true;
    logout.iconColor = scheme().error;
    logout.labelColor = scheme().error;
    list.append(logout);
    return list;
}

QVariantList ProfileMenuState::entryList()
{
    QVariantList list;
    for (const AccountMenuEntry &e : entries())
        list << QVariant::fromValue(e);
    return list;
}

// True means that the value was recognised, not that the action is finished: the password and
// sign-out dialogs are answered later.
bool ProfileMenuState::choose(const QString &value)
{
    if (value == QLatin1String("profile")) {
        const ThemeData &theme = ThemeController::instance()->current();
        Toast toast = Toast::ofType(comingSoonText(), QString(), theme);
        toast.background = theme.components.snackBarBackground;
        toast.floating = true;
        toast.radius = Toast::floatingRadius;
        showMessage(toast, MessageKind::Info);
        return true;
    }
    if (value == QLatin1String("changePassword")) {
        // The task is not awaited. It runs as far as its wait for the dialog, then choose()
        // returns, and the rest follows once there is an answer.
        changePassword(view());
        return true;
    }
    if (value == QLatin1String("checkForUpdates")) {
        UpdateCheckerDialogState::presentManualCheck(view());
        return true;
    }
    if (value == QLatin1String("logout")) {
        SignOut::confirm(view(), signOutMessage());
        return true;
    }
    // The value is none of the menu's own, so it is a theme or unknown; the switcher's result
    // tells which.
    return ThemeSwitcherState::choose(value);
}

// Uses no member, so the dialog may outlast the menu state that opened it.
QCoro::Task<> ProfileMenuState::changePassword(QPointer<QObject> context)
{
    // Closed by its close button, Escape, back or a change; a tap outside leaves it open.
    PresentationRequest *request = PresentationRequest::ownView(QStringLiteral("ChangePasswordDialog"));
    // Taken before the request is handed over; from then on the code waits through this handle and
    // does not use the request pointer again.
    const PendingAnswer answer = request->pendingAnswer();
    WidgetHelper::present(request, context);
    auto waiting = answer.wait();
    const std::optional<QVariant> changed = co_await waiting;
    // The old session goes with the old password: sign out (which ends on "/login").
    if (changed && changed->typeId() == QMetaType::Bool && changed->toBool()) {
        // Reached for a boolean true only. A dialog closed without an answer, or with a value of
        // another type, leaves the user signed in.
        auto signingOut = SignOut::run();
        co_await std::move(signingOut);
    }
}

} // namespace halvo
