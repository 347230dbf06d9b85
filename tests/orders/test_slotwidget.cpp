// The slot picker's state against the loopback backend: the first selection, the preset slot
// across dates, taps on slots and dates, fee texts, columns and height, a late answer for another
// date, and failed date and slot requests.

#include "orders/sheets/slotwidgetstate.h"

#include "messagecapture.h"
#include "ordertestworld.h"

#include <QSignalSpy>
#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// Both paths start with the labOrder serviceEndpoint from endpoints(); kDates adds its
// "/appointment-dates" and kSlots its "/slots". The last segment of kSlots is the order id that
// picker() checks, so the path holds only for the order made by test::orderItem().
const QString kDates = QStringLiteral("/order/v1/lab-order/appointment-dates");
const QString kSlots = QStringLiteral("/order/v1/lab-order/slots/lab_3f9a/LO-240301-0042");

// The session is built with this table. A changed endpoint here needs the same change in kDates or
// kSlots, or the loopback routes no longer match what the state requests.
Json endpoints()
{
    return {{"endpoints",
        {{"labOrder",
            {{"serviceEndpoint", "/order/v1/lab-order"},
                {"endpoints",
                    {{"getOrder", "/get"}, {"getSlots", "/slots"},
                        {"getAppointmentDates", "/appointment-dates"}}}}}}}};
}

// The dates come as a bare array, without an envelope. The label is the chip's text; the value is
// what goes out as the "date" query of the slot request.
Json dates()
{
    return Json::array({{{"label", "Mon, 2 Mar"}, {"value", "2026-03-02"}},
        {{"label", "Tue, 3 Mar"}, {"value", "2026-03-03"}}});
}

// The default fee is a JSON null, which stands for a slot without a fee. slotId differs from id on
// purpose ("S_s1" against "s1"), so a test comparing "s1" fails if the two are mixed up.
Json slotJson(const std::string &id, bool available = true, Json fee = nullptr)
{
    return {{"id", id}, {"vertical", "LAB_TEST"}, {"slotId", "S_" + id}, {"orderThreshold", 4},
        {"shift", "MORNING"}, {"startAt", "07:00"}, {"endAt", "08:00"}, {"collectionFee", fee},
        {"available", available}};
}

// The tests tap by position, so the order matters: in section 0, cells 0 and 2 ("s1", "s3") can be
// picked, and cell 1 ("s2") is unavailable and carries the fee of 40. The name tells one answer
// from another when two dates are served.
Json shifts(const std::string &name = "Morning")
{
    return Json::array({{{"shift", name},
        {"slots", Json::array({slotJson("s1"), slotJson("s2", false, 40), slotJson("s3")})}}});
}

// One call of onSlotSelected, with slotId taken from the slot's id and not from its own slotId
// field.
struct Pick {
    QString date;
    QString slotId;
};

} // namespace

class SlotWidgetTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session{endpoints()};

    test::FakeBackend &server() { return m_session.server(); }

    // The recorded path leaves out the query, so slot requests for different dates all count under
    // kSlots.
    int requestsTo(const QString &path)
    {
        int count = 0;
        for (const test::RecordedRequest &r : m_session.server().requests())
            count += r.path == path;
        return count;
    }

    // Keeps the callbacks object alive for the state, which is given just a raw pointer to it, and
    // collects what the callbacks report.
    struct Picker {
        std::unique_ptr<SlotWidgetState> state = std::make_unique<SlotWidgetState>();
        std::unique_ptr<SlotWidgetCallbacks> callbacks = std::make_unique<SlotWidgetCallbacks>();
        QList<Pick> picks;
        int closes = 0;
    };

    // Returns the state set up but not started, so that a test can look at it before the first
    // request. Routes have to be in place by the time the test calls start().
    std::unique_ptr<Picker> picker(const QString &initialDate = {}, const QString &initialSlotId = {})
    {
        auto p = std::make_unique<Picker>();
        // The lambdas capture the Picker's own address. It stays valid when the unique_ptr is
        // returned, since the object on the heap does not move.
        Picker *raw = p.get();
        p->callbacks->onSlotSelected
            = [raw](QString date, AppointmentSlot slot, LabOrderItem order, QObject *) {
                  // A failed QCOMPARE returns from the lambda, so a pick with the wrong order is
                  // not recorded either.
                  QCOMPARE(order->id, QStringLiteral("LO-240301-0042"));
                  raw->picks.append({date, slot->id});
              };
        p->callbacks->onClose = [raw](QObject *) {
            ++raw->closes;
        };
        p->state->setOrder(OrderRecord(test::orderItem()));
        p->state->setInitialDate(initialDate);
        p->state->setInitialSlotId(initialSlotId);
        p->state->setCallbacks(p->callbacks.get());
        return p;
    }

    // Collects over all sections instead of stopping at the first hit, so two cells marked as
    // picked at once would show up as a longer list.
    static QStringList picked(const SlotWidgetState &state)
    {
        QStringList ids;
        for (const SlotShiftSection &section : state.sections())
            for (const QVariant &cell : section.cells)
                if (cell.value<SlotCell>().picked)
                    ids << cell.value<SlotCell>().id;
        return ids;
    }

