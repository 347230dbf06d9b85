/*
 * Builds the data that the sign-in pages draw from: feature rows with a faint tile, a three-colour
 * background and width limits. The background is computed from the current theme on each read, and
 * the constructor passes the theme's change signal on so that bindings read it again.
 */
#include "shell/signin/signinpagelayoutstate.h"

#include "shell/theme/semanticcolors.h"
#include "shell/theme/themecontroller.h"
#include "shell/theme/themefonts.h"

namespace halvo {

SigninFeature SigninFeature::make(
    const char *title, const char *description, AppIconData icon, const QColor &color)
{
    return SigninFeature{QString::fromUtf8(title), QString::fromUtf8(description), std::move(icon), color,
        withOpacity(color, 0.12)};
}

QVariantList SigninFeature::toList(const QList<SigninFeature> &features)
{
    QVariantList list;
    for (const SigninFeature &feature : features)
        list.append(QVariant::fromValue(feature));
    return list;
}

SigninPageLayoutState::SigninPageLayoutState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
{
    connect(
        ThemeController::instance(), &ThemeController::changed, this, &SigninPageLayoutState::themeChanged);
}

namespace {
// `tint` laid over `base` by the tint's own alpha.
QColor tinted(const QColor &base, const QColor &tint)
{
    // White at alpha 0x33 weighs 0.2, so a base channel of 0.5 becomes 0.5 * 0.8 + 0.2 = 0.6; the
    // base's alpha is kept.
    const double a = tint.alphaF();
    return QColor::fromRgbF(float(base.redF() * (1 - a) + tint.redF() * a),
        float(base.greenF() * (1 - a) + tint.greenF() * a), float(base.blueF() * (1 - a) + tint.blueF() * a),
        float(base.alphaF()));
}
} // namespace

QVariantList SigninPageLayoutState::backgroundColors()
{
    const ThemeController *theme = ThemeController::instance();
    const SemanticColors &c = theme->colors();
    if (theme->dark())
        return {c.surface, c.surface.darker(120), QColor(0x0f, 0x1f, 0x3d)};
    // Thinned on a copy, since `c` refers to the theme's own colours.
    QColor primaryTint = c.primary;
    primaryTint.setAlphaF(0.08f);
    return {tinted(c.backgroundSoft, QColor(255, 255, 255, 0x33)), tinted(QColor(Qt::white), primaryTint),
        QColor(Qt::white)};
}

AppIconData SigninPageLayoutState::lucideGlyph(char32_t codePoint)
{
    return AppIconData(IconGlyph{codePoint, ThemeFonts::lucideFamily()});
}

bool SigninPageLayoutState::showsIllustration(double width)
{
    return width > 900;
}

double SigninPageLayoutState::maxContentWidth(double width)
{
    // Both bounds are exclusive: 900 gives 800, in step with showsIllustration(), which is false
    // there, and 600 gives 0.
    if (width > 900)
        return 1100;
    if (width > 600)
        return 800;
    return 0;
}

} // namespace halvo
