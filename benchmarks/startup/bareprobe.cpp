// A bare Qt Quick window with one button, measured as the console is: when its first frame was
// swapped and the resident memory then, as key=value lines. With --scroll, a bare list of plain
// rows in its place, scrolled from its top to its end as the console's order list is, and the time
// of each scrolled frame.
#include "probesupport.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTimer>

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

    QCommandLineParser parser;
    const QCommandLineOption scrollOption(QStringLiteral("scroll"),
        QStringLiteral("Scroll a list of plain rows by this many pixels a frame."), QStringLiteral("pixels"));
    const QCommandLineOption rowsOption(QStringLiteral("rows"), QStringLiteral("Rows of the list."),
        QStringLiteral("n"), QStringLiteral("119"));
    const QCommandLineOption heightOption(QStringLiteral("row-height"), QStringLiteral("Height of a row."),
        QStringLiteral("pixels"), QStringLiteral("96"));
    parser.addOptions({scrollOption, rowsOption, heightOption});
    parser.process(application);
    const bool scroll = parser.isSet(scrollOption);

    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    if (scroll) {
        view.setInitialProperties({{QStringLiteral("rows"), parser.value(rowsOption).toInt()},
            {QStringLiteral("rowHeight"), parser.value(heightOption).toDouble()}});
        view.setSource(QUrl(QStringLiteral("qrc:/bare/BareList.qml")));
    } else {
        view.setSource(QUrl(QStringLiteral("qrc:/bare/BareWindow.qml")));
    }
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
    QObject::connect(&watcher, &FrameWatcher::shown, &application, [&, startedAt](qint64 swappedAt) {
        mark("first frame of the window");
        report("first_frame_boottime_ns", QString::number(swappedAt));
        report("first_frame_ms", QString::number((swappedAt - startedAt) / 1e6, 'f', 1));
        report("rss_first_frame_kib", QString::number(residentKiB()));
        report("webengine_processes_first_frame", QString::number(webEngineProcesses()));
        reportMappings();
        if (!scroll) {
            std::fflush(stdout);
            std::_Exit(0);
        }
        // As the console's list, once the window has settled.
        QTimer::singleShot(1500, &application, [&] {
            auto *meter = new ScrollMeter(
                &view, view.rootObject(), parser.value(scrollOption).toDouble(), &application);
            QObject::connect(meter, &ScrollMeter::finished, &application, [](const QList<double> &frames) {
                report("scroll_frames_ms", joinedValues(frames));
                std::fflush(stdout);
                std::_Exit(0);
            });
            meter->start();
        });
    });
    view.show();
    mark("window shown");
    return application.exec();
}
