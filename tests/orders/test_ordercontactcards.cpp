// The order page's patient and address cards: the patient's rows and the Details text, the chips
// the server allows, the number Call and Message dial, the directions link, and the messages when
// the system cannot open a link or there is no number or no location. Links go to a recording
// URL launcher.

#include "backend/environment.h"
#include "orders/events/orderactionscardstate.h"
#include "orders/events/orderlinks.h"
#include "orders/page/orderaddresscardstate.h"
#include "orders/page/orderpatientcardstate.h"
#include "platform/pluginregistry.h"

#include "awaittask.h"
#include "ordertestworld.h"

#include <QSignalSpy>
#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// Builds one entry of the order's allowedActions. Only the code, the payload and the enabled flag
// differ between rows here; the other fields are filler that completes the record. The default
// payload is JSON null, which stands for an action that brings no number of its own.
Json action(const std::string &code, const Json &payload = nullptr, bool enabled = true)
{
    // Each inner pair starts with a string, so nlohmann reads the whole list as an object and not
    // as an array of arrays.
    return {{"action", code}, {"targetScope", "PROVIDER"}, {"label", code}, {"icon", "phone"},
        {"color", "INFO"}, {"actionType", "DIRECT"}, {"category", "X"}, {"payload", payload},
        {"enabled", enabled}, {"displayOrder", 1}};
}

// Joins each row as "label=value", so that one comparison checks the labels, the values, their
// order and that no extra row is there.
QStringList rowTexts(const QList<OrderCardRow> &rows)
{
    QStringList list;
    for (const OrderCardRow &row : rows)
        list << row.label + u'=' + row.value;
    return list;
}

// Takes the codes out of the variants in display order. A variant holding another type would give
// a default-made chip, and its code would then fail the comparison.
QStringList chipCodes(const QVariantList &chips)
{
    QStringList list;
    for (const QVariant &chip : chips)
        list << chip.value<OrderActionChip>().code;
    return list;
}

} // namespace

// One registry with one handler serves all tests, while the recorded links and the launcher's
// answer are set back before every row. A test sets m_launcher, builds a card from a changed copy
// of the fixture order, runs one handler to its end and then reads the recorded links and the
// card's signals.
class OrderContactCardsTest : public QObject {
    Q_OBJECT

    PluginRegistry m_registry;
    // The url of each launch request, in order. It is filled for a launch that then reports false,
    // but not for a canLaunch question.
    QStringList m_links;
    // The launch mode of each request, filled together with m_links, so equal indexes belong to
    // the same request.
    QStringList m_modes;
    // What the launcher answers: "yes", "cannot" (canLaunch false), "fails" (launch reports false).
    QString m_launcher = QStringLiteral("yes");

    // Makes a fresh card state for each call, so busy flags and signal counts start clean. It
    // comes back by pointer because a QObject can be neither copied nor moved.
    std::unique_ptr<OrderPatientCardState> patient(const Json &order)
    {
        auto state = std::make_unique<OrderPatientCardState>();
        state->setOrder(OrderRecord(test::orderItem(order)));
        return state;
    }
    // The same for the address card; the order's address and customerLocation decide what the card
    // shows and whether it can navigate.
    std::unique_ptr<OrderAddressCardState> address(const Json &order)
    {
        auto state = std::make_unique<OrderAddressCardState>();
        state->setOrder(OrderRecord(test::orderItem(order)));
        return state;
    }

    // Replaces the settings with a loopback API address plus the given "KEY=value" text. The reset
    // comes first so that a directions host set by one row does not reach the next.
    static void environment(const QString &extra)
    {
        Environment::reset();
        Environment::loadFromString(QStringLiteral("API_BASE_URL=http://127.0.0.1:9\n") + extra);
    }

private slots:
    // Runs once before all tests. The handler captures this and reads m_launcher when it is
    // called, so a row may change the answer long after the handler was installed.
    void initTestCase()
    {
        // The handler is a coroutine, so it takes its arguments by value: the coroutine frame then
        // owns them for as long as it runs.
        m_registry.channel(QStringLiteral("halvo/url_launcher"))
            ->setHandler([this](QString method, QVariantMap arguments) -> QCoro::Task<ChannelReply> {
                // Answers without recording anything, so with "cannot" the list of links stays
                // empty as long as the card asks first and stops on a no.
                if (method == QLatin1String("canLaunch"))
                    co_return ChannelReply::success(m_launcher != QLatin1String("cannot"));
                // Recorded before the answer is chosen, which is why the "fails" rows still expect
                // a link.
                m_links << arguments.value(QStringLiteral("url")).toString();
                m_modes << arguments.value(QStringLiteral("mode")).toString();
                // The reply itself succeeds even for "fails"; only the value inside it says that
                // nothing was opened. The card has to look at that value and not just at the
                // success of the call.
                co_return ChannelReply::success(m_launcher == QLatin1String("yes"));
            });
        // The registry is a member of the test object, so the pointer set here stays valid through
        // all the tests.
        PluginRegistry::setCurrent(&m_registry);
    }