private slots:
    // Qt Test runs this before each test function and each data row. The request counts below rely
    // on starting from zero.
    void init()
    {
        m_session.newCase();
        m_session.signIn();
    }

    // The dates count as loading even before start(), while the slots do not: their request has to
    // wait until a date is known.
    void startsLoadingAndSelectsTheFirstDate()
    {
        server().on("GET", kDates).reply(200, dates());
        server().on("GET", kSlots).reply(200, shifts());
        auto p = picker();
        QVERIFY(p->state->datesLoading());
        QVERIFY(!p->state->slotsLoading());
        p->state->start();
        QTRY_COMPARE(p->state->slotArea(), SlotWidgetState::SlotArea::List);
        QVERIFY(!p->state->datesLoading());
        // The slot request goes out after the dates have been answered, so it is the last one
        // recorded, and its date is the first option's value.
        QCOMPARE(server().lastRequest().query.queryItemValue("date"), QStringLiteral("2026-03-02"));
        const QList<SlotDateChip> chips = p->state->dateChips();
        QCOMPARE(chips.size(), 2);
        QCOMPARE(chips[0].label, QStringLiteral("Mon, 2 Mar"));
        QVERIFY(chips[0].selected);
        QVERIFY(!chips[1].selected);
        const QList<SlotShiftSection> sections = p->state->sections();
        QCOMPARE(sections.size(), 1);
        QCOMPARE(sections[0].name, QStringLiteral("Morning"));
        // Cell 1 is "s2", the one with a fee: 40 becomes the rupee sign and "40", and the times
        // are joined from startAt and endAt. An unavailable slot still shows both texts.
        const SlotCell cell = sections[0].cells[1].value<SlotCell>();
        QCOMPARE(cell.text, QStringLiteral("07:00 - 08:00"));
        QCOMPARE(cell.feeText, QStringLiteral("\u20B940"));
        QVERIFY(!cell.available);
    }

    void noDatesAndNoPresetLoadNoSlots()
    {
        server().on("GET", kDates).reply(200, Json::array());
        auto p = picker();
        p->state->start();
        QTRY_VERIFY(!p->state->datesLoading());
        // Gives a wrongly sent slot request time to reach the server; without the wait, the count
        // of zero could pass too early.
        QTest::qWait(50);
        QCOMPARE(requestsTo(kSlots), 0);
        QCOMPARE(p->state->slotArea(), SlotWidgetState::SlotArea::Empty);
        QVERIFY(p->state->dateChips().isEmpty());
    }

    // The preset date wins over the first option even when the server does not offer it: slots are
    // requested for 2026-04-01 and no chip is selected.
    void presetDateThatNoOptionCarries()
    {
        server().on("GET", kDates).reply(200, dates());
        server().on("GET", kSlots).reply(200, shifts());
        auto p = picker(QStringLiteral("2026-04-01"));
        p->state->start();
        QTRY_COMPARE(p->state->slotArea(), SlotWidgetState::SlotArea::List);
        QCOMPARE(server().lastRequest().query.queryItemValue("date"), QStringLiteral("2026-04-01"));
        for (const SlotDateChip &chip : p->state->dateChips())
            QVERIFY(!chip.selected);
    }

    // The preset slot shows as picked on its own date only; a picked slot follows its date.
    void pickedSlotAcrossDates()
    {
        server().on("GET", kDates).reply(200, dates());
        server().on("GET", kSlots).reply(200, shifts());
        auto p = picker(QStringLiteral("2026-03-02"), QStringLiteral("s1"));
        p->state->start();
        QTRY_COMPARE(p->state->slotArea(), SlotWidgetState::SlotArea::List);
        QCOMPARE(picked(*p->state), QStringList{"s1"});
        // The selected date changes within the call itself; the slots follow once the server has
        // answered.
        p->state->tapDate(1);
        QCOMPARE(*p->state->selectedDate(), QStringLiteral("2026-03-03"));
        QTRY_COMPARE(p->state->slotArea(), SlotWidgetState::SlotArea::List);
        QCOMPARE(picked(*p->state), QStringList());
        QCOMPARE(p->state->shownPickedSlotId(), QString());
        // Cell 2 is "s3". The server sends the same three slots for both dates, so only the
        // remembered date can decide which cell shows as picked.
        p->state->tapSlot(0, 2);
        QCOMPARE(picked(*p->state), QStringList{"s3"});
        QCOMPARE(p->state->shownPickedSlotId(), QStringLiteral("s3"));
        // Back on 2 March nothing is picked: the tap on "s3" has replaced the preset "s1", and
        // "s3" belongs to 3 March.
        p->state->tapDate(0);
        QTRY_COMPARE(p->state->slotArea(), SlotWidgetState::SlotArea::List);
        QCOMPARE(picked(*p->state), QStringList());
        p->state->tapDate(1);
        QTRY_COMPARE(p->state->slotArea(), SlotWidgetState::SlotArea::List);
        QCOMPARE(picked(*p->state), QStringList{"s3"});
        // Just the one tap on a slot called back; neither the preset nor the three date changes
        // did.
        QCOMPARE(p->picks.size(), 1);
        QCOMPARE(p->picks[0].date, QStringLiteral("2026-03-03"));
    }

    void tapsOnSlots()
    {
        server().on("GET", kDates).reply(200, dates());
        server().on("GET", kSlots).reply(200, shifts());
        auto p = picker();
        p->state->start();
        QTRY_COMPARE(p->state->slotArea(), SlotWidgetState::SlotArea::List);
        p->state->tapSlot(0, 0);
        p->state->tapSlot(0, 0); // every tap calls back
        p->state->tapSlot(0, 1); // unavailable: nothing
        p->state->tapSlot(3, 0); // out of range: nothing
        QCOMPARE(p->picks.size(), 2);
        QCOMPARE(p->picks[1].slotId, QStringLiteral("s1"));
        QCOMPARE(p->picks[1].date, QStringLiteral("2026-03-02"));
        QCOMPARE(picked(*p->state), QStringList{"s1"});
        p->state->close();
        QCOMPARE(p->closes, 1);
    }

    // The area turns to Loading within the tap, so the wait after it is for the new answer and not
    // for the old list. The two requests are the one from start() and the one from the tap.
    void tappingTheSelectedDateLoadsAgain()
    {
        server().on("GET", kDates).reply(200, dates());
        server().on("GET", kSlots).reply(200, shifts());
        auto p = picker();
        p->state->start();
        QTRY_COMPARE(p->state->slotArea(), SlotWidgetState::SlotArea::List);
        p->state->tapDate(0);
        QCOMPARE(p->state->slotArea(), SlotWidgetState::SlotArea::Loading);
        QTRY_COMPARE(p->state->slotArea(), SlotWidgetState::SlotArea::List);
        QCOMPARE(requestsTo(kSlots), 2);
    }

    // An earlier date's answer arriving after a later date was chosen is dropped.
    void lateAnswerForAnotherDateIsDropped()
    {
        server().on("GET", kDates).reply(200, dates());
        server().on("GET", kSlots + "?date=2026-03-02").reply(200, shifts("Early")).delay(400);
        server().on("GET", kSlots + "?date=2026-03-03").reply(200, shifts("Late"));
        auto p = picker();
        p->state->start();
        // The first request must have reached the server before the date changes, so that its
        // answer is really on its way, held back for 400 ms.
        QTRY_COMPARE(requestsTo(kSlots), 1);
        p->state->tapDate(1);
        QTRY_COMPARE(requestsTo(kSlots), 2);
        QTRY_COMPARE(p->state->slotArea(), SlotWidgetState::SlotArea::List);
        QCOMPARE(p->state->sections().first().name, QStringLiteral("Late"));
        // The spy starts once the later list is shown and no other answer is due, so the next
        // changed() marks the early one. The signal comes even though the answer's slots are
        // dropped.
        QSignalSpy changes(p->state.get(), &SlotWidgetState::changed);
        QTRY_VERIFY_WITH_TIMEOUT(changes.count() > 0, 3000); // the early answer has come
        QCOMPARE(p->state->sections().first().name, QStringLiteral("Late"));
        QCOMPARE(*p->state->selectedDate(), QStringLiteral("2026-03-03"));
    }

    // Three ways to fail: an error status, a 200 answer that cannot be parsed, and a parsed one
    // with success false. All end in the same logged message. failedSlots() runs on these rows
    // too.
    void failedDates_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("500") << 500 << QByteArray(R"({"success":false})");
        QTest::newRow("not JSON") << 200 << QByteArray("<html>oops</html>");
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"message":"No"})");
    }
    void failedDates()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        server().on("GET", kDates).replyRaw(status, body, "application/json");
        // Set up before start(), so that the message logged during the load is captured.
        test::MessageCapture messages;
        auto p = picker();
        p->state->start();
        QTRY_VERIFY(!p->state->datesLoading());
        QVERIFY(messages.contains(QStringLiteral("Error fetching dates: Exception: Error fetching data")));
        QTest::qWait(50);
        QCOMPARE(requestsTo(kSlots), 0);
        QCOMPARE(p->state->slotArea(), SlotWidgetState::SlotArea::Empty);
    }

    // A failed slot request ends the loading and keeps what the list held.
    void failedSlots_data() { failedDates_data(); }
    void failedSlots()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        server().on("GET", kDates).reply(200, dates());
        server().on("GET", kSlots + "?date=2026-03-02").reply(200, shifts("Kept"));
        server().on("GET", kSlots + "?date=2026-03-03").replyRaw(status, body, "application/json");
        test::MessageCapture messages;
        auto p = picker();
        p->state->start();
        QTRY_COMPARE(p->state->slotArea(), SlotWidgetState::SlotArea::List);
        p->state->tapDate(1);
        QTRY_VERIFY(!p->state->slotsLoading());
        QVERIFY(messages.contains(QStringLiteral("Error fetching slots: Exception: Error fetching data")));
        // The failure does not take the date back: the 3 March chip stays selected while the list
        // still holds the slots of 2 March.
        QCOMPARE(p->state->sections().first().name, QStringLiteral("Kept"));
        QVERIFY(p->state->dateChips()[1].selected);
    }

    // A fee that is missing, zero or negative gives no text at all. Others are rounded to whole
    // rupees, not cut off: 150.6 gives 151, 150.4 gives 150 and 49.5 gives 50.
    void fees_data()
    {
        QTest::addColumn<Json>("fee");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << Json() << QString();
        QTest::newRow("zero") << Json(0) << QString();
        QTest::newRow("negative") << Json(-5) << QString();
        QTest::newRow("150.6") << Json(150.6) << QStringLiteral("\u20B9151");
        QTest::newRow("150.4") << Json(150.4) << QStringLiteral("\u20B9150");
        QTest::newRow("49.5") << Json(49.5) << QStringLiteral("\u20B950");
    }
    void fees()
    {
        QFETCH(Json, fee);
        QFETCH(QString, text);
        // The fee goes through the slot's JSON reader first, so the rows cover how a null, an
        // integer and a fraction are read as well as how they are formatted.
        const AppointmentSlot slot = AppointmentSlot::reader()(slotJson("s", true, fee));
        QCOMPARE(SlotWidgetState::feeText(slot->collectionFee), text);
    }

    // The limit lies just above 600: a width of 600 still has 2 columns and a height of 500, and
    // 601 has 4 columns and 600.
    void layoutByMediaWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("height");
        QTest::newRow("400") << 400.0 << 2 << 500.0;
        QTest::newRow("600") << 600.0 << 2 << 500.0;
        QTest::newRow("601") << 601.0 << 4 << 600.0;
        QTest::newRow("1280") << 1280.0 << 4 << 600.0;
    }
    void layoutByMediaWidth()
    {
        QFETCH(double, width);
        QFETCH(int, columns);
        QFETCH(double, height);
        // Declared before the state, so it is destroyed after the state that was given its
        // address.
        ResponsiveContext media;
        media.setScreenWidth(width);
        SlotWidgetState state;
        state.setMedia(&media);
        QCOMPARE(state.columns(), columns);
        QCOMPARE(state.pickerHeight(), height);
    }
};

// Runs on a QCoreApplication, without a GUI; its event loop is what the QTRY waits need. The class
// is defined in this source file, so its moc output is included below.
QTEST_GUILESS_MAIN(SlotWidgetTest)
#include "test_slotwidget.moc"
