// Catalogue rows, the lab's mapping of a test, its prices per service type and its parameters.

#include "domain/labtestlist.h"
#include "recordcases.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace halvo;

namespace {

// Assembles JSON bodies from pieces of text and checks how catalogue rows, their mappings and the
// prices inside them are read, written, compared and copied. The first table enters through the
// outermost reader, so a fault deep inside a mapping must still fail the entire row; the second
// reads the mapping directly. This text is one complete price, either pasted into a larger body or
// parsed alone. Its whole-number prices come back from the writer as decimals, such as 500.0.
const char *labVisit = R"({"basePrice": 500, "offerPrice": 450, "effectivePrice": 450, "available": true,
                           "serviceTypePriority": 1})";

// A null pointer leaves the mapping key out, whereas the text null stores a JSON null under it.
// Both forms are needed, since the reader must treat them alike.
Json row(const char *mapping)
{
    Json j = Json::parse(R"({"id": "T-1", "name": "CBC", "iconFamily": "Lucide", "iconName": "droplet"})");
    if (mapping)
        j["mapping"] = Json::parse(mapping);
    return j;
}

// The argument is pasted in as it stands, so it must be valid JSON text by itself: {} gives an id
// of M-1 with an empty pricing object, and malformed text makes the parse throw.
Json mappingWithPricing(const std::string &pricing)
{
    return Json::parse(R"({"id": "M-1", "pricing": )" + pricing + "}");
}

} // namespace

