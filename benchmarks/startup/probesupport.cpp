/*
 * Reads the clock, the memory and the process tree from the kernel, prints figures as key=value
 * lines, and times frames of a Qt Quick window. The process figures are parsed from text under
 * /proc, read afresh on each call. Times count from boot, so values taken in different processes
 * can be subtracted. The two frame classes take the time where the swap is signalled, then hand it
 * by a queued call to their own thread; atomic flags carry the state between the two.
 */
#include "probesupport.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace halvo::bench {

namespace {

// The fields after the command name of a /proc/<pid>/stat line (state is field 0).
QList<QByteArray> statFields(const QByteArray &line, QByteArray *command = nullptr)
{
    const qsizetype open = line.indexOf('(');
    // A command name may itself hold spaces and parentheses, so the last ')' ends it: "7 (a) b) S
    // 1" gives the command "a) b" and the fields "S" and "1".
    const qsizetype close = line.lastIndexOf(')');
    if (open < 0 || close < open)
        return {};
    if (command)
        *command = line.mid(open + 1, close - open - 1);
    return line.mid(close + 2).trimmed().split(' ');
}

QByteArray readProc(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

qint64 bootTimeNs()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

qint64 processStartNs()
{
    // starttime is field 22 of the line, 20 after the state.
    const QList<QByteArray> fields = statFields(readProc(QStringLiteral("/proc/self/stat")));
    if (fields.size() < 20)
        return -1;
    // The state is field 3 of the line and index 0 here, so field 22 is index 19.
    const qint64 ticks = fields.at(19).toLongLong();
    // At 100 ticks a second a tick is 10,000,000 ns, so 250 ticks give 2.5 s after boot.
    return ticks * (1000000000 / sysconf(_SC_CLK_TCK));
}

qint64 residentKiB()
{
    const QList<QByteArray> lines = readProc(QStringLiteral("/proc/self/status")).split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Takes a snapshot of every readable process first, since a parent may be listed after its child,
// then climbs from each matching process towards this one.
int webEngineProcesses()
{
    QHash<qint64, qint64> parentOf;
    QHash<qint64, QByteArray> commandOf;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &name : pids) {
        bool ok = false;
        const qint64 pid = name.toLongLong(&ok);
        if (!ok)
            continue;
        QByteArray command;
        const QList<QByteArray> fields
            = statFields(readProc(QStringLiteral("/proc/%1/stat").arg(pid)), &command);
        // A process can end between the listing and the read; its empty result is skipped here.
        if (fields.size() < 2)
            continue;
        parentOf.insert(pid, fields.at(1).toLongLong());
        commandOf.insert(pid, command);
    }
    const qint64 self = getpid();
    int count = 0;
    for (auto it = parentOf.cbegin(); it != parentOf.cend(); ++it) {
        // The kernel keeps 15 characters of the name.
        if (!commandOf.value(it.key()).startsWith("QtWebEngineProc"))
            continue;
        qint64 up = it.value();
        // Climbing ends at pid 1, or at 0 for a parent not in the snapshot. The entries are read
        // at different moments, so the depth limit guarantees an end even if reused pids formed a
        // loop.
        for (int depth = 0; up > 1 && depth < 64; ++depth) {
            if (up == self) {
                ++count;
                break;
            }
            up = parentOf.value(up, 0);
        }
    }
    return count;
}

// Searches depth first, an item before its children, and returns the first match. With `shown`, a
// hidden item ends the search of its whole subtree.
QQuickItem *findItem(QQuickItem *root, const QString &objectName, bool shown)
{
    if (!root || (shown && !root->isVisible()))
        return nullptr;
    if (root->objectName() == objectName)
        return root;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, objectName, shown))
            return found;
    }
    return nullptr;
}

void report(const char *key, const QString &value)
{
    std::printf("%s=%s\n", key, value.toUtf8().constData());
    // Stdout into a pipe is block buffered; without the flush the driver would see a figure long
    // after the moment it stands for.
    std::fflush(stdout);
}

void mark(const char *name)
{
    const QByteArray key = QByteArray("mark.") + name;
    report(key.constData(), QStringLiteral("%1 %2").arg(bootTimeNs()).arg(residentKiB()));
}

