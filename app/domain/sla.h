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
    const std::optional<QString> &id() const { return d.id; }
    const std::optional<QString> &slaName() const { return d.slaName; }
    const std::optional<QString> &slaKey() const { return d.slaKey; }
    const std::optional<QString> &fromStage() const { return d.fromStage; }
    const std::optional<QString> &toStage() const { return d.toStage; }
    const std::optional<DateTime> &stageEnteredAt() const { return d.stageEnteredAt; }
    const std::optional<DateTime> &expectedCompletionTime() const { return d.expectedCompletionTime; }
    const std::optional<DateTime> &actualCompletionTime() const { return d.actualCompletionTime; }
    const std::optional<DateTime> &breachedAt() const { return d.breachedAt; }
    std::optional<qint64> targetDurationMinutes() const { return d.targetDurationMinutes; }
    std::optional<qint64> actualDurationMinutes() const { return d.actualDurationMinutes; }
    std::optional<qint64> exceededDurationMinutes() const { return d.exceededDurationMinutes; }
    const std::optional<QString> &status() const { return d.status; }
    const std::optional<QString> &breachSeverity() const { return d.breachSeverity; }
    const std::optional<QString> &breachReason() const { return d.breachReason; }
    const std::optional<QString> &serviceType() const { return d.serviceType; }
    const std::optional<QString> &department() const { return d.department; }
    std::optional<qint64> progressPercentage() const { return d.progressPercentage; }
    std::optional<qint64> remainingTimeMinutes() const { return d.remainingTimeMinutes; }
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
    std::optional<qint64> activeSlaCount() const { return d.activeSlaCount; }
    std::optional<qint64> achievedSlaCount() const { return d.achievedSlaCount; }
    std::optional<qint64> breachedSlaCount() const { return d.breachedSlaCount; }
    std::optional<double> complianceRate() const { return d.complianceRate; }
    const std::optional<SLAInstance> &currentStageSla() const { return d.currentStageSla; }
    std::optional<bool> nearBreach() const { return d.nearBreach; }
    std::optional<qint64> nearBreachMinutesRemaining() const { return d.nearBreachMinutesRemaining; }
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
    const std::optional<QString> &orderId() const { return d.orderId; }
    std::optional<bool> slaBreached() const { return d.slaBreached; }
    const std::optional<QString> &slaBreachReason() const { return d.slaBreachReason; }
    const std::optional<DateTime> &lastSlaCheckAt() const { return d.lastSlaCheckAt; }
    const std::optional<SLASummary> &summary() const { return d.summary; }
    const std::optional<List<SLAInstance>> &activeSlas() const { return d.activeSlas; }
    const std::optional<List<SLAInstance>> &slaHistory() const { return d.slaHistory; }
};

} // namespace halvo
