/*
 * Serves the theme in force to QML. ThemeController owns the light and the dark theme, picks one
 * from the stored choice and the platform's palette, and emits changed so that bindings read
 * again. ThemeRef is a light handle that points at one theme, or follows the controller when it
 * has no pointer, and answers questions about colours, fonts and contrast from it.
 */
#include "shell/theme/themecontroller.h"

#include "shell/theme/colorhelper.h"
#include "shell/theme/contrast.h"
#include "shell/theme/themefonts.h"
#include "shell/theme/themenotifier.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QPalette>

namespace halvo {

namespace {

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
        if (name == QLatin1String(n))
            return role;
    }
    return TextRole::bodyMedium;
}

// The colour properties of the semantic colour set, in declaration order.
QList<QMetaProperty> semanticColorProperties()
{
    QList<QMetaProperty> properties;
    const QMetaObject &meta = SemanticColors::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        // The type test drops the gradients, and the swatches are not properties at all. A new
        // QColor property is picked up by semantic and semanticFields without a change here.
        if (meta.property(i).metaType() == QMetaType::fromType<QColor>())
            properties.append(meta.property(i));
    }
    return properties;
}

} // namespace

QStringList ThemeRef::semanticFields()
{
    static const QStringList names = [] {
        QStringList list;
        for (const QMetaProperty &property : semanticColorProperties())
            list << QString::fromLatin1(property.name());
        return list;
    }();
    return names;
}

const SemanticColors &ThemeRef::colors() const
{
    return ColorHelper::getSafeSemanticColors(theme());
}

QColor ThemeRef::semantic(const QString &field) const
{
    const SemanticColors &c = colors();
    for (const QMetaProperty &property : semanticColorProperties()) {
        if (field == QLatin1String(property.name()))
            return property.readOnGadget(&c).value<QColor>();
    }
    return c.primary;
}

const ThemeData &ThemeRef::theme() const
{
    // A default-constructed handle has no theme and looks up the one in force on each call; the
    // controller's own handles stay on the theme they were made for.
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
    return c.primarySwatch.shade(shade);
}

QFont ThemeRef::font(const QString &style) const
{
    // The button style lives among the component settings and has no TextRole, so it is caught
    // before textRole would turn it into bodyMedium.
    if (style == QLatin1String("button"))
        return theme().components.buttonText.font(theme().fontFamily);
    return theme().text(textRole(style)).font(theme().fontFamily);
}

QColor ThemeRef::textColor(const QString &style) const
{
    return theme().text(textRole(style)).color;
}

QColor ThemeRef::readable(const QColor &color, const QColor &ground) const
{
    if (ground.alpha() == 255)
        return Contrast::readable(color, ground);
    // What a translucent ground looks like depends on what lies under it, so it is blended over
    // the theme's four grounds and the shade has to read on each result.
    const SemanticColors &c = colors();
    return Contrast::readable(color,
        {Contrast::over(ground, c.card), Contrast::over(ground, c.surface),
            Contrast::over(ground, c.background), Contrast::over(ground, c.backgroundSoft)});
}

QColor ThemeRef::textShade(const QColor &color) const
{
    // The qualifier is needed: a plain textShade would find this member and not the free function.
    return halvo::textShade(color, colors());
}

QColor ThemeRef::fill(const QColor &color) const
{
    return Contrast::fill(color, Qt::white);
}

QColor ThemeRef::fill(const QColor &color, const QColor &label) const
{
    return Contrast::fill(color, label);
}

double ThemeRef::lineHeight(const QString &style) const
{
    const double height = theme().text(textRole(style)).height;
    return height > 0 ? height : 1.0;
}

ThemeController::ThemeController()
    : m_light(buildLightTheme())
    , m_dark(buildDarkTheme())
{
    ThemeFonts::ensureLoaded();
    // m_systemDark starts false, so on a dark platform this call already flips it. It runs before
    // the object can have listeners, so a signal emitted here reaches nobody.
    readSystem();
    connect(&themeProvider(), &ThemeNotifier::stateChanged, this, &ThemeController::changed);
    if (qApp)
        qApp->installEventFilter(this);
}

ThemeController *ThemeController::instance()
{
    // The first call should come after the application object exists, since the constructor
    // installs its event filter only then and does not try again later.
    static ThemeController *controller = new ThemeController; // lives as long as the process
    return controller;
}

ThemeController *ThemeController::create(QQmlEngine *, QJSEngine *)
{
    ThemeController *controller = instance();
    // Without this the QML engine could take the shared controller as its own and delete it while
    // C++ code still uses it.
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
    // QML can pass any integer; -1 or 3 is dropped before the cast and the current choice stays.
    if (choice < 0 || choice > 2)
        return;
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
    // The two are compared with each other, not with a fixed threshold: a window at 30 under text
    // at 240 is dark, and equal values count as light.
    return window.lightness() < text.lightness();
}

void ThemeController::readSystem()
{
    const bool systemDark = qApp && isDarkPalette(QGuiApplication::palette());
    if (systemDark == m_systemDark)
        return;
    // Stored before the signal, so that listeners calling dark() get the new value, and stored
    // under a fixed choice too, so a later switch to system finds it current.
    m_systemDark = systemDark;
    if (themeProvider().state() == ThemeState::system)
        emit changed();
}

bool ThemeController::eventFilter(QObject *watched, QEvent *event)
{
    // A filter on the application object also sees events bound for other objects, hence the test
    // on watched. The event is not consumed.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        readSystem();
    return QObject::eventFilter(watched, event);
}

} // namespace halvo
