#pragma once

// The slab table of a fee panel: the working list of slab records in display order, each with
// the texts of its card's four fields (they move with it), the changed slabs keyed by name in
// insertion order, and the edits, under one of the two rule sets (slabrules.h):
//
//   SlabTableEditor<CartValueSlabRules> table;
//   table.load(slabsFromTheBackend);                  // sorted by the lower bound, standard texts
//   table.addSlab();                                  // "Below ₹1000", 0 to 999, fee 50
//   table.editNumber(0, SlabField::To, "1499");       // {true, "Slab updated"}
//   if (const auto problem = table.validate()) ...    // "Gap between slabs: ..."
//   api.updateLabCartValueFees(labId, table.slabs());
//
// Every change replaces a slab by a copy; nothing is shared with the records handed in.

#include "settings/fees/slabrules.h"
#include "settings/fees/slabtable.h"

#include <QList>
#include <QPair>

#include <array>

namespace halvo {

template <class Rules> class SlabTableEditor final : public SlabTable {
public:
    using Slab = typename Rules::Slab;
    // The changed slabs: name at the time of the change, and the slab then.
    using Changed = QList<QPair<QString, Slab>>;

    QList<Slab> slabs() const;
    const Changed &changedSlabs() const { return m_changed; }
    // A loaded table: sorted by the lower bound, every text in the number's standard form. The
    // changed slabs stay as they are.
    void load(QList<Slab> slabs);

    const SlabPanelTexts &texts() const override { return Rules::texts(); }
    int count() const override { return static_cast<int>(m_rows.size()); }
    QString text(int k, SlabField field) const override;
    bool isActive(int k) const override;
    bool isChanged(int k) const override;
    int changedCount() const override { return static_cast<int>(m_changed.size()); }
    void setNameText(int k, const QString &text) override;
    SlabEditOutcome editNumber(int k, SlabField field, const QString &text) override;
    SlabEditOutcome updateSlab(int k) override;
    void addSlab() override;
    void toggleActive(int k) override;
    void removeSlab(int k) override;
    std::optional<QString> validate() override;
    bool sort() override;
    void clearChanged() override { m_changed.clear(); }

private:
    struct Row {
        Slab slab;
        std::array<QString, 4> texts;
    };

    bool has(int k) const { return k >= 0 && k < m_rows.size(); }
    // Records the slab under its name: a new name goes last, a known one keeps its place.
    void record(const Slab &slab);
    std::optional<QString> rangeProblem(double from, double to, double fee) const;

    QList<Row> m_rows;
    Changed m_changed;
};

extern template class SlabTableEditor<CartValueSlabRules>;
extern template class SlabTableEditor<DistanceSlabRules>;

} // namespace halvo