    // Qt Test calls this before every data row, not just once per test function, so no row sees
    // the links, launcher answer or directions host of the one before.
    void init()
    {
        m_links.clear();
        m_modes.clear();
        m_launcher = QStringLiteral("yes");
        environment(QString());
    }

    // Each row gives changes to the fixture's patient and the full list of rows expected
    // afterwards. Between them the rows show that null and the empty string both make a row
    // disappear.
    void patientRows_data()
    {
        QTest::addColumn<Json>("changes");
        QTest::addColumn<QStringList>("rows");
        // No changes: gender and age both exist, so Details joins them with a bullet.
        QTest::newRow("all") << Json::object()
                             << QStringList{"Name=Meera Iyer", "Phone=+919845012345",
                                    "Email=meera.iyer@example.in", "Details=FEMALE \u2022 34 yrs"};
        QTest::newRow("age only") << Json{{"gender", nullptr}, {"email", ""}}
                                  << QStringList{"Name=Meera Iyer", "Phone=+919845012345", "Details=34 yrs"};
        QTest::newRow("gender only") << Json{{"age", nullptr},
            {"email", nullptr}} << QStringList{"Name=Meera Iyer", "Phone=+919845012345", "Details=FEMALE"};
        // With both halves missing there is no Details row at all, rather than one with an empty
        // value.
        QTest::newRow("neither, no phone") << Json{{"age", nullptr}, {"gender", nullptr}, {"phone", ""}}
                                           << QStringList{"Name=Meera Iyer", "Email=meera.iyer@example.in"};
    }
    void patientRows()
    {
        QFETCH(Json, changes);
        QFETCH(QStringList, rows);
        Json order = test::orderFixture();
        // update() replaces just the keys named in the row and keeps the rest of the patient. A
        // null is stored as null; merge_patch() would remove the key instead and test a different
        // input.
        order["patient"].update(changes);
        QCOMPARE(rowTexts(patient(order)->rows()), rows);
    }

    // Which chips show and the number both of them dial.
    void phoneResolution_data()
    {
        QTest::addColumn<Json>("actions");
        QTest::addColumn<QString>("patientPhone");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<QString>("number"); // empty: none
        // The number in the call action's payload wins over the patient's own, for the message
        // chip as well, since both dial what resolvePhone() returns.
        QTest::newRow("payload number")
            << Json{action("CALL_CUSTOMER", {{"phone", "+91 80 4000 1111"}}), action("MESSAGE_CUSTOMER")}
            << "+919845012345" << QStringList{"call", "message"} << "+91 80 4000 1111";
        // Only the call action's payload counts: +910000 in the message payload is passed over.
        // Json::array is spelled out for lists of one, because Json{x} with a single value may
        // copy x instead of wrapping it, depending on the compiler.
        QTest::newRow("message only: the patient's number")
            << Json::array({action("MESSAGE_CUSTOMER", {{"phone", "+910000"}})}) << "+919845012345"
            << QStringList{"message"} << "+919845012345";
        // An empty payload number counts as none, so the search goes on to the patient's number.
        QTest::newRow("call without payload number: the patient's")
            << Json::array({action("CALL_CUSTOMER", {{"phone", ""}})}) << "+919845012345"
            << QStringList{"call"} << "+919845012345";
        // The chip follows the permission and not the number: it shows although there is nothing
        // to dial, and tapping it then leads to the "not available" message tested below.
        QTest::newRow("no number at all")
            << Json::array({action("CALL_CUSTOMER")}) << "" << QStringList{"call"} << "";
        // A disabled action gives no chip, yet the number is still resolved from the patient.
        QTest::newRow("disabled actions: no chips")
            << Json{action("CALL_CUSTOMER", nullptr, false), action("MESSAGE_CUSTOMER", nullptr, false)}
            << "+919845012345" << QStringList() << "+919845012345";
        QTest::newRow("no actions") << Json(nullptr) << "+919845012345" << QStringList() << "+919845012345";
    }
    void phoneResolution()
    {
        QFETCH(Json, actions);
        QFETCH(QString, patientPhone);
        QFETCH(QStringList, chips);
        QFETCH(QString, number);
        Json order = test::orderFixture();
        order["allowedActions"] = actions;
        order["patient"]["phone"] = patientPhone.toStdString();
        auto state = patient(order);
        QCOMPARE(chipCodes(state->chipList()), chips);
        // value_or makes a missing number look like an empty one, so an empty number column
        // accepts either.
        QCOMPARE(state->resolvePhone().value_or(QString()), number);
        QCOMPARE(state->canCall(), chips.contains("call"));
        QCOMPARE(state->canMessage(), chips.contains("message"));
    }

