/*
 * Answers three questions about a workflow event from fixed tables: which path segment it uses,
 * whether it goes straight there, and whether it needs remarks. pathFor and isSimple read the same
 * hash table, so an event added there also becomes simple unless it is listed among the
 * exceptions. An unknown or empty name gets the generic segment, is not simple and requires no
 * remarks.
 */
#include "backend/api/ordereventendpoint.h"

#include <QHash>
#include <QSet>

namespace halvo {

namespace {

const QHash<QString, QString> &segments()
{
    // Built on the first call and shared afterwards. Two events may have the same segment, as
    // RESCHEDULE_CONFIRM and RESCHEDULED do, so a segment cannot be turned back into its event.
    static const QHash<QString, QString> table = {
        {QStringLiteral("PROVIDER_CONFIRM"), QStringLiteral("confirm")},
        {QStringLiteral("PROVIDER_REJECT"), QStringLiteral("reject")},
        {QStringLiteral("RESUBMIT_ORDER"), QStringLiteral("resubmit")},
        {QStringLiteral("SCHEDULED"), QStringLiteral("schedule")},
        {QStringLiteral("RESCHEDULE_CONFIRM"), QStringLiteral("reschedule")},
        {QStringLiteral("RESCHEDULED"), QStringLiteral("reschedule")},
        {QStringLiteral("ASSIGN_AGENT"), QStringLiteral("assign-agent")},
        {QStringLiteral("UNASSIGN_AGENT"), QStringLiteral("unassign-agent")},
        {QStringLiteral("AGENT_EN_ROUTE"), QStringLiteral("en-route")},
        {QStringLiteral("LOCATION_REACHED"), QStringLiteral("arrived")},
        {QStringLiteral("START_SERVICE"), QStringLiteral("start")},
        {QStringLiteral("COMPLETE_SERVICE"), QStringLiteral("complete")},
        {QStringLiteral("FAIL_ATTEMPT"), QStringLiteral("fail-attempt")},
        {QStringLiteral("NO_SHOW"), QStringLiteral("no-show")},
        {QStringLiteral("RECEIVE_SAMPLE"), QStringLiteral("receive-sample")},
        {QStringLiteral("REJECT_SAMPLE"), QStringLiteral("reject-sample")},
        {QStringLiteral("START_PROCESSING"), QStringLiteral("start-processing")},
        {QStringLiteral("COMPLETE_PROCESSING"), QStringLiteral("complete-processing")},
        {QStringLiteral("GENERATE_REPORT"), QStringLiteral("report")},
        {QStringLiteral("GENERATE_PARTIAL_REPORT"), QStringLiteral("partial-report")},
        {QStringLiteral("DELIVER_REPORT"), QStringLiteral("deliver-report")},
        {QStringLiteral("DELIVER_PARTIAL_REPORT"), QStringLiteral("deliver-partial")},
        {QStringLiteral("ON_HOLD"), QStringLiteral("hold")},
        {QStringLiteral("RESUME"), QStringLiteral("resume")},
        {QStringLiteral("CANCEL"), QStringLiteral("cancel")},
    };
    return table;
}

} // namespace

QString OrderEventEndpoint::pathFor(const QString &event)
{
    // "CANCEL" gives "cancel", but "Cancel" is not a key and falls back to "transition".
    return segments().value(event, QStringLiteral("transition"));
}

bool OrderEventEndpoint::isSimple(const QString &event)
{
    // RESCHEDULE_CONFIRM is held back here although RESCHEDULED, which has the same segment, stays
    // simple.
    static const QSet<QString> needForm
        = {QStringLiteral("COMPLETE_SERVICE"), QStringLiteral("GENERATE_REPORT"),
            QStringLiteral("GENERATE_PARTIAL_REPORT"), QStringLiteral("RESCHEDULE_CONFIRM")};
    // Both tests are needed: the exception set alone would let an unlisted event pass as simple.
    return segments().contains(event) && !needForm.contains(event);
}

bool OrderEventEndpoint::alwaysRequiresRemarks(const QString &event)
{
    // Independent of isSimple: the six events here are simple as well, so a caller that sends
    // simple events directly still has to ask this question first.
    static const QSet<QString> events
        = {QStringLiteral("PROVIDER_REJECT"), QStringLiteral("REJECT_SAMPLE"), QStringLiteral("FAIL_ATTEMPT"),
            QStringLiteral("NO_SHOW"), QStringLiteral("ON_HOLD"), QStringLiteral("CANCEL")};
    return events.contains(event);
}

} // namespace halvo
