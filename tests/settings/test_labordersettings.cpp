// The Order Configuration panel's state against the loopback backend: the value held for each
// type, change detection, the text forms in the save body, what the content area shows, and each
// failure keeping the edits.

#include "settings/labordersettingsstate.h"

#include "loopbacksession.h"

#include <QSignalSpy>
#include <QtTest>

#include <nlohmann/json.hpp>

using namespace halvo;
using Json = nlohmann::ordered_json;

// Carries one OrderConfigValue through a QTest data column: equality_data() wraps each operand in
// it, and equality() takes the value out again, so the comparison under test is the one between
// the held values.
struct OrderConfigValueCase {
    OrderConfigValue value;
};

namespace {

// The session hands these out as the configured endpoints. The service path and the relative path
// are joined, so "/order/v1/config" plus "/configs" gives kGet; change either here and the two
// full paths below must follow.
const Json kEndpoints = {{"endpoints",
    {{"orderConfig",
        {{"serviceEndpoint", "/order/v1/config"},
            {"endpoints", {{"getConfigs", "/configs"}, {"updateConfigs", "/configs/update"}}}}}}}};

// Routes are registered by path alone. The load adds a query string, which loads() checks
// separately through the request's target.
const QString kGet = QStringLiteral("/order/v1/config/configs");
const QString kUpdate = QStringLiteral("/order/v1/config/configs/update");

// Builds one entry as the backend lists it. The value is a string whatever the type, so all
// conversion is left to the state. The std::string is needed because two char pointers can't be
// added.
Json entry(const char *id, const char *key, const char *value, const char *type)
{
    return {{"id", id}, {"providerId", "prv-1"}, {"scope", "LAB"}, {"entityId", "lab-7"}, {"configKey", key},
        {"configLabel", std::string("Label of ") + key}, {"configDescription", "Some words"},
        {"configValue", value}, {"valueType", type}};
}

// The tests address these entries by position, so the order is part of the fixture: 0 to 2 are
// numbers, 3 is the switch, 4 and 5 are text. Append new entries at the end, and extend the counts
// and the expected save body with them.
const Json kEntries = Json::array({entry("c1", "MIN", "99.50", "AMOUNT"), entry("c2", "MAX", "5", "NUMERIC"),
    entry("c3", "BUF", "5.0", "FLOAT"), entry("c4", "AUTO", "TRUE", "BOOLEAN"),
    entry("c5", "NOTE", "Hello", "TEXT"), entry("c6", "LOWER", "true", "boolean")});

} // namespace

class LabOrderSettingsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each data row. A test that
    // registers the same route later replaces this reply for its own row, as repeatedKey() and
    // loadOutcomes() do.
    void init()
    {
        m_session.newCase();
        m_server.on("GET", kGet).reply(200, kEntries);
    }

    // Each row gives a backend value and type, then the kind the value should be held as and the
    // text it should be written back as. Among number types the kind follows the value's spelling,
    // not the declared type: "-12" as AMOUNT is an integer, "1e5" as NUMERIC a real.
    void heldValue_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << "5"
                                 << "NUMERIC"
                                 << "int"
                                 << "5";
        QTest::newRow("negative") << "-12"
                                  << "AMOUNT"
                                  << "int"
                                  << "-12";
        QTest::newRow("real") << "99.50"
                              << "AMOUNT"
                              << "real"
                              << "99.5";
        // The ".0" is what tells a whole real from an integer once written out, so "5.0" must not
        // come back as "5".
        QTest::newRow("whole real keeps .0") << "5.0"
                                             << "FLOAT"
                                             << "real"
                                             << "5.0";
        QTest::newRow("large real, no exponent") << "100000.0"
                                                 << "AMOUNT"
                                                 << "real"
                                                 << "100000.0";
        QTest::newRow("small real, no exponent") << "0.0001"
                                                 << "FLOAT"
                                                 << "real"
                                                 << "0.0001";
        QTest::newRow("exponent read, plain written") << "1e5"
                                                      << "NUMERIC"
                                                      << "real"
                                                      << "100000.0";
        QTest::newRow("infinity is no number") << "inf"
                                               << "FLOAT"
                                               << "int"
                                               << "0";
        QTest::newRow("group separator is no number") << "1,000"
                                                      << "AMOUNT"
                                                      << "int"
                                                      << "0";
        QTest::newRow("not a number") << "abc"
                                      << "NUMERIC"
                                      << "int"
                                      << "0";
        // The fallback is the integer 0 even for FLOAT, so the text is "0" and not "0.0".
        QTest::newRow("empty number") << ""
                                      << "FLOAT"
                                      << "int"
                                      << "0";
        QTest::newRow("true") << "true"
                              << "BOOLEAN"
                              << "bool"
                              << "true";
        QTest::newRow("TRUE") << "TRUE"
                              << "BOOLEAN"
                              << "bool"
                              << "true";
        // An unrecognised word under BOOLEAN gives false; it doesn't turn the entry into text.
        QTest::newRow("yes is false") << "yes"
                                      << "BOOLEAN"
                                      << "bool"
                                      << "false";
        // Type names are matched with their case, while the word "TRUE" above is not. Entry c6
        // relies on this to show up as a text field.
        QTest::newRow("lower-case type is text") << "true"
                                                 << "boolean"
                                                 << "text"
                                                 << "true";
        // Text is neither trimmed nor read as a number, so the spaces survive a round trip.
        QTest::newRow("text") << " 5 "
                              << "TEXT"
                              << "text"
                              << " 5 ";
        QTest::newRow("lower-case numeric is text") << "07"
                                                    << "numeric"
                                                    << "text"
                                                    << "07";
    }
    void heldValue()
    {
        QFETCH(QString, value);
        QFETCH(QString, type);
        QFETCH(QString, kind);
        QFETCH(QString, text);
        const OrderConfigValue held = OrderConfigValue::parse(value, type);
        // Text is the last branch, so a value that answers no to the three other checks is
        // reported as "text".
        const QString actual = held.isBool() ? "bool"
            : held.isInteger()               ? "int"
            : held.isReal()                  ? "real"
                                             : "text";
        QCOMPARE(actual, kind);
        QCOMPARE(held.text(), text);
    }

    void equality_data()
    {
        QTest::addColumn<OrderConfigValueCase>("a");
        QTest::addColumn<OrderConfigValueCase>("b");
        QTest::addColumn<bool>("equal");
        const auto row = [](const char *name, OrderConfigValue a, OrderConfigValue b, bool equal) {
            QTest::newRow(name) << OrderConfigValueCase{a} << OrderConfigValueCase{b} << equal;
        };
        // Equality by value is what lets changes() treat "5.0" typed over a loaded "5" as no edit.
        row("integer and real of one value", OrderConfigValue::ofInteger(5), OrderConfigValue::ofReal(5.0),
            true);
        row("integers", OrderConfigValue::ofInteger(5), OrderConfigValue::ofInteger(6), false);
        row("text never equals a number", OrderConfigValue::ofText("5"), OrderConfigValue::ofInteger(5),
            false);
        row("bools", OrderConfigValue::ofBool(true), OrderConfigValue::ofBool(true), true);
        // Guards against comparing through C++'s implicit conversion, where true would equal 1.
        row("a bool is no number", OrderConfigValue::ofBool(true), OrderConfigValue::ofInteger(1), false);
        row("texts", OrderConfigValue::ofText("a"), OrderConfigValue::ofText("a"), true);
    }
    void equality()
    {
        QFETCH(OrderConfigValueCase, a);
        QFETCH(OrderConfigValueCase, b);
        QFETCH(bool, equal);
        // Both directions are checked because a mixed pair, such as integer 5 and real 5.0, can
        // take a different path depending on which side comes first.
        QCOMPARE(a.value == b.value, equal);
        QCOMPARE(b.value == a.value, equal);
    }

    void loads()
    {
        LabOrderSettingsState state;
        // The space is there to be percent-encoded: the request below must carry lab%207.
        state.setLabId(QStringLiteral("lab 7"));
        state.load();
        // No event loop has run since load(), so the state must switch to Loading before the call
        // returns.
        QCOMPARE(state.contentArea(), LabOrderSettingsState::ContentArea::Loading);
        QTRY_COMPARE(state.contentArea(), LabOrderSettingsState::ContentArea::Content);
        QCOMPARE(m_server.lastRequest().target(),
            QStringLiteral("/order/v1/config/configs?scope=LAB&entityId=lab%207&group=ORDER"));
        QCOMPARE(state.configs().size(), 6);
        const QList<OrderConfigCard> cards = state.cards();
        QCOMPARE(cards.at(0).text, QStringLiteral("99.5"));
        QVERIFY(cards.at(0).isNumber);
        QVERIFY(cards.at(3).isSwitch);
        QVERIFY(cards.at(3).checked);
        QVERIFY(!cards.at(5).isSwitch); // "boolean" is a text entry
        QCOMPARE(cards.at(5).text, QStringLiteral("true"));
        // The loaded "99.50" and "TRUE" now show as "99.5" and "true", yet that reformatting alone
        // must not count as an edit.
        QVERIFY(!state.hasChanges());
    }

    // What each entry's field lets through as it is typed: a number of any kind digits only.
    void fieldTakes_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Refused characters are dropped and the rest kept, so "1.5" becomes "15" and isn't
        // rejected as a whole.
        QTest::newRow("NUMERIC refuses a point") << 1 << "1.5"
                                                 << "15";
        QTest::newRow("NUMERIC refuses a sign") << 1 << "-3"
                                                << "3";
        QTest::newRow("AMOUNT refuses a point") << 0 << "99.5x"
                                                << "995";
        QTest::newRow("FLOAT refuses a point") << 2 << "1.25"
                                               << "125";
        QTest::newRow("TEXT takes anything") << 4 << "a.b 1"
                                             << "a.b 1";
    }
    void fieldTakes()
    {
        QFETCH(int, index);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        LabOrderSettingsState state;
        state.load();
        QTRY_COMPARE(state.contentArea(), LabOrderSettingsState::ContentArea::Content);
        const OrderConfigCard card = state.cards().at(index);
        QCOMPARE(applyInputFilter(card.filter(), typed), kept);
        state.setText(index, applyInputFilter(card.filter(), typed));
        // NUMERIC can stand in for each number type here, because the filter leaves digits only
        // and those are held as an integer.
        QCOMPARE(state.cards().at(index).text,
            OrderConfigValue::parse(kept, card.isNumber ? "NUMERIC" : "TEXT").text());
    }

    // Edits against the loaded values: a number compares by value, a text as typed.
    void changes_data()
    {
        // These rows go straight to setText() without the input filter, which is how "5.0" and
        // "99.5" can reach the state with their points.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("changed");
        QTest::newRow("5 typed as 5") << 1 << "5" << false;
        QTest::newRow("5 typed as 5.0") << 1 << "5.0" << false;
        QTest::newRow("5 typed as 6") << 1 << "6" << true;
        // An empty number parses to 0, which differs from the loaded 5.
        QTest::newRow("cleared number holds 0") << 1 << "" << true;
        QTest::newRow("99.50 typed as 99.5") << 0 << "99.5" << false;
        QTest::newRow("text typed back") << 4 << "Hello" << false;
        QTest::newRow("text changed") << 4 << "Hello!" << true;
        QTest::newRow("a number typed into a text entry") << 5 << "true" << false;
    }
    void changes()
    {
        QFETCH(int, index);
        QFETCH(QString, typed);
        QFETCH(bool, changed);
        LabOrderSettingsState state;
        state.setLabId(QStringLiteral("lab-7"));
        state.load();
        QTRY_COMPARE(state.contentArea(), LabOrderSettingsState::ContentArea::Content);
        // This edit comes first so that the unchanged rows prove the state returned to its loaded
        // value. Without it they would also pass if setText() did nothing. On a number entry the
        // "x" is held as 0.
        state.setText(index, QStringLiteral("x"));
        state.setText(index, typed);
        QCOMPARE(state.hasChanges(), changed);
    }

    void switchChanges()
    {
        LabOrderSettingsState state;
        state.load();
        QTRY_COMPARE(state.contentArea(), LabOrderSettingsState::ContentArea::Content);
        // Entry 3 was loaded as "TRUE", so switching it off is an edit and switching it on again
        // restores the loaded value.
        state.setChecked(3, false);
        QVERIFY(state.hasChanges());
        state.setChecked(3, true);
        QVERIFY(!state.hasChanges());
        state.setText(3, QStringLiteral("false")); // a switch takes no text
        QVERIFY(!state.hasChanges());
    }

    // Every value goes back as text in its held form; success makes them the saved ones.
    void saveSendsEveryValueAsText()
    {
        m_server.on("PUT", kUpdate)
            .reply(200, {{"success", true}, {"message", "Configs updated"}, {"data", nullptr}});
        LabOrderSettingsState state;
        // Attached before the load, so the single message expected at the end also shows that
        // loading emitted none.
        QSignalSpy messages(&state, &SettingsPanelState::messageShown);
        state.setLabId(QStringLiteral("lab-7"));
        state.load();
        QTRY_COMPARE(state.contentArea(), LabOrderSettingsState::ContentArea::Content);
        state.setText(1, QStringLiteral("8"));
        QVERIFY(state.hasChanges());
        state.saveSettings();
        // Busy must be set before saveSettings() returns; otherwise the wait on the next line
        // would pass at once, before the reply arrived.
        QVERIFY(state.busy());
        QTRY_VERIFY(!state.busy());
        // All six entries are sent in load order, edited or not. Only c2 was changed, but c1 goes
        // out as "99.5" and c4 as "true", since the held form replaces the backend's spelling.
        const Json expected = {{"scope", "LAB"}, {"entityId", "lab-7"}, {"group", "ORDER"},
            {"configs",
                {{{"id", "c1"}, {"value", "99.5"}}, {{"id", "c2"}, {"value", "8"}},
                    {{"id", "c3"}, {"value", "5.0"}}, {{"id", "c4"}, {"value", "true"}},
                    {{"id", "c5"}, {"value", "Hello"}}, {{"id", "c6"}, {"value", "true"}}}}};
        // Comparing the dumped text makes key order count as well as values, which is why Json is
        // the ordered variant.
        QCOMPARE(QByteArray::fromStdString(m_server.lastRequest().json().dump()),
            QByteArray::fromStdString(expected.dump()));
        QCOMPARE(m_server.lastRequest().method, QByteArray("PUT"));
        // The 8 is now the value that edits are compared with, without another load.
        QVERIFY(!state.hasChanges());
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Configs updated"));
        QCOMPARE(messages.at(0).at(1).toBool(), true);
    }

    // A repeated key keeps its first place and takes the later value; the body names the first id.
    void repeatedKey()
    {
        m_server.on("GET", kGet)
            .reply(200,
                Json::array({entry("a", "K", "1", "NUMERIC"), entry("b", "L", "x", "TEXT"),
                    entry("c", "K", "2", "NUMERIC")}));
        LabOrderSettingsState state;
        state.load();
        QTRY_COMPARE(state.contentArea(), LabOrderSettingsState::ContentArea::Content);
        // Three entries share two keys, so K is held once, with the 1 from "a" overwritten by the
        // 2 from "c".
        QCOMPARE(state.values().size(), 2);
        QCOMPARE(state.values().at(0).first, QStringLiteral("K"));
        QCOMPARE(state.values().at(0).second.text(), QStringLiteral("2"));
        // saveBody() takes all it needs as arguments, so the body can be checked without a PUT
        // route.
        const Json body
            = LabOrderSettingsState::saveBody(QStringLiteral("lab-7"), state.configs(), state.values());
        QCOMPARE(body.at("configs").at(0).at("id"), "a");
    }

    void loadOutcomes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<LabOrderSettingsState::ContentArea>("area");
        QTest::newRow("no entries") << "empty" << LabOrderSettingsState::ContentArea::Empty;
        QTest::newRow("500") << "500" << LabOrderSettingsState::ContentArea::Error;
        QTest::newRow("not JSON") << "text" << LabOrderSettingsState::ContentArea::Error;
        // Failure here is judged by the body's shape: the status is 200, but an object where a
        // list is expected is an error.
        QTest::newRow("an envelope, not a list") << "envelope" << LabOrderSettingsState::ContentArea::Error;
        // One malformed entry fails the whole load; it isn't skipped, which would have left the
        // area Empty.
        QTest::newRow("an entry without its key") << "bad-entry" << LabOrderSettingsState::ContentArea::Error;
    }
    void loadOutcomes()
    {
        QFETCH(QString, kind);
        QFETCH(LabOrderSettingsState::ContentArea, area);
        FakeRoute &route = m_server.on("GET", kGet);
        if (kind == u"empty")
            route.reply(200, Json::array());
        else if (kind == u"500")
            route.reply(500, {{"success", false}});
        else if (kind == u"text")
            route.replyText(200, "<html>gateway</html>");
        else if (kind == u"envelope")
            route.reply(200, {{"success", false}, {"message", "No access"}});
        else
            route.reply(200, Json::array({{{"id", "x"}}}));
        LabOrderSettingsState state;
        state.load();
        // Waits for any end of loading, not for the expected area, so a wrong outcome fails at the
        // next comparison without running into the timeout.
        QTRY_VERIFY(state.contentArea() != LabOrderSettingsState::ContentArea::Loading);
        QCOMPARE(state.contentArea(), area);
        QCOMPARE(state.cards().size(), 0);
        // "Try again" loads again.
        m_server.on("GET", kGet).reply(200, kEntries);
        // The same state object is reused, so an earlier Empty or Error must not stick once a load
        // succeeds.
        state.load();
        QTRY_COMPARE(state.contentArea(), LabOrderSettingsState::ContentArea::Content);
    }

    // A failed save shows its message and keeps the edits and the save bar.
    void saveFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << "refused"
                                 << "Value out of range";
        // The 500 reply does carry a message, "boom", but the backend's own words are shown only
        // for a refusal that arrives with status 200.
        QTest::newRow("500") << "500"
                             << "Error posting data";
        QTest::newRow("not JSON") << "text"
                                  << "Error posting data";
        QTest::newRow("connection refused") << "closed"
                                            << "Error posting data";
    }
    void saveFailures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        LabOrderSettingsState state;
        QSignalSpy messages(&state, &SettingsPanelState::messageShown);
        state.load();
        QTRY_COMPARE(state.contentArea(), LabOrderSettingsState::ContentArea::Content);
        state.setText(4, QStringLiteral("Changed"));
        // The "closed" row leaves this route without a reply and points the session at another
        // port instead. That happens after the load has finished, so only the save meets the
        // refused connection.
        FakeRoute &route = m_server.on("PUT", kUpdate);
        if (kind == u"refused")
            route.reply(200, {{"success", false}, {"message", "Value out of range"}});
        else if (kind == u"500")
            route.reply(500, {{"success", false}, {"message", "boom"}});
        else if (kind == u"text")
            route.replyText(200, "<html>gateway</html>");
        else
            m_session.useBaseUrl(QStringLiteral("http://127.0.0.1:9"));
        state.saveSettings();
        QTRY_VERIFY(!state.busy());
        // Restored before the checks, because a failing QCOMPARE returns from the function at once
        // and would skip a restore placed after it.
        m_session.useBaseUrl(m_server.baseUrl());
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), message);
        QCOMPARE(messages.at(0).at(1).toBool(), false);
        QVERIFY(state.hasChanges());
        // Looked up by key, unlike the edit above, which went by position: NOTE is entry 4.
        QCOMPARE(state.value(QStringLiteral("NOTE"))->text(), QStringLiteral("Changed"));
    }

private:
    using FakeRoute = test::FakeRoute;

    // Must stay declared before m_server: members are initialised in declaration order, and the
    // reference is taken from this session's server.
    test::LoopbackSession m_session{kEndpoints};
    test::FakeBackend &m_server = m_session.server();
};

QTEST_MAIN(LabOrderSettingsTest)
#include "test_labordersettings.moc"
