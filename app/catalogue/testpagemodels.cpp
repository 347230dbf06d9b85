/*
 * Builds the display models of the single test page from a test record, its optional analytics,
 * the theme and the screen's size class. The functions for the tabs, the header, the mapping, the
 * overview and the analytics each fill one part of the page, calling the smaller row, chip and
 * card builders and packing their lists into variant lists. Nothing is stored here, so a changed
 * record, theme or width needs a fresh call. Absent optional fields are left out or replaced by a
 * default such as "N/A", and a null resolver leads to the catalogue's own colours.
 */
#include "catalogue/testpagemodels.h"

#include "catalogue/catalogueoptions.h"
#include "catalogue/testlabels.h"
#include "shell/common/figures/figureformat.h"
#include "shell/common/uiconfigresolver.h"
#include "shell/common/variantlist.h"
#include "shell/icons/iconfamily.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/fixedcolors.h"
#include "shell/theme/themedata.h"

#include <algorithm>

namespace halvo {

// The colours are matched to the palette's members by position, so this order has to follow the
// declaration of TestPalette; swapping two would still compile.
TestPalette TestPalette::fixed()
{
    return {FixedColors::blue, FixedColors::green, FixedColors::orange, FixedColors::purple, FixedColors::red,
        FixedColors::teal, FixedColors::grey};
}

// Text tabs such as "Details", "Useful For" and "Specimen" share the name "text", so the view name
// alone doesn't identify a tab; its title and text tell them apart.
QString TestTab::view() const
{
    switch (kind) {
    case Kind::Mapping:
        return QStringLiteral("mapping");
    case Kind::Overview:
        return QStringLiteral("overview");
    case Kind::Analytics:
        return QStringLiteral("analytics");
    case Kind::Text:
        return QStringLiteral("text");
    case Kind::Faq:
        return QStringLiteral("faq");
    case Kind::Parameters:
        return QStringLiteral("parameters");
    }
    // Reached just for a value outside the enumerators. The switch has no default, which lets the
    // compiler warn when a new kind has no case.
    return QStringLiteral("text");
}

} // namespace halvo

namespace halvo::TestPageRules {

namespace {

// A missing list and an empty one count the same, which lets callers dereference the optional
// after a true answer.
template <class T> bool notEmpty(const std::optional<List<T>> &list)
{
    return list && !list->isEmpty();
}

// A missing list counts as 0, so badges can be made without checking the optional first.
template <class T> qsizetype countOf(const std::optional<List<T>> &list)
{
    return list ? list->size() : 0;
}

// Gives an empty string for a missing or empty list; the entries keep their order.
QString joined(const std::optional<List<QString>> &texts)
{
    return texts ? QStringList(texts->begin(), texts->end()).join(QStringLiteral(", ")) : QString();
}

// Labels the values in list order and keeps duplicates. PDF and CD, for example, become "PDF
// Report, CD/DVD".
template <class E> QString joinedLabels(const std::optional<List<E>> &values)
{
    QStringList out;
    if (values)
        for (const E value : *values)
            out.append(TestLabels::label(value));
    return out.join(QStringLiteral(", "));
}

const QString kYes = QStringLiteral("Yes");

// The resolver may be null. The fallback colour depends on the service type alone and ignores the
// theme.
QColor serviceColor(ELabServiceType type, const UIConfigResolver *resolver, const ThemeData &theme)
{
    return resolver ? resolver->getServiceTypeColor(wireString(type), theme)
                    : CatalogueOptions::serviceTypeColor(type);
}

} // namespace

// Zero hours is a value and goes to the card rules for formatting; just a missing value becomes
// "N/A". The qualified name is needed to reach the other function of the same name.
QString formatReportingTime(const std::optional<qint64> &hours)
{
    return hours ? LabTestCardRules::formatReportingTime(*hours) : QStringLiteral("N/A");
}

// The singular is used for exactly 1: 0 gives "0 items", 1 gives "1 item" and 2 gives "2 items".
QString countBadge(qsizetype count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" item") : QStringLiteral(" items"));
}

