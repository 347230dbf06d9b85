#pragma once

#include <QString>

namespace halvo {

// Which path segment of the lab order service carries each workflow event, which events go
// straight to that segment, and which always need remarks. Event names compare exactly.
class OrderEventEndpoint {
public:
    // The event's segment; "transition" for an event the table lacks.
    static QString pathFor(const QString &event);
    // True for a listed event other than the four that need a form or the generic transition
    // (complete service, full and partial report, reschedule confirmation).
    static bool isSimple(const QString &event);
    static bool alwaysRequiresRemarks(const QString &event);
};

} // namespace halvo
