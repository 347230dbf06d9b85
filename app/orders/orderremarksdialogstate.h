#pragma once

// The remarks dialog of an order event: "Confirm" closes it with the trimmed text, and only when
// some text is left; otherwise the dialog stays open.

#include "shell/feedback/presentationrequest.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace halvo {

class OrderRemarksDialogState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halvo::PresentationRequest *request READ request WRITE setRequest NOTIFY requestChanged)

public:
    using QObject::QObject;

    PresentationRequest *request() const { return m_request; }
    void setRequest(PresentationRequest *request);

    // True when the dialog closes with the text.
    Q_INVOKABLE bool confirm(const QString &text);
    Q_INVOKABLE void cancel();

signals:
    void requestChanged();

private:
    QPointer<PresentationRequest> m_request;
};

} // namespace halvo
