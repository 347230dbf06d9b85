// Users and pending verifications.

#include "domain/user.h"
#include "recordcases.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace halvo;

namespace {
// Checks users and pending verifications: reading, writing, text form and changed copies. This
// complete verification body is the base for the verification cases; the table alters one key at a
// time through verificationWith, so a failing row points at that key. The same body feeds the copy
// test, whose expected numbers, id 7 and three remaining attempts, come from here and must change
// with it.
const char *verificationBody = R"({"id": 7, "verificationMode": {"label": "E-mail", "value": "EMAIL"},
    "verificationType": {"label": "Sign-up", "value": "SIGNUP"}, "editable": true, "attemptExceeded": false,
    "nextAttempt": "2025-03-01 10:00", "remainingAttempt": 3, "remainingResendAttempt": 2})";

// The body is parsed afresh on each call, so one row's change does not reach the next. The rows
// that leave a key out pass a discarded value; nullptr gives an explicit null instead.
Json verificationWith(const char *key, const Json &value)
{
    return recordcases::withKey(Json::parse(verificationBody), key, value);
}
} // namespace

class TestUser : public QObject {
    Q_OBJECT

private slots:
    // `written` is the writer's output, empty when the read fails.
    void readAndWrite_data()
    {
        recordcases::addColumns();
        const QByteArray full = R"({"id": "u1", "name": "Ann Lee", "firstName": "Ann", "lastName": "Lee",
            "email": "a@x.test", "phone": "+1555", "status": "ACTIVE", "roles": ["LAB_ADMIN"], "password": "pw",
            "roleLabel": "Lab admin"})";
        QTest::newRow("user") << "user" << full << full;
        // A user needs no more than an id. Absent texts are written as null, but absent roles
        // become an empty list, and the unknown key is dropped.
        QTest::newRow("user, only id")
            << "user" << QByteArray(R"({"id": "u1", "extra": 1})")
            << QByteArray(R"({"id": "u1", "name": null, "firstName": null, "lastName": null, "email": null,
                "phone": null, "status": null, "roles": [], "password": null, "roleLabel": null})");
        // Null roles read the same as absent ones, so the output cannot tell which was sent.
        QTest::newRow("user, roles null")
            << "user" << QByteArray(R"({"id": "u1", "roles": null})")
            << QByteArray(R"({"id": "u1", "name": null, "firstName": null, "lastName": null, "email": null,
                "phone": null, "status": null, "roles": [], "password": null, "roleLabel": null})");
        // One bad element fails the whole user; it is not skipped.
        QTest::newRow("user, number role")
            << "user" << QByteArray(R"({"id": "u1", "roles": [1]})") << QByteArray();
        QTest::newRow("user without id") << "user" << QByteArray(R"({"name": "Ann"})") << QByteArray();
        QTest::newRow("verification")
            << "verification" << QByteArray(verificationBody) << QByteArray(verificationBody);
        // The key is missing from the input but null in the expected output, which marks
        // nextAttempt as optional.
        QTest::newRow("verification without nextAttempt")
            << "verification"
            << QByteArray::fromStdString(verificationWith("nextAttempt", Json::value_t::discarded).dump())
            << QByteArray::fromStdString(verificationWith("nextAttempt", nullptr).dump());
        // Unlike nextAttempt, this count is required, so leaving it out fails the read.
        QTest::newRow("verification without remainingResendAttempt")
            << "verification"
            << QByteArray::fromStdString(
                   verificationWith("remainingResendAttempt", Json::value_t::discarded).dump())
            << QByteArray();
        // The bare value is not accepted in place of the label and value pair.
        QTest::newRow("verification, mode not an object")
            << "verification"
            << QByteArray::fromStdString(verificationWith("verificationMode", "EMAIL").dump())
            << QByteArray();
    }
    void readAndWrite()
    {
        recordcases::checkRow({{"user", recordcases::roundTrip<User>()},
            {"verification", recordcases::roundTrip<Verification>()}});
    }

    void userTextFormHidesThePassword()
    {
        // Designated initializers must follow the order in which the fields are declared, so roles
        // come before password.
        const User user(
            {.id = "u1", .name = "Ann", .roles = {"LAB_ADMIN", "CLINICIAN"}, .password = "s3cr3t!"});
        QCOMPARE(user.toString(),
            QString("User(id: u1, name: Ann, firstName: null, lastName: null, email: null, phone: null, "
                    "status: null, roles: [LAB_ADMIN, CLINICIAN], roleLabel: null)"));
        QVERIFY(!user.toString().contains("s3cr3t"));
        QVERIFY(!user.toString().contains("password"));
        User other({.id = "u1", .name = "Ann", .roles = {"LAB_ADMIN", "CLINICIAN"}, .password = "other"});
        // Two users that differ in password alone are unequal yet print the same text, so equal
        // text does not prove equal users.
        QVERIFY(user != other);
        QCOMPARE(user.toString(), other.toString());
        // The JSON still carries the password in full; the text form alone leaves it out.
        QVERIFY(user.toJson().at("password") == "s3cr3t!");
    }

    void verificationCopies()
    {
        const Verification v = Verification::fromJson(Json::parse(verificationBody));
        const Verification fewer = v.copyWith([&](auto &f) {
            // The new count is worked out from the original v, 3 - 1 = 2, and set on the copy's
            // fields.
            f.remainingAttempt = v->remainingAttempt - 1;
        });
        QCOMPARE(fewer->remainingAttempt, 2);
        QCOMPARE(fewer->id, 7);
        const Verification restored = fewer.copyWith([](auto &f) {
            f.remainingAttempt = 3;
        });
        // Setting the count back to 3 gives a record equal to v although it was built by two
        // copies: equality goes by value.
        QCOMPARE(restored, v);
        const Verification noNext = v.copyWith([](auto &f) {
            f.nextAttempt = halvo::null;
        });
        QVERIFY(!noNext->nextAttempt);
        QCOMPARE(v.copyWith([](auto &) {}), v);
        // Stops the build if this field becomes optional, in step with the row that refuses a body
        // without it.
        static_assert(!recordcases::nullable(&VerificationFields::remainingResendAttempt));
    }
};

QTEST_GUILESS_MAIN(TestUser)
#include "test_user.moc"
