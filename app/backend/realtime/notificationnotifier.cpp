/*
 * Keeps a list of notifications that expire on their own. Adding one publishes a longer list and
 * starts a timer for it; the timer, like a caller dismissing it early, goes through
 * removeNotification(), which publishes the list without it.
 */
#include "backend/realtime/notificationnotifier.h"

#include <QTimer>
#include <QVariantMap>

namespace halvo {

const Provider<NotificationNotifier> notificationProvider{
    QStringLiteral("notification"), [](ProviderContainer &) {
        return new NotificationNotifier();
    }};

NotificationNotifier::NotificationNotifier(QObject *parent)
    : NotificationNotifier(kLifetime, parent)
{
}

NotificationNotifier::NotificationNotifier(std::chrono::milliseconds lifetime, QObject *parent)
    : QObject(parent)
    , m_lifetime(lifetime)
{
}

QVariantList NotificationNotifier::items() const
{
    QVariantList items;
    items.reserve(m_notifications.size());
    for (const InAppNotification &n : m_notifications) {
        items.append(QVariantMap{{QStringLiteral("type"), n->type},
            {QStringLiteral("title"), n->title.value_or(QString())},
            {QStringLiteral("message"), n->message.value_or(QString())}});
    }
    return items;
}

void NotificationNotifier::addNotification(const InAppNotification &notification)
{
    if (m_notifications.contains(notification))
        return;
    QList<InAppNotification> next = m_notifications;
    next.append(notification);
    m_notifications = std::move(next);
    emit notificationsChanged();
    // Precise: a coarse timer (a single shot's default from 2 s on) may fire 5 % early.
    QTimer::singleShot(m_lifetime, Qt::PreciseTimer, this, [this, notification] {
        // The lambda holds its own copy, and with this object as context the timer does nothing
        // once the notifier is gone.
        removeNotification(notification);
    });
}

// Matches by equality, not by identity, and emits the change signal even when nothing matched, as
// when the timer fires after an early removal.
void NotificationNotifier::removeNotification(const InAppNotification &notification)
{
    QList<InAppNotification> next;
    next.reserve(m_notifications.size());
    for (const InAppNotification &n : m_notifications) {
        if (!(n == notification))
            next.append(n);
    }
    m_notifications = std::move(next);
    emit notificationsChanged();
}

} // namespace halvo
