/*
 * Builds the display model of one test card from a catalogue row. LabTestCardModel::of() is the
 * entry point: it checks whether the row has a mapping, calls the LabTestCardRules functions for
 * texts and tags, and combines the mapping with the user's flags to decide the controls. The
 * resolver may be null, in which case colours and icons of tags come from CatalogueOptions. A card
 * is a snapshot, so a changed row, flag or theme needs a new one.
 */
#include "catalogue/labtestcard.h"

#include "catalogue/catalogueoptions.h"
#include "shell/common/uiconfigresolver.h"
#include "shell/common/variantlist.h"
#include "shell/icons/iconfamily.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/fixedcolors.h"
#include "shell/theme/themedata.h"

#include <QStringList>

#include <cmath>

namespace halvo {

namespace LabTestCardRules {

QString formatReportingTime(qint64 hours)
{
    if (hours < 24)
        return QString::number(hours) + (hours == 1 ? QStringLiteral(" hour") : QStringLiteral(" hours"));
    // Divides as double so that the rounding sees the fraction: 35 hours are 1.46 days and give "1
    // day", 36 are 1.5 and give "2 days".
    const double days = std::round(double(hours) / 24.0);
    return QString::number(days, 'f', 0) + (days == 1 ? QStringLiteral(" day") : QStringLiteral(" days"));
}

QString priceRange(const std::optional<LabTestMap> &mapping)
{
    if (!mapping || !(*mapping)->pricing)
        return {};
    std::optional<double> low;
    std::optional<double> high;
    for (const auto &[type, pricing] : *(*mapping)->pricing) {
        // An entry without an effective price is skipped rather than counted as zero, which would
        // pull the low end down to ₹0.
        if (!pricing->effectivePrice)
            continue;
        const double price = *pricing->effectivePrice;
        // The first price sets both ends and later ones widen them, so low and high are filled
        // together and testing low alone is enough below. Prices 500, 350 and 400 give "₹350 -
        // ₹500".
        low = low ? std::min(*low, price) : price;
        high = high ? std::max(*high, price) : price;
    }
    if (!low)
        return {};
    if (*low == *high)
        return CatalogueOptions::rupees(*low);
    return CatalogueOptions::rupees(*low) + QStringLiteral(" - ") + CatalogueOptions::rupees(*high);
}

QString optionsText(const std::optional<LabTestMap> &mapping)
{
    // A non-empty range proves that the mapping and its pricing exist, which the dereferences
    // below rely on.
    if (priceRange(mapping).isEmpty())
        return {};
    // Counts every entry, priced or not: three entries of which two have a price read "3 options".
    const qsizetype n = (*mapping)->pricing->size();
    return n > 1 ? QString::number(n) + QStringLiteral(" options") : QString();
}

QList<LabTestTag> tags(const LabTestList &row, const UIConfigResolver *resolver, const ThemeData &theme)
{
    QList<LabTestTag> out;
    if (row->department) {
        const QString wire = wireString(*row->department);
        // Without a resolver every department has the same purple.
        out.append({title(*row->department),
            resolver ? resolver->getDepartmentColor(wire, theme) : CatalogueOptions::purple});
    }
    if (row->mapping) {
        // An absent active flag counts as inactive, because an empty optional never equals true. A
        // row without a mapping gets neither tag.
        if ((*row->mapping)->active == true)
            out.append({QStringLiteral("Active"), FixedColors::green});
        else
            out.append({QStringLiteral("Inactive"), FixedColors::grey});
    }
    // This is the test's own status, separate from the mapping's flag above; a card can bear both
    // tags, told apart by red and grey.
    if (row->status == QStringLiteral("INACTIVE"))
        out.append({QStringLiteral("Inactive"), FixedColors::red});
    // Only an explicit true adds this tag or the next; false and absent add nothing.
    if (row->fastingRequired == true)
        out.append({QStringLiteral("Fasting"), FixedColors::orange});
    if (row->specimenRequired == true)
        out.append({QStringLiteral("Specimen"), CatalogueOptions::pink});
    return out;
}

QList<LabTestServiceTag> serviceTags(
    const std::optional<LabTestMap> &mapping, const UIConfigResolver *resolver, const ThemeData &theme)
{
    QList<LabTestServiceTag> out;
    if (!mapping || !(*mapping)->pricing)
        return out;
    for (const auto &[type, pricing] : *(*mapping)->pricing) {
        const QString wire = wireString(type);
        // Each pricing entry gets a tag, even without an effective price, which then reads "₹0";
        // priceRange() leaves such an entry out.
        out.append({title(type),
            resolver ? resolver->getServiceTypeColor(wire, theme) : CatalogueOptions::serviceTypeColor(type),
            resolver ? AppIconData(resolver->getServiceTypeIcon(wire))
                     : CatalogueOptions::serviceTypeIcon(type),
            CatalogueOptions::rupees(pricing->effectivePrice.value_or(0))});
    }
    return out;
}

} // namespace LabTestCardRules

LabTestCardModel LabTestCardModel::of(const LabTestList &row, const LabTestCardFlags &flags,
    const UIConfigResolver *resolver, const ThemeData &theme)
{
    const std::optional<LabTestMap> &mapping = row->mapping;
    const bool mapped = mapping.has_value();
    // An unmapped row and a mapping without a name both give an empty text, so the title needs a
    // single test.
    const QString labName = mapped ? (*mapping)->labTestName.value_or(QString()) : QString();
    LabTestCardModel card;
    card.testId = row->id;
    // The lab's own name takes the title when there is one, and the catalogue name moves to the
    // "mapped from: " line.
    card.title = labName.isEmpty() ? row->name : labName;
    if (!labName.isEmpty())
        card.mappedFrom = QStringLiteral("mapped from: ") + row->name;
    card.icon = IconHelper::getAppIconData(row->iconName, iconFamilyNamed(row->iconFamily));
    card.tags = variantList(LabTestCardRules::tags(row, resolver, theme));
    card.priceRange = LabTestCardRules::priceRange(mapping);
    card.optionsText = LabTestCardRules::optionsText(mapping);
    if (row->aliases)
        card.aliases = QStringList(row->aliases->begin(), row->aliases->end()).join(QStringLiteral(" • "));
    card.serviceTags = variantList(LabTestCardRules::serviceTags(mapping, resolver, theme));
    card.unmapped = !mapped;
    if (mapped && (*mapping)->reportingTimeInHours)
        card.reportingTime = LabTestCardRules::formatReportingTime(*(*mapping)->reportingTimeInHours);
    // The switch and the edit button share one permission. Add needs an unmapped row and the
    // others a mapped one, so add never appears beside them.
    card.showsSwitch = mapped && flags.edit;
    card.switchOn = mapped && (*mapping)->active == true;
    card.showsAdd = !mapped && flags.add;
    card.showsEdit = mapped && flags.edit;
    card.showsRemove = mapped && flags.remove;
    // Opening depends on the view flag alone, mapped or not.
    card.opens = flags.view;
    card.sideMargin = flags.wide ? 12 : 8;
    return card;
}

} // namespace halvo