    // Call and Message: the link, or the card's message; the chip is busy meanwhile.
    void callAndMessage_data()
    {
        QTest::addColumn<bool>("message");
        QTest::addColumn<QString>("patientPhone");
        QTest::addColumn<QString>("launcher");
        QTest::addColumn<QString>("link"); // empty: none opened
        QTest::addColumn<QString>("toast"); // empty: none
        // The spaces of the number are encoded as %20 while the leading plus stays as it is.
        QTest::newRow("call") << false << "+91 98450 12345"
                              << "yes"
                              << "tel:+91%2098450%2012345"
                              << "";
        QTest::newRow("message") << true << "+919845012345"
                                 << "yes"
                                 << "sms:+919845012345"
                                 << "";
        // A "?" or "#" of the server's number stays part of the number.
        QTest::newRow("query characters stay in the number") << false << "+9198?body=x#y"
                                                             << "yes"
                                                             << "tel:+9198%3Fbody=x%23y"
                                                             << "";
        // The launcher would say yes here, so the empty link shows that the card stops by itself
        // when there is no number.
        QTest::newRow("no number") << false << ""
                                   << "yes"
                                   << ""
                                   << "Phone number not available";
        QTest::newRow("no phone app") << false << "+919845012345"
                                      << "cannot"
                                      << ""
                                      << "Could not open phone app";
        QTest::newRow("no messages app") << true << "+919845012345"
                                         << "cannot"
                                         << ""
                                         << "Could not open messages app";
        // The link was handed over and recorded, but the launch reported false; the person sees
        // the same message as when no app exists.
        QTest::newRow("opening fails") << true << "+919845012345"
                                       << "fails"
                                       << "sms:+919845012345"
                                       << "Could not open messages app";
    }
    void callAndMessage()
    {
        QFETCH(bool, message);
        QFETCH(QString, patientPhone);
        QFETCH(QString, launcher);
        QFETCH(QString, link);
        QFETCH(QString, toast);
        // Set after init() has put back "yes", and before the card asks the launcher.
        m_launcher = launcher;
        Json order = test::orderFixture();
        order["allowedActions"] = Json{action("CALL_CUSTOMER"), action("MESSAGE_CUSTOMER")};
        order["patient"]["phone"] = patientPhone.toStdString();
        auto state = patient(order);
        // Both spies must exist before the handler runs, or the busy change and the message would
        // go uncounted.
        QSignalSpy notified(state.get(), &OrderPatientCardState::messageShown);
        QSignalSpy chips(state.get(), &OrderPatientCardState::chipsChanged);
        test::await(message ? state->handleMessage() : state->handleCall());
        // An empty column means an empty list, which differs from a list holding one empty string.
        QCOMPARE(m_links, link.isEmpty() ? QStringList() : QStringList{link});
        if (toast.isEmpty()) {
            QCOMPARE(notified.size(), 0);
        } else {
            QCOMPARE(notified.size(), 1);
            QCOMPARE(notified.first().at(0).toString(), toast);
            QCOMPARE(notified.first().at(1).value<ViewState::MessageKind>(), ViewState::MessageKind::Error);
        }
        // Busy on and off again when a number was there.
        QCOMPARE(chips.size(), patientPhone.isEmpty() ? 0 : 2);
        QVERIFY(!state->callBusy() && !state->messageBusy());
    }

    // The address is one line put together from the fixture's parts, and the card's single chip is
    // navigate. A missing address hides the card and its chip together.
    void addressCard()
    {
        auto state = address(test::orderFixture());
        QVERIFY(state->shown());
        QCOMPARE(state->address(),
            QStringLiteral("Prestige Palms, Tower B, 402, 12th Main Road, HAL 2nd Stage, Indiranagar, "
                           "Bengaluru 560038"));
        QCOMPARE(chipCodes(state->chipList()), QStringList{"navigate"});
        // Without an address there is no card, even with a customer location.
        Json bare = test::orderFixture();
        bare["address"] = nullptr;
        auto none = address(bare);
        QVERIFY(!none->shown());
        QVERIFY(none->chipList().isEmpty());
    }

