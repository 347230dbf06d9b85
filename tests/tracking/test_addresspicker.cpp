// The address picker's state against loopback fakes of the Places services, the IP-geolocation
// service and the geolocation channel: where it starts, the fallbacks, the address label and its
// stale-answer rule, the suggestions and what "Confirm Location" returns.

#include "backend/environment.h"
#include "tracking/addresspickerscreenstate.h"
#include "tracking/webservicereply.h"

#include "fakegeolocation.h"
#include "loopbacksession.h"
#include "messagecapture.h"

#include <QSignalSpy>
#include <QTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// These are compared with the recorded request path as a whole, so they must match to the last
// character. kIp ends in a slash although configure() sets the address without one.
const QString kText = QStringLiteral("/maps/api/place/textsearch/json");
const QString kDetails = QStringLiteral("/maps/api/place/details/json");
const QString kAuto = QStringLiteral("/maps/api/place/autocomplete/json");
const QString kIp = QStringLiteral("/ip/");
const QString kPrompt = QStringLiteral("Please enable location services for accurate results.");

// Builds a text search answer with a single hit. Of the three braces after "results" the outermost
// makes the array and the next one the object in it; dropping one changes the JSON shape.
Json textResult(const std::string &address, const std::string &placeId)
{
    return {{"status", "OK"}, {"results", {{{"formatted_address", address}, {"place_id", placeId}}}}};
}

// Builds a place details answer at the given point. The long and short names differ in both
// components, so a test can tell which of the two was read: "Indiranagar" against "IN-1", "India"
// against "IN".
Json details(double lat, double lng)
{
    return {{"status", "OK"},
        {"result",
            {{"formatted_address", "CMH Road, Indiranagar"},
                {"geometry", {{"location", {{"lat", lat}, {"lng", lng}}}}},
                {"address_components",
                    {{{"long_name", "Indiranagar"}, {"short_name", "IN-1"}, {"types", {"sublocality"}}},
                        {{"long_name", "India"}, {"short_name", "IN"}, {"types", {"country"}}}}}}}};
}

} // namespace

// The tests share one pattern: script the loopback routes and the geolocation answers, open a
// screen state, drive it through its public methods, then check its properties, its signals and
// the requests the server recorded. Network answers arrive through the event loop, so their
// effects are awaited with QTRY macros, while a check that nothing happened needs a fixed wait
// first.
class TestAddressPicker : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session;
    // Declared before m_state so that it is also destroyed after it, should cleanup() not have
    // run.
    std::unique_ptr<test::FakeGeolocation> m_geo;
    std::unique_ptr<AddressPickerScreenState> m_state;

    test::FakeBackend &server() { return m_session.server(); }

    // Counts requests by path alone; the query string is held apart from it, so searches for
    // different points add up.
    int count(const QString &path)
    {
        int n = 0;
        for (const test::RecordedRequest &r : server().requests())
            n += r.path == path ? 1 : 0;
        return n;
    }
    // Returns copies in the order the server recorded them, so constFirst() is the earliest
    // request and last() the latest.
    QList<test::RecordedRequest> requestsTo(const QString &path)
    {
        QList<test::RecordedRequest> found;
        for (const test::RecordedRequest &r : server().requests()) {
            if (r.path == path)
                found << r;
        }
        return found;
    }

    // Points the API, the Places services and the IP service at the loopback server.
    // noKeyNoSearches() calls this a second time after init(), so the reset has to come first, or
    // the key loaded there could remain.
    void configure(bool withKey = true)
    {
        Environment::reset();
        Environment::loadFromString("API_BASE_URL=" + server().baseUrl()
            + (withKey ? QStringLiteral("\nGOOGLE_MAP_API_KEY=test-places-key") : QString())
            + "\nPICKER_MAP_ID=picker-1\nMAPS_WEB_SERVICE_URL=" + server().baseUrl()
            + "\nIP_GEOLOCATION_URL=" + server().baseUrl() + "/ip");
    }

    // Opens the screen with optional start coordinates; a default QVariant stands for one that was
    // not given. Both are set before start(), which picks the starting point from them. The
    // reference is valid until the next open() or cleanup().
    AddressPickerScreenState &open(QVariant lat = {}, QVariant lng = {})
    {
        m_state = std::make_unique<AddressPickerScreenState>();
        m_state->setInitialLatitude(lat);
        m_state->setInitialLongitude(lng);
        m_state->start();
        return *m_state;
    }

