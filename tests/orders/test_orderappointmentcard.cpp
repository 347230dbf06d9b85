// The appointment card's state against the loopback backend, with the root view's presenter for
// its picker, confirmation, remarks and toasts: rows, badges and chips, the picker's preset, the
// reschedule request (confirmation, remarks, metadata) and the reminder, with their failures.

#include "orders/events/orderactionscardstate.h"
#include "orders/page/orderappointmentcardstate.h"
#include "orders/sheets/slotwidgetstate.h"
#include "shell/feedback/widgetpresenterstate.h"

#include "ordertestworld.h"
#include "splashhold.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// Drives the appointment card's state object against a loopback HTTP server, with popups opened by
// the window's presenter and answered in code. Helpers build a fixture order, replace some of its
// fields and hand it to a new card state; data-driven cases then read its texts and flags or tap
// it. A reschedule runs from a picked slot through confirmation and remarks to a POST, whose reply
// comes back as a new order record and a toast. The cases share one server session and one window,
// so a test registers its replies before it taps, and cleanup closes leftover popups.
Json endpoints()
{
    return {{"endpoints",
        {{"labOrder",
            {{"serviceEndpoint", "/order/v1/lab-order"},
                {"endpoints",
                    {{"getOrder", "/get"}, {"getSlots", "/slots"},
                        {"getAppointmentDates", "/appointment-dates"}}}}}}}};
}

// The card asks for confirmation even though requiresConfirmation is false here; requiresRemarks
// decides whether a second popup for the reason follows.
Json rescheduleEvent(bool requiresRemarks = false)
{
    return {{"event", "REQUEST_RESCHEDULE"}, {"targetScope", "PROVIDER"}, {"label", "Request reschedule"},
        {"icon", "calendar-clock"}, {"color", "WARNING"}, {"actionType", "DIRECT"},
        {"requiresRemarks", requiresRemarks}, {"displayOrder", 1}, {"requiresConfirmation", false}};
}

// With enabled false the entry stays in the list but must not give the card its reminder chip.
Json reminder(bool enabled = true)
{
    return {{"action", "SEND_APPOINTMENT_REMINDER"}, {"targetScope", "PROVIDER"}, {"label", "Send reminder"},
        {"icon", "bell"}, {"color", "INFO"}, {"actionType", "DIRECT"}, {"category", "X"},
        {"payload", nullptr}, {"enabled", enabled}, {"displayOrder", 1}};
}

// Starts from the fixture with one reschedule event and one enabled reminder, so a test names just
// what differs. A key in changes replaces the whole value: passing allowedEvents drops the default
// event instead of adding to it, and a null is stored as null, not removed.
Json orderWith(const Json &changes)
{
    Json order = test::orderFixture();
    order["allowedEvents"] = Json::array({rescheduleEvent()});
    order["allowedActions"] = Json::array({reminder()});
    for (const auto &[key, value] : changes.items())
        order[key] = value;
    return order;
}

// The reply envelope the card reads: success decides between the two outcomes, message can become
// the toast, and data holds the order that replaces the old one.
Json answer(const Json &data, bool success = true, const std::string &message = "Done")
{
    return {{"success", success}, {"message", message}, {"data", data}};
}

// Built through the model's own reader, so the slot has the form a server reply would give it. Its
// id (slot_3f9a_0800) and slotId (SLOT_0800) differ on purpose of the checks below: the requests
// must carry the id.
AppointmentSlot slot()
{
    return AppointmentSlot::reader()(Json{{"id", "slot_3f9a_0800"}, {"vertical", "LAB_TEST"},
        {"slotId", "SLOT_0800"}, {"orderThreshold", 8}, {"shift", "MORNING"}, {"startAt", "08:00"},
        {"endAt", "09:00"}, {"collectionFee", 49.0}, {"available", true}});
}

