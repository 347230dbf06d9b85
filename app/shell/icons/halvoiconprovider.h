#pragma once

#include <QQuickImageProvider>

namespace halvo {

// Draws health icons for "image://halvoicon/<name>?size=..&color=..&primary=..&secondary=..".
class HalvoIconProvider : public QQuickImageProvider {
public:
    HalvoIconProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};

} // namespace halvo
