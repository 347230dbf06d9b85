/*
 * Paints either the source's picture or one PDF page, which it asks the source to render and then
 * keeps. A new source, page or width, or a change in the source, goes through drop, which forgets
 * the kept page and asks for a repaint; paint then renders it again when needed.
 */
#include "shell/common/fileviewer/fileviewercanvas.h"

#include "shell/common/fileviewer/fileviewerstate.h"

#include <QPainter>
#include <QQuickWindow>

namespace halvo {

FileViewerCanvas::FileViewerCanvas(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, &FileViewerCanvas::drop);
}

void FileViewerCanvas::setSource(FileViewerState *source)
{
    if (source == m_source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source)
        connect(m_source, &FileViewerState::changed, this, &FileViewerCanvas::drop);
    drop();
    emit sourceChanged();
}

void FileViewerCanvas::setPage(int page)
{
    if (page == m_page)
        return;
    m_page = page;
    drop();
    emit pageChanged();
}

void FileViewerCanvas::drop()
{
    m_rendered = QImage();
    update();
}

void FileViewerCanvas::paint(QPainter *painter)
{
    if (!m_source || width() <= 0 || height() <= 0)
        return;
    const QRectF target(0, 0, width(), height());
    if (m_page < 0) {
        const QImage &picture = m_source->image();
        if (!picture.isNull()) {
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawImage(target, picture);
        }
        return;
    }
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const int pixels = qRound(width() * ratio);
    // At width 400 and ratio 1.5 the page is rendered 600 pixels wide. Comparing widths also
    // catches a changed pixel ratio, which does not pass through drop.
    if (m_rendered.isNull() || m_rendered.width() != pixels)
        m_rendered = m_source->renderPage(m_page, pixels);
    painter->fillRect(target, Qt::white);
    if (!m_rendered.isNull())
        painter->drawImage(target, m_rendered);
}

} // namespace halvo
