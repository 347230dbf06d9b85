#pragma once

// The nested parts of a catalogue test: package composition, fasting, specimen stability and
// questions with their answers.

#include "domain/recordkit.h"

namespace halvo {

struct PackageCompositionFields {
    std::optional<List<QString>> includedTestIds;
    std::optional<QString> packageType;
    std::optional<QString> displayComposition;
    std::optional<bool> mandatoryAsPackage;
};
class PackageComposition final : public Record<PackageComposition, PackageCompositionFields> {
public:
    using Record::Record;
};

struct FastingDetailsFields {
    std::optional<bool> required;
    std::optional<qint64> durationHours;
    std::optional<QString> instructions;
    std::optional<bool> allowsWater;
};
class FastingDetails final : public Record<FastingDetails, FastingDetailsFields> {
public:
    using Record::Record;
};

struct SpecimenStabilityFields {
    std::optional<QString> frozen;
    std::optional<QString> refrigerator;
    std::optional<QString> roomTemperature;
};
class SpecimenStability final : public Record<SpecimenStability, SpecimenStabilityFields> {
public:
    using Record::Record;
};

struct FaqFields {
    QString question;
    QString answer;
};
class Faq final : public Record<Faq, FaqFields> {
public:
    using Record::Record;
};

// Instantiated once, in the record's own source; records that nest these use that copy.
extern template class Record<PackageComposition, PackageCompositionFields>;
extern template class Record<FastingDetails, FastingDetailsFields>;
extern template class Record<SpecimenStability, SpecimenStabilityFields>;
extern template class Record<Faq, FaqFields>;

} // namespace halvo
