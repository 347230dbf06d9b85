#include "catalogue/labtestfilterstate.h"

#include "catalogue/catalogueoptions.h"
#include "shell/common/variantlist.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/fixedcolors.h"
#include "shell/theme/themecontroller.h"

#include <array>

namespace halvo {

namespace {

struct SortRow {
    const char *label;
    const char *value;
};

constexpr std::array<SortRow, 5> sortFields = {{
    {"Name", "name"},
    {"Category", "category"},
    {"Date Created", "dateCreated"},
    {"Price", "price"},
    {"Status", "status"},
}};

struct MappingRow {
    const char *label;
    const char *value;
    const QColor *color;
    const char *icon;
};

const std::array<MappingRow, 3> &mappingRows()
{
    static const std::array<MappingRow, 3> rows = {{
        {"All Tests", "all", &FixedColors::grey, "list-ordered"},
        {"Mapped Tests", "true", &FixedColors::green, "circle-check-big"},
        {"Unmapped Tests", "false", &FixedColors::orange, "circle-x"},
    }};
    return rows;
}

std::optional<bool> mappingValue(const QString &value)
{
    if (value == u"true")
        return true;
    if (value == u"false")
        return false;
    return std::nullopt;
}

} // namespace

LabTestFilterState::LabTestFilterState(QObject *parent)
    : QObject(parent)
{
    // The sort chip is in the theme's primary colour.
    connect(ThemeController::instance(), &ThemeController::changed, this, &LabTestFilterState::changed);
}

void LabTestFilterState::setInitial(const LabTestFilterValues &values)
{
    m_initial = values;
    m_working = values;
    emit initialChanged();
    emit changed();
}

QList<LabTestChoice> LabTestFilterState::mappingChoices() const
{
    QList<LabTestChoice> out;
    for (const MappingRow &row : mappingRows()) {
        const QString value = QString::fromLatin1(row.value);
        out.append({QString::fromLatin1(row.label), value, mappingValue(value) == m_working.mapped,
            *row.color, lucideIcon(row.icon)});
    }
    return out;
}

QList<LabTestChoice> LabTestFilterState::departmentChoices() const
{
    QList<LabTestChoice> out;
    for (const ELabDepartment department : allValues<ELabDepartment>()) {
        const QString code = wireString(department);
        out.append({title(department), code, m_working.department == code, CatalogueOptions::purple,
            CatalogueOptions::departmentIcon(department)});
    }
    return out;
}

QList<LabTestChoice> LabTestFilterState::serviceTypeChoices() const
{
    QList<LabTestChoice> out;
    for (const ELabServiceType type : allValues<ELabServiceType>()) {
        out.append({title(type), wireString(type), m_working.serviceTypes.contains(type),
            CatalogueOptions::serviceTypeColor(type), CatalogueOptions::serviceTypeIcon(type)});
    }
    return out;
}

QList<LabTestChoice> LabTestFilterState::sortFieldChoices() const
{
    QList<LabTestChoice> out;
    const QColor primary = ThemeController::instance()->colors().primary;
    for (const SortRow &row : sortFields) {
        const QString value = QString::fromLatin1(row.value);
        out.append({QString::fromLatin1(row.label), value, m_working.sortField == value, primary, {}});
    }
    return out;
}

QList<LabTestChoice> LabTestFilterState::sortOrderChoices() const
{
    const QColor primary = ThemeController::instance()->colors().primary;
    return {
        {QStringLiteral("Ascending"), QStringLiteral("asc"), m_working.sortOrder == u"asc", primary,
            lucideIcon("arrow-up")},
        {QStringLiteral("Descending"), QStringLiteral("desc"), m_working.sortOrder == u"desc", primary,
            lucideIcon("arrow-down")},
    };
}

QList<LabTestChip> LabTestFilterState::chips() const
{
    QList<LabTestChip> out;
    if (!hasChanges())
        return out;
    if (m_working.mapped) {
        out.append({*m_working.mapped ? QStringLiteral("Mapped") : QStringLiteral("Unmapped"),
            *m_working.mapped ? FixedColors::green : FixedColors::orange, QStringLiteral("mapped"), {}});
    }
    if (m_working.department) {
        out.append({QStringLiteral("Dept: ") + CatalogueOptions::departmentLabel(m_working.department),
            CatalogueOptions::purple, QStringLiteral("department"), {}});
    }
    for (const ELabServiceType type : m_working.serviceTypes) {
        out.append({title(type), CatalogueOptions::serviceTypeColor(type), QStringLiteral("serviceType"),
            wireString(type)});
    }
    if (m_working.sortField) {
        out.append({QStringLiteral("Sort: ") + sortFieldLabel(m_working.sortField),
            ThemeController::instance()->colors().primary, QStringLiteral("sort"), {}});
    }
    return out;
}

QVariantList LabTestFilterState::mappingChoiceList() const
{
    return variantList(mappingChoices());
}

QVariantList LabTestFilterState::departmentChoiceList() const
{
    return variantList(departmentChoices());
}

QVariantList LabTestFilterState::serviceTypeChoiceList() const
{
    return variantList(serviceTypeChoices());
}

QVariantList LabTestFilterState::sortFieldChoiceList() const
{
    return variantList(sortFieldChoices());
}

QVariantList LabTestFilterState::sortOrderChoiceList() const
{
    return variantList(sortOrderChoices());
}

QVariantList LabTestFilterState::chipList() const
{
    return variantList(chips());
}

QString LabTestFilterState::sortSummary() const
{
    return QStringLiteral("Sorting by ") + sortFieldLabel(m_working.sortField) + QStringLiteral(" (")
        + m_working.sortOrder.toUpper() + u')';
}

AppIconData LabTestFilterState::sortSummaryIcon() const
{
    return lucideIcon(m_working.sortOrder == u"desc" ? "arrow-down" : "arrow-up");
}

QString LabTestFilterState::sortFieldLabel(const std::optional<QString> &field)
{
    for (const SortRow &row : sortFields)
        if (field == QLatin1String(row.value))
            return QString::fromLatin1(row.label);
    return QStringLiteral("Name");
}

QColor LabTestFilterState::departmentTint()
{
    return CatalogueOptions::purple;
}

QColor LabTestFilterState::serviceTint()
{
    return CatalogueOptions::teal;
}

void LabTestFilterState::chooseMapping(const QString &value)
{
    edit([&](LabTestFilterValues &v) {
        v.mapped = mappingValue(value);
    });
}

void LabTestFilterState::toggleDepartment(const QString &code)
{
    edit([&](LabTestFilterValues &v) {
        if (v.department == code)
            v.department.reset();
        else
            v.department = code;
    });
}

void LabTestFilterState::toggleServiceType(const QString &wire)
{
    const std::optional<ELabServiceType> type = CatalogueOptions::serviceTypeOf(wire);
    if (!type)
        return;
    edit([&](LabTestFilterValues &v) {
        if (!v.serviceTypes.removeOne(*type))
            v.serviceTypes.append(*type);
    });
}

void LabTestFilterState::selectSortField(const QString &value)
{
    edit([&](LabTestFilterValues &v) {
        v.sortField = value;
    });
}

void LabTestFilterState::selectSortOrder(const QString &order)
{
    edit([&](LabTestFilterValues &v) {
        v.sortOrder = order;
    });
}

void LabTestFilterState::removeChip(const QString &kind, const QString &value)
{
    if (kind == u"serviceType") {
        toggleServiceType(value);
        return;
    }
    edit([&](LabTestFilterValues &v) {
        if (kind == u"mapped")
            v.mapped.reset();
        else if (kind == u"department")
            v.department.reset();
        else if (kind == u"sort")
            v.sortField.reset();
    });
}

void LabTestFilterState::resetFilters()
{
    edit([](LabTestFilterValues &v) {
        v = LabTestFilterValues();
    });
}

void LabTestFilterState::edit(const std::function<void(LabTestFilterValues &)> &change)
{
    change(m_working);
    emit changed();
}

} // namespace halvo