// A string of spaces counts as present, as nothing is trimmed.
bool present(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

// The order here is the order of the tab bar, and the selected tab is an index into it. "Mapping"
// has to stay first, because the selection goes back to it after a load. A record with just a
// specimen text and parameters gives five tabs: Mapping, Overview, Analytics, Specimen,
// Parameters.
QList<TestTab> tabs(const std::optional<LabTest> &test)
{
    QList<TestTab> out;
    // Without a test there are no tabs at all, not even the three that don't depend on the
    // record's contents.
    if (!test)
        return out;
    const LabTest &t = *test;
    out.append({QStringLiteral("Mapping"), TestTab::Kind::Mapping, {}});
    out.append({QStringLiteral("Overview"), TestTab::Kind::Overview, {}});
    out.append({QStringLiteral("Analytics"), TestTab::Kind::Analytics, {}});
    // Text tabs carry their text with them, while the FAQ and parameter tabs carry none and take
    // their rows from elsewhere.
    if (present(t->overview))
        out.append({QStringLiteral("Details"), TestTab::Kind::Text, *t->overview});
    if (present(t->usefulFor))
        out.append({QStringLiteral("Useful For"), TestTab::Kind::Text, *t->usefulFor});
    if (present(t->specimen))
        out.append({QStringLiteral("Specimen"), TestTab::Kind::Text, *t->specimen});
    if (notEmpty(t->faq))
        out.append({QStringLiteral("FAQs"), TestTab::Kind::Faq, {}});
    if (notEmpty(t->parameters))
        out.append({QStringLiteral("Parameters"), TestTab::Kind::Parameters, {}});
    return out;
}

// The order of the appends is the order on screen: department, mapping state, then the traits of
// the test. The optional flags are compared with true, so an unset flag and a false one both give
// no chip.
QList<LabTestTag> headerChips(const LabTest &test, const UIConfigResolver *resolver, const ThemeData &theme)
{
    QList<LabTestTag> out;
    if (test->department) {
        out.append({title(*test->department),
            resolver ? resolver->getDepartmentColor(wireString(*test->department), theme)
                     : CatalogueOptions::purple});
    }
    // Without a mapping neither state is shown. A mapping whose active flag is unset counts as
    // "Inactive".
    if (test->mapping) {
        if ((*test->mapping)->active == true)
            out.append({QStringLiteral("Active"), FixedColors::green});
        else
            out.append({QStringLiteral("Inactive"), FixedColors::grey});
    }
    if (test->fastingRequired == true)
        out.append({QStringLiteral("Fasting Required"), FixedColors::orange});
    if (test->specimenRequired == true)
        out.append({QStringLiteral("Specimen Required"), FixedColors::purple});
    if (test->isPackage == true)
        out.append({QStringLiteral("Package"), FixedColors::amber});
    if (test->testSubType)
        out.append({TestLabels::label(*test->testSubType), FixedColors::teal});
    if (test->prescriptionRequired == true)
        out.append({QStringLiteral("Prescription Required"), FixedColors::red});
    return out;
}

// Picks the title, the sizes for the layout and the actions of the page's head. The lab's own name
// for the test wins over the catalogue name, which then moves to the "mapped from: " line.
TestHeaderModel header(
    const LabTest &test, const UIConfigResolver *resolver, const ThemeData &theme, bool desktop, bool canEdit)
{
    TestHeaderModel out;
    // No mapping, a mapping without a name and an empty name all end as an empty string, so one
    // check below covers the three cases.
    const QString labName = test->mapping ? (*test->mapping)->labTestName.value_or(QString()) : QString();
    out.title = labName.isEmpty() ? test->name : labName;
    if (!labName.isEmpty())
        out.mappedFrom = QStringLiteral("mapped from: ") + test->name;
    out.icon = IconHelper::getAppIconData(test->iconName, iconFamilyNamed(test->iconFamily));
    out.tileSize = desktop ? 64 : 56;
    out.iconSize = desktop ? 32 : 28;
    out.margin = desktop ? 24 : 16;
    out.chips = variantList(headerChips(test, resolver, theme));
    // Editing needs an existing mapping as well as the permission; an unmapped test has nothing to
    // edit.
    out.showsEdit = test->mapping.has_value() && canEdit;
    out.pills = variantList(LabTestCardRules::serviceTags(test->mapping, resolver, theme));
    return out;
}

// Turns an amount into a labelled chip through the catalogue's rupee formatter, so that the three
// prices on a card are written alike.
TestFact priceChip(const QString &label, double amount, const QColor &color)
{
    TestFact chip;
    chip.label = label;
    chip.value = CatalogueOptions::rupees(amount);
    chip.color = color;
    return chip;
}

// Makes one card per priced service type that the test also offers. Pricing left in the mapping
// for a type the test doesn't offer is passed over.
QList<TestPricingCard> pricingCards(
    const LabTest &test, const UIConfigResolver *resolver, const ThemeData &theme)
{
    QList<TestPricingCard> out;
    // All three parts are dereferenced below, so this check has to come first; if one is missing
    // the list is empty and the mapping tab explains why.
    if (!test->mapping || !(*test->mapping)->pricing || !test->serviceTypes)
        return out;
    const List<ELabServiceType> &offered = *test->serviceTypes;
    // The cards follow the order of the mapping's pricing, not that of the test's service types.
    for (const auto &[type, pricing] : *(*test->mapping)->pricing) {
        // With pricing for types A and B and a test offering B and C, just B gets a card: A isn't
        // offered and C has no pricing.
        if (std::find(offered.begin(), offered.end(), type) == offered.end())
            continue;
        TestPricingCard card;
        card.label = title(type);
        card.color = serviceColor(type, resolver, theme);
        // An unset priority leaves the text untouched, while a priority of 0 is shown as
        // "Priority: 0".
        if (pricing->serviceTypePriority)
            card.priorityText = QStringLiteral("Priority: ") + QString::number(*pricing->serviceTypePriority);
        card.chips.append(QVariant::fromValue(
            priceChip(QStringLiteral("Base"), pricing->basePrice.value_or(0), FixedColors::grey)));
        // An unset offer and an offer of 0 both mean no offer chip. Passing the check proves that
        // the optional holds a value, so it can be dereferenced. Base and effective prices, by
        // contrast, show an unset amount as 0.
        if (pricing->offerPrice.value_or(0) > 0) {
            card.chips.append(QVariant::fromValue(
                priceChip(QStringLiteral("Offer"), *pricing->offerPrice, FixedColors::green)));
        }
        card.chips.append(QVariant::fromValue(priceChip(
            QStringLiteral("Effective"), pricing->effectivePrice.value_or(0), theme.colorScheme.primary)));
        out.append(card);
    }
    return out;
}

// Fills the mapping tab for both a mapped and an unmapped test. Pricing, parameters and
// instructions come from the lab's mapping, not from the lists on the test itself.
MappingTabModel mapping(
    const LabTest &test, const UIConfigResolver *resolver, const ThemeData &theme, bool canUpdate)
{
    MappingTabModel out;
    // Set before the early return, because the unmapped tab needs the permission too, to decide on
    // its "Add Mapping" action.
    out.canUpdate = canUpdate;
    if (!test->mapping)
        return out;
    const LabTestMap &map = *test->mapping;
    out.mapped = true;
    // An unset flag counts as inactive here, as in the header chip, so the two agree in wording;
    // the colours differ, with red here and grey there.
    out.active = map->active == true;
    out.statusText = out.active ? QStringLiteral("Active") : QStringLiteral("Inactive");
    out.statusColor = out.active ? FixedColors::green : FixedColors::red;
    out.reportingTime = formatReportingTime(map->reportingTimeInHours);
    const QList<TestPricingCard> cards = pricingCards(test, resolver, theme);
    out.pricingCards = variantList(cards);
    // Tells two cases apart: the test has service types but none of them is priced, or it has no
    // service types at all.
    if (cards.isEmpty()) {
        out.pricingEmptyText = notEmpty(test->serviceTypes)
            ? QStringLiteral("No pricing configured for the available service types")
            : QStringLiteral("No service types defined for this test");
    }
    out.parameters = variantList(parameterRows(map->parameters));
    out.parametersBadge = countBadge(countOf(map->parameters));
    if (map->instructions)
        out.instructions = QStringList(map->instructions->begin(), map->instructions->end());
    // Counts the copied list, which is empty if the mapping has no instructions, so the badge then
    // reads "0 items".
    out.instructionsBadge = countBadge(out.instructions.size());
    return out;
}

// Decides whether the overview shows its details section. Flags count when they are true, texts
// and lists when they aren't empty, and numbers and enumerations as soon as they are set, so a
// duration of 0 minutes counts.
bool hasTestDetails(const LabTest &test)
{
    return test->workflowType || test->testSubType || test->estimatedDurationMinutes
        || notEmpty(test->contraindications) || present(test->requiredEquipment)
        || test->requiresContrast == true || test->contrastType || test->pregnancySafety
        || notEmpty(test->specialPreparations) || test->mayRequireSedation == true
        || notEmpty(test->homeServiceInstructions) || test->producesDigitalAssets == true
        || notEmpty(test->reportFormats) || test->fastingDetails || notEmpty(test->ageRestrictions)
        || present(test->clinicalIndications) || present(test->interpretationGuidelines)
        || test->prescriptionRequired == true || test->consentRequired == true
        || notEmpty(test->requiredConsentTypes) || test->teleconsultationAvailable == true
        || present(test->recommendedSpecialist);
}

// Builds the label and value rows in display order, leaving out what the record doesn't say. A
// flag gets a "Yes" row when true and no row when false or unset; fasting is the exception and can
// say "No".
QList<TestDetailRow> detailRows(const LabTest &test)
{
    QList<TestDetailRow> rows;
    // Labels are read as Latin-1, so keep them to plain ASCII. The empty third member is the tag
    // list, which just the contraindications row fills.
    const auto add = [&rows](const char *label, const QString &value) {
        rows.append({QString::fromLatin1(label), value, {}});
    };
    if (test->workflowType)
        add("Workflow", TestLabels::label(*test->workflowType));
    if (test->testSubType)
        add("Test Sub Type", TestLabels::label(*test->testSubType));
    if (test->estimatedDurationMinutes)
        add("Est. Duration", QString::number(*test->estimatedDurationMinutes) + QStringLiteral(" minutes"));
    if (present(test->requiredEquipment))
        add("Equipment", *test->requiredEquipment);
    // The contrast type is a follow-up to the requirement: without a true flag neither row
    // appears, even if a type is set.
    if (test->requiresContrast == true) {
        add("Contrast Required", kYes);
        if (test->contrastType)
            add("Contrast Type", TestLabels::label(*test->contrastType));
    }
    if (test->pregnancySafety)
        add("Pregnancy Safety", TestLabels::label(*test->pregnancySafety));
    if (notEmpty(test->specialPreparations))
        add("Special Preparations", joined(test->specialPreparations));
    if (test->mayRequireSedation == true)
        add("May Require Sedation", kYes);
    if (notEmpty(test->homeServiceInstructions))
        add("Home Service Instructions", joined(test->homeServiceInstructions));
    if (test->producesDigitalAssets == true)
        add("Produces Digital Assets", kYes);
    if (notEmpty(test->reportFormats))
        add("Report Formats", joinedLabels(test->reportFormats));
    // Fasting details that are set yield a row whatever they say. Required with 8 hours reads "Yes
    // (8 hours)", required without a duration reads "Yes", and an unset or false requirement reads
    // "No". Instructions and the water rule are added independently of that answer.
    if (test->fastingDetails) {
        const FastingDetails &fasting = *test->fastingDetails;
        QString value = QStringLiteral("No");
        if (fasting->required == true) {
            value = fasting->durationHours ? QStringLiteral("Yes (")
                    + QString::number(*fasting->durationHours) + QStringLiteral(" hours)")
                                           : kYes;
        }
        add("Fasting Required", value);
        if (present(fasting->instructions))
            add("Fasting Instructions", *fasting->instructions);
        if (fasting->allowsWater == true)
            add("Allows Water", kYes);
    }
    if (notEmpty(test->ageRestrictions))
        add("Age Restrictions", joined(test->ageRestrictions));
    if (present(test->clinicalIndications))
        add("Clinical Indications", *test->clinicalIndications);
    if (present(test->interpretationGuidelines))
        add("Interpretation", *test->interpretationGuidelines);
    if (test->prescriptionRequired == true)
        add("Prescription Required", kYes);
    // The consent types and instructions depend on the flag and are skipped when consent isn't
    // required.
    if (test->consentRequired == true) {
        add("Consent Required", kYes);
        if (notEmpty(test->requiredConsentTypes))
            add("Required Consents", joinedLabels(test->requiredConsentTypes));
        if (present(test->consentInstructions))
            add("Consent Instructions", *test->consentInstructions);
    }
    if (test->prescriptionValidityDays)
        add("Prescription Validity",
            QString::number(*test->prescriptionValidityDays) + QStringLiteral(" days"));
    if (test->teleconsultationAvailable == true)
        add("Teleconsultation Available", kYes);
    if (present(test->recommendedSpecialist))
        add("Recommended Specialist", *test->recommendedSpecialist);
    // Comes last and uses tags in place of a joined value, so the row's value stays empty and each
    // contraindication becomes a tag of its own.
    if (notEmpty(test->contraindications)) {
        TestDetailRow row{QStringLiteral("Contraindications"), {}, {}};
        for (const EContraindication value : *test->contraindications)
            row.tags.append(TestLabels::label(value));
        rows.append(row);
    }
    return rows;
}

// Gives three tiles for an unmapped test and five for a mapped one, since reporting time and
// instructions belong to the lab's mapping.
QList<TestFact> quickTiles(const LabTest &test, const ThemeData &theme)
{
    const QString na = QStringLiteral("N/A");
    QList<TestFact> out;
    const auto add = [&out](const char *label, const QString &value, const QColor &color) {
        TestFact tile;
        tile.label = QString::fromLatin1(label);
        tile.value = value;
        tile.color = color;
        out.append(tile);
    };
    // The match with "ACTIVE" is exact, so any other status is red, and so is a missing one, shown
    // as "N/A".
    add("Status", present(test->status) ? *test->status : na,
        test->status == QStringLiteral("ACTIVE") ? FixedColors::green : FixedColors::red);
    add("Category", present(test->category) ? *test->category : na, theme.colorScheme.primary);
    add("Sample Type", present(test->sampleType) ? *test->sampleType : na, FixedColors::purple);
    if (test->mapping) {
        add("Reporting Time", formatReportingTime((*test->mapping)->reportingTimeInHours), FixedColors::blue);
        // Always in the plural here, unlike the mapping tab's badge.
        add("Instructions",
            QString::number(countOf((*test->mapping)->instructions)) + QStringLiteral(" items"),
            FixedColors::orange);
    }
    return out;
}

// Combines the quick tiles, the detail rows and the free texts. Missing texts become empty
// strings, so the model holds plain strings and no optionals.
OverviewTabModel overview(const LabTest &test, const ThemeData &theme, bool desktop, bool tablet)
{
    OverviewTabModel out;
    out.tiles = variantList(quickTiles(test, theme));
    // Desktop is tested first and wins if both flags are set; with neither flag the tiles stand in
    // one column.
    out.columns = desktop ? 3 : tablet ? 2 : 1;
    out.margin = desktop ? 24 : 16;
    // The rows are built just when the section is shown; otherwise the list keeps its default.
    out.showsDetails = hasTestDetails(test);
    if (out.showsDetails)
        out.details = variantList(detailRows(test));
    out.overview = test->overview.value_or(QString());
    out.usefulFor = test->usefulFor.value_or(QString());
    out.preTestInfo = test->preTestInfo.value_or(QString());
    return out;
}

// Rounds first and then prints with one fixed decimal, so 12 with the unit "h" gives "12.0h" and
// 12.34 gives "12.3h". The unit follows directly; a space has to be part of the unit itself.
QString metricValue(double value, const QString &unit)
{
    return QString::number(figures::roundHalfAwayFromZero(value, 1), 'f', 1) + unit;
}

// A negative change keeps its minus sign and a positive one gets no plus: -3.24 gives "-3.2%" and
// 5 gives "5.0%". The arrow and colour set in the analytics model show the direction as well.
QString changeText(double change)
{
    return QString::number(figures::roundHalfAwayFromZero(change, 1), 'f', 1) + QStringLiteral("%");
}

// Fills the analytics tab from the order statistics and the performance metrics. The data may be
// absent, for example before the first analytics have arrived.
AnalyticsTabModel analytics(const std::optional<TestAnalytics> &data, const ThemeData &theme, bool desktop)
{
    AnalyticsTabModel out;
    out.margin = desktop ? 24 : 16;
    out.metricColumns = desktop ? 4 : 2;
    out.performanceColumns = desktop ? 2 : 1;
    // The margin and column counts are set before this return, so the layout is right for the
    // screen even without data.
    if (!data)
        return out;
    out.available = true;
    const OrderStats &stats = data->orderStats();
    // Rounds to a whole number and prints it without decimals or group separators: 1250.4 becomes
    // "1250".
    const auto whole = [](double value) {
        return QString::number(figures::roundHalfAwayFromZero(value, 0), 'f', 0);
    };
    // The icon may be null, which leaves the fact without one; the status pills use this.
    const auto fact = [](const QString &label, const QString &value, const QColor &color, const char *icon) {
        TestFact f;
        f.label = label;
        f.value = value;
        f.color = color;
        if (icon)
            f.icon = lucideIcon(icon);
        return QVariant::fromValue(f);
    };
    // Revenue is shown in thousands, the division coming before the rounding: 125400 gives 125.4
    // and then "₹125K". An amount of 400 therefore shows as "₹0K". The average order value isn't
    // divided.
    out.metrics = {
        fact(QStringLiteral("Total Orders"), QString::number(stats.totalOrders()), theme.colorScheme.primary,
            "shopping-cart"),
        fact(QStringLiteral("Revenue"),
            QStringLiteral("₹") + whole(stats.totalRevenue() / 1000) + QStringLiteral("K"),
            FixedColors::green, "indian-rupee"),
        fact(QStringLiteral("Patients"), QString::number(stats.patientCount()), FixedColors::blue, "users"),
        fact(QStringLiteral("Avg. Value"), QStringLiteral("₹") + whole(stats.averageOrderValue()),
            FixedColors::orange, "wallet"),
    };
    out.statusPills = {
        fact(QStringLiteral("Completed"), QString::number(stats.completedOrders()), FixedColors::green,
            nullptr),
        fact(QStringLiteral("Pending"), QString::number(stats.pendingOrders()), FixedColors::orange, nullptr),
        fact(
            QStringLiteral("Cancelled"), QString::number(stats.cancelledOrders()), FixedColors::red, nullptr),
    };
    for (const TestPerformance &metric : data->performanceMetrics()) {
        TestFact card;
        card.label = metric.metric();
        card.value = metricValue(metric.value(), metric.unit());
        // No change counts as positive, so 0 gives a green card with an upward arrow. The colour
        // and the icon both follow this one flag and can't disagree.
        card.positive = metric.change() >= 0;
        card.detail = changeText(metric.change());
        card.color = card.positive ? FixedColors::green : FixedColors::red;
        card.icon = lucideIcon(card.positive ? "arrow-up" : "arrow-down");
        out.performance.append(QVariant::fromValue(card));
    }
    return out;
}

// Keeps the order of the parameters and gives an empty list when there are none. The mapping tab
// calls it with the mapping's own parameters.
QList<TestParameterRow> parameterRows(const std::optional<List<LabTestParameter>> &parameters)
{
    QList<TestParameterRow> out;
    if (!parameters)
        return out;
    for (const LabTestParameter &parameter : *parameters) {
        TestParameterRow row;
        row.name = parameter->name;
        // An unset flag counts as not calculated.
        row.calculated = parameter->calculated == true;
        // An empty code still shows its tag.
        row.showsCpt = parameter->cptCode.has_value();
        if (row.showsCpt)
            row.cptText = QStringLiteral("CPT: ") + *parameter->cptCode;
        out.append(row);
    }
    return out;
}

// Reuses the general fact type, with the question as the label and the answer as the value; colour
// and icon keep their defaults. Entries with empty texts aren't filtered out.
QList<TestFact> faqRows(const std::optional<List<Faq>> &faq)
{
    QList<TestFact> out;
    if (!faq)
        return out;
    for (const Faq &entry : *faq) {
        TestFact row;
        row.label = entry->question;
        row.value = entry->answer;
        out.append(row);
    }
    return out;
}

} // namespace halvo::TestPageRules
