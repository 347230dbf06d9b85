#include "labs/labfilterstate.h"

#include "shell/common/variantlist.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/fixedcolors.h"
#include "shell/theme/themecontroller.h"

#include <array>

namespace halvo {

namespace {

struct OptionRow {
    const char *label;
    const char *value;
};

// The verification options; the first stands for no filter.
constexpr std::array<OptionRow, 7> verificationOptions = {{
    {"All", "all"},
    {"Pending Verification", "PENDING_VERIFICATION"},
    {"Verification In Progress", "VERIFICATION_IN_PROGRESS"},
    {"Verification Failed", "VERIFICATION_FAILED"},
    {"Active", "ACTIVE"},
    {"Inactive", "INACTIVE"},
    {"Archived", "ARCHIVE"},
}};

constexpr std::array<OptionRow, 4> sortFieldOptions = {{
    {"Name", "name"},
    {"Email", "email"},
    {"Date Created", "createdAt"},
    {"Status", "status"},
}};

constexpr std::array<OptionRow, 3> accountOptions = {{
    {"All", "all"},
    {"Active", "true"},
    {"Inactive", "false"},
}};

constexpr std::array<OptionRow, 2> sortOrderOptions = {{
    {"Ascending", "asc"},
    {"Descending", "desc"},
}};

struct StatusLook {
    const char *code;
    const QColor *color;
    const char *icon;
};

const std::array<StatusLook, 6> &statusLooks()
{
    static const std::array<StatusLook, 6> looks = {{
        {"PENDING_VERIFICATION", &FixedColors::orange, "clock"},
        {"VERIFICATION_IN_PROGRESS", &FixedColors::blue, "loader"},
        {"VERIFICATION_FAILED", &FixedColors::red, "alert-circle"},
        {"ACTIVE", &FixedColors::green, "check-circle"},
        {"INACTIVE", &FixedColors::grey, "pause-circle"},
        {"ARCHIVE", &FixedColors::brown, "archive"},
    }};
    return looks;
}

const StatusLook *lookOf(const QString &code)
{
    for (const StatusLook &look : statusLooks())
        if (code == QLatin1String(look.code))
            return &look;
    return nullptr;
}

} // namespace

LabFilterState::LabFilterState(QObject *parent)
    : QObject(parent)
{
    // The summary's account chip is in the theme's accent colour.
    connect(ThemeController::instance(), &ThemeController::changed, this, &LabFilterState::changed);
}

void LabFilterState::setInitial(const LabFilterValues &values)
{
    m_initial = values;
    emit initialChanged();
    setWorking(values);
}

void LabFilterState::setWorking(const LabFilterValues &values)
{
    m_working = values;
    emit changed();
}

std::optional<bool> LabFilterState::accountValue(const QString &value)
{
    if (value == u"true")
        return true;
    if (value == u"false")
        return false;
    return std::nullopt;
}

QList<LabFilterChoice> LabFilterState::accountChoices() const
{
    QList<LabFilterChoice> choices;
    for (const OptionRow &row : accountOptions) {
        const QString value = QString::fromLatin1(row.value);
        choices.append({QString::fromLatin1(row.label), value, accountValue(value) == m_working.active, {}});
    }
    return choices;
}

QList<LabStatusCell> LabFilterState::statusCells() const
{
    QList<LabStatusCell> cells;
    for (std::size_t i = 1; i < verificationOptions.size(); ++i) {
        const QString code = QString::fromLatin1(verificationOptions.at(i).value);
        cells.append({QString::fromLatin1(verificationOptions.at(i).label), code, statusColor(code),
            statusIcon(code), m_working.status == code});
    }
    return cells;
}

QList<LabFilterChoice> LabFilterState::sortFieldChoices() const
{
    QList<LabFilterChoice> choices;
    for (const OptionRow &row : sortFieldOptions) {
        const QString value = QString::fromLatin1(row.value);
        choices.append(
            {QString::fromLatin1(row.label), value, m_working.sortField == value, lucideIcon("check")});
    }
    return choices;
}

QList<LabFilterChoice> LabFilterState::sortOrderChoices() const
{
    QList<LabFilterChoice> choices;
    for (const OptionRow &row : sortOrderOptions) {
        const QString value = QString::fromLatin1(row.value);
        choices.append({QString::fromLatin1(row.label), value, m_working.sortOrder == value,
            lucideIcon(value == u"asc" ? "arrow-up" : "arrow-down")});
    }
    return choices;
}

QList<LabSummaryChip> LabFilterState::summaryChips() const
{
    QList<LabSummaryChip> chips;
    if (!hasChanges())
        return chips;
    if (m_working.active) {
        chips.append({QStringLiteral("Status: ")
                + (*m_working.active ? QStringLiteral("Active") : QStringLiteral("Inactive")),
            ThemeController::instance()->colors().accent, QStringLiteral("active")});
    }
    if (m_working.status) {
        chips.append({QStringLiteral("Verification: ") + statusLabel(m_working.status),
            statusColor(*m_working.status), QStringLiteral("status")});
    }
    return chips;
}

QVariantList LabFilterState::accountChoiceList() const
{
    return variantList(accountChoices());
}

QVariantList LabFilterState::statusCellList() const
{
    return variantList(statusCells());
}

QVariantList LabFilterState::sortFieldChoiceList() const
{
    return variantList(sortFieldChoices());
}

QVariantList LabFilterState::sortOrderChoiceList() const
{
    return variantList(sortOrderChoices());
}

QVariantList LabFilterState::summaryChipList() const
{
    return variantList(summaryChips());
}

QString LabFilterState::sortSummary() const
{
    return QStringLiteral("Sorting by ") + sortFieldLabel() + QStringLiteral(" (")
        + m_working.sortOrder.toUpper() + u')';
}

AppIconData LabFilterState::sortSummaryIcon() const
{
    return lucideIcon(m_working.sortOrder == u"desc" ? "arrow-down" : "arrow-up");
}

QString LabFilterState::statusLabel(const std::optional<QString> &code)
{
    if (!code)
        return QStringLiteral("All");
    for (const OptionRow &row : verificationOptions)
        if (*code == QLatin1String(row.value))
            return QString::fromLatin1(row.label);
    return QStringLiteral("Unknown");
}

QString LabFilterState::sortFieldLabel(const std::optional<QString> &field)
{
    for (const OptionRow &row : sortFieldOptions)
        if (field == QLatin1String(row.value))
            return QString::fromLatin1(row.label);
    return QStringLiteral("Name");
}

QColor LabFilterState::statusColor(const QString &code)
{
    const StatusLook *look = lookOf(code);
    return look ? *look->color : FixedColors::grey;
}

AppIconData LabFilterState::statusIcon(const QString &code)
{
    const StatusLook *look = lookOf(code);
    return look ? lucideIcon(look->icon) : AppIconData(IconHelper::getLucideIcon(std::nullopt));
}

void LabFilterState::toggleAccountChoice(const QString &value)
{
    const std::optional<bool> chosen = accountValue(value);
    // Deselecting the selected chip leaves no account status, as "All" does.
    edit([&](LabFilterValues &v) {
        v.active = chosen == v.active ? std::nullopt : chosen;
    });
}

void LabFilterState::selectStatus(const QString &code)
{
    edit([&](LabFilterValues &v) {
        v.status = code;
    });
}

void LabFilterState::selectSortField(const QString &value)
{
    edit([&](LabFilterValues &v) {
        v.sortField = value;
    });
}

void LabFilterState::selectSortOrder(const QString &order)
{
    edit([&](LabFilterValues &v) {
        v.sortOrder = order;
    });
}

void LabFilterState::removeSummaryChip(const QString &kind)
{
    edit([&](LabFilterValues &v) {
        if (kind == u"active")
            v.active.reset();
        else if (kind == u"status")
            v.status.reset();
    });
}

void LabFilterState::resetFilters()
{
    setWorking(LabFilterValues{});
}

void LabFilterState::edit(const std::function<void(LabFilterValues &)> &change)
{
    LabFilterValues next = m_working;
    change(next);
    setWorking(next);
}

} // namespace halvo
