#pragma once

// The dispute form of an order: a subject (5 characters or more, trimmed) and a description (10 or
// more), raised as a support ticket {"subject", "description", "channel": "Provider App"} followed
// by the entries of the opening action's payload. Once the ticket is created the sheet shows its id ("N/A"
// without one); a failure shows "Failed to raise ticket" and keeps what was typed. The view closes itself on
// `closeRequested`; an answer that arrives after `close()` is dropped.

#include "domain/jsonvalues.h"
#include "orders/sheets/ordersheetstate.h"

#include <QCoro/QCoroTask>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace halvo {

class SupportApi;

class RaiseDisputeBottomSheetState : public halvo::OrderSheetState {
    Q_OBJECT
    QML_ELEMENT
    // The action's payload: a JsonObject (or an optional one); anything else is none.
    Q_PROPERTY(QVariant payload READ payloadValue WRITE setPayloadValue NOTIFY payloadChanged FINAL)
    Q_PROPERTY(QString subject READ subject WRITE setSubject NOTIFY subjectChanged FINAL)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged FINAL)
    // Each field's message from the last submit, until it is edited.
    Q_PROPERTY(QString subjectError READ subjectError NOTIFY errorsChanged FINAL)
    Q_PROPERTY(QString descriptionError READ descriptionError NOTIFY errorsChanged FINAL)
    Q_PROPERTY(bool submitted READ submitted NOTIFY stateChanged FINAL)
    // The created ticket's id, "N/A" when the answer held none.
    Q_PROPERTY(QString ticketId READ ticketId NOTIFY stateChanged FINAL)

public:
    explicit RaiseDisputeBottomSheetState(QObject *parent = nullptr);
    ~RaiseDisputeBottomSheetState() override;

    std::optional<JsonObject> payload() const { return m_payload; }
    void setPayload(std::optional<JsonObject> payload);
    QVariant payloadValue() const;
    void setPayloadValue(const QVariant &value);
    QString subject() const { return m_subject; }
    void setSubject(const QString &subject);
    QString description() const { return m_description; }
    void setDescription(const QString &description);
    QString subjectError() const { return m_subjectError; }
    QString descriptionError() const { return m_descriptionError; }
    bool submitted() const { return m_submitted; }
    QString ticketId() const { return m_ticketId; }

    static constexpr int kSubjectMinimum = 5;
    static constexpr int kDescriptionMinimum = 10;
    // A field's message for its trimmed text; empty when it passes.
    static QString subjectRule(const QString &subject);
    static QString descriptionRule(const QString &description);
    // Both fields at once; false when either fails its rule.
    bool validate();
    // The ticket as it is sent.
    JsonObject ticket() const;
    Q_INVOKABLE void submit() { _submitTicket(); }
    QCoro::Task<> submitTicket();

signals:
    void payloadChanged();
    void subjectChanged();
    void descriptionChanged();
    void errorsChanged();
    void stateChanged();

private:
    std::optional<JsonObject> m_payload;
    // The sheet's own client, kept for its life; none when the backend address is not set.
    std::unique_ptr<SupportApi> m_api;
    QString m_subject;
    QString m_description;
    QString m_subjectError;
    QString m_descriptionError;
    bool m_submitted = false;
    QString m_ticketId;

    QCoro::Task<> _submitTicket();
};

} // namespace halvo
