// The catalogue test and its nested parts: package composition, fasting, stability and questions.

#include "domain/labtest.h"
#include "recordcases.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace halvo;

namespace {

using recordcases::missing;

// Tests the catalogue record from a body that holds just its four required keys. The table sets or
// removes one key, reads the result and compares either that key in the writer's output or a
// fragment of the error, with a discarded value marking the failing rows. Other slots take a full
// fixture through read and write and check equality, hashes and text forms. This function parses a
// new body at each call, so a change made for one row cannot reach another.
Json minimal()
{
    return Json::parse(R"({"id": "T-1", "name": "CBC", "iconFamily": "Lucide", "iconName": "droplet"})");
}

// The minimal test with `key` set to `value` (removed when value is missing()).
Json withKey(const char *key, const Json &value)
{
    // The qualification matters: the plain name would find this two-argument function, not the
    // shared one that edits the body it is given.
    return recordcases::withKey(minimal(), key, value);
}

} // namespace

class TestLabTest : public QObject {
    Q_OBJECT

private slots:
    void readsAndWritesEveryKeyInOrder()
    {
        const Json body = recordcases::fixture("catalog/lab_test.json");
        const LabTest test = LabTest::fromJson(body);
        QCOMPARE(test.toJson().dump(), body.dump());
        QVERIFY(test.toString().startsWith(
            "LabTest(id: T-100, parentId: P-1, name: MRI Brain, aliases: [MRI Head"));
        QCOMPARE((*test->mapping)->pricing->size(), 2);
        // Read from the inside out: the inner star opens the optional mapping, find() gives a
        // pointer to the price for that service type, the next star reaches the price record and
        // the outermost one opens its optional offerPrice.
        QCOMPARE(*(*(*test->mapping)->pricing->find(ELabServiceType::LAB_VISIT))->offerPrice, 4500.0);
        QCOMPARE(test->contraindications->at(1), EContraindication::skinAllergyElectrodes);
        QCOMPARE(*(*test->fastingDetails)->durationHours, 4);
        QCOMPARE(test->faq->at(0)->answer, QString("Yes."));
    }

    void onlyTheFourRequiredKeys()
    {
        const LabTest test = LabTest::fromJson(minimal());
        const Json out = test.toJson();
        // The writer emits unset keys too, so the size does not depend on the input: 54 keys less
        // the four that were given leaves the 50 nulls counted below. Adding a field to the record
        // changes both numbers.
        QCOMPARE(out.size(), std::size_t(54));
        int nulls = 0;
        for (const auto &[key, value] : out.items())
            nulls += value.is_null();
        QCOMPARE(nulls, 50);
        QVERIFY(!test->mapping && !test->parameters && !test->consentFormTemplates);
        QCOMPARE(test->iconName, QString("droplet"));
    }

