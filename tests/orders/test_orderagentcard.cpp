// The order page's agent card and the agent selectors against the loopback backend, with the
// root view's presenter for the selector sheet, the confirmation and the toasts: who the agent
// is, every chip rule, the reassignment's texts, request, toast and failures, the profile and
// tracker paths, the selectors' loading with its failures and "Retry", and the actions card's
// "ASSIGN_AGENT" through the same selectors.

#include "orders/events/orderactionscardstate.h"
#include "orders/page/orderagentcardstate.h"
#include "orders/sheets/agentselectorstate.h"
#include "orders/sheets/phlebotomistselectorstate.h"
#include "orders/sheets/technicianselectorstate.h"
#include "platform/pluginregistry.h"
#include "shell/feedback/widgetpresenterstate.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "ordertestworld.h"
#include "splashhold.h"
#include "viewtest.h"

#include <QSignalSpy>
#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// Runs the agent card, the two selectors and the actions card as plain state objects, with the
// test playing the user and a loopback server playing the backend. A test edits the order
// fixture's JSON, wraps it in an OrderRecord and hands it to a state, then taps a chip by its
// code. Popups the state asks for appear as requests in the window's presenter, where the test
// answers or dismisses them. Results are read from the state's signals, the recorded POSTs, the
// opened links and the router. Session, window and plugin registry are shared by all tests, so
// cleanup closes popups and resets the link record.
const char *const kPhlebotomists = "/user/v1/users/phlebotomists/lab_3f9a";
const char *const kTechnicians = "/user/v1/users/technicians/lab_3f9a";

// The selectors' addresses are put together from this table: "/user", then
// "/v1/users/phlebotomists", then the lab id give the path in kPhlebotomists. A change here has to
// be matched in the two constants above, or the mocked replies no longer meet the requests.
Json endpoints()
{
    Json table = test::orderEndpoints();
    table["endpoints"]["user"] = {{"serviceEndpoint", "/user"},
        {"endpoints",
            {{"getPhlebotomists", "/v1/users/phlebotomists"}, {"getTechnicians", "/v1/users/technicians"}}}};
    return table;
}

// The code doubles as the label, so a chip reading "Call" for "CALL_AGENT" shows that the card
// words its chips itself and does not take the server's label.
Json action(const std::string &code, const Json &payload = nullptr, bool enabled = true)
{
    return {{"action", code}, {"targetScope", "PROVIDER"}, {"label", code}, {"icon", "phone"},
        {"color", "INFO"}, {"actionType", "DIRECT"}, {"category", "X"}, {"payload", payload},
        {"enabled", enabled}, {"displayOrder", 1}};
}

// Null title and message make the card fall back to its own confirmation texts.
// requiresConfirmation is false, yet the card's reassignment still asks, as reassign() shows.
Json assignEvent(const Json &title = nullptr, const Json &message = nullptr)
{
    return {{"event", "ASSIGN_AGENT"}, {"targetScope", "PROVIDER"}, {"label", "Assign agent"},
        {"icon", "user-plus"}, {"color", "WARNING"}, {"actionType", "BOTTOM_SHEET"},
        {"requiresRemarks", false}, {"displayOrder", 1}, {"requiresConfirmation", false},
        {"confirmationTitle", title}, {"confirmationMessage", message}};
}

const Json kTechnician{{"id", "usr_ft_31"}, {"name", "Naveen Reddy"}, {"phone", "+919800000031"}};

// The demo order with a technician in place of the phlebotomist.
Json technicianOrder(const Json &equipment = "ECG machine")
{
    // The phlebotomist has to be cleared, not just joined by a technician, because the card shows
    // the phlebotomist when an order has both.
    Json order = test::orderFixture();
    order["phlebotomist"] = nullptr;
    order["technician"] = kTechnician;
    order["equipmentDetails"] = equipment;
    return order;
}

// The envelope around a POST's answer. With success false it stands for a refusal sent with status
// 200, whose message reaches the user.
Json answer(const Json &data, bool success = true, const std::string &message = "Agent assigned")
{
    return {{"success", success}, {"message", message}, {"data", data}};
}

// Joining code and label, as in "call=Call", lets one list comparison check which chips there are,
// their order and their wording.
QStringList chipTexts(const QList<OrderActionChip> &chips)
{
    QStringList list;
    for (const OrderActionChip &chip : chips)
        list << chip.code + u'=' + chip.label;
    return list;
}

