/*
 * Counts the host windows open at once in one shared object and signals only when that count moves
 * between none and some.
 */
#include "platform/hostwindows.h"

#include <QJSEngine>

namespace halvo {

HostWindows::HostWindows(QObject *parent)
    : QObject(parent)
{
}

HostWindows *HostWindows::instance()
{
    static HostWindows *windows = new HostWindows;
    return windows;
}

HostWindows *HostWindows::create(QQmlEngine *, QJSEngine *engine)
{
    HostWindows *windows = instance();
    // Without this the QML engine could take ownership and delete the shared instance.
    if (engine)
        QJSEngine::setObjectOwnership(windows, QJSEngine::CppOwnership);
    return windows;
}

void HostWindows::add(int change)
{
    // Going from 1 to 2 leaves open() true and emits nothing; 1 to 0 emits.
    const bool was = open();
    m_count += change;
    if (open() != was)
        emit openChanged();
}

} // namespace halvo
