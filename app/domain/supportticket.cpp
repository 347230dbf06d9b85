/*
 * Binds the JSON keys of a support ticket to its optional fields; createdTime and modifiedTime
 * stay plain texts, not DateTime values.
 */
#include "domain/supportticket.h"

#include "domain/recordimpl.h"

namespace halvo {

HALVO_RECORD(SupportTicketResponse, field("id", &F::id), field("ticketNumber", &F::ticketNumber),
    field("subject", &F::subject), field("status", &F::status), field("priority", &F::priority),
    field("departmentId", &F::departmentId), field("webUrl", &F::webUrl),
    field("createdTime", &F::createdTime), field("modifiedTime", &F::modifiedTime))

} // namespace halvo
