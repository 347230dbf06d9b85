/*
 * Ties the members of the two notification records to the names they have in JSON, and provides
 * the instantiations that the header declares extern, so other files only link against them.
 */
#include "domain/notificationconfig.h"
#include "domain/recordimpl.h"

namespace halvo {

HALVO_RECORD(NotificationConfig, field("id", &F::id), field("notificationChannel", &F::notificationChannel),
    field("event", &F::event), field("entityId", &F::entityId), field("providerId", &F::providerId),
    field("userRole", &F::userRole), field("userScope", &F::userScope), field("vertical", &F::vertical),
    field("active", &F::active), field("disabled", &F::disabled))

HALVO_RECORD(
    NotificationChannelConfig, field("channel", &F::channel), field("notifications", &F::notifications))

} // namespace halvo
