/*
 * Finds what surrounds a caller in two walks: up the QObject parents to the nearest view item,
 * then up the visual parents to the nearest item whose `media` holds a ResponsiveContext. Media,
 * media size and page frame rest on that same page; the window stands in for the size and the
 * frame, but not for the media. Nothing is cached, so an answer holds for the trees as they are at
 * the call.
 */
#include "shell/feedback/viewcontext.h"

#include "shell/routing/responsivecontext.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace halvo::ViewContext {

namespace {

ResponsiveContext *ownMedia(const QQuickItem *item)
{
    // An item without the property gives an invalid QVariant, which ends as null here.
    return qobject_cast<ResponsiveContext *>(item->property("media").value<QObject *>());
}

QQuickItem *pageOf(QQuickItem *item)
{
    for (QQuickItem *p = item; p; p = p->parentItem()) {
        if (ownMedia(p))
            return p;
    }
    return nullptr;
}

} // namespace

QQuickItem *itemOf(QObject *context)
{
    if (auto *window = qobject_cast<QQuickWindow *>(context))
        return window->contentItem();
    for (QObject *o = context; o; o = o->parent()) {
        if (auto *item = qobject_cast<QQuickItem *>(o))
            return item;
    }
    return nullptr;
}

QQuickWindow *windowOf(QObject *context)
{
    if (auto *window = qobject_cast<QQuickWindow *>(context))
        return window;
    QQuickItem *item = itemOf(context);
    return item ? item->window() : nullptr;
}

ResponsiveContext *mediaOf(QObject *context)
{
    QQuickItem *page = pageOf(itemOf(context));
    return page ? ownMedia(page) : nullptr;
}

QSizeF mediaSizeOf(QObject *context)
{
    if (ResponsiveContext *media = mediaOf(context))
        return {media->screenWidth(), media->screenHeight()};
    if (QQuickWindow *window = windowOf(context))
        return window->size();
    // A default QSizeF is -1 by -1, so a width test against a threshold takes the narrow branch.
    return {};
}

QQuickItem *pageFrameOf(QObject *context)
{
    if (QQuickItem *page = pageOf(itemOf(context)))
        return page;
    QQuickWindow *window = windowOf(context);
    return window ? window->contentItem() : nullptr;
}

bool contains(const QQuickItem *ancestor, const QQuickItem *item)
{
    if (!ancestor)
        return false;
    for (const QQuickItem *p = item; p; p = p->parentItem()) {
        if (p == ancestor)
            return true;
    }
    return false;
}

} // namespace halvo::ViewContext