FrameWatcher::FrameWatcher(QQuickWindow *window, std::function<bool()> ready, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_ready(std::move(ready))
{
    connect(window, &QQuickWindow::afterAnimating, this, [this] {
        if (!m_armed.load() && m_ready())
            m_armed.store(true);
    });
    connect(
        window, &QQuickWindow::frameSwapped, this,
        [this] {
            // The order matters: m_done is only set once armed, so earlier swaps don't use up the
            // single report.
            if (!m_armed.load() || m_done.exchange(true))
                return;
            // Taken before queuing, so a busy GUI thread doesn't add to the time.
            const qint64 at = bootTimeNs();
            QMetaObject::invokeMethod(
                this,
                [this, at] {
                    emit shown(at);
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    window->update();
}

ScrollMeter::ScrollMeter(QQuickWindow *window, QQuickItem *flickable, double step, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_flickable(flickable)
    , m_step(step)
{
    connect(
        window, &QQuickWindow::beforeSynchronizing, this,
        [this] {
            // The GUI thread is blocked during synchronisation, so this frame holds the new
            // position. A swap of an older frame still under way finds m_synced unset and is
            // ignored.
            if (m_stepped.exchange(false))
                m_synced.store(true);
        },
        Qt::DirectConnection);
    connect(
        window, &QQuickWindow::frameSwapped, this,
        [this] {
            if (!m_synced.exchange(false))
                return;
            const qint64 at = bootTimeNs();
            QMetaObject::invokeMethod(
                this,
                [this, at] {
                    // The next step is made only after this, so m_steppedAt still belongs to the
                    // frame measured.
                    m_frames.append((at - m_steppedAt) / 1e6);
                    next();
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

void ScrollMeter::start()
{
    next();
}

void ScrollMeter::next()
{
    // Also ends when the window or the item is gone, or after 5000 frames; the list then holds the
    // steps measured so far, perhaps none.
    if (!m_window || !m_flickable || m_flickable->property("atYEnd").toBool() || m_frames.size() >= 5000) {
        emit finished(m_frames);
        return;
    }
    // Taken before the move, so the work that setting contentY sets off at once is counted.
    m_steppedAt = bootTimeNs();
    m_flickable->setProperty("contentY", m_flickable->property("contentY").toDouble() + m_step);
    m_stepped.store(true);
    m_window->update();
}

QString joinedValues(const QList<double> &values)
{
    QStringList texts;
    for (double value : values)
        texts.append(QString::number(value, 'f', 1));
    return texts.join(QLatin1Char(','));
}

void reportMappings(const char *prefix)
{
    // Resident KiB by what is mapped: a library or file by its name (without its version), the
    // heap, and anonymous memory.
    QHash<QString, qint64> resident;
    QString current;
    const QList<QByteArray> lines = readProc(QStringLiteral("/proc/self/smaps")).split('\n');
    for (const QByteArray &line : lines) {
        if (line.isEmpty())
            continue;
        // A mapping's header starts with its address in lowercase hex, while attribute lines such
        // as "Rss:" start with a capital.
        if (QChar::fromLatin1(line.at(0)).isDigit() || (line.at(0) >= 'a' && line.at(0) <= 'f')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() < 5 || !fields.at(0).contains('-'))
                continue;
            // The path is the sixth field onwards, joined again because it may hold spaces.
            current = fields.size() > 5 ? QString::fromUtf8(fields.mid(5).join(' ')) : QString();
            current = current.isEmpty() ? QStringLiteral("[anonymous]") : current.section(u'/', -1);
            // "libfoo.so.6.2" becomes "libfoo.so"; names without ".so" before the digits stay as
            // they are.
            current.remove(QRegularExpression(QStringLiteral("(?<=\\.so)[.0-9]+$")));
        } else if (line.startsWith("Rss:")) {
            // A library is mapped in several segments, so the sizes under one name are added up.
            resident[current] += line.mid(4).trimmed().split(' ').value(0).toLongLong();
        }
    }
    for (auto it = resident.cbegin(); it != resident.cend(); ++it)
        report(qPrintable(QString::fromLatin1(prefix) + it.key()), QString::number(it.value()));
}

} // namespace halvo::bench
