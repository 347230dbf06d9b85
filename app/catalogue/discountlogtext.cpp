/*
 * Converts a logged run or one changed mapping into display strings. The two of() factories walk
 * the optional fields, choose a fallback or leave a text empty, and take the wording from
 * DiscountLogText. No state is kept; besides the input, only the local time zone affects a result,
 * through formatDate().
 */
#include "catalogue/discountlogtext.h"

#include "domain/numbertext.h"
#include "shell/common/figures/figureformat.h"

#include <cmath>

namespace halvo {

namespace {

// A missing counter shows as 0, the same as a real zero.
QString count(const std::optional<qint64> &value)
{
    return QString::number(value.value_or(0));
}

// Two places, halves away from zero.
QString twoPlaces(double amount)
{
    // Rounding settles the digits first, and the format then pads them: 350 gives "350.00".
    return QString::number(figures::roundHalfAwayFromZero(amount, 2), 'f', 2);
}

} // namespace

DiscountLogCardModel DiscountLogCardModel::of(const DiscountLogSummary &run)
{
    DiscountLogCardModel card;
    // An empty id makes DiscountLogsTabState::openLog() do nothing.
    card.logId = run->id.value_or(QString());
    card.typeLabel = DiscountLogText::typeLabel(run->discountType);
    if (run->dateCreated)
        card.dateText = DiscountLogText::formatDate(*run->dateCreated);
    card.total = count(run->totalMappings);
    card.updated = count(run->updatedMappings);
    card.skipped = count(run->skippedMappings);
    // One chip per entry, in the container's own order; without the field the list stays empty.
    if (run->appliedDiscounts)
        for (const auto &[key, amount] : *run->appliedDiscounts)
            card.chips << DiscountLogText::chipText(key, amount, run->discountType);
    return card;
}

DiscountLogItemRow DiscountLogItemRow::of(const DiscountLogItem &item)
{
    DiscountLogItemRow row;
    // Falls back from name to id to a fixed text. Only an absent name triggers this; one that is
    // present but empty is used as it is.
    if (item->testName)
        row.name = *item->testName;
    else if (item->testId)
        row.name = *item->testId;
    else
        row.name = QStringLiteral("Unknown test");
    if (item->serviceType)
        row.pills << DiscountLogText::serviceTypeLabel(*item->serviceType);
    // The id is added even when it already serves as the row's name.
    if (item->testId)
        row.pills << *item->testId;
    if (item->discountPercent)
        row.percentOff = DiscountLogText::percentOff(*item->discountPercent);
    row.offer = QStringLiteral("Offer ") + DiscountLogText::money(item->newOfferPrice);
    // The old price shows only when known and different. If the new one is absent they still
    // differ, so a former 350 gives "Offer —" with "was ₹350.00".
    if (item->previousOfferPrice && item->previousOfferPrice != item->newOfferPrice)
        row.offerWas = QStringLiteral("was ") + DiscountLogText::money(item->previousOfferPrice);
    row.effective = QStringLiteral("Eff ") + DiscountLogText::money(item->newEffectivePrice);
    // Decided apart from the offer price, so either "was" text can appear without the other.
    if (item->previousEffectivePrice && item->previousEffectivePrice != item->newEffectivePrice)
        row.effectiveWas = QStringLiteral("was ") + DiscountLogText::money(item->previousEffectivePrice);
    return row;
}

namespace DiscountLogText {

QString formatDate(const DateTime &instant)
{
    // Converted before the fields are read, as day and hour depend on the zone. Padding gives
    // "05/03/2024 09:07".
    const DateTime local = instant.toLocal();
    return QString::asprintf(
        "%02d/%02d/%d %02d:%02d", local.day(), local.month(), local.year(), local.hour(), local.minute());
}

std::optional<ELabServiceType> serviceTypeFromName(const QString &name)
{
    // The comparison is case-sensitive. For a key that matches none of these, chipText() shows the
    // key itself.
    for (const ELabServiceType type : {ELabServiceType::HOME_COLLECTION, ELabServiceType::LAB_VISIT,
             ELabServiceType::HOME_VISIT_WITH_EQUIPMENT})
        if (wireString(type) == name)
            return type;
    return std::nullopt;
}

QString serviceTypeLabel(ELabServiceType type)
{
    switch (type) {
    case ELabServiceType::HOME_COLLECTION:
        return QStringLiteral("Home Collection");
    case ELabServiceType::LAB_VISIT:
        return QStringLiteral("Lab Visit");
    // Shares the final return, which also covers values outside the named cases.
    case ELabServiceType::HOME_VISIT_WITH_EQUIPMENT:
        break;
    }
    return QStringLiteral("Home Visit with Equipment");
}

QString typeLabel(std::optional<EDiscountType> type)
{
    if (!type)
        return QStringLiteral("N/A");
    // Any type other than PERCENTAGE reads as a fixed amount.
    return *type == EDiscountType::PERCENTAGE ? QStringLiteral("Percentage") : QStringLiteral("Fixed Amount");
}

QString chipText(const QString &key, double amount, std::optional<EDiscountType> type)
{
    const std::optional<ELabServiceType> serviceType = serviceTypeFromName(key);
    const QString label = serviceType ? serviceTypeLabel(*serviceType) : key;
    // An absent type compares unequal to PERCENTAGE, so its amount, like a fixed one, stands
    // without a sign.
    return label + QStringLiteral(": ") + shortestNumberText(amount)
        + (type == EDiscountType::PERCENTAGE ? QStringLiteral("%") : QString());
}

QString money(std::optional<double> amount)
{
    // The dash is for an absent amount only; zero gives "₹0.00".
    if (!amount)
        return QStringLiteral("—");
    return QStringLiteral("₹") + twoPlaces(*amount);
}

QString percentOff(double percent)
{
    // Infinity equals its own truncation, hence the finite test. Wholeness is decided before
    // rounding: 10 gives "10% off", 12.25 gives "12.3% off" and 9.96 gives "10.0% off".
    const bool whole = std::isfinite(percent) && percent == std::trunc(percent);
    const QString text = whole ? QString::number(percent, 'f', 0)
                               : QString::number(figures::roundHalfAwayFromZero(percent, 1), 'f', 1);
    return text + QStringLiteral("% off");
}

} // namespace DiscountLogText

} // namespace halvo
