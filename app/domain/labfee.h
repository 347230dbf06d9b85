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

class LabCartValueFee final : public Record<LabCartValueFee, LabCartValueFeeFields> {
public:
    using Record::Record;

    using Record::copyWith;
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

class LabDistanceSlab final : public Record<LabDistanceSlab, LabDistanceSlabFields> {
public:
    using Record::Record;

    using Record::copyWith;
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
};

extern template class Record<LabCartValueFee, LabCartValueFee::Fields>;
extern template class Record<LabDistanceSlab, LabDistanceSlab::Fields>;
extern template class Record<LabDistanceFeeUpdateRequest, LabDistanceFeeUpdateRequest::Fields>;

} // namespace halvo
