/*
 * Feeds the labs filter panel: it describes the panel's four sections and converts between
 * LabFilterValues and the option strings the panel works with. setInitial hands those strings to
 * start() under one key per section, and values() reads the picks back under the same keys. The
 * keys in setInitial, values and sections must therefore agree, or a setting is lost on the way.
 * Labels, colours and icons come from constant tables searched by code, with a fallback for codes
 * that have no row.
 */
#include "labs/labfilterstate.h"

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

// Holds the colour's address, not a copy, so a colour is read only when statusColor asks for it
// and the table does not depend on when FixedColors was set up.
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

// Returns null for a code without a row, which includes "all", so callers must test the result.
// The pointer stays valid because the table is a function-local static.
const StatusLook *lookOf(const QString &code)
{
    for (const StatusLook &look : statusLooks())
        if (code == QLatin1String(look.code))
            return &look;
    return nullptr;
}

} // namespace

LabFilterState::LabFilterState(QObject *parent)
    : FilterPanelState(parent)
{
}

void LabFilterState::setInitial(const LabFilterValues &values)
{
    m_initial = values;
    emit initialChanged();
    start({{QStringLiteral("active"), picksOf(values.active)},
        {QStringLiteral("status"), picksOf(values.status)},
        {QStringLiteral("sortField"), picksOf(values.sortField)},
        {QStringLiteral("sortOrder"), {values.sortOrder}}});
}

// Builds a new record from the current picks on each call. The account pick "false" becomes false
// and "all" becomes no value; the sort order has no such empty state and is taken as it is.
LabFilterValues LabFilterState::values() const
{
    LabFilterValues v;
    v.active = flagOf(pick(QStringLiteral("active")));
    v.status = textOf(pick(QStringLiteral("status")));
    v.sortField = textOf(pick(QStringLiteral("sortField")));
    v.sortOrder = pick(QStringLiteral("sortOrder"));
    return v;
}

QList<FilterPanelState::Section> LabFilterState::sections() const
{
    const QColor accent = ThemeController::instance()->colors().accent;
    // The accent is copied here, so these choices keep the colour of the theme that was current
    // when the sections were built.
    const QList<FilterChoice> accounts = {{QStringLiteral("All"), QStringLiteral("all"), false, accent, {}},
        {QStringLiteral("Active"), QStringLiteral("true"), false, accent, {}},
        {QStringLiteral("Inactive"), QStringLiteral("false"), false, accent, {}}};
    QList<FilterChoice> statuses;
    // Starts at 1 to leave out the "All" row, so six choices are offered; no verification filter
    // is expressed by having no pick, not by picking an option.
    for (std::size_t i = 1; i < verificationOptions.size(); ++i) {
        const QString code = QString::fromLatin1(verificationOptions.at(i).value);
        statuses.append({QString::fromLatin1(verificationOptions.at(i).label), code, false, statusColor(code),
            statusIcon(code)});
    }
    QList<FilterChoice> fields;
    for (const OptionRow &row : sortFieldOptions)
        fields.append({QString::fromLatin1(row.label), QString::fromLatin1(row.value), false, accent,
            lucideIcon("check")});
    // The chip callback captures the account choices by copy because it is called after this
    // function has returned. The sort order resets to "asc", which is also the default in
    // LabFilterValues, so the two must change together.
    return {
        {QStringLiteral("active"), Kind::Single, accounts,
            {.none = QStringLiteral("all"),
                .chip = labelled(QStringLiteral("Status: "), accent,
                    [accounts](const QString &value) {
                        return labelIn(accounts, value, value);
                    })}},
        {QStringLiteral("status"), Kind::Single, statuses,
            {.sticky = true,
                .chip =
                    [](const QString &code) {
                        // The prefix keeps two similar chips apart: an account pick gives "Status:
                        // Active", a verification pick "Verification: Active".
                        return FilterChoice{QStringLiteral("Verification: ") + statusLabel(code), {}, true,
                            statusColor(code), {}};
                    }}},
        {QStringLiteral("sortField"), Kind::SortField, fields, {}},
        {QStringLiteral("sortOrder"), Kind::SortOrder,
            {{QStringLiteral("Ascending"), QStringLiteral("asc"), false, accent, lucideIcon("arrow-up")},
                {QStringLiteral("Descending"), QStringLiteral("desc"), false, accent,
                    lucideIcon("arrow-down")}},
            {.reset = {QStringLiteral("asc")}}},
    };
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

// An empty optional equals no row's value, so no sort field and an unknown one both end at "Name".
QString LabFilterState::sortFieldLabel(const std::optional<QString> &field)
{
    for (const OptionRow &row : sortFieldOptions)
        if (field == QLatin1String(row.value))
            return QString::fromLatin1(row.label);
    return QStringLiteral("Name");
}

// Unknown codes share the grey of INACTIVE, so only the icon and the label tell the two apart.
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

} // namespace halvo
