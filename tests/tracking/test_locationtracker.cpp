// The tracker's state against the loopback backend and a loopback Directions fake: what the
// fetches apply, how live positions are coalesced, the route requests they cause and the texts
// of the cards. No real-time connection here (no "WEBSOCKET_URL"): positions are handed in.

#include "backend/environment.h"
#include "domain/orderparties.h"
#include "tracking/locationtrackerscreenstate.h"

#include "demobackend.h"
#include "loopbacksession.h"
#include "messagecapture.h"

#include <QSignalSpy>
#include <QTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// Exercises the state behind the tracker screen. start() on the state fetches the tracked user's
// stored position and, for a lab order, the customer's position; once both points are known a
// route is requested, and its texts fill the cards. Live positions enter through
// handleTrackingData() and can cause further route requests. One loopback server plays both the
// backend and the Directions service, so the cases tell the requests apart by path and count them.
// Much of this is asynchronous, so the cases poll for a result, or wait a fixed time to show that
// nothing more happens.
const QString kLocation = QStringLiteral("/tracking/v1/location/get/usr_ph_21");
const QString kCustomer = QStringLiteral("/order/v1/lab-order/customer-location/LO-1");
const QString kDirections = QStringLiteral("/maps/api/directions/json");

// The braces matter: "routes" and "legs" must each come out as an array holding one object. With a
// brace pair fewer they would become plain objects.
Json route(const std::string &distance, const std::string &duration)
{
    return {{"status", "OK"},
        {"routes", {{{"legs", {{{"distance", {{"text", distance}}}, {"duration", {{"text", duration}}}}}}}}}};
}

LiveLocation fix(double lat, double lng)
{
    return LiveLocation({.latitude = lat, .longitude = lng});
}

} // namespace

class TestLocationTracker : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session{test::DemoBackend::demoFixture(QStringLiteral("appconfig.json"))};
    std::unique_ptr<LocationTrackerScreenState> m_state;

    test::FakeBackend &server() { return m_session.server(); }

    // Counts what the server has recorded so far. Requests go out from the event loop, so an
    // expected count is polled for, while a count of 0 means something only after a wait.
    int count(const QString &path)
    {
        int n = 0;
        for (const test::RecordedRequest &r : m_session.server().requests())
            n += r.path == path ? 1 : 0;
        return n;
    }

    // A state for the route, started; the maps key and the Directions fake come from the settings.
    LocationTrackerScreenState &start(const QString &entity = QStringLiteral("LAB_ORDER"),
        const QString &userId = QStringLiteral("usr_ph_21"))
    {
        // Settings left by an earlier case are dropped first. Both service addresses then point at
        // the same loopback server.
        Environment::reset();
        Environment::loadFromString("API_BASE_URL=" + server().baseUrl()
            + "\nGOOGLE_MAP_API_KEY=test-maps-key"
            + "\nTRACKER_MAP_ID=tracker-1\nMAPS_WEB_SERVICE_URL=" + server().baseUrl());
        m_state = std::make_unique<LocationTrackerScreenState>();
        // The user id, entity and entity id are set before start(), because they decide which
        // fetches it sends.
        m_state->setUserId(userId);
        m_state->setEntity(entity);
        m_state->setEntityId(QStringLiteral("LO-1"));
        m_state->start();
        return *m_state;
    }

    // Registers good answers for all three paths. A case that needs another answer calls this
    // first and then registers its own for that path.
    void serveAll()
    {
        server()
            .on("GET", kLocation)
            .reply(200,
                {{"success", true}, {"message", "OK"},
                    {"data", {{"latitude", 12.9352}, {"longitude", 77.6245}}}});
        server()
            .on("GET", kCustomer)
            .reply(200,
                {{"success", true}, {"message", "OK"},
                    {"data", {{"latitude", 12.9719}, {"longitude", 77.6412}}}});
        server().on("GET", kDirections).reply(200, route("4.6 km", "14 mins"));
    }

