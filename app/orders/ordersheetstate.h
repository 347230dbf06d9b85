#pragma once

// What the order page's sheets share: the view (the context of their toasts), the submitting
// flag with one send at a time, closing, and the toasts. `post` sends a change of the order:
// its answer's toast, then `succeeded` with the order it carried, on which the view closes
// itself. An answer that arrives after `close()` is dropped.
//
//   class FooBottomSheetState : public halvo::OrderSheetState { ... };   // qualified, for QML's tools
//
//   co_await post([order] { return OrderSheets::call([order](LabOrderApi &api) { ... }); });

#include "orders/ordersheets.h"
#include "shell/common/submission.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace halvo {

class OrderSheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the order sheets' states")
    // The sheet's view: the context of its toasts.
    Q_PROPERTY(QObject *view READ view WRITE setView NOTIFY viewChanged FINAL)
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged FINAL)

public:
    explicit OrderSheetState(QObject *parent = nullptr);

    QObject *view() const { return m_view; }
    void setView(QObject *view);
    bool submitting() const { return m_submission.busy(); }

    // The close button and "Cancel": always work; a running request's answer is then dropped.
    Q_INVOKABLE void close();

signals:
    void viewChanged();
    void submittingChanged();
    // The change went through: the order of the answer (empty when it carried none).
    void succeeded(const halvo::OrderRecord &order);
    void closeRequested();
    // Every toast the sheet shows.
    void notified(const QString &message, const QString &type);

protected:
    bool closed() const { return m_submission.closed(); }
    void toast(const QString &message, const QString &type);
    QCoro::Task<> post(std::function<QCoro::Task<OrderSheets::Posted>()> start);

    Submission m_submission;

private:
    QPointer<QObject> m_view;
};

} // namespace halvo
