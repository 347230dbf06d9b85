/*
 * Translates between the test list's filter values and the generic filter panel. setInitial()
 * spreads the values into picks under section keys, sections() describes the choices and chips for
 * those keys, and values() gathers the picks back into typed values. The three methods must agree
 * on the keys and on the wire texts. The sort table feeds both the choices and sortFieldLabel(),
 * so a field's label has one source.
 */
#include "catalogue/labtestfilterstate.h"

#include "catalogue/catalogueoptions.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/fixedcolors.h"
#include "shell/theme/themecontroller.h"

#include <array>

namespace halvo {

namespace {

// Plain character pointers let the table be constexpr; they become QString where they are used.
struct SortRow {
    const char *label;
    const char *value;
};

// The order here is the order of the choices. The size is written out, so a new row needs it
// raised; a size larger than the number of rows would leave null pointers in the rest.
constexpr std::array<SortRow, 5> sortFields = {{
    {"Name", "name"},
    {"Category", "category"},
    {"Date Created", "dateCreated"},
    {"Price", "price"},
    {"Status", "status"},
}};

} // namespace

LabTestFilterState::LabTestFilterState(QObject *parent)
    : FilterPanelState(parent)
{
}

void LabTestFilterState::setInitial(const LabTestFilterValues &values)
{
    // Stored and announced before start() hands the picks to the panel.
    m_initial = values;
    emit initialChanged();
    // Each key must match a section key in sections() and a lookup in values(); a key changed in
    // one place only would lose that filter. Service types go in as a list of wire texts, the sort
    // order as a single text.
    start({{QStringLiteral("mapped"), picksOf(values.mapped)},
        {QStringLiteral("department"), picksOf(values.department)},
        {QStringLiteral("serviceType"), values.serviceTypeWires()},
        {QStringLiteral("sort"), picksOf(values.sortField)},
        {QStringLiteral("sortOrder"), {values.sortOrder}}});
}

LabTestFilterValues LabTestFilterState::values() const
{
    LabTestFilterValues v;
    v.mapped = flagOf(pick(QStringLiteral("mapped")));
    v.department = textOf(pick(QStringLiteral("department")));
    // Picks are texts, so each is turned back into its enum value; one that matches no service
    // type is left out of the result.
    for (const QString &wire : picked(QStringLiteral("serviceType")))
        if (const std::optional<ELabServiceType> type = CatalogueOptions::serviceTypeOf(wire))
            v.serviceTypes.append(*type);
    v.sortField = textOf(pick(QStringLiteral("sort")));
    // Taken as it is, unlike the sort field, which passes through textOf().
    v.sortOrder = pick(QStringLiteral("sortOrder"));
    return v;
}

QList<FilterPanelState::Section> LabTestFilterState::sections() const
{
    // The theme colour is copied into the choices and chips built below, so after a theme change
    // sections() has to be called again to pick up the new one.
    const QColor primary = ThemeController::instance()->colors().primary;
    // Built from the enum, so a new department appears here by itself, though departmentIcon()
    // gives it the flask until it has a case of its own.
    QList<FilterChoice> departments;
    for (const ELabDepartment department : allValues<ELabDepartment>())
        departments.append({title(department), wireString(department), false, CatalogueOptions::purple,
            CatalogueOptions::departmentIcon(department)});
    QList<FilterChoice> types;
    for (const ELabServiceType type : allValues<ELabServiceType>())
        types.append({title(type), wireString(type), false, CatalogueOptions::serviceTypeColor(type),
            CatalogueOptions::serviceTypeIcon(type)});
    QList<FilterChoice> fields;
    for (const SortRow &row : sortFields)
        fields.append({QString::fromLatin1(row.label), QString::fromLatin1(row.value), false, primary, {}});
    // Keys repeat those of setInitial() and values(). The order section names "asc" as its reset
    // value, where the department, service type and sort field sections name none.
    return {
        {QStringLiteral("mapped"), Kind::Single,
            {{QStringLiteral("All Tests"), QStringLiteral("all"), false, FixedColors::grey,
                 lucideIcon("list-ordered")},
                {QStringLiteral("Mapped Tests"), QStringLiteral("true"), false, FixedColors::green,
                    lucideIcon("circle-check-big")},
                {QStringLiteral("Unmapped Tests"), QStringLiteral("false"), false, FixedColors::orange,
                    lucideIcon("circle-x")}},
            {.none = QStringLiteral("all"),
                .sticky = true,
                .chip =
                    [](const QString &value) {
                        // Only "true" reads as Mapped; any other value gives the Unmapped chip.
                        // The "all" choice is declared as the section's none value above.
                        const bool mapped = value == u"true";
                        return FilterChoice{mapped ? QStringLiteral("Mapped") : QStringLiteral("Unmapped"),
                            {}, true, mapped ? FixedColors::green : FixedColors::orange, {}};
                    }}},
        {QStringLiteral("department"), Kind::Single, departments,
            {.chip = labelled(QStringLiteral("Dept: "), CatalogueOptions::purple,
                 [](const QString &code) {
                     // A code that matches no department would read "Dept: " with the Pathology
                     // label, the fallback of departmentLabel().
                     return CatalogueOptions::departmentLabel(code);
                 })}},
        {QStringLiteral("serviceType"), Kind::Multiple, types,
            {.chip =
                    [types](const QString &wire) {
                        // The choices are captured by value because the chip function outlives
                        // this call. A wire text without a type gets an invalid QColor in place of
                        // a service colour.
                        const std::optional<ELabServiceType> type = CatalogueOptions::serviceTypeOf(wire);
                        return FilterChoice{labelIn(types, wire, wire), {}, true,
                            type ? CatalogueOptions::serviceTypeColor(*type) : QColor(), {}};
                    }}},
        {QStringLiteral("sort"), Kind::SortField, fields,
            {.chip = labelled(QStringLiteral("Sort: "), primary,
                 [](const QString &field) {
                     // The same lookup that serves callers outside, so a chip for "dateCreated"
                     // carries the label "Date Created".
                     return sortFieldLabel(field);
                 })}},
        {QStringLiteral("sortOrder"), Kind::SortOrder,
            {{QStringLiteral("Ascending"), QStringLiteral("asc"), false, primary, lucideIcon("arrow-up")},
                {QStringLiteral("Descending"), QStringLiteral("desc"), false, primary,
                    lucideIcon("arrow-down")}},
            {.reset = {QStringLiteral("asc")}}},
    };
}

QString LabTestFilterState::sortFieldLabel(const std::optional<QString> &field)
{
    // An empty optional equals none of the values, so a missing field and an unknown one both fall
    // through to "Name".
    for (const SortRow &row : sortFields)
        if (field == QLatin1String(row.value))
            return QString::fromLatin1(row.label);
    return QStringLiteral("Name");
}

// The same purple as the department choices and their chip; change them together to keep them
// matching.
QColor LabTestFilterState::departmentTint()
{
    return CatalogueOptions::purple;
}

// Teal is none of the colours serviceTypeColor() returns, so this tint stands for the group and
// not for one type.
QColor LabTestFilterState::serviceTint()
{
    return CatalogueOptions::teal;
}

} // namespace halvo
