/*
 * Resolves icon names and families to glyphs or drawn icons. IconHelper does the look-ups on
 * tables and on hashes built once on first use, and IconLookup wraps them in plain Qt types for
 * QML. Unknown names and families end in a fallback glyph, so callers get something to draw.
 * Families are compared exactly, so text such as "lucide" must pass through iconFamilyNamed()
 * first.
 */
#include "shell/icons/iconhelper.h"

#include "shell/theme/themefonts.h"

namespace halvo {

namespace {

const QHash<QString, char32_t> &lucideByName()
{
    static const QHash<QString, char32_t> map = [] {
        QHash<QString, char32_t> m;
        for (const auto &[name, code] : IconHelper::lucideTable())
            m.insert(name, code);
        return m;
    }();
    return map;
}

IconGlyph materialGlyph(const std::optional<QString> &name)
{
    if (name) {
        for (const auto &[n, code] : IconHelper::materialTable()) {
            if (n == *name)
                return {code, ThemeFonts::materialFamily()};
        }
    }
    // Reached for a missing name as well as an unknown one.
    return {IconHelper::materialHelp, ThemeFonts::materialFamily()};
}

AppIconData healthIcon(const QString &iconName)
{
    // The name is captured by value because the builder is stored and outlives this call. The
    // drawing is looked up when the builder runs, so filling the map loads no SVG files. A name
    // without a drawing leaves icon null.
    AppIconData::Builder builder
        = [iconName](std::optional<QColor> color, double size, std::optional<QColor> primaryColor,
              std::optional<QColor> secondaryColor) {
              HalvoIcon icon;
              icon.icon = HalvoIconData::find(iconName);
              icon.style = HalvoIconStyle::outline;
              icon.color = color;
              icon.size = size;
              icon.primaryColor = primaryColor;
              icon.secondaryColor = secondaryColor;
              return icon;
          };
    return AppIconData(AppIconData::WidgetIcon{std::move(builder), iconName});
}

std::optional<QString> present(const QString &text)
{
    // QML passes plain strings, so an empty one stands for no name or family.
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

const QHash<QString, AppIconData> &IconHelper::healthIconsMap()
{
    static const QHash<QString, AppIconData> map = [] {
        QHash<QString, AppIconData> m;
        // The key is the name callers ask for, while the icon carries the name of its drawing. Two
        // keys with the same drawing therefore compare equal.
        for (const auto &[name, icon] : healthTable())
            m.insert(name, healthIcon(icon));
        return m;
    }();
    return map;
}

IconGlyph IconHelper::getLucideIcon(const std::optional<QString> &name)
{
    const auto &map = lucideByName();
    // A missing name is treated as not found, so both cases take the fallback below.
    const auto it = name ? map.constFind(*name) : map.constEnd();
    return {it == map.constEnd() ? lucideFallback : it.value(), ThemeFonts::lucideFamily()};
}

AppIconData lucideIcon(const char *name)
{
    return AppIconData(IconHelper::getLucideIcon(QString::fromLatin1(name)));
}

IconGlyph IconHelper::getIcon(const std::optional<QString> &name, const std::optional<QString> &family)
{
    if (family == QStringLiteral("Lucide"))
        return getLucideIcon(name);
    if (family == QStringLiteral("Material"))
        return materialGlyph(name);
    // Also the result for no family and for "Health", which only getAppIconData() handles.
    return {materialHelp, ThemeFonts::materialFamily()};
}

AppIconData IconHelper::getAppIconData(
    const std::optional<QString> &name, const std::optional<QString> &family)
{
    if (family == QStringLiteral("Health")) {
        const auto &map = healthIconsMap();
        if (name) {
            if (const auto it = map.constFind(*name); it != map.constEnd())
                return it.value();
        }
        // A name the health map lacks is tried as a Lucide name, so "bell" would give the Lucide
        // bell, and a name unknown to both gives the Lucide fallback.
        return AppIconData(getLucideIcon(name));
    }
    return AppIconData(getIcon(name, family));
}

QString IconLookup::lucideFamily() const
{
    return ThemeFonts::lucideFamily();
}

QString IconLookup::materialFamily() const
{
    return ThemeFonts::materialFamily();
}

AppIconData IconLookup::lucideGlyph(int codePoint) const
{
    // The code point is used as given, without a table look-up, so no fallback applies.
    return AppIconData(IconGlyph{char32_t(codePoint), ThemeFonts::lucideFamily()});
}

AppIconData IconLookup::appIcon(const QString &name, const QString &family) const
{
    return IconHelper::getAppIconData(present(name), present(family));
}

AppIconData IconLookup::lucide(const QString &name) const
{
    return AppIconData(IconHelper::getLucideIcon(present(name)));
}

// Here name is the drawing's own name, since it goes straight to HalvoIconData and not through
// healthIconsMap(). The two flags say whether the colours count, because a QColor argument cannot
// be left empty as an optional can. If both flags are set the two-tone drawing wins, and the tint
// is written into the address but not used.
QUrl IconLookup::healthIconSource(const QString &name, double size, const QColor &color, bool tinted,
    const QColor &primaryColor, const QColor &secondaryColor, bool twoTone) const
{
    HalvoIcon icon;
    icon.icon = HalvoIconData::find(name);
    icon.size = size;
    if (tinted)
        icon.color = color;
    if (twoTone) {
        icon.primaryColor = primaryColor;
        icon.secondaryColor = secondaryColor;
    }
    return icon.source();
}

} // namespace halvo
