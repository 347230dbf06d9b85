// A bare Qt Quick window with one button, measured as the console is: when its first frame was
// swapped and the resident memory then, as key=value lines.
#include "probesupport.h"

#include <QGuiApplication>
#include <QQuickStyle>
#include <QQuickView>

#include <cstdio>
#include <cstdlib>

using namespace halvo::bench;

int main(int argc, char *argv[])
{
    // The console's style, so that the comparison is about the console.
    mark("libraries loaded");
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QGuiApplication application(argc, argv);
    mark("application");
    const qint64 startedAt = processStartNs();

    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/bare/BareWindow.qml")));
    if (view.status() != QQuickView::Ready) {
        report("error", QStringLiteral("The bare window did not load"));
        return 1;
    }
    mark("QML engine and root view");
    view.resize(1280, 800);
    report("platform", QGuiApplication::platformName());

    FrameWatcher watcher(&view, [&view] {
        return view.rootObject() != nullptr;
    });
    QObject::connect(&watcher, &FrameWatcher::shown, &application, [startedAt](qint64 swappedAt) {
        mark("first frame of the window");
        report("first_frame_boottime_ns", QString::number(swappedAt));
        report("first_frame_ms", QString::number((swappedAt - startedAt) / 1e6, 'f', 1));
        report("rss_first_frame_kib", QString::number(residentKiB()));
        report("webengine_processes_first_frame", QString::number(webEngineProcesses()));
        reportMappings();
        std::fflush(stdout);
        std::_Exit(0);
    });
    view.show();
    mark("window shown");
    return application.exec();
}
