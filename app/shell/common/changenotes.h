#pragma once

// The notes of the writes the console makes, each naming the kind of record. A state that wrote a
// record publishes a note with the record's id, and with the record as written when it holds it;
// the screens that show records of that kind hear of it and bring what they hold up to date (the
// screen kit's followChanges, screenstate.h):
//
//   ChangeNotes::publish(ChangeNotes::Kind::Lab, labId, QVariant::fromValue(lab), this);
//
//   connect(ChangeNotes::instance(), &ChangeNotes::changed, this, [](const ChangeNote &note) { ... });
//
// A writer hears nothing of its own notes (`source`).

#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace halvo {

struct ChangeNote;

class ChangeNotes : public QObject {
    Q_OBJECT

public:
    // The kinds of record a write changes: an order, a lab, a lab's test, a settlement, a visit
    // (an order's collection or service at the patient's place).
    enum class Kind { Order, Lab, LabTest, Settlement, Visit };
    Q_ENUM(Kind)

    // The application's notes.
    static ChangeNotes *instance();
    // A write changed the record of this kind and id; `record` is the record as written (empty
    // when the writer does not hold it), `source` the writer.
    static void publish(Kind kind, const QString &id, const QVariant &record = {}, QObject *source = nullptr);

signals:
    // Every note, whatever its kind.
    void changed(const halvo::ChangeNote &note);

private:
    using QObject::QObject;
};

// One write: what changed, the record as written (or none), and who wrote it.
struct ChangeNote {
    ChangeNotes::Kind kind = ChangeNotes::Kind::Order;
    QString id;
    QVariant record;
    QPointer<QObject> source;
};

} // namespace halvo

Q_DECLARE_METATYPE(halvo::ChangeNote)
