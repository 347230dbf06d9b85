/*
 * Binds a full lab order to its JSON names and carries a changed order back into the list it was
 * opened from. withRefreshedRow looks for the row with the order's id, and refreshedRow builds the
 * replacement for it. Neither function changes its arguments: the new row goes into a new list,
 * which the caller has to put in place of the old one.
 */
#include "domain/laborder.h"
#include "domain/recordimpl.h"

namespace halvo {

// Only isRated has a JSON name, "rated", that differs from its member. items and archived are
// marked orDefault, so they fall back to the empty list and to false. reports has no such mark and
// is optional, so a missing list of reports stays apart from an empty one.
HALVO_RECORD(LabOrderItem, field("id", &F::id), field("labName", &F::labName), field("labId", &F::labId),
    field("department", &F::department), field("serviceType", &F::serviceType),
    field("workflowType", &F::workflowType), field("channel", &F::channel),
    field("checkoutSource", &F::checkoutSource), field("partnerType", &F::partnerType),
    field("patient", &F::patient), field("address", &F::address),
    field("customerLocation", &F::customerLocation), field("items", &F::items).orDefault(),
    field("slot", &F::slot), field("appointmentDate", &F::appointmentDate),
    field("slotBookedByConsumer", &F::slotBookedByConsumer), field("reScheduleCount", &F::reScheduleCount),
    field("rescheduleReason", &F::rescheduleReason), field("cancellationReason", &F::cancellationReason),
    field("phlebotomist", &F::phlebotomist), field("technician", &F::technician),
    field("equipmentDetails", &F::equipmentDetails), field("status", &F::status), field("stage", &F::stage),
    field("statusLabel", &F::statusLabel), field("paymentOption", &F::paymentOption),
    field("subTotal", &F::subTotal), field("itemDiscount", &F::itemDiscount),
    field("promoDiscount", &F::promoDiscount), field("referralDiscount", &F::referralDiscount),
    field("loyaltyPointsRedeemed", &F::loyaltyPointsRedeemed), field("slotFee", &F::slotFee),
    field("distanceFee", &F::distanceFee), field("valueBasedFee", &F::valueBasedFee),
    field("collectionFees", &F::collectionFees), field("totalTax", &F::totalTax),
    field("totalDiscount", &F::totalDiscount), field("subtotalAfterDiscounts", &F::subtotalAfterDiscounts),
    field("totalWithFeesAndTax", &F::totalWithFeesAndTax), field("total", &F::total), field("paid", &F::paid),
    field("balance", &F::balance), field("prescriberType", &F::prescriberType),
    field("prescribedDoctor", &F::prescribedDoctor), field("specialInstructions", &F::specialInstructions),
    field("internalNote", &F::internalNote), field("slaBreached", &F::slaBreached),
    field("lastSlaCheckAt", &F::lastSlaCheckAt), field("slaBreachReason", &F::slaBreachReason),
    field("referralCommissionApplicable", &F::referralCommissionApplicable),
    field("commissionPercentage", &F::commissionPercentage), field("platformDiscount", &F::platformDiscount),
    field("providerOrderAmount", &F::providerOrderAmount), field("halvoCommission", &F::halvoCommission),
    field("reportGeneratedDate", &F::reportGeneratedDate), field("reports", &F::reports),
    field("archived", &F::archived).orDefault(), field("isRated", &F::isRated).key("rated"),
    field("createdAt", &F::createdAt), field("updatedAt", &F::updatedAt),
    field("allowedEvents", &F::allowedEvents), field("allowedActions", &F::allowedActions),
    field("timeline", &F::timeline), field("refunds", &F::refunds), field("totalRefunded", &F::totalRefunded))

LabOrderListItem refreshedRow(const LabOrderListItem &row, const LabOrderItem &order)
{
    // The lambda gets the fields of a copy, so whatever it does not assign keeps the row's value.
    return row.copyWith([&](auto &f) {
        f.status = order->status;
        f.stage = order->stage;
        f.statusLabel = order->statusLabel;
        // The three amounts are taken over together and none is worked out here: with a total of
        // 500 and 200 paid, the balance shown is the one in the order.
        f.total = order->total;
        f.paid = order->paid;
        f.balance = order->balance;
        f.allowedEvents = order->allowedEvents;
        f.slaBreached = order->slaBreached;
    });
}

List<LabOrderListItem> withRefreshedRow(const List<LabOrderListItem> &rows, const LabOrderItem &order)
{
    // Stops at the first match, so a second row with the same id would keep its old values.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i]->id != order->id)
            continue;
        // The rows are copied only once a match is found, so a miss builds no vector.
        std::vector<LabOrderListItem> out = rows.toStdVector();
        // The copy keeps the order of the rows, so index i names the same row in both.
        out[std::size_t(i)] = refreshedRow(rows[i], order);
        return List<LabOrderListItem>(std::move(out));
    }
    // An empty list ends here as well, without a turn of the loop.
    return rows;
}

} // namespace halvo
