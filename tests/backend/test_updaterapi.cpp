// The release check against the loopback backend.

#include "backend/api/updaterapi.h"

#include "clientharness.h"

#include <QTest>

using namespace halvo;
using namespace halvo::test;

class TestUpdaterApi : public QObject {
    Q_OBJECT

    ClientHarness h;

private slots:
    void initTestCase() { h.start(); }
    void init()
    {
        h.reset(Json::parse(R"({"endpoints": {"release": {"serviceEndpoint": "/release/v1",
            "endpoints": {"updateCheck": "/check"}}}})"));
    }

    void check_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("architecture"); // null: not given
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("result");
        const QByteArray update = R"({"success": true, "message": "OK", "data": {"latestVersion": "1.5.0"}})";
        QTest::newRow("with architecture") << "1.4.2"
                                           << "x86_64" << update << "currentVersion=1.4.2&architecture=x86_64"
                                           << R"(ok OK {"latestVersion":"1.5.0"})";
        QTest::newRow("without architecture") << "1.4.2" << QString() << update << "currentVersion=1.4.2"
                                              << R"(ok OK {"latestVersion":"1.5.0"})";
        QTest::newRow("encoded values")
            << "1.4.2+build 7&x=1"
            << "arm/64" << update << "currentVersion=1.4.2%2Bbuild%207%26x%3D1&architecture=arm%2F64"
            << R"(ok OK {"latestVersion":"1.5.0"})";
        QTest::newRow("no update") << "1.5.0" << QString()
                                   << QByteArray(
                                          R"({"success": true, "message": "Up to date", "data": null})")
                                   << "currentVersion=1.5.0"
                                   << "ok Up to date -";
        QTest::newRow("without flags")
            << "1.5.0" << QString() << QByteArray(R"({"data": {}})") << "currentVersion=1.5.0"
            << "failed Error fetching data -";
    }
    void check()
    {
        QFETCH(QString, version);
        QFETCH(QString, architecture);
        QFETCH(QByteArray, answer);
        QFETCH(QString, query);
        QFETCH(QString, result);
        h.server->on("GET", "/release/v1/check/macos").replyRaw(200, answer, "application/json");
        UpdaterApi api;
        const auto arch = architecture.isNull() ? std::nullopt : std::optional<QString>(architecture);
        QCOMPARE(envelope(api.checkForUpdate(version, arch),
                     [](const Json &j) {
                         return QString::fromStdString(j.dump());
                     }),
            result);
        QCOMPARE(h.server->requests().size(), 1);
        QCOMPARE(h.server->lastRequest().path, QString("/release/v1/check/macos"));
        QCOMPARE(h.server->lastRequest().rawQuery, query);
    }

    void missingService()
    {
        h.reset(Json::parse(R"({"endpoints": {}})"));
        UpdaterApi api;
        QCOMPARE(envelope(api.checkForUpdate("1.4.2", std::nullopt),
                     [](const Json &) {
                         return QString("?");
                     }),
            QString("failed Error fetching data -"));
        QCOMPARE(h.server->lastRequest().target(), QString("/null/macos?currentVersion=1.4.2"));
    }
};

QTEST_GUILESS_MAIN(TestUpdaterApi)
#include "test_updaterapi.moc"
