#include "shell/routing/pagememory.h"

#include "shell/routing/router.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace halvo {

PageMemory::PageMemory(QQuickWindow *window, QQmlEngine *engine, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_engine(engine)
{
    m_settled.setSingleShot(true);
    m_settled.setInterval(settleMs);
    connect(&m_settled, &QTimer::timeout, this, &PageMemory::release);
    connect(Router::instance(), &Router::stackChanged, &m_settled, qOverload<>(&QTimer::start));
}

void PageMemory::release()
{
    if (m_engine) {
        m_engine->collectGarbage();
        m_engine->trimComponentCache();
    }
    if (m_window)
        m_window->releaseResources();
#if defined(__GLIBC__)
    // glibc keeps freed blocks for the next allocation; the pages no longer held go back.
    malloc_trim(0);
#endif
}

} // namespace halvo
