// The demo world's real-time channel against the application's own real-time service on
// loopback: a signed-in session opens, an agent's tracking topic brings positions that close in on
// the customer of the agent's order (and move the position the location service answers), and a
// token this backend did not sign gets a STOMP error.

#include "backend/api/laborderapi.h"
#include "backend/api/locationapi.h"
#include "backend/localstorage.h"
#include "backend/loginresponse.h"
#include "backend/realtime/websocketservice.h"
#include "domain/orderparties.h"

#include "awaittask.h"
#include "demobackend.h"
#include "loopbacksession.h"
#include "messagecapture.h"
#include "secretscan.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

using namespace halvo;

namespace {

double apart(double lat1, double lng1, double lat2, double lng2)
{
    return std::hypot(lat1 - lat2, lng1 - lng2);
}

} // namespace

class TestDemoRealtime : public QObject {
    Q_OBJECT

    test::DemoBackend m_demo;
    std::unique_ptr<test::LoopbackSession> m_session;

    WebSocketService &service() { return WebSocketService::instance(); }

    void storeRecord(const nlohmann::ordered_json &record)
    {
        const LoginResponse login = LoginResponse::fromJson(record);
        test::registerSecret(login->token);
        test::registerSecret(login->refreshToken);
        m_session->storeRecord(login);
        m_session->signIn(login->token);
    }

private slots:
    void initTestCase()
    {
        m_demo.setTrackingStep(40);
        m_session = std::make_unique<test::LoopbackSession>(
            test::DemoBackend::demoFixture(QStringLiteral("appconfig.json")),
            test::LoopbackOptions{
                .environment = QStringLiteral("WEBSOCKET_URL=ws://127.0.0.1:%1/ws").arg(m_demo.port())});
        m_session->useBaseUrl(m_demo.baseUrl());
    }

    void cleanup() { service().disconnect(); }

    void agentMovesTowardsTheCustomer_data()
    {
        QTest::addColumn<QString>("agent");
        QTest::addColumn<QString>("order");
        QTest::newRow("phlebotomist on the way") << "usr_ph_21"
                                                 << "LO-240301-0051";
        QTest::newRow("the administrator's own visit") << "usr_demo_admin"
                                                       << "LO-240301-0031";
    }
    void agentMovesTowardsTheCustomer()
    {
        QFETCH(QString, agent);
        QFETCH(QString, order);
        storeRecord(m_demo.signInRecord());
        const ApiResponse<Location> customer = test::await(LabOrderApi().getCustomerLocation(order));
        QVERIFY(customer.data);
        const double lat = (*customer.data)->latitude;
        const double lng = (*customer.data)->longitude;
        const ApiResponse<LiveLocation> start = test::await(LocationApi().getLocation(agent));
        QVERIFY(start.data);

        QSignalSpy opened(&service(), &WebSocketService::sessionOpened);
        test::await(service().connect());
        QVERIFY(opened.wait(10000));
        QVERIFY(service().isConnected());
        std::vector<LiveLocation> positions;
        service().subscribeToTopic(
            QStringLiteral("/topic/TRACK_") + agent, false, [&positions](const LiveLocation &position) {
                positions.push_back(position);
            });
        QTRY_VERIFY_WITH_TIMEOUT(positions.size() >= 5, 10000);
        service().unsubscribeFromTopic(QStringLiteral("/topic/TRACK_") + agent);

        double before = apart((*start.data)->latitude, (*start.data)->longitude, lat, lng);
        for (std::size_t i = 0; i < 5; ++i) {
            const double now = apart(positions.at(i)->latitude, positions.at(i)->longitude, lat, lng);
            QVERIFY2(now < before, qPrintable(QStringLiteral("position %1 is no closer").arg(i)));
            before = now;
        }
        // The location service answers where the agent is now.
        const ApiResponse<LiveLocation> moved = test::await(LocationApi().getLocation(agent));
        QVERIFY(moved.data);
        QVERIFY(apart((*moved.data)->latitude, (*moved.data)->longitude, lat, lng)
            < apart((*start.data)->latitude, (*start.data)->longitude, lat, lng));
    }

    void foreignTokenIsRefused()
    {
        nlohmann::ordered_json record = m_demo.signInRecord();
        record["token"] = "eyJhbGciOiJIUzI1NiJ9.eyJleHAiOjQxMDI0NDQ4MDB9.c2lnbmF0dXJl";
        storeRecord(record);
        test::MessageCapture capture;
        QSignalSpy opened(&service(), &WebSocketService::sessionOpened);
        test::await(service().connect());
        QTRY_VERIFY_WITH_TIMEOUT(capture.contains("STOMP Error: A valid access token is required"), 10000);
        QVERIFY(opened.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDemoRealtime)
#include "test_demorealtime.moc"
