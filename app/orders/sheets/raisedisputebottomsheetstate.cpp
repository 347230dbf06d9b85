/*
 * Collects a subject and a description, checks them and creates a support ticket from them and an
 * optional payload. A submit validates, builds the ticket and sends it through the shared
 * submission. Success stores the ticket's id and blocks further submits, while a failure shows a
 * message and leaves the form ready for another try.
 */
#include "orders/sheets/raisedisputebottomsheetstate.h"

#include "backend/api/supportapi.h"
#include "orders/events/orderactionpayload.h"

#include <QDebug>

#include <nlohmann/json.hpp>

namespace halvo {

RaiseDisputeBottomSheetState::RaiseDisputeBottomSheetState(QObject *parent)
    : OrderSheetState(parent)
{
    // Passes busyChanged on as stateChanged, so listeners of the latter also follow the start and
    // end of a send.
    connect(
        this, &RaiseDisputeBottomSheetState::busyChanged, this, &RaiseDisputeBottomSheetState::stateChanged);
    // If the service cannot be built, m_api stays null and the sheet still opens; a submit then
    // ends in the usual failure message.
    try {
        m_api = std::make_unique<SupportApi>();
    } catch (const std::exception &e) {
        qWarning() << "The dispute sheet has no support service:" << e.what();
    }
}

// Defined where SupportApi is a complete type, which deleting it through the unique_ptr requires.
RaiseDisputeBottomSheetState::~RaiseDisputeBottomSheetState() = default;

void RaiseDisputeBottomSheetState::setPayload(std::optional<JsonObject> payload)
{
    m_payload = std::move(payload);
    emit payloadChanged();
}

QVariant RaiseDisputeBottomSheetState::payloadValue() const
{
    return OrderActionPayload::toVariant(m_payload);
}

void RaiseDisputeBottomSheetState::setPayloadValue(const QVariant &value)
{
    setPayload(OrderActionPayload::fromVariant(value));
}

void RaiseDisputeBottomSheetState::setSubject(const QString &subject)
{
    if (subject == m_subject)
        return;
    m_subject = subject;
    emit subjectChanged();
    // The first edit removes the error even if the new text still breaks the rule; validate checks
    // it again.
    if (!m_subjectError.isEmpty()) {
        m_subjectError.clear();
        emit errorsChanged();
    }
}

void RaiseDisputeBottomSheetState::setDescription(const QString &description)
{
    if (description == m_description)
        return;
    m_description = description;
    emit descriptionChanged();
    if (!m_descriptionError.isEmpty()) {
        m_descriptionError.clear();
        emit errorsChanged();
    }
}

QString RaiseDisputeBottomSheetState::subjectRule(const QString &subject)
{
    const QString text = subject.trimmed();
    if (text.isEmpty())
        return QStringLiteral("Please enter a subject");
    // The trimmed length counts: with a minimum of 5, " abcd " has 4 characters and is refused.
    // QString counts UTF-16 units, so an emoji outside the basic plane counts as two.
    if (text.size() < kSubjectMinimum)
        return QStringLiteral("Subject must be at least 5 characters");
    return {};
}

QString RaiseDisputeBottomSheetState::descriptionRule(const QString &description)
{
    const QString text = description.trimmed();
    if (text.isEmpty())
        return QStringLiteral("Please enter a description");
    if (text.size() < kDescriptionMinimum)
        return QStringLiteral("Description must be at least 10 characters");
    return {};
}

bool RaiseDisputeBottomSheetState::validate()
{
    // Both rules run before the result is formed, so both fields show their errors at once.
    m_subjectError = subjectRule(m_subject);
    m_descriptionError = descriptionRule(m_description);
    emit errorsChanged();
    return m_subjectError.isEmpty() && m_descriptionError.isEmpty();
}

JsonObject RaiseDisputeBottomSheetState::ticket() const
{
    Json body = Json::object();
    body["subject"] = m_subject.trimmed().toStdString();
    body["description"] = m_description.trimmed().toStdString();
    body["channel"] = "Provider App";
    // Payload entries are written last, so one named like a field above replaces it.
    if (m_payload)
        for (const auto &[key, value] : m_payload->json().items())
            body[key] = value;
    return JsonObject(std::move(body));
}

QCoro::Task<> RaiseDisputeBottomSheetState::_submitTicket()
{
    // m_submitted stays set after a success, so pressing again does not create a second ticket.
    if (busy() || m_submitted || closed())
        co_return;
    if (!validate())
        co_return;
    SupportApi *api = m_api.get();
    // Sends directly instead of through `post`, since the answer is a ticket and not an order. The
    // ticket is built now, so later edits do not reach it.
    auto sending = submission().send(
        this,
        [api, ticket = ticket()] {
            // Thrown inside the send so that a missing service reaches the failure handler below.
            if (!api)
                throw std::runtime_error("no support service");
            return api->createSupportTicket(ticket);
        },
        [](RaiseDisputeBottomSheetState &self, SupportTicketResponse created) {
            const std::optional<QString> id = created->id;
            // A ticket that comes back without an id still counts as raised and shows "N/A".
            self.m_ticketId = id && !id->isEmpty() ? *id : QStringLiteral("N/A");
            self.m_submitted = true;
            emit self.stateChanged();
        },
        [](RaiseDisputeBottomSheetState &self, const std::exception &e) {
            // The cause goes to the log only; the user sees a fixed text.
            qWarning() << "Raising the ticket failed:" << e.what();
            self.showMessage(QStringLiteral("Failed to raise ticket"), MessageKind::Error);
        });
    co_await std::move(sending);
}

QCoro::Task<> RaiseDisputeBottomSheetState::submitTicket()
{
    return _submitTicket();
}

} // namespace halvo
