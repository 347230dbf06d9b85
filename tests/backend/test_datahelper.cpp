/*
 * Table-driven Qt tests drive three static functions of DataHelper: the colour for an order
 * status, the validity check of a JWT and the lookup of options by collection name. Each _data
 * slot fills the rows that Qt Test feeds to the slot of the matching name, which fetches them by
 * column name. Token rows are put together by token() and expAt() from a clock reading taken while
 * the rows are built, and tokens() also inspects what was logged during the check.
 */
#include "backend/helpers/datahelper.h"
#include "messagecapture.h"
#include "secretscan.h"

#include <QDateTime>
#include <QTest>

using halvo::DataHelper;
using halvo::EntityOption;
using halvo::List;
using halvo::Option;

namespace {

// Joins header, payload and a fixed third part with dots. The first two are base64url without
// padding, as a JWT needs, and only the payload varies, so a row's result depends on the payload
// alone.
QString token(const QByteArray &payload)
{
    const auto part = [](const QByteArray &bytes) {
        return QString::fromLatin1(
            bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    };
    return part(R"({"alg":"HS256","typ":"JWT"})") + "." + part(payload) + ".c2lnbmF0dXJl";
}

QByteArray expAt(qint64 seconds)
{
    return "{\"sub\":\"u1\",\"exp\":" + QByteArray::number(seconds) + "}";
}

} // namespace

class TestDataHelper : public QObject {
    Q_OBJECT
private slots:
    void statusColor_data();
    void statusColor();
    void tokens_data();
    void tokens();
    void parseOptions_data();
    void parseOptions();
};

void TestDataHelper::statusColor_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("color");

    QTest::newRow("placed") << "PLACED"
                            << "#607D8B";
    QTest::newRow("pending payment") << "PENDING_PAYMENT"
                                     << "#FFC107";
    QTest::newRow("cancelled") << "CANCELLED"
                               << "#FF6E40";
    QTest::newRow("slot selected") << "SLOT_SELECTED"
                                   << "#03A9F4";
    QTest::newRow("technician assigned") << "TECHNICIAN_ASSIGNED"
                                         << "#FF9800";
    QTest::newRow("sample collected") << "SAMPLE_COLLECTED"
                                      << "#4CAF50";
    QTest::newRow("received at lab") << "SAMPLE_RECEIVED_AT_LAB"
                                     << "#009688";
    QTest::newRow("quality check") << "QUALITY_CHECK"
                                   << "#9C27B0";
    QTest::newRow("completed") << "COMPLETED"
                               << "#00BCD4";
    QTest::newRow("delivered") << "REPORT_DELIVERED"
                               << "#8BC34A";
    // The lookup is case-sensitive: "placed" gets the same fallback grey as an unknown or a null
    // status.
    QTest::newRow("lower case") << "placed"
                                << "#9E9E9E";
    QTest::newRow("unknown") << "ON_HOLD"
                             << "#9E9E9E";
    QTest::newRow("none") << QString() << "#9E9E9E";
}

void TestDataHelper::statusColor()
{
    QFETCH(QString, status);
    QFETCH(QString, color);
    QCOMPARE(DataHelper::getLabOrderStatusColor(status), color);
}

