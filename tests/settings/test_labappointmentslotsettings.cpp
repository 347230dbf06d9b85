// The Appointment Slots panel's state against the loopback backend: the fee switch's values, the
// shifts and the fields' first texts, edits adding up per slot in the place of its first change,
// the save body, and every failure keeping the changes.

#include "settings/labappointmentslotsettingsstate.h"

#include "backend/environment.h"

#include "loopbacksession.h"
#include "messagecapture.h"

#include <QSignalSpy>
#include <QtTest>

#include <nlohmann/json.hpp>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// A request path joins the service endpoint, the named endpoint and the lab id: /order/v1/config,
// /slots and lab-7 make kSlots. The fee has no named endpoint, so kFee puts LAB and the lab id
// straight after the service endpoint. These paths and the constants below must agree, or the fake
// routes are not hit.
const Json kEndpoints = {{"endpoints",
    {{"orderConfig",
         {{"serviceEndpoint", "/order/v1/config"},
             {"endpoints", {{"getLabSlots", "/slots"}, {"updateLabSlots", "/slots/update"}}}}},
        {"entityConfig", {{"serviceEndpoint", "/user/entity-config/v1"}, {"endpoints", Json::object()}}}}}};

const QString kSlots = QStringLiteral("/order/v1/config/slots/lab-7");
const QString kUpdate = QStringLiteral("/order/v1/config/slots/update/lab-7");
const QString kFee = QStringLiteral("/user/entity-config/v1/LAB/lab-7");

// Threshold and fee are Json rather than numbers so that a case can pass nullptr for null. The
// `slotId` is derived from the id, s1 giving SL-s1.
Json slot(const char *id, const char *shift, const char *start, const char *end, Json threshold, Json fee,
    bool available)
{
    return {{"id", id}, {"vertical", "LAB_TEST"}, {"slotId", std::string("SL-") + id},
        {"orderThreshold", threshold}, {"shift", shift}, {"startAt", start}, {"endAt", end},
        {"collectionFee", fee}, {"available", available}};
}

// Between them the three slots cover the values the panel must tell apart: thresholds 5, null and
// 0, fees 50, 49.5 and null, available and not, and both 24-hour and AM/PM times. Tests address
// them by position, so 0:1 is s2 and 1:0 is s3.
const Json kShifts
    = Json::array({{{"shift", "Morning"},
                       {"slots",
                           {slot("s1", "MORNING", "07:00", "08:00", 5, 50, true),
                               slot("s2", "MORNING", "08:00", "09:00", nullptr, 49.5, false)}}},
        {{"shift", "Evening"}, {"slots", {slot("s3", "EVENING", "5:30 PM", "6:30 PM", 0, nullptr, true)}}}});

// The value travels as a string in `configValue`, not as a JSON boolean, which is why letter case
// and spaces can matter.
Json feeAnswer(const char *value)
{
    return {{"success", true}, {"message", "OK"},
        {"data", {{"configKey", "slot_collection_fee"}, {"configValue", value}}}};
}

// A changed slot as "id:available:threshold:fee".
QString slotText(const AppointmentSlot &slot)
{
    // An unset threshold or fee reads as null and so stays apart from 0. QString::number drops a
    // zero fraction, so a fee of 50.0 becomes 50 while 49.5 stays; s1 as loaded gives
    // s1:true:5:50.
    return slot->id + u':' + (slot->available ? QStringLiteral("true") : QStringLiteral("false")) + u':'
        + (slot->orderThreshold ? QString::number(*slot->orderThreshold) : QStringLiteral("null")) + u':'
        + (slot->collectionFee ? QString::number(*slot->collectionFee) : QStringLiteral("null"));
}

QStringList changedText(const LabAppointmentSlotSettingsState &state)
{
    // The order of changedSlots() is kept, so comparing this list also checks which slot changed
    // first.
    QStringList out;
    for (const AppointmentSlot &slot : state.changedSlots())
        out.append(slotText(slot));
    return out;
}

} // namespace

