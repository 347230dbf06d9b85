/*
 * Holds the working copy of the order list's filters while the filter sheet edits them.
 * setInitial() loads the values, open() fetches the option lists, the toggles change the copy, and
 * values() gives the result back. Statuses and stages live in lists of their own during editing
 * and are merged in again at the end. Chips, tiles and the summary are computed from this state on
 * each read, and changed() tells the view to read them again. An unset optional stands for "no
 * filter" throughout.
 */
#include "orders/laborderfilterstate.h"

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

// The values are the codes that the working filters are compared with, so a label can be reworded
// freely but a value cannot.
struct OptionRow {
    const char *label;
    const char *value;
};

constexpr std::array<OptionRow, 5> sortFields = {{
    {"Order Placed", "dateCreated"},
    {"Amount", "total"},
    {"Collection Fee", "collectionFee"},
    {"Status", "status"},
    {"Stage", "stage"},
}};

// "all" is a chip value without a filter value of its own: _parseArchivedValue() turns it into an
// unset optional. The SLA options use the same three values and the same parser.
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

constexpr std::array<OptionRow, 2> sortOrders = {{
    {"Ascending", "asc"},
    {"Descending", "desc"},
}};

// Fetched at each call and not stored, so the chips follow a theme change.
const SemanticColors &colors()
{
    return ThemeController::instance()->colors();
}

// Makes chips without an icon from a fixed table. `chosen` is asked once for each row, with the
// row's value and not its label.
template <std::size_t N>
QList<LabOrderFilterChoice> fixedChips(const std::array<OptionRow, N> &rows, const QColor &color,
    const std::function<bool(const QString &)> &chosen)
{
    QList<LabOrderFilterChoice> chips;
    for (const OptionRow &row : rows) {
        const QString value = QString::fromLatin1(row.value);
        chips.append({QString::fromLatin1(row.label), value, color, {}, chosen(value)});
    }
    return chips;
}

// Makes tiles from fetched options. The look comes from the callbacks, which get the option's
// code, so an option that the app does not know still gets a fallback look.
QList<LabOrderFilterChoice> tiles(const QList<Option> &options,
    const std::function<QColor(const QString &)> &color,
    const std::function<AppIconData(const QString &)> &icon,
    const std::function<bool(const QString &)> &chosen)
{
    QList<LabOrderFilterChoice> out;
    for (const Option &option : options)
        out.append(
            {option->label, option->value, color(option->value), icon(option->value), chosen(option->value)});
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

// Sets `target` to `value`, or clears it when it already holds it.
template <class T> void toggle(std::optional<T> &target, const std::optional<T> &value)
{
    // A tap on the chosen value clears it, another value replaces it: true with true gives unset,
    // true with false gives false. An unset `value`, as "all" gives, ends unset in either case.
    target = target == value ? std::nullopt : value;
}

void toggleIn(QStringList &list, const QString &value)
{
    // removeOne() tells whether the value was there, so one call both tests and removes, and a
    // value is appended just when it was missing.
    if (!list.removeOne(value))
        list.append(value);
}

} // namespace

LabOrderFilterState::LabOrderFilterState(QObject *parent)
    : QObject(parent)
{
    // Fallback and summary colours are the theme's.
    connect(ThemeController::instance(), &ThemeController::changed, this, &LabOrderFilterState::changed);
}

// Splits the incoming values: statuses and stages move into m_statuses and m_stages, and their
// places in m_working are emptied so that a stale second copy cannot get into values(). m_initial
// keeps the full set for comparison.
void LabOrderFilterState::setInitial(const LabOrderFilterValues &values)
{
    m_initial = values;
    m_working = values;
    m_statuses = values.statuses.value_or(QStringList());
    m_stages = values.stages.value_or(QStringList());
    m_working.statuses.reset();
    m_working.stages.reset();
    emit initialChanged();
    emit changed();
}

void LabOrderFilterState::open()
{
    // The raised counter marks this opening; a fetch that still runs from an earlier one will find
    // another number and give up.
    _fetchOptions(QPointer<LabOrderFilterState>(this), ++m_opening);
}

