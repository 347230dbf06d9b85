/*
 * Keeps each slab beside the four texts of its card, so that half-typed or refused input can stay
 * on screen while the slab holds its last accepted values. Edits are parsed from the texts,
 * checked against the other slabs and only then written to the slab and recorded as changed. Rows
 * are put in order on load and in validate(), not after each edit. Gaps are left to validate(),
 * because a table being edited may have them for a while.
 */
#include "settings/fees/slabtableeditor.h"

#include "domain/numbertext.h"
#include "shell/common/inputfilters.h"

#include <QDebug>

#include <algorithm>

namespace halvo {

namespace {

// The enum's order is the order of a row's texts: name, from, to, fee. load() and addSlab() fill
// them in that order, so a reordered enum would mix up the fields.
constexpr std::size_t at(SlabField field)
{
    return static_cast<std::size_t>(field);
}

} // namespace

template <class Rules> QList<typename Rules::Slab> SlabTableEditor<Rules>::slabs() const
{
    QList<Slab> out;
    out.reserve(m_rows.size());
    for (const Row &row : m_rows)
        out.append(row.slab);
    return out;
}

template <class Rules> void SlabTableEditor<Rules>::load(QList<Slab> slabs)
{
    m_rows.clear();
    for (const Slab &slab : slabs)
        m_rows.append({slab,
            {Rules::name(slab), shortestNumberText(Rules::from(slab)), shortestNumberText(Rules::to(slab)),
                shortestNumberText(Rules::fee(slab))}});
    sort();
}

template <class Rules> QString SlabTableEditor<Rules>::text(int k, SlabField field) const
{
    return has(k) ? m_rows.at(k).texts.at(at(field)) : QString();
}

template <class Rules> bool SlabTableEditor<Rules>::isActive(int k) const
{
    return has(k) && Rules::active(m_rows.at(k).slab);
}

template <class Rules> bool SlabTableEditor<Rules>::isChanged(int k) const
{
    if (!has(k))
        return false;
    // Changes are tracked by name, not by row, so a mark follows its slab when sorting moves it.
    const QString &name = Rules::name(m_rows.at(k).slab);
    return std::any_of(m_changed.cbegin(), m_changed.cend(), [&](const auto &entry) {
        return entry.first == name;
    });
}

template <class Rules> void SlabTableEditor<Rules>::setNameText(int k, const QString &text)
{
    if (has(k))
        m_rows[k].texts[at(SlabField::Name)] = text;
}

template <class Rules>
SlabEditOutcome SlabTableEditor<Rules>::editNumber(int k, SlabField field, const QString &text)
{
    // Names go through setNameText(), since the decimal filter is meant for number fields.
    if (!has(k) || field == SlabField::Name)
        return {};
    m_rows[k].texts[at(field)] = applyInputFilter(InputFilter::Decimal, text);
    return updateSlab(k);
}

template <class Rules>
std::optional<QString> SlabTableEditor<Rules>::rangeProblem(double from, double to, double fee) const
{
    // Shared by updateSlab() and validate(), so both refuse the same ranges. The first problem
    // wins, and an empty range such as 5 to 5 counts as one.
    if (from < 0)
        return Rules::texts().negativeFrom;
    if (to <= from)
        return Rules::texts().toNotAboveFrom;
    if (fee < 0)
        return QStringLiteral("Fee cannot be negative");
    return std::nullopt;
}

template <class Rules> SlabEditOutcome SlabTableEditor<Rules>::updateSlab(int k)
{
    if (!has(k))
        return {};
    const Row &row = m_rows.at(k);
    // All three numbers are read whichever field was edited, so an unreadable fee also holds back
    // a new start.
    const std::optional<double> from = readDecimal(row.texts.at(at(SlabField::From)));
    const std::optional<double> to = readDecimal(row.texts.at(at(SlabField::To)));
    const std::optional<double> fee = readDecimal(row.texts.at(at(SlabField::Fee)));
    if (!from || !to || !fee)
        return {false, QStringLiteral("Invalid number format")};
    QString name = row.texts.at(at(SlabField::Name));
    if constexpr (Rules::trimsNames) {
        // Only the stored name is trimmed; the card's text keeps its spaces.
        name = name.trimmed();
        if (name.isEmpty())
            return {false, QStringLiteral("Slab name cannot be empty")};
    }
    if (const std::optional<QString> problem = rangeProblem(*from, *to, *fee))
        return {false, *problem};
    for (int other = 0; other < m_rows.size(); ++other) {
        if (other == k)
            continue;
        const Slab &slab = m_rows.at(other).slab;
        // Beside a closed slab 0-999 a start of 999 overlaps and 1000 does not; beside an open
        // slab 0-5 a start of 5 is free.
        const bool overlaps = Rules::closedRanges ? *to >= Rules::from(slab) && *from <= Rules::to(slab)
                                                  : *to > Rules::from(slab) && *from < Rules::to(slab);
        if (overlaps)
            return {false, QStringLiteral("Slab overlaps with '") + Rules::name(slab) + QStringLiteral("'")};
    }
    // Built while row is still in use: the non-const m_rows[k] below may detach the list, after
    // which row must not be read.
    const Slab candidate = Rules::edited(row.slab, name, *from, *to, *fee);
    m_rows[k].slab = candidate;
    record(candidate);
    return {true, Rules::texts().updated};
}

template <class Rules> void SlabTableEditor<Rules>::addSlab()
{
    const int position = count() + 1;
    const std::optional<double> lastTo
        = m_rows.isEmpty() ? std::nullopt : std::optional<double>(Rules::to(m_rows.last().slab));
    const Slab slab = Rules::added(position, lastTo);
    m_rows.append({slab,
        {Rules::name(slab), Rules::addedText(Rules::from(slab)), Rules::addedText(Rules::to(slab)),
            Rules::addedText(Rules::fee(slab))}});
    // Recording the new slab raises the changed count, so it can be saved without a further edit.
    record(slab);
}

template <class Rules> void SlabTableEditor<Rules>::toggleActive(int k)
{
    if (!has(k))
        return;
    // Works on the stored slab and skips the edit check, so refused text on the card does not
    // block the toggle.
    m_rows[k].slab = Rules::withActive(m_rows.at(k).slab, !Rules::active(m_rows.at(k).slab));
    record(m_rows.at(k).slab);
}

template <class Rules> void SlabTableEditor<Rules>::removeSlab(int k)
{
    if (!has(k) || !canRemove())
        return;
    // A copy, not a reference, because the row that owns the name is gone after removeAt().
    const QString removed = Rules::name(m_rows.at(k).slab);
    m_rows.removeAt(k);
    m_changed.removeIf([&](const auto &entry) {
        return entry.first == removed;
    });
    // Priorities are renumbered from 1 without holes: removing the second of three leaves 1 and 2.
    // Recording each remaining slab also makes the removal itself count as a change to save.
    for (int i = 0; i < m_rows.size(); ++i) {
        m_rows[i].slab = Rules::withPriority(m_rows.at(i).slab, i + 1);
        record(m_rows.at(i).slab);
    }
}

template <class Rules> bool SlabTableEditor<Rules>::sort()
{
    const QList<Row> before = m_rows;
    // The stable sort leaves slabs with equal starts in their present order, so sorting again does
    // not shuffle them.
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const Row &a, const Row &b) {
        return Rules::from(a.slab) < Rules::from(b.slab);
    });
    for (int i = 0; i < m_rows.size(); ++i)
        if (!(m_rows.at(i).slab == before.at(i).slab) || m_rows.at(i).texts != before.at(i).texts)
            return true;
    return false;
}

