// The Order Notifications panel's state against the loopback backend: the channel glyphs, the
// events and channels as loaded, toggling (count, order of first change, the channel changed),
// stale channel answers, the save and its reload, and every failure keeping the changes.

#include "settings/ordernotificationsettingsstate.h"

#include "backend/environment.h"

#include "loopbacksession.h"
#include "messagecapture.h"

#include <QSignalSpy>
#include <QtTest>

#include <nlohmann/json.hpp>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// What the panel shows, "choose an event" told apart from "no channel".
enum class NotificationArea { Loading, NoEvent, Failed, Empty, Channels };

// The state reports Empty both before a choice and for a chosen event with no channels, and
// eventChosen() separates the two. Tests can so wait for NoEvent as the sign that the events have
// arrived, and for Channels as the sign that a channel load has ended well.
NotificationArea notificationArea(const OrderNotificationSettingsState &state)
{
    switch (state.contentArea()) {
    case ScreenState::ContentArea::Loading:
        return NotificationArea::Loading;
    case ScreenState::ContentArea::Error:
        return NotificationArea::Failed;
    case ScreenState::ContentArea::Empty:
        return state.eventChosen() ? NotificationArea::Empty : NotificationArea::NoEvent;
    // Leaves the switch for the return below it. With no default label, a compiler that checks
    // enum switches can point out a new ContentArea value not handled here.
    case ScreenState::ContentArea::Content:
        break;
    }
    return NotificationArea::Channels;
}

} // namespace

using Area = NotificationArea;

namespace {

// The state joins serviceEndpoint and the endpoint's own path: "/order/v1/config" and
// "/notifications/events" make kEvents below. The full paths are written out again there, so a
// change to one must be made in both.
const Json kEndpoints = {{"endpoints",
    {{"orderConfig",
        {{"serviceEndpoint", "/order/v1/config"},
            {"endpoints",
                {{"notificationEvents", "/notifications/events"},
                    {"notificationChannels", "/notifications/channels"},
                    {"updateNotificationConfig", "/notifications/update"}}}}}}}};

const QString kEvents = QStringLiteral("/order/v1/config/notifications/events");
const QString kChannels = QStringLiteral("/order/v1/config/notifications/channels");
const QString kUpdate = QStringLiteral("/order/v1/config/notifications/update");

// One notification record as the server sends it: active is the switch's position, disabled locks
// the switch. The event stays ORDER_PLACED whichever event a test asks for.
Json notification(const char *id, const char *channel, const char *role, bool active, bool disabled = false)
{
    return {{"id", id}, {"notificationChannel", channel}, {"event", "ORDER_PLACED"}, {"entityId", "lab-7"},
        {"providerId", "prv-1"}, {"userRole", role}, {"userScope", "LAB"}, {"vertical", "LAB_TEST"},
        {"active", active}, {"disabled", disabled}};
}

// The position in this list is the index that selectEvent() takes: 0 asks for ORDER_PLACED, 1 for
// SAMPLE_COLLECTED. The label is what the panel displays, the value is what goes into the query
// and the save.
const Json kEventList = Json::array({{{"label", "Order Placed"}, {"value", "ORDER_PLACED"}},
    {{"label", "Sample Collected"}, {"value", "SAMPLE_COLLECTED"}}});

// Two channels; "n-shared" stands in both, equal in each.
const Json kChannelList
    = Json::array({{{"channel", "WhatsApp"},
                       {"notifications",
                           {notification("n1", "WHATSAPP", "Lab Admin", true),
                               notification("n2", "WHATSAPP", "Consumer", false),
                               notification("n-shared", "ANY", "Provider", false),
                               notification("n-locked", "WHATSAPP", "Agent", true, true)}}},
        {{"channel", "EMAIL"},
            {"notifications",
                {notification("n3", "EMAIL", "Lab Admin", false),
                    notification("n-shared", "ANY", "Provider", false)}}}});

// The switches as text, one group of bits per channel in the order held. kChannelList gives "1001
// 00": n1 on, n2 and n-shared off, n-locked on, then n3 and n-shared off. Expected values in the
// tests are this text with single bits flipped.
QString positionsText(const OrderNotificationSettingsState &state)
{
    QStringList channels;
    for (const NotificationChannelConfig &channel : state.channels()) {
        QString bits;
        for (const NotificationConfig &n : channel->notifications)
            bits += n->active ? u'1' : u'0';
        channels.append(bits);
    }
    return channels.join(u' ');
}

} // namespace

