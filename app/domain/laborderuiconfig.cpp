/*
 * Binds the display configuration of lab orders to JSON from the inside out: entries, blocks of
 * entries, then the whole with its five blocks, of which serviceType and workflowType travel as
 * service_type and workflow_type.
 */
#include "domain/laborderuiconfig.h"

#include "domain/recordimpl.h"

namespace halvo {

HALVO_RECORD(UIConfigItem, field("key", &F::key), field("label", &F::label), field("icon", &F::icon),
    field("color", &F::color), field("sortOrder", &F::sortOrder))

HALVO_RECORD(EntityUIConfigBlock, field("entity", &F::entity), field("configEntity", &F::configEntity),
    field("version", &F::version), field("configs", &F::configs))

HALVO_RECORD(LabOrderUIConfig, field("stage", &F::stage), field("status", &F::status),
    field("department", &F::department), field("serviceType", &F::serviceType).key("service_type"),
    field("workflowType", &F::workflowType).key("workflow_type"))

} // namespace halvo
