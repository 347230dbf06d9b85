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

    const QString &id() const { return d.id; }
    const QString &name() const { return d.name; }
    const std::optional<QString> &email() const { return d.email; }
    const std::optional<QString> &gender() const { return d.gender; }
    const std::optional<qint64> &age() const { return d.age; }
    const std::optional<QString> &dob() const { return d.dob; }
    const QString &phone() const { return d.phone; }
    bool primary() const { return d.primary; }
    bool isDefault() const { return d.isDefault; }
    bool whatsappOptedIn() const { return d.whatsappOptedIn; }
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
    const std::optional<QString> &flatHouseBuilding() const { return d.flatHouseBuilding; }
    const std::optional<QString> &floorFlatNo() const { return d.floorFlatNo; }
    const QString &areaLocality() const { return d.areaLocality; }
    const std::optional<QString> &subLocality() const { return d.subLocality; }
    const std::optional<QString> &landmark() const { return d.landmark; }
    const QString &formattedAddress() const { return d.formattedAddress; }
    const std::optional<QString> &streetName() const { return d.streetName; }
    const std::optional<QString> &streetNumber() const { return d.streetNumber; }
    const std::optional<QString> &pinCode() const { return d.pinCode; }
    const QString &countryCode() const { return d.countryCode; }
};

struct PrescribedDoctorFields {
    std::optional<QString> id;
    QString name;
    std::optional<QString> speciality;
};
class PrescribedDoctor final : public Record<PrescribedDoctor, PrescribedDoctorFields> {
public:
    using Record::Record;
    const std::optional<QString> &id() const { return d.id; }
    const QString &name() const { return d.name; }
    const std::optional<QString> &speciality() const { return d.speciality; }
};

struct LocationFields {
    std::optional<double> altitude;
    double latitude = 0;
    double longitude = 0;
};
class Location final : public Record<Location, LocationFields> {
public:
    using Record::Record;
    const std::optional<double> &altitude() const { return d.altitude; }
    double latitude() const { return d.latitude; }
    double longitude() const { return d.longitude; }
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
    const std::optional<double> &altitude() const { return d.altitude; }
    double latitude() const { return d.latitude; }
    double longitude() const { return d.longitude; }
    const std::optional<double> &accuracy() const { return d.accuracy; }
    const std::optional<double> &altitudeAccuracy() const { return d.altitudeAccuracy; }
    const std::optional<double> &heading() const { return d.heading; }
    const std::optional<double> &speed() const { return d.speed; }
    const std::optional<double> &timestamp() const { return d.timestamp; }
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
    const QString &id() const { return this->d.id; }
    const QString &name() const { return this->d.name; }
    const QString &phone() const { return this->d.phone; }
    const std::optional<LiveLocation> &location() const { return this->d.location; }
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
struct AppointmentSlotChanges {
    Change<QString> id;
    Change<QString> vertical;
    Change<QString> slotId;
    Change<std::optional<qint64>> orderThreshold;
    Change<QString> shift;
    Change<QString> startAt;
    Change<QString> endAt;
    Change<std::optional<double>> collectionFee;
    Change<bool> available;
};
class AppointmentSlot final : public Record<AppointmentSlot, AppointmentSlotFields> {
public:
    using Record::Record;
    const QString &id() const { return d.id; }
    const QString &vertical() const { return d.vertical; }
    const QString &slotId() const { return d.slotId; }
    const std::optional<qint64> &orderThreshold() const { return d.orderThreshold; }
    const QString &shift() const { return d.shift; }
    const QString &startAt() const { return d.startAt; }
    const QString &endAt() const { return d.endAt; }
    const std::optional<double> &collectionFee() const { return d.collectionFee; }
    bool available() const { return d.available; }
    AppointmentSlot copyWith(const AppointmentSlotChanges &c) const;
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
