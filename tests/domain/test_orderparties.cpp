// Patient, address, doctor, agents, locations and slots: reading, writing and their departures.

#include "domain/orderparties.h"
#include "recordcases.h"

#include <QTest>

using namespace halvo;
using recordcases::roundTrip;

// Checks the people, places and slots attached to an order: profiles, addresses, doctors, field
// agents, locations and appointment slots. `roundTrips` picks a reader by type name and compares
// the written record or the error text. The cases mainly separate three kinds of field: those that
// must be present, those that become null when absent, and the two profile flags that fall back to
// false. The later tests cover what tables of JSON cannot show, namely an untouched input,
// equality that includes the timestamp, and edited copies.
class TestOrderParties : public QObject {
    Q_OBJECT

private slots:
    void roundTrips_data()
    {
        recordcases::addColumns();
        const auto row = [](const char *name, const char *type, const char *in, const char *out) {
            QTest::newRow(name) << QString::fromLatin1(type) << QByteArray(in) << QByteArray(out);
        };
        // Shared by the next two cases, because absent flags and null flags must give the same
        // result: `primary` and `default` are written as false.
        const char *profileOut = R"({"id":"p1","name":"Asha","email":null,"gender":null,"age":null,"dob":null,
            "phone":"99","primary":false,"default":false,"whatsappOptedIn":true})";
        row("profile defaults", "ConsumerProfile",
            R"({"whatsappOptedIn":true,"phone":"99","name":"Asha","id":"p1"})", profileOut);
        row("profile null flags", "ConsumerProfile",
            R"({"id":"p1","name":"Asha","phone":"99","primary":null,"default":null,"whatsappOptedIn":true})",
            profileOut);
        // The flag is read from `default`; the extra key `isDefault` is ignored even though it
        // says false. The age 31.8 is cut to 31, not rounded to 32.
        row("profile keeps default", "ConsumerProfile",
            R"({"id":"p1","name":"A","email":"a@x.in","gender":"F","age":31.8,"dob":"1994-02-01","phone":"9",
                "primary":true,"default":true,"whatsappOptedIn":false,"isDefault":false})",
            R"({"id":"p1","name":"A","email":"a@x.in","gender":"F","age":31,"dob":"1994-02-01","phone":"9",
                "primary":true,"default":true,"whatsappOptedIn":false})");
        // Unlike `primary` and `default`, the opt-in flag has no fallback, so its absence is an
        // error.
        row("profile without whatsapp", "ConsumerProfile", R"({"id":"p1","name":"A","phone":"9"})",
            "!\"whatsappOptedIn\": a value is required");
        // The fallback to false covers absent and null flags, but not a wrong kind: the number 1
        // is not taken as true.
        row("profile flag not boolean", "ConsumerProfile",
            R"({"id":"p1","name":"A","phone":"9","primary":1,"whatsappOptedIn":true})",
            "!expected a boolean");
        // The top-level check names the record, since there is no key to point at.
        row("profile not object", "ConsumerProfile", "[]", "!Expected a JSON object for ConsumerProfile");
        // The country code comes first in the input and last in the output, and the address parts
        // that were not given appear as null.
        row("address", "ConsumerAddress",
            R"({"countryCode":"IN","formattedAddress":"12 MG Road","areaLocality":"MG"})",
            R"({"flatHouseBuilding":null,"floorFlatNo":null,"areaLocality":"MG","subLocality":null,"landmark":null,
                "formattedAddress":"12 MG Road","streetName":null,"streetNumber":null,"pinCode":null,"countryCode":"IN"})");
        // The locality does not replace the formatted address, which has to be present.
        row("address without line", "ConsumerAddress", R"({"countryCode":"IN","areaLocality":"MG"})",
            "!\"formattedAddress\"");
        row("doctor", "PrescribedDoctor", R"({"name":"Dr Rao"})",
            R"({"id":null,"name":"Dr Rao","speciality":null})");
        // An agent without a known position is valid. Absent and null locations are written alike,
        // as the next case shows for the other agent type.
        row("agent without location", "Phlebotomist", R"({"id":"u1","name":"Ravi","phone":"8"})",
            R"({"id":"u1","name":"Ravi","phone":"8","location":null})");
        row("agent null location", "Technician", R"({"location":null,"phone":"8","name":"Ravi","id":"u1"})",
            R"({"id":"u1","name":"Ravi","phone":"8","location":null})");
        // An agent's location has more fields than a plain one; those not sent are written as
        // null, and the whole latitude 12 becomes 12.0.
        row("agent location", "Technician",
            R"({"id":"u1","name":"R","phone":"8","location":{"latitude":12,"longitude":77.5}})",
            R"({"id":"u1","name":"R","phone":"8","location":{"altitude":null,"latitude":12.0,"longitude":77.5,
                "accuracy":null,"altitudeAccuracy":null,"heading":null,"speed":null,"timestamp":null}})");
        // A location that is given has to be complete. The agent is not read with a null location
        // in place of a broken one.
        row("agent bad location", "Phlebotomist",
            R"({"id":"u1","name":"R","phone":"8","location":{"latitude":1}})",
            "!\"longitude\": a value is required");
        // A plain location is written with just three keys, without the accuracy, speed and
        // timestamp of a live one.
        row("location whole numbers", "Location", R"({"latitude":12,"longitude":77})",
            R"({"altitude":null,"latitude":12.0,"longitude":77.0})");
        row("location without latitude", "Location", R"({"longitude":77.1})",
            "!\"latitude\": a value is required");
        row("live location without longitude", "LiveLocation", R"({"latitude":12.1})", "!\"longitude\"");
        // The threshold is an integer field, so 7.9 is cut to 7, while the fee is a decimal field
        // and 50 is written as 50.0.
        row("slot numbers", "AppointmentSlot",
            R"({"id":"s1","vertical":"LAB_TEST","slotId":"M1","orderThreshold":7.9,"shift":"MORNING",
                "startAt":"07:00","endAt":"08:00","collectionFee":50,"available":true})",
            R"({"id":"s1","vertical":"LAB_TEST","slotId":"M1","orderThreshold":7,"shift":"MORNING",
                "startAt":"07:00","endAt":"08:00","collectionFee":50.0,"available":true})");
        // A slot that does not say whether it is available is refused; neither answer is assumed.
        row("slot without available", "AppointmentSlot",
            R"({"id":"s1","vertical":"LAB_TEST","slotId":"M1","shift":"MORNING","startAt":"07:00","endAt":"08:00"})",
            "!\"available\": a value is required");
    }
    void roundTrips()
    {
        // A type name used in the rows needs an entry here, so a case for a new record takes a
        // change in both places.
        recordcases::checkRow({{"ConsumerProfile", roundTrip<ConsumerProfile>()},
            {"ConsumerAddress", roundTrip<ConsumerAddress>()},
            {"PrescribedDoctor", roundTrip<PrescribedDoctor>()}, {"Phlebotomist", roundTrip<Phlebotomist>()},
            {"Technician", roundTrip<Technician>()}, {"Location", roundTrip<Location>()},
            {"LiveLocation", roundTrip<LiveLocation>()}, {"AppointmentSlot", roundTrip<AppointmentSlot>()}});
    }

    void profileReaderLeavesInputAlone()
    {
        const Json in = Json::parse(R"({"id":"p1","name":"A","phone":"9","whatsappOptedIn":true})");
        const ConsumerProfile p = ConsumerProfile::fromJson(in);
        QVERIFY(!p->primary && !p->isDefault);
        // The false values belong to the record alone. A reader that filled them into the JSON
        // would change a document which its caller may still use or write out.
        QVERIFY(!in.contains("primary") && !in.contains("default"));
        QVERIFY(p.toString().contains(QLatin1String("isDefault: false")));
    }

    void liveLocationsDifferingInTimestamp()
    {
        // Position is the same in both and the timestamps are one unit apart, so the records can
        // differ only if the timestamp takes part in equality.
        const LiveLocation a({.latitude = 1.5, .longitude = 2.5, .timestamp = 1000.0});
        const LiveLocation b({.latitude = 1.5, .longitude = 2.5, .timestamp = 1001.0});
        QVERIFY(!(a == b));
        QCOMPARE(a, LiveLocation({.latitude = 1.5, .longitude = 2.5, .timestamp = 1000.0}));
        // A record rebuilt from the fields of another must hash like it, since both hold the same
        // values.
        QCOMPARE(a.hashCode(), LiveLocation(a.fields()).hashCode());
    }

    void slotCopy()
    {
        // Both optional numbers are filled in here, so that the copy below can clear one of them
        // and show that the other stays.
        const AppointmentSlot slot({.id = "s1",
            .vertical = "LAB_TEST",
            .slotId = "M1",
            .orderThreshold = 5,
            .shift = "MORNING",
            .startAt = "07:00",
            .endAt = "08:00",
            .collectionFee = 40.0,
            .available = true});
        QCOMPARE(slot.copyWith([](auto &) {}), slot);
        // Assigning `halvo::null` empties the threshold, which is different from leaving it out of
        // the edit: the fee is not mentioned and stays 40.0.
        const AppointmentSlot edited = slot.copyWith([](auto &f) {
            f.orderThreshold = halvo::null;
            f.available = false;
        });
        QCOMPARE(edited->orderThreshold, std::nullopt);
        QCOMPARE(edited->available, false);
        QCOMPARE(edited->collectionFee, std::optional<double>(40.0));
        // Checked while compiling: an edit cannot clear a slot's id, as its field type does not
        // accept null.
        static_assert(!recordcases::nullable(&AppointmentSlotFields::id));
    }
};

QTEST_GUILESS_MAIN(TestOrderParties)
#include "test_orderparties.moc"
