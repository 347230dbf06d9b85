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
    const QString &id() const { return d.id; }
    const QString &labName() const { return d.labName; }
    const QString &labId() const { return d.labId; }
    const Option &department() const { return d.department; }
    const Option &serviceType() const { return d.serviceType; }
    const QString &workflowType() const { return d.workflowType; }
    const std::optional<QString> &channel() const { return d.channel; }
    const std::optional<QString> &checkoutSource() const { return d.checkoutSource; }
    const std::optional<QString> &partnerType() const { return d.partnerType; }
    const ConsumerProfile &patient() const { return d.patient; }
    const std::optional<ConsumerAddress> &address() const { return d.address; }
    const std::optional<Location> &customerLocation() const { return d.customerLocation; }
    const List<LabOrderLineItem> &items() const { return d.items; }
    const std::optional<AppointmentSlot> &slot() const { return d.slot; }
    const std::optional<QString> &appointmentDate() const { return d.appointmentDate; }
    const std::optional<bool> &slotBookedByConsumer() const { return d.slotBookedByConsumer; }
    const std::optional<qint64> &reScheduleCount() const { return d.reScheduleCount; }
    const std::optional<QString> &rescheduleReason() const { return d.rescheduleReason; }
    const std::optional<QString> &cancellationReason() const { return d.cancellationReason; }
    const std::optional<Phlebotomist> &phlebotomist() const { return d.phlebotomist; }
    const std::optional<Technician> &technician() const { return d.technician; }
    const std::optional<QString> &equipmentDetails() const { return d.equipmentDetails; }
    const QString &status() const { return d.status; }
    const QString &stage() const { return d.stage; }
    const QString &statusLabel() const { return d.statusLabel; }
    const Option &paymentOption() const { return d.paymentOption; }
    const std::optional<double> &subTotal() const { return d.subTotal; }
    const std::optional<double> &itemDiscount() const { return d.itemDiscount; }
    const std::optional<double> &promoDiscount() const { return d.promoDiscount; }
    const std::optional<double> &referralDiscount() const { return d.referralDiscount; }
    const std::optional<qint64> &loyaltyPointsRedeemed() const { return d.loyaltyPointsRedeemed; }
    const std::optional<double> &slotFee() const { return d.slotFee; }
    const std::optional<double> &distanceFee() const { return d.distanceFee; }
    const std::optional<double> &valueBasedFee() const { return d.valueBasedFee; }
    const std::optional<double> &collectionFees() const { return d.collectionFees; }
    const std::optional<double> &totalTax() const { return d.totalTax; }
    const std::optional<double> &totalDiscount() const { return d.totalDiscount; }
    const std::optional<double> &subtotalAfterDiscounts() const { return d.subtotalAfterDiscounts; }
    const std::optional<double> &totalWithFeesAndTax() const { return d.totalWithFeesAndTax; }
    double total() const { return d.total; }
    double paid() const { return d.paid; }
    double balance() const { return d.balance; }
    const std::optional<PrescriberType> &prescriberType() const { return d.prescriberType; }
    const std::optional<PrescribedDoctor> &prescribedDoctor() const { return d.prescribedDoctor; }
    const std::optional<QString> &specialInstructions() const { return d.specialInstructions; }
    const std::optional<QString> &internalNote() const { return d.internalNote; }
    const std::optional<bool> &slaBreached() const { return d.slaBreached; }
    const std::optional<QString> &lastSlaCheckAt() const { return d.lastSlaCheckAt; }
    const std::optional<QString> &slaBreachReason() const { return d.slaBreachReason; }
    const std::optional<bool> &referralCommissionApplicable() const { return d.referralCommissionApplicable; }
    const std::optional<double> &commissionPercentage() const { return d.commissionPercentage; }
    const std::optional<double> &platformDiscount() const { return d.platformDiscount; }
    const std::optional<double> &providerOrderAmount() const { return d.providerOrderAmount; }
    const std::optional<double> &halvoCommission() const { return d.halvoCommission; }
    const std::optional<QString> &reportGeneratedDate() const { return d.reportGeneratedDate; }
    const std::optional<List<LabReport>> &reports() const { return d.reports; }
    bool archived() const { return d.archived; }
    const std::optional<bool> &isRated() const { return d.isRated; }
    const QString &createdAt() const { return d.createdAt; }
    const std::optional<QString> &updatedAt() const { return d.updatedAt; }
    const std::optional<List<LabOrderEvent>> &allowedEvents() const { return d.allowedEvents; }
    const std::optional<List<LabOrderAction>> &allowedActions() const { return d.allowedActions; }
    const std::optional<List<OrderTimelineEntry>> &timeline() const { return d.timeline; }
    const std::optional<List<Refund>> &refunds() const { return d.refunds; }
    const std::optional<double> &totalRefunded() const { return d.totalRefunded; }
};

// The row after an event on it returned the updated order: status, stage, status label, events,
// service-level flag and amounts come from the order (nulls included); the rest stays.
LabOrderListItem refreshedRow(const LabOrderListItem &row, const LabOrderItem &order);
// The rows with the one whose id is the order's refreshed; the same list when none matches.
List<LabOrderListItem> withRefreshedRow(const List<LabOrderListItem> &rows, const LabOrderItem &order);

// Instantiated in laborder.cpp.
extern template class Record<LabOrderItem, LabOrderItem::Fields>;

} // namespace halvo
