/*
 * Maps the people, places and slots of an order to their JSON names, and provides the
 * instantiations that orderparties.h declares extern. ConsumerProfile alone adds a reading step of
 * its own, which fills in two flags before the generated reader sees the document.
 */
#include "domain/orderparties.h"
#include "domain/recordimpl.h"

namespace halvo {

HALVO_RECORD(ConsumerProfile, field("id", &F::id), field("name", &F::name), field("email", &F::email),
    field("gender", &F::gender), field("age", &F::age), field("dob", &F::dob), field("phone", &F::phone),
    field("primary", &F::primary), field("isDefault", &F::isDefault).key("default"),
    field("whatsappOptedIn", &F::whatsappOptedIn))

ConsumerProfile ConsumerProfile::fromJson(const Json &json)
{
    // Must come before the loop: operator[] would turn a JSON null into an object holding just the
    // two flags.
    requireObject(json, "ConsumerProfile");
    Json copy = json;
    // These are JSON names, so isDefault is looked up as "default". A missing key and an explicit
    // null are treated alike, while other values stay for the reader to judge: {"primary": true,
    // "default": null} becomes {"primary": true, "default": false}. whatsappOptedIn gets no such
    // default.
    for (const char *key : {"primary", "default"}) {
        const auto it = copy.find(key);
        if (it == copy.end() || it->is_null())
            copy[key] = false;
    }
    // The qualifier is needed, as a bare fromJson would call this same function again without end.
    return Record::fromJson(copy);
}

HALVO_RECORD(ConsumerAddress, field("flatHouseBuilding", &F::flatHouseBuilding),
    field("floorFlatNo", &F::floorFlatNo), field("areaLocality", &F::areaLocality),
    field("subLocality", &F::subLocality), field("landmark", &F::landmark),
    field("formattedAddress", &F::formattedAddress), field("streetName", &F::streetName),
    field("streetNumber", &F::streetNumber), field("pinCode", &F::pinCode),
    field("countryCode", &F::countryCode))

HALVO_RECORD(
    PrescribedDoctor, field("id", &F::id), field("name", &F::name), field("speciality", &F::speciality))

HALVO_RECORD(Location, field("altitude", &F::altitude), field("latitude", &F::latitude),
    field("longitude", &F::longitude))

HALVO_RECORD(LiveLocation, field("altitude", &F::altitude), field("latitude", &F::latitude),
    field("longitude", &F::longitude), field("accuracy", &F::accuracy),
    field("altitudeAccuracy", &F::altitudeAccuracy), field("heading", &F::heading), field("speed", &F::speed),
    field("timestamp", &F::timestamp))

HALVO_RECORD(Phlebotomist, field("id", &F::id), field("name", &F::name), field("phone", &F::phone),
    field("location", &F::location))

HALVO_RECORD(Technician, field("id", &F::id), field("name", &F::name), field("phone", &F::phone),
    field("location", &F::location))

HALVO_RECORD(AppointmentSlot, field("id", &F::id), field("vertical", &F::vertical),
    field("slotId", &F::slotId), field("orderThreshold", &F::orderThreshold), field("shift", &F::shift),
    field("startAt", &F::startAt), field("endAt", &F::endAt), field("collectionFee", &F::collectionFee),
    field("available", &F::available))

} // namespace halvo
