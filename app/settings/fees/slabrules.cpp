/*
 * Holds the numbers, names and messages in which cart-value and distance slabs differ, as static
 * functions that SlabTableEditor calls through its Rules parameter. The functions keep no state
 * apart from the text tables. What added() proposes has to fit the joins the editor checks, so a
 * start offset here and closedRanges in the header must change together.
 */
#include "settings/fees/slabrules.h"

#include "domain/numbertext.h"

#include <cmath>

namespace halvo {

namespace {

const QString kRupee = QStringLiteral("\u20B9");

QString wholeNumber(double value)
{
    // std::round takes halves away from zero, so 999.5 gives "1000"; format 'f' with no decimals
    // keeps large amounts out of exponent notation.
    return QString::number(std::round(value), 'f', 0);
}

} // namespace

LabCartValueFee CartValueSlabRules::edited(
    const Slab &slab, const QString &name, double from, double to, double fee)
{
    // Only the values behind the card's four fields are set; priority and active have their own
    // functions in SlabFieldRules.
    return slab.copyWith([&](LabCartValueFeeFields &f) {
        f.slabName = name;
        f.fromAmount = from;
        f.toAmount = to;
        f.fee = fee;
    });
}

LabCartValueFee CartValueSlabRules::added(int position, std::optional<double> lastTo)
{
    LabCartValueFeeFields f;
    // Closed ranges join at +1: after a slab ending at 999 the new one runs from 1000 to 1999, and
    // the first one from 0 to 999.
    f.fromAmount = lastTo ? *lastTo + 1 : 0;
    f.toAmount = f.fromAmount + 999;
    f.fee = 50;
    // The name is made from the bounds, so both must be set before this line.
    f.slabName = defaultSlabName(position, f.fromAmount, f.toAmount);
    // The 1-based position doubles as the priority, the same numbering removeSlab() restores.
    f.priority = position;
    f.active = true;
    f.serviceType = QStringLiteral("HOME_COLLECTION");
    return LabCartValueFee(std::move(f));
}

QString CartValueSlabRules::addedText(double value)
{
    return wholeNumber(value);
}

QString CartValueSlabRules::messageNumber(double value)
{
    return kRupee + wholeNumber(value);
}

QString CartValueSlabRules::defaultSlabName(int position, double from, double to)
{
    // The end belongs to the slab, so the first amount outside it is one higher: an end of 999
    // reads "Below ₹1000". The choice goes by position, not by a start of 0.
    if (position == 1)
        return QStringLiteral("Below ") + messageNumber(to + 1);
    return messageNumber(from) + QStringLiteral("-") + messageNumber(to);
}

const SlabPanelTexts &CartValueSlabRules::texts()
{
    // Built once, on the first call, and kept for the life of the program, so the returned
    // reference stays valid.
    static const SlabPanelTexts texts = [] {
        SlabPanelTexts t;
        t.header = QStringLiteral(
            "Configure cart value fee slabs. Slabs must be continuous without gaps or overlaps.");
        t.loading = QStringLiteral("Loading cart value slabs...");
        t.failedTitle = QStringLiteral("Couldn't load the cart value slabs");
        t.emptyTitle = QStringLiteral("No cart value slabs configured");
        t.emptyHint = QStringLiteral("Click \"Add Slab\" to configure collection fees based on cart value");
        t.nameHint = QStringLiteral("e.g., Below ₹1000, ₹1000-₹2000, etc.");
        t.fromLabel = QStringLiteral("From (₹)");
        t.toLabel = QStringLiteral("To (₹)");
        t.feeLabel = QStringLiteral("Collection Fee (₹)");
        t.rangePrefix = QStringLiteral("₹ ");
        t.noSlabs = QStringLiteral("At least one cart value slab must be configured");
        t.negativeFrom = QStringLiteral("From amount cannot be negative");
        t.toNotAboveFrom = QStringLiteral("To amount must be greater than from amount");
        t.fetchFailed = QStringLiteral("Error fetching cart value fees: ");
        // A non-empty text here is what makes the panel confirm an accepted edit;
        // SlabFeeSettingsState::show() stays quiet on an empty one.
        t.updated = QStringLiteral("Slab updated");
        return t;
    }();
    return texts;
}

LabDistanceSlab DistanceSlabRules::edited(
    const Slab &slab, const QString &name, double from, double to, double fee)
{
    return slab.copyWith([&](LabDistanceSlabFields &f) {
        f.slabName = name;
        f.fromDistance = from;
        f.toDistance = to;
        f.fee = fee;
    });
}

LabDistanceSlab DistanceSlabRules::added(int position, std::optional<double> lastTo)
{
    LabDistanceSlabFields f;
    // Open ranges share their end value, so nothing is added: after a slab ending at 5 the new one
    // runs from 5 to 10.
    f.fromDistance = lastTo.value_or(0);
    f.toDistance = f.fromDistance + 5;
    f.fee = 0;
    f.slabName = QStringLiteral("Slab %1").arg(position);
    f.priority = position;
    f.active = true;
    return LabDistanceSlab(std::move(f));
}

QString DistanceSlabRules::addedText(double value)
{
    // The same number format that SlabTableEditor::load() uses, so added and fetched distance
    // slabs look alike.
    return shortestNumberText(value);
}

QString DistanceSlabRules::messageNumber(double value)
{
    return shortestNumberText(value);
}

const SlabPanelTexts &DistanceSlabRules::texts()
{
    // rangePrefix and updated are not set for distances: the range fields get no prefix and an
    // accepted edit gives no message.
    static const SlabPanelTexts texts = [] {
        SlabPanelTexts t;
        t.header = QStringLiteral(
            "Configure distance slabs in km. Slabs must be continuous without gaps or overlaps.");
        t.loading = QStringLiteral("Loading distance slabs...");
        t.failedTitle = QStringLiteral("Couldn't load the distance slabs");
        t.emptyTitle = QStringLiteral("No distance slabs configured");
        t.emptyHint = QStringLiteral("Click \"Add Slab\" to create your first distance slab");
        t.nameHint = QStringLiteral("e.g., Within 5km, 5-10km, etc.");
        t.fromLabel = QStringLiteral("From (km)");
        t.toLabel = QStringLiteral("To (km)");
        t.feeLabel = QStringLiteral("Fee (₹)");
        t.noSlabs = QStringLiteral("At least one distance slab must be configured");
        t.negativeFrom = QStringLiteral("From distance cannot be negative");
        t.toNotAboveFrom = QStringLiteral("To distance must be greater than from distance");
        t.fetchFailed = QStringLiteral("Error fetching distance fees: ");
        return t;
    }();
    return texts;
}

} // namespace halvo
