#pragma once

// What a presentation helper learns from its "context", the view that calls it: the window that
// hosts the popup, the media size the view sees (the page area inside the shell, else the
// window) and the page frame a toast docks to. A context is a view item, an object below one
// (a state object made in a view), or a window.

#include <QPointer>
#include <QRectF>
#include <QSizeF>

class QObject;
class QQuickItem;
class QQuickWindow;

namespace halvo {

class ResponsiveContext;

namespace ViewContext {

// The item of a context: the context itself, its nearest item ancestor, or a window's content.
QQuickItem *itemOf(QObject *context);
QQuickWindow *windowOf(QObject *context);
// The media of the nearest page around the context (its `media` property), or null.
ResponsiveContext *mediaOf(QObject *context);
// The size the context sees: its page's media size, else its window's size; empty without either.
QSizeF mediaSizeOf(QObject *context);
// The page frame around the context (the nearest item with a `media`), else the window's content.
QQuickItem *pageFrameOf(QObject *context);
// Whether `ancestor` is `item` or lies above it in the visual tree.
bool contains(const QQuickItem *ancestor, const QQuickItem *item);

} // namespace ViewContext

} // namespace halvo
