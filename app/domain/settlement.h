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
};

} // namespace halvo