private slots:
    // The fake channel is installed before a test creates its state, so that the state finds the
    // fake registry and not the previous one. configure() follows the session reset because it
    // reads the server's address.
    void init()
    {
        m_session.reset();
        m_geo = std::make_unique<test::FakeGeolocation>();
        configure();
    }

    // The state goes first: it may still have a call under way on the channel that m_geo owns, and
    // destroying m_geo also puts the previous registry back.
    void cleanup()
    {
        m_state.reset();
        m_geo.reset();
    }

    // Follows the whole chain for a given point: the text search is asked with the coordinates,
    // its place id goes into the details request, and the address components of that answer fill
    // placeDetails().
    void openedWithCoordinates()
    {
        server().on("GET", kText).reply(200, textResult("100 Feet Road, Indiranagar", "pl_1"));
        server().on("GET", kDetails).reply(200, details(12.9719, 77.6412));
        AddressPickerScreenState &state = open(12.9719, 77.64);
        QCOMPARE(state.title(), QStringLiteral("Change Location"));
        QCOMPARE(state.latitude(), 12.9719);
        QCOMPARE(state.longitude(), 77.64);
        QTRY_COMPARE(state.addressText(), QStringLiteral("100 Feet Road, Indiranagar"));
        QTRY_COMPARE(state.placeDetails().size(), 7);
        QCOMPARE(state.placeDetails().at(0).second, QStringLiteral("Indiranagar")); // areaLocality
        QCOMPARE(state.placeDetails().at(6).second, QStringLiteral("IN")); // countryCode, short
        // With both coordinates given, neither the device nor the IP service is asked.
        QCOMPARE(m_geo->positionCalls(), 0);
        QCOMPARE(count(kIp), 0);
        const test::RecordedRequest search = requestsTo(kText).constFirst();
        QCOMPARE(search.query.queryItemValue("query", QUrl::FullyDecoded), QStringLiteral("12.9719, 77.64"));
        QCOMPARE(search.query.queryItemValue("key"), QStringLiteral("test-places-key"));
        QCOMPARE(requestsTo(kDetails).constFirst().query.queryItemValue("placeid"), QStringLiteral("pl_1"));
        // The details answer lies at longitude 77.6412, yet the result stays at 77.64: details
        // looked up for a selected point describe it and do not move it.
        QCOMPARE(state.result(),
            QVariantMap({{QStringLiteral("latitude"), 12.9719}, {QStringLiteral("longitude"), 77.64}}));
    }

    // The device first; the IP service only when it fails; the prompt whenever it failed.
    void startingPoint_data()
    {
        QTest::addColumn<QVariant>("initialLatitude");
        QTest::addColumn<bool>("deviceOk");
        QTest::addColumn<int>("ipStatus");
        QTest::addColumn<QByteArray>("ipBody");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("title");
        // The longitude is a string and the latitude a number, so the success row also shows that
        // both forms are read.
        const QByteArray ok = R"({"success": true, "latitude": 12.98, "longitude": "77.6408"})";
        QTest::newRow("device") << QVariant() << true << 200 << ok << 13.01 << 77.55 << "Pick a Location";
        // One coordinate is not enough for a point, so the device is still asked and its 13.01,
        // 77.55 replaces the 12.5. The title already changes with the latitude alone.
        QTest::newRow("only a latitude")
            << QVariant(12.5) << true << 200 << ok << 13.01 << 77.55 << "Change Location";
        QTest::newRow("ip 200 success")
            << QVariant() << false << 200 << ok << 12.98 << 77.6408 << "Pick a Location";
        QTest::newRow("ip success false") << QVariant() << false << 200 << QByteArray(R"({"success": false})")
                                          << 28.6139 << 77.209 << "Pick a Location";
        QTest::newRow("ip 404") << QVariant() << false << 404 << QByteArray(R"({"error": "not found"})")
                                << 28.6139 << 77.209 << "Pick a Location";
        // The body is the one that succeeds with status 200, so this row shows that the status
        // decides before the body does.
        QTest::newRow("ip 503") << QVariant() << false << 503 << ok << 28.6139 << 77.209 << "Pick a Location";
        // One unreadable coordinate rejects the pair; the good longitude 77.6 is not combined with
        // the default latitude.
        QTest::newRow("ip coordinates do not read")
            << QVariant() << false << 200
            << QByteArray(R"({"success": true, "latitude": "north", "longitude": 77.6})") << 28.6139 << 77.209
            << "Pick a Location";
        QTest::newRow("ip not json") << QVariant() << false << 200 << QByteArray("<html/>") << 28.6139
                                     << 77.209 << "Pick a Location";
    }

    // Builds the state itself instead of calling open(), because the spies have to be connected
    // before start() to catch the first change of isLoading.
    void startingPoint()
    {
        QFETCH(QVariant, initialLatitude);
        QFETCH(bool, deviceOk);
        QFETCH(int, ipStatus);
        QFETCH(QByteArray, ipBody);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QString, title);
        m_geo->answers
            = {deviceOk ? test::FakeGeolocation::at(13.01, 77.55)
                        : test::FakeGeolocation::failing(QStringLiteral("Location services are disabled."))};
        server().on("GET", kIp).replyRaw(ipStatus, ipBody, "application/json");
        server().on("GET", kText).reply(200, {{"status", "ZERO_RESULTS"}, {"results", Json::array()}});
        test::MessageCapture capture;
        auto state = std::make_unique<AddressPickerScreenState>();
        QSignalSpy snacks(state.get(), &AddressPickerScreenState::messageShown);
        QSignalSpy loading(state.get(), &AddressPickerScreenState::isLoadingChanged);
        state->setInitialLatitude(initialLatitude);
        state->start();
        QTRY_VERIFY(!state->isLoading());
        QCOMPARE(loading.size(), 2); // on, then off
        QCOMPARE(state->title(), title);
        QCOMPARE(state->latitude(), latitude);
        QCOMPARE(state->longitude(), longitude);
        // Checks the order of the fallbacks: a device answer leaves the IP service unasked, a
        // device failure leads to exactly one request.
        QCOMPARE(count(kIp), deviceOk ? 0 : 1);
        if (deviceOk) {
            QVERIFY(capture.contains(QStringLiteral("Location retrieved: ")));
            // A message could still arrive after loading has ended, so the test waits a little
            // before it checks that none was shown.
            QTest::qWait(50);
            QCOMPARE(snacks.size(), 0);
        } else {
            QVERIFY(
                capture.contains(QStringLiteral("Error getting location: Location services are disabled.")));
            QVERIFY(capture.contains(QStringLiteral("Falling back to IP-based location on desktop")));
            QTRY_COMPARE(snacks.size(), 1);
            QCOMPARE(snacks.first().first().toString(), kPrompt);
        }
        // A point found asks for its address; the first point asks for none.
        QTRY_COMPARE(count(kText), latitude == 28.6139 ? 0 : 1);
        // The label stays at its placeholder in every row: either the search for the point found
        // gets ZERO_RESULTS, or no search is sent.
        QCOMPARE(state->addressText(), QStringLiteral("Select an address"));
    }

    // With the device and the IP service both failing, the screen must still become usable:
    // loading ends, the prompt appears and the default point can be confirmed.
    void bothFailingConfirmsTheFirstPoint()
    {
        m_geo->answers = {test::FakeGeolocation::failing(QStringLiteral("Location permission denied."))};
        server().close(); // the IP service is unreachable
        AddressPickerScreenState &state = open();
        QSignalSpy confirmed(&state, &AddressPickerScreenState::confirmed);
        // Connected after start() has run, so the test relies on the prompt being shown later,
        // from the event loop.
        QSignalSpy snacks(&state, &AddressPickerScreenState::messageShown);
        QTRY_VERIFY(!state.isLoading());
        QTRY_COMPARE(snacks.size(), 1);
        QCOMPARE(state.addressText(), QStringLiteral("Select an address"));
        state.confirmSelection();
        QCOMPARE(confirmed.size(), 1);
        QCOMPARE(confirmed.first().first().toMap(),
            QVariantMap({{QStringLiteral("latitude"), 28.6139}, {QStringLiteral("longitude"), 77.209}}));
    }

    // A failed or empty text search keeps the label of the previous point.
    void placesFailuresKeepTheLabel_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("refused") << "refused";
        QTest::newRow("500") << "500";
        QTest::newRow("not json") << "html";
        QTest::newRow("zero results") << "zero";
        QTest::newRow("denied") << "denied";
    }

    // A first point gets the label "First Street", then the search route is scripted again,
    // replacing its answer, and the point moves. Waiting for the label before the change keeps the
    // first search from meeting the failure.
    void placesFailuresKeepTheLabel()
    {
        QFETCH(QString, kind);
        server().on("GET", kText).reply(200, textResult("First Street", "pl_1"));
        server().on("GET", kDetails).reply(200, details(12.9, 77.6));
        AddressPickerScreenState &state = open(12.9, 77.6);
        QTRY_COMPARE(state.addressText(), QStringLiteral("First Street"));
        if (kind == u"refused")
            server().close();
        else if (kind == u"500")
            server().on("GET", kText).reply(500, {{"status", "UNKNOWN_ERROR"}});
        else if (kind == u"html")
            server().on("GET", kText).replyHtml(200);
        else if (kind == u"zero")
            server().on("GET", kText).reply(200, {{"status", "ZERO_RESULTS"}, {"results", Json::array()}});
        else
            server().on("GET", kText).reply(200, {{"status", "REQUEST_DENIED"}, {"results", Json::array()}});
        // Drops the first point's search from the record, so that the count of 1 below means the
        // search for the moved point.
        server().clearRequests();
        test::MessageCapture capture;
        state.updateLocation(13.0, 77.7);
        if (kind != u"refused")
            QTRY_COMPARE(count(kText), 1);
        // A closed server records nothing and an unchanged label gives no signal to wait for, so a
        // fixed wait lets the failure be handled before the label is checked.
        QTest::qWait(100);
        QCOMPARE(state.addressText(), QStringLiteral("First Street"));
        // The point moves although its address is unknown: the latitude is the new 13.0 under the
        // old label.
        QCOMPARE(state.latitude(), 13.0);
        // The log line is checked for an unreachable server and for a body that is not JSON; the
        // other kinds answer with readable JSON and are checked by label and latitude alone.
        if (kind == u"refused" || kind == u"html")
            QTRY_VERIFY(capture.contains(QStringLiteral("Error fetching address: ")));
    }

    void mapPicksAreNormalised_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lng");
        QTest::addColumn<double>("expectedLat");
        QTest::addColumn<double>("expectedLng");
        QTest::addColumn<QString>("query");
        // Longitude wraps into the range from -180 up to but not including 180: 181 - 360 = -179,
        // 180 becomes -180, and -540 + 360 = -180. Latitude is clamped instead, so 95 becomes 90.
        // The query keeps one decimal for whole numbers, as in "-179.0".
        QTest::newRow("lng 181") << 12.5 << 181.0 << 12.5 << -179.0 << "12.5, -179.0";
        QTest::newRow("lng 180") << 12.5 << 180.0 << 12.5 << -180.0 << "12.5, -180.0";
        QTest::newRow("lng -540") << 12.5 << -540.0 << 12.5 << -180.0 << "12.5, -180.0";
        QTest::newRow("lat 95") << 95.0 << 77.25 << 90.0 << 77.25 << "90.0, 77.25";
        QTest::newRow("lat -91") << -91.0 << 77.25 << -90.0 << 77.25 << "-90.0, 77.25";
    }

    void mapPicksAreNormalised()
    {
        QFETCH(double, lat);
        QFETCH(double, lng);
        QFETCH(double, expectedLat);
        QFETCH(double, expectedLng);
        QFETCH(QString, query);
        server().on("GET", kText).reply(200, {{"status", "ZERO_RESULTS"}, {"results", Json::array()}});
        AddressPickerScreenState &state = open(1.0, 2.0);
        QSignalSpy moved(&state, &AddressPickerScreenState::selectedLocationChanged);
        state.updateLocation(lat, lng);
        // Checked without waiting: the move is announced once, within updateLocation() itself,
        // even though both coordinates change.
        QCOMPARE(moved.size(), 1);
        QCOMPARE(state.latitude(), expectedLat);
        QCOMPARE(state.longitude(), expectedLng);
        // The opening point 1.0, 2.0 has sent a search of its own, so the picked point's search is
        // the second and the last recorded.
        QTRY_COMPARE(count(kText), 2);
        QCOMPARE(requestsTo(kText).last().query.queryItemValue("query", QUrl::FullyDecoded), query);
    }

    // The answer for a point no longer selected is dropped, whatever the order of arrival.
    void staleAddressAnswerIsDropped()
    {
        // One route serves both points and tells them apart by the query text: the search for
        // latitude 10.0 is held back 400 ms, so the answer for 11.0 overtakes it.
        server().on("GET", kText).replyWith([](const test::RecordedRequest &r, test::FakeRoute &route) {
            const QString query = r.query.queryItemValue("query", QUrl::FullyDecoded);
            if (query.startsWith(QLatin1String("10.0"))) {
                route.delay(400);
                route.reply(200, textResult("Old Place", "pl_old"));
            } else {
                route.reply(200, textResult("New Place", "pl_new"));
            }
        });
        server().on("GET", kDetails).reply(200, details(11, 76));
        AddressPickerScreenState &state = open(10.0, 75.0);
        state.updateLocation(11.0, 76.0);
        QTRY_COMPARE(state.addressText(), QStringLiteral("New Place"));
        QTest::qWait(600); // the old answer has arrived by now
        QCOMPARE(state.addressText(), QStringLiteral("New Place"));
        // The old answer is dropped before its place id is used: a single details request was
        // sent, and it was for "pl_new".
        QCOMPARE(count(kDetails), 1);
        QCOMPARE(requestsTo(kDetails).constFirst().query.queryItemValue("placeid"), QStringLiteral("pl_new"));
    }

    void chosenSuggestionMovesThePoint()
    {
        server().on("GET", kText).reply(200, textResult("Start", "pl_0"));
        server()
            .on("GET", kAuto)
            .reply(200,
                {{"status", "OK"},
                    {"predictions",
                        {{{"description", "CMH Road, Indiranagar, Bengaluru"}, {"place_id", "pl_cmh"}},
                            {{"description", "CMH Hospital"}, {"place_id", "pl_hosp"}}}}});
        // The longitude is out of range on purpose: 377.6408 - 360 = 17.6408, which shows that a
        // chosen place is normalised like a map pick.
        server().on("GET", kDetails).reply(200, details(12.9784, 377.6408));
        AddressPickerScreenState &state = open(12.5, 77.5);
        QTRY_COMPARE(state.addressText(), QStringLiteral("Start"));
        // Without this wait the start point's details request could be recorded after the clearing
        // and be taken for that of the chosen suggestion.
        QTRY_COMPARE(count(kDetails), 1); // the start point's own details
        server().clearRequests();
        QSignalSpy released(&state, &AddressPickerScreenState::searchFocusReleased);
        // The two texts are set without returning to the event loop, as in fast typing; the
        // request is put off, and the second text replaces the first.
        state.setSearchText(QStringLiteral("CM"));
        state.setSearchText(QStringLiteral("CMH"));
        QVERIFY(state.showClearButton());
        QTRY_COMPARE(state.suggestions().size(), 2);
        // One request, for the last text only.
        QCOMPARE(count(kAuto), 1);
        const test::RecordedRequest ask = requestsTo(kAuto).constFirst();
        QCOMPARE(ask.query.queryItemValue("input"), QStringLiteral("CMH"));
        QCOMPARE(ask.query.queryItemValue("language"), QStringLiteral("en"));
        QCOMPARE(ask.query.queryItemValue("components", QUrl::FullyDecoded), QStringLiteral("country:in"));
        QCOMPARE(ask.query.queryItemValue("key"), QStringLiteral("test-places-key"));
        state.selectPlace(state.suggestions().constFirst());
        // Loading begins inside selectPlace(), before the details answer, so it is checked at
        // once; its end marks that the point has been applied.
        QVERIFY(state.isLoading());
        QTRY_VERIFY(!state.isLoading());
        // The label is the suggestion's own description, not the shorter "CMH Road, Indiranagar"
        // from the details answer.
        QCOMPARE(state.addressText(), QStringLiteral("CMH Road, Indiranagar, Bengaluru"));
        QCOMPARE(state.latitude(), 12.9784);
        QCOMPARE(state.longitude(), 17.6408); // normalised
        QCOMPARE(requestsTo(kDetails).constFirst().query.queryItemValue("placeid"), QStringLiteral("pl_cmh"));
        // The label is already known from the suggestion, so moving to it sends no text search.
        QCOMPARE(count(kText), 0);
        QTRY_COMPARE(released.size(), 1);
        QCOMPARE(state.searchText(), QString());
        QVERIFY(state.suggestions().isEmpty());
    }

    // Without a place id there are no details to ask for: the point, its label and the loading
    // flag stay as they are, but the search is still closed, with its text emptied and the focus
    // released.
    void suggestionWithoutPlaceIdChangesNothing()
    {
        server().on("GET", kText).reply(200, textResult("Start", "pl_0"));
        AddressPickerScreenState &state = open(12.5, 77.5);
        QTRY_COMPARE(state.addressText(), QStringLiteral("Start"));
        server().clearRequests();
        QSignalSpy released(&state, &AddressPickerScreenState::searchFocusReleased);
        state.setSearchText(QStringLiteral("nowhere"));
        state.selectPlace(PlaceSuggestion{QStringLiteral("Nowhere"), QString()});
        QVERIFY(!state.isLoading());
        QTRY_COMPARE(released.size(), 1);
        QCOMPARE(state.searchText(), QString());
        QCOMPARE(state.addressText(), QStringLiteral("Start"));
        QCOMPARE(state.latitude(), 12.5);
        QTest::qWait(900); // the pending suggestion request was dropped with the text
        QCOMPARE(count(kDetails), 0);
        QCOMPARE(count(kAuto), 0);
    }

    void failedSuggestionRequestShowsItsText_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        // The text shown is not the service's own: the fake sends "The provided API key is
        // invalid." and the screen shows it with a capital P and no full stop. The comparison is
        // exact, so the two must not be aligned.
        QTest::newRow("key invalid") << "denied"
                                     << "The Provided API key is invalid";
        QTest::newRow("500 with message") << "500msg"
                                          << "Quota exceeded";
        QTest::newRow("500 without message") << "500"
                                             << "Status"; // the fake's status text
        QTest::newRow("refused") << "refused"
                                 << "Something went wrong";
        QTest::newRow("not json") << "html"
                                  << "Please check the internet connection";
    }

    // The start point is loaded before the failure is scripted, since the "refused" kind closes
    // the server and would break the first address search too. The message reaches the user
    // through messageShown, once, and the suggestions stay empty.
    void failedSuggestionRequestShowsItsText()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        server().on("GET", kText).reply(200, textResult("Start", "pl_0"));
        AddressPickerScreenState &state = open(12.5, 77.5);
        QTRY_COMPARE(state.addressText(), QStringLiteral("Start"));
        if (kind == u"denied")
            server()
                .on("GET", kAuto)
                .reply(200,
                    {{"status", "REQUEST_DENIED"}, {"error_message", "The provided API key is invalid."}});
        else if (kind == u"500msg")
            server().on("GET", kAuto).reply(500, {{"message", "Quota exceeded"}});
        else if (kind == u"500")
            server().on("GET", kAuto).replyRaw(500, QByteArray(), "text/plain");
        else if (kind == u"html")
            server().on("GET", kAuto).replyHtml(200);
        else
            server().close();
        QSignalSpy snacks(&state, &AddressPickerScreenState::messageShown);
        state.setSearchText(QStringLiteral("Indira"));
        QTRY_COMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first().first().toString(), message);
        QVERIFY(state.suggestions().isEmpty());
    }

    // The search field's texts for answers the loopback fake cannot give.
    void autocompleteFailureTexts_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("headersSeen");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        // This row and the next have the same error code; headersSeen tells them apart. No headers
        // means the connection timed out, headers seen means the body did.
        QTest::newRow("connect time-out") << int(QNetworkReply::TimeoutError) << 0 << "" << false
                                          << QByteArray() << "Connection timeout with API server";
        QTest::newRow("receive time-out") << int(QNetworkReply::TimeoutError) << 200 << "OK" << true
                                          << QByteArray() << "Receive timeout in connection with API server";
        QTest::newRow("cancelled") << int(QNetworkReply::OperationCanceledError) << 0 << "" << false
                                   << QByteArray() << "Request to API server was cancelled";
        QTest::newRow("certificate") << int(QNetworkReply::SslHandshakeFailedError) << 0 << "" << false
                                     << QByteArray() << "Something went wrong";
        // With neither a message in the body nor a status text, a 500 falls back to a fixed
        // wording; the 404 row has a status text, and that is shown instead.
        QTest::newRow("500 without text") << int(QNetworkReply::InternalServerError) << 500 << "" << true
                                          << QByteArray() << "Internal server error";
        QTest::newRow("404 status text") << int(QNetworkReply::ContentNotFoundError) << 404 << "Not Found"
                                         << true << QByteArray("{}") << "Not Found";
        QTest::newRow("other failure") << int(QNetworkReply::UnknownNetworkError) << 0 << "" << false
                                       << QByteArray() << "Please check the internet connection";
        // ZERO_RESULTS is an answer, not a failure: it gives an empty failure text and counts as
        // suggestions.
        QTest::newRow("ok") << int(QNetworkReply::NoError) << 200 << "OK" << true
                            << QByteArray(R"({"status":"ZERO_RESULTS","predictions":[]})") << "";
    }

    void autocompleteFailureTexts()
    {
        QFETCH(int, error);
        QFETCH(int, status);
        QFETCH(QString, reason);
        QFETCH(bool, headersSeen);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        // Calls the reading step directly with a hand-made reply, so no server or timing is
        // involved. The fields are filled by position, with body before headersSeen, the reverse
        // of the column order.
        const AutocompleteAnswer answer = PlacesClient::readAutocomplete(
            webservice::Reply{QNetworkReply::NetworkError(error), status, reason, body, headersSeen});
        QCOMPARE(answer.failureText, expected);
        // Ties the two fields together: the kind is Suggestions exactly when there is no failure
        // text.
        QCOMPARE(answer.kind == AutocompleteAnswer::Suggestions, expected.isEmpty());
    }

    // Coordinates are given so that the IP service is not needed either; the total of recorded
    // requests can then be zero, which covers the address search and the suggestions at once.
    void noKeyNoSearches()
    {
        configure(false);
        AddressPickerScreenState &state = open(12.5, 77.5);
        state.setSearchText(QStringLiteral("Indira"));
        QTest::qWait(1000);
        QCOMPARE(server().requests().size(), 0);
        QCOMPARE(state.addressText(), QStringLiteral("Select an address"));
    }

    void emptyTextAsksNothing()
    {
        server().on("GET", kText).reply(200, textResult("Start", "pl_0"));
        AddressPickerScreenState &state = open(12.5, 77.5);
        // The clear button goes by the text as typed, so two spaces show it, while the request
        // treats the same text as empty.
        state.setSearchText(QStringLiteral("  "));
        QVERIFY(state.showClearButton());
        // Long enough for a put-off suggestion request to have been sent, so the count of 0 means
        // none was made.
        QTest::qWait(1000);
        QCOMPARE(count(kAuto), 0);
    }
};

QTEST_MAIN(TestAddressPicker)
#include "test_addresspicker.moc"
