/*
 * Sends each note out through one shared object, made on first use.
 */
#include "shell/common/changenotes.h"

#include <QCoreApplication>

namespace halvo {

ChangeNotes *ChangeNotes::instance()
{
    static QPointer<ChangeNotes> notes;
    // The QPointer turns null when the application deletes its child, so a stale pointer is not
    // returned.
    if (!notes)
        notes = new ChangeNotes(QCoreApplication::instance());
    return notes;
}

void ChangeNotes::publish(Kind kind, const QString &id, const QVariant &record, QObject *source)
{
    emit instance()->changed(ChangeNote{kind, id, record, source});
}

} // namespace halvo
