// The list of in-app notifications on screen.

#include "backend/realtime/notificationnotifier.h"

#include <QElapsedTimer>
#include <QMap>
#include <QSignalSpy>
#include <QTest>

using namespace halvo;
using namespace std::chrono_literals;

namespace {

// Two notes built from the same arguments are equal, which the duplicate and removal tests rely
// on. The title is optional so that a note without one can be told from others.
InAppNotification note(const char *type, std::optional<QString> title, const char *message = "m")
{
    return InAppNotification({.type = type, .title = std::move(title), .message = QString(message)});
}

// Reduces a list to its titles so that content and order compare in one step; "-" marks a note
// without a title.
QStringList titles(const QList<InAppNotification> &list)
{
    QStringList out;
    for (const InAppNotification &n : list)
        out << n->title.value_or("-");
    return out;
}

} // namespace

class TestNotificationNotifier : public QObject {
    Q_OBJECT

private slots:
    void startsEmptyWithTheFiveSecondLifetime()
    {
        NotificationNotifier notifier;
        QVERIFY(notifier.notifications().isEmpty());
        QCOMPARE(NotificationNotifier::kLifetime, 5000ms);
        ProviderContainer container;
        // Reading the provider again, or looking the holder up by its name, must give this same
        // object, so that all users of the container see one list.
        NotificationNotifier *shared = container.read(notificationProvider);
        QVERIFY(shared->notifications().isEmpty());
        QCOMPARE(container.read(notificationProvider), shared);
        QCOMPARE(container.holder("notification"), shared);
    }

    void duplicatesAreIgnoredUntilTheFirstLeaves()
    {
        NotificationNotifier notifier(100ms);
        // Counts publications, so the test can tell an ignored duplicate from one that was added
        // and announced.
        QSignalSpy changes(&notifier, &NotificationNotifier::notificationsChanged);
        notifier.addNotification(note("INFO", "a"));
        notifier.addNotification(note("INFO", "a"));
        QCOMPARE(titles(notifier.notifications()), QStringList{"a"});
        // The second add neither changed the list nor emitted the signal.
        QCOMPARE(changes.size(), 1);
        // Differs only in the title: a second banner.
        notifier.addNotification(note("INFO", "b"));
        QCOMPARE(titles(notifier.notifications()), (QStringList{"a", "b"}));
        // The macro keeps the event loop running while it waits, which the notifier's timers need
        // in order to fire.
        QTRY_VERIFY_WITH_TIMEOUT(notifier.notifications().isEmpty(), 5000);
        // After it left, the same notification shows again.
        notifier.addNotification(note("INFO", "a"));
        QCOMPARE(titles(notifier.notifications()), QStringList{"a"});
    }

    void theyLeaveInTheOrderTheyCame()
    {
        NotificationNotifier notifier(150ms);
        QList<QStringList> published;
        // Takes a snapshot at each change, so intermediate states are compared and not just the
        // final list.
        connect(&notifier, &NotificationNotifier::notificationsChanged, this, [&] {
            published << titles(notifier.notifications());
        });
        notifier.addNotification(note("SUCCESS", "1"));
        // The two gaps add up to about 40 ms, well under the 150 ms lifetime, so all three banners
        // should be up before the first one leaves.
        QTest::qWait(20);
        notifier.addNotification(note("WARNING", "2"));
        QTest::qWait(20);
        notifier.addNotification(note("ERROR", "3"));
        QTRY_VERIFY_WITH_TIMEOUT(notifier.notifications().isEmpty(), 5000);
        // Three additions and three removals give six publications. The oldest goes first each
        // time, and the last publication is the empty list.
        const QList<QStringList> expected{{"1"}, {"1", "2"}, {"1", "2", "3"}, {"2", "3"}, {"3"}, {}};
        QCOMPARE(published, expected);
    }

    // Each banner stays at least its lifetime: the moments the list gained and lost it, taken
    // from the list's own changes, lie a full lifetime apart. Added at uneven moments, so that
    // a timer that rounds its deadline (Qt's coarse timers, the default of a single shot from
    // 2 s on) would cut some of them short.
    void eachStaysItsFullLifetime()
    {
        constexpr auto lifetime = 2000ms;
        NotificationNotifier notifier(lifetime);
        QElapsedTimer clock;
        clock.start();
        QMap<QString, qint64> shown;
        QMap<QString, qint64> gone;
        QStringList before;
        // Compares the list before and after each change: a title that is new gets its start time,
        // a title that vanished its end time.
        connect(&notifier, &NotificationNotifier::notificationsChanged, this, [&] {
            // Nanoseconds, because a banner cut short by a fraction of a millisecond would pass
            // unnoticed in whole milliseconds. One reading serves both loops.
            const qint64 now = clock.nsecsElapsed();
            const QStringList after = titles(notifier.notifications());
            for (const QString &title : after)
                if (!before.contains(title))
                    shown.insert(title, now);
            for (const QString &title : before)
                if (!after.contains(title))
                    gone.insert(title, now);
            // Must come after both loops, which still need the previous list.
            before = after;
        });
        for (int i = 0; i < 12; ++i) {
            notifier.addNotification(note("INFO", QString::number(i)));
            // The pauses run through 7, 20, 33, 46 and 59 ms and start over. Twelve of them come
            // to about 357 ms, so the banners overlap and their deadlines fall at uneven moments.
            QTest::qWait(7 + 13 * (i % 5));
        }
        QTRY_VERIFY_WITH_TIMEOUT(notifier.notifications().isEmpty(), 10000);
        QCOMPARE(shown.size(), 12);
        // QMap returns its keys sorted, so this compares which banners came and went, whatever the
        // order.
        QCOMPARE(gone.keys(), shown.keys());
        for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
            const qint64 stayed = gone.value(it.key()) - it.value();
            // The limit is 2,000,000,000 ns with no tolerance: a banner gone after 1999.9 ms
            // fails, one that stays longer passes.
            QVERIFY2(stayed >= std::chrono::nanoseconds(lifetime).count(),
                qPrintable(QStringLiteral("%1 left after %2 ms").arg(it.key()).arg(stayed / 1e6)));
        }
    }

    void removeTakesEveryEqualOne()
    {
        NotificationNotifier notifier;
        notifier.addNotification(note("INFO", "a"));
        notifier.addNotification(note("INFO", std::nullopt));
        // Removing a note that is not in the list is harmless: both entries stay.
        notifier.removeNotification(note("INFO", "zzz"));
        QCOMPARE(notifier.count(), 2);
        notifier.removeNotification(note("INFO", "a"));
        QCOMPARE(titles(notifier.notifications()), QStringList{"-"});
        // The same content as variant maps. An absent title reads as an empty string there, not as
        // the "-" that titles() uses.
        const QVariantMap item = notifier.items().at(0).toMap();
        QCOMPARE(item.value("type").toString(), "INFO");
        QCOMPARE(item.value("title").toString(), QString());
        QCOMPARE(item.value("message").toString(), "m");
    }
};

QTEST_GUILESS_MAIN(TestNotificationNotifier)
#include "test_notificationnotifier.moc"
