/*
 * Checks how a sign-in answer is read, written back as JSON and printed as text. The tests start
 * from the body signIn() builds, which has no roles, capabilities or authorities, and alter a copy
 * where a case needs more or less. The first case goes through fromJson and toJson and back again,
 * the second removes one required key at a time, and the last looks for the two tokens in the
 * printed form.
 */
#include "backend/loginresponse.h"
#include "secretscan.h"

#include <QTest>

#include <nlohmann/json.hpp>

using namespace halvo;

namespace {

Json signIn()
{
    return Json::parse(
        "{\"token\":\"eyJ.access.sig\",\"type\":\"Bearer\",\"refreshToken\":\"r3fr3sh\",\"id\":\"u-1\","
        "\"name\":\"Ada\",\"email\":\"ada@example.com\",\"status\":\"ACTIVE\",\"entity\":\"LAB\","
        "\"entityId\":\"lab-9\"}");
}

} // namespace

class TestLoginResponse : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Qt Test runs initTestCase before the other slots, so both values are registered before a
        // record is built. They must stay equal to the ones in signIn().
        test::registerSecret(QStringLiteral("eyJ.access.sig"));
        test::registerSecret(QStringLiteral("r3fr3sh"));
    }

    void missingListsReadEmptyAndWriteAsArrays()
    {
        const LoginResponse record = LoginResponse::fromJson(signIn());
        QCOMPARE(record->roles.size(), 0);
        QCOMPARE(record->capabilities.size(), 0);
        // Unlike the two lists above, absent authorities stay unset instead of turning empty,
        // which is why they are written as null below.
        QVERIFY(!record->authorities);
        const Json written = record.toJson();
        QVERIFY(written.at("roles") == Json::array());
        QVERIFY(written.at("capabilities") == Json::array());
        QVERIFY(written.at("authorities").is_null());
        // Nine keys were read and fourteen are written: absent fields get a key as well.
        QCOMPARE(written.size(), 14u);
        QVERIFY(LoginResponse::fromJson(written) == record);
    }

    void requiredFieldsFail_data()
    {
        QTest::addColumn<QString>("key");
        for (const char *key : {"status", "token", "refreshToken", "id", "name", "type"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }

    void requiredFieldsFail()
    {
        QFETCH(QString, key);
        Json body = signIn();
        body.erase(key.toStdString());
        QVERIFY_THROWS_EXCEPTION(JsonReadError, LoginResponse::fromJson(body));
    }

    void textFormHasNoToken()
    {
        Json body = signIn();
        body["roles"] = {"LAB_ADMIN"};
        const QString text = LoginResponse::fromJson(body).toString();
        QVERIFY(text.startsWith(QStringLiteral("LoginResponse(type: Bearer, id: u-1, name: Ada, ")));
        QVERIFY(text.contains(QStringLiteral("roles: [LAB_ADMIN]")));
        QVERIFY(text.endsWith(QStringLiteral("status: ACTIVE, layout: null)")));
        QVERIFY(!text.contains(QStringLiteral("eyJ.access.sig")));
        QVERIFY(!text.contains(QStringLiteral("r3fr3sh")));
        // Not even the field name may show. Ignoring case makes the check catch "refreshToken"
        // too.
        QVERIFY(!text.contains(QStringLiteral("token"), Qt::CaseInsensitive));
    }
};

QTEST_GUILESS_MAIN(TestLoginResponse)
#include "test_loginresponse.moc"
