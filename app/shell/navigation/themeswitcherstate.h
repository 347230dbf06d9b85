#pragma once

#include "backend/themestate.h"
#include "shell/common/viewstate.h"
#include "shell/icons/appicon.h"
#include "shell/navigation/accountmenuentry.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

// The theme switcher of the application bar: its button's icon (dark when the choice is dark, or
// system while the platform is dark), the three choices, and the choosing. The theme entries of
// the profile menu take their values and icons from here.
class ThemeSwitcherState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showsDarkIcon READ showsDarkIcon NOTIFY changed FINAL)
    Q_PROPERTY(halvo::AppIconData icon READ icon NOTIFY changed FINAL)
    // "Light Mode", "Dark Mode", "System Mode" (AccountMenuEntry values).
    Q_PROPERTY(QVariantList entries READ entryList NOTIFY changed FINAL)

public:
    explicit ThemeSwitcherState(QObject *parent = nullptr);

    // "theme_light", "theme_dark" and "theme_system" name the three choices.
    static QString valueOf(ThemeState state);
    static std::optional<ThemeState> themeOf(const QString &value);
    static AppIconData iconOf(ThemeState state);
    static bool showsDarkIconFor(ThemeState choice, bool systemDark);

    bool showsDarkIcon() const;
    AppIconData icon() const;
    static QList<AccountMenuEntry> entries();
    static QVariantList entryList();

    // Sets (and stores) the theme of a choice's value; false for any other value.
    Q_INVOKABLE static bool choose(const QString &value);

signals:
    void changed();
};

} // namespace halvo
