// The actions card's state against the loopback backend, with the root view's presenter for its
// confirmations, remarks and toasts: the lists and the tools toggle, the transition flow, the
// dispatch of every tool with a recording link launcher and the clipboard, sheets, utility calls
// and the file view's checks.

#include "orders/events/orderactionscardstate.h"
#include "platform/pluginregistry.h"
#include "shell/feedback/widgetpresenterstate.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "messagecapture.h"
#include "ordertestworld.h"
#include "splashhold.h"
#include "viewtest.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// Builds one allowedEvents entry with both dialog flags off, so an event made with the defaults
// asks nothing by flag. Tests that need a dialog switch the flag on in their own copy.
Json eventJson(const std::string &code, const std::string &kind = "DIRECT", int displayOrder = 1)
{
    // Every inner pair starts with a string, which makes nlohmann read the braces as an object and
    // not as a list of arrays.
    return {{"event", code}, {"targetScope", "PROVIDER"}, {"label", "Label of " + code}, {"icon", "check"},
        {"color", "PRIMARY"}, {"actionType", kind}, {"requiresRemarks", false},
        {"displayOrder", displayOrder}, {"requiresConfirmation", false}};
}

// Builds one allowedActions entry. Unlike an event it carries a payload and an enabled flag but no
// confirmation or remarks flags; without a payload the key is still there, holding null.
Json action(const std::string &code, const Json &payload = nullptr, const std::string &kind = "DIRECT",
    int displayOrder = 1, bool enabled = true)
{
    return {{"action", code}, {"targetScope", "PROVIDER"}, {"label", "Label of " + code}, {"icon", "phone"},
        {"color", "INFO"}, {"actionType", kind}, {"category", "X"}, {"payload", payload},
        {"enabled", enabled}, {"displayOrder", displayOrder}};
}

// Swaps only the two lists on the shared fixture. Everything else, such as the ids, phones and
// instructions that rows expect in paths and links, comes from the fixture, so a change there
// changes expected values here.
Json orderWith(const Json &events, const Json &actions)
{
    Json order = test::orderFixture();
    order["allowedEvents"] = events;
    order["allowedActions"] = actions;
    return order;
}

// The reply envelope. Its success flag is independent of the HTTP status: a refusal is a 200 with
// success false.
Json answer(const Json &data, bool success = true, const std::string &message = "Done")
{
    return {{"success", success}, {"message", message}, {"data", data}};
}

// Keeps the order of the chips, so a joined result checks sorting and filtering in one comparison.
QStringList codes(const QList<OrderActionChip> &chips)
{
    QStringList list;
    for (const OrderActionChip &chip : chips)
        list << chip.code;
    return list;
}

// Opens the file view and marks when it has ended.
QCoro::Task<> openAndMark(OrderActionsCardState *card, JsonObject payload, bool *done)
{
    // The payload is a by-value parameter, so it lives in the coroutine's frame. The flag is only
    // pointed to: the caller's bool must outlive the task, which writes it once openFileView has
    // finished.
    co_await card->openFileView(std::move(payload));
    *done = true;
}

} // namespace

// One session, window and plugin registry serve every test, while each test makes its own
// OrderWorld and card. A test sets the server's replies, taps the card, answers popups through the
// window's presenter, then checks signals, posts, links, route or clipboard. What the tests leave
// in the shared objects has to be undone in cleanup() or overwritten before use, as dispatch()
// does with the route and the clipboard.
class OrderActionsCardTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session{test::orderEndpoints()};
    // The card's view is this window's root object and presenter() looks up the state of the same
    // window; that is how popups asked for by the card become visible to the tests.
    test::ViewWindow m_view;
    PluginRegistry m_registry;
    QStringList m_links;

    test::FakeBackend &server() { return m_session.server(); }
    WidgetPresenterState *presenter() { return WidgetPresenterState::forWindow(&m_view); }
    const ThemeData &theme() { return ThemeController::instance()->current(); }

    // Makes a card ready to be tapped, with its view set before its order. The caller owns it, and
    // signal spies must be attached before the first tap or they miss early signals.
    std::unique_ptr<OrderActionsCardState> card(const Json &order)
    {
        auto state = std::make_unique<OrderActionsCardState>();
        state->setView(m_view.rootObject());
        state->setOrder(OrderRecord(test::orderItem(order)));
        return state;
    }

    // The newest open popup, once it is there.
    PresentationRequest *waitForPopup()
    {
        // Spins the event loop for up to 3000 ms, since popups may come after a network or
        // coroutine step. On a timeout the result is null, so callers verify the pointer before
        // using it.
        if (!QTest::qWaitFor(
                [this] {
                    return presenter()->open();
                },
                3000))
            return nullptr;
        // last() needs a list that isn't empty, which is why this is reached only after open() has
        // turned true.
        return presenter()->requests()->requests().last();
    }

    // Filters a fresh copy of the server's record on each call. Only POST counts, so fetches made
    // by other parts of the app don't disturb the exact counts the tests compare.
    QList<test::RecordedRequest> posts()
    {
        QList<test::RecordedRequest> list;
        for (const test::RecordedRequest &r : m_session.server().requests())
            if (r.method == "POST")
                list << r;
        return list;
    }

