#pragma once

// Draws the file viewer's content: one page of its PDF document, rendered at the item's size in
// device pixels (kept until the size changes), or its picture scaled to the item.

#include "shell/common/fileviewer/fileviewerstate.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace halvo {

class FileViewerCanvas : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halvo::FileViewerState *source READ source WRITE setSource NOTIFY sourceChanged FINAL)
    // The PDF page to draw; -1 draws the picture.
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY pageChanged FINAL)

public:
    explicit FileViewerCanvas(QQuickItem *parent = nullptr);

    FileViewerState *source() const { return m_source; }
    void setSource(FileViewerState *source);
    int page() const { return m_page; }
    void setPage(int page);

    void paint(QPainter *painter) override;

signals:
    void sourceChanged();
    void pageChanged();

private:
    void drop();

    QPointer<FileViewerState> m_source;
    int m_page = -1;
    QImage m_rendered;
};

} // namespace halvo
