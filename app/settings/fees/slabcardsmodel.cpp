/*
 * Turns a slab table into ready-to-draw card values and hands them to the row model. Both entry
 * points build the full card list first; they differ in whether existing rows are kept or remade.
 */
#include "settings/fees/slabcardsmodel.h"

#include "settings/fees/slabtable.h"
#include "shell/theme/fixedcolors.h"

namespace halvo {

SlabCard SlabCard::of(const SlabTable &table, int k)
{
    SlabCard card;
    card.index = k;
    card.title = QStringLiteral("Slab %1").arg(k + 1);
    card.nameText = table.text(k, SlabField::Name);
    card.fromText = table.text(k, SlabField::From);
    card.toText = table.text(k, SlabField::To);
    card.feeText = table.text(k, SlabField::Fee);
    card.active = table.isActive(k);
    // The badge tells the state and the toggle the action, so their colours are opposite: an
    // active slab has a green "Active" badge and a red "Deactivate".
    card.badgeText = card.active ? QStringLiteral("Active") : QStringLiteral("Inactive");
    card.badgeColor = card.active ? FixedColors::green : FixedColors::red;
    card.changed = table.isChanged(k);
    card.toggleText = card.active ? QStringLiteral("Deactivate") : QStringLiteral("Activate");
    card.toggleColor = card.active ? FixedColors::red : FixedColors::green;
    // Depends on the table's size, so going from two slabs to one turns it off on the remaining
    // card too.
    card.canRemove = table.canRemove();
    card.removeColor = FixedColors::red;
    return card;
}

namespace {

// The table's cards, each known by its place.
std::pair<QVariantList, QVariantList> cardsOf(const SlabTable &table)
{
    QVariantList cards;
    QVariantList places;
    for (int k = 0; k < table.count(); ++k) {
        cards.append(QVariant::fromValue(SlabCard::of(table, k)));
        places.append(k);
    }
    return {cards, places};
}

} // namespace

void SlabCardsModel::update(const SlabTable &table)
{
    const auto [cards, places] = cardsOf(table);
    ValueRowsModel::update(cards, places);
}

void SlabCardsModel::rebuild(const SlabTable &table)
{
    const auto [cards, places] = cardsOf(table);
    reset(cards, places);
}

} // namespace halvo