private slots:
    // Runs once, before the first test. The root view has to be loaded here because card() hands
    // its root object to every card.
    void initTestCase()
    {
        test::prepareViewTest();
        test::holdSplash();
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        // Stands in for the platform's link launcher. Both arguments are taken by value so they
        // live in the coroutine's frame, and launched URLs are recorded for the tests to compare.
        m_registry.channel(QStringLiteral("halvo/url_launcher"))
            ->setHandler([this](QString method, QVariantMap arguments) -> QCoro::Task<ChannelReply> {
                const QString url = arguments.value(QStringLiteral("url")).toString();
                if (method == QLatin1String("launch"))
                    m_links << url;
                // A link the platform cannot open is never launched; one the desktop refuses
                // to open fails its launch.
                if (method == QLatin1String("launch") && url.contains(QLatin1String("refused")))
                    co_return ChannelReply::success(false);
                // Any sms: link with a 0 in it is answered with false, whatever the method. So
                // sms:+9198 opens, while sms:+919845012345, with the fixture's phone, does not.
                // Other links succeed here.
                co_return ChannelReply::success(
                    !url.startsWith(QLatin1String("sms:")) || !url.contains(u'0'));
            });
        // Made current only once its handler is in place, and it stays current for all the tests,
        // so the registry is a member and not a local.
        PluginRegistry::setCurrent(&m_registry);
    }

    // Qt Test runs this after each test and each data row, also after a failed one, so a popup
    // left open by a failed check can't leak into the next row.
    void cleanup()
    {
        // Dismissing one popup can uncover another or take time to close, hence up to five rounds
        // with 100 ms for each.
        for (int i = 0; i < 5 && presenter()->open(); ++i) {
            presenter()->dismissTop();
            QTest::qWait(100);
        }
        QTRY_VERIFY(!presenter()->open());
        // dispatch() compares the whole list of links, so one left from an earlier row would fail
        // the next.
        m_links.clear();
    }

    // The toggle column holds the collapsed text, or nothing where no toggle is expected.
    // toolCodes is the collapsed list and expandedTools the list after toggling.
    void lists_data()
    {
        QTest::addColumn<Json>("events");
        QTest::addColumn<Json>("actions");
        QTest::addColumn<QString>("eventCodes");
        QTest::addColumn<QString>("toolCodes");
        QTest::addColumn<QString>("toggle");
        QTest::addColumn<QString>("expandedTools");
        // Makes T1 to Tn with display orders 1 to n. internalAt counts from 1 like the codes; the
        // default of -1 matches no index, so every tool is then DIRECT.
        const auto tools = [](int count, int internalAt = -1) {
            Json list = Json::array();
            for (int i = 1; i <= count; ++i)
                list.push_back(
                    action("T" + std::to_string(i), nullptr, i == internalAt ? "INTERNAL" : "DIRECT", i));
            return list;
        };
        // The events arrive as B(2), A(1), C(2): A goes first, and B stays ahead of C because it
        // came first. OFF has order 0 and would lead the tools, but it is disabled and left out.
        QTest::newRow("sorted, ties keep the server's order")
            << Json{eventJson("B", "DIRECT", 2), eventJson("A", "DIRECT", 1), eventJson("C", "DIRECT", 2)}
            << Json{action("Y", nullptr, "DIRECT", 2), action("X", nullptr, "DIRECT", 1),
                   action("OFF", nullptr, "DIRECT", 0, false)}
            << "A,B,C"
            << "X,Y"
            << ""
            << "X,Y";
        // Four is the most shown while collapsed, so exactly four need no toggle; the next rows
        // step over that limit and check singular and plural.
        QTest::newRow("four tools") << Json::array() << tools(4) << ""
                                    << "T1,T2,T3,T4"
                                    << ""
                                    << "T1,T2,T3,T4";
        QTest::newRow("five tools") << Json::array() << tools(5) << ""
                                    << "T1,T2,T3,T4"
                                    << "+1 more tool"
                                    << "T1,T2,T3,T4,T5";
        QTest::newRow("six tools") << Json::array() << tools(6) << ""
                                   << "T1,T2,T3,T4"
                                   << "+2 more tools"
                                   << "T1,T2,T3,T4,T5,T6";
        // T2 is internal. The first four are T1 to T4, of which T2 isn't drawn, leaving three
        // chips and one tool behind the toggle. Dropping internal tools before the cut would give
        // T1,T3,T4,T5 and no toggle.
        QTest::newRow("internal counted, not drawn") << Json::array() << tools(5, 2) << ""
                                                     << "T1,T3,T4"
                                                     << "+1 more tool"
                                                     << "T1,T3,T4,T5";
    }
    void lists()
    {
        QFETCH(Json, events);
        QFETCH(Json, actions);
        QFETCH(QString, eventCodes);
        QFETCH(QString, toolCodes);
        QFETCH(QString, toggle);
        QFETCH(QString, expandedTools);
        test::OrderWorld world(m_session);
        auto state = card(orderWith(events, actions));
        QVERIFY(state->shown());
        QCOMPARE(codes(state->eventChips(theme())).join(u','), eventCodes);
        // Compares with the raw number of events, which works because events have no enabled flag
        // to filter them.
        QCOMPARE(state->eventCount(), int(events.size()));
        // The raw lists are enough for this expectation only because no row has a tools list made
        // up entirely of disabled tools.
        QCOMPARE(state->showsDivider(), !events.empty() && !actions.empty());
        QCOMPARE(codes(state->toolChips(theme())).join(u','), toolCodes);
        QCOMPARE(state->showsToggle(), !toggle.isEmpty());
        if (!toggle.isEmpty())
            QCOMPARE(state->toggleText(), toggle);
        // Called even in rows without a toggle: there the expected tools are the same before and
        // after, so expanding must change nothing.
        state->toggleExpanded();
        QCOMPARE(codes(state->toolChips(theme())).join(u','), expandedTools);
        if (!toggle.isEmpty())
            QCOMPARE(state->toggleText(), QStringLiteral("Show less"));
    }

    void noEventsAndNoEnabledToolsTakeNoSpace()
    {
        test::OrderWorld world(m_session);
        Json order = test::orderFixture();
        // A null list, not an empty one: the card has to take both as having no events.
        order["allowedEvents"] = nullptr;
        order["allowedActions"] = Json::array({action("OFF", nullptr, "DIRECT", 1, false)});
        // The tools list isn't empty here, so this also shows that a disabled tool doesn't count
        // towards being shown.
        QVERIFY(!card(order)->shown());
    }

    void chipLooks()
    {
        test::OrderWorld world(m_session);
        // Display orders 1 to 4 fix the positions, so the checks below can index the chips
        // directly.
        auto state
            = card(orderWith(Json{eventJson("P", "PRIMARY_BUTTON", 1), eventJson("D", "DANGER_BUTTON", 2),
                                 eventJson("W", "WARNING_BUTTON", 3), eventJson("S", "BOTTOM_SHEET", 4)},
                Json::array()));
        const QList<OrderActionChip> chips = state->eventChips(theme());
        QCOMPARE(chips.size(), 4);
        // The three button kinds are drawn as primary and BOTTOM_SHEET isn't, although all four
        // events carry the same color name; the kind decides, not the color.
        QVERIFY(chips[0].primary && chips[1].primary && chips[2].primary);
        QVERIFY(!chips[3].primary);
        QCOMPARE(chips[0].color, theme().colorScheme.primary);
        QCOMPARE(chips[0].label, QStringLiteral("Label of P"));
    }

    // What a tapped event sends, after its confirmation and remarks.
    void transitions_data()
    {
        // Each answer is one step of a script played against the popups in order.
        QTest::addColumn<Json>("event");
        QTest::addColumn<QStringList>("answers"); // "yes", "no", "remarks:<text>", "dismiss"
        QTest::addColumn<QString>("path"); // empty: nothing sent
        QTest::addColumn<Json>("body");
        Json confirm = eventJson("PROVIDER_CONFIRM");
        QTest::newRow("typed, no dialogs") << confirm << QStringList() << "/confirm" << Json::object();
        // The rows before this one already hold their own copy of the event, so changing it here
        // affects only the rows that follow.
        confirm["requiresConfirmation"] = true;
        QTest::newRow("confirmed") << confirm << QStringList{"yes"} << "/confirm" << Json::object();
        QTest::newRow("declined") << confirm << QStringList{"no"} << "" << Json();
        QTest::newRow("confirmation dismissed") << confirm << QStringList{"dismiss"} << "" << Json();
        // The event's requiresRemarks is false, yet remarks are asked for: for CANCEL the card
        // doesn't depend on the server's flag.
        QTest::newRow("always needs remarks") << eventJson("CANCEL") << QStringList{"remarks:  too late  "}
                                              << "/cancel" << Json{{"remarks", "too late"}};
        QTest::newRow("remarks cancelled") << eventJson("CANCEL") << QStringList{"dismiss"} << "" << Json();
        Json asked = eventJson("RESUME");
        asked["requiresRemarks"] = true;
        QTest::newRow("server asks remarks")
            << asked << QStringList{"remarks:ok"} << "/resume" << Json{{"remarks", "ok"}};
        // Events sent to the generic endpoint name themselves and the order in the body, since the
        // path no longer says which event it is.
        QTest::newRow("form event, generic")
            << eventJson("COMPLETE_SERVICE") << QStringList() << "/transition"
            << Json{{"event", "COMPLETE_SERVICE"}, {"labId", "lab_3f9a"}, {"orderId", "LO-240301-0042"}};
        QTest::newRow("no segment, generic")
            << eventJson("DISPATCH_KIT") << QStringList() << "/transition"
            << Json{{"event", "DISPATCH_KIT"}, {"labId", "lab_3f9a"}, {"orderId", "LO-240301-0042"}};
        // The kind asks for a sheet, but ON_HOLD has none, so it falls back to the remarks dialog
        // and its own path. The next row has no such substitute and ends at the generic endpoint.
        QTest::newRow("sheet without a sheet: substitute, remarks kept") << eventJson("ON_HOLD",
            "BOTTOM_SHEET") << QStringList{"remarks:away"} << "/hold" << Json{{"remarks", "away"}};
        QTest::newRow("sheet without a sheet: generic")
            << eventJson("VIEW_TIMELINE", "BOTTOM_SHEET") << QStringList() << "/transition"
            << Json{{"event", "VIEW_TIMELINE"}, {"labId", "lab_3f9a"}, {"orderId", "LO-240301-0042"}};
    }
    void transitions()
    {
        QFETCH(Json, event);
        QFETCH(QStringList, answers);
        QFETCH(QString, path);
        QFETCH(Json, body);
        test::OrderWorld world(m_session);
        // The pattern answers whatever last segment is posted, so a wrong path shows up in the
        // path comparison below and not as a failed request.
        server()
            .on("POST", QString::fromLatin1(test::kOrderBase) + "/{segment}")
            .reply(200, answer(test::orderFixture()));
        // Json::array is spelled out because compilers differ on whether plain braces round a
        // single Json value wrap it in an array or copy it.
        auto state = card(orderWith(Json::array({event}), Json::array()));
        QSignalSpy updated(state.get(), &OrderActionsCardState::updated);
        state->tapEvent(QString::fromStdString(event.at("event").get<std::string>()));
        for (const QString &step : answers) {
            PresentationRequest *popup = waitForPopup();
            QVERIFY(popup);
            // The prefix "remarks:" is 8 characters long, so mid(8) is the typed text. The text
            // goes straight to the request, past the dialog's field, and is trimmed here: "  too
            // late  " is answered as "too late".
            if (step == "yes" || step == "no")
                popup->answer(step == "yes");
            else if (step.startsWith("remarks:"))
                popup->answer(step.mid(8).trimmed());
            else
                popup->dismiss();
            // Waiting for no open popup suits these rows because each has at most one step. For a
            // confirmation followed by remarks the second popup can already be open; the next test
            // handles that by comparing requests.
            QTRY_VERIFY(!presenter()->open());
        }
        if (path.isEmpty()) {
            // Nothing signals that a request was not made, so a stray one gets 100 ms to appear
            // before the checks.
            QTest::qWait(100);
            QVERIFY(posts().isEmpty());
            QCOMPARE(updated.size(), 0);
            return;
        }
        // The signal comes after the reply, so once it is seen the post is already recorded and
        // can be counted without waiting.
        QTRY_COMPARE(updated.size(), 1);
        QCOMPARE(posts().size(), 1);
        QCOMPARE(posts().first().path, QString::fromLatin1(test::kOrderBase) + path);
        // ordered_json compares keys in their order too, so the expected bodies have to list them
        // as the card writes them: event, labId, orderId.
        QCOMPARE(posts().first().json(), body);
        QVERIFY(!state->isRunning(QString::fromStdString(event.at("event").get<std::string>())));
    }

    void confirmationAndRemarksTexts()
    {
        test::OrderWorld world(m_session);
        // Without texts of its own the event falls back to its label as title, a fixed question
        // and a fixed hint; the second half of the test supplies all three.
        Json e = eventJson("CANCEL");
        e["requiresConfirmation"] = true;
        auto state = card(orderWith(Json::array({e}), Json::array()));
        state->tapEvent(QStringLiteral("CANCEL"));
        PresentationRequest *confirm = waitForPopup();
        QVERIFY(confirm);
        QCOMPARE(confirm->title(), QStringLiteral("Label of CANCEL"));
        QCOMPARE(confirm->message(), QStringLiteral("Are you sure you want to proceed?"));
        confirm->answer(true);
        // The presenter may still be open with the answered confirmation, so open() alone isn't
        // enough: the newest request must be a different one. The old pointer is only compared
        // here, not read.
        QTRY_VERIFY(presenter()->open() && presenter()->requests()->requests().last() != confirm);
        PresentationRequest *remarks = presenter()->requests()->requests().last();
        QCOMPARE(remarks->contentProperties().value("title").toString(), QStringLiteral("Label of CANCEL"));
        QCOMPARE(remarks->contentProperties().value("hint").toString(), QStringLiteral("Add a reason..."));
        // In the real dialog only spaces keep it open; Cancel closes it and sends nothing.
        QObject *dialog = nullptr;
        // The assignment sits inside the polled expression, so the dialog is looked up again on
        // each try until it exists and has opened.
        QTRY_VERIFY(test::popupOpened(dialog = test::popupNamed(m_view.rootObject(), "orderRemarksDialog")));
        QQuickItem *field = test::findItem(test::popupItem(dialog), QStringLiteral("orderRemarksField"));
        QVERIFY(field);
        QCOMPARE(field->property("placeholderText").toString(), QStringLiteral("Add a reason..."));
        // Three spaces, not an empty field: the dialog has to look at the trimmed text to refuse
        // them.
        field->setProperty("text", QStringLiteral("   "));
        // Invokes the button's clicked signal by name, so the check doesn't depend on the button's
        // position or on mouse delivery.
        QVERIFY(QMetaObject::invokeMethod(dialog->findChild<QObject *>("orderRemarksConfirm"), "clicked"));
        // Gives a wrongly accepted answer time to close the dialog; without the wait the next two
        // checks could pass too early.
        QTest::qWait(100);
        QVERIFY(test::popupOpened(dialog));
        QVERIFY(!remarks->answered());
        QVERIFY(QMetaObject::invokeMethod(dialog->findChild<QObject *>("orderRemarksCancel"), "clicked"));
        QTRY_VERIFY(!presenter()->open());
        QVERIFY(posts().isEmpty());

        // Titles and hints of the event's own.
        e["confirmationTitle"] = "Cancel this order?";
        e["confirmationMessage"] = "It cannot be undone.";
        e["remarksPrompt"] = "Why?";
        // Replaces the order on the same card, so the second tap also shows that a new order's
        // texts are picked up and nothing is kept from the first round.
        state->setOrder(OrderRecord(test::orderItem(orderWith(Json::array({e}), Json::array()))));
        state->tapEvent(QStringLiteral("CANCEL"));
        confirm = waitForPopup();
        QVERIFY(confirm);
        QCOMPARE(confirm->title(), QStringLiteral("Cancel this order?"));
        QCOMPARE(confirm->message(), QStringLiteral("It cannot be undone."));
        confirm->answer(true);
        QTRY_VERIFY(presenter()->open() && presenter()->requests()->requests().last() != confirm);
        remarks = presenter()->requests()->requests().last();
        // The remarks dialog takes the confirmation title as well, not the label; only the hint
        // comes from remarksPrompt.
        QCOMPARE(
            remarks->contentProperties().value("title").toString(), QStringLiteral("Cancel this order?"));
        QCOMPARE(remarks->contentProperties().value("hint").toString(), QStringLiteral("Why?"));
        remarks->dismiss();
    }

    // Separates the three outcomes of a reply: success with an order, success without one, which
    // still announces an update, and failure, which only shows a message.
    void answers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<Json>("reply");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("updates"); // 0 none, 1 with the order, 2 an empty record
        QTest::newRow("order") << 200 << answer(test::orderFixture(), true, "Order confirmed")
                               << "Order confirmed"
                               << "success" << 1;
        QTest::newRow("no order") << 200 << answer(nullptr, true, "Queued") << "Queued"
                                  << "success" << 2;
        // The status is 200, so success must be read from the body; the server's own message is
        // then shown as an error.
        QTest::newRow("refused") << 200 << answer(nullptr, false, "Not allowed now") << "Not allowed now"
                                 << "error" << 0;
        // For a failed status the body's "boom" is not shown; a fixed text takes its place.
        QTest::newRow("500") << 500 << Json{{"error", "boom"}} << "Error posting data"
                             << "error" << 0;
    }
    void answers()
    {
        QFETCH(int, status);
        QFETCH(Json, reply);
        QFETCH(QString, toast);
        QFETCH(QString, type);
        QFETCH(int, updates);
        test::OrderWorld world(m_session);
        // The 200 ms delay keeps the request under way long enough to observe the running state
        // and to tap a second time.
        server()
            .on("POST", QString::fromLatin1(test::kOrderBase) + "/confirm")
            .reply(status, reply)
            .delay(200);
        auto state = card(orderWith(Json::array({eventJson("PROVIDER_CONFIRM")}), Json::array()));
        QSignalSpy updated(state.get(), &OrderActionsCardState::updated);
        QSignalSpy notified(state.get(), &OrderActionsCardState::messageShown);
        state->tapEvent(QStringLiteral("PROVIDER_CONFIRM"));
        // While it runs its chip is the spinner, and a second tap sends nothing.
        QTRY_VERIFY(state->isRunning(QStringLiteral("PROVIDER_CONFIRM")));
        QVERIFY(state->eventChips(theme()).first().running);
        // Whether this tap was ignored is settled by the count of posts at the end, once the first
        // request has been answered.
        state->tapEvent(QStringLiteral("PROVIDER_CONFIRM"));
        QTRY_COMPARE(notified.size(), 1);
        QCOMPARE(notified.first().at(0).toString(), toast);
        QCOMPARE(ViewState::typeName(notified.first().at(1).value<ViewState::MessageKind>()), type);
        // Compared without waiting: by the time the message has been seen, the update must have
        // been emitted too. Rows with 1 and 2 both expect one signal and differ in whether its
        // record is empty.
        QCOMPARE(updated.size(), updates == 0 ? 0 : 1);
        if (updates)
            QCOMPARE(updated.first().at(0).value<OrderRecord>().isEmpty(), updates == 2);
        QVERIFY(!state->isRunning(QStringLiteral("PROVIDER_CONFIRM")));
        QCOMPARE(posts().size(), 1);
    }

    // Calls the transition directly on a card with no events, as code that already holds the
    // payload would, so neither a chip nor a dialog is involved.
    void transitionWithPayload()
    {
        test::OrderWorld world(m_session);
        server()
            .on("POST", QString::fromLatin1(test::kOrderBase) + "/{segment}")
            .reply(200, answer(test::orderFixture()));
        auto state = card(orderWith(Json::array(), Json::array()));
        const Json agent{
            {"agentId", "usr_ph_21"}, {"agentName", "Ravi Kumar"}, {"agentType", "HOME_COLLECTION"}};
        // Runs the task to its end, so the post can be read straight away. last() is used because
        // this test makes two posts.
        test::await(state->callTransitionWithPayload(QStringLiteral("ASSIGN_AGENT"), JsonObject(agent)));
        QCOMPARE(posts().last().path, QString::fromLatin1(test::kOrderBase) + "/assign-agent");
        // An event with its own path sends the payload as the whole body; the generic one below
        // wraps the same kind of payload in metadata, next to the event and the ids.
        QCOMPARE(posts().last().json(), agent);
        const Json slot{{"orderId", "LO-240301-0042"}, {"slotId", "slot_9d1"}};
        test::await(state->callTransitionWithPayload(QStringLiteral("RESCHEDULE_CONFIRM"), JsonObject(slot)));
        QCOMPARE(posts().last().path, QString::fromLatin1(test::kOrderBase) + "/transition");
        QCOMPARE(posts().last().json(),
            (Json{{"event", "RESCHEDULE_CONFIRM"}, {"labId", "lab_3f9a"}, {"orderId", "LO-240301-0042"},
                {"metadata", slot}}));
    }

    // Every row of the tools table: what a tap does.
    void dispatch_data()
    {
        // The effect is one string: its first word picks the check in dispatch() and the rest is
        // the expected value. A row with "nothing" lands in the last branch there.
        QTest::addColumn<Json>("tool");
        QTest::addColumn<Json>("orderChanges");
        QTest::addColumn<QString>("effect");
        const Json none = Json::object();
        const QString detail = QStringLiteral("/order/lab_3f9a/LO-240301-0042");
        // The space in the number has to be encoded, so "+91 98450" becomes tel:+91%2098450. The
        // next row has no payload and falls back to the patient's phone.
        QTest::newRow("call, payload phone")
            << action("CALL_CUSTOMER", {{"phone", "+91 98450"}}) << none << "link tel:+91%2098450";
        QTest::newRow("call, patient phone") << action("CALL_CUSTOMER") << none << "link tel:+919845012345";
        QTest::newRow("call agent, phlebotomist") << action("CALL_AGENT") << none << "link tel:+919900112233";
        // The phlebotomist comes first when there is one, so it is set to null here to let the
        // technician's phone be used.
        QTest::newRow("call agent, technician")
            << action("CALL_AGENT")
            << Json{{"phlebotomist", nullptr},
                   {"technician", {{"id", "t"}, {"name", "T"}, {"phone", "+9177"}}}}
            << "link tel:+9177";
        QTest::newRow("call agent, nobody")
            << action("CALL_AGENT") << Json{{"phlebotomist", nullptr}} << "nothing";
        QTest::newRow("message") << action("MESSAGE_CUSTOMER", {{"phone", "+9198"}}) << none
                                 << "link sms:+9198";
        // Without a payload the patient's phone is used; it contains a 0, which makes the fake
        // launcher refuse the sms: link.
        QTest::newRow("message the platform cannot open")
            << action("MESSAGE_CUSTOMER") << none << "toast Could not open messages app";
        QTest::newRow("map") << action("VIEW_PATIENT_ADDRESS_ON_MAP", {{"lat", 12.9719}, {"lng", 77.6412}})
                             << none << "link https://maps.google.com/maps?q=12.9719,77.6412";
        // Twelve decimals must survive. Formatting with the usual six significant digits would
        // turn 12.971598765432 into 12.9716.
        QTest::newRow("map, every digit")
            << action("VIEW_PATIENT_ADDRESS_ON_MAP", {{"lat", 12.971598765432}, {"lng", -77.594562812345}})
            << none << "link https://maps.google.com/maps?q=12.971598765432,-77.594562812345";
        // A whole number is written without a decimal part, and 1e-7 is written out as 0.0000001,
        // not in exponent form.
        QTest::newRow("map, whole and tiny")
            << action("VIEW_PATIENT_ADDRESS_ON_MAP", {{"lat", 12}, {"lng", 1e-7}}) << none
            << "link https://maps.google.com/maps?q=12,0.0000001";
        QTest::newRow("map without lng")
            << action("VIEW_PATIENT_ADDRESS_ON_MAP", {{"lat", 12.9}}) << none << "nothing";
        QTest::newRow("copy address")
            << action("COPY_PATIENT_ADDRESS", {{"address", "12th Main"}}) << none << "clipboard 12th Main";
        QTest::newRow("copy without address") << action("COPY_PATIENT_ADDRESS") << none << "nothing";
        QTest::newRow("order detail") << action("VIEW_ORDER_DETAIL") << none << "push " + detail;
        // The id "cp/81 a" becomes cp%2F81%20a. Left raw, its slash would split the id into two
        // path segments and match another route.
        QTest::newRow("patient profile, encoded") << action("VIEW_PATIENT_PROFILE",
            {{"profileId", "cp/81 a"}}) << none << "push /patient/cp%2F81%20a";
        QTest::newRow("patient profile without id") << action("VIEW_PATIENT_PROFILE") << none << "nothing";
        QTest::newRow("agent profile")
            << action("VIEW_AGENT_PROFILE", {{"agentId", "usr_ph_21"}}) << none << "push /agent/usr_ph_21";
        QTest::newRow("prescription") << action("VIEW_PRESCRIPTION", {{"url", "https://files.example/p.pdf"}})
                                      << none << "link https://files.example/p.pdf";
        // Only web links may be launched; a file: address ends in the message, without the fixed
        // text telling why.
        QTest::newRow("prescription, not the web")
            << action("VIEW_PRESCRIPTION", {{"url", "file:///etc/passwd"}}) << none
            << "toast Could not open the prescription";
        // The word "refused" in the address makes the fake launcher record the launch but answer
        // false, so the message follows a failed launch and not a rejected address.
        QTest::newRow("prescription the desktop cannot open")
            << action("VIEW_PRESCRIPTION", {{"url", "https://files.example/refused.pdf"}}) << none
            << "toast Could not open the prescription";
        QTest::newRow("receipt") << action("VIEW_COLLECTION_RECEIPT") << none
                                 << "push " + detail + "/receipt";
        QTest::newRow("invoice") << action("VIEW_INVOICE") << none << "push " + detail + "/invoice";
        QTest::newRow("history") << action("VIEW_STAGE_HISTORY") << none << "push " + detail + "/history";
        QTest::newRow("issue") << action("RAISE_ISSUE") << none << "push " + detail + "/issue";
        QTest::newRow("escalate") << action("ESCALATE_ORDER") << none << "push " + detail + "/escalate";
        QTest::newRow("unknown") << action("EXPORT_ORDER") << none
                                 << "toast Label of EXPORT_ORDER \u2014 coming soon";
        // The code decides before the kind: a utility tool marked FILE_VIEW is still sent as a
        // utility call. The message is built from the label, not from the reply's "Done".
        QTest::newRow("utility, whatever the kind") << action("SEND_APPOINTMENT_REMINDER", nullptr,
            "FILE_VIEW") << none << "toast Label of SEND_APPOINTMENT_REMINDER sent";
        // With the DIRECT kind the instructions open in a plain text dialog; the same tool with
        // the BOTTOM_SHEET kind opens a sheet, as sheetRows checks.
        QTest::newRow("instructions") << action("VIEW_SPECIAL_INSTRUCTIONS") << none
                                      << "dialog Please ring the bell twice; dog at home.";
        QTest::newRow("no instructions")
            << action("VIEW_SPECIAL_INSTRUCTIONS") << Json{{"specialInstructions", nullptr}}
            << "dialog No special instructions.";
        QTest::newRow("sheet of a tool without a sheet")
            << action("PRINT_LABELS", nullptr, "BOTTOM_SHEET") << none << "post /transition";
    }
    // The sheets of the order's money, note, details, dispute and service level: the view and what
    // it is given.
    void sheetRows_data()
    {
        QTest::addColumn<Json>("event"); // null: the tool below
        QTest::addColumn<Json>("tool");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<Json>("payload"); // null: none given
        const Json amount = {{"amount", 500}};
        const QStringList orderOnly{"order"};
        // An event has no payload, yet the sheet still gets the payload key, with an invalid
        // value. The tool in the next row gives the same sheet a real one.
        QTest::newRow("payment event")
            << eventJson("COLLECT_PAYMENT", "BOTTOM_SHEET") << Json() << "CollectPaymentBottomSheet"
            << QStringList{"order", "payload"} << Json();
        QTest::newRow("payment tool")
            << Json() << action("COLLECT_PAYMENT", amount, "BOTTOM_SHEET") << "CollectPaymentBottomSheet"
            << QStringList{"order", "payload"} << amount;
        QTest::newRow("note") << eventJson("ADD_INTERNAL_NOTE", "BOTTOM_SHEET") << Json()
                              << "InternalNoteBottomSheet" << orderOnly << Json();
        QTest::newRow("financial") << Json() << action("VIEW_FINANCIAL_SUMMARY", nullptr, "BOTTOM_SHEET")
                                   << "FinancialSummaryBottomSheet" << orderOnly << Json();
        QTest::newRow("commission") << Json() << action("VIEW_COMMISSION_DETAILS", nullptr, "BOTTOM_SHEET")
                                    << "CommissionDetailsBottomSheet" << orderOnly << Json();
        QTest::newRow("service level") << Json() << action("VIEW_SLA_STATUS", nullptr, "BOTTOM_SHEET")
                                       << "SlaStatusBottomSheet" << orderOnly << Json();
        // This sheet gets only the text, not the order, so its set of keys differs from the other
        // read-only sheets.
        QTest::newRow("instructions")
            << Json() << action("VIEW_SPECIAL_INSTRUCTIONS", nullptr, "BOTTOM_SHEET")
            << "InstructionsBottomSheet" << QStringList{"instructions"} << Json();
        QTest::newRow("dispute") << Json()
                                 << action("RAISE_DISPUTE", Json{{"orderId", "LO-1"}}, "BOTTOM_SHEET")
                                 << "RaiseDisputeBottomSheet" << QStringList{"payload"}
                                 << Json{{"orderId", "LO-1"}};
        QTest::newRow("dispute event") << eventJson("RAISE_DISPUTE", "BOTTOM_SHEET") << Json()
                                       << "RaiseDisputeBottomSheet" << QStringList{"payload"} << Json();
    }
    void sheetRows()
    {
        QFETCH(Json, event);
        QFETCH(Json, tool);
        QFETCH(QString, view);
        QFETCH(QStringList, given);
        QFETCH(Json, payload);
        test::OrderWorld world(m_session);
        // Exactly one of the two cells is set in each row, so the card has either one event or one
        // tool, and the tap below follows the same choice.
        auto state = card(orderWith(event.is_null() ? Json::array() : Json::array({event}),
            tool.is_null() ? Json::array() : Json::array({tool})));
        QSignalSpy updated(state.get(), &OrderActionsCardState::updated);
        if (event.is_null())
            state->tapTool(0);
        else
            state->tapEvent(QString::fromStdString(event.at("event").get<std::string>()));
        PresentationRequest *popup = waitForPopup();
        QVERIFY(popup);
        // The slash before the name makes the whole file name count, so a view whose name merely
        // ends the same way doesn't match.
        QVERIFY2(popup->contentSource().toString().endsWith(u'/' + view + QStringLiteral(".qml")),
            qPrintable(popup->contentSource().toString()));
        const QVariantMap properties = popup->contentProperties();
        QStringList keys = properties.keys();
        // Sorted so that the comparison doesn't depend on how the map orders its keys; the
        // expected lists are written alphabetically for the same reason.
        keys.sort();
        QCOMPARE(keys, given);
        if (given.contains(QStringLiteral("payload"))) {
            const QVariant sent = properties.value(QStringLiteral("payload"));
            // A missing key would also read as an invalid value, but the key comparison above has
            // already proved that the key is there.
            QCOMPARE(sent.isValid(), !payload.is_null());
            if (!payload.is_null())
                QCOMPARE(sent.value<JsonObject>().json(), payload);
        }
        if (given.contains(QStringLiteral("instructions")))
            QCOMPARE(properties.value(QStringLiteral("instructions")).toString(),
                QStringLiteral("Please ring the bell twice; dog at home."));
        // Closes the sheet with an empty result. Without a result the card must neither announce
        // an update nor post, and the 50 ms below give either one time to appear.
        popup->answer(QVariant());
        QTRY_VERIFY(!presenter()->open());
        QTest::qWait(50);
        QCOMPARE(updated.size(), 0);
        QVERIFY(posts().isEmpty());
    }

    void dispatch()
    {
        QFETCH(Json, tool);
        QFETCH(Json, orderChanges);
        QFETCH(QString, effect);
        test::OrderWorld world(m_session);
        // Answers both the utility calls and the one transition among the rows; the rows that post
        // nothing just leave it unused.
        server()
            .on("POST", QString::fromLatin1(test::kOrderBase) + "/{segment}")
            .reply(200, answer(Json::object()));
        Json order = orderWith(Json::array(), Json::array({tool}));
        // Replaces whole top-level values and doesn't merge into them, so a row can null out or
        // swap a complete phlebotomist or technician.
        order.update(orderChanges);
        // The route and the clipboard outlive a row, so both are set to known values first; the
        // "nothing" rows compare against exactly these.
        Router::instance()->go(QStringLiteral("/login"));
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        auto state = card(order);
        QSignalSpy notified(state.get(), &OrderActionsCardState::messageShown);
        state->tapTool(0);
        // Splits at the first space only: "toast Could not open messages app" gives "toast" and
        // "Could not open messages app".
        const QString kind = effect.section(u' ', 0, 0);
        const QString value = effect.section(u' ', 1);
        if (kind == "link") {
            // Compares the full list, so a link launched twice fails as well as a wrong one.
            QTRY_COMPARE(m_links, QStringList{value});
        } else if (kind == "push") {
            QTRY_COMPARE(Router::instance()->currentLocation(), value);
        } else if (kind == "clipboard") {
            // Checked without waiting, so copying and its message have to happen within the tap
            // itself.
            QCOMPARE(QGuiApplication::clipboard()->text(), value);
            QCOMPARE(notified.size(), 1);
            QCOMPARE(notified.first().at(0).toString(), QStringLiteral("Address copied"));
            QCOMPARE(notified.first().at(1).value<ViewState::MessageKind>(), ViewState::MessageKind::Success);
        } else if (kind == "toast") {
            QTRY_COMPARE(notified.size(), 1);
            QCOMPARE(notified.first().at(0).toString(), value);
        } else if (kind == "dialog") {
            PresentationRequest *dialog = waitForPopup();
            QVERIFY(dialog);
            QCOMPARE(dialog->contentProperties().value("title").toString(),
                QStringLiteral("Special Instructions"));
            QCOMPARE(dialog->contentProperties().value("text").toString(), value);
            QCOMPARE(dialog->contentProperties().value("closeText").toString(), QStringLiteral("Close"));
        } else if (kind == "post") {
            QTRY_COMPARE(posts().size(), 1);
            QCOMPARE(posts().first().path, QString::fromLatin1(test::kOrderBase) + value);
        } else {
            // The absence of an effect can't be waited for, so there is a fixed pause before the
            // links, messages, route and clipboard are checked for being untouched.
            QTest::qWait(100);
            QVERIFY(m_links.isEmpty());
            QCOMPARE(notified.size(), 0);
            QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/login"));
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        }
    }

    void utilityCall()
    {
        test::OrderWorld world(m_session);
        auto state = card(orderWith(
            Json::array(), Json::array({action("SEND_APPOINTMENT_REMINDER", {{"channel", "SMS"}})})));
        QSignalSpy notified(state.get(), &OrderActionsCardState::messageShown);
        QSignalSpy updated(state.get(), &OrderActionsCardState::updated);
        // The refusal comes with status 200, so the error must be taken from the success flag, and
        // the server's text is shown in place of the usual "sent" message.
        server()
            .on("POST", QString::fromLatin1(test::kOrderBase) + "/utility")
            .reply(200, answer(nullptr, false, "No phone on file"));
        state->tapTool(0);
        QTRY_COMPARE(notified.size(), 1);
        QCOMPARE(notified.first().at(0).toString(), QStringLiteral("No phone on file"));
        QCOMPARE(notified.first().at(1).value<ViewState::MessageKind>(), ViewState::MessageKind::Error);
        // A utility call names the action in its body and nests the payload, where a typed
        // transition sends the payload as the body itself.
        QCOMPARE(posts().first().json(),
            (Json{{"action", "SEND_APPOINTMENT_REMINDER"}, {"payload", {{"channel", "SMS"}}}}));
        QVERIFY(!state->isRunning(QStringLiteral("SEND_APPOINTMENT_REMINDER")));
        // A utility call doesn't change the order, so no update is announced.
        QCOMPARE(updated.size(), 0);
    }

    void fileViewChecks_data()
    {
        // The rows follow the checks one by one: no payload at all, then a missing field, then
        // fields of the wrong type.
        QTest::addColumn<Json>("payload");
        QTest::addColumn<QString>("line");
        QTest::newRow("no payload") << Json() << "Cannot open file view: payload is null";
        QTest::newRow("no file name")
            << Json{{"fileId", "f1"}} << "Cannot open file view: fileId or fileName is null";
        // Both fields are present, so this gets past the missing-field check; the number 7 as
        // fileId then fails the type check.
        QTest::newRow("not text") << Json{{"fileId", 7}, {"fileName", "a.pdf"}}
                                  << "Cannot open file view: invalid types. Expected String for both";
    }
    void fileViewChecks()
    {
        QFETCH(Json, payload);
        QFETCH(QString, line);
        test::OrderWorld world(m_session);
        // Has to exist before the tap, since it can only hold messages logged while it is alive.
        test::MessageCapture capture;
        auto state = card(orderWith(Json::array(), Json::array({action("OPEN_FILE", payload, "FILE_VIEW")})));
        state->tapTool(0);
        // A rejected file is only logged, so the log is what gets polled; on failure all captured
        // lines are printed.
        QTRY_VERIFY2(capture.contains(line), qPrintable(capture.all().join('\n')));
        QVERIFY(!presenter()->open());
    }

    // A valid file tool pushes the viewer on the file and waits until it is closed.
    void fileViewPushesTheViewer()
    {
        test::OrderWorld world(m_session);
        auto state = card(orderWith(Json::array(), Json::array()));
        // Declared before the task because the coroutine writes to it after the viewer is closed.
        bool ended = false;
        auto viewing
            = openAndMark(state.get(), JsonObject(Json{{"fileId", "f1"}, {"fileName", "a.pdf"}}), &ended);
        // Read without waiting because a QCoro task starts at once and runs to its first
        // suspension, by which time the route has been pushed. The reference is used only before
        // the pop below.
        const StackEntry &entry = Router::instance()->stack().constLast();
        // A page inside the shell is listed in the entry's shellPages, one outside it is the
        // entry's own page; taking the right one keeps the test independent of where the viewer is
        // placed.
        const RoutePage page
            = entry.shell && !entry.shellPages.isEmpty() ? entry.shellPages.constLast() : entry.page;
        QCOMPARE(page.name, QStringLiteral("FileViewer"));
        QCOMPARE(page.parameters.value("fileId").toString(), QStringLiteral("f1"));
        QCOMPARE(page.parameters.value("fileName").toString(), QStringLiteral("a.pdf"));
        // Still false while the viewer is on the stack, which proves that openFileView waits and
        // doesn't just push.
        QVERIFY(!ended);
        QVERIFY(Router::instance()->pop());
        // The pop lets the task go on, but its resumption may need a turn of the event loop, hence
        // the polling.
        QTRY_VERIFY(ended);
    }

    void fileViewWithoutTheCardShown()
    {
        test::OrderWorld world(m_session);
        test::MessageCapture capture;
        auto state = card(orderWith(Json::array(), Json::array()));
        // Takes back the view that card() has set. The payload below is valid, so the missing view
        // is the only thing left to stop the call.
        state->setView(nullptr);
        // Returning at all is part of the check: with no viewer pushed there is nothing to close,
        // so the task has to end by itself.
        test::await(state->openFileView(JsonObject(Json{{"fileId", "f1"}, {"fileName", "a.pdf"}})));
        QVERIFY(capture.contains(QStringLiteral("Cannot open file view: context is not mounted")));
    }
};

// With Qt GUI in the build this macro creates a GUI application, which the window and clipboard
// need. The moc output is included below because the Q_OBJECT class is defined in a source file,
// not a header.
QTEST_MAIN(OrderActionsCardTest)
#include "test_orderactionscard.moc"
