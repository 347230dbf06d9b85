#pragma once

// The service-level status of one order: its summary counters and the SLA timers, running and
// finished. Every field is optional; status and severity stay plain texts.

#include "domain/recordkit.h"

namespace halvo {

struct SLAInstanceFields {
    std::optional<QString> id;
    std::optional<QString> slaName;
    std::optional<QString> slaKey;
    std::optional<QString> fromStage;
    std::optional<QString> toStage;
    std::optional<DateTime> stageEnteredAt;
    std::optional<DateTime> expectedCompletionTime;
    std::optional<DateTime> actualCompletionTime;
    std::optional<DateTime> breachedAt;
    std::optional<qint64> targetDurationMinutes;
    std::optional<qint64> actualDurationMinutes;
    std::optional<qint64> exceededDurationMinutes;
    std::optional<QString> status; // "ACHIEVED" and "BREACHED" are finished; anything else runs
    std::optional<QString> breachSeverity; // "CRITICAL", "HIGH", "MEDIUM" or "LOW"
    std::optional<QString> breachReason;
    std::optional<QString> serviceType;
    std::optional<QString> department;
    std::optional<qint64> progressPercentage;
    std::optional<qint64> remainingTimeMinutes; // negative once overdue
};

// One SLA timer: the time from one workflow stage to another against a target.
class SLAInstance final : public Record<SLAInstance, SLAInstanceFields> {
public:
    using Record::Record;
};

struct SLASummaryFields {
    std::optional<qint64> activeSlaCount;
    std::optional<qint64> achievedSlaCount;
    std::optional<qint64> breachedSlaCount;
    std::optional<double> complianceRate; // percent
    std::optional<SLAInstance> currentStageSla;
    std::optional<bool> nearBreach;
    std::optional<qint64> nearBreachMinutesRemaining;
};

// The counters of an order's SLAs.
class SLASummary final : public Record<SLASummary, SLASummaryFields> {
public:
    using Record::Record;
};

struct SLAStatusFields {
    std::optional<QString> orderId;
    std::optional<bool> slaBreached;
    std::optional<QString> slaBreachReason;
    std::optional<DateTime> lastSlaCheckAt;
    std::optional<SLASummary> summary;
    std::optional<List<SLAInstance>> activeSlas; // null when absent; [] stays an empty list
    std::optional<List<SLAInstance>> slaHistory;
};

// The service-level status of one order.
class SLAStatus final : public Record<SLAStatus, SLAStatusFields> {
public:
    using Record::Record;
};

} // namespace halvo
