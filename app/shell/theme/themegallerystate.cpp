/*
 * Supplies the theme gallery page with lists of cells computed from one theme. Setting the theme
 * emits changed, the notify signal of every list property, and bindings then call the getters
 * again. Nothing is cached: each getter builds a new list from m_theme, and the three icon rows
 * share iconCells.
 */
#include "shell/theme/themegallerystate.h"

#include "shell/icons/iconhelper.h"
#include "shell/theme/contrast.h"

namespace halvo {

// Emits even when the same theme is set again, so every bound list is rebuilt. The theme is stored
// first because bindings may read the getters while the signal is being delivered.
void ThemeGalleryState::setTheme(const ThemeRef &theme)
{
    m_theme = theme;
    emit changed();
}

// One cell per semantic field, in the order of ThemeRef::semanticFields(). Label colour and border
// are the same in every cell; only name and colour differ.
QVariantList ThemeGalleryState::semanticCells() const
{
    QVariantList cells;
    for (const QString &name : ThemeRef::semanticFields()) {
        GalleryCell cell;
        cell.name = name;
        cell.color = m_theme.semantic(name);
        cell.textColor = m_theme.textShade(m_theme.colors().textSecondary);
        cell.border = m_theme.colors().border;
        cells << QVariant::fromValue(cell);
    }
    return cells;
}

QVariantList ThemeGalleryState::swatchCells() const
{
    QVariantList cells;
    // Gives 30 entries, ten shades for each swatch in turn, so accent 50 is at index 10 and
    // tertiary 50 at index 20. They are appended as swatch returns them, without being wrapped in
    // a GalleryCell here.
    for (const char *name : {"primary", "accent", "tertiary"}) {
        for (int shade : {50, 100, 200, 300, 400, 500, 600, 700, 800, 900})
            cells << m_theme.swatch(QString::fromLatin1(name), shade);
    }
    return cells;
}

QVariantList ThemeGalleryState::tokenCells() const
{
    QVariantList cells;
    // The tokens mix upper, lower and capitalised names, and hex values with and without the
    // leading #.
    const QStringList tokens{QStringLiteral("SUCCESS"), QStringLiteral("warning"), QStringLiteral("Error"),
        QStringLiteral("INFO"), QStringLiteral("NEUTRAL"), QStringLiteral("WHITE"), QStringLiteral("BLACK"),
        QStringLiteral("#4A7FC1"), QStringLiteral("1A3A6B")};
    for (const QString &token : tokens) {
        const QColor color = m_theme.parseColor(token);
        GalleryCell cell;
        cell.name = token;
        cell.color = color;
        // White or navy, whichever reads better, in the shade that reads on the token's colour.
        const QColor navy(0x0D1B33);
        const QColor white(Qt::white);
        // A tie goes to navy. White on white has a ratio of 1, the lowest there is, so a white
        // token takes navy as its starting colour.
        cell.textColor = Contrast::readable(
            Contrast::ratio(navy, color) >= Contrast::ratio(white, color) ? navy : white, color);
        cell.border = m_theme.colors().border;
        cells << QVariant::fromValue(cell);
    }
    return cells;
}

// Makes one cell per name, in order, whatever the lookup returns, so the row length equals the
// number of names. Only icon and colour are set; the other fields keep their defaults.
QVariantList ThemeGalleryState::iconCells(
    const QStringList &names, const QString &family, const QString &colorField) const
{
    QVariantList cells;
    for (const QString &name : names) {
        GalleryCell cell;
        cell.icon = IconHelper::getAppIconData(name, family);
        cell.color = m_theme.semantic(colorField);
        cells << QVariant::fromValue(cell);
    }
    return cells;
}

// The closing no-such-icon also takes a cell, which holds whatever the helper returns for that
// name.
QVariantList ThemeGalleryState::lucideCells() const
{
    return iconCells(
        {QStringLiteral("layout-dashboard"), QStringLiteral("calendar-clock"), QStringLiteral("alarm-clock"),
            QStringLiteral("truck"), QStringLiteral("flask-conical"), QStringLiteral("heart"),
            QStringLiteral("user"), QStringLiteral("bell"), QStringLiteral("search"),
            QStringLiteral("settings"), QStringLiteral("indian-rupee"), QStringLiteral("no-such-icon")},
        QStringLiteral("Lucide"), QStringLiteral("primary"));
}

QVariantList ThemeGalleryState::materialCells() const
{
    return iconCells(
        {QStringLiteral("home"), QStringLiteral("settings"), QStringLiteral("search"), QStringLiteral("user"),
            QStringLiteral("shopping_cart"), QStringLiteral("no-such-icon")},
        QStringLiteral("Material"), QStringLiteral("secondary"));
}

// Some names, such as heart and alarm-clock, are also in the Lucide row; the family argument tells
// them apart.
QVariantList ThemeGalleryState::healthCells() const
{
    return iconCells({QStringLiteral("heart"), QStringLiteral("blood"), QStringLiteral("dna"),
                         QStringLiteral("microscope"), QStringLiteral("lungs"), QStringLiteral("syringe"),
                         QStringLiteral("x-ray"), QStringLiteral("vaccine"), QStringLiteral("kidney"),
                         QStringLiteral("alarm-clock")},
        QStringLiteral("Health"), QStringLiteral("accent"));
}

// Passes names and two colours only, leaving the icon field at its default, so the view has to
// find the drawing by name.
QVariantList ThemeGalleryState::twoToneCells() const
{
    QVariantList cells;
    for (const char *name : {"heart_organ", "blood_drop", "lungs", "radiology", "kidneys", "tooth",
             "ambulance", "virus", "dna", "microscope"}) {
        GalleryCell cell;
        cell.name = QString::fromLatin1(name);
        cell.color = m_theme.colors().primary;
        cell.secondary = m_theme.colors().accentSurface;
        cells << QVariant::fromValue(cell);
    }
    return cells;
}

} // namespace halvo
