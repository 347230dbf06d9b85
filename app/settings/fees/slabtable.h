#pragma once

// The slab table of a fee panel as its view and its state see it, whatever the slab record: the
// texts of each card's four fields (what was typed, kept even when refused), the slab's flags,
// the changed slabs, and the edits. SlabTableEditor (slabtableeditor.h) is the one table; its
// rule set decides ranges, joins, names, numbers and messages.
//
//   SlabEditOutcome outcome = table.editNumber(k, SlabField::From, text);   // cut, kept, checked
//   if (!outcome.message.isEmpty()) show(outcome.message, outcome.accepted);
//   if (const std::optional<QString> problem = table.validate()) ...        // sorts the table first

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

namespace SlabFields {
Q_NAMESPACE
QML_NAMED_ELEMENT(SlabField)

// The four fields of a slab's card.
enum class SlabField { Name, From, To, Fee };
Q_ENUM_NS(SlabField)

} // namespace SlabFields

using SlabField = SlabFields::SlabField;

// What an edit of a card came to: taken or refused, and the message to show (none when empty).
struct SlabEditOutcome {
    bool accepted = false;
    QString message;

    bool operator==(const SlabEditOutcome &) const = default;
};

// The fixed texts of a fee panel and the messages its rule set gives.
struct SlabPanelTexts {
    Q_GADGET
    QML_VALUE_TYPE(slabPanelTexts)
    Q_PROPERTY(QString header MEMBER header CONSTANT FINAL)
    Q_PROPERTY(QString loading MEMBER loading CONSTANT FINAL)
    Q_PROPERTY(QString failedTitle MEMBER failedTitle CONSTANT FINAL)
    Q_PROPERTY(QString emptyTitle MEMBER emptyTitle CONSTANT FINAL)
    Q_PROPERTY(QString emptyHint MEMBER emptyHint CONSTANT FINAL)
    Q_PROPERTY(QString nameHint MEMBER nameHint CONSTANT FINAL)
    Q_PROPERTY(QString fromLabel MEMBER fromLabel CONSTANT FINAL)
    Q_PROPERTY(QString toLabel MEMBER toLabel CONSTANT FINAL)
    Q_PROPERTY(QString feeLabel MEMBER feeLabel CONSTANT FINAL)
    // Before the from and to texts ("₹ " or nothing); the fee always has "₹ ".
    Q_PROPERTY(QString rangePrefix MEMBER rangePrefix CONSTANT FINAL)

public:
    QString header;
    QString loading;
    QString failedTitle;
    QString emptyTitle;
    QString emptyHint;
    QString nameHint;
    QString fromLabel;
    QString toLabel;
    QString feeLabel;
    QString rangePrefix;

    // Messages.
    QString noSlabs;
    QString negativeFrom;
    QString toNotAboveFrom;
    QString fetchFailed; // followed by the failure's text
    QString updated; // after an accepted edit; empty for none
};

class SlabTable {
public:
    virtual ~SlabTable() = default;

    virtual const SlabPanelTexts &texts() const = 0;
    virtual int count() const = 0;
    virtual QString text(int k, SlabField field) const = 0;
    virtual bool isActive(int k) const = 0;
    // The slab's current name is among the changed slabs' names.
    virtual bool isChanged(int k) const = 0;
    virtual int changedCount() const = 0;
    // Removing takes at least two slabs.
    bool canRemove() const { return count() >= 2; }

    // Typing a name changes only the text; submitting it runs the edit check.
    virtual void setNameText(int k, const QString &text) = 0;
    // A number field's text: cut by the decimal filter, kept, then the edit check.
    virtual SlabEditOutcome editNumber(int k, SlabField field, const QString &text) = 0;
    // The edit check of card k over its four texts; the slab changes only when it passes.
    virtual SlabEditOutcome updateSlab(int k) = 0;
    virtual void addSlab() = 0;
    virtual void toggleActive(int k) = 0;
    virtual void removeSlab(int k) = 0;
    // Sorts the table (texts with it) and checks it is one unbroken run: the problem's message,
    // or none.
    virtual std::optional<QString> validate() = 0;
    // Sorts by the lower bound, texts with their slabs; true when the order changed.
    virtual bool sort() = 0;
    virtual void clearChanged() = 0;
};

} // namespace halvo