    // Covers how coordinates are written and which configured hosts are accepted. An empty link
    // column means that the resulting url must be invalid.
    void directionsLink_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("host"); // empty: the default
        QTest::addColumn<QString>("link"); // empty: no link
        QTest::newRow("demo order")
            << 12.9719 << 77.6412 << ""
            << "https://www.google.com/maps/dir/?api=1&destination=12.9719,77.6412&travelmode=driving";
        // Whole numbers lose their decimals: -33.0 is written as -33, while -70.25 keeps its two.
        QTest::newRow("negative, whole")
            << -33.0 << -70.25 << ""
            << "https://www.google.com/maps/dir/?api=1&destination=-33,-70.25&travelmode=driving";
        // 1e-7 must be written out as 0.0000001; the usual shortest form of a double would switch
        // to an exponent here.
        QTest::newRow("shortest form")
            << 0.1 << 1e-7 << ""
            << "https://www.google.com/maps/dir/?api=1&destination=0.1,0.0000001&travelmode=driving";
        // The setting replaces the host alone; the path and query stay the same.
        QTest::newRow("configured host")
            << 1.5 << 2.0 << "maps.example.test"
            << "https://maps.example.test/maps/dir/?api=1&destination=1.5,2&travelmode=driving";
        // The setting must be a bare host. With a slash and a query in it no link is made, and
        // there is no falling back to the default host.
        QTest::newRow("host with a path") << 1.5 << 2.0 << "evil.test/x?y"
                                          << "";
        QTest::newRow("host with a user") << 1.5 << 2.0 << "me@evil.test"
                                          << "";
    }
    void directionsLink()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QString, host);
        QFETCH(QString, link);
        // init() has already loaded settings without a host, so a row with an empty host column
        // tests the default.
        if (!host.isEmpty())
            environment(QString::fromLatin1(OrderLinks::kDirectionsHostKey) + u'=' + host);
        const QUrl url = OrderLinks::directions(latitude, longitude);
        // Fully encoded text shows what is really handed on. An invalid url is turned into an
        // empty string to match the empty link column.
        QCOMPARE(url.isValid() ? url.toString(QUrl::FullyEncoded) : QString(), link);
    }

    void navigate_data()
    {
        QTest::addColumn<bool>("hasLocation");
        QTest::addColumn<QString>("launcher");
        QTest::addColumn<QString>("toast");
        QTest::newRow("opened") << true << "yes"
                                << "";
        QTest::newRow("no location") << false << "yes"
                                     << "Location not available";
        QTest::newRow("no handler") << true << "cannot"
                                    << "Error opening maps: Could not open maps";
        QTest::newRow("opening fails") << true << "fails"
                                       << "Error opening maps: Could not open maps";
    }
    void navigate()
    {
        QFETCH(bool, hasLocation);
        QFETCH(QString, launcher);
        QFETCH(QString, toast);
        m_launcher = launcher;
        Json order = test::orderFixture();
        // Only the location goes; the address stays, so the card is still shown and its chip can
        // still be tapped.
        if (!hasLocation)
            order["customerLocation"] = nullptr;
        auto state = address(order);
        QSignalSpy notified(state.get(), &OrderAddressCardState::messageShown);
        QSignalSpy chips(state.get(), &OrderAddressCardState::chipsChanged);
        test::await(state->handleNavigate());
        // "fails" belongs to this branch: the link reached the launcher even though opening it
        // then failed.
        if (hasLocation && launcher != QLatin1String("cannot")) {
            QCOMPARE(m_links,
                QStringList{
                    "https://www.google.com/maps/dir/?api=1&destination=12.9719,77.6412&travelmode=driving"});
            QCOMPARE(m_modes, QStringList{"externalApplication"});
        } else {
            QVERIFY(m_links.isEmpty());
        }
        QCOMPARE(notified.size(), toast.isEmpty() ? 0 : 1);
        if (!toast.isEmpty())
            QCOMPARE(notified.first().at(0).toString(), toast);
        // Two changes in every row, even without a location. This differs from the patient card,
        // which never turns busy when the number is missing.
        QCOMPARE(chips.size(), 2);
        QVERIFY(!state->busy());
    }
};

QTEST_MAIN(OrderContactCardsTest)
#include "test_ordercontactcards.moc"
