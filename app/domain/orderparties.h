#pragma once

// The people and places of a lab order: patient and address, prescribing doctor, field agents,
// geographic points, agent position fixes and bookable appointment slots.

#include "domain/recordkit.h"

namespace halvo {

struct ConsumerProfileFields {
    QString id;
    QString name;
    std::optional<QString> email;
    std::optional<QString> gender;
    std::optional<qint64> age;
    std::optional<QString> dob;
    QString phone;
    bool primary = false;
    bool isDefault = false;
    bool whatsappOptedIn = false;
};
class ConsumerProfile final : public Record<ConsumerProfile, ConsumerProfileFields> {
public:
    using Record::Record;
    // Defaults "primary" and "default" to false on a copy, then runs the generated reader.
    static ConsumerProfile fromJson(const Json &json);
};

struct ConsumerAddressFields {
    std::optional<QString> flatHouseBuilding;
    std::optional<QString> floorFlatNo;
    QString areaLocality;
    std::optional<QString> subLocality;
    std::optional<QString> landmark;
    QString formattedAddress;
    std::optional<QString> streetName;
    std::optional<QString> streetNumber;
    std::optional<QString> pinCode;
    QString countryCode;
};
class ConsumerAddress final : public Record<ConsumerAddress, ConsumerAddressFields> {
public:
    using Record::Record;
};

struct PrescribedDoctorFields {
    std::optional<QString> id;
    QString name;
    std::optional<QString> speciality;
};
class PrescribedDoctor final : public Record<PrescribedDoctor, PrescribedDoctorFields> {
public:
    using Record::Record;
};

struct LocationFields {
    std::optional<double> altitude;
    double latitude = 0;
    double longitude = 0;
};
class Location final : public Record<Location, LocationFields> {
public:
    using Record::Record;
};

struct LiveLocationFields {
    std::optional<double> altitude;
    double latitude = 0;
    double longitude = 0;
    std::optional<double> accuracy;
    std::optional<double> altitudeAccuracy;
    std::optional<double> heading;
    std::optional<double> speed;
    std::optional<double> timestamp; // milliseconds since the Unix epoch
};
class LiveLocation final : public Record<LiveLocation, LiveLocationFields> {
public:
    using Record::Record;
};

// A field agent: the phlebotomist of a home collection or the technician of other services.
struct FieldAgentFields {
    QString id;
    QString name;
    QString phone;
    std::optional<LiveLocation> location;
};
template <class R> class FieldAgent : public Record<R, FieldAgentFields> {
public:
    using Record<R, FieldAgentFields>::Record;
};
class Phlebotomist final : public FieldAgent<Phlebotomist> {
public:
    using FieldAgent::FieldAgent;
};
class Technician final : public FieldAgent<Technician> {
public:
    using FieldAgent::FieldAgent;
};

struct AppointmentSlotFields {
    QString id;
    QString vertical;
    QString slotId;
    std::optional<qint64> orderThreshold;
    QString shift;
    QString startAt;
    QString endAt;
    std::optional<double> collectionFee;
    bool available = false;
};
class AppointmentSlot final : public Record<AppointmentSlot, AppointmentSlotFields> {
public:
    using Record::copyWith;
    using Record::Record;
};

// Instantiated in orderparties.cpp, so that records in other files can nest these.
extern template class Record<ConsumerProfile, ConsumerProfile::Fields>;
extern template class Record<ConsumerAddress, ConsumerAddress::Fields>;
extern template class Record<PrescribedDoctor, PrescribedDoctor::Fields>;
extern template class Record<Location, Location::Fields>;
extern template class Record<LiveLocation, LiveLocation::Fields>;
extern template class Record<Phlebotomist, Phlebotomist::Fields>;
extern template class Record<Technician, Technician::Fields>;
extern template class Record<AppointmentSlot, AppointmentSlot::Fields>;

} // namespace halvo
