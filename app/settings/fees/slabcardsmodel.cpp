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
    card.badgeText = card.active ? QStringLiteral("Active") : QStringLiteral("Inactive");
    card.badgeColor = card.active ? FixedColors::green : FixedColors::red;
    card.changed = table.isChanged(k);
    card.toggleText = card.active ? QStringLiteral("Deactivate") : QStringLiteral("Activate");
    card.toggleColor = card.active ? FixedColors::red : FixedColors::green;
    card.canRemove = table.canRemove();
    card.removeColor = FixedColors::red;
    return card;
}

int SlabCardsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant SlabCardsModel::data(const QModelIndex &index, int role) const
{
    if (role != CardRole || !index.isValid() || index.row() >= count())
        return {};
    return QVariant::fromValue(m_cards.at(index.row()));
}

QHash<int, QByteArray> SlabCardsModel::roleNames() const
{
    return {{CardRole, "card"}};
}

void SlabCardsModel::update(const SlabTable &table)
{
    if (table.count() != count()) {
        rebuild(table);
        return;
    }
    for (int k = 0; k < count(); ++k) {
        const SlabCard card = SlabCard::of(table, k);
        if (card == m_cards.at(k))
            continue;
        m_cards[k] = card;
        emit dataChanged(index(k), index(k), {CardRole});
    }
}

void SlabCardsModel::rebuild(const SlabTable &table)
{
    const int before = count();
    beginResetModel();
    m_cards.clear();
    for (int k = 0; k < table.count(); ++k)
        m_cards.append(SlabCard::of(table, k));
    endResetModel();
    if (count() != before)
        emit countChanged();
}

} // namespace halvo