// What a reschedule to 3 March 2026 with slot() must send as metadata. The values repeat those in
// slot(), so change both together.
const Json kMetadata{{"requestedDate", "2026-03-03"}, {"requestedSlotId", "slot_3f9a_0800"},
    {"requestedSlotStartAt", "08:00"}, {"requestedSlotEndAt", "09:00"}};

} // namespace

class OrderAppointmentCardTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session{endpoints()};
    // Declared after the session, so the window is destroyed first and its objects are gone before
    // the server they talk to.
    test::ViewWindow m_view;

    test::FakeBackend &server() { return m_session.server(); }
    // Looked up from the window on each call; the popups of the card under test are found through
    // this same presenter.
    WidgetPresenterState *presenter() { return WidgetPresenterState::forWindow(&m_view); }

    // Needs the root object, so it works only after initTestCase has loaded the view. The view is
    // set before the order, and the caller owns the state, which lives until the end of its test.
    std::unique_ptr<OrderAppointmentCardState> card(const Json &order)
    {
        auto state = std::make_unique<OrderAppointmentCardState>();
        state->setView(m_view.rootObject());
        state->setOrder(OrderRecord(test::orderItem(order)));
        return state;
    }

    // The newest open popup other than `after`, once it is there.
    PresentationRequest *waitForPopup(PresentationRequest *after = nullptr)
    {
        // Polls for up to 3 seconds with the event loop running, since popups open asynchronously.
        // On timeout the result is null, which callers check with QVERIFY before using it.
        if (!QTest::qWaitFor(
                [this, after] {
                    // open() is tested first so that last() is not called on an empty list.
                    // `after` is just compared by address: it skips a popup that was already
                    // answered but is still listed, or a picker that stays open underneath.
                    return presenter()->open() && presenter()->requests()->requests().last() != after;
                },
                3000))
            return nullptr;
        return presenter()->requests()->requests().last();
    }

    // Filters out the GETs that the picker makes for dates and slots, so a test can count the
    // requests that change something. The order of arrival is kept.
    QList<test::RecordedRequest> posts()
    {
        QList<test::RecordedRequest> list;
        for (const test::RecordedRequest &r : m_session.server().requests())
            if (r.method == "POST")
                list << r;
        return list;
    }

