// The location client: an agent's live position read and sent, against the loopback backend.

#include "backend/api/locationapi.h"

#include "clientharness.h"

#include <QTest>

using namespace halvo;
using namespace halvo::test;

class TestLocationApi : public QObject {
    Q_OBJECT

    ClientHarness h;

    QString run(const QString &call)
    {
        LocationApi api;
        if (call == "get")
            return envelope(api.getLocation("usr_7"), [](const LiveLocation &l) {
                return QStringLiteral("%1,%2").arg(l->latitude).arg(l->longitude);
            });
        return envelope(
            api.updateLocation("usr_7", JsonObject(Json::parse(R"({"latitude": 12.9, "longitude": 77.6})"))),
            [](const Json &j) {
                return QString::fromStdString(j.dump());
            });
    }

private slots:
    void initTestCase() { h.start(); }
    void init()
    {
        h.reset(Json::parse(R"({"endpoints": {"location": {"serviceEndpoint": "/tracking/v1",
            "endpoints": {"getLocation": "/get", "updateLocation": "/update"}}}})"));
    }

    void calls_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("result");
        QTest::newRow("get") << "get" << 200 << QByteArray(R"({"success": true, "message": "OK",
                                               "data": {"latitude": 12.97, "longitude": 77.59, "speed": 1.5}})")
                             << "ok OK 12.97,77.59";
        QTest::newRow("get without latitude")
            << "get" << 200 << QByteArray(R"({"success": true, "message": "OK", "data": {"longitude": 1}})")
            << "failed Error fetching data -";
        QTest::newRow("get 500") << "get" << 500 << QByteArray("{}") << "failed Error fetching data -";
        QTest::newRow("update") << "update" << 200
                                << QByteArray(
                                       R"({"success": true, "message": "Saved", "data": {"ok": true}})")
                                << R"(ok Saved {"ok":true})";
        QTest::newRow("update without message")
            << "update" << 200 << QByteArray(R"({"success": true})") << "failed Error posting data -";
        QTest::newRow("update 500") << "update" << 500 << QByteArray("{}") << "failed Error posting data -";
    }
    void calls()
    {
        QFETCH(QString, call);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, result);
        const QByteArray method = call == "get" ? "GET" : "PUT";
        const QString path = QStringLiteral("/tracking/v1/%1/usr_7").arg(call);
        h.server->on(method, path).replyRaw(status, answer, "application/json");
        QCOMPARE(run(call), result);
        QCOMPARE(h.server->requests().size(), 1);
        QCOMPARE(h.server->lastRequest().method, method);
        QCOMPARE(h.server->lastRequest().path, path);
        if (call == "update")
            QCOMPARE(h.sentBody(), compact(R"({"latitude": 12.9, "longitude": 77.6})"));
    }
};

QTEST_GUILESS_MAIN(TestLocationApi)
#include "test_locationapi.moc"