QCoro::Task<> LabOrderFilterState::_fetchOptions(QPointer<LabOrderFilterState> self, quint64 opening)
{
    // Used without a test because nothing has been awaited yet; after the wait below the pointer
    // may be null.
    self->m_optionsLoading = true;
    emit self->optionsChanged();
    std::optional<QList<OptionCollection>> collections;
    // A failed fetch is logged and leaves `collections` empty, so the options of an earlier fetch
    // stay in place and the loading state still ends.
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
    // An empty answer is treated like none and does not wipe the options already held. If there
    // are collections, all five lists are replaced, and one whose name is missing becomes empty.
    if (collections && !collections->isEmpty()) {
        self->m_statusOptions = optionsOf(*collections, "labOrderStatuses");
        self->m_stageOptions = optionsOf(*collections, "labOrderStages");
        self->m_departmentOptions = optionsOf(*collections, "labDepartments");
        self->m_serviceTypeOptions = optionsOf(*collections, "labServiceTypes");
        self->m_paymentOptions = optionsOf(*collections, "paymentOptions");
        emit self->changed();
    }
    // Reached after a failure too. A fetch that was overtaken has returned above and leaves the
    // flag to the newer one.
    self->m_optionsLoading = false;
    emit self->optionsChanged();
}

// Has three results: "true" and "false" give their bool, anything else, such as "all", gives
// unset.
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

// Falls back to the code itself, so a chosen filter can be named before the options have arrived
// or when they lack its code.
QString LabOrderFilterState::_getOptionLabel(const QList<Option> &options, const std::optional<QString> &code)
{
    if (!code)
        return {};
    for (const Option &option : options)
        if (option->value == *code)
            return option->label;
    return *code;
}

// Ignores order: [A, B] equals [B, A]. With equal sizes a one-way search is enough as long as no
// code is repeated, which toggleIn() sees to for codes added here.
bool LabOrderFilterState::_listEquals(const QStringList &working, const std::optional<QStringList> &input)
{
    if (!input || working.size() != input->size())
        return false;
    for (const QString &code : working)
        if (!input->contains(code))
            return false;
    return true;
}

bool LabOrderFilterState::_hasChanges() const
{
    const LabOrderFilterValues &in = m_initial;
    const LabOrderFilterValues &w = m_working;
    // Statuses and stages are compared through their own lists, because setInitial() has emptied
    // them in `w`.
    const bool same = w.archived == in.archived && w.slaBreached == in.slaBreached
        && _listEquals(m_statuses, in.statuses) && _listEquals(m_stages, in.stages)
        && w.department == in.department && w.serviceType == in.serviceType
        && w.paymentOption == in.paymentOption && w.sortField == in.sortField && w.sortOrder == in.sortOrder;
    return !same;
}

QColor LabOrderFilterState::statusTileColor(const QString &code)
{
    return OrderLooks::statusColor(code).value_or(colors().primary);
}

AppIconData LabOrderFilterState::statusTileIcon(const QString &code)
{
    return OrderLooks::statusIcon(code).value_or(lucideIcon("help-circle"));
}

