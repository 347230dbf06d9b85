/*
 * Serves QML image requests by decoding the id into a HalvoIcon and rendering it.
 */
#include "shell/icons/halvoiconprovider.h"

#include "shell/icons/halvoicon.h"

namespace halvo {

HalvoIconProvider::HalvoIconProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage HalvoIconProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    HalvoIcon icon = HalvoIcon::fromSource(id);
    // A requested width overrides the address's size, up to 1024; the height is ignored because
    // icons are drawn square.
    if (requestedSize.isValid() && requestedSize.width() > 0)
        icon.size = std::min(requestedSize.width(), 1024);
    const QImage image = icon.icon ? icon.render() : QImage();
    if (size)
        *size = image.size();
    return image;
}

} // namespace halvo
