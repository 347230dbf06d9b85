#pragma once

// A message the platform pushes to the signed-in user, shown as a short-lived banner.

#include "domain/recordkit.h"

namespace halvo {

struct InAppNotificationFields {
    QString type; // "SUCCESS", "INFO", "WARNING", "ERROR"; anything else is neutral
    std::optional<QString> title;
    std::optional<QString> message;
};

// Equality over all three fields decides what the banner list counts as a duplicate.
class InAppNotification final : public Record<InAppNotification, InAppNotificationFields> {
public:
    using Record::Record;
};

} // namespace halvo
