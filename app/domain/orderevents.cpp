/*
 * Maps the members of events, actions and timeline steps to names for the record kit, and provides
 * the instantiations that orderevents.h declares extern. Each entry pairs a name with a member
 * pointer, so a member added to a fields struct needs its own entry here.
 */
#include "domain/orderevents.h"
#include "domain/recordimpl.h"

namespace halvo {

// The prompt and dialog texts are optional apart from their flags: an event can have
// requiresRemarks true and no remarksPrompt, so a reader of the record must allow for that.
HALVO_RECORD(LabOrderEvent, field("event", &F::event), field("targetScope", &F::targetScope),
    field("label", &F::label), field("description", &F::description), field("icon", &F::icon),
    field("color", &F::color), field("actionType", &F::actionType),
    field("requiresRemarks", &F::requiresRemarks), field("remarksPrompt", &F::remarksPrompt),
    field("displayOrder", &F::displayOrder), field("requiresConfirmation", &F::requiresConfirmation),
    field("confirmationTitle", &F::confirmationTitle), field("confirmationMessage", &F::confirmationMessage))

HALVO_RECORD(LabOrderAction, field("action", &F::action), field("targetScope", &F::targetScope),
    field("label", &F::label), field("description", &F::description), field("icon", &F::icon),
    field("color", &F::color), field("actionType", &F::actionType), field("category", &F::category),
    field("payload", &F::payload), field("enabled", &F::enabled), field("disabledReason", &F::disabledReason),
    field("displayOrder", &F::displayOrder))

HALVO_RECORD(OrderTimelineEntry, field("title", &F::title), field("subtitle", &F::subtitle),
    field("status", &F::status), field("timestamp", &F::timestamp), field("icon", &F::icon),
    field("iconFamily", &F::iconFamily), field("color", &F::color),
    field("order", &F::order).key("orderSequence"), field("metadata", &F::metadata))

} // namespace halvo
