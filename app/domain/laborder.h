#pragma once

// The full record of one lab order, as the single order screen shows it.

#include "domain/orderlist.h"
#include "domain/orderparties.h"
#include "domain/reports.h"

namespace halvo {

struct LabOrderItemFields {
    QString id;
    QString labName;
    QString labId;
    Option department;
    Option serviceType;
    QString workflowType;
    std::optional<QString> channel;
    std::optional<QString> checkoutSource;
    std::optional<QString> partnerType;
    ConsumerProfile patient;
    std::optional<ConsumerAddress> address;
    std::optional<Location> customerLocation;
    List<LabOrderLineItem> items; // empty when missing or null
    std::optional<AppointmentSlot> slot;
    std::optional<QString> appointmentDate;
    std::optional<bool> slotBookedByConsumer;
    std::optional<qint64> reScheduleCount;
    std::optional<QString> rescheduleReason;
    std::optional<QString> cancellationReason;
    std::optional<Phlebotomist> phlebotomist;
    std::optional<Technician> technician;
    std::optional<QString> equipmentDetails;
    QString status;
    QString stage;
    QString statusLabel;
    Option paymentOption;
    std::optional<double> subTotal;
    std::optional<double> itemDiscount;
    std::optional<double> promoDiscount;
    std::optional<double> referralDiscount;
    std::optional<qint64> loyaltyPointsRedeemed;
    std::optional<double> slotFee;
    std::optional<double> distanceFee;
    std::optional<double> valueBasedFee;
    std::optional<double> collectionFees;
    std::optional<double> totalTax;
    std::optional<double> totalDiscount;
    std::optional<double> subtotalAfterDiscounts;
    std::optional<double> totalWithFeesAndTax;
    double total = 0;
    double paid = 0;
    double balance = 0;
    std::optional<PrescriberType> prescriberType;
    std::optional<PrescribedDoctor> prescribedDoctor;
    std::optional<QString> specialInstructions;
    std::optional<QString> internalNote;
    std::optional<bool> slaBreached;
    std::optional<QString> lastSlaCheckAt;
    std::optional<QString> slaBreachReason;
    std::optional<bool> referralCommissionApplicable;
    std::optional<double> commissionPercentage;
    std::optional<double> platformDiscount;
    std::optional<double> providerOrderAmount;
    std::optional<double> halvoCommission;
    std::optional<QString> reportGeneratedDate;
    std::optional<List<LabReport>> reports;
    bool archived = false;
    std::optional<bool> isRated; // travels as "rated"
    QString createdAt;
    std::optional<QString> updatedAt;
    std::optional<List<LabOrderEvent>> allowedEvents;
    std::optional<List<LabOrderAction>> allowedActions;
    std::optional<List<OrderTimelineEntry>> timeline;
    std::optional<List<Refund>> refunds;
    std::optional<double> totalRefunded;
};
class LabOrderItem final : public Record<LabOrderItem, LabOrderItemFields> {
public:
    using Record::Record;
};

// The row after an event on it returned the updated order: status, stage, status label, events,
// service-level flag and amounts come from the order (nulls included); the rest stays.
LabOrderListItem refreshedRow(const LabOrderListItem &row, const LabOrderItem &order);
// The rows with the one whose id is the order's refreshed; the same list when none matches.
List<LabOrderListItem> withRefreshedRow(const List<LabOrderListItem> &rows, const LabOrderItem &order);

// Instantiated in laborder.cpp.
extern template class Record<LabOrderItem, LabOrderItem::Fields>;

} // namespace halvo
