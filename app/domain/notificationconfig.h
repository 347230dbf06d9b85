#pragma once

// A lab's order notification settings: per delivery channel, one switch per recipient role.

#include "domain/recordkit.h"

namespace halvo {

struct NotificationConfigFields {
    QString id;
    QString notificationChannel;
    QString event;
    std::optional<QString> entityId;
    QString providerId;
    QString userRole;
    QString userScope;
    QString vertical;
    bool active = false;
    bool disabled = false;
};

struct NotificationConfigChanges {
    Change<QString> id;
    Change<QString> notificationChannel;
    Change<QString> event;
    Change<std::optional<QString>> entityId;
    Change<QString> providerId;
    Change<QString> userRole;
    Change<QString> userScope;
    Change<QString> vertical;
    Change<bool> active;
    Change<bool> disabled;
};

class NotificationConfig final : public Record<NotificationConfig, NotificationConfigFields> {
public:
    using Record::Record;
    const QString &id() const { return d.id; }
    const QString &notificationChannel() const { return d.notificationChannel; }
    const QString &event() const { return d.event; }
    const std::optional<QString> &entityId() const { return d.entityId; }
    const QString &providerId() const { return d.providerId; }
    const QString &userRole() const { return d.userRole; }
    const QString &userScope() const { return d.userScope; }
    const QString &vertical() const { return d.vertical; }
    bool active() const { return d.active; }
    bool disabled() const { return d.disabled; }

    NotificationConfig copyWith(const NotificationConfigChanges &c) const;
};

struct NotificationChannelConfigFields {
    QString channel;
    List<NotificationConfig> notifications;
};

class NotificationChannelConfig final
    : public Record<NotificationChannelConfig, NotificationChannelConfigFields> {
public:
    using Record::Record;
    const QString &channel() const { return d.channel; }
    const List<NotificationConfig> &notifications() const { return d.notifications; }
};

extern template class Record<NotificationConfig, NotificationConfig::Fields>;
extern template class Record<NotificationChannelConfig, NotificationChannelConfig::Fields>;

} // namespace halvo
