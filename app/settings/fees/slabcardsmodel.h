#pragma once

// The slab cards of a fee panel for its view: one row (role "card") per slab. A change of a card
// updates its row in place, so the fields being typed in keep their focus and cursor; a load,
// an addition, a removal or a new order rebuilds the rows.

#include "shell/common/valuerowsmodel.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace halvo {

class SlabTable;

// One slab's card (QML: slabCard).
struct SlabCard {
    Q_GADGET
    QML_VALUE_TYPE(slabCard)
    Q_PROPERTY(int index MEMBER index FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString nameText MEMBER nameText FINAL)
    Q_PROPERTY(QString fromText MEMBER fromText FINAL)
    Q_PROPERTY(QString toText MEMBER toText FINAL)
    Q_PROPERTY(QString feeText MEMBER feeText FINAL)
    Q_PROPERTY(bool active MEMBER active FINAL)
    Q_PROPERTY(QString badgeText MEMBER badgeText FINAL)
    Q_PROPERTY(QColor badgeColor MEMBER badgeColor FINAL)
    // Drawn with the wide primary frame.
    Q_PROPERTY(bool changed MEMBER changed FINAL)
    Q_PROPERTY(QString toggleText MEMBER toggleText FINAL)
    Q_PROPERTY(QColor toggleColor MEMBER toggleColor FINAL)
    Q_PROPERTY(bool canRemove MEMBER canRemove FINAL)
    Q_PROPERTY(QColor removeColor MEMBER removeColor FINAL)

public:
    int index = 0;
    QString title;
    QString nameText;
    QString fromText;
    QString toText;
    QString feeText;
    bool active = false;
    QString badgeText;
    QColor badgeColor;
    bool changed = false;
    QString toggleText;
    QColor toggleColor;
    bool canRemove = false;
    QColor removeColor;

    // Card k of the table.
    static SlabCard of(const SlabTable &table, int k);

    bool operator==(const SlabCard &) const = default;
};

class SlabCardsModel : public ValueRowsModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The cards of a fee panel's state")

public:
    explicit SlabCardsModel(QObject *parent = nullptr)
        : ValueRowsModel("card", parent)
    {
    }

    QList<SlabCard> cards() const { return valuesAs<SlabCard>(); }
    // The cards of the table: rows that differ are updated in place.
    void update(const SlabTable &table);
    // The cards of the table, every row made again.
    void rebuild(const SlabTable &table);
};

} // namespace halvo
