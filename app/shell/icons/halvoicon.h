#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>
#include <QUrl>

#include <optional>

namespace halvo {

// One icon of the health icon set: its one-colour outline and solid drawings and its two-tone
// template, whose paths are filled "__PRIMARY__" and "__SECONDARY__".
struct HalvoIconData {
    QString name;
    QByteArray outlineSvg;
    QByteArray filledSvg;
    QByteArray twoToneTemplate;

    // The icon of a name from the module's resources, or null when the set has none.
    static const HalvoIconData *find(const QString &name);
    // Every icon of the set, by name; loaded once.
    static const QHash<QString, HalvoIconData> &all();
};

enum class HalvoIconStyle { outline };
QString toText(HalvoIconStyle style);

// "#rrggbb" of a colour; the alpha is dropped.
QString hexColor(const QColor &color);

// A health icon to draw: with both primary and secondary colours the two-tone template in those
// colours, otherwise the outline, tinted with color when given (keeping its alpha) or black.
struct HalvoIcon {
    const HalvoIconData *icon = nullptr;
    HalvoIconStyle style = HalvoIconStyle::outline;
    std::optional<QColor> color;
    std::optional<QColor> primaryColor;
    std::optional<QColor> secondaryColor;
    double size = 24;

    bool twoTone() const { return primaryColor && secondaryColor; }
    // The SVG text that is drawn.
    QByteArray svg() const;
    // The drawing at size by size (times the pixel ratio), scaled to fit and centred.
    QImage render(double devicePixelRatio = 1.0) const;
    // The address that draws this icon through the "halvoicon" image provider.
    QUrl source() const;
    // The icon that an address of source() names; icon is null when it names none.
    static HalvoIcon fromSource(const QString &id);
};

} // namespace halvo
