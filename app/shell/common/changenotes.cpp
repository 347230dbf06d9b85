#include "shell/common/changenotes.h"

#include <QCoreApplication>

namespace halvo {

ChangeNotes *ChangeNotes::instance()
{
    static QPointer<ChangeNotes> notes;
    if (!notes)
        notes = new ChangeNotes(QCoreApplication::instance());
    return notes;
}

void ChangeNotes::publish(Kind kind, const QString &id, const QVariant &record, QObject *source)
{
    ChangeNotes *notes = instance();
    const ChangeNote note{kind, id, record, source};
    switch (kind) {
    case Kind::Order:
        emit notes->orderChanged(note);
        break;
    case Kind::Lab:
        emit notes->labChanged(note);
        break;
    case Kind::LabTest:
        emit notes->labTestChanged(note);
        break;
    case Kind::Settlement:
        emit notes->settlementChanged(note);
        break;
    case Kind::Visit:
        emit notes->visitChanged(note);
        break;
    }
    emit notes->changed(note);
}

} // namespace halvo
