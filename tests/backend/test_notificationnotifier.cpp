// The list of in-app notifications on screen.

#include "backend/realtime/notificationnotifier.h"

#include <QSignalSpy>
#include <QTest>

using namespace halvo;
using namespace std::chrono_literals;

namespace {

InAppNotification note(const char *type, std::optional<QString> title, const char *message = "m")
{
    return InAppNotification({.type = type, .title = std::move(title), .message = QString(message)});
}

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
        NotificationNotifier *shared = container.read(notificationProvider);
        QVERIFY(shared->notifications().isEmpty());
        QCOMPARE(container.read(notificationProvider), shared);
        QCOMPARE(container.holder("notification"), shared);
    }

    void duplicatesAreIgnoredUntilTheFirstLeaves()
    {
        NotificationNotifier notifier(100ms);
        QSignalSpy changes(&notifier, &NotificationNotifier::notificationsChanged);
        notifier.addNotification(note("INFO", "a"));
        notifier.addNotification(note("INFO", "a"));
        QCOMPARE(titles(notifier.notifications()), QStringList{"a"});
        QCOMPARE(changes.size(), 1);
        // Differs only in the title: a second banner.
        notifier.addNotification(note("INFO", "b"));
        QCOMPARE(titles(notifier.notifications()), (QStringList{"a", "b"}));
        QTRY_VERIFY_WITH_TIMEOUT(notifier.notifications().isEmpty(), 5000);
        // After it left, the same notification shows again.
        notifier.addNotification(note("INFO", "a"));
        QCOMPARE(titles(notifier.notifications()), QStringList{"a"});
    }

    void theyLeaveInTheOrderTheyCame()
    {
        NotificationNotifier notifier(150ms);
        QList<QStringList> published;
        connect(&notifier, &NotificationNotifier::notificationsChanged, this, [&] {
            published << titles(notifier.notifications());
        });
        notifier.addNotification(note("SUCCESS", "1"));
        QTest::qWait(20);
        notifier.addNotification(note("WARNING", "2"));
        QTest::qWait(20);
        notifier.addNotification(note("ERROR", "3"));
        QTRY_VERIFY_WITH_TIMEOUT(notifier.notifications().isEmpty(), 5000);
        const QList<QStringList> expected{{"1"}, {"1", "2"}, {"1", "2", "3"}, {"2", "3"}, {"3"}, {}};
        QCOMPARE(published, expected);
    }

    void removeTakesEveryEqualOne()
    {
        NotificationNotifier notifier;
        notifier.addNotification(note("INFO", "a"));
        notifier.addNotification(note("INFO", std::nullopt));
        notifier.removeNotification(note("INFO", "zzz"));
        QCOMPARE(notifier.count(), 2);
        notifier.removeNotification(note("INFO", "a"));
        QCOMPARE(titles(notifier.notifications()), QStringList{"-"});
        const QVariantMap item = notifier.items().at(0).toMap();
        QCOMPARE(item.value("type").toString(), "INFO");
        QCOMPARE(item.value("title").toString(), QString());
        QCOMPARE(item.value("message").toString(), "m");
    }
};

QTEST_GUILESS_MAIN(TestNotificationNotifier)
#include "test_notificationnotifier.moc"
