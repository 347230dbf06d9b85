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
// One row of a lab's order list.
class LabOrderListItem final : public Record<LabOrderListItem, LabOrderListItemFields> {
public:
    using Record::copyWith;
    using Record::Record;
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
};

// Instantiated in orderlist.cpp.
extern template class Record<LabOrderListItem, LabOrderListItem::Fields>;
extern template class Record<LabOrderLineItem, LabOrderLineItem::Fields>;

} // namespace halvo
