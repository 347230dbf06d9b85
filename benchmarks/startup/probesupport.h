#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>

class QQuickItem;
class QQuickWindow;

namespace halvo::bench {

// CLOCK_BOOTTIME in nanoseconds, the clock /proc/<pid>/stat start times are counted on.
qint64 bootTimeNs();
// When this process started on that clock (clock-tick resolution).
qint64 processStartNs();
// VmRSS of /proc/self/status in KiB; -1 when unreadable.
qint64 residentKiB();
// QtWebEngineProcess processes below this process, at any depth.
int webEngineProcesses();
// The item named objectName in the visual tree below root (with `shown`, one shown, below shown
// items), or null.
QQuickItem *findItem(QQuickItem *root, const QString &objectName, bool shown = false);
// One "key=value" line on stdout, flushed.
void report(const char *key, const QString &value);
// A timing mark: "mark.<name>=<CLOCK_BOOTTIME ns> <resident KiB>". The driver prints the time and
// memory between consecutive marks.
void mark(const char *name);
// The resident memory by mapping: "<prefix><library, file, [heap] or [anonymous]>=<KiB>" lines.
void reportMappings(const char *prefix = "rss_map.");

// Reports the first frame swapped on the window whose contents passed the check; the check runs
// on the GUI thread before each frame is synchronised, the swap may come from the render thread.
class FrameWatcher : public QObject {
    Q_OBJECT
public:
    FrameWatcher(QQuickWindow *window, std::function<bool()> ready, QObject *parent = nullptr);

signals:
    // The CLOCK_BOOTTIME time of the swap.
    void shown(qint64 swappedAtNs);

private:
    QPointer<QQuickWindow> m_window;
    std::function<bool()> m_ready;
    std::atomic<bool> m_armed{false};
    std::atomic<bool> m_done{false};
};

// Scrolls a flickable from where it is to its end, `step` pixels at a time, each step once the
// frame of the one before was swapped, and reports for every step the time from the step (its
// new position set on the GUI thread) to the swap of the frame that drew it.
class ScrollMeter : public QObject {
    Q_OBJECT
public:
    ScrollMeter(QQuickWindow *window, QQuickItem *flickable, double step, QObject *parent = nullptr);
    void start();

signals:
    void finished(const QList<double> &frameMs);

private:
    void next();

    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_flickable;
    const double m_step;
    qint64 m_steppedAt = 0;
    QList<double> m_frames;
    // Set by a step, taken by the next synchronisation (whose frame draws it), then by its swap.
    std::atomic<bool> m_stepped{false};
    std::atomic<bool> m_synced{false};
};

// "v1,v2,..." with one decimal, for a key=value line.
QString joinedValues(const QList<double> &values);

} // namespace halvo::bench
