// Labs with their address, location, documents and departments, and the document types.

#include "domain/lab.h"
#include "recordcases.h"

#include <QTest>

using namespace halvo;
using recordcases::roundTrip;

namespace {

// Reads labs and their nested records from JSON and compares what is written back, or the error
// raised, with the expected text of each row. One table serves four record types: the type name in
// a row selects the round-trip function that the shared helper runs. The remaining cases start
// from a parsed lab and check equality, hashing, copying with changed fields, and the text form.
const char *nulls = R"("status":null,"providerId":null,"statusLabel":null,"logoPath":null,"createdAt":null)";

// Puts the five shared null members between the two parts. `head` must end with a comma and `tail`
// must start with one or close the object, or the result is not valid JSON.
QByteArray labOut(const char *head, const char *tail)
{
    // Starting from a `QByteArray` makes each + a string concatenation; two plain char pointers
    // cannot be added.
    return QByteArray(head) + nulls + tail;
}

Lab fullLab()
{
    return Lab::fromJson(Json::parse(
        R"({"id":"L1","name":"Central","email":"c@lab.in","phone":"99","active":true,
            "address":{"address1":"1 Main","address2":null,"city":"Pune","state":"MH","country":"IN","pinCode":"411001"},
            "location":{"latitude":18.5,"longitude":73.8},
            "documents":[{"id":12,"documentType":"gst","documentLabel":"GST","fileId":"f1","fileName":"g.pdf","verified":true}],
            "departments":["PATHOLOGY","RADIOLOGY"],"status":"ACTIVE"})"));
}

} // namespace