class TestLabTestList : public QObject {
    Q_OBJECT

private slots:
    // A row read from `body`; `written` is its writer's output, empty when the read fails.
    void rows_data()
    {
        QTest::addColumn<Json>("body");
        QTest::addColumn<QByteArray>("written");
        // Shared by the first two rows, because an absent mapping and a null one must give the
        // same seventeen keys.
        const QByteArray nullMapping = R"({"id": "T-1", "category": null, "parentId": null, "name": "CBC",
            "aliases": null, "availableSeparately": null, "specimenRequired": null, "fastingRequired": null,
            "appointmentRequired": null, "status": null, "department": null, "mapping": null,
            "iconFamily": "Lucide", "iconName": "droplet", "serviceTypes": null, "workflowType": null,
            "testSubType": null})";
        QTest::newRow("required keys only") << row(nullptr) << nullMapping;
        QTest::newRow("mapping null") << row("null") << nullMapping;
        Json noFamily = row(nullptr);
        noFamily.erase("iconFamily");
        QTest::newRow("no iconFamily") << noFamily << QByteArray();
        Json nullIcon = row(nullptr);
        nullIcon["iconName"] = nullptr;
        QTest::newRow("iconName null") << nullIcon << QByteArray();
        // LAB_VISIT is a known type, so the failure comes from PICKUP alone: one unknown entry
        // fails the row instead of being skipped.
        Json types = row(nullptr);
        types["serviceTypes"] = Json::parse(R"(["LAB_VISIT", "PICKUP"])");
        QTest::newRow("unknown service type") << types << QByteArray();
        // The price record is acceptable here; it is the WALK_IN key that must be refused, so
        // prices under unknown service types are not dropped silently.
        QTest::newRow("unknown pricing key")
            << row(R"({"pricing": {"WALK_IN": {"basePrice": 1}}})") << QByteArray();
        QTest::newRow("pricing value not an object")
            << row(R"({"pricing": {"LAB_VISIT": 5}})") << QByteArray();
        QTest::newRow("bad price record")
            << row(R"({"pricing": {"LAB_VISIT": {"basePrice": "500"}}})") << QByteArray();
        // The first parameter is complete and the second has no name. The whole row is refused,
        // not read with a shorter list.
        QTest::newRow("parameter without name")
            << row(R"({"parameters": [{"name": "Hb"}, {"cptCode": "85018"}]})") << QByteArray();
    }
    void rows()
    {
        QFETCH(Json, body);
        QFETCH(QByteArray, written);
        if (written.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(JsonReadError, LabTestList::reader()(body));
            return;
        }
        // The expected text is parsed and dumped again to remove its line breaks and spacing; key
        // order survives this and is still compared.
        QCOMPARE(LabTestList::fromJson(body).toJson().dump(), Json::parse(written.toStdString()).dump());
    }

    // The mapping's keys; `written` is the writer's output for the key named.
    void mapping_data()
    {
        QTest::addColumn<Json>("body");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("written");
        // Prices are decimals and the priority is an integer, so 500 is written as 500.0 while 1
        // stays 1.
        QTest::newRow("one price")
            << mappingWithPricing(std::string(R"({"LAB_VISIT": )") + labVisit + "}") << "pricing"
            << QByteArray(R"({"LAB_VISIT": {"basePrice": 500.0, "offerPrice": 450.0, "effectivePrice": 450.0,
                            "available": true, "serviceTypePriority": 1}})");
        // An empty price object is accepted and writes five nulls, and HOME_COLLECTION stays ahead
        // of LAB_VISIT as in the input.
        QTest::newRow("prices in order")
            << mappingWithPricing(R"({"HOME_COLLECTION": {}, "LAB_VISIT": {"available": false}})")
            << "pricing"
            << QByteArray(
                   R"({"HOME_COLLECTION": {"basePrice": null, "offerPrice": null, "effectivePrice": null,
                                "available": null, "serviceTypePriority": null},
                            "LAB_VISIT": {"basePrice": null, "offerPrice": null, "effectivePrice": null,
                                "available": false, "serviceTypePriority": null}})");
        // No prices and unstated prices are different states: {} stays an empty object, and null
        // in the next row stays null.
        QTest::newRow("empty pricing") << mappingWithPricing("{}") << "pricing" << QByteArray("{}");
        QTest::newRow("null pricing") << mappingWithPricing("null") << "pricing" << QByteArray("null");
        // The 24.5 hours are cut to 24. The body has no other key, not even an id, and still
        // reads.
        QTest::newRow("reporting 24.5")
            << Json::parse(R"({"reportingTimeInHours": 24.5})") << "reportingTimeInHours" << QByteArray("24");
        QTest::newRow("parameter name only")
            << Json::parse(R"({"parameters": [{"name": "Hb"}]})") << "parameters"
            << QByteArray(R"([{"name": "Hb", "cptCode": null, "calculated": null}])");
    }
    void mapping()
    {
        QFETCH(Json, body);
        QFETCH(QString, key);
        QFETCH(QByteArray, written);
        const Json out = LabTestMap::fromJson(body).toJson();
        // The ten keys are written whichever of them the body had, so a new field in the mapping
        // changes this number.
        QCOMPARE(out.size(), std::size_t(10));
        QCOMPARE(out.at(key.toStdString()).dump(), Json::parse(written.toStdString()).dump());
    }

    void pricingIsKeyedByServiceType()
    {
        const LabTestMap map
            = LabTestMap::fromJson(mappingWithPricing(std::string(R"({"LAB_VISIT": )") + labVisit + "}"));
        const ServicePricing *price = map->pricing->find(ELabServiceType::LAB_VISIT);
        // The pointer has to be checked before it is dereferenced below; on failure QVERIFY
        // returns from the slot.
        QVERIFY(price);
        QCOMPARE(*(*price)->basePrice, 500.0);
        QCOMPARE(*(*price)->serviceTypePriority, 1);
        QVERIFY(!map->pricing->contains(ELabServiceType::HOME_COLLECTION));
        QVERIFY(map.toString().startsWith("LabTestMap(id: M-1, "));
        // The fragment stops right after 500, so it matches whether the text form prints 500 or
        // 500.0.
        QVERIFY(
            map.toString().contains("pricing: {ELabServiceType.LAB_VISIT: ServicePricing(basePrice: 500"));
    }

    void equalityIgnoresPriceOrderButNotServiceType()
    {
        const auto read = [](const std::string &pricing) {
            return LabTestMap::fromJson(mappingWithPricing(pricing));
        };
        const std::string v = labVisit;
        // The two mappings differ in the order of their prices and in 1 against 1.0, and neither
        // counts as a difference.
        const LabTestMap a = read(R"({"LAB_VISIT": )" + v + R"(, "HOME_COLLECTION": {"basePrice": 1}})");
        const LabTestMap b = read(R"({"HOME_COLLECTION": {"basePrice": 1.0}, "LAB_VISIT": )" + v + "}");
        QVERIFY(a == b);
        // Equal mappings must hash alike, so the hash may not depend on the order in which the
        // prices were read.
        QCOMPARE(a.hashCode(), b.hashCode());
        // The same price under another service type must make the mappings unequal, which a
        // comparison of the prices alone would miss.
        QVERIFY(!(read(R"({"LAB_VISIT": )" + v + "}") == read(R"({"HOME_COLLECTION": )" + v + "}")));
    }

    void copies()
    {
        const ServicePricing price = ServicePricing::fromJson(Json::parse(labVisit));
        // The lambda edits the fields through a reference and copyWith returns a new record from
        // them. Fields it does not touch, such as basePrice, carry over from the original.
        const ServicePricing offer = price.copyWith([](auto &f) {
            f.offerPrice = 400.0;
            f.effectivePrice = 400.0;
        });
        QCOMPARE(*offer->offerPrice, 400.0);
        QCOMPARE(*offer->effectivePrice, 400.0);
        QCOMPARE(offer->basePrice, price->basePrice);
        QCOMPARE(offer->available, price->available);
        QCOMPARE(offer->serviceTypePriority, price->serviceTypePriority);
        const ServicePricing noOffer = price.copyWith([](auto &f) {
            // Assigning null clears the offer price, which differs from leaving the field alone,
            // since that would keep 450.
            f.offerPrice = halvo::null;
        });
        QVERIFY(!noOffer->offerPrice);
        QVERIFY(price.copyWith([](auto &) {}) == price);

        const LabTestParameter hb(LabTestParameterFields{.name = "Hb", .cptCode = "85018"});
        const LabTestParameter calculated = hb.copyWith([](auto &f) {
            f.calculated = true;
        });
        QCOMPARE(calculated->calculated, std::optional<bool>(true));
        QCOMPARE(calculated->cptCode, hb->cptCode);
        // Checked at compile time through the pointer to member: the name must not be a nullable
        // field, in line with the reader refusing a parameter that has none.
        static_assert(!recordcases::nullable(&LabTestParameterFields::name));
        QCOMPARE(hb.toString(), QString("LabTestParameter(name: Hb, cptCode: 85018, calculated: null)"));
    }
};

QTEST_APPLESS_MAIN(TestLabTestList)
#include "test_labtestlist.moc"
