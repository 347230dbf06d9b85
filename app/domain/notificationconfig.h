/*
 * Declares two nested records: a channel config names its channel and holds a list of single
 * configs. Each record is a plain struct of fields wrapped by a Record class.
 */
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
    // Nothing here ties this flag to `disabled`: both start false, and a config can hold both as
    // true.
    bool active = false;
    bool disabled = false;
};

class NotificationConfig final : public Record<NotificationConfig, NotificationConfigFields> {
public:
    using Record::Record;

    using Record::copyWith;
};

struct NotificationChannelConfigFields {
    QString channel;
    List<NotificationConfig> notifications;
};

class NotificationChannelConfig final
    : public Record<NotificationChannelConfig, NotificationChannelConfigFields> {
public:
    using Record::Record;
};

extern template class Record<NotificationConfig, NotificationConfig::Fields>;
extern template class Record<NotificationChannelConfig, NotificationChannelConfig::Fields>;

} // namespace halvo
