// Bulk discount requests, results and the discount logs with their pages and items.

#include "domain/bulkdiscount.h"
#include "recordcases.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace halvo;

namespace {

using recordcases::Readable;

} // namespace

// Checks the JSON forms of bulk discount requests, results and logs. Requests go one way: rows
// hold field values, and the test compares the JSON written from them. The other records share one
// table whose type column picks the reader, and checkRow reads, writes and compares each row or
// expects a failure. A last test looks at what the text comparison cannot show: the values held
// after reading, and what equality and the hash depend on.
class TestBulkDiscount : public QObject {
    Q_OBJECT

private slots:
    void requestWritesEveryKey_data()
    {
        // The input column holds a fields struct, not JSON text, because a request cannot be read;
        // that is why the shared column helpers are not used here.
        QTest::addColumn<BulkDiscountRequestFields>("fields");
        QTest::addColumn<QByteArray>("written");
        // Filters left unset are written as null, while discounts left unset are written as 0.0.
        // The whole number 50 comes out as 50.0 because discounts are held as floating point.
        QTest::newRow("nothing chosen") << BulkDiscountRequestFields{.labId = "L-1",
            .discountType = EDiscountType::FIXED,
            .labVisitDiscount = 50} << QByteArray(R"({"labId": "L-1", "discountType": "FIXED",
            "mappingIds": null, "testIds": null, "department": null, "serviceTypes": null, "testSubTypes": null,
            "homeCollectionDiscount": 0.0, "labVisitDiscount": 50.0, "homeVisitWithEquipmentDiscount": 0.0})");
        // The sub-type "anything" is written as given: a request does not check its filter text,
        // whereas a summary refuses unknown service types when read.
        QTest::newRow("filters as held") << BulkDiscountRequestFields{.labId = "L-1",
            .discountType = EDiscountType::PERCENTAGE,
            .mappingIds = List<QString>{"M-1", "M-2"},
            .department = "PATHOLOGY",
            .serviceTypes = List<QString>{"LAB_VISIT"},
            .testSubTypes = List<QString>{"anything"},
            .homeCollectionDiscount = 10.5}
                                         << QByteArray(R"({"labId": "L-1", "discountType": "PERCENTAGE",
            "mappingIds": ["M-1", "M-2"], "testIds": null, "department": "PATHOLOGY", "serviceTypes": ["LAB_VISIT"],
            "testSubTypes": ["anything"], "homeCollectionDiscount": 10.5, "labVisitDiscount": 0.0,
            "homeVisitWithEquipmentDiscount": 0.0})");
    }
    void requestWritesEveryKey()
    {
        QFETCH(BulkDiscountRequestFields, fields);
        QFETCH(QByteArray, written);
        const Json out = BulkDiscountRequest(fields).toJson();
        // Both sides are compared as dumped text, so key order and number spelling count: 50 in
        // place of 50.0 would fail.
        QCOMPARE(out.dump(), Json::parse(written.toStdString()).dump());
        QVERIFY(out.at("homeCollectionDiscount").is_number());
        // Checked at compile time: giving the request a fromJson that accepts Json would stop this
        // file from building.
        static_assert(!Readable<BulkDiscountRequest>, "the request is write-only");
        // The expected prefix ends before the enum value, so it fits both the FIXED and the
        // PERCENTAGE row.
        QVERIFY(
            BulkDiscountRequest(fields).toString().startsWith("BulkDiscountRequest(labId: L-1, discountType: "
                                                              "EDiscountType."));
    }

    // A record read from `body` and written back; `written` empty when the read fails.
    void readAndWrite_data()
    {
        recordcases::addColumns();
        // A fractional count is cut, 12.7 to 12, and absent keys are written as null. The errors
        // list comes first in the input but last in the output.
        QTest::newRow("result") << "result"
                                << QByteArray(R"({"errors": ["x"], "totalMappings": 12.7, "labId": "L-1"})")
                                << QByteArray(
                                       R"({"labId": "L-1", "totalMappings": 12, "updatedMappings": null,
            "skippedMappings": null, "updatedByProviderId": null, "errors": ["x"]})");
        QTest::newRow("result bad error") << "result" << QByteArray(R"({"errors": [1]})") << QByteArray();
        // The discount 10 is written as 10.0 and the date gains milliseconds. A null discount type
        // is accepted, unlike the unknown one in a later row.
        QTest::newRow("summary") << "summary"
                                 << QByteArray(
                                        R"({"id": "G-1", "discountType": null, "department": "RADIOLOGY",
            "serviceTypes": ["HOME_COLLECTION"], "testSubTypes": ["PET_CT"], "appliedDiscounts": {"HOME_COLLECTION": 10},
            "dateCreated": "2025-03-01T18:30:00Z"})")
                                 << QByteArray(R"({"id": "G-1", "labId": null, "providerId": null,
            "discountType": null, "department": "RADIOLOGY", "serviceTypes": ["HOME_COLLECTION"],
            "testSubTypes": ["PET_CT"], "testIds": null, "mappingIds": null,
            "appliedDiscounts": {"HOME_COLLECTION": 10.0}, "totalMappings": null, "updatedMappings": null,
            "skippedMappings": null, "errors": null, "dateCreated": "2025-03-01T18:30:00.000Z"})");
        QTest::newRow("summary unknown service type")
            << "summary" << QByteArray(R"({"serviceTypes": ["WALK_IN"]})") << QByteArray();
        // The list itself may be absent, but a null entry inside it fails the read.
        QTest::newRow("summary null sub-type")
            << "summary" << QByteArray(R"({"testSubTypes": [null]})") << QByteArray();
        QTest::newRow("summary unknown type")
            << "summary" << QByteArray(R"({"discountType": "FLAT"})") << QByteArray();
        // The text "10" is not converted to a number.
        QTest::newRow("summary text discount")
            << "summary" << QByteArray(R"({"appliedDiscounts": {"LAB_VISIT": "10"}})") << QByteArray();
        QTest::newRow("summary bad date")
            << "summary" << QByteArray(R"({"dateCreated": "01/03/2025"})") << QByteArray();
        // Each log inside a page is written in full, so a log with only an id comes back with
        // nulls for its other keys.
        QTest::newRow("page") << "page"
                              << QByteArray(R"({"logs": [{"id": "G-1"}], "page": 1, "totalPages": 3})")
                              << QByteArray(R"({"logs": [{"id": "G-1", "labId": null, "providerId": null,
            "discountType": null, "department": null, "serviceTypes": null, "testSubTypes": null, "testIds": null,
            "mappingIds": null, "appliedDiscounts": null, "totalMappings": null, "updatedMappings": null,
            "skippedMappings": null, "errors": null, "dateCreated": null}], "page": 1, "pageSize": null,
            "totalItems": null, "totalPages": 3})");
        // An absent list stays null here and does not become an empty list.
        QTest::newRow("empty page") << "page" << QByteArray("{}")
                                    << QByteArray(R"({"logs": null, "page": null, "pageSize": null,
            "totalItems": null, "totalPages": null})");
        QTest::newRow("page bad log") << "page" << QByteArray(R"({"logs": [{"id": 1}]})") << QByteArray();
        // The price 90 becomes 90.0 while the page number 2 stays whole, so the two are held as
        // different number types.
        QTest::newRow("detail without summary")
            << "detail"
            << QByteArray(R"({"items": [{"serviceType": "LAB_VISIT", "newOfferPrice": 90}], "page": 2})")
            << QByteArray(R"({"summary": null, "items": [{"mappingId": null, "testId": null, "testName": null,
            "serviceType": "LAB_VISIT", "basePrice": null, "previousOfferPrice": null, "newOfferPrice": 90.0,
            "previousEffectivePrice": null, "newEffectivePrice": null, "discountPercent": null, "discount": null}],
            "page": 2, "pageSize": null, "totalItems": null, "totalPages": null})");
        // The second entry is not an object, and one such entry fails the whole detail.
        QTest::newRow("detail bad item")
            << "detail" << QByteArray(R"({"items": [{"basePrice": 1}, "x"]})") << QByteArray();
        QTest::newRow("detail bad summary")
            << "detail" << QByteArray(R"({"summary": {"department": "ONCOLOGY"}})") << QByteArray();
    }
    void readAndWrite()
    {
        // The keys must match the type column of the rows; a name not found here fails its row.
        // The result is read through reader(), the other three through fromJson.
        recordcases::checkRow({{"result", recordcases::roundTrip<BulkDiscountResult>()},
            {"summary", recordcases::fromJson<DiscountLogSummary>()},
            {"page", recordcases::fromJson<DiscountLogPage>()},
            {"detail", recordcases::fromJson<DiscountLogDetail>()}});
    }

    void summaryValuesAndEquality()
    {
        const Json body
            = Json::parse(R"({"discountType": "PERCENTAGE", "serviceTypes": ["LAB_VISIT", "HOME_COLLECTION"],
            "appliedDiscounts": {"HOME_COLLECTION": 10, "LAB_VISIT": 5.5}, "dateCreated": "2025-03-01T18:30:00Z"})");
        const DiscountLogSummary a = DiscountLogSummary::fromJson(body);
        QCOMPARE(a->discountType, std::optional(EDiscountType::PERCENTAGE));
        QCOMPARE(a->appliedDiscounts->value("HOME_COLLECTION"), 10.0);
        // The trailing Z in the input has to survive as UTC in the held date.
        QVERIFY(a->dateCreated->isUtc());

        Json reordered = body;
        // The same discounts in another key order, with 10 spelled 10.0, must still give an equal
        // record and an equal hash, so neither may depend on the order of the map's keys.
        reordered["appliedDiscounts"] = Json::parse(R"({"LAB_VISIT": 5.5, "HOME_COLLECTION": 10.0})");
        const DiscountLogSummary b = DiscountLogSummary::fromJson(reordered);
        QVERIFY(a == b);
        QCOMPARE(a.hashCode(), b.hashCode());

        Json swapped = body;
        // List order does count: the same two service types swapped make a different record.
        swapped["serviceTypes"] = Json::parse(R"(["HOME_COLLECTION", "LAB_VISIT"])");
        QVERIFY(!(a == DiscountLogSummary::fromJson(swapped)));
        QVERIFY(a.toString().startsWith("DiscountLogSummary(id: null, labId: null, providerId: null, "
                                        "discountType: EDiscountType.PERCENTAGE"));
        // A default-constructed item, with no field set, must still give its text form.
        QVERIFY(DiscountLogItem().toString().startsWith("DiscountLogItem(mappingId: "));
    }
};

// This main creates no application object, so tests added here cannot rely on one. The moc include
// after it is needed because the Q_OBJECT class is declared in a source file.
QTEST_APPLESS_MAIN(TestBulkDiscount)
#include "test_bulkdiscount.moc"
