#include "restcheck.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace halvo::test {

namespace {

// "SkeletonBox" for the QML type SkeletonBox_QMLTYPE_12; C++ class names as they are.
QString typeName(const QObject *object)
{
    static const QRegularExpression suffix(QStringLiteral("_QML(TYPE)?_\\d+$"));
    return QString::fromLatin1(object->metaObject()->className()).remove(suffix);
}

// The nearest named item that holds `object` in the visual tree, and the route's page around it
// ("SkeletonBox on page:SingleLabScreen").
QString holderName(const QObject *object)
{
    const auto *item = qobject_cast<const QQuickItem *>(object);
    const QObject *at = item ? item->parentItem() : object->parent();
    while (at && !qobject_cast<const QQuickItem *>(at))
        at = at->parent();
    QString nearest;
    for (item = qobject_cast<const QQuickItem *>(at); item; item = item->parentItem()) {
        const QString name = item->objectName();
        if (name.startsWith(QLatin1String("page:")))
            return nearest.isEmpty() ? name : nearest + QStringLiteral(" on ") + name;
        if (nearest.isEmpty())
            nearest = name;
    }
    return nearest.isEmpty() ? QStringLiteral("the window") : nearest;
}

// The non-visual objects that `object` holds (animations, timers, behaviours and what they hold),
// up to the items below it.
void collectHeld(QObject *object, QList<QObject *> &into)
{
    for (QObject *child : object->children()) {
        if (qobject_cast<QQuickItem *>(child))
            continue;
        into.append(child);
        collectHeld(child, into);
    }
}

void collectItems(QQuickItem *item, QList<QObject *> &into)
{
    into.append(item);
    collectHeld(item, into);
    for (QQuickItem *child : item->childItems())
        collectItems(child, into);
}

} // namespace

QString RestCheck::describe() const
{
    if (atRest)
        return QStringLiteral("at rest");
    return QStringLiteral("%1 frames in the last quiet period; running: %2")
        .arg(frames)
        .arg(running.isEmpty() ? QStringLiteral("nothing named") : running.join(QStringLiteral(", ")));
}

QStringList runningInWindow(QQuickWindow &window)
{
    QList<QObject *> objects;
    collectItems(window.contentItem(), objects);
    QStringList found;
    for (const QObject *object : std::as_const(objects)) {
        const int index = object->metaObject()->indexOfProperty("running");
        if (index < 0 || !object->metaObject()->property(index).read(object).toBool())
            continue;
        const QString name = object->objectName().isEmpty() ? QString() : u' ' + object->objectName();
        found << QStringLiteral("%1%2 in %3").arg(typeName(object), name, holderName(object));
    }
    found.removeDuplicates();
    return found;
}

RestCheck waitForRest(QQuickWindow &window, int quietMs, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QList<qint64> swaps;
    // Frames may be swapped on the render thread: counted here as they are reported.
    QObject context;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &context, [&] {
        swaps.append(clock.elapsed());
    });
    RestCheck check;
    check.atRest = QTest::qWaitFor(
        [&] {
            return clock.elapsed() - (swaps.isEmpty() ? 0 : swaps.constLast()) >= quietMs;
        },
        timeoutMs);
    const qint64 from = clock.elapsed() - quietMs;
    check.frames = int(std::count_if(swaps.cbegin(), swaps.cend(), [from](qint64 at) {
        return at >= from;
    }));
    if (!check.atRest)
        check.running = runningInWindow(window);
    return check;
}

} // namespace halvo::test
