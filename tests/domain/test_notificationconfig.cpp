// Notification channels and their per-role switches.

#include "domain/notificationconfig.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace halvo;

namespace {

// Checks that notification settings, and the channels that group them, keep their meaning through
// reading, copying, comparing and writing. The text below is one complete valid setting;
// `settingWith` parses a fresh copy of it and changes a single key. `readAndWrite` wraps that copy
// in a channel and looks at what comes back or at the thrown error, while `channelLists` varies
// the list around the settings. `flippingASwitch` works on records built from the unchanged text,
// so no test depends on another having run.
const char *setting = R"({"id": "n1", "notificationChannel": "email", "event": "ORDER_CONFIRMED",
                          "providerId": "P1", "userRole": "LAB_ADMIN", "userScope": "LAB",
                          "vertical": "LAB_TEST", "active": true, "disabled": false})";

// Null has to stay available as a value to store, so removal needs its own signal: a discarded
// value erases the key, while `Json()` writes an explicit null. Erasing a key that is absent does
// nothing.
Json settingWith(const char *key, const Json &value)
{
    Json j = Json::parse(setting);
    if (value.is_discarded())
        j.erase(key);
    else
        j[key] = value;
    return j;
}

} // namespace

class TestNotificationConfig : public QObject {
    Q_OBJECT

private slots:
    // A channel holding one setting changed under `key`; `written` is the setting as written back,
    // or null when the channel fails to read.
    void readAndWrite_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<Json>("value");
        QTest::addColumn<Json>("written");
        const Json gone(Json::value_t::discarded);
        // No key `x` exists, so erasing it leaves the setting as it was. The input has no
        // `entityId`, yet the output must carry it as null.
        QTest::newRow("as sent") << QByteArray("x") << gone
                                 << Json::parse(R"({"id": "n1", "notificationChannel": "email",
                                        "event": "ORDER_CONFIRMED", "entityId": null, "providerId": "P1",
                                        "userRole": "LAB_ADMIN", "userScope": "LAB", "vertical": "LAB_TEST",
                                        "active": true, "disabled": false})");
        // The expected value here is a plain string, so the test looks up this one key instead of
        // comparing the whole setting.
        QTest::newRow("entity") << QByteArray("entityId") << Json("L1") << Json("L1");
        // A missing switch is an error; it is not taken as false.
        QTest::newRow("no disabled") << QByteArray("disabled") << gone << Json();
        QTest::newRow("no userScope") << QByteArray("userScope") << gone << Json();
        // An explicit null fails in the same way as a missing key.
        QTest::newRow("null active") << QByteArray("active") << Json() << Json();
        // The number 1 is not converted to the text "1".
        QTest::newRow("number id") << QByteArray("id") << Json(1) << Json();
    }
    void readAndWrite()
    {
        QFETCH(QByteArray, key);
        QFETCH(Json, value);
        QFETCH(Json, written);
        // `Json::array` makes sure that the one-element list becomes an array and is not read as
        // some other JSON shape.
        const Json channel
            = {{"channel", "WhatsApp"}, {"notifications", Json::array({settingWith(key, value)})}};
        if (written.is_null()) {
            QVERIFY_THROWS_EXCEPTION(JsonReadError, NotificationChannelConfig::reader()(channel));
            return;
        }
        const NotificationChannelConfig record = NotificationChannelConfig::fromJson(channel);
        QCOMPARE(record->channel, QString("WhatsApp"));
        const Json out = record.toJson();
        // The channel name has to be written first, ahead of the list.
        QCOMPARE(out.begin().key(), std::string("channel"));
        const Json &back = out.at("notifications").at(0);
        if (written.is_object())
            QCOMPARE(back.dump(), written.dump());
        else
            QVERIFY(back.at(key.toStdString()) == written);
    }

    void channelLists_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("settings"); // -1: the read fails
        // An empty list is a valid channel with 0 settings, unlike a missing list, which fails in
        // the next row.
        QTest::newRow("empty") << QByteArray(R"({"channel": "sms", "notifications": []})") << 0;
        QTest::newRow("missing") << QByteArray(R"({"channel": "sms"})") << -1;
        // One unreadable element fails the whole channel; it is not skipped.
        QTest::newRow("null element") << QByteArray(R"({"channel": "sms", "notifications": [null]})") << -1;
        QTest::newRow("text element") << QByteArray(R"({"channel": "sms", "notifications": ["a"]})") << -1;
    }
    void channelLists()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, settings);
        const Json in = Json::parse(body.toStdString());
        if (settings < 0) {
            QVERIFY_THROWS_EXCEPTION(JsonReadError, NotificationChannelConfig::fromJson(in));
            return;
        }
        QCOMPARE(NotificationChannelConfig::fromJson(in)->notifications.size(), settings);
    }

    void flippingASwitch()
    {
        const NotificationConfig on = NotificationConfig::fromJson(Json::parse(setting));
        // `copyWith` hands the lambda an editable set of fields and returns a new record. `on`
        // keeps its value, which the comparisons below rely on.
        const NotificationConfig off = on.copyWith([](auto &f) {
            f.active = false;
        });
        QVERIFY(on != off);
        const NotificationConfig onAgain = off.copyWith([](auto &f) {
            f.active = true;
        });
        // Equality goes by content: switching off and on again gives a separate record that must
        // equal the first and have the same hash.
        QCOMPARE(onAgain, on);
        QCOMPARE(onAgain.hashCode(), on.hashCode());
        QVERIFY(!off->active);
        QVERIFY(off.toJson().at("active") == false);
        // Putting just this key back and comparing the full text shows that the flip changed
        // nothing else in the output.
        Json rest = off.toJson();
        rest["active"] = true;
        QCOMPARE(rest.dump(), on.toJson().dump());
        // The base setting has no entity, so setting "L1" and then clearing it with `halvo::null`
        // must lead back to a record equal to `on`.
        const NotificationConfig forLab = on.copyWith([](auto &f) {
            f.entityId = "L1";
        });
        const NotificationConfig forNone = forLab.copyWith([](auto &f) {
            f.entityId = halvo::null;
        });
        QCOMPARE(forNone, on);

        // The two channels differ only in a switch inside their setting, so channel equality has
        // to look into the list.
        const NotificationChannelConfig channel({.channel = "email", .notifications = {on}});
        const NotificationChannelConfig flipped({.channel = "email", .notifications = {off}});
        QVERIFY(channel != flipped);
        // Channel names are compared with case, so "WhatsApp" and "whatsapp" are different
        // channels.
        QVERIFY(NotificationChannelConfig({.channel = "WhatsApp", .notifications = {}})
            != NotificationChannelConfig({.channel = "whatsapp", .notifications = {}}));
        QVERIFY(channel.toString().startsWith(
            "NotificationChannelConfig(channel: email, notifications: [NotificationConfig(id: n1, "));
    }
};

QTEST_GUILESS_MAIN(TestNotificationConfig)
#include "test_notificationconfig.moc"