// Each test gives a fresh state the lab id, starts it and runs the event loop until its flags
// settle. It then edits or saves through the public calls and compares the state, its signals and
// the requests the server recorded. Answers come from routes on the loopback server, which a test
// sets again when it needs another one.
class LabAppointmentSlotSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // QtTest runs this before each test and each data row, so they begin with good shifts and
        // a fee switch of "true". load() relies on that second answer.
        m_session.newCase();
        m_server.on("GET", kSlots).reply(200, kShifts);
        m_server.on("GET", kFee).reply(200, feeAnswer("true"));
    }

    // The fee field shows only for "true" in any letter case; refusals and bad answers hide it.
    void feeSwitch_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("true") << "value"
                              << "true" << true;
        QTest::newRow("TRUE") << "value"
                              << "TRUE" << true;
        QTest::newRow("True") << "value"
                              << "True" << true;
        QTest::newRow("false") << "value"
                               << "false" << false;
        QTest::newRow("one") << "value"
                             << "1" << false;
        QTest::newRow("yes") << "value"
                             << "yes" << false;
        QTest::newRow("padded") << "value"
                                << " true" << false;
        QTest::newRow("refused") << "refused"
                                 << "" << false;
        QTest::newRow("500") << "500"
                             << "" << false;
        QTest::newRow("not JSON") << "text"
                                  << "" << false;
    }
    void feeSwitch()
    {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(bool, enabled);
        test::FakeRoute &route = m_server.on("GET", kFee);
        // A bad answer changes nothing to wait for: the shifts come after it.
        if (kind != u"value")
            m_server.on("GET", kSlots).delay(150).reply(200, kShifts);
        // The 500 row sends the very body that would turn the fee on, so it passes only if the
        // status code decides.
        if (kind == u"value")
            route.reply(200, feeAnswer(value.toUtf8().constData()));
        else if (kind == u"refused")
            route.reply(200, {{"success", false}, {"message", "No such key"}});
        else if (kind == u"500")
            route.reply(500, feeAnswer("true"));
        else
            route.replyText(200, "<html>gateway</html>");
        // The capture has to exist before start(), as the line it looks for is logged while the
        // answer is handled.
        test::MessageCapture capture;
        LabAppointmentSlotSettingsState state;
        QSignalSpy switched(&state, &LabAppointmentSlotSettingsState::collectionFeeEnabledChanged);
        state.setLabId(QStringLiteral("lab-7"));
        state.start();
        // One signal is expected for each value row, also those that end up disabled. It marks
        // that the answer was handled, not that the switch is on.
        if (kind == u"value")
            QTRY_COMPARE(switched.size(), 1);
        QTRY_VERIFY(!state.isLoading());
        QCOMPARE(state.collectionFeeEnabled(), enabled);
        const QStringList responses = capture.all().filter("Slot collection fee flat response: ");
        // Only a readable answer is logged, with the value as sent: the padded row keeps its
        // leading space in the line.
        QCOMPARE(responses.size(), kind == u"value" ? 1 : 0);
        if (kind == u"value")
            QCOMPARE(responses.at(0),
                QStringLiteral(
                    "Slot collection fee flat response: ConfigResponse(configKey: slot_collection_fee, "
                    "configValue: %1)")
                    .arg(value));
    }

    // The two loads go out side by side; the cards hold the times as sent and the first texts.
    void loadsShifts()
    {
        LabAppointmentSlotSettingsState state;
        state.setLabId(QStringLiteral("lab-7"));
        state.start();
        // Loading is already on when start() returns, before the event loop has run.
        QVERIFY(state.isLoading());
        QTRY_VERIFY(!state.isLoading());
        // The fee answer is waited for on its own, since the two loads can finish in either order.
        QTRY_VERIFY(state.collectionFeeEnabled());
        QStringList targets;
        for (const test::RecordedRequest &request : m_server.requests())
            targets.append(request.target());
        // Sorted because requests sent side by side have no fixed order of arrival.
        targets.sort();
        QCOMPARE(targets, (QStringList{kSlots, kFee + QStringLiteral("?configKey=slot_collection_fee")}));
        const QList<AppointmentShiftCard> cards = state.shiftCards();
        QCOMPARE(cards.size(), 2);
        QCOMPARE(cards.at(0).name, QStringLiteral("Morning"));
        QCOMPARE(cards.at(1).slotCards.size(), 1);
        const auto first = cards.at(0).slotCards.at(0).value<AppointmentSlotCard>();
        const auto second = cards.at(0).slotCards.at(1).value<AppointmentSlotCard>();
        const auto evening = cards.at(1).slotCards.at(0).value<AppointmentSlotCard>();
        QCOMPARE(first.times, QStringLiteral("07:00 - 08:00"));
        QCOMPARE(evening.times, QStringLiteral("5:30 PM - 6:30 PM"));
        // A null threshold gives an empty field, while 0 is a value of its own and shows as "0".
        QCOMPARE((QStringList{first.thresholdText, second.thresholdText, evening.thresholdText}),
            (QStringList{"5", "", "0"}));
        // A whole fee gains one decimal, 50 becoming "50.0", and a null fee leaves the field
        // empty.
        QCOMPARE(
            (QStringList{first.feeText, second.feeText, evening.feeText}), (QStringList{"50.0", "49.5", ""}));
        // Availability is read from statusList(), one inner list per shift in step with the cards:
        // status(0, 1) is the second Morning slot, s2.
        const auto status = [&](int shift, int slot) {
            return state.statusList().at(shift).toList().at(slot).value<AppointmentSlotStatus>();
        };
        QCOMPARE(status(0, 0).pillText, QStringLiteral("Available"));
        QCOMPARE(status(0, 0).icon.codePoint(), 0xE07C);
        QCOMPARE(status(0, 1).pillText, QStringLiteral("Unavailable"));
        QCOMPARE(status(0, 1).icon.codePoint(), 0xE084);
        QVERIFY(!state.showsSaveBar());
    }

    // Edits as "kind shift:slot=value" (a: availability, t: threshold, f: fee), in order.
    void edits_data()
    {
        QTest::addColumn<QString>("edits");
        QTest::addColumn<QStringList>("changed");
        // Expected texts follow slotText(). Here s1 starts as true:5:50, the first edit makes it
        // false, the second sets 7, and the fee stays, giving one entry s1:false:7:50.
        QTest::newRow("switch off then a threshold: one slot, both changes")
            << "a0:0=off t0:0=7" << QStringList{"s1:false:7:50"};
        // Clearing means different things for the two fields: an empty threshold becomes null, an
        // empty fee becomes 0.
        QTest::newRow("cleared threshold is null") << "t0:0=" << QStringList{"s1:true:null:50"};
        QTest::newRow("cleared fee is 0") << "f0:1=" << QStringList{"s2:false:null:0"};
        QTest::newRow("unreadable fee is 0") << "f0:0=." << QStringList{"s1:true:5:0"};
        QTest::newRow("an infinite fee is 0") << "f0:0=inf" << QStringList{"s1:true:5:0"};
        QTest::newRow("a fee with a point") << "f1:0=12.5" << QStringList{"s3:true:0:12.5"};
        // s2 changes first, s3 second and s2 again last. The later edit replaces s2's value 3 with
        // 4 but does not move it behind s3.
        QTest::newRow("first place kept, newest values")
            << "t0:1=3 a1:0=off t0:1=4" << QStringList{"s2:false:4:49.5", "s3:false:0:null"};
        // A slot counts as changed once touched; its values are not compared with the loaded ones.
        QTest::newRow("switched back still counts") << "a0:0=off a0:0=on" << QStringList{"s1:true:5:50"};
        // The fixture has shifts 0 and 1, and Morning has slots 0 and 1, so shift 2 and slot 5 do
        // not exist.
        QTest::newRow("outside the list changes nothing") << "a2:0=off t0:5=1" << QStringList{};
    }
    void edits()
    {
        QFETCH(QString, edits);
        QFETCH(QStringList, changed);
        LabAppointmentSlotSettingsState state;
        state.setLabId(QStringLiteral("lab-7"));
        load(state);
        // For "t0:1=3" the part after the kind and before the equals sign is "0:1", which splits
        // into shift 0 and slot 1, and the value is "3". With nothing after the sign, as in
        // "t0:0=", the value is empty, which stands for a cleared field.
        for (const QString &edit : edits.split(u' ')) {
            const QStringList where = edit.mid(1).section(u'=', 0, 0).split(u':');
            const QString value = edit.section(u'=', 1);
            const int shift = where.at(0).toInt();
            const int slot = where.at(1).toInt();
            if (edit.startsWith(u'a'))
                state.setAvailable(shift, slot, value == u"on");
            else if (edit.startsWith(u't'))
                state.setThreshold(shift, slot, value);
            else
                state.setFee(shift, slot, value);
        }
        QCOMPARE(changedText(state), changed);
        QCOMPARE(state.changeCount(), changed.size());
        QCOMPARE(state.showsSaveBar(), !changed.isEmpty());
        // The shifts show the newest version of each changed slot.
        for (const AppointmentSlot &slot : state.changedSlots()) {
            // A shift still holding the old version of a changed slot would not compare equal, so
            // this catches an edit that reached only one of the two lists.
            bool shown = false;
            for (const AppointmentShift &shift : state.shifts())
                for (const AppointmentSlot &s : shift->slotList)
                    shown = shown || s == slot;
            QVERIFY2(shown, qPrintable(slot->id));
        }
        // The number counts slots, not edits: switching s1 off and setting its threshold still
        // gives "Save Changes (1)".
        if (!changed.isEmpty())
            QCOMPARE(state.saveText(), QStringLiteral("Save Changes (%1)").arg(changed.size()));
    }

    // The changed slots go whole; success says so, empties the changes and loads again, and the
    // fields keep their texts.
    void saveSendsChangedSlots()
    {
        m_server.on("PUT", kUpdate).reply(200, {{"success", true}, {"message", "Slots updated"}});
        LabAppointmentSlotSettingsState state;
        QSignalSpy messages(&state, &SettingsPanelState::messageShown);
        state.setLabId(QStringLiteral("lab-7"));
        load(state);
        // s2 is edited before s1, so the body must list s2 first although the shifts hold s1
        // first.
        state.setFee(0, 1, QString());
        state.setThreshold(0, 0, QString());
        // Drops the requests of the first load, so that index 0 below is the save itself.
        m_server.clearRequests();
        state.saveChanges();
        QVERIFY(state.busy());
        state.saveChanges(); // one save at a time
        QTRY_VERIFY(!state.busy());
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Slots updated"));
        QVERIFY(messages.at(0).at(1).toBool());
        const test::RecordedRequest put = m_server.requests().at(0);
        QCOMPARE(put.method, QByteArray("PUT"));
        // Comparing the dumped text pins the key order and the number format as well as the
        // values. The cleared fee goes out as 0.0 and the cleared threshold as null, and untouched
        // fields such as the times are sent along.
        QCOMPARE(QString::fromStdString(put.json().dump()),
            QStringLiteral(
                R"({"slots":[{"id":"s2","vertical":"LAB_TEST","slotId":"SL-s2","orderThreshold":null,)"
                R"("shift":"MORNING","startAt":"08:00","endAt":"09:00","collectionFee":0.0,"available":false},)"
                R"({"id":"s1","vertical":"LAB_TEST","slotId":"SL-s1","orderThreshold":null,"shift":"MORNING",)"
                R"("startAt":"07:00","endAt":"08:00","collectionFee":50.0,"available":true}]})"));
        QVERIFY(!state.showsSaveBar());
        QTRY_VERIFY(!state.isLoading());
        // Two requests in all, the save and one load of the shifts: the second saveChanges() sent
        // nothing, and the fee switch is not asked for again.
        QCOMPARE(m_server.requests().size(), 2);
        QCOMPARE(m_server.requests().at(1).target(), kSlots);
        // The reload answers with kShifts once more, where s1 has threshold 5 and s2 has fee 49.5,
        // yet the fields stay empty as the user left them.
        QCOMPARE(state.thresholdText(QStringLiteral("s1")), QString());
        QCOMPARE(state.feeText(QStringLiteral("s2")), QString());
    }

    // A slot edited again while its save runs stays changed, and stays shown after the reload.
    void editDuringSaveStaysChanged()
    {
        m_server.on("PUT", kUpdate).delay(200).reply(200, {{"success", true}, {"message", "Slots updated"}});
        LabAppointmentSlotSettingsState state;
        state.setLabId(QStringLiteral("lab-7"));
        load(state);
        state.setAvailable(0, 0, false);
        state.setAvailable(1, 0, false);
        state.saveChanges();
        // Called before control returns to the event loop, so the save's answer cannot have been
        // handled yet. The save went out without the 9.
        state.setThreshold(0, 0, QStringLiteral("9"));
        QTRY_VERIFY(!state.busy());
        // s3 was not touched after sending and drops out of the changes. s1 stays, with both the
        // sent switch and the newer threshold.
        QCOMPARE(changedText(state), QStringList{"s1:false:9:50"});
        QTRY_VERIFY(!state.isLoading());
        // The reloaded s1 comes from the server as available with threshold 5, so the changed
        // version has to be laid over it again.
        QCOMPARE(state.shifts().at(0)->slotList.at(0), state.changedSlots().at(0));
        QVERIFY(state.showsSaveBar());
    }

    void saveFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        // A refusal shows the server's own message. The 500 row shows a general one instead of the
        // "boom" in its body.
        QTest::newRow("refused") << "refused"
                                 << "Slot is booked";
        QTest::newRow("500") << "500"
                             << "Error posting data";
        QTest::newRow("not JSON") << "text"
                                  << "Error posting data";
        QTest::newRow("a throw") << "throw"
                                 << "An error occurred: Exception: API_BASE_URL is not configured";
    }
    void saveFailures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        LabAppointmentSlotSettingsState state;
        QSignalSpy messages(&state, &SettingsPanelState::messageShown);
        state.setLabId(QStringLiteral("lab-7"));
        load(state);
        state.setAvailable(0, 0, false);
        test::FakeRoute &route = m_server.on("PUT", kUpdate);
        // The 500 body claims success, so that row fails if the state looks at the body before the
        // status.
        if (kind == u"refused")
            route.reply(200, {{"success", false}, {"message", "Slot is booked"}});
        else if (kind == u"500")
            route.reply(500, {{"success", true}, {"message", "boom"}});
        else if (kind == u"text")
            route.replyText(200, "<html>gateway</html>");
        else
            Environment::reset();
        // Only the growth is checked: one more request for an answered save, none for the throw
        // row, which fails before anything is sent.
        const qsizetype before = m_server.requests().size();
        state.saveChanges();
        QTRY_VERIFY(!state.busy());
        // The throw row has reset the environment. The base URL is put back before the comparisons
        // because a failed QCOMPARE leaves the function at once.
        m_session.useBaseUrl(m_server.baseUrl());
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), message);
        QVERIFY(!messages.at(0).at(1).toBool());
        QCOMPARE(changedText(state), QStringList{"s1:false:5:50"});
        QCOMPARE(m_server.requests().size(), before + (kind == u"throw" ? 0 : 1));
        // A failed save starts no reload; a load here would put the server's values next to
        // changes that were never stored.
        QVERIFY(!state.isLoading());
    }

    // Refused, 500, not JSON: the console line and the error view, whose "Try again" loads the
    // shifts; no shifts: an empty content area, silent.
    void shiftFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("refused") << "refused";
        QTest::newRow("500") << "500";
        QTest::newRow("not JSON") << "text";
        QTest::newRow("no shifts") << "empty";
    }
    void shiftFailures()
    {
        QFETCH(QString, kind);
        test::FakeRoute &route = m_server.on("GET", kSlots);
        // The 500 row carries good shifts, so an empty list afterwards shows that the body of a
        // failed answer is not used.
        if (kind == u"refused")
            route.reply(200, {{"success", false}, {"message", "No access"}});
        else if (kind == u"500")
            route.reply(500, kShifts);
        else if (kind == u"text")
            route.replyText(200, "<html>gateway</html>");
        else
            route.reply(200, Json::array());
        test::MessageCapture capture;
        LabAppointmentSlotSettingsState state;
        state.setLabId(QStringLiteral("lab-7"));
        state.start();
        QTRY_VERIFY(!state.isLoading());
        QVERIFY(state.shifts().isEmpty());
        QVERIFY(!state.showsSaveBar());
        // An empty list is a valid answer, so it logs nothing and leads to the Empty area rather
        // than Error.
        QCOMPARE(capture.all().filter("Error fetching shifts: Exception: ").size(), kind == u"empty" ? 0 : 1);
        using Area = ScreenState::ContentArea;
        QCOMPARE(state.contentArea(), kind == u"empty" ? Area::Empty : Area::Error);
        if (kind == u"empty")
            return;
        QVERIFY(state.loadError().startsWith(QStringLiteral("Exception: ")));
        m_server.on("GET", kSlots).reply(200, kShifts);
        // The route now answers well, and the same state recovers without being started again.
        state.retry();
        QTRY_COMPARE(state.contentArea(), Area::Content);
        QCOMPARE(state.shifts().size(), 2);
    }

private:
    // Waits for both loads, so a test that follows starts with no request still on its way and
    // clearRequests() leaves a clean list. The fee wait needs the "true" answer from init().
    void load(LabAppointmentSlotSettingsState &state)
    {
        state.start();
        QTRY_VERIFY(!state.isLoading());
        QTRY_VERIFY(state.collectionFeeEnabled());
        QCOMPARE(state.shifts().size(), 2);
    }

    // m_server refers into m_session, and members are initialised in the order they are declared,
    // so the session must stay first.
    test::LoopbackSession m_session{kEndpoints};
    test::FakeBackend &m_server = m_session.server();
};

QTEST_MAIN(LabAppointmentSlotSettingsTest)
#include "test_labappointmentslotsettings.moc"
