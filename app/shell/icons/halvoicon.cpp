/*
 * Loads the health icon set from the resources, draws its icons through QSvgRenderer, and converts
 * a HalvoIcon to an image address and back. source() writes the name, size and colours that
 * fromSource() later reads when the image provider is asked to draw. The style is not part of the
 * address. Icons point into one set that is built on first use and not changed afterwards, so
 * those pointers stay valid.
 */
#include "shell/icons/halvoicon.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrlQuery>

#include <cmath>

namespace halvo {

namespace {

// Each folder below this one is an icon, and the folder's name is the icon's name.
const QString root = QStringLiteral(":/Halvo/assets/health");

QByteArray readDrawing(const QString &name, const char *drawing)
{
    QFile file(root + QLatin1Char('/') + name + QLatin1Char('/') + QLatin1String(drawing));
    // A file that cannot be opened reads as empty, which all() takes as a missing drawing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<QColor> colorItem(const QUrlQuery &query, const QString &key)
{
    if (!query.hasQueryItem(key))
        return std::nullopt;
    const QColor color = QColor::fromString(query.queryItemValue(key));
    // A malformed colour counts as absent, so the icon is drawn untinted.
    return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
}

} // namespace

const QHash<QString, HalvoIconData> &HalvoIconData::all()
{
    static const QHash<QString, HalvoIconData> icons = [] {
        QHash<QString, HalvoIconData> set;
        for (const QString &name : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            HalvoIconData data{name, readDrawing(name, "outline.svg"), readDrawing(name, "filled.svg"),
                readDrawing(name, "twotone.svg")};
            // The outline and the two-tone template are required, and an icon lacking either is
            // unknown to find(). The filled drawing may be missing.
            if (!data.outlineSvg.isEmpty() && !data.twoToneTemplate.isEmpty())
                set.insert(name, std::move(data));
        }
        return set;
    }();
    return icons;
}

const HalvoIconData *HalvoIconData::find(const QString &name)
{
    const auto &icons = all();
    const auto it = icons.constFind(name);
    return it == icons.constEnd() ? nullptr : &it.value();
}

QString toText(HalvoIconStyle style)
{
    switch (style) {
    case HalvoIconStyle::outline:
        return QStringLiteral("HalvoIconStyle.outline");
    }
    return {};
}

QString hexColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    const auto channel = [](float fraction) {
        // Rounds to the nearest step and pads to two digits: a channel of 10 gives "0a", and 255,
        // 165, 0 together give "#ffa500".
        const long value = std::lround(static_cast<double>(fraction) * 255.0);
        return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0'));
    };
    return QLatin1Char('#') + channel(rgb.redF()) + channel(rgb.greenF()) + channel(rgb.blueF());
}

QByteArray HalvoIcon::svg() const
{
    if (!icon)
        return {};
    if (!twoTone())
        return icon->outlineSvg;
    // The marks are replaced in a copy, because the template in the shared set must keep them for
    // the next pair of colours.
    QByteArray text = icon->twoToneTemplate;
    text.replace("__PRIMARY__", hexColor(*primaryColor).toLatin1());
    text.replace("__SECONDARY__", hexColor(*secondaryColor).toLatin1());
    return text;
}

QImage HalvoIcon::render(double devicePixelRatio) const
{
    // Rounding up keeps a fractional size whole, so 24.5 gives 25 pixels, and the minimum of 1
    // avoids a null image.
    const int side = std::max(1, static_cast<int>(std::ceil(size * devicePixelRatio)));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the tint below relies on the background being
    // transparent.
    image.fill(Qt::transparent);
    QSvgRenderer renderer(svg());
    if (!renderer.isValid())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 48 by 24 drawing on a side of 24 becomes 24 by 12 and starts 6 pixels down.
    QSizeF drawn = renderer.defaultSize().scaled(side, side, Qt::KeepAspectRatio);
    renderer.render(
        &painter, QRectF(QPointF((side - drawn.width()) / 2, (side - drawn.height()) / 2), drawn));
    if (!twoTone() && color) {
        // SourceIn scales the colour by the alpha already drawn, so only the shape is tinted. On a
        // two-tone icon it would flatten both colours into one.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), *color);
    }
    // Painting has to end before the image is changed or returned.
    painter.end();
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

QUrl HalvoIcon::source() const
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("size"), QString::number(size));
    // Absent colours are left out, so they read back as absent; HexArgb keeps the alpha.
    if (color)
        query.addQueryItem(QStringLiteral("color"), color->name(QColor::HexArgb));
    if (primaryColor)
        query.addQueryItem(QStringLiteral("primary"), primaryColor->name(QColor::HexArgb));
    if (secondaryColor)
        query.addQueryItem(QStringLiteral("secondary"), secondaryColor->name(QColor::HexArgb));
    QUrl url;
    url.setScheme(QStringLiteral("image"));
    url.setHost(QStringLiteral("halvoicon"));
    url.setPath(QLatin1Char('/') + (icon ? icon->name : QString()));
    url.setQuery(query);
    return url;
}

HalvoIcon HalvoIcon::fromSource(const QString &id)
{
    // The provider is handed what follows "image://halvoicon/": the name and the query.
    const qsizetype mark = id.indexOf(QLatin1Char('?'));
    const QUrlQuery query(mark < 0 ? QString() : id.mid(mark + 1));
    HalvoIcon result;
    result.icon = HalvoIconData::find(id.left(mark < 0 ? id.size() : mark));
    bool ok = false;
    const double size = query.queryItemValue(QStringLiteral("size")).toDouble(&ok);
    // Sizes outside the range are replaced, not clamped: 0, 2000 or unreadable text all give 24.
    result.size = ok && size > 0 && size <= 1024 ? size : 24;
    result.color = colorItem(query, QStringLiteral("color"));
    result.primaryColor = colorItem(query, QStringLiteral("primary"));
    result.secondaryColor = colorItem(query, QStringLiteral("secondary"));
    return result;
}

} // namespace halvo
