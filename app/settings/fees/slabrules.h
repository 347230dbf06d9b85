#pragma once

// The two rule sets of the slab table (SlabTableEditor<Rules>): how a slab record is read and
// copied, how ranges meet, how a new slab and its texts look, how names and numbers are taken and
// written, and the messages.
//
// Cart value: closed rupee ranges from 0, a slab starting at most one rupee above the previous
// one's end (999 -> 1000); names trimmed and not empty; whole rupees in default names, new
// slabs' texts and messages; "Slab updated" after an accepted edit.
// Distance: open kilometre ranges, each starting where the previous one ends (5 -> 5); a first
// slab above 0 only warned about on the console; names as typed; standard number texts ("5.0")
// with "km"; no message after an accepted edit.

#include "domain/labfee.h"
#include "settings/fees/slabtable.h"

#include <QList>
#include <QString>

namespace halvo {

// What both rule sets read and change the same way on a slab.
template <class SlabType> struct SlabFieldRules {
    using Slab = SlabType;
    static double fee(const Slab &slab) { return slab->fee; }
    static const QString &name(const Slab &slab) { return slab->slabName; }
    static bool active(const Slab &slab) { return slab->active; }
    static Slab withActive(const Slab &slab, bool active)
    {
        return slab.copyWith([active](auto &f) {
            f.active = active;
        });
    }
    static Slab withPriority(const Slab &slab, qint64 priority)
    {
        return slab.copyWith([priority](auto &f) {
            f.priority = priority;
        });
    }
};

struct CartValueSlabRules : SlabFieldRules<LabCartValueFee> {
    // Ranges include both ends: sharing an end value overlaps, the join is at +1.
    static constexpr bool closedRanges = true;
    static constexpr bool trimsNames = true;
    static constexpr bool firstFromZero = true;

    static double from(const Slab &slab) { return slab->fromAmount; }
    static double to(const Slab &slab) { return slab->toAmount; }
    static Slab edited(const Slab &slab, const QString &name, double from, double to, double fee);

    // The slab added at 1-based `position` after a last slab ending at `lastTo` (none: the first).
    static Slab added(int position, std::optional<double> lastTo);
    // The texts of a new slab's number fields: whole numbers ("0", "999", "50").
    static QString addedText(double value);
    // A number inside a message: "₹" and the whole number.
    static QString messageNumber(double value);
    // After the end and the start in the gap message.
    static QString gapUnit() { return {}; }
    // "Below ₹1000" for the first slab, "₹1000-₹1999" for any other.
    static QString defaultSlabName(int position, double from, double to);
    static const SlabPanelTexts &texts();
};

struct DistanceSlabRules : SlabFieldRules<LabDistanceSlab> {
    // Ranges without their ends: sharing an end value is the join.
    static constexpr bool closedRanges = false;
    static constexpr bool trimsNames = false;
    static constexpr bool firstFromZero = false;

    static double from(const Slab &slab) { return slab->fromDistance; }
    static double to(const Slab &slab) { return slab->toDistance; }
    static Slab edited(const Slab &slab, const QString &name, double from, double to, double fee);

    // "Slab n" from the last slab's end (or 0), 5 km long, fee 0.
    static Slab added(int position, std::optional<double> lastTo);
    // Standard number texts ("0.0", "5.0").
    static QString addedText(double value);
    static QString messageNumber(double value);
    static QString gapUnit() { return QStringLiteral("km"); }
    static const SlabPanelTexts &texts();
};

} // namespace halvo