QColor LabOrderFilterState::stageTileColor(const QString &code)
{
    // Stages use the colour and icon tables of the statuses, so a change there shows in both
    // groups of tiles.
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

QList<LabOrderFilterChoice> LabOrderFilterState::archiveChips() const
{
    // The chip's text is parsed before the comparison, so "All Orders" is the chosen chip while no
    // archive filter is set.
    return fixedChips(archiveOptions, colors().accent, [this](const QString &value) {
        return m_working.archived == _parseArchivedValue(value);
    });
}

QList<LabOrderFilterChoice> LabOrderFilterState::slaChips() const
{
    return fixedChips(slaOptions, colors().error, [this](const QString &value) {
        return m_working.slaBreached == _parseArchivedValue(value);
    });
}

QList<LabOrderFilterChoice> LabOrderFilterState::appointmentChips() const
{
    // "All Appointments" is chosen while the filter is unset, since its value parses to an unset
    // optional.
    return fixedChips(appointmentOptions, colors().info, [this](const QString &value) {
        return m_working.appointment == _parseAppointmentValue(value);
    });
}

QList<LabOrderFilterChoice> LabOrderFilterState::paymentChips() const
{
    QList<LabOrderFilterChoice> chips;
    // Empty until the options have been fetched, unlike the chips above, which come from fixed
    // tables.
    for (const Option &option : m_paymentOptions)
        chips.append({option->label, option->value, colors().success, lucideIcon("check"),
            m_working.paymentOption == option->value});
    return chips;
}

QList<LabOrderFilterChoice> LabOrderFilterState::statusTiles() const
{
    // Several statuses can be chosen at once, so membership in the list decides; the same goes for
    // stages.
    return tiles(m_statusOptions, statusTileColor, statusTileIcon, [this](const QString &value) {
        return m_statuses.contains(value);
    });
}

QList<LabOrderFilterChoice> LabOrderFilterState::stageTiles() const
{
    return tiles(m_stageOptions, stageTileColor, stageTileIcon, [this](const QString &value) {
        return m_stages.contains(value);
    });
}

QList<LabOrderFilterChoice> LabOrderFilterState::departmentTiles() const
{
    // One department at most is chosen, and an unset filter equals no code, so then no tile is
    // marked.
    return tiles(m_departmentOptions, departmentTileColor, departmentTileIcon, [this](const QString &value) {
        return m_working.department == value;
    });
}

QList<LabOrderFilterChoice> LabOrderFilterState::serviceTypeTiles() const
{
    return tiles(
        m_serviceTypeOptions, serviceTypeTileColor, serviceTypeTileIcon, [this](const QString &value) {
            return m_working.serviceType == value;
        });
}

QList<LabOrderFilterChoice> LabOrderFilterState::sortFieldRows() const
{
    QList<LabOrderFilterChoice> rows;
    for (const OptionRow &row : sortFields) {
        const QString value = QString::fromLatin1(row.value);
        // The check icon is set on all rows; the last field tells which row is the chosen one.
        rows.append({QString::fromLatin1(row.label), value, colors().accent, lucideIcon("check"),
            m_working.sortField == value});
    }
    return rows;
}

QList<LabOrderFilterChoice> LabOrderFilterState::sortOrderParts() const
{
    QList<LabOrderFilterChoice> parts;
    for (const OptionRow &row : sortOrders) {
        const QString value = QString::fromLatin1(row.value);
        parts.append({QString::fromLatin1(row.label), value, colors().accent,
            lucideIcon(value == u"asc" ? "arrow-up" : "arrow-down"), m_working.sortOrder == value});
    }
    return parts;
}

// Lists the set filters as chips that can be taken away. Each chip's value is the key that
// removeSummaryChip() understands, so the two methods must be changed together. Fallback colours
// are a fixed grey and not the theme colour that the tiles use.
QList<LabOrderFilterChoice> LabOrderFilterState::summaryChips() const
{
    QList<LabOrderFilterChoice> chips;
    if (!_hasChanges())
        return chips;
    const AppIconData close = lucideIcon("x");
    const auto yesNo = [](bool value) {
        return value ? QStringLiteral("Yes") : QStringLiteral("No");
    };
    // Tests whether the filter is set, not whether it is true: a filter of false still gives the
    // chip "Archived: No".
    if (m_working.archived)
        chips.append({QStringLiteral("Archived: ") + yesNo(*m_working.archived), QStringLiteral("archived"),
            colors().accent, close, true});
    if (m_working.slaBreached)
        chips.append({QStringLiteral("SLA Breached: ") + yesNo(*m_working.slaBreached),
            QStringLiteral("slaBreached"), colors().error, close, true});
    // The code is part of the key because there can be several status chips: PENDING gets
    // "status:PENDING".
    for (const QString &code : m_statuses)
        chips.append({QStringLiteral("Status: ") + _getOptionLabel(m_statusOptions, code),
            QStringLiteral("status:") + code, OrderLooks::statusColor(code).value_or(FixedColors::grey),
            close, true});
    for (const QString &code : m_stages)
        chips.append({QStringLiteral("Stage: ") + _getOptionLabel(m_stageOptions, code),
            QStringLiteral("stage:") + code, OrderLooks::statusColor(code).value_or(FixedColors::grey), close,
            true});
    if (m_working.department)
        chips.append({QStringLiteral("Dept: ") + _getOptionLabel(m_departmentOptions, m_working.department),
            QStringLiteral("department"),
            OrderLooks::departmentColor(*m_working.department).value_or(FixedColors::grey), close, true});
    if (m_working.serviceType)
        chips.append({QStringLiteral("Service: ")
                + _getOptionLabel(m_serviceTypeOptions, m_working.serviceType),
            QStringLiteral("serviceType"),
            OrderLooks::serviceTypeColor(*m_working.serviceType).value_or(FixedColors::grey), close, true});
    if (m_working.paymentOption)
        chips.append(
            {QStringLiteral("Payment: ") + _getOptionLabel(m_paymentOptions, m_working.paymentOption),
                QStringLiteral("paymentOption"), colors().success, close, true});
    return chips;
}

// An unset or unknown field is named "Order Placed", the label of the first sort field.
QString LabOrderFilterState::_getSortFieldLabel() const
{
    for (const OptionRow &row : sortFields)
        if (m_working.sortField == QLatin1String(row.value))
            return QString::fromLatin1(row.label);
    return QStringLiteral("Order Placed");
}

// With the field "total" and the order "desc" this reads "Sorting by Amount (DESC)".
QString LabOrderFilterState::sortLine() const
{
    return QStringLiteral("Sorting by ") + _getSortFieldLabel() + QStringLiteral(" (")
        + m_working.sortOrder.value_or(QString()).toUpper() + u')';
}

AppIconData LabOrderFilterState::sortLineIcon() const
{
    // Any order other than "asc", an unset one included, gets the down arrow.
    return lucideIcon(m_working.sortOrder == u"asc" ? "arrow-up" : "arrow-down");
}

void LabOrderFilterState::toggleArchive(const QString &value)
{
    // Tapping the chosen chip again clears the filter, and "all" clears it whatever was set.
    toggle(m_working.archived, _parseArchivedValue(value));
    edit();
}

void LabOrderFilterState::toggleSla(const QString &value)
{
    toggle(m_working.slaBreached, _parseArchivedValue(value));
    edit();
}

void LabOrderFilterState::togglePayment(const QString &value)
{
    // Wrapped in an optional because toggle() deduces its type from both arguments and would not
    // match a plain QString.
    toggle(m_working.paymentOption, std::optional<QString>(value));
    edit();
}

void LabOrderFilterState::toggleAppointment(const QString &value)
{
    // Parsed first so that "all" clears the filter instead of being stored as a value.
    toggle(m_working.appointment, _parseAppointmentValue(value));
    edit();
}

void LabOrderFilterState::toggleDepartment(const QString &value)
{
    toggle(m_working.department, std::optional<QString>(value));
    edit();
}

void LabOrderFilterState::toggleServiceType(const QString &value)
{
    toggle(m_working.serviceType, std::optional<QString>(value));
    edit();
}

void LabOrderFilterState::_toggleStatusSelection(const QString &value)
{
    // Adds or removes this one code and leaves the other chosen statuses alone.
    toggleIn(m_statuses, value);
    edit();
}

void LabOrderFilterState::_toggleStageSelection(const QString &value)
{
    toggleIn(m_stages, value);
    edit();
}

void LabOrderFilterState::selectSortField(const QString &value)
{
    // Set and not toggled: choosing the current field again keeps it, so a tap cannot leave the
    // list without a sort field.
    m_working.sortField = value;
    edit();
}

void LabOrderFilterState::selectSortOrder(const QString &order)
{
    m_working.sortOrder = order;
    edit();
}

// Takes a key made by summaryChips() and clears the filter behind it. An unknown key changes
// nothing, though changed() is still sent.
void LabOrderFilterState::removeSummaryChip(const QString &key)
{
    // The numbers passed to mid() are the lengths of the prefixes: 7 for "status:" and 6 for
    // "stage:". "status:PENDING" thus removes PENDING from the list.
    if (key == u"archived")
        m_working.archived.reset();
    else if (key == u"slaBreached")
        m_working.slaBreached.reset();
    else if (key.startsWith(u"status:"))
        m_statuses.removeOne(key.mid(7));
    else if (key.startsWith(u"stage:"))
        m_stages.removeOne(key.mid(6));
    else if (key == u"department")
        m_working.department.reset();
    else if (key == u"serviceType")
        m_working.serviceType.reset();
    else if (key == u"paymentOption")
        m_working.paymentOption.reset();
    edit();
}

void LabOrderFilterState::_resetFilters()
{
    // The appointment filter has no summary chip and outlives a reset, so it is saved before the
    // working copy is replaced.
    const std::optional<QString> appointment = m_working.appointment;
    m_working = LabOrderFilterValues{};
    m_working.appointment = appointment;
    // After a reset the order is "asc" while the field is unset, so the sort line names "Order
    // Placed" ascending. m_initial is left as it was.
    m_working.sortOrder = QStringLiteral("asc");
    m_statuses.clear();
    m_stages.clear();
    edit();
}

// Puts the two lists back into a copy. An empty list stays unset, so a caller sees "no filter" and
// not a filter that matches nothing.
LabOrderFilterValues LabOrderFilterState::values() const
{
    LabOrderFilterValues out = m_working;
    if (!m_statuses.isEmpty())
        out.statuses = m_statuses;
    if (!m_stages.isEmpty())
        out.stages = m_stages;
    return out;
}

void LabOrderFilterState::edit()
{
    // The last step of each change to the working filters, sent without checking whether a value
    // really differs.
    emit changed();
}

} // namespace halvo
