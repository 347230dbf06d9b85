// Panel doctors, the payout account and the body that sets it.

#include "domain/labpaneldoctor.h"
#include "domain/labpayout.h"
#include "recordcases.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace halvo;

namespace {

using recordcases::Readable;
// Feeds small JSON bodies to the readers of two records and compares what their writers give back,
// then checks a request body that is built from fields in code and written out. The assertion here
// holds that split at compile time: the payout account must satisfy Readable and the update
// request must not. Table rows name the record that picks the reader and carry either expected
// output keys or a null for a read that must fail. The remaining tests look at the error text,
// equality and text forms.
static_assert(Readable<LabPayoutConfig> && !Readable<LabPayoutUpdateRequest>);

} // namespace

// QtTest runs the private slots as tests and fills a test's table from the slot of the same name
// ending in _data, so the two names of a pair must be changed together.
class TestLabPayout : public QObject {
    Q_OBJECT

private slots:
    // `expect` holds keys of the writer's output, or is null when the read fails.
    void readAndWrite_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<Json>("body");
        QTest::addColumn<Json>("expect");
        // Lays a row's changes over the two keys that a doctor cannot do without. A changed key
        // replaces the one already there, which is how the null lab row loses its valid L1.
        const auto doctor = [](Json changes) {
            Json j = {{"labId", "L1"}, {"name", "Dr. Rao"}};
            // An argument of {} arrives as a null value, not as an empty object, and update()
            // throws on anything but an object.
            if (changes.is_object())
                j.update(changes);
            return j;
        };
        const auto payout = [](Json changes) {
            Json j = {{"labId", "L1"}};
            if (changes.is_object())
                j.update(changes);
            return j;
        };
        // Nine expected keys are enough to have the whole output compared. An absent isActive
        // becomes true, while the other absent keys are written as null.
        QTest::newRow("doctor, defaults")
            << "doctor" << doctor({})
            << Json::parse(
                   R"({"id": null, "labId": "L1", "labName": null, "name": "Dr. Rao", "speciality": null,
                               "address": null, "isActive": true, "createdAt": null, "updatedAt": null})");
        QTest::newRow("doctor, inactive")
            << "doctor" << doctor({{"isActive", false}}) << Json{{"isActive", false}};
        // An explicit null falls back to the default just as an absent key does, whereas the false
        // in the row above is kept.
        QTest::newRow("doctor, active null")
            << "doctor" << doctor({{"isActive", nullptr}}) << Json{{"isActive", true}};
        QTest::newRow("doctor, no name") << "doctor" << Json{{"labId", "L1"}} << Json();
        QTest::newRow("doctor, null lab") << "doctor" << doctor({{"labId", nullptr}}) << Json();
        // A doctor's id is text, so 4 is refused; the payout's id is a number, such as the 7 used
        // further down.
        QTest::newRow("doctor, number id") << "doctor" << doctor({{"id", 4}}) << Json();
        QTest::newRow("payout, minimal")
            << "payout" << payout({})
            << Json::parse(R"({"id": null, "labId": "L1", "labName": null, "payoutMethod": null,
                "accountNumber": null, "ifscCode": null, "accountHolderName": null, "accountType": null,
                "upiId": null, "verificationStatus": null, "verificationReference": null,
                "verificationMessage": null, "verifiedAt": null, "verifiedBy": null, "verifierName": null,
                "pennyDropUtr": null, "pennyDropAmount": null, "pennyDropInitiatedAt": null,
                "pennyDropCompletedAt": null, "bankResponseName": null, "bankResponseIfsc": null,
                "bankResponseAccount": null, "nameMatchResult": null, "nameMatchScore": null, "active": null,
                "createdAt": null, "updatedAt": null})");
        QTest::newRow("payout, upi") << "payout"
                                     << payout({{"payoutMethod", "UPI"}, {"upiId", "lab@bank"},
                                            {"verificationStatus", "VERIFIED"}})
                                     << Json{{"payoutMethod", "UPI"}, {"upiId", "lab@bank"},
                                            {"verificationStatus", "VERIFIED"}};
        // The numbers change form on the way through: a score of 92.0 is written as the integer 92
        // and an amount of 1 as the decimal 1.0.
        QTest::newRow("payout, numbers")
            << "payout" << payout({{"id", 7}, {"nameMatchScore", 92.0}, {"pennyDropAmount", 1}})
            << Json{{"id", 7}, {"nameMatchScore", 92}, {"pennyDropAmount", 1.0}};
        // Unlike a doctor's isActive, this flag has no default: left out it is written as null, as
        // the minimal row shows, so false and unset stay distinct.
        QTest::newRow("payout, active false")
            << "payout" << payout({{"active", false}}) << Json{{"active", false}};
        QTest::newRow("payout, unknown method") << "payout" << payout({{"payoutMethod", "CHEQUE"}}) << Json();
        // Method names are matched with their case, so upi is refused although UPI reads.
        QTest::newRow("payout, lower-case method") << "payout" << payout({{"payoutMethod", "upi"}}) << Json();
        QTest::newRow("payout, unknown status")
            << "payout" << payout({{"verificationStatus", "DONE"}}) << Json();
        QTest::newRow("payout, no lab") << "payout" << Json{{"payoutMethod", "BANK"}} << Json();
        QTest::newRow("payout, text amount") << "payout" << payout({{"pennyDropAmount", "1"}}) << Json();
    }
    void readAndWrite()
    {
        QFETCH(QString, record);
        QFETCH(Json, body);
        QFETCH(Json, expect);
        // Joins read and write in one call so that failing and passing rows share it; an exception
        // from the reader passes straight through. A record name other than doctor is taken as a
        // payout.
        const auto write = [&]() -> Json {
            if (record == "doctor")
                return LabPanelDoctor::reader()(body).toJson();
            return LabPayoutConfig::reader()(body).toJson();
        };
        if (expect.is_null()) {
            QVERIFY_THROWS_EXCEPTION(JsonReadError, write());
            return;
        }
        const Json out = write();
        // The size of the expectation picks the comparison. The two full listings, of 9 and 27
        // keys, must match as text, order included; the others name at most three keys and have
        // just those checked. A partial expectation with more than five keys would be compared as
        // if it were complete.
        if (expect.size() > 5) {
            QCOMPARE(out.dump(), expect.dump());
            return;
        }
        // Types are compared as well as values because Json treats 1 and 1.0 as equal, which would
        // hide an amount written as an integer.
        for (auto it = expect.begin(); it != expect.end(); ++it)
            QVERIFY2(out.at(it.key()) == *it && out.at(it.key()).type() == it->type(), out.dump().c_str());
    }

    // Catches the error by hand because both its kind and its full message are examined, which the
    // throwing macro does not allow. The message must quote the refused text and list the accepted
    // names in the order BANK, UPI.
    void unknownMethodNamesTheChoices()
    {
        try {
            LabPayoutConfig::fromJson(Json{{"labId", "L1"}, {"payoutMethod", "CHEQUE"}});
            QFAIL("the read should fail");
        } catch (const JsonReadError &e) {
            QCOMPARE(e.kind(), JsonReadError::Kind::Decoding);
            QCOMPARE(e.message(), QString("`CHEQUE` is not one of the supported values: BANK, UPI"));
        }
    }

    // Fields that do not belong to the chosen method are still written, as null, so both rows have
    // the same seven keys in the same order. consentObtained is true in both although neither
    // request sets it.
    void updateRequestWritesEveryKeyInOrder_data()
    {
        QTest::addColumn<bool>("upi");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("upi") << true
                             << QByteArray(
                                    R"({"payoutMethod":"UPI","accountNumber":null,"ifscCode":null,)"
                                    R"("accountHolderName":null,"accountType":null,"upiId":"lab@bank",)"
                                    R"("consentObtained":true})");
        QTest::newRow("bank") << false
                              << QByteArray(
                                     R"({"payoutMethod":"BANK","accountNumber":"0012","ifscCode":"HDFC0001",)"
                                     R"("accountHolderName":"Central Labs","accountType":"CURRENT",)"
                                     R"("upiId":null,"consentObtained":true})");
    }
    void updateRequestWritesEveryKeyInOrder()
    {
        QFETCH(bool, upi);
        QFETCH(QByteArray, written);
        // Designated initialisers must follow the order in which the fields are declared, and a
        // field left out keeps its default.
        const LabPayoutUpdateRequest request = upi
            ? LabPayoutUpdateRequest({.payoutMethod = EPayoutMethod::UPI, .upiId = "lab@bank"})
            : LabPayoutUpdateRequest({.payoutMethod = EPayoutMethod::BANK,
                .accountNumber = "0012",
                .ifscCode = "HDFC0001",
                .accountHolderName = "Central Labs",
                .accountType = "CURRENT"});
        QCOMPARE(QByteArray::fromStdString(request.toJson().dump()), written);
        QVERIFY(request->consentObtained);
    }

    void equalityAndTextForms()
    {
        const auto a = LabPanelDoctor::fromJson(Json{{"labId", "L1"}, {"name", "N"}});
        // The second body swaps the keys and spells out the default isActive; neither may make the
        // records differ.
        QCOMPARE(a, LabPanelDoctor::fromJson(Json{{"name", "N"}, {"labId", "L1"}, {"isActive", true}}));
        QVERIFY(a != LabPanelDoctor::fromJson(Json{{"labId", "L1"}, {"name", "N"}, {"isActive", false}}));
        QCOMPARE(a.toString(),
            QString("LabPanelDoctor(id: null, labId: L1, labName: null, name: N, speciality: null, address: "
                    "null, "
                    "isActive: true, createdAt: null, updatedAt: null)"));
        const auto p = LabPayoutConfig::fromJson(Json{{"labId", "L1"}, {"payoutMethod", "BANK"}});
        // The text form puts the type name before an enum value, giving EPayoutMethod.BANK where
        // the JSON has plain BANK.
        QVERIFY(p.toString().contains("payoutMethod: EPayoutMethod.BANK"));
        QCOMPARE(LabPayoutUpdateRequest({.payoutMethod = EPayoutMethod::UPI}).toString(),
            QString("LabPayoutUpdateRequest(payoutMethod: EPayoutMethod.UPI, accountNumber: null, ifscCode: "
                    "null, "
                    "accountHolderName: null, accountType: null, upiId: null, consentObtained: true)"));
    }
};

// Supplies a main() with a QCoreApplication and no GUI. The .moc include that follows is needed
// because a Q_OBJECT class defined in a source file has its generated code compiled along with it.
QTEST_GUILESS_MAIN(TestLabPayout)
#include "test_labpayout.moc"