private slots:
    // The splash is held before the root view loads, so the hold is in place when loading starts.
    // loadRoot() gives an error text, and comparing it with an empty string prints that text on
    // failure.
    void initTestCase()
    {
        test::prepareViewTest();
        test::holdSplash();
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
    }

    void cleanup()
    {
        // Closes from the top down, with 100 ms for each popup to go. A picker with a confirmation
        // over it takes two rounds; the limit of five keeps a popup that refuses to close from
        // hanging the run.
        for (int i = 0; i < 5 && presenter()->open(); ++i) {
            presenter()->dismissTop();
            QTest::qWait(100);
        }
        // Some tests end right after dismiss(), so the wait for closing happens here. A popup left
        // open would be taken by waitForPopup() for the next test's own.
        QTRY_VERIFY(!presenter()->open());
    }

    void rows_data()
    {
        QTest::addColumn<Json>("changes");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time"); // empty: no Time row
        QTest::addColumn<bool>("patient");
        QTest::addColumn<QString>("rescheduled");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("pending");
        // No changes, so the expected texts are those of the fixture: one earlier reschedule, with
        // a reason, booked by the consumer.
        QTest::newRow("the full order")
            << Json::object() << "2 Mar 2025" << QStringLiteral("07:00 \u2013 08:00") << true
            << "Rescheduled 1 time"
            << "Reason: Patient travelling on the original date" << false;
        // Null fields must give the fallback date text and hide the time, the badges and the
        // notice instead of showing empty ones.
        QTest::newRow("nothing booked") << Json{{"appointmentDate", nullptr}, {"slot", nullptr},
            {"slotBookedByConsumer", nullptr}, {"reScheduleCount", nullptr}, {"rescheduleReason", nullptr}}
                                        << "Not scheduled"
                                        << "" << false << ""
                                        << "" << false;
        // Covers the other side of several choices at once: the plural for a count of 2, an empty
        // reason that gives no badge, a slot not booked by the consumer, and the stage that turns
        // on the pending notice.
        QTest::newRow("5 Mar, twice, pending")
            << Json{{"appointmentDate", "2026-03-05"}, {"reScheduleCount", 2}, {"rescheduleReason", ""},
                   {"slotBookedByConsumer", false}, {"stage", "RESCHEDULE_PENDING"}}
            << "5 Mar 2026" << QStringLiteral("07:00 \u2013 08:00") << false << "Rescheduled 2 times"
            << "" << true;
        // A date that is not in yyyy-MM-dd form is shown as it came. A count of 0 hides the count
        // badge, yet the reason badge stays, so the two do not depend on each other.
        QTest::newRow("another form, zero")
            << Json{{"appointmentDate", "Thu, Mar 5, 2026"}, {"reScheduleCount", 0}} << "Thu, Mar 5, 2026"
            << QStringLiteral("07:00 \u2013 08:00") << true << ""
            << "Reason: Patient travelling on the original date" << false;
    }
    void rows()
    {
        QFETCH(Json, changes);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(bool, patient);
        QFETCH(QString, rescheduled);
        QFETCH(QString, reason);
        QFETCH(bool, pending);
        test::OrderWorld world(m_session);
        // The order is applied inside card(), so the getters can be read at once without waiting.
        auto state = card(orderWith(changes));
        QCOMPARE(state->dateText(), date);
        // An empty time column doubles as the expectation that the Time row is hidden, which keeps
        // hasTime() and timeText() in step.
        QCOMPARE(state->hasTime(), !time.isEmpty());
        QCOMPARE(state->timeText(), time);
        QCOMPARE(state->showsPatientBadge(), patient);
        QCOMPARE(state->rescheduleBadge(), rescheduled);
        QCOMPARE(state->reasonBadge(), reason);
        QCOMPARE(state->showsPendingNotice(), pending);
        // Being in the pending stage is not the same as having a request under way: even the
        // pending row expects both busy flags to be false.
        QVERIFY(!state->rescheduling());
        QVERIFY(!state->reminding());
    }

    void countTexts()
    {
        QCOMPARE(OrderAppointmentCardState::rescheduleCountText(1), QStringLiteral("Rescheduled 1 time"));
        QCOMPARE(OrderAppointmentCardState::rescheduleCountText(3), QStringLiteral("Rescheduled 3 times"));
        // Zero gives an empty text, which is how the card knows to show no badge.
        QCOMPARE(OrderAppointmentCardState::rescheduleCountText(0), QString());
    }

    void chips_data()
    {
        QTest::addColumn<Json>("events");
        QTest::addColumn<Json>("actions");
        QTest::addColumn<bool>("reschedule");
        QTest::addColumn<bool>("remind");
        QTest::newRow("both") << Json::array({rescheduleEvent()}) << Json::array({reminder()}) << true
                              << true;
        // A disabled reminder takes away the reminder chip but leaves the reschedule chip alone.
        QTest::newRow("reminder disabled")
            << Json::array({rescheduleEvent()}) << Json::array({reminder(false)}) << true << false;
        // The search must go on past the disabled reminder to the enabled one; stopping at the
        // first match by action would hide the chip. Two objects in braces make a JSON array, as
        // neither is a key and value pair.
        QTest::newRow("a disabled reminder before an enabled one")
            << Json::array({rescheduleEvent()}) << Json{reminder(false), reminder(true)} << true << true;
        QTest::newRow("none") << Json::array() << Json::array() << false << false;
        // A default Json is null, so both lists are null here, unlike the empty arrays of the row
        // above; the chips must be hidden in both cases.
        QTest::newRow("missing lists") << Json() << Json() << false << false;
    }
    void chips()
    {
        QFETCH(Json, events);
        QFETCH(Json, actions);
        QFETCH(bool, reschedule);
        QFETCH(bool, remind);
        test::OrderWorld world(m_session);
        auto state = card(orderWith({{"allowedEvents", events}, {"allowedActions", actions}}));
        QCOMPARE(state->canReschedule(), reschedule);
        QCOMPARE(state->canSendReminder(), remind);
    }

    void presetDate_data()
    {
        // Values are wrapped in Json because a streamed value must have exactly the column's type.
        // Null stands for an order without a date.
        QTest::addColumn<Json>("appointmentDate");
        QTest::addColumn<QString>("preset"); // empty: none
        QTest::newRow("yyyy-MM-dd") << Json("2026-03-05") << "2026-03-05";
        // The same day in the longer form must end up as 2026-03-05, as the picker's preset is in
        // yyyy-MM-dd form.
        QTest::newRow("E, MMM d, yyyy") << Json("Thu, Mar 5, 2026") << "2026-03-05";
        QTest::newRow("absent") << Json() << "";
        // Text in neither form gives no preset at all, rather than a guess at the year.
        QTest::newRow("unreadable") << Json("5 March") << "";
        QTest::newRow("empty") << Json("") << "";
    }
    void presetDate()
    {
        QFETCH(Json, appointmentDate);
        QFETCH(QString, preset);
        // Null must become nullopt before get<std::string>() runs, since that call throws on a
        // null value. The empty string stays a present value and is tested as its own row.
        const std::optional<QString> date = appointmentDate.is_null()
            ? std::nullopt
            : std::optional<QString>(QString::fromStdString(appointmentDate.get<std::string>()));
        // value_or() turns a missing preset into the empty string that the data column uses for
        // none.
        QCOMPARE(OrderAppointmentCardState::pickerPresetDate(date).value_or(QString()), preset);
    }

    // What a tapped slot sends after its confirmation and remarks.
    void reschedule_data()
    {
        QTest::addColumn<Json>("event");
        QTest::addColumn<QStringList>("answers"); // "yes", "no", "dismiss", "remarks:<text>"
        QTest::addColumn<Json>("body"); // null: nothing sent
        // ordered_json compares objects with their key order, so the expected body must list its
        // keys in the order the card sends them.
        const Json base{
            {"event", "REQUEST_RESCHEDULE"}, {"labId", "lab_3f9a"}, {"orderId", "LO-240301-0042"}};
        // remarks goes in before metadata because that is the order in the request; adding them
        // the other way round would make the comparison fail.
        Json withRemarks = base;
        withRemarks["remarks"] = "Lab closed";
        withRemarks["metadata"] = kMetadata;
        // Without remarks the key must be absent. An empty or null remarks would not equal this
        // body.
        Json plain = base;
        plain["metadata"] = kMetadata;
        QTest::newRow("no remarks asked: no remarks key") << rescheduleEvent() << QStringList{"yes"} << plain;
        // The spaces around the typed text must be gone from the request: "  Lab closed " is sent
        // as "Lab closed".
        QTest::newRow("remarks trimmed")
            << rescheduleEvent(true) << QStringList{"yes", "remarks:  Lab closed "} << withRemarks;
        // This row and the two after it stop the flow at different points, and a null body expects
        // silence from each. In the last one the confirmation was already given, so cancelling the
        // remarks must still hold back the request.
        QTest::newRow("declined") << rescheduleEvent() << QStringList{"no"} << Json();
        QTest::newRow("confirmation dismissed") << rescheduleEvent() << QStringList{"dismiss"} << Json();
        QTest::newRow("remarks cancelled")
            << rescheduleEvent(true) << QStringList{"yes", "dismiss"} << Json();
    }
    void reschedule()
    {
        QFETCH(Json, event);
        QFETCH(QStringList, answers);
        QFETCH(Json, body);
        test::OrderWorld world(m_session);
        // The reply carries a different stage from the order the card was given, so the check at
        // the end can tell the returned order from the old one.
        Json returned = test::orderFixture();
        returned["stage"] = "RESCHEDULE_PENDING";
        server()
            .on("POST", QString::fromLatin1(test::kOrderBase) + "/transition")
            .reply(200, answer(returned, true, "Reschedule requested"));
        auto state = card(orderWith({{"allowedEvents", Json::array({event})}}));
        // Both spies are attached before the slot is chosen, so no signal of the flow can be
        // missed.
        QSignalSpy updated(state.get(), &OrderAppointmentCardState::updated);
        QSignalSpy notified(state.get(), &OrderAppointmentCardState::messageShown);
        // The slot is handed over directly, without opening a picker; pickerFromTheCard() covers
        // the way through the sheet.
        state->selectSlot(QStringLiteral("2026-03-03"), slot(), nullptr);
        PresentationRequest *previous = nullptr;
        for (const QString &step : answers) {
            // Passing the previous popup makes the loop wait for the next one, as the answered
            // popup may still be listed for a moment.
            PresentationRequest *popup = waitForPopup(previous);
            QVERIFY(popup);
            // A confirmation is answered with a bool and the remarks popup with a text, so the
            // steps must match the order in which the popups appear.
            if (step == "yes" || step == "no")
                popup->answer(step == "yes");
            else if (step.startsWith("remarks:"))
                popup->answer(step.mid(8));
            else
                popup->dismiss();
            previous = popup;
        }
        QTRY_VERIFY(!presenter()->open());
        if (body.is_null()) {
            // There is no signal to wait for when nothing is sent, so this leaves 100 ms for an
            // unwanted request or toast to show up.
            QTest::qWait(100);
            QVERIFY(posts().isEmpty());
            QCOMPARE(notified.size(), 0);
            return;
        }
        // The reply arrives through the event loop; once updated has fired, the request has been
        // recorded and can be checked without waiting.
        QTRY_COMPARE(updated.size(), 1);
        QCOMPARE(posts().size(), 1);
        QCOMPARE(posts().first().json(), body);
        const OrderRecord record = updated.first().at(0).value<OrderRecord>();
        QCOMPARE((*record.item())->stage, QStringLiteral("RESCHEDULE_PENDING"));
        // On success the toast shows the server's message, not a text of the card's own.
        QCOMPARE(notified.first().at(0).toString(), QStringLiteral("Reschedule requested"));
        QCOMPARE(notified.first().at(1).value<ViewState::MessageKind>(), ViewState::MessageKind::Success);
        QVERIFY(!state->rescheduling());
    }

    // An event without texts of its own gets the card's defaults; one with them has them used in
    // both popups. Both rounds end by dismissing the remarks, so nothing is sent and no reply is
    // registered.
    void confirmationAndRemarksTexts()
    {
        test::OrderWorld world(m_session);
        auto state = card(orderWith({{"allowedEvents", Json::array({rescheduleEvent(true)})}}));
        state->selectSlot(QStringLiteral("2026-03-03"), slot(), nullptr);
        PresentationRequest *confirm = waitForPopup();
        QVERIFY(confirm);
        QCOMPARE(confirm->title(), QStringLiteral("Confirm Reschedule"));
        QCOMPARE(confirm->message(), QStringLiteral("Are you sure you want to request a reschedule?"));
        confirm->answer(true);
        PresentationRequest *remarks = waitForPopup(confirm);
        QVERIFY(remarks);
        QCOMPARE(remarks->contentProperties().value("title").toString(), QStringLiteral("Add a reason"));
        QCOMPARE(remarks->contentProperties().value("hint").toString(),
            QStringLiteral("Reason for reschedule\u2026"));
        remarks->dismiss();
        // The first round must be fully closed before the second starts on the same state.
        QTRY_VERIFY(!presenter()->open());

        Json own = rescheduleEvent(true);
        own["confirmationTitle"] = "Move the visit?";
        own["confirmationMessage"] = "The patient is asked to confirm.";
        own["remarksPrompt"] = "Why move it?";
        // Setting a new order on the existing state must be enough for the next slot to use the
        // new event's texts.
        state->setOrder(OrderRecord(test::orderItem(orderWith({{"allowedEvents", Json::array({own})}}))));
        state->selectSlot(QStringLiteral("2026-03-03"), slot(), nullptr);
        confirm = waitForPopup(remarks);
        QVERIFY(confirm);
        QCOMPARE(confirm->title(), QStringLiteral("Move the visit?"));
        QCOMPARE(confirm->message(), QStringLiteral("The patient is asked to confirm."));
        confirm->answer(true);
        remarks = waitForPopup(confirm);
        QVERIFY(remarks);
        // With its own confirmationTitle, the event's title also heads the remarks popup in place
        // of "Add a reason"; the prompt becomes the hint.
        QCOMPARE(remarks->contentProperties().value("title").toString(), QStringLiteral("Move the visit?"));
        QCOMPARE(remarks->contentProperties().value("hint").toString(), QStringLiteral("Why move it?"));
        remarks->dismiss();
    }

    // Through the real picker: its preset, a declined confirmation keeps it open, a confirmed one
    // closes it and sends the request.
    void pickerFromTheCard()
    {
        test::OrderWorld world(m_session);
        // The served date, 2026-03-03, differs from the order's own 2025-03-02, so the preset
        // matches no offered date and the test has to tap one.
        server()
            .on("GET", "/order/v1/lab-order/appointment-dates")
            .reply(200, Json::array({{{"label", "Tue, 3 Mar"}, {"value", "2026-03-03"}}}));
        // The path joins the service endpoint and the slots endpoint from endpoints() with the
        // lab's id and the order's id.
        server()
            .on("GET", "/order/v1/lab-order/slots/lab_3f9a/LO-240301-0042")
            .reply(200, Json::array({{{"shift", "Morning"}, {"slots", Json::array({slot().toJson()})}}}));
        server()
            .on("POST", QString::fromLatin1(test::kOrderBase) + "/transition")
            .reply(200, answer(test::orderFixture(), true, "Reschedule requested"));
        auto state = card(orderWith(Json::object()));
        QSignalSpy updated(state.get(), &OrderAppointmentCardState::updated);
        state->tapReschedule();
        PresentationRequest *sheet = waitForPopup();
        QVERIFY(sheet);
        QCOMPARE(sheet->contentProperties().value("initialDate").toString(), QStringLiteral("2025-03-02"));
        QCOMPARE(sheet->contentProperties().value("initialSlotId").toString(), QStringLiteral("slot_9d1"));
        SlotWidgetState *picker = nullptr;
        // The sheet's content appears some time after the request does, so the search is repeated
        // until the picker's state exists. The assignment inside the condition keeps the pointer
        // for the steps below.
        QTRY_VERIFY(sheet->host() && (picker = sheet->host()->findChild<SlotWidgetState *>()));
        // Dates, then slots, are loaded from the server; tapping index 0 before the list has
        // arrived would have nothing to act on.
        QTRY_COMPARE(picker->dates().size(), 1);
        picker->tapDate(0);
        QTRY_COMPARE(picker->slotArea(), SlotWidgetState::SlotArea::List);

        picker->tapSlot(0, 0);
        // The picker stays open under the confirmation, so it has to be excluded to get the popup
        // on top.
        PresentationRequest *confirm = waitForPopup(sheet);
        QVERIFY(confirm);
        confirm->answer(false);
        // After a refusal the picker must be the newest popup again and still unanswered, so the
        // user can choose another slot. Waiting here also ensures that the next waitForPopup()
        // cannot return the refused confirmation.
        QTRY_VERIFY(presenter()->requests()->requests().last() == sheet);
        QVERIFY(!sheet->answered());

        picker->tapSlot(0, 0);
        confirm = waitForPopup(sheet);
        QVERIFY(confirm);
        confirm->answer(true);
        QTRY_VERIFY(!presenter()->open());
        QTRY_COMPARE(updated.size(), 1);
        // Two taps but one request: the refused one sent nothing.
        QCOMPARE(posts().size(), 1);
        QCOMPARE(posts().first().json().at("metadata"), kMetadata);
    }

    // The actions card's scheduling events open the same picker; a picked slot closes it and is
    // sent with the event's code.
    void schedulingEventsOfTheActionsCard_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("segment");
        // The event's code selects the last part of the path: SCHEDULED posts to /schedule and
        // RESCHEDULED to /reschedule. The body compared below holds no event key.
        QTest::newRow("SCHEDULED") << "SCHEDULED"
                                   << "/schedule";
        QTest::newRow("RESCHEDULED") << "RESCHEDULED"
                                     << "/reschedule";
    }
    void schedulingEventsOfTheActionsCard()
    {
        QFETCH(QString, code);
        QFETCH(QString, segment);
        test::OrderWorld world(m_session);
        server()
            .on("GET", "/order/v1/lab-order/appointment-dates")
            .reply(200, Json::array({{{"label", "Tue, 3 Mar"}, {"value", "2026-03-03"}}}));
        server()
            .on("GET", "/order/v1/lab-order/slots/lab_3f9a/LO-240301-0042")
            .reply(200, Json::array({{{"shift", "Morning"}, {"slots", Json::array({slot().toJson()})}}}));
        server()
            .on("POST", QString::fromLatin1(test::kOrderBase) + segment)
            .reply(200, answer(test::orderFixture(), true, "Appointment scheduled"));
        Json event = rescheduleEvent();
        // Reuses the reschedule event with another code, and BOTTOM_SHEET as the action type in
        // place of DIRECT, so that a tap opens the picker.
        event["event"] = code.toStdString();
        event["actionType"] = "BOTTOM_SHEET";
        OrderActionsCardState actions;
        actions.setView(m_view.rootObject());
        actions.setOrder(OrderRecord(test::orderItem(orderWith({{"allowedEvents", Json::array({event})}}))));
        QSignalSpy updated(&actions, &OrderActionsCardState::updated);
        actions.tapEvent(code);
        PresentationRequest *sheet = waitForPopup();
        QVERIFY(sheet);
        QCOMPARE(sheet->contentProperties().value("initialDate").toString(), QStringLiteral("2025-03-02"));
        SlotWidgetState *picker = nullptr;
        QTRY_VERIFY(sheet->host() && (picker = sheet->host()->findChild<SlotWidgetState *>()));
        QTRY_COMPARE(picker->dates().size(), 1);
        picker->tapDate(0);
        QTRY_COMPARE(picker->slotArea(), SlotWidgetState::SlotArea::List);
        // Unlike on the appointment card, no confirmation follows: the tap alone must close the
        // picker and send the request, or the next check times out.
        picker->tapSlot(0, 0);
        QTRY_VERIFY(!presenter()->open());
        QTRY_COMPARE(updated.size(), 1);
        QCOMPARE(posts().size(), 1);
        // slotId carries the slot's id, not its own slotId field, and the whole slot is sent
        // along. The extra parentheses keep the commas in the braces from being read as macro
        // arguments.
        QCOMPARE(posts().first().json(),
            (Json{{"orderId", "LO-240301-0042"}, {"slotId", "slot_3f9a_0800"},
                {"appointmentDate", "2026-03-03"}, {"slot", slot().toJson()}}));
        // Both sides of the comparison above come from toJson(), so a field lost there would go
        // unnoticed. The count ties the sent slot to the nine fields given in slot().
        QCOMPARE(posts().first().json().at("slot").size(), 9u);
    }

    void rescheduleAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("toast");
        QTest::newRow("500") << 500 << QByteArray(R"({"error":"boom"})") << "Error posting data";
        // A 200 reply that cannot be parsed counts as a failed post, with the same general text as
        // a 500. A well-formed refusal shows the server's own message instead.
        QTest::newRow("not JSON") << 200 << QByteArray("<html>down</html>") << "Error posting data";
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"message":"Slot is full"})")
                                 << "Slot is full";
    }
    void rescheduleAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, toast);
        test::OrderWorld world(m_session);
        // The 200 ms delay keeps the request under way long enough for the busy flag to be seen.
        // replyRaw() is needed because one of the bodies is not JSON.
        server()
            .on("POST", QString::fromLatin1(test::kOrderBase) + "/transition")
            .replyRaw(status, reply, "application/json")
            .delay(200);
        auto state = card(orderWith(Json::object()));
        QSignalSpy updated(state.get(), &OrderAppointmentCardState::updated);
        QSignalSpy notified(state.get(), &OrderAppointmentCardState::messageShown);
        state->selectSlot(QStringLiteral("2026-03-03"), slot(), nullptr);
        PresentationRequest *confirm = waitForPopup();
        QVERIFY(confirm);
        confirm->answer(true);
        QTRY_VERIFY(state->rescheduling());
        // If the tap did open the picker, the check at the end that no popup is open would fail.
        state->tapReschedule(); // busy: opens nothing
        QTRY_COMPARE(notified.size(), 1);
        QCOMPARE(notified.first().at(0).toString(), toast);
        QCOMPARE(notified.first().at(1).value<ViewState::MessageKind>(), ViewState::MessageKind::Error);
        // A failed request must leave the order as it was, so no updated signal is expected, and
        // the busy flag must be cleared to allow another try.
        QCOMPARE(updated.size(), 0);
        QVERIFY(!state->rescheduling());
        QVERIFY(!presenter()->open());
    }

    void remind_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("type");
        // Success shows the card's fixed text and ignores the server's "Queued"; a refusal shows
        // the server's message.
        QTest::newRow("sent") << 200 << QByteArray(R"({"success":true,"message":"Queued"})")
                              << "Reminder sent to patient"
                              << "success";
        QTest::newRow("success false")
            << 200 << QByteArray(R"({"success":false,"message":"No phone on file"})") << "No phone on file"
            << "error";
        QTest::newRow("500") << 500 << QByteArray(R"({"error":"boom"})") << "Error posting data"
                             << "error";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>down</html>") << "Error posting data"
                                  << "error";
    }
    void remind()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, toast);
        QFETCH(QString, type);
        test::OrderWorld world(m_session);
        server()
            .on("POST", QString::fromLatin1(test::kOrderBase) + "/utility")
            .replyRaw(status, reply, "application/json")
            .delay(200);
        auto state = card(orderWith(Json::object()));
        QSignalSpy updated(state.get(), &OrderAppointmentCardState::updated);
        QSignalSpy notified(state.get(), &OrderAppointmentCardState::messageShown);
        state->tapRemind();
        // The request starts without a confirmation popup. The delayed reply leaves time to see
        // the flag and to tap again while it is set.
        QTRY_VERIFY(state->reminding());
        state->tapRemind(); // busy: ignored
        QTRY_COMPARE(notified.size(), 1);
        QCOMPARE(notified.first().at(0).toString(), toast);
        QCOMPARE(ViewState::typeName(notified.first().at(1).value<ViewState::MessageKind>()), type);
        QVERIFY(!state->reminding());
        // A reminder does not change the order, so updated stays silent after a success too.
        QCOMPARE(updated.size(), 0);
        // One request for two taps shows that the second was dropped, not queued for later.
        QCOMPARE(posts().size(), 1);
        QCOMPARE(posts().first().json(), (Json{{"action", "SEND_APPOINTMENT_REMINDER"}}));
    }
};

// Qt Test runs the private slots in the order they are declared, in one process, so they share the
// session and the window loaded at the start.
QTEST_MAIN(OrderAppointmentCardTest)
#include "test_orderappointmentcard.moc"