class TestLab : public QObject {
    Q_OBJECT

private slots:
    void roundTrips_data()
    {
        recordcases::addColumns();
        using recordcases::row;
        // An unknown key such as `extra` is dropped, and absent optional members are written as
        // nulls.
        row("lab minimal", "Lab", R"({"active":false,"name":"Central","extra":1})",
            labOut(R"({"id":null,"name":"Central","email":null,"phone":null,"address":null,"location":null,)"
                   R"("documents":null,"active":false,)",
                ",\"departments\":null}"));
        // Numbers are normalised: the document id `12.0` is read as the integer 12, and the
        // longitude `73` is written as `73.0`. The departments keep their given order.
        row("lab full", "Lab",
            R"({"departments":["RADIOLOGY","PATHOLOGY"],"active":true,"name":"C","id":"L1",
                "address":{"pinCode":"411001","country":"IN","state":"MH","address1":"1 Main"},
                "location":{"longitude":73,"latitude":18.5},
                "documents":[{"verified":false,"fileId":"f1","id":12.0}],"createdAt":"2025-01-01"})",
            R"({"id":"L1","name":"C","email":null,"phone":null,
                "address":{"address1":"1 Main","address2":null,"city":null,"state":"MH","country":"IN","pinCode":"411001"},
                "location":{"altitude":null,"latitude":18.5,"longitude":73.0},
                "documents":[{"id":12,"documentType":null,"documentLabel":null,"fileId":"f1","fileName":null,"verified":false}],
                "active":true,"status":null,"providerId":null,"statusLabel":null,"logoPath":null,
                "createdAt":"2025-01-01","departments":["RADIOLOGY","PATHOLOGY"]})");
        // An empty list stays an empty list, distinct from an absent one, which is written as
        // null.
        row("lab empty lists", "Lab", R"({"name":"C","active":true,"documents":[],"departments":[]})",
            labOut(R"({"id":null,"name":"C","email":null,"phone":null,"address":null,"location":null,)"
                   R"("documents":[],"active":true,)",
                ",\"departments\":[]}"));
        // A leading `!` marks a row whose read must fail; the rest is text expected in the error
        // message.
        row("lab without active", "Lab", R"({"name":"C"})", "!\"active\": a value is required");
        row("lab null active", "Lab", R"({"name":"C","active":null})", "!\"active\"");
        row("lab without name", "Lab", R"({"active":true})", "!\"name\"");
        row("lab unknown department", "Lab", R"({"name":"C","active":true,"departments":["DENTAL"]})",
            "!`DENTAL` is not one of the supported values: PATHOLOGY, RADIOLOGY");
        row("lab null department", "Lab", R"({"name":"C","active":true,"departments":[null]})",
            "!A value must be provided. Supported values: PATHOLOGY");
        // A required field missing from a nested record makes the whole lab fail, even though the
        // address itself is optional.
        row("lab address without pinCode", "Lab",
            R"({"name":"C","active":true,"address":{"address1":"a","state":"s","country":"c"}})",
            "!\"pinCode\": a value is required");
        row("lab document string", "Lab", R"({"name":"C","active":true,"documents":["f1"]})",
            "!\"documents\"[0]: expected a JSON object");
        row("lab text active", "Lab", R"({"name":"C","active":"true"})", "!expected a boolean");
        row("address city null", "Address",
            R"({"address1":"a","city":null,"state":"s","country":"c","pinCode":"1"})",
            R"({"address1":"a","address2":null,"city":null,"state":"s","country":"c","pinCode":"1"})");
        // A number is not converted to text, even where the text would consist of digits.
        row("address number pinCode", "Address",
            R"({"address1":"a","state":"s","country":"c","pinCode":411001})", "!expected a string");
        row("document without fileId", "Document", R"({"verified":true})", "!\"fileId\"");
        row("document without verified", "Document", R"({"fileId":"f"})", "!\"verified\"");
        row("document type", "DocumentType", R"({"slug":"gst","mandatory":true,"title":"GST"})",
            R"({"title":"GST","slug":"gst","mandatory":true})");
        row("document type without mandatory", "DocumentType", R"({"slug":"gst","title":"GST"})",
            "!\"mandatory\"");
    }
    void roundTrips()
    {
        // These names must match the type names used in the rows above.
        recordcases::checkRow({{"Lab", roundTrip<Lab>()}, {"Address", roundTrip<Address>()},
            {"Document", roundTrip<Document>()}, {"DocumentType", roundTrip<DocumentType>()}});
    }

    void departmentsOrderMatters()
    {
        const Lab lab = fullLab();
        // `copyWith` hands the lambda the fields to change and returns a new lab, leaving `lab` as
        // it was.
        const Lab swapped = lab.copyWith([](auto &f) {
            f.departments = List<ELabDepartment>{ELabDepartment::RADIOLOGY, ELabDepartment::PATHOLOGY};
        });
        QVERIFY(lab != swapped);
        QCOMPARE(Lab::fromJson(lab.toJson()), lab);
        // Equal labs must hash alike, including one rebuilt from its own JSON.
        QCOMPARE(Lab::fromJson(lab.toJson()).hashCode(), lab.hashCode());
    }

    void copyWithNewDepartmentsKeepsTheRest()
    {
        const Lab lab = fullLab();
        const Lab copy = lab.copyWith([](auto &f) {
            f.departments = List<ELabDepartment>{ELabDepartment::CARDIOLOGY};
        });
        Json before = lab.toJson(), after = copy.toJson();
        QVERIFY(after.at("departments") == Json::array({"CARDIOLOGY"}));
        // With the one changed member removed from both sides, the rest must be written
        // identically.
        before.erase("departments");
        after.erase("departments");
        QCOMPARE(after.dump(), before.dump());
        // The copy shares its document list with the original instead of duplicating it.
        QVERIFY(copy->documents->sharesWith(*lab->documents));
        QCOMPARE(lab.copyWith([](auto &) {}), lab);
        // Assigning `halvo::null` clears an optional field, which is different from leaving it
        // untouched.
        const Lab noDepartments = lab.copyWith([](auto &f) {
            f.departments = halvo::null;
        });
        QCOMPARE(noDepartments->departments, std::nullopt);
        static_assert(!recordcases::nullable(&LabFields::name)); // required: kept as it was
    }

    void textForm()
    {
        const Lab lab
            = Lab::fromJson(Json::parse(R"({"name":"C","active":true,"departments":["PATHOLOGY"]})"));
        // Departments appear in their `Type.name` form, not as wire strings, and unset fields are
        // printed as `null`.
        QCOMPARE(lab.toString(),
            QString("Lab(id: null, name: C, email: null, phone: null, address: null, location: null, "
                    "documents: null, active: true, status: null, providerId: null, statusLabel: null, "
                    "logoPath: null, createdAt: null, departments: [ELabDepartment.PATHOLOGY])"));
    }
};

QTEST_GUILESS_MAIN(TestLab)
#include "test_lab.moc"
