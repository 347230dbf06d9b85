/*
 * Feeds a filter panel with the choices for a lab's order list and turns the picks back into
 * filter values. setInitial() splits the values into picks under section keys, sections()
 * describes the choices, chips and reset behaviour under the same keys, and values() reads the
 * picks back, so a key must be spelled alike in all three. The fixed choices come from the tables
 * below; the other five lists come from the server through open(), whose coroutine keeps only the
 * answer to the latest opening.
 */
#include "orders/list/laborderfilterstate.h"

#include "backend/api/dataapi.h"
#include "orders/orderlooks.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/fixedcolors.h"
#include "shell/theme/themecontroller.h"

#include <QDebug>

#include <array>
#include <exception>

namespace halvo {

namespace {

// label is what the user reads, value is what a pick carries. Both must stay Latin-1 literals,
// since fixedOptions() converts them with fromLatin1().
struct OptionRow {
    const char *label;
    const char *value;
};

// The picked value ends up in the sortOn field of the order search, so it must be a name the
// server can sort by.
constexpr std::array<OptionRow, 5> sortFields = {{
    {"Order Placed", "dateCreated"},
    {"Amount", "total"},
    {"Collection Fee", "collectionFee"},
    {"Status", "status"},
    {"Stage", "stage"},
}};

// "all" stands for no filter: sections() names it as the section's none value.
constexpr std::array<OptionRow, 3> archiveOptions = {{
    {"All Orders", "all"},
    {"Archived Only", "true"},
    {"Active Only", "false"},
}};

constexpr std::array<OptionRow, 3> slaOptions = {{
    {"All Orders", "all"},
    {"SLA Breached Only", "true"},
    {"SLA Not Breached Only", "false"},
}};

constexpr std::array<OptionRow, 5> appointmentOptions = {{
    {"All Appointments", "all"},
    {"Today", "TODAY"},
    {"Upcoming", "UPCOMING"},
    {"Completed", "COMPLETED"},
    {"Overdue", "OVERDUE"},
}};

// Asks the theme controller on each call, so sections built after a theme change take the new
// colours.
const SemanticColors &colors()
{
    return ThemeController::instance()->colors();
}

template <std::size_t N>
QList<FilterChoice> fixedOptions(const std::array<OptionRow, N> &rows, const QColor &color)
{
    QList<FilterChoice> out;
    for (const OptionRow &row : rows)
        out.append({QString::fromLatin1(row.label), QString::fromLatin1(row.value), false, color, {}});
    return out;
}

// The colour and icon are looked up by the option's code, not its label, so a label reworded on
// the server keeps its looks.
QList<FilterChoice> tiles(
    const QList<Option> &options, QColor (*color)(const QString &), AppIconData (*icon)(const QString &))
{
    QList<FilterChoice> out;
    for (const Option &option : options)
        out.append({option->label, option->value, false, color(option->value), icon(option->value)});
    return out;
}

// The options of the first collection with that name; none when no collection has it.
QList<Option> optionsOf(const QList<OptionCollection> &collections, const char *name)
{
    for (const OptionCollection &collection : collections)
        if (collection->name == QLatin1String(name))
            return QList<Option>(collection->options.begin(), collection->options.end());
    return {};
}

} // namespace

LabOrderFilterState::LabOrderFilterState(QObject *parent)
    : FilterPanelState(parent)
{
}

void LabOrderFilterState::setInitial(const LabOrderFilterValues &values)
{
    // Kept unchanged as the reference for sameAsInitial(); the picks started below are the working
    // copy.
    m_initial = values;
    emit initialChanged();
    // An absent status or stage list starts as an empty list of picks, and values() turns an empty
    // list back into an absent one.
    start({{QStringLiteral("archived"), picksOf(values.archived)},
        {QStringLiteral("slaBreached"), picksOf(values.slaBreached)},
        {QStringLiteral("status"), values.statuses.value_or(QStringList())},
        {QStringLiteral("stage"), values.stages.value_or(QStringList())},
        {QStringLiteral("department"), picksOf(values.department)},
        {QStringLiteral("serviceType"), picksOf(values.serviceType)},
        {QStringLiteral("paymentOption"), picksOf(values.paymentOption)},
        {QStringLiteral("appointment"), picksOf(values.appointment)},
        {QStringLiteral("sortField"), picksOf(values.sortField)},
        {QStringLiteral("sortOrder"), picksOf(values.sortOrder)}});
}

void LabOrderFilterState::open()
{
    // The counter goes up before the coroutine starts, so this opening has a number of its own.
    // The task is not awaited and runs on after open() returns.
    _fetchOptions(QPointer<LabOrderFilterState>(this), ++m_opening);
}

// Static, with a guarded pointer in place of this, because the panel may be destroyed while the
// request is out. After the co_await, self must be tested before it is used.
QCoro::Task<> LabOrderFilterState::_fetchOptions(QPointer<LabOrderFilterState> self, quint64 opening)
{
    // This runs before the first suspension, so self is still alive and the loading state shows at
    // once.
    self->m_optionsLoading = true;
    emit self->optionsChanged();
    // Stays absent when the request throws. The lists of an earlier opening are then left as they
    // were, while the loading flag is still cleared at the end.
    std::optional<QList<OptionCollection>> collections;
    try {
        DataApi api;
        auto call = api.getOrderOptions();
        collections = co_await std::move(call);
    } catch (const std::exception &e) {
        qWarning().noquote() << "Error fetching options: " + QString::fromUtf8(e.what());
    }
    // Closed, or opened again since: the answer is dropped.
    if (!self || self->m_opening != opening)
        co_return;
    // An empty answer is treated like a failed one. Otherwise all five lists are replaced
    // together, and a collection the answer lacks leaves its list empty rather than as it was
    // before.
    if (collections && !collections->isEmpty()) {
        self->m_statusOptions = optionsOf(*collections, "labOrderStatuses");
        self->m_stageOptions = optionsOf(*collections, "labOrderStages");
        self->m_departmentOptions = optionsOf(*collections, "labDepartments");
        self->m_serviceTypeOptions = optionsOf(*collections, "labServiceTypes");
        self->m_paymentOptions = optionsOf(*collections, "paymentOptions");
        emit self->changed();
    }
    // Only the latest opening gets here, so an outdated answer cannot end the loading state of a
    // request still out. With openings 1 and 2, the answer to 1 finds m_opening at 2 and returns
    // above.
    self->m_optionsLoading = false;
    emit self->optionsChanged();
}

std::optional<bool> LabOrderFilterState::_parseArchivedValue(const QString &value)
{
    if (value == u"true")
        return true;
    if (value == u"false")
        return false;
    return std::nullopt;
}

std::optional<QString> LabOrderFilterState::_parseAppointmentValue(const QString &value)
{
    if (value == u"all")
        return std::nullopt;
    return value;
}

QString LabOrderFilterState::_getOptionLabel(const QList<Option> &options, const std::optional<QString> &code)
{
    if (!code)
        return {};
    for (const Option &option : options)
        if (option->value == *code)
            return option->label;
    // Lets a chip say something before the options are loaded: a status picked earlier then shows
    // as its raw code after "Status: ".
    return *code;
}

QString LabOrderFilterState::optionLabel(const QList<Option> &options, const std::optional<QString> &code)
{
    return _getOptionLabel(options, code);
}

bool LabOrderFilterState::_listEquals(const QStringList &working, const std::optional<QStringList> &input)
{
    // The size test is what lets the one-way check below stand for equality. As long as no code is
    // repeated, [A, B] equals [B, A], while [A] against [A, B] already fails here.
    if (!input || working.size() != input->size())
        return false;
    for (const QString &code : working)
        if (!input->contains(code))
            return false;
    return true;
}

bool LabOrderFilterState::listEquals(const QStringList &working, const std::optional<QStringList> &input)
{
    return _listEquals(working, input);
}

bool LabOrderFilterState::sameAsInitial() const
{
    const LabOrderFilterValues &in = m_initial;
    // Goes through values() so that both sides have the same form, for instance an optional flag
    // rather than the text "true".
    const LabOrderFilterValues w = values();
    return w.archived == in.archived && w.slaBreached == in.slaBreached
        && _listEquals(picked(QStringLiteral("status")), in.statuses)
        && _listEquals(picked(QStringLiteral("stage")), in.stages) && w.department == in.department
        && w.serviceType == in.serviceType && w.paymentOption == in.paymentOption
        && w.sortField == in.sortField && w.sortOrder == in.sortOrder;
}

// A code without a colour of its own gets the primary colour here, while its chip in sections()
// falls back to grey.
QColor LabOrderFilterState::statusTileColor(const QString &code)
{
    return OrderLooks::statusColor(code).value_or(colors().primary);
}

AppIconData LabOrderFilterState::statusTileIcon(const QString &code)
{
    return OrderLooks::statusIcon(code).value_or(lucideIcon("help-circle"));
}

// Stages use the same lookups as statuses, so a change to statusColor() or statusIcon() shows on
// both kinds of tile.
QColor LabOrderFilterState::stageTileColor(const QString &code)
{
    return OrderLooks::statusColor(code).value_or(colors().primary);
}

AppIconData LabOrderFilterState::stageTileIcon(const QString &code)
{
    return OrderLooks::statusIcon(code).value_or(OrderLooks::lucideGlyph(0xE0E2));
}

QColor LabOrderFilterState::departmentTileColor(const QString &code)
{
    return OrderLooks::departmentColor(code).value_or(colors().info);
}

AppIconData LabOrderFilterState::departmentTileIcon(const QString &code)
{
    return OrderLooks::departmentIcon(code).value_or(lucideIcon("building-2"));
}

QColor LabOrderFilterState::serviceTypeTileColor(const QString &code)
{
    return OrderLooks::serviceTypeColor(code).value_or(colors().warning);
}

AppIconData LabOrderFilterState::serviceTypeTileIcon(const QString &code)
{
    return OrderLooks::serviceTypeIcon(code).value_or(lucideIcon("truck"));
}

QList<FilterPanelState::Section> LabOrderFilterState::sections() const
{
    const SemanticColors &c = colors();
    // Anything but "true" reads as No, so "Active Only", whose value is "false", gives No.
    const auto yesNo = [](const QString &value) {
        return value == u"true" ? QStringLiteral("Yes") : QStringLiteral("No");
    };
    // The returned function holds its own copy of the options, since it may be called after
    // sections() has returned.
    const auto labelFrom = [](const QList<Option> &options) {
        return [options](const QString &code) {
            return _getOptionLabel(options, code);
        };
    };
    // Makes the chip text from the prefix and the option's label: a code labelled "Done" gives
    // "Status: Done". The options are captured by value for the same reason as in labelFrom.
    const auto tileChip
        = [](QString prefix, QList<Option> options, std::optional<QColor> (*color)(const QString &)) {
              return [prefix = std::move(prefix), options = std::move(options), color](const QString &code) {
                  return FilterChoice{prefix + _getOptionLabel(options, code), {}, true,
                      color(code).value_or(FixedColors::grey), {}};
              };
          };
    // Payment options have no lookup by code, so they all share the success colour and the check
    // icon.
    QList<FilterChoice> payments;
    for (const Option &option : m_paymentOptions)
        payments.append({option->label, option->value, false, c.success, lucideIcon("check")});
    QList<FilterChoice> fields = fixedOptions(sortFields, c.accent);
    // fixedOptions() leaves the icon empty, so it is filled in afterwards.
    for (FilterChoice &field : fields)
        field.icon = lucideIcon("check");
    const QString all = QStringLiteral("all");
    // The appointment section has no chip function and keeps its pick on a reset. The sort order
    // resets to "asc", which is not the "desc" the list screen starts with.
    return {
        {QStringLiteral("archived"), Kind::Single, fixedOptions(archiveOptions, c.accent),
            {.none = all, .chip = labelled(QStringLiteral("Archived: "), c.accent, yesNo)}},
        {QStringLiteral("slaBreached"), Kind::Single, fixedOptions(slaOptions, c.error),
            {.none = all, .chip = labelled(QStringLiteral("SLA Breached: "), c.error, yesNo)}},
        {QStringLiteral("status"), Kind::Multiple, tiles(m_statusOptions, statusTileColor, statusTileIcon),
            {.chip = tileChip(QStringLiteral("Status: "), m_statusOptions, OrderLooks::statusColor)}},
        {QStringLiteral("stage"), Kind::Multiple, tiles(m_stageOptions, stageTileColor, stageTileIcon),
            {.chip = tileChip(QStringLiteral("Stage: "), m_stageOptions, OrderLooks::statusColor)}},
        {QStringLiteral("department"), Kind::Single,
            tiles(m_departmentOptions, departmentTileColor, departmentTileIcon),
            {.chip = tileChip(QStringLiteral("Dept: "), m_departmentOptions, OrderLooks::departmentColor)}},
        {QStringLiteral("serviceType"), Kind::Single,
            tiles(m_serviceTypeOptions, serviceTypeTileColor, serviceTypeTileIcon),
            {.chip
                = tileChip(QStringLiteral("Service: "), m_serviceTypeOptions, OrderLooks::serviceTypeColor)}},
        {QStringLiteral("paymentOption"), Kind::Single, payments,
            {.chip = labelled(QStringLiteral("Payment: "), c.success, labelFrom(m_paymentOptions))}},
        {QStringLiteral("appointment"), Kind::Single, fixedOptions(appointmentOptions, c.info),
            {.none = all, .keepOnReset = true}},
        {QStringLiteral("sortField"), Kind::SortField, fields, {}},
        {QStringLiteral("sortOrder"), Kind::SortOrder,
            {{QStringLiteral("Ascending"), QStringLiteral("asc"), false, c.accent, lucideIcon("arrow-up")},
                {QStringLiteral("Descending"), QStringLiteral("desc"), false, c.accent,
                    lucideIcon("arrow-down")}},
            {.reset = {QStringLiteral("asc")}}},
    };
}

LabOrderFilterValues LabOrderFilterState::values() const
{
    LabOrderFilterValues out;
    out.archived = flagOf(pick(QStringLiteral("archived")));
    out.slaBreached = flagOf(pick(QStringLiteral("slaBreached")));
    // An empty list and an absent one differ for operator==, so an empty selection is left out and
    // compares equal to values that never had a status.
    if (const QStringList statuses = picked(QStringLiteral("status")); !statuses.isEmpty())
        out.statuses = statuses;
    if (const QStringList stages = picked(QStringLiteral("stage")); !stages.isEmpty())
        out.stages = stages;
    out.department = textOf(pick(QStringLiteral("department")));
    out.serviceType = textOf(pick(QStringLiteral("serviceType")));
    out.paymentOption = textOf(pick(QStringLiteral("paymentOption")));
    out.appointment = textOf(pick(QStringLiteral("appointment")));
    out.sortField = textOf(pick(QStringLiteral("sortField")));
    out.sortOrder = textOf(pick(QStringLiteral("sortOrder")));
    return out;
}

} // namespace halvo