template <class Rules> std::optional<QString> SlabTableEditor<Rules>::validate()
{
    // Has to come first, since first() below needs a row.
    if (m_rows.isEmpty())
        return Rules::texts().noSlabs;
    sort();
    const auto n = [](double value) {
        return Rules::messageNumber(value);
    };
    if constexpr (!Rules::firstFromZero) {
        if (const double first = Rules::from(m_rows.first().slab); first > 0)
            qWarning().noquote() << "Warning: First slab starts from " + n(first);
    }
    for (int i = 0; i < m_rows.size(); ++i) {
        const Slab &a = m_rows.at(i).slab;
        // Checks the stored slabs, which are what gets sent, not the texts on the cards.
        if (const std::optional<QString> problem = rangeProblem(Rules::from(a), Rules::to(a), Rules::fee(a)))
            return problem;
        if (i + 1 == m_rows.size())
            break;
        const Slab &b = m_rows.at(i + 1).slab;
        const double aTo = Rules::to(a);
        const double bFrom = Rules::from(b);
        // Sorted rows need only be compared with their next neighbour. After a closed end of 999,
        // a start of 999 overlaps, 1000 joins and 1001 leaves a gap; after an open end of 5, only
        // 5 joins.
        const bool overlap = Rules::closedRanges ? bFrom <= aTo : bFrom < aTo;
        const bool gap = bFrom > aTo + (Rules::closedRanges ? 1 : 0);
        // The multi-argument arg() fills the markers in one pass, so a "%1" typed into a slab name
        // is not replaced.
        if (overlap)
            return QStringLiteral("Slabs overlap: %1 (%2-%3) and %4 (%5-%6)")
                .arg(Rules::name(a), n(Rules::from(a)), n(aTo), Rules::name(b), n(bFrom), n(Rules::to(b)));
        // %3 stands twice so that one unit follows both numbers, as in "5.0km"; rupee messages
        // have an empty unit there.
        if (gap)
            return QStringLiteral("Gap between slabs: %1 ends at %2%3 but %4 starts at %5%3")
                .arg(Rules::name(a), n(aTo), Rules::gapUnit(), Rules::name(b), n(bFrom));
    }
    if constexpr (Rules::firstFromZero) {
        // The first row has the lowest start and a negative one was refused above, so this leaves
        // 0 as the only valid start. An overlap or gap is reported before it.
        if (Rules::from(m_rows.first().slab) > 0)
            return QStringLiteral("First slab must start from 0");
    }
    return std::nullopt;
}

template <class Rules> void SlabTableEditor<Rules>::record(const Slab &slab)
{
    const QString &name = Rules::name(slab);
    for (auto &entry : m_changed) {
        // A further edit under the same name replaces the entry, so it counts as one change
        // however often the slab is edited.
        if (entry.first == name) {
            entry.second = slab;
            return;
        }
    }
    m_changed.append({name, slab});
}

// The members are defined in this source file, so other files can link only the instances made
// here; a new rule set needs its own line.
template class SlabTableEditor<CartValueSlabRules>;
template class SlabTableEditor<DistanceSlabRules>;

} // namespace halvo