// The tests share one loopback session, while the state is a local object of each test that needs
// one, so changes not saved do not reach the next test. A test that needs another answer registers
// the route again over the default from init(), before the request that should get it.
class OrderNotificationSettingsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and before each data row, so a route replaced by
    // one row is set back for the next. There is no default for the PUT: tests that save register
    // it themselves.
    void init()
    {
        m_session.newCase();
        m_server.on("GET", kEvents).reply(200, kEventList);
        // Registered without a query, so it answers for whichever event is chosen.
        // staleChannelAnswerIsDropped() adds routes with the full query to tell the events apart.
        m_server.on("GET", kChannels).reply(200, kChannelList);
    }

    // The match ignores case but not the dash: "EmAiL" gives the email glyph, while "in app" falls
    // to 0xE059 just as an unknown channel does. Push has that same code point, so its row cannot
    // tell a match from the fallback.
    void channelIcon_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<int>("codePoint");
        QTest::newRow("whatsapp") << "whatsapp" << 0xE116;
        QTest::newRow("WhatsApp") << "WhatsApp" << 0xE116;
        QTest::newRow("push") << "push" << 0xE059;
        QTest::newRow("email") << "email" << 0xE10F;
        QTest::newRow("EmAiL") << "EmAiL" << 0xE10F;
        QTest::newRow("SMS") << "SMS" << 0xE117;
        QTest::newRow("In-App") << "In-App" << 0xE133;
        QTest::newRow("in app without the dash") << "in app" << 0xE059;
        QTest::newRow("unknown") << "telegram" << 0xE059;
        QTest::newRow("empty") << "" << 0xE059;
    }
    void channelIcon()
    {
        QFETCH(QString, channel);
        QFETCH(int, codePoint);
        QCOMPARE(OrderNotificationSettingsState::channelIcon(channel).codePoint(), codePoint);
    }

    // The events, no choice made; then a choice loads its channels as tabs, the first selected.
    void loadsEventsThenChannels()
    {
        OrderNotificationSettingsState state;
        // The space has to arrive percent-encoded, as lab%207 in the channel request below.
        state.setLabId(QStringLiteral("lab 7"));
        state.start();
        // start() must enter Loading before it returns. The answer needs the event loop, which
        // first runs inside the QTRY_COMPARE that follows.
        QCOMPARE(notificationArea(state), Area::Loading);
        QTRY_COMPARE(notificationArea(state), Area::NoEvent);
        QCOMPARE(m_server.lastRequest().target(), kEvents + QStringLiteral("?vertical=LAB_TEST"));
        QCOMPARE(state.eventLabels(), (QStringList{"Order Placed", "Sample Collected"}));
        // Loaded events are not preselected: the index stays -1 and the display text is the prompt
        // until selectEvent() is called.
        QCOMPARE(state.selectedIndex(), -1);
        QCOMPARE(state.eventDisplayText(), QStringLiteral("Choose an event"));
        QVERIFY(!state.showsSaveBar());

        state.selectEvent(1);
        // The area and the display text change at once with the choice, before the channels have
        // arrived.
        QCOMPARE(notificationArea(state), Area::Loading);
        QCOMPARE(state.eventDisplayText(), QStringLiteral("Sample Collected"));
        QTRY_COMPARE(notificationArea(state), Area::Channels);
        QCOMPARE(m_server.lastRequest().target(),
            kChannels + QStringLiteral("?vertical=LAB_TEST&entityId=lab%207&event=SAMPLE_COLLECTED"));
        const QList<NotificationChannelTab> tabs = state.tabs();
        QCOMPARE(tabs.size(), 2);
        QCOMPARE(tabs.at(0).name, QStringLiteral("WhatsApp"));
        QCOMPARE(tabs.at(0).icon.codePoint(), 0xE116);
        QCOMPARE(tabs.at(1).icon.codePoint(), 0xE10F);
        QCOMPARE(tabs.at(0).rows.size(), 4);
        // Rows are held as QVariant, so the value is taken out by type. Row 3 is n-locked, whose
        // userRole becomes the row's role.
        const auto locked = tabs.at(0).rows.at(3).value<NotificationRow>();
        QCOMPARE(locked.role, QStringLiteral("Agent"));
        QVERIFY(locked.disabled);
        QCOMPARE(state.currentTab(), 0);
        QCOMPARE(positionsText(state), QStringLiteral("1001 00"));
    }

    // Toggles as "channel:row:on|off"; the count, the body's values and the positions after.
    void toggling_data()
    {
        QTest::addColumn<QString>("toggles");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("positions");
        // Starting from "1001 00", channel 0 row 1 is n2, so the second bit flips and gives "1101
        // 00".
        QTest::newRow("one switch") << "0:1:on" << 1 << R"([{"id":"n2","active":true}])"
                                    << "1101 00";
        // A change is recorded per notification and is not compared with the loaded value. Off
        // then on leaves one entry for n1 holding the last value, true, so the count is 1 although
        // the positions are as loaded.
        QTest::newRow("put back: still counted, sent as loaded")
            << "0:0:off 0:0:on" << 1 << R"([{"id":"n1","active":true}])"
            << "1001 00";
        QTest::newRow("B then A keeps B first")
            << "1:0:on 0:0:off" << 2 << R"([{"id":"n3","active":true},{"id":"n1","active":false}])"
            << "0001 10";
        // Three toggles make two entries: the third finds n2 already recorded and changes its
        // value in place, so n2 stays ahead of n3.
        QTest::newRow("a change again keeps its place")
            << "0:1:on 1:0:on 0:1:off" << 2 << R"([{"id":"n2","active":false},{"id":"n3","active":true}])"
            << "1001 10";
        // Row 3 is n-locked. The refused toggle records nothing, and the values must then still be
        // an empty array, not null.
        QTest::newRow("a locked switch does not move") << "0:3:off" << 0 << "[]"
                                                       << "1001 00";
        // n-shared is equal in both channels, so the toggle of channel 1 row 1 lands on the first
        // equal record, channel 0 row 2. "1001 00" becomes "1011 00" and the second group does not
        // move. The row depends on both records being built alike.
        QTest::newRow("found by value: the first channel holding it changes")
            << "1:1:on" << 1 << R"([{"id":"n-shared","active":true}])"
            << "1011 00";
    }
    void toggling()
    {
        QFETCH(QString, toggles);
        QFETCH(int, count);
        QFETCH(QString, values);
        QFETCH(QString, positions);
        OrderNotificationSettingsState state;
        state.setLabId(QStringLiteral("lab-7"));
        loadChannels(state);
        // Applied from left to right, as the order of first change is part of what is tested.
        // "1:0:on" becomes toggle(1, 0, true).
        for (const QString &toggle : toggles.split(u' ')) {
            const QStringList parts = toggle.split(u':');
            state.toggle(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2) == u"on");
        }
        QCOMPARE(state.changeCount(), count);
        QCOMPARE(state.showsSaveBar(), count > 0);
        if (count > 0)
            QCOMPARE(state.saveText(), QStringLiteral("Save Changes (%1)").arg(count));
        // saveBody() is static and builds the body without sending it, so no PUT route is needed
        // here.
        const Json body = OrderNotificationSettingsState::saveBody(
            QStringLiteral("lab-7"), QStringLiteral("ORDER_PLACED"), state.changes());
        // Compared as text, so key order counts: ordered_json keeps id before active, where plain
        // nlohmann::json would sort the keys.
        QCOMPARE(QString::fromStdString(body.at("values").dump()), values);
        QCOMPARE(positionsText(state), positions);
    }

    // An answer for an earlier choice is dropped; the later choice is shown.
    void staleChannelAnswerIsDropped()
    {
        m_server.on("GET", kChannels + QStringLiteral("?vertical=LAB_TEST&entityId=lab-7&event=ORDER_PLACED"))
            .reply(200, kChannelList);
        // The delay lets the answer for the earlier choice come in first, while the later one is
        // still awaited. That is the moment at which a stale list could be taken for the chosen
        // one.
        m_server
            .on("GET", kChannels + QStringLiteral("?vertical=LAB_TEST&entityId=lab-7&event=SAMPLE_COLLECTED"))
            .delay(200)
            .reply(200, Json::array({{{"channel", "SMS"}, {"notifications", Json::array()}}}));
        OrderNotificationSettingsState state;
        state.setLabId(QStringLiteral("lab-7"));
        state.start();
        QTRY_COMPARE(notificationArea(state), Area::NoEvent);
        // Collects the channel names at each channelsLoaded. A stale list shown for a moment would
        // leave WhatsApp and EMAIL here, which the final state alone could not reveal.
        QStringList seen;
        connect(&state, &OrderNotificationSettingsState::channelsLoaded, &state, [&] {
            for (const NotificationChannelConfig &channel : state.channels())
                seen.append(channel->channel);
        });
        // Both choices are made without a turn of the event loop between them, so the first answer
        // cannot be handled before the second choice.
        state.selectEvent(0);
        state.selectEvent(1);
        QTRY_COMPARE(notificationArea(state), Area::Channels);
        QCOMPARE(state.channels().size(), 1);
        QCOMPARE(state.channels().at(0)->channel, QStringLiteral("SMS"));
        QCOMPARE(seen, QStringList{"SMS"});
        // The events and two channel loads: the earlier request does go out, and it is its answer
        // that is ignored.
        QCOMPARE(m_server.requests().size(), 3);
    }

    // A save sends the changes; success hides the bar at once, says so and loads again.
    void saveSendsChangesAndReloads()
    {
        m_server.on("PUT", kUpdate).reply(200, {{"success", true}, {"message", "Notifications updated"}});
        OrderNotificationSettingsState state;
        state.setLabId(QStringLiteral("lab-7"));
        loadChannels(state);
        // Moves off the first tab so that the return to tab 0 after the reload can be seen.
        state.setCurrentTab(1);
        // n3 is changed before n2, against their order in the channels, so the body shows that the
        // order of first change is sent.
        state.toggle(1, 0, true);
        state.toggle(0, 1, true);
        QVariantList atMessage;
        // Records the state from inside the signal: by the time the message is shown, the save bar
        // must be gone and the reload under way. Checking after the wait could miss a wrong order.
        connect(&state, &SettingsPanelState::messageShown, &state,
            [&](const QString &text, ViewState::MessageKind kind) {
                atMessage = {text, kind == ViewState::MessageKind::Success, state.showsSaveBar(),
                    notificationArea(state) == Area::Loading};
            });
        // Drops the requests of the first load, so that the PUT is request 0 and the count below
        // covers the save and its reload.
        m_server.clearRequests();
        state.saveChanges();
        QVERIFY(state.busy());
        state.saveChanges(); // one save at a time
        QTRY_VERIFY(!state.busy());
        QCOMPARE(atMessage, (QVariantList{"Notifications updated", true, false, true}));
        const test::RecordedRequest put = m_server.requests().at(0);
        QCOMPARE(put.method, QByteArray("PUT"));
        QCOMPARE(QString::fromStdString(put.json().dump()),
            QStringLiteral(R"({"vertical":"LAB_TEST","entityId":"lab-7","event":"ORDER_PLACED",)"
                           R"("values":[{"id":"n3","active":true},{"id":"n2","active":true}]})"));
        QTRY_COMPARE(notificationArea(state), Area::Channels);
        // The PUT and one channel load. The second saveChanges() sent nothing, and the events were
        // not fetched again.
        QCOMPARE(m_server.requests().size(), 2);
        QCOMPARE(state.currentTab(), 0);
        QCOMPARE(state.changeCount(), 0);
        // The fake backend does not store the PUT and answers with kChannelList again. The return
        // to "1001 00" therefore shows that the reload replaced the local positions of n2 and n3.
        QCOMPARE(positionsText(state), QStringLiteral("1001 00")); // the server's positions
    }

    // Refused, 500 or not JSON: the console line and what the content shows; "Try again" loads.
    void loadFailures_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Area>("area");
        QTest::addColumn<QString>("line");
        // Makes six rows, three kinds for each of the two loads. The console line tells which load
        // failed.
        for (const char *kind : {"refused", "500", "text"}) {
            QTest::addRow("events %s", kind)
                << "events" << kind << Area::Failed << "Error fetching notification events: Exception: ";
            QTest::addRow("channels %s", kind)
                << "channels" << kind << Area::Failed << "Error fetching notification configs: Exception: ";
        }
        // An empty list is a valid answer, not a failure: the area is Empty, and the empty line
        // turns off the console check.
        QTest::newRow("no channels") << "channels"
                                     << "empty" << Area::Empty << "";
    }
    void loadFailures()
    {
        QFETCH(QString, which);
        QFETCH(QString, kind);
        QFETCH(Area, area);
        QFETCH(QString, line);
        // Replaces one of the two default routes. In the channels rows the events still load well,
        // so the test gets as far as choosing one.
        test::FakeRoute &route = m_server.on("GET", which == u"events" ? kEvents : kChannels);
        // A refusal comes with status 200, so the failure has to be read from success in the body.
        if (kind == u"refused")
            route.reply(200, {{"success", false}, {"message", "No access"}});
        else if (kind == u"500")
            route.reply(500, {{"success", false}});
        else if (kind == u"text")
            route.replyText(200, "<html>gateway</html>");
        else
            route.reply(200, Json::array());
        // Set up before start(), so that a line printed during the first load is captured too.
        test::MessageCapture capture;
        OrderNotificationSettingsState state;
        state.setLabId(QStringLiteral("lab-7"));
        state.start();
        // Waits for the load to end in whatever way: the events rows end in Failed here, the
        // channels rows in NoEvent.
        QTRY_VERIFY(notificationArea(state) != Area::Loading);
        if (which == u"channels") {
            state.selectEvent(0);
            QTRY_VERIFY(notificationArea(state) != Area::Loading);
        }
        QCOMPARE(notificationArea(state), area);
        // A failed channel load keeps the event labels, so another event can still be chosen.
        QCOMPARE(state.eventLabels().isEmpty(), which == u"events");
        if (!line.isEmpty()) {
            // Matches the fixed start of the line, since what follows "Exception: " differs by
            // kind. Exactly one line may contain it.
            const QStringList lines = capture.all().filter(line);
            QCOMPARE(lines.size(), 1);
        }
        if (which == u"channels") {
            // retry() repeats the load that the panel is waiting on: with an event chosen it
            // fetches that event's channels again, without another selectEvent().
            m_server.on("GET", kChannels).reply(200, kChannelList);
            state.retry();
            QCOMPARE(notificationArea(state), Area::Loading);
            QTRY_COMPARE(notificationArea(state), Area::Channels);
        } else {
            // Without events there is nothing to choose: "Try again" loads them.
            m_server.on("GET", kEvents).reply(200, kEventList);
            state.retry();
            QCOMPARE(notificationArea(state), Area::Loading);
            QTRY_COMPARE(notificationArea(state), Area::NoEvent);
            QVERIFY(!state.eventLabels().isEmpty());
        }
    }

    // A failed save shows its message and keeps the changes and the bar; nothing reloads.
    void saveFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        // For a refusal the server's own message is shown. The rows for a 500 and for a body that
        // is not JSON expect a fixed text instead.
        QTest::newRow("refused") << "refused"
                                 << "Event is locked";
        QTest::newRow("500") << "500"
                             << "Error posting data";
        QTest::newRow("not JSON") << "text"
                                  << "Error posting data";
        // No request can be built once the environment is reset, so the text comes from the
        // exception caught during the save.
        QTest::newRow("a throw") << "throw"
                                 << "An error occurred: Exception: API_BASE_URL is not configured";
    }
    void saveFailures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        OrderNotificationSettingsState state;
        QSignalSpy messages(&state, &SettingsPanelState::messageShown);
        state.setLabId(QStringLiteral("lab-7"));
        loadChannels(state);
        state.toggle(0, 1, true);
        state.toggle(0, 0, false);
        test::FakeRoute &route = m_server.on("PUT", kUpdate);
        if (kind == u"refused")
            route.reply(200, {{"success", false}, {"message", "Event is locked"}});
        else if (kind == u"500")
            route.reply(500, {{"success", true}, {"message", "boom"}});
        else if (kind == u"text")
            route.replyText(200, "<html>gateway</html>");
        else
            Environment::reset();
        // Loading has already made requests, so the save is measured as a difference: one more
        // request, or none when it throws before sending.
        const qsizetype before = m_server.requests().size();
        state.saveChanges();
        QTRY_VERIFY(!state.busy());
        // Put back after the save has ended but before the checks, because a failing check leaves
        // the function at once and would skip it.
        m_session.useBaseUrl(m_server.baseUrl());
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), message);
        QCOMPARE(messages.at(0).at(1).toBool(), false);
        QCOMPARE(state.changeCount(), 2);
        QVERIFY(state.showsSaveBar());
        // n2 switched on and n1 off turn "1001 00" into "0101 00". The failed save must not undo
        // either.
        QCOMPARE(positionsText(state), QStringLiteral("0101 00"));
        QCOMPARE(m_server.requests().size(), before + (kind == u"throw" ? 0 : 1));
    }

private:
    // Brings a state to loaded channels for ORDER_PLACED. The caller sets the lab first, as it
    // goes into the channel request. The wait for NoEvent comes before selectEvent(), whose index
    // needs the loaded events.
    void loadChannels(OrderNotificationSettingsState &state)
    {
        state.start();
        QTRY_COMPARE(notificationArea(state), Area::NoEvent);
        state.selectEvent(0);
        QTRY_COMPARE(notificationArea(state), Area::Channels);
    }

    // Must stay declared before m_server: members are initialised in order of declaration, and the
    // reference is taken from the session.
    test::LoopbackSession m_session{kEndpoints};
    test::FakeBackend &m_server = m_session.server();
};

// The Q_OBJECT class is defined in this .cpp, so its moc output is included below, after the
// definition.
QTEST_MAIN(OrderNotificationSettingsTest)
#include "test_ordernotificationsettings.moc"
