/*
 * Holds two sets of picks by section key, the initial one and a working one. start() fills both,
 * and choose(), removeChip() and resetFilters() then edit only the working set and emit changed().
 * Nothing derived is stored: the choices, chips and sort texts are rebuilt from sections() and the
 * working picks at each read, so changed() is all that a view needs to read them again. An edit is
 * told from the opening state by comparing the two sets section by section.
 */
#include "shell/common/filterpanelstate.h"

#include "shell/common/variantlist.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/themecontroller.h"

namespace halvo {

FilterPanelState::FilterPanelState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
{
    // Colours of choices and chips may be the theme's.
    connect(ThemeController::instance(), &ThemeController::changed, this, &FilterPanelState::changed);
}

void FilterPanelState::start(const Selection &initial)
{
    m_initial = initial;
    m_working = initial;
    emit changed();
}

// Returns a copy, because sections() builds its list by value and a reference into it would dangle
// after the return.
std::optional<FilterPanelState::Section> FilterPanelState::section(const QString &key) const
{
    for (const Section &s : sections())
        if (s.key == key)
            return s;
    return std::nullopt;
}

QString FilterPanelState::pick(const QString &section) const
{
    const QStringList picks = m_working.value(section);
    return picks.isEmpty() ? QString() : picks.first();
}

QList<FilterChoice> FilterPanelState::choicesOf(const Section &section) const
{
    const QStringList picks = m_working.value(section.key);
    QList<FilterChoice> out;
    for (FilterChoice choice : section.options) {
        // With no pick, the option named by `none` shows as chosen. With none = "all" and empty
        // picks, "all" is selected; once "true" is picked, only "true" is. An empty `none` leaves
        // every option unselected.
        choice.selected = picks.contains(choice.value)
            || (picks.isEmpty() && !section.rules.none.isEmpty() && choice.value == section.rules.none);
        choice.section = section.key;
        out.append(choice);
    }
    return out;
}

QList<FilterChoice> FilterPanelState::choices(const QString &section) const
{
    const std::optional<Section> s = this->section(section);
    return s ? choicesOf(*s) : QList<FilterChoice>();
}

QVariantMap FilterPanelState::choiceLists() const
{
    QVariantMap lists;
    for (const Section &s : sections())
        lists.insert(s.key, variantList(choicesOf(s)));
    return lists;
}

QList<FilterChoice> FilterPanelState::chips() const
{
    QList<FilterChoice> out;
    // Picks equal to the opening ones give no chips, even when they do filter something. After one
    // change the chips cover all the working picks, not just the changed one.
    if (!hasChanges())
        return out;
    const AppIconData close = lucideIcon("x");
    for (const Section &s : sections()) {
        if (!s.rules.chip)
            continue;
        for (const QString &value : m_working.value(s.key)) {
            FilterChoice chip = s.rules.chip(value);
            // This key goes back to removeChip(). Picks "A" and "B" of a multiple section "status"
            // give "status:A" and "status:B"; other kinds hold one value, so the section key is
            // enough.
            chip.value = s.kind == Kind::Multiple ? s.key + u':' + value : s.key;
            chip.selected = true;
            chip.icon = close;
            chip.section = s.key;
            out.append(chip);
        }
    }
    return out;
}

QVariantList FilterPanelState::chipList() const
{
    return variantList(chips());
}

QString FilterPanelState::sortFieldLabel() const
{
    for (const Section &s : sections()) {
        if (s.kind != Kind::SortField)
            continue;
        const QString field = pick(s.key);
        for (const FilterChoice &option : s.options)
            if (!field.isEmpty() && option.value == field)
                return option.label;
        // An empty pick, or one that matches no option, falls back to the first option.
        return s.options.isEmpty() ? QString() : s.options.first().label;
    }
    return {};
}

QString FilterPanelState::sortSummary() const
{
    QString order;
    for (const Section &s : sections())
        if (s.kind == Kind::SortOrder)
            order = pick(s.key);
    return QStringLiteral("Sorting by ") + sortFieldLabel() + QStringLiteral(" (") + order.toUpper() + u')';
}

AppIconData FilterPanelState::sortSummaryIcon() const
{
    for (const Section &s : sections())
        if (s.kind == Kind::SortOrder)
            return lucideIcon(pick(s.key) == u"asc" ? "arrow-up" : "arrow-down");
    return lucideIcon("arrow-up");
}

void FilterPanelState::choose(const QString &section, const QString &value)
{
    const std::optional<Section> s = this->section(section);
    if (!s)
        return;
    // operator[] adds an empty list for a section not picked before. That doesn't count as a
    // change, since sameAsInitial() reads a missing key as an empty list too.
    QStringList &picks = m_working[s->key];
    switch (s->kind) {
    case Kind::Multiple:
        // removeOne() returns false when the value is absent, so a tap toggles it and a new value
        // goes to the end.
        if (!picks.removeOne(value))
            picks.append(value);
        break;
    case Kind::SortField:
    case Kind::SortOrder:
        picks = {value};
        break;
    case Kind::Single:
        // The "none" option is stored as an empty list, not as its own value. From an empty start,
        // tapping "true" and then "all" ends at an empty list again, so hasChanges() is back to
        // false.
        if (value == s->rules.none)
            picks.clear();
        else if (picks.contains(value))
            picks = s->rules.sticky ? QStringList{value} : QStringList();
        else
            picks = {value};
        break;
    }
    emit changed();
}

void FilterPanelState::removeChip(const QString &key)
{
    // Only the first colon separates: "status:A:B" gives section "status" and value "A:B". A value
    // may hold colons, but a section key may not.
    const QString name = key.section(u':', 0, 0);
    if (key.contains(u':'))
        m_working[name].removeOne(key.section(u':', 1));
    else
        m_working[name].clear();
    emit changed();
}

void FilterPanelState::resetFilters()
{
    // The reset picks need not be the opening ones. A panel opened with "true" whose reset list is
    // empty still has changes after a reset.
    for (const Section &s : sections())
        if (!s.rules.keepOnReset)
            m_working[s.key] = s.rules.reset;
    emit changed();
}

bool FilterPanelState::sameAsInitial() const
{
    for (const Section &s : sections()) {
        const QStringList working = m_working.value(s.key);
        const QStringList initial = m_initial.value(s.key);
        // Removing and adding a value again moves it to the end, so A, B becomes B, A. For a
        // multiple section that is no change.
        if (s.kind == Kind::Multiple ? !sameSet(working, initial) : working != initial)
            return false;
    }
    return true;
}

// With equal sizes, checking one direction is enough as long as neither list repeats a value;
// choose() never adds a value twice.
bool FilterPanelState::sameSet(const QStringList &working, const QStringList &initial)
{
    if (working.size() != initial.size())
        return false;
    for (const QString &value : working)
        if (!initial.contains(value))
            return false;
    return true;
}

QStringList FilterPanelState::picksOf(const std::optional<bool> &flag)
{
    if (!flag)
        return {};
    return {*flag ? QStringLiteral("true") : QStringLiteral("false")};
}

QStringList FilterPanelState::picksOf(const std::optional<QString> &text)
{
    return text ? QStringList{*text} : QStringList();
}

// Any other pick, such as an empty one, means no flag, which matches the empty list picksOf()
// makes of an unset flag.
std::optional<bool> FilterPanelState::flagOf(const QString &pick)
{
    if (pick == u"true")
        return true;
    if (pick == u"false")
        return false;
    return std::nullopt;
}

std::optional<QString> FilterPanelState::textOf(const QString &pick)
{
    return pick.isEmpty() ? std::nullopt : std::optional<QString>(pick);
}

QString FilterPanelState::labelIn(
    const QList<FilterChoice> &options, const QString &value, const QString &fallback)
{
    for (const FilterChoice &option : options)
        if (option.value == value)
            return option.label;
    return fallback;
}

FilterPanelState::ChipOf FilterPanelState::labelled(
    QString prefix, QColor color, std::function<QString(const QString &)> label)
{
    // The maker owns its captures because it runs later, each time chips() is read. `label` must
    // hold a callable, and whatever that refers to must live as long as the section's rules.
    return [prefix = std::move(prefix), color = std::move(color), label = std::move(label)](
               const QString &value) {
        FilterChoice chip;
        chip.label = prefix + label(value);
        chip.color = color;
        return chip;
    };
}

} // namespace halvo
