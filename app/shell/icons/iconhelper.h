#pragma once

#include "domain/customicon.h"
#include "shell/icons/appicon.h"

#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <optional>

namespace halvo {

// Icon names sent by the server mapped to glyphs of the Lucide and Material Icons fonts and to
// the two-tone health icons. Names and families are compared exactly. An icon description
// (name and family, both optional) is passed as its two fields.
class IconHelper {
public:
    static constexpr char32_t lucideFallback = 0xE082; // help-circle
    static constexpr char32_t materialHelp = 0xE887; // help

    static IconGlyph getLucideIcon(const std::optional<QString> &name);
    static IconGlyph getIcon(const std::optional<QString> &name, const std::optional<QString> &family);
    static AppIconData getAppIconData(
        const std::optional<QString> &name, const std::optional<QString> &family);
    static IconGlyph getIcon(const CustomIcon &icon) { return getIcon(icon->name, icon->iconFamily); }
    static AppIconData getAppIconData(const CustomIcon &icon)
    {
        return getAppIconData(icon->name, icon->iconFamily);
    }
    // The health table: icon names to the builders of their health icons; built on first use.
    static const QHash<QString, AppIconData> &healthIconsMap();

    // The tables, in table order (fontglyphtables.cpp, healthicontable.cpp), also for checks
    // against the fonts and the icon set.
    static const std::vector<std::pair<QString, char32_t>> &lucideTable();
    static const std::vector<std::pair<QString, char32_t>> &materialTable();
    static const std::vector<std::pair<QString, QString>> &healthTable();
};

// The Lucide glyph of a name of the table as an application icon (the fallback glyph for others).
AppIconData lucideIcon(const char *name);

// The icon look-ups for QML (Icons.appIcon(name, family), ...). An empty text counts as absent.
class IconLookup : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Icons)
    QML_SINGLETON
    Q_PROPERTY(QString lucideFamily READ lucideFamily CONSTANT FINAL)
    Q_PROPERTY(QString materialFamily READ materialFamily CONSTANT FINAL)
public:
    using QObject::QObject;
    QString lucideFamily() const;
    QString materialFamily() const;
    Q_INVOKABLE halvo::AppIconData appIcon(const QString &name, const QString &family) const;
    Q_INVOKABLE halvo::AppIconData lucide(const QString &name) const;
    // A Lucide glyph by its code point, for glyphs the name table lacks.
    Q_INVOKABLE halvo::AppIconData lucideGlyph(int codePoint) const;
    // The address of a health icon for HalvoIcon.qml: tinted with color when tinted, in two
    // tones when twoTone.
    Q_INVOKABLE QUrl healthIconSource(const QString &name, double size, const QColor &color, bool tinted,
        const QColor &primaryColor, const QColor &secondaryColor, bool twoTone) const;
};

} // namespace halvo
