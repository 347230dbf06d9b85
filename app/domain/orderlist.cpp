/*
 * Maps the order list's row and a full order's test lines to their JSON names, and provides the
 * instantiations that orderlist.h declares extern. The code is pure mapping: amounts, counts and
 * labels are taken as separate values, with nothing computed or compared between them.
 */
#include "domain/orderlist.h"
#include "domain/recordimpl.h"

namespace halvo {

// Nothing here derives balance from the other amounts: with a total of 500 and 200 paid, the 300
// must be supplied. In the same way itemCount is optional and separate from items, so it need not
// equal the length of that list. The key() call matters for isRated, whose JSON name differs from
// its member name.
HALVO_RECORD(LabOrderListItem, field("id", &F::id), field("labName", &F::labName), field("labId", &F::labId),
    field("department", &F::department), field("serviceType", &F::serviceType), field("channel", &F::channel),
    field("checkoutSource", &F::checkoutSource), field("partnerType", &F::partnerType),
    field("patientName", &F::patientName), field("patientPhone", &F::patientPhone),
    field("slotBookedByConsumer", &F::slotBookedByConsumer), field("status", &F::status),
    field("stage", &F::stage), field("statusLabel", &F::statusLabel), field("total", &F::total),
    field("paid", &F::paid), field("balance", &F::balance), field("platformDiscount", &F::platformDiscount),
    field("providerOrderAmount", &F::providerOrderAmount), field("appointmentSlot", &F::appointmentSlot),
    field("appointmentDate", &F::appointmentDate), field("paymentOption", &F::paymentOption),
    field("createdAt", &F::createdAt), field("prescriberType", &F::prescriberType),
    field("prescribedDoctorName", &F::prescribedDoctorName), field("items", &F::items),
    field("itemCount", &F::itemCount), field("allowedEvents", &F::allowedEvents),
    field("archived", &F::archived), field("isRated", &F::isRated).key("rated"),
    field("phlebotomistName", &F::phlebotomistName), field("technicianName", &F::technicianName),
    field("slaBreached", &F::slaBreached), field("slaBreachReason", &F::slaBreachReason))

HALVO_RECORD(LabOrderLineItem, field("labTestId", &F::labTestId), field("testId", &F::testId),
    field("testName", &F::testName), field("basePrice", &F::basePrice), field("offerPrice", &F::offerPrice),
    field("effectivePrice", &F::effectivePrice), field("taxRate", &F::taxRate),
    field("taxAmount", &F::taxAmount), field("taxExempted", &F::taxExempted),
    field("fastingRequired", &F::fastingRequired), field("sampleType", &F::sampleType),
    field("reportingTimeInHours", &F::reportingTimeInHours))

} // namespace halvo
