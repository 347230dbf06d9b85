/*
 * Binds the JSON keys of the settlement records to their fields. The records nest:
 * SettlementResponse holds a list of SettlementOrderSummary and an optional HalvoTransferDetails,
 * which in turn may hold a BankTransfer. Two kinds of field need telling apart. Most are
 * std::optional, so a value the server left out stays distinct from 0 or an empty text. The
 * statistics and the orders list are plain members marked orDefault(), so a missing count reads as
 * 0 and missing orders as an empty list.
 */
#include "domain/settlement.h"

#include "domain/recordimpl.h"

namespace halvo {

// Each entry pairs a key text with a member pointer. The compiler checks the pointer but not the
// text, so a misspelt key still builds and then no longer matches the server's JSON; that is why
// paymentLInk below must keep its capital I. The eleven fields of this list row come back in
// SettlementResponse with the same keys and types, so a key the server renames may have to change
// in both places. Status and settlementDirection are enums here, while settlementType stays a
// plain text.
HALVO_RECORD(SettlementListItem, field("id", &F::id),
    field("settlementReferenceNo", &F::settlementReferenceNo), field("labId", &F::labId),
    field("labName", &F::labName), field("settlementPeriodStart", &F::settlementPeriodStart),
    field("settlementPeriodEnd", &F::settlementPeriodEnd), field("settlementDate", &F::settlementDate),
    field("settlementType", &F::settlementType), field("status", &F::status),
    field("settlementDirection", &F::settlementDirection), field("createdAt", &F::createdAt))

HALVO_RECORD(SettlementStatistics, field("pendingCount", &F::pendingCount).orDefault(),
    field("processingCount", &F::processingCount).orDefault(),
    field("completedCount", &F::completedCount).orDefault(),
    field("failedCount", &F::failedCount).orDefault(),
    field("totalSettledAmount", &F::totalSettledAmount).orDefault())

HALVO_RECORD(SettlementOrderSummary, field("orderId", &F::orderId),
    field("paymentCollectedBy", &F::paymentCollectedBy),
    field("providerOrderAmount", &F::providerOrderAmount), field("commissionPercent", &F::commissionPercent),
    field("halvoCommission", &F::halvoCommission), field("netImpact", &F::netImpact))

HALVO_RECORD(BankTransfer, field("name", &F::name), field("bankName", &F::bankName),
    field("branch", &F::branch), field("account", &F::account), field("ifsc", &F::ifsc))

HALVO_RECORD(HalvoTransferDetails, field("paymentLInk", &F::paymentLInk),
    field("bankTransfer", &F::bankTransfer), field("upiId", &F::upiId))

HALVO_RECORD(SettlementResponse, field("id", &F::id),
    field("settlementReferenceNo", &F::settlementReferenceNo), field("labId", &F::labId),
    field("labName", &F::labName), field("settlementPeriodStart", &F::settlementPeriodStart),
    field("settlementPeriodEnd", &F::settlementPeriodEnd), field("settlementDate", &F::settlementDate),
    field("settlementType", &F::settlementType), field("status", &F::status),
    field("settlementDirection", &F::settlementDirection),
    field("totalHalvoCollectedAmount", &F::totalHalvoCollectedAmount),
    field("totalCommissionOnHalvoCollected", &F::totalCommissionOnHalvoCollected),
    field("netPayableToLab", &F::netPayableToLab),
    field("halvoCollectedOrderCount", &F::halvoCollectedOrderCount),
    field("totalLabCollectedAmount", &F::totalLabCollectedAmount),
    field("totalCommissionOnLabCollected", &F::totalCommissionOnLabCollected),
    field("labCollectedOrderCount", &F::labCollectedOrderCount),
    field("netSettlementAmount", &F::netSettlementAmount),
    field("absoluteSettlementAmount", &F::absoluteSettlementAmount),
    field("paymentDirection", &F::paymentDirection), field("paymentTransactionId", &F::paymentTransactionId),
    field("paymentInitiatedAt", &F::paymentInitiatedAt), field("paymentCompletedAt", &F::paymentCompletedAt),
    field("invoiceFileId", &F::invoiceFileId), field("invoiceNumber", &F::invoiceNumber),
    field("settlementReportFileId", &F::settlementReportFileId), field("processedBy", &F::processedBy),
    field("processedAt", &F::processedAt), field("failureReason", &F::failureReason),
    field("notes", &F::notes), field("createdAt", &F::createdAt),
    field("settlementPeriodDaysUsed", &F::settlementPeriodDaysUsed), field("orders", &F::orders).orDefault(),
    field("transferDetails", &F::transferDetails), field("invoiceSent", &F::invoiceSent),
    field("reportSent", &F::reportSent), field("gstOnCommission", &F::gstOnCommission),
    field("labGstin", &F::labGstin), field("halvoGstin", &F::halvoGstin), field("gstRate", &F::gstRate),
    field("totalWithGst", &F::totalWithGst))

} // namespace halvo
