#pragma once

// The order list's row, a flattened summary of an order, and the ordered test lines of a full
// order.

#include "domain/enums.h"
#include "domain/option.h"
#include "domain/orderevents.h"

namespace halvo {

struct LabOrderListItemFields {
    QString id;
    QString labName;
    QString labId;
    Option department;
    Option serviceType;
    std::optional<QString> channel;
    std::optional<QString> checkoutSource;
    std::optional<QString> partnerType;
    QString patientName;
    std::optional<QString> patientPhone;
    std::optional<bool> slotBookedByConsumer;
    QString status;
    QString stage;
    QString statusLabel;
    double total = 0;
    double paid = 0;
    double balance = 0;
    std::optional<double> platformDiscount;
    std::optional<double> providerOrderAmount;
    std::optional<QString> appointmentSlot;
    std::optional<QString> appointmentDate;
    Option paymentOption;
    QString createdAt;
    std::optional<PrescriberType> prescriberType;
    std::optional<QString> prescribedDoctorName;
    List<QString> items;
    std::optional<qint64> itemCount;
    std::optional<List<LabOrderEvent>> allowedEvents;
    bool archived = false;
    std::optional<bool> isRated; // travels as "rated"
    std::optional<QString> phlebotomistName;
    std::optional<QString> technicianName;
    std::optional<bool> slaBreached;
    std::optional<QString> slaBreachReason;
};
struct LabOrderListItemChanges {
    Change<QString> id;
    Change<QString> labName;
    Change<QString> labId;
    Change<Option> department;
    Change<Option> serviceType;
    Change<std::optional<QString>> channel;
    Change<std::optional<QString>> checkoutSource;
    Change<std::optional<QString>> partnerType;
    Change<QString> patientName;
    Change<std::optional<QString>> patientPhone;
    Change<std::optional<bool>> slotBookedByConsumer;
    Change<QString> status;
    Change<QString> stage;
    Change<QString> statusLabel;
    Change<double> total;
    Change<double> paid;
    Change<double> balance;
    Change<std::optional<double>> platformDiscount;
    Change<std::optional<double>> providerOrderAmount;
    Change<std::optional<QString>> appointmentSlot;
    Change<std::optional<QString>> appointmentDate;
    Change<Option> paymentOption;
    Change<QString> createdAt;
    Change<std::optional<PrescriberType>> prescriberType;
    Change<std::optional<QString>> prescribedDoctorName;
    Change<List<QString>> items;
    Change<std::optional<qint64>> itemCount;
    Change<std::optional<List<LabOrderEvent>>> allowedEvents;
    Change<bool> archived;
    Change<std::optional<bool>> isRated;
    Change<std::optional<QString>> phlebotomistName;
    Change<std::optional<QString>> technicianName;
    Change<std::optional<bool>> slaBreached;
    Change<std::optional<QString>> slaBreachReason;
};
// One row of a lab's order list.
class LabOrderListItem final : public Record<LabOrderListItem, LabOrderListItemFields> {
public:
    using Record::Record;
    const QString &id() const { return d.id; }
    const QString &labName() const { return d.labName; }
    const QString &labId() const { return d.labId; }
    const Option &department() const { return d.department; }
    const Option &serviceType() const { return d.serviceType; }
    const std::optional<QString> &channel() const { return d.channel; }
    const std::optional<QString> &checkoutSource() const { return d.checkoutSource; }
    const std::optional<QString> &partnerType() const { return d.partnerType; }
    const QString &patientName() const { return d.patientName; }
    const std::optional<QString> &patientPhone() const { return d.patientPhone; }
    const std::optional<bool> &slotBookedByConsumer() const { return d.slotBookedByConsumer; }
    const QString &status() const { return d.status; }
    const QString &stage() const { return d.stage; }
    const QString &statusLabel() const { return d.statusLabel; }
    double total() const { return d.total; }
    double paid() const { return d.paid; }
    double balance() const { return d.balance; }
    const std::optional<double> &platformDiscount() const { return d.platformDiscount; }
    const std::optional<double> &providerOrderAmount() const { return d.providerOrderAmount; }
    const std::optional<QString> &appointmentSlot() const { return d.appointmentSlot; }
    const std::optional<QString> &appointmentDate() const { return d.appointmentDate; }
    const Option &paymentOption() const { return d.paymentOption; }
    const QString &createdAt() const { return d.createdAt; }
    const std::optional<PrescriberType> &prescriberType() const { return d.prescriberType; }
    const std::optional<QString> &prescribedDoctorName() const { return d.prescribedDoctorName; }
    const List<QString> &items() const { return d.items; }
    const std::optional<qint64> &itemCount() const { return d.itemCount; }
    const std::optional<List<LabOrderEvent>> &allowedEvents() const { return d.allowedEvents; }
    bool archived() const { return d.archived; }
    const std::optional<bool> &isRated() const { return d.isRated; }
    const std::optional<QString> &phlebotomistName() const { return d.phlebotomistName; }
    const std::optional<QString> &technicianName() const { return d.technicianName; }
    const std::optional<bool> &slaBreached() const { return d.slaBreached; }
    const std::optional<QString> &slaBreachReason() const { return d.slaBreachReason; }
    LabOrderListItem copyWith(const LabOrderListItemChanges &c) const;
};

struct LabOrderLineItemFields {
    QString labTestId;
    QString testId;
    QString testName;
    double basePrice = 0;
    std::optional<double> offerPrice;
    double effectivePrice = 0;
    std::optional<double> taxRate;
    std::optional<double> taxAmount;
    std::optional<bool> taxExempted;
    std::optional<bool> fastingRequired;
    std::optional<QString> sampleType;
    std::optional<qint64> reportingTimeInHours;
};
// One ordered test of a full order, with its prices and tax.
class LabOrderLineItem final : public Record<LabOrderLineItem, LabOrderLineItemFields> {
public:
    using Record::Record;
    const QString &labTestId() const { return d.labTestId; }
    const QString &testId() const { return d.testId; }
    const QString &testName() const { return d.testName; }
    double basePrice() const { return d.basePrice; }
    const std::optional<double> &offerPrice() const { return d.offerPrice; }
    double effectivePrice() const { return d.effectivePrice; }
    const std::optional<double> &taxRate() const { return d.taxRate; }
    const std::optional<double> &taxAmount() const { return d.taxAmount; }
    const std::optional<bool> &taxExempted() const { return d.taxExempted; }
    const std::optional<bool> &fastingRequired() const { return d.fastingRequired; }
    const std::optional<QString> &sampleType() const { return d.sampleType; }
    const std::optional<qint64> &reportingTimeInHours() const { return d.reportingTimeInHours; }
};

// Instantiated in orderlist.cpp.
extern template class Record<LabOrderListItem, LabOrderListItem::Fields>;
extern template class Record<LabOrderLineItem, LabOrderLineItem::Fields>;

} // namespace halvo
