// The Directions client against a loopback fake of the service: the answers it reads, the
// request it sends (normalised points, encoded key) and the requests it does not send.

#include "tracking/directionsclient.h"

#include "awaittask.h"
#include "fakebackend.h"
#include "messagecapture.h"
#include "secretscan.h"

#include <QTest>

using namespace halvo;
using namespace halvo::test;

namespace {

// Checks the Directions client from both sides: how it sorts the service's answers into kinds, and
// what it puts into a request. A fake server on loopback returns a prepared body and records the
// request, so a case can compare the answer, the query items and the number of requests. Answers
// are flattened to short strings, which lets one table cover routes, service statuses and
// unreadable bodies. Further cases cover a client that must not ask at all and a server that no
// longer listens.
const QString kKey = QStringLiteral("AIzaFAKE-directions-key-71");
const QString kPath = QStringLiteral("/maps/api/directions/json");

// Only the two texts vary. The numeric values are fixed and need not agree with them, since the
// cases compare the texts alone.
QByteArray routeBody(const char *distance, const char *duration)
{
    return QStringLiteral(R"({"status": "OK", "routes": [{"legs": [{"distance": {"text": "%1", "value": 4600},
        "duration": {"text": "%2", "value": 840}}]}]})")
        .arg(QLatin1String(distance), QLatin1String(duration))
        .toUtf8();
}

// Turns an answer into one string, so a row can state the kind and its texts together, as in
// "route 4.6 km / 14 mins".
QString describe(const DirectionsAnswer &a)
{
    switch (a.kind) {
    case DirectionsAnswer::Route:
        return "route " + a.distanceText + " / " + a.durationText;
    case DirectionsAnswer::ServiceStatus:
        return "status " + a.status;
    case DirectionsAnswer::Unreadable:
        return QStringLiteral("unreadable");
    case DirectionsAnswer::NotAsked:
        return QStringLiteral("not asked");
    }
    // Reached only by a value outside the four kinds. The switch has no default, so a compiler can
    // warn when a new kind is not handled.
    return {};
}

} // namespace

class TestDirectionsClient : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerSecret(kKey); }

    void answers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ok") << 200 << routeBody("4.6 km", "14 mins") << "route 4.6 km / 14 mins";
        // The body is read whatever the HTTP status.
        QTest::newRow("denied with 403")
            << 403 << QByteArray(R"({"status": "REQUEST_DENIED"})") << "status REQUEST_DENIED";
        QTest::newRow("no route") << 200 << QByteArray(R"({"status": "ZERO_RESULTS", "routes": []})")
                                  << "status ZERO_RESULTS";
        QTest::newRow("not json") << 502 << QByteArray("<html>Bad Gateway</html>") << "unreadable";
        QTest::newRow("no legs") << 200 << QByteArray(R"({"status": "OK", "routes": [{"legs": []}]})")
                                 << "unreadable";
        // A leg needs both texts: a distance without a duration does not count as a route.
        QTest::newRow("no duration text")
            << 200
            << QByteArray(R"({"status": "OK", "routes": [{"legs": [{"distance": {"text": "1 km"}}]}]})")
            << "unreadable";
        QTest::newRow("status not text") << 200 << QByteArray(R"({"status": 1})") << "unreadable";
    }

    void answers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        FakeBackend server;
        server.on("GET", kPath).replyRaw(status, body, "application/json");
        MessageCapture capture;
        DirectionsClient client(kKey, server.baseUrl());
        const DirectionsAnswer answer
            = await(client.route(MapPoint::at(12.9352, 77.6245), MapPoint::at(12.9719, 77.6412)));
        QCOMPARE(describe(answer), expected);
        QCOMPARE(server.requests().size(), 1);
        // The request URL carries the key in its query, so no log line may contain the path of the
        // request.
        for (const QString &line : capture.all())
            QVERIFY2(!line.contains(kPath), qPrintable(line));
    }

    void requestIsNormalisedAndTheKeyEncoded()
    {
        FakeBackend server;
        server.on("GET", kPath).replyRaw(200, routeBody("1 km", "3 mins"), "application/json");
        // Each special character would break an unencoded URL: "&" starts a new item, "#" starts
        // the fragment and "+" can be read as a space. Sent raw, this key would shrink to "k" and
        // add a second origin of 0,0, which the count of origins at the end would reveal.
        const QString key = QStringLiteral("k&origin=0,0#x+y");
        // The base address ends in a slash here, and the recorded path must still equal kPath,
        // without a doubled slash.
        DirectionsClient client(key, server.baseUrl() + "/");
        // Latitude is clamped and longitude wrapped: 95 becomes 90, 190 - 360 gives -170, and -190
        // + 360 gives 170. The -12.5 is in range and stays.
        await(client.route(MapPoint::at(95, 190), MapPoint::at(-12.5, -190)));
        const RecordedRequest request = server.lastRequest();
        QCOMPARE(request.path, kPath);
        QCOMPARE(request.query.queryItemValue("origin"), QStringLiteral("90.0,-170.0"));
        QCOMPARE(request.query.queryItemValue("destination"), QStringLiteral("-12.5,170.0"));
        QCOMPARE(request.query.queryItemValue("key", QUrl::FullyDecoded), key);
        QCOMPARE(request.query.allQueryItemValues("origin").size(), 1);
    }

    void longitudes_data()
    {
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("out");
        QTest::newRow("inside") << 77.5 << 77.5;
        QTest::newRow("-180 stays") << -180.0 << -180.0;
        // The range includes -180 but not 180, so the same meridian has a single spelling.
        QTest::newRow("180") << 180.0 << -180.0;
        QTest::newRow("190") << 190.0 << -170.0;
        QTest::newRow("-190") << -190.0 << 170.0;
        // More than one turn is taken off when needed: 540 - 720 = -180, and in the next row -900
        // + 720 = -180.
        QTest::newRow("540") << 540.0 << -180.0;
        QTest::newRow("-900") << -900.0 << -180.0;
    }

    void longitudes()
    {
        QFETCH(double, in);
        QFETCH(double, out);
        QCOMPARE(DirectionsClient::normaliseLongitude(in), out);
    }

    void nothingIsSentWithoutKeyOrAllowedAddress_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("remote");
        QTest::newRow("no key") << QString() << false;
        // Plain http is accepted for the loopback server in the other cases; for any other host
        // the client counts as not configured, even with a key.
        QTest::newRow("plain http to another host") << kKey << true;
    }

    void nothingIsSentWithoutKeyOrAllowedAddress()
    {
        QFETCH(QString, key);
        QFETCH(bool, remote);
        FakeBackend server;
        DirectionsClient client(key, remote ? QStringLiteral("http://maps.example.com") : server.baseUrl());
        QVERIFY(!client.isConfigured());
        const DirectionsAnswer answer = await(client.route(MapPoint::at(1, 2), MapPoint::at(3, 4)));
        QCOMPARE(answer.kind, DirectionsAnswer::NotAsked);
        QCOMPARE(server.requests().size(), 0);
    }

    void refusedConnectionIsUnreadable()
    {
        FakeBackend server;
        // The address is taken while the server still listens; after close() the same port refuses
        // the connection.
        const QString base = server.baseUrl();
        server.close();
        DirectionsClient client(kKey, base);
        QCOMPARE(describe(await(client.route(MapPoint::at(1, 2), MapPoint::at(3, 4)))), "unreadable");
    }
};

QTEST_GUILESS_MAIN(TestDirectionsClient)
#include "test_directionsclient.moc"
