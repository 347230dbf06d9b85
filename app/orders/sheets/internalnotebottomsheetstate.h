#pragma once

// The order's internal note, which only the provider's staff see: the field starts with the
// current note and the whole trimmed text replaces it through the order service's
// "internal-note". The order of the answer goes out through `succeeded`; the view closes itself
// on it and on `closeRequested`. An answer that arrives after `close()` is dropped.

#include "orders/orderrecord.h"
#include "orders/sheets/ordersheetstate.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

namespace halvo {

class InternalNoteBottomSheetState : public halvo::OrderSheetState {
    Q_OBJECT
    QML_ELEMENT
    // Setting the order fills the note with the order's internal note.
    Q_PROPERTY(halvo::OrderRecord order READ order WRITE setOrder NOTIFY orderChanged FINAL)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY noteChanged FINAL)
    // "Required" after a submit with a blank note, until the note is edited.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged FINAL)

public:
    explicit InternalNoteBottomSheetState(QObject *parent = nullptr);

    OrderRecord order() const { return m_order; }
    void setOrder(const OrderRecord &order);
    QString note() const { return m_note; }
    void setNote(const QString &note);
    QString error() const { return m_error; }

    // Fills `error`; false when the trimmed note is empty.
    bool validate();
    Q_INVOKABLE void submit() { _submit(); }
    QCoro::Task<> send();

signals:
    void orderChanged();
    void noteChanged();
    void errorChanged();

private:
    void setError(const QString &error);

    OrderRecord m_order;
    QString m_note;
    QString m_error;

    QCoro::Task<> _submit();
};

} // namespace halvo
