/*
 * Turns a WidgetIcon into a drawing or an image address by running its builder; a glyph yields
 * empty results here, since it is drawn as text.
 */
#include "shell/icons/appicon.h"

namespace halvo {

HalvoIcon AppIconData::build(std::optional<QColor> color, double size) const
{
    if (const WidgetIcon *widget = widgetIcon(); widget && widget->builder)
        return widget->builder(color, size, std::nullopt, std::nullopt);
    return {};
}

QUrl AppIconData::imageSource(const QColor &color, double size) const
{
    if (isGlyph())
        return {};
    return build(color.isValid() ? std::optional<QColor>(color) : std::nullopt, size).source();
}

bool AppIconData::operator==(const AppIconData &other) const
{
    if (isGlyph() != other.isGlyph())
        return false;
    if (isGlyph())
        return iconDataIcon()->glyph == other.iconDataIcon()->glyph;
    // A std::function cannot be compared, so builders with the same name count as equal.
    return widgetIcon()->name == other.widgetIcon()->name;
}

} // namespace halvo