void TestDataHelper::tokens_data()
{
    QTest::addColumn<QString>("jwt");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("logged");

    // Read once, so the rows share one reference time. The hour of margin keeps the valid row
    // valid while the test runs.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QTest::newRow("expires in an hour") << token(expAt(now + 3600)) << true << "";
    QTest::newRow("expired") << token(expAt(now - 60)) << false << "";
    // A token is expired as soon as exp equals the current second. If the clock ticks on before
    // the check, the answer is still false, so the row can't flicker.
    QTest::newRow("expires this second") << token(expAt(now)) << false << "";
    QTest::newRow("fractional exp") << token("{\"exp\":" + QByteArray::number(now + 3600) + ".5}") << false
                                    << "Error decoding token: ";
    // Even a whole number is refused when written with a fraction: exp has to be a JSON integer.
    QTest::newRow("exp written with a fraction")
        << token("{\"exp\":" + QByteArray::number(now + 3600) + ".0}") << false << "Error decoding token: ";
    QTest::newRow("exp as text") << token("{\"exp\":\"9999999999\"}") << false << "Error decoding token: ";
    QTest::newRow("no exp") << token("{\"sub\":\"u1\"}") << false << "Error decoding token: ";
    // Twenty nines don't fit in a 64-bit integer, so this must end as a decoding error and not
    // wrap to some other time.
    QTest::newRow("exp out of range")
        << token("{\"exp\":99999999999999999999}") << false << "Error decoding token: ";
    QTest::newRow("payload not an object") << token("[1,2]") << false << "Error decoding token: ";
    QTest::newRow("payload not json") << token("not json") << false << "Error decoding token: ";
    // The byte 0xff can't occur in UTF-8. An exp of 1 is long past, so the logged text is what
    // tells this row from a merely expired token.
    QTest::newRow("payload not utf-8")
        << token("{\"exp\":1,\"n\":\"\xff\"}") << false << "Error decoding token: ";
    QTest::newRow("bad base64") << "aGVhZGVy.***.c2ln" << false << "Error decoding token: ";
    // The number of parts is checked apart from their contents, with a message of its own.
    QTest::newRow("two parts") << "aGVhZGVy.cGF5bG9hZA" << false << "Invalid JWT format";
    QTest::newRow("four parts") << "a.b.c.d" << false << "Invalid JWT format";
    QTest::newRow("empty") << "" << false << "Invalid JWT format";
}

void TestDataHelper::tokens()
{
    QFETCH(QString, jwt);
    QFETCH(bool, valid);
    QFETCH(QString, logged);
    halvo::test::registerSecret(jwt);
    // The capture has to exist before the check runs, or the messages logged by it would be
    // missed.
    halvo::test::MessageCapture capture;
    QCOMPARE(DataHelper::isValidToken(jwt), valid);
    if (!logged.isEmpty()) {
        QVERIFY2(capture.contains(logged), qPrintable(capture.all().join('\n')));
    }
    // The token's parts never reach the log.
    for (const QString &line : capture.all()) {
        for (const QString &part : jwt.split('.')) {
            // Very short parts are skipped because they match by chance: the "a" of "a.b.c.d" also
            // occurs in "Invalid JWT format".
            QVERIFY(part.size() < 4 || !line.contains(part));
        }
    }
}

void TestDataHelper::parseOptions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("roles") << "roles" << QStringList{"ADMIN", "STAFF"};
    // The name occurs twice in the collections; the first one wins, and BLOCKED from the second
    // must not be merged in.
    QTest::newRow("first of two equal names") << "userStatus" << QStringList{"ACTIVE"};
    QTest::newRow("names compare exactly") << "Roles" << QStringList{};
    QTest::newRow("unknown name") << "departments" << QStringList{};
}

void TestDataHelper::parseOptions()
{
    QFETCH(QString, name);
    QFETCH(QStringList, values);
    // The label is the value in lower case, "admin" for "ADMIN", so a mix-up of the two fields
    // would fail the comparison.
    const auto option = [](const char *value) {
        return Option({.label = QString(value).toLower(), .value = value});
    };
    const List<EntityOption> collections{
        EntityOption({.name = "roles", .options = {option("ADMIN"), option("STAFF")}}),
        EntityOption({.name = "userStatus", .options = {option("ACTIVE")}}),
        EntityOption({.name = "userStatus", .options = {option("BLOCKED")}})};
    QStringList got;
    for (const Option &o : DataHelper::parseOptions(collections, name))
        got << o->value;
    QCOMPARE(got, values);
    // With no collections the result is empty for a known name as well.
    QVERIFY(DataHelper::parseOptions({}, name).isEmpty());
}

QTEST_GUILESS_MAIN(TestDataHelper)
#include "test_datahelper.moc"
