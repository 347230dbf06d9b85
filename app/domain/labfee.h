#pragma once

// A lab's extra fees on home services: slabs by cart value and by distance.

#include "domain/recordkit.h"

namespace halvo {

struct LabCartValueFeeFields {
    std::optional<QString> id;
    std::optional<QString> labId;
    QString slabName;
    double fromAmount = 0;
    double toAmount = 0;
    double fee = 0;
    std::optional<qint64> priority;
    bool active = true;
    std::optional<QString> serviceType;
};

// What a fee panel changes in a slab; id, labId and serviceType stay.
struct LabCartValueFeeChanges {
    Change<QString> slabName;
    Change<double> fromAmount;
    Change<double> toAmount;
    Change<double> fee;
    Change<std::optional<qint64>> priority;
    Change<bool> active;
};

class LabCartValueFee final : public Record<LabCartValueFee, LabCartValueFeeFields> {
public:
    using Record::Record;
    const std::optional<QString> &id() const { return d.id; }
    const std::optional<QString> &labId() const { return d.labId; }
    const QString &slabName() const { return d.slabName; }
    double fromAmount() const { return d.fromAmount; }
    double toAmount() const { return d.toAmount; }
    double fee() const { return d.fee; }
    const std::optional<qint64> &priority() const { return d.priority; }
    bool active() const { return d.active; }
    const std::optional<QString> &serviceType() const { return d.serviceType; }

    LabCartValueFee copyWith(const LabCartValueFeeChanges &c) const;
};

struct LabDistanceSlabFields {
    std::optional<QString> id;
    std::optional<QString> labId;
    QString slabName;
    double fromDistance = 0;
    double toDistance = 0;
    double fee = 0;
    std::optional<qint64> priority;
    bool active = true;
};

// What a fee panel changes in a slab; id and labId stay.
struct LabDistanceSlabChanges {
    Change<QString> slabName;
    Change<double> fromDistance;
    Change<double> toDistance;
    Change<double> fee;
    Change<std::optional<qint64>> priority;
    Change<bool> active;
};

class LabDistanceSlab final : public Record<LabDistanceSlab, LabDistanceSlabFields> {
public:
    using Record::Record;
    const std::optional<QString> &id() const { return d.id; }
    const std::optional<QString> &labId() const { return d.labId; }
    const QString &slabName() const { return d.slabName; }
    double fromDistance() const { return d.fromDistance; }
    double toDistance() const { return d.toDistance; }
    double fee() const { return d.fee; }
    const std::optional<qint64> &priority() const { return d.priority; }
    bool active() const { return d.active; }

    LabDistanceSlab copyWith(const LabDistanceSlabChanges &c) const;
};

struct LabDistanceFeeUpdateRequestFields {
    List<LabDistanceSlab> slabs;
};

// The body that replaces all distance slabs of a lab. Only ever written: no reader.
class LabDistanceFeeUpdateRequest final
    : public Record<LabDistanceFeeUpdateRequest, LabDistanceFeeUpdateRequestFields> {
    friend class Record<LabDistanceFeeUpdateRequest, LabDistanceFeeUpdateRequestFields>;
    using Record::fromJson;
    using Record::reader;

public:
    using Record::Record;
    const List<LabDistanceSlab> &slabs() const { return d.slabs; }
};

extern template class Record<LabCartValueFee, LabCartValueFee::Fields>;
extern template class Record<LabDistanceSlab, LabDistanceSlab::Fields>;
extern template class Record<LabDistanceFeeUpdateRequest, LabDistanceFeeUpdateRequest::Fields>;

} // namespace halvo
