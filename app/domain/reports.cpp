/*
 * Ties each field of the two records to its key in one table per record; the header's extern
 * templates need their instantiations from here to link.
 */
#include "domain/reports.h"
#include "domain/recordimpl.h"

namespace halvo {

// Only isPartial overrides its key, so renaming that member leaves the data's "partial" unchanged.
HALVO_RECORD(LabReport, field("id", &F::id), field("file", &F::file), field("items", &F::items),
    field("isPartial", &F::isPartial).key("partial"), field("dateCreated", &F::dateCreated))

HALVO_RECORD(Refund, field("refundId", &F::refundId), field("paymentId", &F::paymentId),
    field("entity", &F::entity), field("paymentGateway", &F::paymentGateway),
    field("paymentOption", &F::paymentOption), field("status", &F::status), field("amount", &F::amount),
    field("checkoutOptions", &F::checkoutOptions))

} // namespace halvo
