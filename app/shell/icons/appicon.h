#pragma once

#include "shell/icons/halvoicon.h"

#include <QColor>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>
#include <variant>

namespace halvo {

// A glyph of an icon font: a code point drawn as text in a font family.
struct IconGlyph {
    char32_t codePoint = 0;
    QString fontFamily;

    QString text() const { return QString::fromUcs4(&codePoint, 1); }
    bool operator==(const IconGlyph &) const = default;
};

// The drawable icon of the application: a font glyph (IconDataIcon) or a builder of a drawn
// icon (WidgetIcon). QML draws one with AppIcon.
class AppIconData {
    Q_GADGET
    QML_VALUE_TYPE(appIconData)
    Q_PROPERTY(bool isGlyph READ isGlyph CONSTANT FINAL)
    Q_PROPERTY(QString glyph READ glyphText CONSTANT FINAL)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT FINAL)
    Q_PROPERTY(int codePoint READ codePoint CONSTANT FINAL)
public:
    struct IconDataIcon {
        IconGlyph glyph;
    };
    using Builder = std::function<HalvoIcon(std::optional<QColor> color, double size,
        std::optional<QColor> primaryColor, std::optional<QColor> secondaryColor)>;
    struct WidgetIcon {
        Builder builder;
        QString name; // what the builder draws, for tests and logs
    };

    AppIconData() = default;
    explicit AppIconData(IconGlyph glyph)
        : m_kind(IconDataIcon{std::move(glyph)})
    {
    }
    explicit AppIconData(WidgetIcon widget)
        : m_kind(std::move(widget))
    {
    }

    bool isGlyph() const { return std::holds_alternative<IconDataIcon>(m_kind); }
    const IconDataIcon *iconDataIcon() const { return std::get_if<IconDataIcon>(&m_kind); }
    const WidgetIcon *widgetIcon() const { return std::get_if<WidgetIcon>(&m_kind); }
    QString glyphText() const { return isGlyph() ? iconDataIcon()->glyph.text() : QString(); }
    QString fontFamily() const { return isGlyph() ? iconDataIcon()->glyph.fontFamily : QString(); }
    int codePoint() const { return isGlyph() ? static_cast<int>(iconDataIcon()->glyph.codePoint) : 0; }

    // What an AppIcon view draws: for a WidgetIcon the builder's icon for the colour and size,
    // without primary and secondary colours. Null icon for a glyph.
    HalvoIcon build(std::optional<QColor> color, double size) const;
    // The image address of build() for QML; an invalid colour counts as none. Empty for a glyph.
    Q_INVOKABLE QUrl imageSource(const QColor &color, double size) const;

    bool operator==(const AppIconData &other) const;

private:
    std::variant<IconDataIcon, WidgetIcon> m_kind = IconDataIcon{};
};

} // namespace halvo
