/*
 * Answers style and colour lookups by name against a theme, and decides which of two prebuilt
 * themes is in force. A lookup on ThemeRef goes through theme(), which gives the pinned theme or
 * the controller's current one, and then through a name table. The controller joins the choice
 * held by themeProvider with the platform darkness cached by readSystem. A state change in the
 * notifier or a palette event leads to the changed signal, after which bindings read the new
 * theme.
 */
#include "shell/themecontroller.h"

#include "shell/colorhelper.h"
#include "shell/themefonts.h"
#include "shell/themenotifier.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace halvo {

namespace {

// The array size comes from textRoleCount, so a new role needs the count and a row here together.
// A missing row would be left with a null name, which matches an empty style name.
const std::array<std::pair<const char *, TextRole>, textRoleCount> textRoles{{
    {"displayLarge", TextRole::displayLarge},
    {"displayMedium", TextRole::displayMedium},
    {"displaySmall", TextRole::displaySmall},
    {"headlineLarge", TextRole::headlineLarge},
    {"headlineMedium", TextRole::headlineMedium},
    {"headlineSmall", TextRole::headlineSmall},
    {"titleLarge", TextRole::titleLarge},
    {"titleMedium", TextRole::titleMedium},
    {"titleSmall", TextRole::titleSmall},
    {"bodyLarge", TextRole::bodyLarge},
    {"bodyMedium", TextRole::bodyMedium},
    {"bodySmall", TextRole::bodySmall},
    {"labelLarge", TextRole::labelLarge},
    {"labelMedium", TextRole::labelMedium},
    {"labelSmall", TextRole::labelSmall},
}};

// Unknown style names take bodyMedium.
TextRole textRole(const QString &name)
{
    for (const auto &[n, role] : textRoles) {
        // The match is case-sensitive: "titleLarge" is found, "TitleLarge" falls through to
        // bodyMedium.
        if (name == QLatin1String(n))
            return role;
    }
    return TextRole::bodyMedium;
}

// Pairs a name with a pointer to member, so one table serves both the listing in semanticFields
// and the lookup in semantic; a listed name therefore resolves. Keep the size equal to the number
// of rows, since a missing row would hold a null member pointer.
const std::array<std::pair<const char *, QColor SemanticColors::*>, 32> semanticFieldTable{{
    {"primary", &SemanticColors::primary},
    {"secondary", &SemanticColors::secondary},
    {"tertiary", &SemanticColors::tertiary},
    {"accent", &SemanticColors::accent},
    {"background", &SemanticColors::background},
    {"backgroundSoft", &SemanticColors::backgroundSoft},
    {"surface", &SemanticColors::surface},
    {"card", &SemanticColors::card},
    {"drawerBackground", &SemanticColors::drawerBackground},
    {"scaffoldBackground", &SemanticColors::scaffoldBackground},
    {"textPrimary", &SemanticColors::textPrimary},
    {"textSecondary", &SemanticColors::textSecondary},
    {"textTertiary", &SemanticColors::textTertiary},
    {"textMuted", &SemanticColors::textMuted},
    {"textHint", &SemanticColors::textHint},
    {"textInverse", &SemanticColors::textInverse},
    {"border", &SemanticColors::border},
    {"borderFocus", &SemanticColors::borderFocus},
    {"divider", &SemanticColors::divider},
    {"success", &SemanticColors::success},
    {"warning", &SemanticColors::warning},
    {"error", &SemanticColors::error},
    {"info", &SemanticColors::info},
    {"hover", &SemanticColors::hover},
    {"pressed", &SemanticColors::pressed},
    {"accentAlt", &SemanticColors::accentAlt},
    {"disabled", &SemanticColors::disabled},
    {"accentSurface", &SemanticColors::accentSurface},
    {"highlight", &SemanticColors::highlight},
    {"shadow", &SemanticColors::shadow},
    {"skeletonBase", &SemanticColors::skeletonBase},
    {"skeletonHighlight", &SemanticColors::skeletonHighlight},
}};

} // namespace

QStringList ThemeRef::semanticFields()
{
    QStringList names;
    for (const auto &[name, field] : semanticFieldTable)
        names << QString::fromLatin1(name);
    return names;
}

