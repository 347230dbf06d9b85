#pragma once

// Settlements between the platform and a lab: list rows, the full settlement with its orders and
// payment target, and a lab's settlement counts. Dates stay the server's texts, unchanged.

#include "domain/enums.h"
#include "domain/recordkit.h"

namespace halvo {

struct SettlementListItemFields {
    std::optional<QString> id;
    std::optional<QString> settlementReferenceNo;
    std::optional<QString> labId;
    std::optional<QString> labName;
    std::optional<QString> settlementPeriodStart;
    std::optional<QString> settlementPeriodEnd;
    std::optional<QString> settlementDate;
    std::optional<QString> settlementType;
    std::optional<ESettlementStatus> status;
    std::optional<ESettlementDirection> settlementDirection;
    std::optional<QString> createdAt;
};

// One row of a lab's settlement list.
class SettlementListItem final : public Record<SettlementListItem, SettlementListItemFields> {
public:
    using Record::Record;
    const std::optional<QString> &id() const { return d.id; }
    const std::optional<QString> &settlementReferenceNo() const { return d.settlementReferenceNo; }
    const std::optional<QString> &labId() const { return d.labId; }
    const std::optional<QString> &labName() const { return d.labName; }
    const std::optional<QString> &settlementPeriodStart() const { return d.settlementPeriodStart; }
    const std::optional<QString> &settlementPeriodEnd() const { return d.settlementPeriodEnd; }
    const std::optional<QString> &settlementDate() const { return d.settlementDate; }
    const std::optional<QString> &settlementType() const { return d.settlementType; }
    std::optional<ESettlementStatus> status() const { return d.status; }
    std::optional<ESettlementDirection> settlementDirection() const { return d.settlementDirection; }
    const std::optional<QString> &createdAt() const { return d.createdAt; }
};

struct SettlementStatisticsFields {
    qint64 pendingCount = 0;
    qint64 processingCount = 0;
    qint64 completedCount = 0;
    qint64 failedCount = 0;
    double totalSettledAmount = 0;
};

// A lab's settlement counts; missing counts are 0.
class SettlementStatistics final : public Record<SettlementStatistics, SettlementStatisticsFields> {
public:
    using Record::Record;
    qint64 pendingCount() const { return d.pendingCount; }
    qint64 processingCount() const { return d.processingCount; }
    qint64 completedCount() const { return d.completedCount; }
    qint64 failedCount() const { return d.failedCount; }
    double totalSettledAmount() const { return d.totalSettledAmount; }
};

struct SettlementOrderSummaryFields {
    std::optional<QString> orderId;
    std::optional<QString> paymentCollectedBy; // "HALVO", "LAB" or the server's own text
    std::optional<double> providerOrderAmount;
    std::optional<double> commissionPercent;
    std::optional<double> halvoCommission;
    std::optional<double> netImpact;
};

// One order's share of a settlement.
class SettlementOrderSummary final : public Record<SettlementOrderSummary, SettlementOrderSummaryFields> {
public:
    using Record::Record;
    const std::optional<QString> &orderId() const { return d.orderId; }
    const std::optional<QString> &paymentCollectedBy() const { return d.paymentCollectedBy; }
    std::optional<double> providerOrderAmount() const { return d.providerOrderAmount; }
    std::optional<double> commissionPercent() const { return d.commissionPercent; }
    std::optional<double> halvoCommission() const { return d.halvoCommission; }
    std::optional<double> netImpact() const { return d.netImpact; }
};

struct BankTransferFields {
    std::optional<QString> name;
    std::optional<QString> bankName;
    std::optional<QString> branch;
    std::optional<QString> account;
    std::optional<QString> ifsc;
};

// A bank account to pay into.
class BankTransfer final : public Record<BankTransfer, BankTransferFields> {
public:
    using Record::Record;
    const std::optional<QString> &name() const { return d.name; }
    const std::optional<QString> &bankName() const { return d.bankName; }
    const std::optional<QString> &branch() const { return d.branch; }
    const std::optional<QString> &account() const { return d.account; }
    const std::optional<QString> &ifsc() const { return d.ifsc; }
};

struct HalvoTransferDetailsFields {
    std::optional<QString> paymentLInk; // the server's key, with a capital I
    std::optional<BankTransfer> bankTransfer;
    std::optional<QString> upiId;
};

// Where a lab sends what it owes the platform.
class HalvoTransferDetails final : public Record<HalvoTransferDetails, HalvoTransferDetailsFields> {
public:
    using Record::Record;
    const std::optional<QString> &paymentLInk() const { return d.paymentLInk; }
    const std::optional<BankTransfer> &bankTransfer() const { return d.bankTransfer; }
    const std::optional<QString> &upiId() const { return d.upiId; }
};

struct SettlementResponseFields {
    std::optional<QString> id;
    std::optional<QString> settlementReferenceNo;
    std::optional<QString> labId;
    std::optional<QString> labName;
    std::optional<QString> settlementPeriodStart;
    std::optional<QString> settlementPeriodEnd;
    std::optional<QString> settlementDate;
    std::optional<QString> settlementType;
    std::optional<ESettlementStatus> status;
    std::optional<ESettlementDirection> settlementDirection;
    std::optional<double> totalHalvoCollectedAmount;
    std::optional<double> totalCommissionOnHalvoCollected;
    std::optional<double> netPayableToLab;
    std::optional<qint64> halvoCollectedOrderCount;
    std::optional<double> totalLabCollectedAmount;
    std::optional<double> totalCommissionOnLabCollected;
    std::optional<qint64> labCollectedOrderCount;
    std::optional<double> netSettlementAmount;
    std::optional<double> absoluteSettlementAmount;
    std::optional<QString> paymentDirection;
    std::optional<QString> paymentTransactionId;
    std::optional<QString> paymentInitiatedAt;
    std::optional<QString> paymentCompletedAt;
    std::optional<QString> invoiceFileId;
    std::optional<QString> invoiceNumber;
    std::optional<QString> settlementReportFileId;
    std::optional<QString> processedBy;
    std::optional<QString> processedAt;
    std::optional<QString> failureReason;
    std::optional<QString> notes;
    std::optional<QString> createdAt;
    std::optional<qint64> settlementPeriodDaysUsed;
    List<SettlementOrderSummary> orders; // never null: missing or null reads as empty
    std::optional<HalvoTransferDetails> transferDetails;
    std::optional<bool> invoiceSent;
    std::optional<bool> reportSent;
    std::optional<double> gstOnCommission;
    std::optional<QString> labGstin;
    std::optional<QString> halvoGstin;
    std::optional<double> gstRate;
    std::optional<double> totalWithGst;
};

// One settlement in full.
class SettlementResponse final : public Record<SettlementResponse, SettlementResponseFields> {
public:
    using Record::Record;
    const std::optional<QString> &id() const { return d.id; }
    const std::optional<QString> &settlementReferenceNo() const { return d.settlementReferenceNo; }
    const std::optional<QString> &labId() const { return d.labId; }
    const std::optional<QString> &labName() const { return d.labName; }
    const std::optional<QString> &settlementPeriodStart() const { return d.settlementPeriodStart; }
    const std::optional<QString> &settlementPeriodEnd() const { return d.settlementPeriodEnd; }
    const std::optional<QString> &settlementDate() const { return d.settlementDate; }
    const std::optional<QString> &settlementType() const { return d.settlementType; }
    std::optional<ESettlementStatus> status() const { return d.status; }
    std::optional<ESettlementDirection> settlementDirection() const { return d.settlementDirection; }
    std::optional<double> totalHalvoCollectedAmount() const { return d.totalHalvoCollectedAmount; }
    std::optional<double> totalCommissionOnHalvoCollected() const
    {
        return d.totalCommissionOnHalvoCollected;
    }
    std::optional<double> netPayableToLab() const { return d.netPayableToLab; }
    std::optional<qint64> halvoCollectedOrderCount() const { return d.halvoCollectedOrderCount; }
    std::optional<double> totalLabCollectedAmount() const { return d.totalLabCollectedAmount; }
    std::optional<double> totalCommissionOnLabCollected() const { return d.totalCommissionOnLabCollected; }
    std::optional<qint64> labCollectedOrderCount() const { return d.labCollectedOrderCount; }
    std::optional<double> netSettlementAmount() const { return d.netSettlementAmount; }
    std::optional<double> absoluteSettlementAmount() const { return d.absoluteSettlementAmount; }
    const std::optional<QString> &paymentDirection() const { return d.paymentDirection; }
    const std::optional<QString> &paymentTransactionId() const { return d.paymentTransactionId; }
    const std::optional<QString> &paymentInitiatedAt() const { return d.paymentInitiatedAt; }
    const std::optional<QString> &paymentCompletedAt() const { return d.paymentCompletedAt; }
    const std::optional<QString> &invoiceFileId() const { return d.invoiceFileId; }
    const std::optional<QString> &invoiceNumber() const { return d.invoiceNumber; }
    const std::optional<QString> &settlementReportFileId() const { return d.settlementReportFileId; }
    const std::optional<QString> &processedBy() const { return d.processedBy; }
    const std::optional<QString> &processedAt() const { return d.processedAt; }
    const std::optional<QString> &failureReason() const { return d.failureReason; }
    const std::optional<QString> &notes() const { return d.notes; }
    const std::optional<QString> &createdAt() const { return d.createdAt; }
    std::optional<qint64> settlementPeriodDaysUsed() const { return d.settlementPeriodDaysUsed; }
    const List<SettlementOrderSummary> &orders() const { return d.orders; }
    const std::optional<HalvoTransferDetails> &transferDetails() const { return d.transferDetails; }
    std::optional<bool> invoiceSent() const { return d.invoiceSent; }
    std::optional<bool> reportSent() const { return d.reportSent; }
    std::optional<double> gstOnCommission() const { return d.gstOnCommission; }
    const std::optional<QString> &labGstin() const { return d.labGstin; }
    const std::optional<QString> &halvoGstin() const { return d.halvoGstin; }
    std::optional<double> gstRate() const { return d.gstRate; }
    std::optional<double> totalWithGst() const { return d.totalWithGst; }
};

} // namespace halvo
