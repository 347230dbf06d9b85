#include "domain/notificationconfig.h"
#include "domain/recordimpl.h"

namespace halvo {

HALVO_RECORD(NotificationConfig, field("id", &F::id), field("notificationChannel", &F::notificationChannel),
    field("event", &F::event), field("entityId", &F::entityId), field("providerId", &F::providerId),
    field("userRole", &F::userRole), field("userScope", &F::userScope), field("vertical", &F::vertical),
    field("active", &F::active), field("disabled", &F::disabled))

HALVO_RECORD(
    NotificationChannelConfig, field("channel", &F::channel), field("notifications", &F::notifications))

NotificationConfig NotificationConfig::copyWith(const NotificationConfigChanges &c) const
{
    NotificationConfigFields f = d;
    c.id.applyTo(f.id);
    c.notificationChannel.applyTo(f.notificationChannel);
    c.event.applyTo(f.event);
    c.entityId.applyTo(f.entityId);
    c.providerId.applyTo(f.providerId);
    c.userRole.applyTo(f.userRole);
    c.userScope.applyTo(f.userScope);
    c.vertical.applyTo(f.vertical);
    c.active.applyTo(f.active);
    c.disabled.applyTo(f.disabled);
    return NotificationConfig(std::move(f));
}

} // namespace halvo
