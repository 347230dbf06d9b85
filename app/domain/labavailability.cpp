/*
 * Reads a lab's availability and builds the request that changes it. The two status fields go
 * through readers of their own, which accept unknown texts but reject values that are not text.
 * The end of an unavailability stays text in the record and is parsed only when asked for.
 */
#include "domain/labavailability.h"
#include "domain/recordimpl.h"

namespace halvo {

namespace {

// Any text reads: one that names no status gives ACCEPTING_ORDERS.
EOperationalStatus statusFromText(const Json &value, const char *key)
{
    if (!value.is_string())
        kit::throwType(kit::Where{key}, "a string", value);
    return EOperationalStatusExt::fromJson(QString::fromStdString(value.get<std::string>()));
}

// The current status is required, so null is reported as missing instead of falling back to
// ACCEPTING_ORDERS as an unknown text does.
EOperationalStatus readCurrentStatus(const Json &value)
{
    if (value.is_null())
        kit::throwMissing(kit::Where{"currentStatus"});
    return statusFromText(value, "currentStatus");
}

// Null gives no value, which keeps an absent base status apart from one whose text is unknown.
std::optional<EOperationalStatus> readBaseStatus(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    return statusFromText(value, "baseStatus");
}

} // namespace

// isOverrideActive is the one field here whose key differs from its name, and the one that falls
// back to its default, false.
HALVO_RECORD(LabAvailabilityResponse, field("labId", &F::labId), field("labName", &F::labName),
    field("labLogo", &F::labLogo), field("labPhone", &F::labPhone), field("labEmail", &F::labEmail),
    field("currentStatus", &F::currentStatus).readWith(&readCurrentStatus),
    field("currentStatusDescription", &F::currentStatusDescription),
    field("temporaryUnavailableUntil", &F::temporaryUnavailableUntil),
    field("statusReason", &F::statusReason), field("acceptingOrders", &F::acceptingOrders),
    field("nextAvailableTime", &F::nextAvailableTime),
    field("nextAvailableDateTime", &F::nextAvailableDateTime),
    field("statusLastUpdatedAt", &F::statusLastUpdatedAt), field("lastUpdatedBy", &F::lastUpdatedBy),
    field("statusMessage", &F::statusMessage), field("autoRevertScheduled", &F::autoRevertScheduled),
    field("isOverrideActive", &F::isOverrideActive).key("overrideActive").orDefault(),
    field("baseStatus", &F::baseStatus).readWith(&readBaseStatus))

HALVO_RECORD(LabAvailabilityUpdateRequest, field("labId", &F::labId), field("status", &F::status),
    field("unavailableUntil", &F::unavailableUntil), field("reason", &F::reason),
    field("durationPreset", &F::durationPreset), field("forceOverride", &F::forceOverride))

std::optional<DateTime> LabAvailabilityResponse::temporaryUntilDateTime() const
{
    if (!d.temporaryUnavailableUntil)
        return std::nullopt;
    return DateTime::parse(*d.temporaryUnavailableUntil);
}

// Tests only that the end text is present. It can be true while temporaryUntilDateTime() gives no
// value because the text does not parse, so callers still have to check that result.
bool LabAvailabilityResponse::hasTemporaryEndTimer() const
{
    return d.currentStatus == EOperationalStatus::TEMPORARILY_UNAVAILABLE
        && d.temporaryUnavailableUntil.has_value();
}

// Without `until`, unavailableUntil stays empty. The status, preset and end are passed on as
// given, with no check of one against another.
LabAvailabilityUpdateRequest LabAvailabilityUpdateRequest::create(QString labId, EOperationalStatus status,
    std::optional<QString> reason, std::optional<DurationPreset> durationPreset,
    std::optional<DateTime> until)
{
    return LabAvailabilityUpdateRequest({
        .labId = std::move(labId),
        .status = status,
        .unavailableUntil = until ? std::optional<QString>(until->toIso8601()) : std::nullopt,
        .reason = std::move(reason),
        .durationPreset = durationPreset,
        .forceOverride = true,
    });
}

} // namespace halvo
