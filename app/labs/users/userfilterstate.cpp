/*
 * Describes the filter panel's four sections and converts between their picks and the screen's
 * typed values. setSetup parses the option lists and passes the current values to start(),
 * sections() builds the choices and chips from those lists, and values() reads the picks back. The
 * three are tied together by the section keys "role", "status", "sortField" and "sortOrder", which
 * must be spelled the same in each.
 */
#include "labs/users/userfilterstate.h"

#include "backend/helpers/datahelper.h"
#include "shell/theme/semanticcolors.h"
#include "shell/theme/themecontroller.h"

namespace halvo {

namespace {

QString labelOf(const List<Option> &options, const QString &value)
{
    // The first match wins. Falling back to the value keeps a chip readable when the server's list
    // no longer has that option.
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
    : FilterPanelState(parent)
{
}

void UserFilterState::setSetup(const UserFilterSetup &setup)
{
    m_setup = setup;
    // Both lists are parsed before the signal, so whatever runs on setupChanged already works with
    // the new options.
    m_roles = DataHelper::parseOptions(setup.options, QStringLiteral("roles"));
    m_statuses = DataHelper::parseOptions(setup.options, QStringLiteral("userStatus"));
    emit setupChanged();
    const UserFilterValues &v = setup.values;
    // The sort order is a plain string and is wrapped by hand as a single pick; the other three
    // are optionals and go through picksOf.
    start({{QStringLiteral("role"), picksOf(v.role)}, {QStringLiteral("status"), picksOf(v.status)},
        {QStringLiteral("sortField"), picksOf(v.sortField)}, {QStringLiteral("sortOrder"), {v.sortOrder}}});
}

UserFilterValues UserFilterState::values() const
{
    UserFilterValues v;
    v.role = textOf(pick(QStringLiteral("role")));
    v.status = textOf(pick(QStringLiteral("status")));
    v.sortField = textOf(pick(QStringLiteral("sortField")));
    v.sortOrder = pick(QStringLiteral("sortOrder"));
    return v;
}

QList<FilterPanelState::Section> UserFilterState::sections() const
{
    // The theme's colours are read on each call, so sections built after a theme change carry the
    // new ones.
    const QColor primary = colors().primary;
    QList<FilterChoice> roles;
    for (const Option &option : m_roles)
        roles.append({option->label, option->value, false, primary, {}});
    QList<FilterChoice> statuses;
    for (const Option &option : m_statuses)
        statuses.append({option->label, option->value, false, _getStatusColor(option->value, colors()), {}});
    // Only the sort order names a reset value, "asc"; the other sections have none.
    return {
        {QStringLiteral("role"), Kind::Single, roles,
            {.chip = labelled(QStringLiteral("Role: "), primary,
                 [this](const QString &value) {
                     // The chip functions capture this and look the label up when called, so they
                     // must not be run after this object is gone.
                     return _getRoleLabel(value);
                 })}},
        {QStringLiteral("status"), Kind::Single, statuses,
            {.chip =
                    [this](const QString &value) {
                        // A status chip takes the colour of its own value, where a role chip uses
                        // the primary colour.
                        return FilterChoice{QStringLiteral("Status: ") + _getStatusLabel(value), {}, true,
                            _getStatusColor(value, colors()), {}};
                    }}},
        {QStringLiteral("sortField"), Kind::SortField,
            {{QStringLiteral("First Name"), QStringLiteral("firstName"), false, primary, {}},
                {QStringLiteral("Email"), QStringLiteral("email"), false, primary, {}},
                {QStringLiteral("Role"), QStringLiteral("role"), false, primary, {}},
                {QStringLiteral("Status"), QStringLiteral("status"), false, primary, {}}},
            {}},
        {QStringLiteral("sortOrder"), Kind::SortOrder,
            {{QStringLiteral("Ascending"), QStringLiteral("asc"), false, primary, {}},
                {QStringLiteral("Descending"), QStringLiteral("desc"), false, primary, {}}},
            {.reset = {QStringLiteral("asc")}}},
    };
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
    // "Pending" and "Pending Verification" both give the warning colour. UserCard::getStatusColor
    // keeps its own mapping, without plain "pending" and with blue-grey as its fallback, so a new
    // status has to be added in both places.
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

QColor UserFilterState::statusColor(const QString &value, const SemanticColors &colors)
{
    return _getStatusColor(value, colors);
}

} // namespace halvo
