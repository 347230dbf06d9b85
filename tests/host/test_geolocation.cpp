// The geolocation plugin over Qt Positioning: a position from the NMEA plugin reading a loopback
// socket, the disabled message when the named source does not exist, and the time-out of a source
// that never answers, after which the address picker takes the IP location.

#include "backend/environment.h"
#include "platform/pluginregistry.h"
#include "plugins/plugins.h"
#include "tracking/addresspickerscreenstate.h"
#include "tracking/locationutils.h"

#include "awaittask.h"
#include "fakebackend.h"
#include "messagecapture.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

using namespace halvo;

namespace {

// Munich, 545.4 m, 22.4 knots, course 84.4.
const QByteArray kSentences = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n"
                              "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n";

} // namespace

class GeolocationTest : public QObject {
    Q_OBJECT

    PluginRegistry m_registry;

    QString failureOf(QCoro::Task<DevicePosition> task)
    {
        try {
            test::await(std::move(task));
        } catch (const LocationError &error) {
            return error.message();
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        // Qt Positioning hides the position plugins that are not "Testable" (NMEA among them)
        // while it sees the variable that Qt Test sets.
        qunsetenv("QT_QTESTLIB_RUNNING");
        PluginRegistry::setCurrent(&m_registry);
        auto registrar = m_registry.registrarFor(QStringLiteral("GeolocationPlugin"));
        QVERIFY(registrar);
        plugins::registerGeolocation(*registrar);
    }

    void positionFromNmeaOnLoopback()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QList<QTcpSocket *> clients;
        connect(&server, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket *socket = server.nextPendingConnection())
                clients << socket;
        });
        QTimer feed;
        connect(&feed, &QTimer::timeout, this, [&] {
            for (QTcpSocket *socket : clients)
                socket->write(kSentences);
        });
        feed.start(100);
        Environment::reset();
        Environment::loadFromString(
            QStringLiteral("GEOLOCATION_SOURCE=nmea\nGEOLOCATION_NMEA_SOURCE=socket://127.0.0.1:%1")
                .arg(server.serverPort()));
        const DevicePosition p = test::await(getCurrentLocation());
        QCOMPARE(qRound(p.latitude * 10000), 481173);
        QCOMPARE(qRound(p.longitude * 10000), 115167);
        QCOMPARE(qRound(p.altitude * 10), 5454);
        QVERIFY(std::isfinite(p.timestamp));
        // The permission reads as granted and the service as on: the check passes.
        test::await(checkLocationPermissions());
    }

    void noSourceIsDisabled()
    {
        Environment::reset();
        Environment::loadFromString(QStringLiteral("GEOLOCATION_SOURCE=no-such-positioning-plugin"));
        QCOMPARE(failureOf(getCurrentLocation()), QStringLiteral("Location services are disabled."));
        QString failure;
        try {
            test::await(checkLocationPermissions());
        } catch (const LocationError &error) {
            failure = error.message();
        }
        QCOMPARE(failure, QStringLiteral("Location services are disabled."));
    }

    void silentSourceFallsBackToTheIpLocation()
    {
        QTcpServer silent; // takes the NMEA plugin's connection and never writes
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        test::FakeBackend ip;
        ip.on("GET", QStringLiteral("/ip/"))
            .reply(200, {{"success", true}, {"latitude", 12.98}, {"longitude", "77.6408"}});
        Environment::reset();
        Environment::loadFromString(QStringLiteral("GEOLOCATION_SOURCE=nmea\nGEOLOCATION_NMEA_SOURCE="
                                                   "socket://127.0.0.1:%1\nIP_GEOLOCATION_URL=%2/ip")
                                        .arg(silent.serverPort())
                                        .arg(ip.baseUrl()));
        PluginRegistry registry;
        auto registrar = registry.registrarFor(QStringLiteral("GeolocationPlugin"));
        QVERIFY(registrar);
        plugins::registerGeolocation(*registrar, std::chrono::milliseconds(300));
        PluginRegistry::setCurrent(&registry);
        const auto restore = qScopeGuard([this] {
            PluginRegistry::setCurrent(&m_registry);
        });

        test::MessageCapture capture;
        AddressPickerScreenState picker;
        QSignalSpy snacks(&picker, &AddressPickerScreenState::messageShown);
        picker.start();
        QVERIFY(picker.isLoading());
        QTRY_VERIFY_WITH_TIMEOUT(!picker.isLoading(), 15000);
        QVERIFY(
            capture.contains(QStringLiteral("Error getting location: No position was received in time.")));
        QCOMPARE(ip.requests().size(), 1);
        QCOMPARE(picker.latitude(), 12.98);
        QCOMPARE(picker.longitude(), 77.6408);
        QTRY_COMPARE(snacks.size(), 1);
    }
};

QTEST_MAIN(GeolocationTest)
#include "test_geolocation.moc"
