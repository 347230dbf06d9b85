#pragma once

#include "backend/providercontainer.h"
#include "domain/inappnotification.h"

#include <QList>
#include <QObject>
#include <QVariantList>

#include <chrono>

namespace halvo {

// The in-app notifications on screen, oldest first. Every change publishes a new list; each
// notification leaves by itself after its lifetime. An equal notification offered while one is
// listed is ignored.
class NotificationNotifier : public QObject {
    Q_OBJECT
    // For the banner view: one map per notification with "type", "title" and "message" (an
    // absent title or message is an empty text).
    Q_PROPERTY(QVariantList items READ items NOTIFY notificationsChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY notificationsChanged FINAL)

public:
    static constexpr std::chrono::milliseconds kLifetime{5000};

    explicit NotificationNotifier(QObject *parent = nullptr);
    // A shorter lifetime, for tests.
    NotificationNotifier(std::chrono::milliseconds lifetime, QObject *parent = nullptr);

    const QList<InAppNotification> &notifications() const { return m_notifications; }
    QVariantList items() const;
    int count() const { return int(m_notifications.size()); }

    void addNotification(const InAppNotification &notification);
    void removeNotification(const InAppNotification &notification);

signals:
    void notificationsChanged();

private:
    std::chrono::milliseconds m_lifetime;
    QList<InAppNotification> m_notifications;
};

// The container's one notification list, made on first read and kept with the container.
extern const Provider<NotificationNotifier> notificationProvider;

} // namespace halvo
