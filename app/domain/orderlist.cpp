#include "domain/orderlist.h"
#include "domain/recordimpl.h"

namespace halvo {

extern template class Record<Option, Option::Fields>;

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

LabOrderListItem LabOrderListItem::copyWith(const LabOrderListItemChanges &c) const
{
    LabOrderListItemFields f = d;
    c.id.applyTo(f.id);
    c.labName.applyTo(f.labName);
    c.labId.applyTo(f.labId);
    c.department.applyTo(f.department);
    c.serviceType.applyTo(f.serviceType);
    c.channel.applyTo(f.channel);
    c.checkoutSource.applyTo(f.checkoutSource);
    c.partnerType.applyTo(f.partnerType);
    c.patientName.applyTo(f.patientName);
    c.patientPhone.applyTo(f.patientPhone);
    c.slotBookedByConsumer.applyTo(f.slotBookedByConsumer);
    c.status.applyTo(f.status);
    c.stage.applyTo(f.stage);
    c.statusLabel.applyTo(f.statusLabel);
    c.total.applyTo(f.total);
    c.paid.applyTo(f.paid);
    c.balance.applyTo(f.balance);
    c.platformDiscount.applyTo(f.platformDiscount);
    c.providerOrderAmount.applyTo(f.providerOrderAmount);
    c.appointmentSlot.applyTo(f.appointmentSlot);
    c.appointmentDate.applyTo(f.appointmentDate);
    c.paymentOption.applyTo(f.paymentOption);
    c.createdAt.applyTo(f.createdAt);
    c.prescriberType.applyTo(f.prescriberType);
    c.prescribedDoctorName.applyTo(f.prescribedDoctorName);
    c.items.applyTo(f.items);
    c.itemCount.applyTo(f.itemCount);
    c.allowedEvents.applyTo(f.allowedEvents);
    c.archived.applyTo(f.archived);
    c.isRated.applyTo(f.isRated);
    c.phlebotomistName.applyTo(f.phlebotomistName);
    c.technicianName.applyTo(f.technicianName);
    c.slaBreached.applyTo(f.slaBreached);
    c.slaBreachReason.applyTo(f.slaBreachReason);
    return LabOrderListItem(std::move(f));
}

HALVO_RECORD(LabOrderLineItem, field("labTestId", &F::labTestId), field("testId", &F::testId),
    field("testName", &F::testName), field("basePrice", &F::basePrice), field("offerPrice", &F::offerPrice),
    field("effectivePrice", &F::effectivePrice), field("taxRate", &F::taxRate),
    field("taxAmount", &F::taxAmount), field("taxExempted", &F::taxExempted),
    field("fastingRequired", &F::fastingRequired), field("sampleType", &F::sampleType),
    field("reportingTimeInHours", &F::reportingTimeInHours))

} // namespace halvo