private slots:
    void init()
    {
        m_session.reset(); // a server that a case closed listens again
        m_session.signIn();
    }

    // The state is destroyed after each case, before init() resets the session it talks to.
    void cleanup() { m_state.reset(); }

    void fetchedPointsAndRouteFillTheCards()
    {
        serveAll();
        LocationTrackerScreenState &state = start();
        // The fetches are answered through the event loop, so nothing can have been applied yet.
        QVERIFY(!state.hasLocation());
        // The lines below are compared without further waiting, so the card may show only once the
        // route's texts have arrived.
        QTRY_VERIFY(state.showInfoCard());
        QCOMPARE(state.currentText(), QStringLiteral("Current: 12.935200, 77.624500"));
        QCOMPARE(state.destinationText(), QStringLiteral("Destination: 12.971900, 77.641200"));
        QCOMPARE(state.durationLine(), QStringLiteral("14 mins"));
        QCOMPARE(state.distanceLine(), QStringLiteral("Distance: 4.6 km"));
        QCOMPARE(state.apiKey(), QStringLiteral("test-maps-key"));
        QCOMPARE(state.mapId(), QStringLiteral("tracker-1"));
        // The first answer finds the other point missing: one request.
        QCOMPARE(count(kDirections), 1);
        // The route request needs both points, so it follows both fetches and is the last one
        // recorded. Its coordinates are in short form (12.9352), while the cards print six
        // decimals (12.935200).
        const test::RecordedRequest request = server().requests().last();
        QCOMPARE(request.query.queryItemValue("origin"), QStringLiteral("12.9352,77.6245"));
        QCOMPARE(request.query.queryItemValue("destination"), QStringLiteral("12.9719,77.6412"));
        QCOMPARE(request.query.queryItemValue("key"), QStringLiteral("test-maps-key"));
    }

    // Failed fetches leave "Loading location..." until a live position comes.
    void failedFetchesWaitForALivePosition_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("refused") << "refused";
        QTest::newRow("500") << "500";
        QTest::newRow("not json") << "text";
        QTest::newRow("success false") << "false";
    }

    void failedFetchesWaitForALivePosition()
    {
        QFETCH(QString, failure);
        if (failure == u"500") {
            server().on("GET", kLocation).reply(500, {{"success", false}});
            server().on("GET", kCustomer).reply(500, {{"success", false}});
        } else if (failure == u"text") {
            server().on("GET", kLocation).replyText(200, "not json");
            server().on("GET", kCustomer).replyText(200, "not json");
        } else if (failure == u"false") {
            const Json refused = {{"success", false}, {"message", "No location"}, {"data", nullptr}};
            server().on("GET", kLocation).reply(200, refused);
            server().on("GET", kCustomer).reply(200, refused);
        }
        // Closed before the state starts, so both fetches meet a refused connection. init() makes
        // the server listen again for the next case.
        if (failure == u"refused")
            server().close();
        LocationTrackerScreenState &state = start();
        // A closed server records nothing, so there are no counts to wait for in the "refused"
        // row.
        if (failure != u"refused") {
            QTRY_COMPARE(count(kLocation), 1);
            QTRY_COMPARE(count(kCustomer), 1);
        }
        QTest::qWait(200); // the answers are read
        QVERIFY(!state.hasLocation());
        QVERIFY(!state.hasDestination());
        state.handleTrackingData(fix(12.9, 77.6));
        QTRY_VERIFY(state.hasLocation());
        QCOMPARE(state.currentText(), QStringLiteral("Current: 12.900000, 77.600000"));
        // A live position replaces the missing fetch, but there is still no destination and so no
        // route to show.
        QVERIFY(!state.showInfoCard());
    }

    // Of four positions handed in one after the other the first and the last are applied, and
    // the route is asked for once, after the last.
    void positionsAreCoalesced()
    {
        serveAll();
        LocationTrackerScreenState &state = start();
        QTRY_VERIFY(state.showInfoCard());
        QCOMPARE(count(kDirections), 1);
        QList<double> applied;
        // Connected only after the first route is in, so the fetched position is not in the list.
        connect(&state, &LocationTrackerScreenState::locationChanged, this, [&] {
            applied << (*state.currentLocation())->latitude;
        });
        // The loop never returns to the event loop. 1.0 is applied and starts the animation; 2.0,
        // 3.0 and 4.0 then take the single pending place in turn, so only 4.0 is left when the
        // animation ends.
        for (double lat : {1.0, 2.0, 3.0, 4.0})
            state.handleTrackingData(fix(lat, 77));
        QVERIFY(state.isAnimating());
        QCOMPARE((*state.pendingLocation())->latitude, 4.0);
        // One request came from start() and one follows 4.0. Applying 1.0 adds none, because a
        // newer position is already waiting.
        QTRY_COMPARE(count(kDirections), 2);
        QCOMPARE(applied, (QList<double>{1.0, 4.0}));
        QVERIFY(!state.isAnimating());
        QVERIFY(!state.pendingLocation());
        QCOMPARE(server().requests().last().query.queryItemValue("origin"), QStringLiteral("4.0,77.0"));
    }

    // The stored position never replaces a newer live one.
    void liveBeforeTheFetchWins()
    {
        serveAll();
        // Replaces the stored position's answer with a late and clearly different one: 1.5, 2.5
        // after 300 ms. The live position handed in right after start() is therefore there first.
        server()
            .on("GET", kLocation)
            .delay(300)
            .reply(200,
                {{"success", true}, {"message", "OK"}, {"data", {{"latitude", 1.5}, {"longitude", 2.5}}}});
        LocationTrackerScreenState &state = start();
        state.handleTrackingData(fix(12.9, 190));
        QTRY_VERIFY(state.hasLocation());
        QTRY_COMPARE(count(kLocation), 1);
        QTRY_VERIFY(state.showInfoCard());
        // Longer than the 300 ms delay, so the stored position has arrived by now and would show
        // in the text if it had been applied.
        QTest::qWait(400);
        // Shown raw, sent normalised.
        QCOMPARE(state.currentText(), QStringLiteral("Current: 12.900000, 190.000000"));
        // 190 - 360 = -170: the wrap is made for the request only, and the state keeps the
        // longitude as it came.
        QCOMPARE(server().requests().last().query.queryItemValue("origin"), QStringLiteral("12.9,-170.0"));
    }

    // The customer and Directions paths are both served here, so their counts of 0 mean that they
    // were not asked, not that they failed. Live positions still move the current point.
    void otherEntitiesHaveNoDestination()
    {
        serveAll();
        LocationTrackerScreenState &state = start(QStringLiteral("USER"));
        QTRY_VERIFY(state.hasLocation());
        state.handleTrackingData(fix(3, 4));
        QTRY_COMPARE(state.currentText(), QStringLiteral("Current: 3.000000, 4.000000"));
        QCOMPARE(count(kCustomer), 0);
        QCOMPARE(count(kDirections), 0);
        QVERIFY(!state.hasDestination());
        QVERIFY(state.destinationText().isEmpty());
        QVERIFY(!state.showInfoCard());
    }

    // Another status is printed and keeps the texts; an answer overtaken by a newer request is
    // dropped.
    void routeAnswers()
    {
        serveAll();
        LocationTrackerScreenState &state = start();
        QTRY_COMPARE(state.durationLine(), QStringLiteral("14 mins"));

        // From here on the service finds no route. The new position causes a request, but its
        // answer must leave the 14 mins and 4.6 km of the earlier one in place.
        server().on("GET", kDirections).reply(200, {{"status", "ZERO_RESULTS"}, {"routes", Json::array()}});
        test::MessageCapture capture;
        state.handleTrackingData(fix(1, 2));
        QTRY_VERIFY(capture.contains("Directions API error: ZERO_RESULTS"));
        QCOMPARE(state.durationLine(), QStringLiteral("14 mins"));
        QCOMPARE(state.distanceLine(), QStringLiteral("Distance: 4.6 km"));

        int asked = 0;
        server()
            .on("GET", kDirections)
            .replyWith([&asked](const test::RecordedRequest &, test::FakeRoute &r) {
                // The old value is tested before the increment: the first request gets 9 km and 30
                // mins after 400 ms, later ones get 2 km and 6 mins at once.
                if (asked++ == 0)
                    r.delay(400).reply(200, route("9 km", "30 mins"));
                else
                    r.reply(200, route("2 km", "6 mins"));
            });
        state.handleTrackingData(fix(5, 6));
        // The second position must wait until the first request has reached the server. Handed in
        // sooner, it could be coalesced with the first, and there would be no overtaken answer to
        // drop.
        QTRY_COMPARE(asked, 1);
        state.handleTrackingData(fix(7, 8));
        QTRY_COMPARE(state.durationLine(), QStringLiteral("6 mins"));
        // Longer than the 400 ms delay, so the slow answer has come in by now; had it been
        // applied, the line would read 30 mins.
        QTest::qWait(500);
        QCOMPARE(state.durationLine(), QStringLiteral("6 mins"));
        QCOMPARE(asked, 2);
    }

    // Builds its own state because the start() helper always loads a maps key. The Directions path
    // is served and both points arrive, so the missing key is the only thing that holds the
    // request back.
    void noKeyNoRouteRequest()
    {
        serveAll();
        Environment::reset();
        Environment::loadFromString(
            "API_BASE_URL=" + server().baseUrl() + "\nMAPS_WEB_SERVICE_URL=" + server().baseUrl());
        LocationTrackerScreenState state;
        state.setUserId(QStringLiteral("usr_ph_21"));
        state.setEntity(QStringLiteral("LAB_ORDER"));
        state.setEntityId(QStringLiteral("LO-1"));
        state.start();
        QTRY_VERIFY(state.hasLocation() && state.hasDestination());
        // Gives a route request time to reach the server before the count is read.
        QTest::qWait(50);
        QCOMPARE(count(kDirections), 0);
        QVERIFY(state.apiKey().isEmpty());
    }

    void topics_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("topic");
        // The topic is the user id put behind a fixed prefix, with the id unchanged.
        QTest::newRow("plain") << "usr_ph_21"
                               << "/topic/TRACK_usr_ph_21";
        QTest::newRow("slash") << "usr/../user_1"
                               << "";
        QTest::newRow("wildcard") << "usr*"
                                  << "";
        QTest::newRow("hash") << "usr#"
                              << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void topics()
    {
        QFETCH(QString, userId);
        QFETCH(QString, topic);
        QCOMPARE(LocationTrackerScreenState::topicFor(userId), topic);
    }

    // The state is never started, so this needs no settings and no server. The tooltip names what
    // the next toggle will do, not the present mode.
    void fullScreenToggles()
    {
        LocationTrackerScreenState state;
        QCOMPARE(state.fullScreenTooltip(), QStringLiteral("Full Screen"));
        state.toggleFullScreen();
        QVERIFY(state.isFullScreen());
        QCOMPARE(state.fullScreenTooltip(), QStringLiteral("Exit Full Screen"));
        state.toggleFullScreen();
        QVERIFY(!state.isFullScreen());
    }
};

QTEST_MAIN(TestLocationTracker)
#include "test_locationtracker.moc"
