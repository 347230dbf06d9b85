#pragma once

// The order's internal note, which only the provider's staff see: the field starts with the
// current note and the whole trimmed text replaces it through the order service's
// "internal-note". The order of the answer goes out through `succeeded`; the view closes itself
// on it and on `closeRequested`. An answer that arrives after `close()` is dropped.

#include "orders/orderrecord.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace halvo {

class InternalNoteBottomSheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Setting the order fills the note with the order's internal note.
    Q_PROPERTY(halvo::OrderRecord order READ order WRITE setOrder NOTIFY orderChanged)
    // The sheet's view: the context of its toasts.
    Q_PROPERTY(QObject *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY noteChanged)
    // "Required" after a submit with a blank note, until the note is edited.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

public:
    explicit InternalNoteBottomSheetState(QObject *parent = nullptr);

    OrderRecord order() const { return m_order; }
    void setOrder(const OrderRecord &order);
    QObject *view() const { return m_view; }
    void setView(QObject *view);
    QString note() const { return m_note; }
    void setNote(const QString &note);
    QString error() const { return m_error; }
    bool saving() const { return m_saving; }

    // Fills `error`; false when the trimmed note is empty.
    bool validate();
    Q_INVOKABLE void submit() { _submit(); }
    QCoro::Task<> _submit();
    // The close button: always works; a running request's answer is then dropped.
    Q_INVOKABLE void close();

signals:
    void orderChanged();
    void viewChanged();
    void noteChanged();
    void errorChanged();
    void savingChanged();
    // The note was saved: the order of the answer (empty when it carried none).
    void succeeded(const halvo::OrderRecord &order);
    void closeRequested();
    // Every toast the sheet shows.
    void notified(const QString &message, const QString &type);

private:
    void setError(const QString &error);
    void setSaving(bool saving);
    void toast(const QString &message, const QString &type);

    OrderRecord m_order;
    QPointer<QObject> m_view;
    QString m_note;
    QString m_error;
    bool m_saving = false;
    bool m_closed = false;
};

} // namespace halvo
