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
};

} // namespace halvo
