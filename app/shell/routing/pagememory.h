#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

namespace halvo {

// Gives back what the pages that left the router's stacks held once the moves have settled:
// the script objects no view reaches, the compiled components no page uses, the window's scene
// resources nothing draws (textures, glyph caches) and the freed heap. A page seen again builds
// what it needs anew.
class PageMemory : public QObject {
    Q_OBJECT
public:
    // Waits this long after the router's last move, so that a run of moves releases once, after
    // the pages they removed are deleted.
    static constexpr int settleMs = 1000;

    // Over the window that shows the router's stacks and the engine of its views.
    PageMemory(QQuickWindow *window, QQmlEngine *engine, QObject *parent = nullptr);

    // Releases now.
    void release();

private:
    QPointer<QQuickWindow> m_window;
    QPointer<QQmlEngine> m_engine;
    QTimer m_settled;
};

} // namespace halvo
