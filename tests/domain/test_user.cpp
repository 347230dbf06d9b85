// Users and pending verifications.

#include "domain/user.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace halvo;

namespace {
const char *verificationBody = R"({"id": 7, "verificationMode": {"label": "E-mail", "value": "EMAIL"},
    "verificationType": {"label": "Sign-up", "value": "SIGNUP"}, "editable": true, "attemptExceeded": false,
    "nextAttempt": "2025-03-01 10:00", "remainingAttempt": 3, "remainingResendAttempt": 2})";

Json verificationWith(const char *key, const Json &value)
{
    Json body = Json::parse(verificationBody);
    if (value.is_discarded())
        body.erase(key);
    else
        body[key] = value;
    return body;
}
} // namespace

class TestUser : public QObject {
    Q_OBJECT

private slots:
    // `written` is the writer's output, empty when the read fails.
    void readAndWrite_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("written");
        const QByteArray full = R"({"id": "u1", "name": "Ann Lee", "firstName": "Ann", "lastName": "Lee",
            "email": "a@x.test", "phone": "+1555", "status": "ACTIVE", "roles": ["LAB_ADMIN"], "password": "pw",
            "roleLabel": "Lab admin"})";
        QTest::newRow("user") << "user" << full << full;
        QTest::newRow("user, only id")
            << "user" << QByteArray(R"({"id": "u1", "extra": 1})")
            << QByteArray(R"({"id": "u1", "name": null, "firstName": null, "lastName": null, "email": null,
                "phone": null, "status": null, "roles": [], "password": null, "roleLabel": null})");
        QTest::newRow("user, roles null")
            << "user" << QByteArray(R"({"id": "u1", "roles": null})")
            << QByteArray(R"({"id": "u1", "name": null, "firstName": null, "lastName": null, "email": null,
                "phone": null, "status": null, "roles": [], "password": null, "roleLabel": null})");
        QTest::newRow("user, number role")
            << "user" << QByteArray(R"({"id": "u1", "roles": [1]})") << QByteArray();
        QTest::newRow("user without id") << "user" << QByteArray(R"({"name": "Ann"})") << QByteArray();
        QTest::newRow("verification")
            << "verification" << QByteArray(verificationBody) << QByteArray(verificationBody);
        QTest::newRow("verification without nextAttempt")
            << "verification"
            << QByteArray::fromStdString(verificationWith("nextAttempt", Json::value_t::discarded).dump())
            << QByteArray::fromStdString(verificationWith("nextAttempt", nullptr).dump());
        QTest::newRow("verification without remainingResendAttempt")
            << "verification"
            << QByteArray::fromStdString(
                   verificationWith("remainingResendAttempt", Json::value_t::discarded).dump())
            << QByteArray();
        QTest::newRow("verification, mode not an object")
            << "verification"
            << QByteArray::fromStdString(verificationWith("verificationMode", "EMAIL").dump())
            << QByteArray();
    }
    void readAndWrite()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, written);
        const Json in = Json::parse(body.toStdString());
        const auto write = [&]() -> Json {
            return record == "user" ? User::reader()(in).toJson() : Verification::reader()(in).toJson();
        };
        if (written.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(JsonReadError, write());
            return;
        }
        const Json out = write();
        QVERIFY2(out.dump() == Json::parse(written.toStdString()).dump(), out.dump().c_str());
    }

    void userTextFormHidesThePassword()
    {
        const User user(
            {.id = "u1", .name = "Ann", .roles = {"LAB_ADMIN", "CLINICIAN"}, .password = "s3cr3t!"});
        QCOMPARE(user.toString(),
            QString("User(id: u1, name: Ann, firstName: null, lastName: null, email: null, phone: null, "
                    "status: null, roles: [LAB_ADMIN, CLINICIAN], roleLabel: null)"));
        QVERIFY(!user.toString().contains("s3cr3t"));
        QVERIFY(!user.toString().contains("password"));
        User other({.id = "u1", .name = "Ann", .roles = {"LAB_ADMIN", "CLINICIAN"}, .password = "other"});
        QVERIFY(user != other);
        QCOMPARE(user.toString(), other.toString());
        QVERIFY(user.toJson().at("password") == "s3cr3t!");
    }

    void verificationCopies()
    {
        const Verification v = Verification::fromJson(Json::parse(verificationBody));
        const Verification fewer = v.copyWith({.remainingAttempt = v->remainingAttempt - 1});
        QCOMPARE(fewer->remainingAttempt, 2);
        QCOMPARE(fewer->id, 7);
        QCOMPARE(fewer.copyWith({.remainingAttempt = 3}), v);
        QVERIFY(!v.copyWith({.nextAttempt = halvo::null})->nextAttempt);
        QCOMPARE(v.copyWith({}), v);
        QCOMPARE(v.copyWith({.remainingResendAttempt = halvo::null})->remainingResendAttempt, 2);
    }
};

QTEST_GUILESS_MAIN(TestUser)
#include "test_user.moc"
