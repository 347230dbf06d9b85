#pragma once

// A lab's operational availability as the server reports it, and the body that changes it.

#include "domain/enums.h"
#include "domain/recordkit.h"

namespace halvo {

struct LabAvailabilityResponseFields {
    QString labId;
    QString labName;
    std::optional<QString> labLogo;
    std::optional<QString> labPhone;
    std::optional<QString> labEmail;
    EOperationalStatus currentStatus = EOperationalStatus::ACCEPTING_ORDERS;
    std::optional<QString> currentStatusDescription;
    std::optional<QString> temporaryUnavailableUntil;
    std::optional<QString> statusReason;
    bool acceptingOrders = false;
    std::optional<QString> nextAvailableTime;
    std::optional<QString> nextAvailableDateTime;
    std::optional<QString> statusLastUpdatedAt;
    std::optional<QString> lastUpdatedBy;
    std::optional<QString> statusMessage;
    bool autoRevertScheduled = false;
    bool isOverrideActive = false; // key "overrideActive"
    std::optional<EOperationalStatus> baseStatus;
};

// Status texts that name no status read as ACCEPTING_ORDERS instead of failing.
class LabAvailabilityResponse final : public Record<LabAvailabilityResponse, LabAvailabilityResponseFields> {
public:
    using Record::Record;

    // temporaryUnavailableUntil as a date-time; no value when absent or not parsable.
    std::optional<DateTime> temporaryUntilDateTime() const;
    // A temporary unavailability with a known end.
    bool hasTemporaryEndTimer() const;
};

struct LabAvailabilityUpdateRequestFields {
    QString labId;
    EOperationalStatus status = EOperationalStatus::ACCEPTING_ORDERS;
    std::optional<QString> unavailableUntil;
    std::optional<QString> reason;
    std::optional<DurationPreset> durationPreset;
    bool forceOverride = true;
};

// Only ever written: no reader.
class LabAvailabilityUpdateRequest final
    : public Record<LabAvailabilityUpdateRequest, LabAvailabilityUpdateRequestFields> {
    friend class Record<LabAvailabilityUpdateRequest, LabAvailabilityUpdateRequestFields>;
    using Record::fromJson;
    using Record::reader;

public:
    using Record::Record;

    // The dialog's request: `until` goes out as its ISO 8601 text, and the override is forced.
    static LabAvailabilityUpdateRequest create(QString labId, EOperationalStatus status,
        std::optional<QString> reason = std::nullopt,
        std::optional<DurationPreset> durationPreset = std::nullopt,
        std::optional<DateTime> until = std::nullopt);
};

extern template class Record<LabAvailabilityResponse, LabAvailabilityResponse::Fields>;
extern template class Record<LabAvailabilityUpdateRequest, LabAvailabilityUpdateRequest::Fields>;

} // namespace halvo
