#pragma once

// The ticket that the support service creates for a dispute raised about an order.

#include "domain/recordkit.h"

namespace halvo {

struct SupportTicketResponseFields {
    std::optional<QString> id;
    std::optional<QString> ticketNumber;
    std::optional<QString> subject;
    std::optional<QString> status;
    std::optional<QString> priority;
    std::optional<QString> departmentId;
    std::optional<QString> webUrl;
    std::optional<QString> createdTime;
    std::optional<QString> modifiedTime;
};

class SupportTicketResponse final : public Record<SupportTicketResponse, SupportTicketResponseFields> {
public:
    using Record::Record;
    const std::optional<QString> &id() const { return d.id; }
    const std::optional<QString> &ticketNumber() const { return d.ticketNumber; }
    const std::optional<QString> &subject() const { return d.subject; }
    const std::optional<QString> &status() const { return d.status; }
    const std::optional<QString> &priority() const { return d.priority; }
    const std::optional<QString> &departmentId() const { return d.departmentId; }
    const std::optional<QString> &webUrl() const { return d.webUrl; }
    const std::optional<QString> &createdTime() const { return d.createdTime; }
    const std::optional<QString> &modifiedTime() const { return d.modifiedTime; }
};

} // namespace halvo
