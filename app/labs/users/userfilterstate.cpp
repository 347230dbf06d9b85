#include "labs/users/userfilterstate.h"

#include "backend/helpers/datahelper.h"
#include "shell/common/variantlist.h"
#include "shell/theme/fixedcolors.h"
#include "shell/theme/semanticcolors.h"
#include "shell/theme/themecontroller.h"

#include <array>

namespace halvo {

namespace {

struct FixedRow {
    const char *label;
    const char *value;
};

constexpr std::array<FixedRow, 4> sortFields = {{
    {"First Name", "firstName"},
    {"Email", "email"},
    {"Role", "role"},
    {"Status", "status"},
}};

constexpr std::array<FixedRow, 2> sortOrders = {{
    {"Ascending", "asc"},
    {"Descending", "desc"},
}};

QString labelOf(const List<Option> &options, const QString &value)
{
    for (const Option &option : options)
        if (option->value == value)
            return option->label;
    return value;
}

const SemanticColors &colors()
{
    return ThemeController::instance()->colors();
}

} // namespace

UserFilterState::UserFilterState(QObject *parent)
    : QObject(parent)
{
    connect(ThemeController::instance(), &ThemeController::changed, this, &UserFilterState::changed);
}

void UserFilterState::setSetup(const UserFilterSetup &setup)
{
    m_setup = setup;
    m_roles = DataHelper::parseOptions(setup.options, QStringLiteral("roles"));
    m_statuses = DataHelper::parseOptions(setup.options, QStringLiteral("userStatus"));
    m_working = setup.values;
    emit setupChanged();
    emit changed();
}

QList<UserFilterRow> UserFilterState::roleRows() const
{
    QList<UserFilterRow> rows;
    for (const Option &option : m_roles)
        rows.append({option->label, option->value, m_working.role == option->value, colors().primary});
    return rows;
}

QList<UserFilterRow> UserFilterState::statusRows() const
{
    QList<UserFilterRow> rows;
    for (const Option &option : m_statuses)
        rows.append({option->label, option->value, m_working.status == option->value,
            _getStatusColor(option->value, colors())});
    return rows;
}

QList<UserFilterRow> UserFilterState::sortRows() const
{
    QList<UserFilterRow> rows;
    for (const FixedRow &row : sortFields) {
        const QString value = QString::fromLatin1(row.value);
        rows.append({QString::fromLatin1(row.label), value, m_working.sortField == value, colors().primary});
    }
    return rows;
}

QList<UserFilterRow> UserFilterState::sortOrderRows() const
{
    QList<UserFilterRow> rows;
    for (const FixedRow &row : sortOrders) {
        const QString value = QString::fromLatin1(row.value);
        rows.append({QString::fromLatin1(row.label), value, m_working.sortOrder == value, colors().primary});
    }
    return rows;
}

QList<UserSummaryChip> UserFilterState::summaryChips() const
{
    QList<UserSummaryChip> chips;
    if (!_hasChanges())
        return chips;
    if (m_working.role)
        chips.append({QStringLiteral("Role: ") + _getRoleLabel(*m_working.role), colors().primary,
            QStringLiteral("role")});
    if (m_working.status)
        chips.append({QStringLiteral("Status: ") + _getStatusLabel(*m_working.status),
            _getStatusColor(*m_working.status, colors()), QStringLiteral("status")});
    return chips;
}

QVariantList UserFilterState::roleRowList() const
{
    return variantList(roleRows());
}

QVariantList UserFilterState::statusRowList() const
{
    return variantList(statusRows());
}

QVariantList UserFilterState::sortRowList() const
{
    return variantList(sortRows());
}

QVariantList UserFilterState::sortOrderRowList() const
{
    return variantList(sortOrderRows());
}

QVariantList UserFilterState::summaryChipList() const
{
    return variantList(summaryChips());
}

QString UserFilterState::_getRoleLabel(const QString &value) const
{
    return labelOf(m_roles, value);
}

QString UserFilterState::_getStatusLabel(const QString &value) const
{
    return labelOf(m_statuses, value);
}

QColor UserFilterState::_getStatusColor(const QString &value, const SemanticColors &colors)
{
    const QString key = value.toLower();
    if (key == u"active")
        return colors.success;
    if (key == u"pending" || key == u"pending verification")
        return colors.warning;
    if (key == u"suspended")
        return colors.error;
    if (key == u"archived")
        return colors.textMuted;
    return colors.info;
}

void UserFilterState::toggleRole(const QString &value)
{
    edit([&](UserFilterValues &v) {
        v.role = v.role == value ? std::nullopt : std::optional<QString>(value);
    });
}

void UserFilterState::toggleStatus(const QString &value)
{
    edit([&](UserFilterValues &v) {
        v.status = v.status == value ? std::nullopt : std::optional<QString>(value);
    });
}

void UserFilterState::selectSortField(const QString &value)
{
    edit([&](UserFilterValues &v) {
        v.sortField = value;
    });
}

void UserFilterState::selectSortOrder(const QString &order)
{
    edit([&](UserFilterValues &v) {
        v.sortOrder = order;
    });
}

void UserFilterState::removeSummaryChip(const QString &kind)
{
    edit([&](UserFilterValues &v) {
        if (kind == u"role")
            v.role.reset();
        else if (kind == u"status")
            v.status.reset();
    });
}

void UserFilterState::_resetFilters()
{
    edit([](UserFilterValues &v) {
        v = UserFilterValues{};
    });
}

void UserFilterState::edit(const std::function<void(UserFilterValues &)> &change)
{
    UserFilterValues next = m_working;
    change(next);
    m_working = next;
    emit changed();
}

} // namespace halvo
