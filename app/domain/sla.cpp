/*
 * Binds the JSON keys of an order's service-level status to its fields. SLAStatus is the outer
 * record: it holds an optional SLASummary and two optional lists of SLAInstance, and the summary
 * can carry one more SLAInstance as currentStageSla. No entry uses orDefault(), because every
 * member is optional and a missing value has to stay apart from 0 or false.
 */
#include "domain/sla.h"

#include "domain/recordimpl.h"

namespace halvo {

// The points in time are DateTime values, while the durations are whole minutes in qint64.
HALVO_RECORD(SLAInstance, field("id", &F::id), field("slaName", &F::slaName), field("slaKey", &F::slaKey),
    field("fromStage", &F::fromStage), field("toStage", &F::toStage),
    field("stageEnteredAt", &F::stageEnteredAt), field("expectedCompletionTime", &F::expectedCompletionTime),
    field("actualCompletionTime", &F::actualCompletionTime), field("breachedAt", &F::breachedAt),
    field("targetDurationMinutes", &F::targetDurationMinutes),
    field("actualDurationMinutes", &F::actualDurationMinutes),
    field("exceededDurationMinutes", &F::exceededDurationMinutes), field("status", &F::status),
    field("breachSeverity", &F::breachSeverity), field("breachReason", &F::breachReason),
    field("serviceType", &F::serviceType), field("department", &F::department),
    field("progressPercentage", &F::progressPercentage),
    field("remainingTimeMinutes", &F::remainingTimeMinutes))

HALVO_RECORD(SLASummary, field("activeSlaCount", &F::activeSlaCount),
    field("achievedSlaCount", &F::achievedSlaCount), field("breachedSlaCount", &F::breachedSlaCount),
    field("complianceRate", &F::complianceRate), field("currentStageSla", &F::currentStageSla),
    field("nearBreach", &F::nearBreach), field("nearBreachMinutesRemaining", &F::nearBreachMinutesRemaining))

HALVO_RECORD(SLAStatus, field("orderId", &F::orderId), field("slaBreached", &F::slaBreached),
    field("slaBreachReason", &F::slaBreachReason), field("lastSlaCheckAt", &F::lastSlaCheckAt),
    field("summary", &F::summary), field("activeSlas", &F::activeSlas), field("slaHistory", &F::slaHistory))

} // namespace halvo