// A chosen row gets a star, so "Anjali Pillai*" checks the label and the mark together.
QStringList labels(const QList<AgentOptionRow> &rows)
{
    QStringList list;
    for (const AgentOptionRow &row : rows)
        list << row.label + (row.chosen ? QStringLiteral("*") : QString());
    return list;
}

} // namespace

class OrderAgentCardTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session{endpoints()};
    test::ViewWindow m_view;
    // Installed as the current registry by address in initTestCase, so it has to live as long as
    // any state that may open a link.
    PluginRegistry m_registry;
    QStringList m_links;
    // What the fake launcher answers to "canLaunch". callAgent turns it off and cleanup turns it
    // on again, so the next test starts with a working phone app.
    bool m_canLaunch = true;

    test::FakeBackend &server() { return m_session.server(); }
    WidgetPresenterState *presenter() { return WidgetPresenterState::forWindow(&m_view); }
    const SemanticColors colors() { return ThemeController::instance()->colors(); }

    // Builds a card ready for use. Its view is the root item of the same window that presenter()
    // looks at, which is why the popups the card asks for can be found there. By default nobody is
    // signed in and no tracker runs, so "Track" does not appear unless a test asks for it.
    std::unique_ptr<OrderAgentCardState> card(
        const Json &order, const QString &me = {}, bool tracking = false)
    {
        auto state = std::make_unique<OrderAgentCardState>();
        state->setView(m_view.rootObject());
        state->setOrder(OrderRecord(test::orderItem(order)));
        state->setCurrentUserId(me);
        state->setTrackerRunning(tracking);
        return state;
    }

    // Waits up to 3 seconds for an open popup and returns the topmost request, or null. Pass the
    // popup just answered as "after": it can still be last in the list while it closes, and would
    // otherwise be taken for the next one.
    PresentationRequest *waitForPopup(PresentationRequest *after = nullptr)
    {
        if (!QTest::qWaitFor(
                [this, after] {
                    // open() is asked first because last() must not be called on an empty list.
                    return presenter()->open() && presenter()->requests()->requests().last() != after;
                },
                3000))
            return nullptr;
        return presenter()->requests()->requests().last();
    }

    // The selectors' GETs are left out, so a size of 1 means exactly one write was sent.
    QList<test::RecordedRequest> posts()
    {
        QList<test::RecordedRequest> list;
        for (const test::RecordedRequest &r : server().requests())
            if (r.method == "POST")
                list << r;
        return list;
    }

    // Names the QML file a popup shows, which tells the two selectors apart. Null gives an empty
    // string, so a comparison fails instead of crashing.
    static QString viewOf(PresentationRequest *popup)
    {
        return popup ? popup->contentSource().fileName() : QString();
    }

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::holdSplash();
        // loadRoot() returns its error text, so an empty string means the root view loaded.
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        // Stands in for the platform's link opener. "canLaunch" is answered from m_canLaunch;
        // other calls are taken as a launch, and their url is kept in m_links for the test to
        // compare.
        m_registry.channel(QStringLiteral("halvo/url_launcher"))
            ->setHandler([this](QString method, QVariantMap arguments) -> QCoro::Task<ChannelReply> {
                if (method == QLatin1String("canLaunch"))
                    co_return ChannelReply::success(m_canLaunch);
                m_links << arguments.value(QStringLiteral("url")).toString();
                co_return ChannelReply::success(true);
            });
        PluginRegistry::setCurrent(&m_registry);
    }

    void cleanup()
    {
        // Each round dismisses one popup and gives it 100 ms to go. The limit of five keeps a
        // popup that refuses to close from hanging the run; the check after the loop then reports
        // it.
        for (int i = 0; i < 5 && presenter()->open(); ++i) {
            presenter()->dismissTop();
            QTest::qWait(100);
        }
        QTRY_VERIFY(!presenter()->open());
        m_links.clear();
        m_canLaunch = true;
    }

    void agent_data()
    {
        QTest::addColumn<Json>("order");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("equipment");
        // With both agents on the order the phlebotomist is shown, and the equipment line stays
        // empty although the order names a machine.
        Json both = test::orderFixture();
        both["technician"] = kTechnician;
        both["equipmentDetails"] = "ECG machine";
        QTest::newRow("both: the phlebotomist") << both << true << "Phlebotomist"
                                                << "Ravi Kumar" << QStringList{"Name", "Phone"} << "";
        QTest::newRow("technician only")
            << technicianOrder() << true << "Field Technician"
            << "Naveen Reddy" << QStringList{"Name", "Phone"} << "Equipment: ECG machine";
        // Empty equipment details give an empty text, not a bare "Equipment: " prefix.
        QTest::newRow("technician, no equipment") << technicianOrder("") << true << "Field Technician"
                                                  << "Naveen Reddy" << QStringList{"Name", "Phone"} << "";
        // An empty phone string counts as no phone: the row is dropped and not shown blank.
        Json noPhone = test::orderFixture();
        noPhone["phlebotomist"]["phone"] = "";
        QTest::newRow("no phone") << noPhone << true << "Phlebotomist"
                                  << "Ravi Kumar" << QStringList{"Name"} << "";
        // Without an agent the card is hidden, but title and name still return their fallbacks,
        // "Field Technician" and "Agent". Callers therefore have to look at shown() and not at an
        // empty name.
        Json none = test::orderFixture();
        none["phlebotomist"] = nullptr;
        QTest::newRow("no agent") << none << false << "Field Technician"
                                  << "Agent" << QStringList() << "";
    }
    void agent()
    {
        QFETCH(Json, order);
        QFETCH(bool, shown);
        QFETCH(QString, title);
        QFETCH(QString, name);
        QFETCH(QStringList, rows);
        QFETCH(QString, equipment);
        auto state = card(order);
        QCOMPARE(state->shown(), shown);
        QCOMPARE(state->agentTitle(), title);
        QCOMPARE(state->agentName(), name);
        QStringList rowLabels;
        for (const OrderCardRow &row : state->rows())
            rowLabels << row.label;
        QCOMPARE(rowLabels, rows);
        QCOMPARE(state->equipment(), equipment);
        // A hidden card must offer no chips either, whatever the order allows.
        if (!shown)
            QVERIFY(state->chips().isEmpty());
    }

    void chips_data()
    {
        QTest::addColumn<Json>("actions");
        QTest::addColumn<Json>("events");
        QTest::addColumn<QString>("me");
        QTest::addColumn<bool>("tracking");
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<bool>("live");
        // Two objects in braces become a JSON array. The lists of one element below use
        // Json::array() because braces around a single value can be read as a copy of that value.
        const Json all{action("CALL_AGENT"), action("VIEW_AGENT_PROFILE")};
        QTest::newRow("everything, someone else")
            << all << Json::array({assignEvent()}) << "usr_other" << false << true
            << QStringList{"call=Call", "reassign=Reassign", "profile=Profile"} << false;
        // "usr_ph_21" is the fixture's phlebotomist, so the signed-in user is the agent and
        // "Track" joins the chips at the end.
        QTest::newRow("assigned to me: Track")
            << all << Json::array({assignEvent()}) << "usr_ph_21" << false << true
            << QStringList{"call=Call", "reassign=Reassign", "profile=Profile", "track=Track"} << false;
        // No actions or events are allowed here and the chip still appears: tracking depends on
        // who the agent is, not on the server's permissions. A running tracker changes the label
        // from "Track" to "Live".
        QTest::newRow("assigned to me, tracker running: Live")
            << Json::array() << Json::array() << "usr_ph_21" << true << true << QStringList{"track=Live"}
            << true;
        // A running tracker alone is not enough; for another person's order there is no chip and
        // the card is not live.
        QTest::newRow("tracker running for someone else")
            << Json::array() << Json::array() << "usr_other" << true << true << QStringList() << false;
        // The server allows the call, but without a number there is nothing to dial, so the chip
        // is left out.
        QTest::newRow("no phone: no Call") << Json::array({action("CALL_AGENT")}) << Json::array() << ""
                                           << false << false << QStringList() << false;
        // A disabled action is left out altogether; the card does not show it greyed.
        QTest::newRow("call not enabled") << Json::array({action("CALL_AGENT", nullptr, false)})
                                          << Json::array() << "" << false << true << QStringList() << false;
        QTest::newRow("profile not enabled")
            << Json::array({action("VIEW_AGENT_PROFILE", nullptr, false)}) << Json::array() << "" << false
            << true << QStringList() << false;
    }
    void chips()
    {
        QFETCH(Json, actions);
        QFETCH(Json, events);
        QFETCH(QString, me);
        QFETCH(bool, tracking);
        QFETCH(bool, phone);
        QFETCH(QStringList, chips);
        QFETCH(bool, live);
        Json order = test::orderFixture();
        order["allowedActions"] = actions;
        order["allowedEvents"] = events;
        if (!phone)
            order["phlebotomist"]["phone"] = "";
        auto state = card(order, me, tracking);
        QCOMPARE(chipTexts(state->chips()), chips);
        QCOMPARE(state->isLive(), live);
        // The accent turns from the primary to the success colour while the card is live. Call and
        // track chips follow it, whereas reassign and profile keep their own colours in both
        // cases.
        QCOMPARE(state->accent(), live ? colors().success : colors().primary);
        for (const OrderActionChip &chip : state->chips()) {
            if (chip.code == "reassign")
                QCOMPARE(chip.color, colors().warning);
            else if (chip.code == "profile")
                QCOMPARE(chip.color, colors().textSecondary);
            else
                QCOMPARE(chip.color, state->accent());
        }
    }

    void reassignTexts_data()
    {
        QTest::addColumn<Json>("order");
        QTest::addColumn<Json>("event");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("done");
        QTest::addColumn<QString>("type");
        // The event brings no texts, so the card builds them from the agent's title and the chosen
        // name: "Reassign " plus "Phlebotomist", and so on.
        QTest::newRow("phlebotomist, defaults")
            << test::orderFixture() << assignEvent() << "Reassign Phlebotomist"
            << "Are you sure you want to reassign to Sunil Naik?"
            << "Phlebotomist reassigned to Sunil Naik"
            << "PHLEBOTOMIST";
        // The event's texts replace the title and message of the confirmation only. The toast is
        // still built by the card, and the agent type still follows the kind of agent on the
        // order.
        QTest::newRow("technician, the event's texts")
            << technicianOrder() << assignEvent("Change technician?", "The patient is told the new name.")
            << "Change technician?"
            << "The patient is told the new name."
            << "Field Technician reassigned to Sunil Naik"
            << "TECHNICIAN";
    }
    void reassignTexts()
    {
        QFETCH(Json, order);
        QFETCH(Json, event);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, done);
        QFETCH(QString, type);
        order["allowedEvents"] = Json::array({event});
        auto state = card(order);
        // An option holds the label first and the value second. The label ends up as agentName in
        // the metadata and the value as agentId, so swapping them would send a name as the id.
        const AgentOption agent{QStringLiteral("Sunil Naik"), QStringLiteral("usr_ph_22")};
        QCOMPARE(state->confirmationTitle(), title);
        QCOMPARE(state->confirmationMessage(agent), message);
        QCOMPARE(state->reassignedText(agent), done);
        QCOMPARE(state->reassignMetadata(agent).json(),
            (Json{{"agentId", "usr_ph_22"}, {"agentName", "Sunil Naik"}, {"agentType", type.toStdString()}}));
    }

    // Reassign: the selector of the agent's kind, the confirmation, the transition and its toast.
    void reassign_data()
    {
        QTest::addColumn<Json>("order");
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("toast");
        QTest::newRow("phlebotomist") << test::orderFixture() << "PhlebotomistSelector.qml"
                                      << "PHLEBOTOMIST"
                                      << "Phlebotomist reassigned to Sunil Naik";
        QTest::newRow("technician") << technicianOrder() << "TechnicianSelector.qml"
                                    << "TECHNICIAN"
                                    << "Field Technician reassigned to Sunil Naik";
    }
    void reassign()
    {
        QFETCH(Json, order);
        QFETCH(QString, selector);
        QFETCH(QString, type);
        QFETCH(QString, toast);
        test::OrderWorld world(m_session);
        // The lists can be empty because the test answers the sheet itself and picks no row. Both
        // are served so that whichever selector opens gets its reply.
        server().on("GET", kPhlebotomists).reply(200, Json::array());
        server().on("GET", kTechnicians).reply(200, Json::array());
        // The reply names a new phlebotomist even in the technician case. Finding that name in the
        // signal at the end proves that the record comes from the server's answer and is not the
        // old order edited locally.
        Json returned = order;
        returned["phlebotomist"] = {{"id", "usr_ph_22"}, {"name", "Sunil Naik"}, {"phone", "+919800000022"}};
        // The 200 ms delay holds the card in its busy state long enough for the polling check
        // below to see it.
        server()
            .on("POST", QString::fromLatin1(test::kOrderBase) + "/transition")
            .reply(200, answer(returned))
            .delay(200);
        order["allowedEvents"] = Json::array({assignEvent()});
        auto state = card(order);
        // Both spies have to exist before the tap, as they record only what is emitted after they
        // are made.
        QSignalSpy updated(state.get(), &OrderAgentCardState::updated);
        QSignalSpy notified(state.get(), &OrderAgentCardState::messageShown);
        state->tap(QStringLiteral("reassign"));
        PresentationRequest *sheet = waitForPopup();
        QVERIFY(sheet);
        QCOMPARE(viewOf(sheet), selector);
        // The lab id travels with the sheet, since the selector needs it to build the address of
        // its list.
        QCOMPARE(sheet->contentProperties().value("labId").toString(), QStringLiteral("lab_3f9a"));
        // Answering with an option does what choosing a row and pressing the assign button would
        // do.
        sheet->answer(
            QVariant::fromValue(AgentOption{QStringLiteral("Sunil Naik"), QStringLiteral("usr_ph_22")}));
        // The selector is passed in so that the wait skips it and returns the confirmation that
        // follows.
        PresentationRequest *confirm = waitForPopup(sheet);
        QVERIFY(confirm);
        QCOMPARE(confirm->kind(), PresentationRequest::Confirm);
        confirm->answer(true);
        QTRY_VERIFY(state->reassignBusy());
        // The chip stays in the list while the request runs; the busy flag is what tells the page
        // that it is working.
        QVERIFY(chipTexts(state->chips()).contains("reassign=Reassign"));
        QTRY_COMPARE(updated.size(), 1);
        QVERIFY(!state->reassignBusy());
        QCOMPARE(posts().size(), 1);
        // The reassignment is sent as a workflow transition: the event, lab and order are named in
        // the body and the agent sits under metadata. The actions card sends the agent alone, to
        // another path.
        QCOMPARE(posts().first().json(),
            (Json{{"event", "ASSIGN_AGENT"}, {"labId", "lab_3f9a"}, {"orderId", "LO-240301-0042"},
                {"metadata",
                    {{"agentId", "usr_ph_22"}, {"agentName", "Sunil Naik"},
                        {"agentType", type.toStdString()}}}}));
        QCOMPARE(notified.size(), 1);
        QCOMPARE(notified.first().at(0).toString(), toast);
        QCOMPARE(notified.first().at(1).value<ViewState::MessageKind>(), ViewState::MessageKind::Success);
        const OrderRecord record = updated.first().at(0).value<OrderRecord>();
        // The record is checked for content before its item is dereferenced on the next line.
        QVERIFY(!record.isEmpty());
        QCOMPARE((*(*record.item())->phlebotomist)->name, QStringLiteral("Sunil Naik"));
    }

    // Closing the selector or declining sends nothing and leaves the order.
    void reassignAbandoned_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("selector closed") << "close";
        QTest::newRow("declined") << "no";
        QTest::newRow("confirmation dismissed") << "dismiss";
    }
    void reassignAbandoned()
    {
        QFETCH(QString, how);
        test::OrderWorld world(m_session);
        server().on("GET", kPhlebotomists).reply(200, Json::array());
        Json order = test::orderFixture();
        order["allowedEvents"] = Json::array({assignEvent()});
        auto state = card(order);
        QSignalSpy updated(state.get(), &OrderAgentCardState::updated);
        state->tap(QStringLiteral("reassign"));
        PresentationRequest *sheet = waitForPopup();
        QVERIFY(sheet);
        if (how == "close") {
            // An invalid QVariant is the answer of a sheet closed without a choice, so the flow
            // has to end before any confirmation is shown.
            sheet->answer(QVariant());
        } else {
            sheet->answer(
                QVariant::fromValue(AgentOption{QStringLiteral("Sunil Naik"), QStringLiteral("usr_ph_22")}));
            PresentationRequest *confirm = waitForPopup(sheet);
            QVERIFY(confirm);
            // An explicit "no" and a confirmation closed without an answer have to end the same
            // way; only true goes on to the request.
            if (how == "no")
                confirm->answer(false);
            else
                confirm->dismiss();
        }
        QTRY_VERIFY(!presenter()->open());
        // A request sent by mistake would need a moment to arrive, so the check for "no POST"
        // waits 100 ms after the last popup has gone.
        QTest::qWait(100);
        QVERIFY(posts().isEmpty());
        QCOMPARE(updated.size(), 0);
        QVERIFY(!state->reassignBusy());
    }

    void reassignFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("toast");
        // Transport and format failures share one general text, since there is no usable message
        // from the server. Only a well-formed answer with success false has its own message shown,
        // as the last row checks.
        QTest::newRow("500") << "500"
                             << "Error posting data";
        QTest::newRow("not JSON") << "text"
                                  << "Error posting data";
        QTest::newRow("refused") << "refused"
                                 << "Error posting data";
        QTest::newRow("success false") << "false"
                                       << "The agent is on leave";
    }
    void reassignFailures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, toast);
        test::OrderWorld world(m_session);
        const QString path = QString::fromLatin1(test::kOrderBase) + "/transition";
        if (kind == "500")
            server().on("POST", path).reply(500, Json{{"error", "boom"}});
        else if (kind == "text")
            server().on("POST", path).replyText(200, "<html>oops</html>");
        else if (kind == "false")
            server()
                .on("POST", path)
                .reply(200, answer(test::orderFixture(), false, "The agent is on leave"));
        else
            server().close();
        Json order = test::orderFixture();
        order["allowedEvents"] = Json::array({assignEvent()});
        auto state = card(order);
        // Kept to prove that a failed reassignment leaves the card's order as it was, with no
        // update signal and the busy flag cleared.
        const OrderRecord before = state->order();
        QSignalSpy updated(state.get(), &OrderAgentCardState::updated);
        QSignalSpy notified(state.get(), &OrderAgentCardState::messageShown);
        // Calls the step after the selector directly. The task is kept and not awaited, because it
        // waits for the confirmation that is answered only a few lines further down; awaiting it
        // here would never finish.
        auto reassigning
            = state->reassignAgent(AgentOption{QStringLiteral("Sunil Naik"), QStringLiteral("usr_ph_22")});
        PresentationRequest *confirm = waitForPopup();
        QVERIFY(confirm);
        confirm->answer(true);
        // Failures such as a refused connection may take longer to surface than the default 5
        // seconds, hence the wider limit.
        QTRY_VERIFY_WITH_TIMEOUT(notified.size() == 1, 15000);
        QCOMPARE(notified.first().at(0).toString(), toast);
        QCOMPARE(notified.first().at(1).value<ViewState::MessageKind>(), ViewState::MessageKind::Error);
        QCOMPARE(updated.size(), 0);
        QCOMPARE(state->order(), before);
        QVERIFY(!state->reassignBusy());
        // This case closed the shared server, so the session is reset before the next test needs
        // it.
        if (kind == "refused")
            m_session.reset();
    }

    void callAgent()
    {
        test::OrderWorld world(m_session);
        Json order = test::orderFixture();
        order["allowedActions"] = Json::array({action("CALL_AGENT")});
        auto state = card(order);
        QSignalSpy notified(state.get(), &OrderAgentCardState::messageShown);
        // The number from the order becomes a "tel:" link, and with a willing launcher no message
        // is shown.
        test::await(state->handleCall());
        QCOMPARE(m_links, QStringList{"tel:+919900112233"});
        // With the launcher now declining, the same call ends in a message that the phone app
        // could not be opened.
        m_canLaunch = false;
        test::await(state->handleCall());
        QCOMPARE(notified.size(), 1);
        QCOMPARE(notified.first().at(0).toString(), QStringLiteral("Could not open phone app"));
        // The same state is given an order without a number. handleCall() has to check this
        // itself, because it can be reached here even though the chip would not be offered.
        order["phlebotomist"]["phone"] = "";
        state->setOrder(OrderRecord(test::orderItem(order)));
        test::await(state->handleCall());
        QCOMPARE(notified.last().at(0).toString(), QStringLiteral("Phone number not available"));
        QVERIFY(!state->callBusy());
    }

    void paths_data()
    {
        QTest::addColumn<Json>("actions");
        QTest::addColumn<QString>("agentId");
        QTest::addColumn<QString>("tap");
        QTest::addColumn<QString>("location");
        // A route in the action's payload is used as it stands and takes precedence over the
        // agent's id.
        QTest::newRow("profile route")
            << Json::array({action("VIEW_AGENT_PROFILE", {{"route", "/labs/lab_3f9a/users"}})}) << "usr_ph_21"
            << "profile"
            << "/labs/lab_3f9a/users";
        // Without a route the path is built from the id of the agent on the order; the payload's
        // "x" is ignored. The id is percent-encoded, "usr/21?x" becoming "usr%2F21%3Fx", as a raw
        // slash would start a new path segment and a raw question mark a query.
        QTest::newRow("profile by id, encoded")
            << Json::array({action("VIEW_AGENT_PROFILE", {{"agentId", "x"}})}) << "usr/21?x"
            << "profile"
            << "/agent/usr%2F21%3Fx";
        // The agent's id equals the signed-in user's here, which is what makes the "Track" chip
        // available to tap.
        QTest::newRow("track") << Json::array() << "usr_admin_1"
                               << "track"
                               << "/track/usr_admin_1/LAB_ORDER/LO-240301-0042";
    }
    void paths()
    {
        QFETCH(Json, actions);
        QFETCH(QString, agentId);
        QFETCH(QString, tap);
        QFETCH(QString, location);
        test::OrderWorld world(m_session);
        // Starting from a neutral page makes sure the expected location is reached by this tap and
        // is not left over from the row before.
        Router::instance()->go(QStringLiteral("/login"));
        Json order = test::orderFixture();
        order["allowedActions"] = actions;
        order["phlebotomist"]["id"] = agentId.toStdString();
        auto state = card(order, QStringLiteral("usr_admin_1"));
        // The chip has to be offered exactly once before it is tapped, so the test follows a path
        // that a user can take.
        QVERIFY(chipTexts(state->chips()).filter(tap + u'=').size() == 1);
        state->tap(tap);
        QTRY_COMPARE(Router::instance()->currentLocation(), location);
        Router::instance()->go(QStringLiteral("/login"));
    }

    void selectorLoads_data()
    {
        QTest::addColumn<bool>("technicians");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error");
        QTest::newRow("phlebotomists") << false << "ok"
                                       << "";
        QTest::newRow("technicians") << true << "ok"
                                     << "";
        QTest::newRow("phlebotomists 500") << false << "500"
                                           << "Failed to load phlebotomists";
        QTest::newRow("technicians not JSON") << true << "text"
                                              << "Failed to load technicians";
        QTest::newRow("phlebotomists refused") << false << "refused"
                                               << "Failed to load phlebotomists";
        // The list must be a bare array. The same entries wrapped in success and data count as a
        // failed load, unlike the POST answers, which do come in that envelope.
        QTest::newRow("technicians envelope") << true << "envelope"
                                              << "Failed to load technicians";
    }
    void selectorLoads()
    {
        QFETCH(bool, technicians);
        QFETCH(QString, kind);
        QFETCH(QString, error);
        test::OrderWorld world(m_session);
        const QString path = QString::fromLatin1(technicians ? kTechnicians : kPhlebotomists);
        const Json list{{{"label", "Sunil Naik"}, {"value", "usr_ph_22"}},
            {{"label", "Anjali Pillai"}, {"value", "usr_ph_23"}}};
        if (kind == "ok")
            server().on("GET", path).reply(200, list);
        else if (kind == "500")
            server().on("GET", path).reply(500, Json{{"error", "boom"}});
        else if (kind == "text")
            server().on("GET", path).replyText(200, "oops");
        else if (kind == "envelope")
            server().on("GET", path).reply(200, Json{{"success", true}, {"data", list}});
        else
            server().close();
        // Both selectors are driven through their common base; the derived class decides the
        // address, the title and the texts.
        std::unique_ptr<AgentSelectorState> state;
        if (technicians)
            state = std::make_unique<TechnicianSelectorState>();
        else
            state = std::make_unique<PhlebotomistSelectorState>();
        state->setLabId(QStringLiteral("lab_3f9a"));
        // Loading is already true before the first fetch, so an opening sheet starts with its
        // spinner and does not flash an empty list.
        QVERIFY(state->loading());
        state->startFetch();
        QTRY_VERIFY_WITH_TIMEOUT(!state->loading(), 15000);
        QCOMPARE(state->error(), error);
        if (!error.isEmpty()) {
            // After a failure neither the list nor the "none available" text may show, as either
            // would hide that the load went wrong.
            QVERIFY(!state->showsList() && !state->showsEmpty());
            // "Retry" loads again: the spinner, then the list.
            if (kind == "refused")
                m_session.reset();
            test::OrderWorld again(m_session);
            // The delay keeps the answer away while the next lines check that a retry goes back to
            // loading and clears the old error at once.
            server().on("GET", path).reply(200, list).delay(100);
            state->startFetch();
            QVERIFY(state->loading());
            QVERIFY(state->error().isEmpty());
            QTRY_VERIFY(!state->loading());
        }
        QVERIFY(state->error().isEmpty());
        QCOMPARE(labels(state->rows()), (QStringList{"Sunil Naik", "Anjali Pillai"}));
        // A fresh list has nothing preselected, and the assign text is empty until a row is
        // chosen.
        QVERIFY(!state->hasChoice());
        QVERIFY(state->assignText().isEmpty());
        // Rows are chosen by index from zero, so 1 is Anjali Pillai. The star moves to her row,
        // and choice() returns the whole option, with her id as its value.
        state->choose(1);
        QCOMPARE(labels(state->rows()), (QStringList{"Sunil Naik", "Anjali Pillai*"}));
        QCOMPARE(state->assignText(), QStringLiteral("Assign Anjali Pillai"));
        QCOMPARE(state->choice()->value, QStringLiteral("usr_ph_23"));
    }

    void selectorEmptyAndTwins()
    {
        test::OrderWorld world(m_session);
        // An empty array is a successful load with nothing in it: the selector shows its empty
        // text and no error.
        server().on("GET", kTechnicians).reply(200, Json::array());
        TechnicianSelectorState empty;
        empty.setLabId(QStringLiteral("lab_3f9a"));
        empty.startFetch();
        QTRY_VERIFY(!empty.loading());
        QVERIFY(empty.showsEmpty());
        QCOMPARE(empty.emptyText(), QStringLiteral("No technicians available"));
        QCOMPARE(empty.title(), QStringLiteral("Select Technician"));
        QVERIFY(!empty.hasChoice());

        // Rows compare by value: both rows of one agent show as chosen; a retry keeps the choice.
        server()
            .on("GET", kPhlebotomists)
            .reply(200,
                Json{{{"label", "Kiran Bhat"}, {"value", "usr_ph_25"}},
                    {{"label", "Kiran B."}, {"value", "usr_ph_25"}},
                    {{"label", "Mohan Das"}, {"value", "usr_ph_24"}}});
        PhlebotomistSelectorState twins;
        QCOMPARE(twins.title(), QStringLiteral("Select Phlebotomist"));
        QCOMPARE(twins.emptyText(), QStringLiteral("No phlebotomists available"));
        twins.setLabId(QStringLiteral("lab_3f9a"));
        twins.startFetch();
        QTRY_VERIFY(!twins.loading());
        // Choosing row 0 also marks row 1, because both hold "usr_ph_25"; Mohan Das has another id
        // and stays unmarked. The assign text uses the label of the row that was picked.
        twins.choose(0);
        QCOMPARE(labels(twins.rows()), (QStringList{"Kiran Bhat*", "Kiran B.*", "Mohan Das"}));
        // The second fetch replaces the rows, yet the choice and its label are still there
        // afterwards.
        twins.startFetch();
        QTRY_VERIFY(!twins.loading());
        QCOMPARE(twins.assignText(), QStringLiteral("Assign Kiran Bhat"));
    }

    // The actions card's "ASSIGN_AGENT": the selector by service type, the type as "agentType".
    void actionsCardAssign_data()
    {
        QTest::addColumn<QString>("serviceType");
        QTest::addColumn<QString>("selector");
        QTest::newRow("home collection") << "HOME_COLLECTION"
                                         << "PhlebotomistSelector.qml";
        QTest::newRow("lab visit") << "LAB_VISIT"
                                   << "TechnicianSelector.qml";
    }
    void actionsCardAssign()
    {
        QFETCH(QString, serviceType);
        QFETCH(QString, selector);
        test::OrderWorld world(m_session);
        server().on("GET", kPhlebotomists).reply(200, Json::array());
        server().on("GET", kTechnicians).reply(200, Json::array());
        server()
            .on("POST", QString::fromLatin1(test::kOrderBase) + "/assign-agent")
            .reply(200, answer(test::orderFixture()));
        Json order = test::orderFixture();
        // The service type decides twice: it selects which selector opens, and it is sent
        // unchanged as agentType.
        order["serviceType"]["value"] = serviceType.toStdString();
        order["allowedEvents"] = Json::array({assignEvent()});
        order["allowedActions"] = Json::array();
        OrderActionsCardState actions;
        actions.setView(m_view.rootObject());
        actions.setOrder(OrderRecord(test::orderItem(order)));
        QSignalSpy updated(&actions, &OrderActionsCardState::updated);
        actions.tapEvent(QStringLiteral("ASSIGN_AGENT"));
        PresentationRequest *sheet = waitForPopup();
        QVERIFY(sheet);
        QCOMPARE(viewOf(sheet), selector);
        sheet->answer(
            QVariant::fromValue(AgentOption{QStringLiteral("Lata Joshi"), QStringLiteral("usr_ft_32")}));
        // The update arrives although no confirmation was answered, so on this route the choice in
        // the selector is the last step before the request.
        QTRY_COMPARE(updated.size(), 1);
        QCOMPARE(posts().size(), 1);
        // The agent alone makes up the body. There is no event, lab or order id in it, as there is
        // in the card's reassignment.
        QCOMPARE(posts().first().json(),
            (Json{{"agentId", "usr_ft_32"}, {"agentName", "Lata Joshi"},
                {"agentType", serviceType.toStdString()}}));
    }
};

HALVO_VIEW_TEST_MAIN(OrderAgentCardTest)
#include "test_orderagentcard.moc"