    // One key of the minimal test set to `value`; `written` is that key in the writer's output,
    // discarded when the read fails with `error`.
    void keys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<Json>("value");
        QTest::addColumn<Json>("written");
        QTest::addColumn<QString>("error");
        const auto ok = [](const char *row, const char *key, Json in, Json out) {
            QTest::newRow(row) << key << in << out << QString();
        };
        // A failing row stores missing() as its expected output, which is discarded and not null.
        // Null could not mark failure, because it is a valid output, as in the null department
        // row.
        const auto bad = [](const char *row, const char *key, Json in, const char *error) {
            QTest::newRow(row) << key << in << missing() << error;
        };
        // A required key that is absent and one that is null are refused with the same message, as
        // this row and the next show.
        bad("no iconName", "iconName", missing(), "\"iconName\": a value is required");
        bad("iconName null", "iconName", nullptr, "\"iconName\": a value is required");
        bad("no iconFamily", "iconFamily", missing(), "\"iconFamily\"");
        // The fraction is dropped, not rounded: 45.9 gives 45.
        ok("duration 45.9", "estimatedDurationMinutes", 45.9, 45);
        ok("department null", "department", nullptr, nullptr);
        bad("department unknown", "department", "ONCOLOGY",
            "`ONCOLOGY` is not one of the supported values: PATHOLOGY, RADIOLOGY, CARDIOLOGY, NEUROLOGY, "
            "PULMONOLOGY, GASTROENTEROLOGY");
        ok("contraindications", "contraindications",
            Json::parse(R"(["SKIN_ALLERGY_TO_ADHESIVE", "ACUTE_MI"])"),
            Json::parse(R"(["SKIN_ALLERGY_TO_ADHESIVE", "ACUTE_MI"])"));
        // Null is accepted for an optional enum field such as department, but not as an element of
        // an enum list.
        bad("report format null", "reportFormats", Json::parse(R"(["PDF", null])"),
            "A value must be provided. Supported values: PDF, DICOM");
        ok("sub-type", "testSubType", "PET_CT", "PET_CT");
        bad("sub-type lower case", "testSubType", "petCt", "`petCt` is not one of the supported values");
        ok("mapping null", "mapping", nullptr, nullptr);
        // With z ahead of a in both texts, this row fails if the templates are sorted by key on
        // the way through.
        ok("templates", "consentFormTemplates", Json::parse(R"({"z": "Z text", "a": "A text"})"),
            Json::parse(R"({"z": "Z text", "a": "A text"})"));
        bad("template number", "consentFormTemplates", Json::parse(R"({"a": "A", "b": 2})"),
            "\"b\": expected a string");
        ok("fasting 12.0", "fastingDetails", Json::parse(R"({"durationHours": 12.0})"),
            Json::parse(
                R"({"required": null, "durationHours": 12, "instructions": null, "allowsWater": null})"));
        // Here 8.9 hours become 8, and the false flag must stay false while the two unstated parts
        // are written as null.
        ok("fasting 8.9", "fastingDetails", Json::parse(R"({"durationHours": 8.9, "required": false})"),
            Json::parse(
                R"({"required": false, "durationHours": 8, "instructions": null, "allowsWater": null})"));
        bad("fasting text flag", "fastingDetails", Json::parse(R"({"required": "yes"})"),
            "\"required\": expected a boolean");
        // An empty object gives a record with three unset parts, which is kept apart from a null
        // stability.
        ok("stability empty", "stability", Json::object(),
            Json::parse(R"({"frozen": null, "refrigerator": null, "roomTemperature": null})"));
        // An empty list is written back as an empty list, not as null like the parts that were
        // left out.
        ok("package empty list", "packageComposition", Json::parse(R"({"includedTestIds": []})"),
            Json::parse(R"({"includedTestIds": [], "packageType": null, "displayComposition": null,
                            "mandatoryAsPackage": null})"));
        bad("package number id", "packageComposition", Json::parse(R"({"includedTestIds": [7]})"),
            "expected a string");
        // Unknown keys such as extra are dropped, and the writer uses its own order, so a body
        // with the answer first comes out with the question first.
        ok("faq", "faq", Json::parse(R"([{"answer": "A", "question": "Q", "extra": 1}])"),
            Json::parse(R"([{"question": "Q", "answer": "A"}])"));
        bad("faq without answer", "faq", Json::parse(R"([{"question": "Q"}])"),
            "\"answer\": a value is required");
        bad("parameter without name", "parameters", Json::parse(R"([{"cptCode": "1"}])"), "\"name\"");
    }
    void keys()
    {
        QFETCH(QString, key);
        QFETCH(Json, value);
        QFETCH(Json, written);
        QFETCH(QString, error);
        const Json in = withKey(key.toUtf8().constData(), value);
        if (written.is_discarded()) {
            // Rows may give just a fragment of the message, hence contains(); the complete message
            // is printed when the fragment is not found.
            QVERIFY2(recordcases::readError<LabTest>(in).contains(error),
                qPrintable(recordcases::readError<LabTest>(in)));
            return;
        }
        const Json out = LabTest::reader()(in).toJson();
        // Text is compared because 12.0 and 12 are equal as Json values, so a fasting time left as
        // a decimal would otherwise pass.
        QCOMPARE(out.at(key.toStdString()).dump(), written.dump());
    }

    void equalityAndHash()
    {
        const Json body = recordcases::fixture("catalog/lab_test.json");
        const LabTest a = LabTest::fromJson(body);
        const LabTest b = LabTest::fromJson(body);
        QVERIFY(a == b);
        QCOMPARE(a.hashCode(), b.hashCode());

        Json changed = body;
        // A change to a single list element is enough to make two otherwise identical tests
        // unequal.
        changed["aliases"][1] = "MRI of the brain";
        QVERIFY(!(a == LabTest::fromJson(changed)));

        // Fasting not required differs from fasting not stated.
        const FastingDetails no = FastingDetails::fromJson(Json::parse(R"({"required": false})"));
        const FastingDetails unstated = FastingDetails::fromJson(Json::object());
        QVERIFY(!(no == unstated));
        // Both bodies read to the integer 12, so the way the number was spelled does not affect
        // equality.
        QVERIFY(FastingDetails::fromJson(Json::parse(R"({"durationHours": 12.0})"))
            == FastingDetails::fromJson(Json::parse(R"({"durationHours": 12})")));
    }

    void textFormsOfTheParts()
    {
        // A question is built from explicit fields, while the three records below can be made with
        // no arguments and then print their first field as null.
        QCOMPARE(Faq(FaqFields{.question = "Q", .answer = "A"}).toString(),
            QString("Faq(question: Q, answer: A)"));
        QVERIFY(PackageComposition().toString().startsWith("PackageComposition(includedTestIds: null"));
        QVERIFY(FastingDetails().toString().startsWith("FastingDetails(required: null"));
        QVERIFY(SpecimenStability().toString().startsWith("SpecimenStability(frozen: null"));
    }
};

// This main() creates no application object, so code that needs a running QCoreApplication cannot
// be tested here without changing the macro.
QTEST_APPLESS_MAIN(TestLabTest)
#include "test_labtest.moc"
