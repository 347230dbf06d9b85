#include "shell/common/accessibleevents.h"

#include <QAccessible>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>

namespace halvo {

namespace {

// What took the events before the filter; null for the platform's bridge.
QAccessible::UpdateHandler g_next = nullptr;
bool g_installed = false;

void filterEvent(QAccessibleEvent *event)
{
    if (!AccessibleEvents::passes(event))
        return;
    if (g_next)
        g_next(event);
    else
        AccessibleEvents::toPlatform(event);
}

} // namespace

void AccessibleEvents::install()
{
    if (g_installed)
        return;
    g_installed = true;
    g_next = QAccessible::installUpdateHandler(&filterEvent);
}

bool AccessibleEvents::passes(const QAccessibleEvent *event)
{
    const auto *item = qobject_cast<const QQuickItem *>(event->object());
    return !item || item->window();
}

void AccessibleEvents::toPlatform(QAccessibleEvent *event)
{
    // With no handler installed, Qt hands the event to the platform.
    const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(handler);
}

QObject *AccessibleEvents::attached(QObject *item, QQmlContext *context)
{
    if (!item || !context || !context->isValid())
        return nullptr;
    // A property of the attached type resolves to the attached object, which it makes.
    const QQmlProperty role(item, QStringLiteral("Accessible.role"), context);
    return role.isValid() ? role.object() : nullptr;
}

} // namespace halvo