QColor ThemeRef::semantic(const QString &field) const
{
    // The semantic set is optional in ThemeData, so it is fetched through ColorHelper and not by
    // dereferencing the optional.
    const SemanticColors &c = ColorHelper::getSafeSemanticColors(theme());
    for (const auto &[name, member] : semanticFieldTable) {
        if (field == QLatin1String(name))
            return c.*member;
    }
    return c.primary;
}

const ThemeData &ThemeRef::theme() const
{
    return m_theme ? *m_theme : ThemeController::instance()->current();
}

bool ThemeRef::dark() const
{
    return theme().isDark();
}

QColor ThemeRef::parseColor(const QString &text) const
{
    return ColorHelper::parseColor(text, theme());
}

QColor ThemeRef::swatch(const QString &name, int shade) const
{
    const SemanticColors &c = ColorHelper::getSafeSemanticColors(theme());
    if (name == QLatin1String("accent"))
        return c.accentSwatch.shade(shade);
    if (name == QLatin1String("tertiary"))
        return c.tertiarySwatch.shade(shade);
    // "primary" has no test of its own: it ends here together with unknown names.
    return c.primarySwatch.shade(shade);
}

QFont ThemeRef::font(const QString &style) const
{
    // "button" is not a text role. Without this test it would be looked up in textRoles and come
    // back as bodyMedium.
    if (style == QLatin1String("button"))
        return theme().components.buttonText.font(theme().fontFamily);
    return theme().text(textRole(style)).font(theme().fontFamily);
}

QColor ThemeRef::textColor(const QString &style) const
{
    return theme().text(textRole(style)).color;
}

double ThemeRef::lineHeight(const QString &style) const
{
    const double height = theme().text(textRole(style)).height;
    // A stored height of 0 means the font's own line height, which as a multiplier is 1.0; a
    // stored 1.5 is returned as it is.
    return height > 0 ? height : 1.0;
}

ThemeController::ThemeController()
    : m_light(buildLightTheme())
    , m_dark(buildDarkTheme())
{
    ThemeFonts::ensureLoaded();
    // Runs before the object can have listeners, so a changed signal raised by this first reading
    // reaches nobody.
    readSystem();
    connect(&themeProvider(), &ThemeNotifier::stateChanged, this, &ThemeController::changed);
    // Palette changes are seen only through this filter, so the application object must exist
    // before the first call of instance().
    if (qApp)
        qApp->installEventFilter(this);
}

ThemeController *ThemeController::instance()
{
    static ThemeController *controller = new ThemeController; // lives as long as the process
    return controller;
}

ThemeController *ThemeController::create(QQmlEngine *, QJSEngine *)
{
    ThemeController *controller = instance();
    // The engine would otherwise own the object its factory returns and could delete the instance
    // that C++ code shares.
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

const SemanticColors &ThemeController::colors() const
{
    return ColorHelper::getSafeSemanticColors(current());
}

int ThemeController::choice() const
{
    return static_cast<int>(themeProvider().state());
}

void ThemeController::setChoice(int choice)
{
    // The cast below does not check its range, and dark() has cases for three states only, so 3 or
    // -1 is dropped here.
    if (choice < 0 || choice > 2)
        return;
    // No signal is raised here; changed follows when the notifier reports stateChanged.
    themeProvider().setTheme(static_cast<ThemeState>(choice));
}

bool ThemeController::dark() const
{
    switch (themeProvider().state()) {
    case ThemeState::light:
        return false;
    case ThemeState::dark:
        return true;
    case ThemeState::system:
        return m_systemDark;
    }
    return false;
}

bool ThemeController::isDarkPalette(const QPalette &palette)
{
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    // Lightness runs from 0 to 255. Window 30 with text 230 is dark; equal values count as light.
    return window.lightness() < text.lightness();
}

void ThemeController::readSystem()
{
    const bool systemDark = qApp && isDarkPalette(QGuiApplication::palette());
    if (systemDark == m_systemDark)
        return;
    // Stored before the signal, because slots that run during the emit call dark() and must see
    // the new value.
    m_systemDark = systemDark;
    if (themeProvider().state() == ThemeState::system)
        emit changed();
}

bool ThemeController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        readSystem();
    // The base implementation returns false, so the palette event still reaches the application.
    return QObject::eventFilter(watched, event);
}

} // namespace halvo
