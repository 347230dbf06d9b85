// The order filter panel's state: the choosing rules, the summary and its chips, the change rule,
// Reset All, labels, colours and icons, the sort line; and the option lists against the loopback
// backend, with its failures and a late answer.

#include "orders/list/laborderfilterstate.h"
#include "orders/orderlooks.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/fixedcolors.h"
#include "shell/theme/themecontroller.h"

#include "loopbacksession.h"
#include "messagecapture.h"

#include <QtTest>

using namespace halvo;
using test::FakeRoute;
using test::RecordedRequest;

namespace {

// The service base and the "options" path are joined, with "/labOrder" after them, into kOptions
// below. If either part changes here, the routes the tests set up on kOptions no longer match the
// request.
const Json kEndpoints = {{"endpoints",
    {{"orderConfig",
        {{"serviceEndpoint", "/order/v1/config"}, {"endpoints", {{"options", "/data/options"}}}}}}}};
const QString kOptions = QStringLiteral("/order/v1/config/data/options/labOrder");

// Joins the labels of all selected choices with commas, so comparing the result with a single
// label also proves that no second choice is selected. Nothing selected gives an empty string.
QString chosen(const QList<FilterChoice> &choices)
{
    QStringList out;
    for (const FilterChoice &c : choices)
        if (c.selected)
            out << c.label;
    return out.join(',');
}

// Keeps the order of the choices, so a comparison checks their sequence and number as well as the
// texts.
QStringList labels(const QList<FilterChoice> &choices)
{
    QStringList out;
    for (const FilterChoice &c : choices)
        out << c.label;
    return out;
}

// The values of a row of the table below: "statuses=A,B;stages=;appointment=TODAY;sortOrder=desc".
LabOrderFilterValues valuesOf(const QString &text)
{
    // A key that is not in the text leaves its field unset, and an unknown key is ignored. Service
    // type and payment option have no key here; a test that needs them sets them on the result.
    LabOrderFilterValues v;
    for (const QString &part : text.split(';', Qt::SkipEmptyParts)) {
        const QString key = part.section('=', 0, 0);
        const QString value = part.section('=', 1);
        // An empty value must become an empty list, because splitting an empty string would give a
        // list holding one empty code. So "statuses=" means a list that is present but empty,
        // while leaving the key out means no list at all.
        const QStringList list = value.isEmpty() ? QStringList() : value.split(',');
        // Any value other than "true" is stored as false, which is still a choice and differs from
        // an unset field.
        if (key == u"archived")
            v.archived = value == u"true";
        else if (key == u"slaBreached")
            v.slaBreached = value == u"true";
        else if (key == u"statuses")
            v.statuses = list;
        else if (key == u"stages")
            v.stages = list;
        else if (key == u"department")
            v.department = value;
        else if (key == u"appointment")
            v.appointment = value;
        else if (key == u"sortField")
            v.sortField = value;
        else if (key == u"sortOrder")
            v.sortOrder = value;
    }
    return v;
}

// Steps on the state: "status:X" "stage:X" "appointment:X" "archive:X" "remove:KEY" "sort:X".
void run(LabOrderFilterState &state, const QString &steps)
{
    for (const QString &step : steps.split('|', Qt::SkipEmptyParts)) {
        const QString verb = step.section(':', 0, 0);
        // Takes everything after the first colon, because chip keys contain a colon themselves:
        // "remove:status:Y" gives the verb "remove" and the key "status:Y".
        const QString arg = step.section(':', 1);
        if (verb == u"status")
            state.toggleStatusSelection(arg);
        else if (verb == u"stage")
            state.toggleStageSelection(arg);
        else if (verb == u"appointment")
            state.choose("appointment", arg);
        else if (verb == u"archive")
            state.choose("archived", arg);
        else if (verb == u"remove")
            state.removeChip(arg);
        else if (verb == u"sort")
            state.choose("sortField", arg);
    }
}

// Builds one collection as the server sends it. Each pair is written code first and label second,
// the reverse of the order Option takes in labelsColoursAndIcons().
Json collection(const char *name, std::initializer_list<std::pair<const char *, const char *>> options)
{
    // Created as an array explicitly, so a collection without options is sent as an empty list and
    // not as null.
    Json list = Json::array();
    for (const auto &[value, label] : options)
        list.push_back({{"label", label}, {"value", value}});
    return {{"name", name}, {"options", list}};
}

// The order matters: missingCollection() removes the payment options by their index, 4. Labels
// differ from their codes, as "Skin" does for DERMATOLOGY, so a test can tell a looked-up label
// from a bare code.
const Json kCollections = Json::array({
    collection("labOrderStatuses", {{"PROVIDER_CONFIRMED", "Confirmed"}, {"ON_HOLD", "On hold"}}),
    collection("labOrderStages", {{"NEW", "New"}}),
    collection("labDepartments", {{"PATHOLOGY", "Clinical Pathology"}, {"DERMATOLOGY", "Skin"}}),
    collection("labServiceTypes", {{"LAB_VISIT", "Lab Visit"}, {"TELE", "Tele"}}),
    collection("paymentOptions", {{"PREPAID", "Prepaid"}}),
});

} // namespace

// Each test builds its own filter state, so choices never carry over; what the tests share is the
// loopback session and its server. Tests that never call open() run without option lists and
// therefore see codes where labels would stand.
class LabOrderFilterTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and also before each data row, so every row of
    // changes() and failures() begins with a new case on the shared session.
    void init() { m_session.newCase(); }

    // Archive, service-level and appointment chips: one choice, a second tap on the chosen chip
    // clears it, and the "all" chip stands for none.
    void singleChoiceChips()
    {
        LabOrderFilterState state;
        state.setInitial({});
        QCOMPARE(chosen(state.choices("archived")), QStringLiteral("All Orders"));
        state.choose("archived", QStringLiteral("true"));
        QCOMPARE(chosen(state.choices("archived")), QStringLiteral("Archived Only"));
        // The same value a second time clears the choice, and the "all" chip counts as selected
        // again.
        state.choose("archived", QStringLiteral("true"));
        QVERIFY(!state.values().archived);
        QCOMPARE(chosen(state.choices("archived")), QStringLiteral("All Orders"));

        state.choose("slaBreached", QStringLiteral("false"));
        // Compared with an engaged optional, because a chosen "false" filters for orders not
        // breached and must stay distinct from no choice.
        QCOMPARE(state.values().slaBreached, std::optional<bool>(false));
        QCOMPARE(chosen(state.choices("slaBreached")), QStringLiteral("SLA Not Breached Only"));
        state.choose("slaBreached", QStringLiteral("all"));
        // Tests that the optional is empty. A stored false would be engaged and fail here, so
        // "all" has to remove the value, not set it to false.
        QVERIFY(!state.values().slaBreached);

        QCOMPARE(labels(state.choices("appointment")),
            (QStringList{"All Appointments", "Today", "Upcoming", "Completed", "Overdue"}));
        state.choose("appointment", QStringLiteral("OVERDUE"));
        QCOMPARE(state.values().appointment, std::optional<QString>(QStringLiteral("OVERDUE")));
        state.choose("appointment", QStringLiteral("all"));
        QCOMPARE(chosen(state.choices("appointment")), QStringLiteral("All Appointments"));
        QVERIFY(!state.values().appointment);
    }

    // What the summary and "Apply" hold after steps, and whether anything counts as changed.
    void changes_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<QStringList>("statuses");
        const QString lists = QStringLiteral("statuses=A,B;stages=NEW;sortField=dateCreated;sortOrder=desc");
        // Without steps this still counts as changed: no lists were given, and listEquals() treats
        // an absent input as different even from an empty working list.
        QTest::newRow("opened without lists") << ""
                                              << "" << true << QStringList() << QStringList();
        // The summary stays empty while nothing has changed, although two statuses are chosen.
        QTest::newRow("same lists") << lists << "" << false << QStringList() << QStringList{"A", "B"};
        // The appointment alone neither counts as a change nor gets a chip.
        QTest::newRow("only the appointment")
            << lists << "appointment:TODAY" << false << QStringList() << QStringList{"A", "B"};
        // The first toggle takes A out and leaves B; the second appends A, giving B,A. The order
        // is kept in the values but ignored when looking for changes.
        QTest::newRow("same codes in another order")
            << lists << "status:A|status:A" << false << QStringList() << QStringList{"B", "A"};
        // The three toggles give X,Y,Z, and removing the chip with the key "status:Y" leaves X,Z.
        // The chips show codes because no option list has been loaded.
        QTest::newRow("three chosen, one removed")
            << "statuses=;stages=;sortOrder=desc"
            << "status:X|status:Y|status:Z|remove:status:Y" << true << QStringList{"Status: X", "Status: Z"}
            << QStringList{"X", "Z"};
        // Once something has changed, the summary lists the choices the panel opened with as well
        // as the new ones: archive first, then statuses, then stages. An archive choice of false
        // gets its own chip, "Archived: No".
        QTest::newRow("archive and stage chips")
            << lists << "archive:false|stage:DONE" << true
            << QStringList{"Archived: No", "Status: A", "Status: B", "Stage: NEW", "Stage: DONE"}
            << QStringList{"A", "B"};
        // Going from A to an empty list is a change, yet it leaves no chip to show, so an empty
        // summary does not prove that nothing changed.
        QTest::newRow("the last status removed")
            << "statuses=A;stages=;sortOrder=desc"
            << "remove:status:A" << true << QStringList() << QStringList();
    }
    void changes()
    {
        QFETCH(QString, initial);
        QFETCH(QString, steps);
        QFETCH(bool, changed);
        QFETCH(QStringList, chips);
        QFETCH(QStringList, statuses);
        LabOrderFilterState state;
        // The initial values are both the starting point for the steps and what hasChanges()
        // measures against, so they have to be set before run().
        state.setInitial(valuesOf(initial));
        run(state, steps);
        QCOMPARE(state.hasChanges(), changed);
        QCOMPARE(labels(state.chips()), chips);
        // An empty list goes back as none.
        QCOMPARE(state.values().statuses.value_or(QStringList{"<none>"}),
            statuses.isEmpty() ? QStringList{"<none>"} : statuses);
    }

    // The input column is a QVariant so that a row can tell an absent list, an invalid QVariant,
    // from one that is present but empty.
    void listEquals_data()
    {
        QTest::addColumn<QStringList>("working");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<bool>("equal");
        QTest::newRow("absent input") << QStringList() << QVariant() << false;
        QTest::newRow("both empty") << QStringList() << QVariant(QStringList()) << true;
        QTest::newRow("other length") << QStringList{"A"} << QVariant(QStringList{"A", "B"}) << false;
        // The order of the codes does not matter, which is why the row with B,A in changes_data()
        // counts as unchanged.
        QTest::newRow("other order") << QStringList{"B", "A"} << QVariant(QStringList{"A", "B"}) << true;
        QTest::newRow("repeat inside") << QStringList{"A", "A"} << QVariant(QStringList{"A", "B"}) << true;
    }
    void listEquals()
    {
        QFETCH(QStringList, working);
        QFETCH(QVariant, input);
        QFETCH(bool, equal);
        // Only an invalid variant becomes nullopt; a valid one holding an empty list stays an
        // engaged, empty list.
        const std::optional<QStringList> in
            = input.isValid() ? std::optional<QStringList>(input.toStringList()) : std::nullopt;
        QCOMPARE(LabOrderFilterState::listEquals(working, in), equal);
    }

    // Reset All clears everything but the appointment and sorts ascending; nothing is applied.
    void resetAllThenApply()
    {
        LabOrderFilterState state;
        // Every field gets a value, so a reset that misses one shows up in the comparison of the
        // whole struct below.
        LabOrderFilterValues initial = valuesOf(
            "archived=true;slaBreached=false;statuses=A;stages=NEW;department=PATHOLOGY;appointment=TODAY;"
            "sortField=total;sortOrder=desc");
        initial.serviceType = QStringLiteral("LAB_VISIT");
        initial.paymentOption = QStringLiteral("PREPAID");
        state.setInitial(initial);
        state.resetFilters();
        // Starts with all fields unset and fills in just the two that survive or are set by the
        // reset. The sort field "total" is therefore expected to be gone, not replaced by a
        // default.
        LabOrderFilterValues expected;
        expected.appointment = QStringLiteral("TODAY");
        expected.sortOrder = QStringLiteral("asc");
        QCOMPARE(state.values(), expected);
        // The reset touches the working values alone; the values the panel opened with stay
        // available for comparison.
        QCOMPARE(state.initial(), initial);
        // With no sort field set, the summary falls back to "Order Placed".
        QCOMPARE(state.sortSummary(), QStringLiteral("Sorting by Order Placed (ASC)"));
        QCOMPARE(state.sortSummaryIcon(), lucideIcon("arrow-up"));
    }

    void sortTab()
    {
        LabOrderFilterState state;
        state.setInitial(valuesOf("sortField=dateCreated;sortOrder=desc"));
        QCOMPARE(labels(state.choices("sortField")),
            (QStringList{"Order Placed", "Amount", "Collection Fee", "Status", "Stage"}));
        QCOMPARE(chosen(state.choices("sortField")), QStringLiteral("Order Placed"));
        QCOMPARE(state.sortSummary(), QStringLiteral("Sorting by Order Placed (DESC)"));
        state.choose("sortField", QStringLiteral("collectionFee"));
        state.choose("sortOrder", QStringLiteral("asc"));
        QCOMPARE(chosen(state.choices("sortOrder")), QStringLiteral("Ascending"));
        QCOMPARE(state.sortSummary(), QStringLiteral("Sorting by Collection Fee (ASC)"));
        // An unknown field gets no label of its own in the summary, which falls back to "Order
        // Placed" and keeps the ascending direction chosen before.
        state.choose("sortField", QStringLiteral("unknown"));
        QCOMPARE(state.sortSummary(), QStringLiteral("Sorting by Order Placed (ASC)"));
        state.choose("sortOrder", QStringLiteral("desc"));
        QCOMPARE(state.sortSummaryIcon(), lucideIcon("arrow-down"));
    }

    // Labels from the server's lists (the code itself when missing); the tables' colours and
    // icons, and each section's fallback.
    void labelsColoursAndIcons()
    {
        // Option takes the label first and the code second.
        const QList<Option> options
            = {Option({QStringLiteral("Clinical Pathology"), QStringLiteral("PATHOLOGY")})};
        QCOMPARE(LabOrderFilterState::optionLabel(options, QStringLiteral("PATHOLOGY")),
            QStringLiteral("Clinical Pathology"));
        // A code without an option is returned as it is, so a chip still has text when the
        // server's list lacks it. No code at all gives an empty string.
        QCOMPARE(LabOrderFilterState::optionLabel(options, QStringLiteral("DERM")), QStringLiteral("DERM"));
        QCOMPARE(LabOrderFilterState::optionLabel(options, std::nullopt), QString());

        // Fallback colours belong to the theme, so they are read from the controller and not
        // written as fixed values.
        const SemanticColors &colors = ThemeController::instance()->colors();
        QCOMPARE(LabOrderFilterState::statusTileColor(QStringLiteral("INITIATED")), QColor(0x60, 0x7D, 0x8B));
        QCOMPARE(LabOrderFilterState::statusTileIcon(QStringLiteral("QUALITY_CHECK")),
            OrderLooks::lucideGlyph(0xE16A));
        // NEW has no entry among the statuses and gets their fallback, while as a stage it has a
        // glyph of its own below: the same code can look different in each section.
        QCOMPARE(LabOrderFilterState::statusTileColor(QStringLiteral("NEW")), colors.primary);
        QCOMPARE(LabOrderFilterState::statusTileIcon(QStringLiteral("NEW")), lucideIcon("help-circle"));
        QCOMPARE(LabOrderFilterState::stageTileColor(QStringLiteral("CANCELLED")), FixedColors::red);
        QCOMPARE(LabOrderFilterState::stageTileIcon(QStringLiteral("NEW")), OrderLooks::lucideGlyph(0xE0E2));
        QCOMPARE(
            LabOrderFilterState::departmentTileColor(QStringLiteral("NEUROLOGY")), QColor(0x3F, 0x51, 0xB5));
        QCOMPARE(LabOrderFilterState::departmentTileColor(QStringLiteral("DERM")), colors.info);
        QCOMPARE(LabOrderFilterState::departmentTileIcon(QStringLiteral("DERM")), lucideIcon("building-2"));
        QCOMPARE(
            LabOrderFilterState::serviceTypeTileIcon(QStringLiteral("LAB_VISIT")), lucideIcon("building"));
        QCOMPARE(LabOrderFilterState::serviceTypeTileColor(QStringLiteral("TELE")), colors.warning);
        QCOMPARE(LabOrderFilterState::serviceTypeTileIcon(QStringLiteral("TELE")), lucideIcon("truck"));
    }

    // The five lists by collection name; the tiles and summary chips use them.
    void optionsFromTheServer()
    {
        m_session.server().on("GET", kOptions).reply(200, kCollections);
        LabOrderFilterState state;
        // GONE is absent from the server's statuses, and no stages are given, so the state counts
        // as changed and its chips appear without any step.
        state.setInitial(valuesOf("statuses=ON_HOLD,GONE;department=DERMATOLOGY;sortOrder=desc"));
        state.open();
        // Checked before the event loop runs again: open() has to raise the loading flag itself,
        // and the answer can arrive only during the wait on the next line.
        QVERIFY(state.optionsLoading());
        QTRY_VERIFY(!state.optionsLoading());
        QCOMPARE(labels(state.choices("status")), (QStringList{"Confirmed", "On hold"}));
        // Tiles come from the server's list, so the chosen GONE has none. It keeps its chip below,
        // labelled with its code, and can still be removed there.
        QCOMPARE(chosen(state.choices("status")), QStringLiteral("On hold"));
        // A status the table does not hold: its label, the primary colour and the default icon.
        const FilterChoice held = state.choices("status").at(1);
        QCOMPARE(held.color, ThemeController::instance()->colors().primary);
        QCOMPARE(held.icon, lucideIcon("help-circle"));
        QCOMPARE(labels(state.choices("stage")), QStringList{"New"});
        QCOMPARE(chosen(state.choices("department")), QStringLiteral("Skin"));
        QCOMPARE(labels(state.choices("serviceType")), (QStringList{"Lab Visit", "Tele"}));
        QCOMPARE(labels(state.choices("paymentOption")), QStringList{"Prepaid"});
        const QList<FilterChoice> chips = state.chips();
        QCOMPARE(labels(chips), (QStringList{"Status: On hold", "Status: GONE", "Dept: Skin"}));
        // Chips are grey whatever their section, unlike the tile of the same status, which was
        // primary above.
        QCOMPARE(chips.at(0).color, FixedColors::grey);
        QCOMPARE(chips.at(1).color, FixedColors::grey);
        QCOMPARE(chips.at(2).color, FixedColors::grey);
        state.choose("paymentOption", QStringLiteral("PREPAID"));
        QCOMPARE(labels(state.chips()).last(), QStringLiteral("Payment: Prepaid"));
        // Tiles follow the same rule as the single-choice chips: choosing the selected department
        // again clears it.
        state.choose("department", QStringLiteral("DERMATOLOGY"));
        QVERIFY(!state.values().department);
    }

    // A collection that is not in the answer leaves its own list empty without failing the call,
    // and the other lists are still filled.
    void missingCollection()
    {
        Json partial = kCollections;
        // Index 4 is the last collection, the payment options.
        partial.erase(4);
        m_session.server().on("GET", kOptions).reply(200, partial);
        LabOrderFilterState state;
        state.setInitial({});
        state.open();
        QTRY_VERIFY(!state.optionsLoading());
        QVERIFY(state.paymentOptions().isEmpty());
        QCOMPARE(state.statusOptions().size(), 2);
    }

    // A failed call leaves the five lists empty and the fixed sections working, with the working
    // choices kept.
    void failures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("500") << "500";
        QTest::newRow("not JSON") << "text";
        QTest::newRow("refused") << "refused";
        // The "object" answer wraps valid collections in an envelope with status 200. It must
        // still count as a failure, because the top level has to be the list itself.
        QTest::newRow("not a list") << "object";
    }
    void failures()
    {
        QFETCH(QString, kind);
        FakeRoute &route = m_session.server().on("GET", kOptions);
        if (kind == u"500")
            route.reply(500, {{"success", false}});
        else if (kind == u"text")
            route.replyText(200, "not json");
        else if (kind == u"object")
            route.reply(200, {{"success", true}, {"data", kCollections}});
        else
            m_session.server().close();
        // Has to exist before open(), or the error message would be logged with nothing capturing
        // it.
        test::MessageCapture messages;
        LabOrderFilterState state;
        state.setInitial(valuesOf("statuses=A;stages=;sortOrder=desc"));
        state.open();
        // Waits up to 15 seconds in place of the macro's usual 5. The loading flag must drop after
        // a failure too, or the panel would stay in its loading state.
        QTRY_VERIFY_WITH_TIMEOUT(!state.optionsLoading(), 15000);
        QVERIFY(messages.contains(QStringLiteral("Error fetching options: ")));
        QVERIFY(state.choices("status").isEmpty() && state.choices("stage").isEmpty()
            && state.choices("department").isEmpty() && state.choices("serviceType").isEmpty()
            && state.choices("paymentOption").isEmpty());
        // The failure changed nothing in the working choices: the lists still equal the initial
        // ones, so there are no chips.
        QCOMPARE(labels(state.chips()), QStringList());
        state.choose("archived", QStringLiteral("true"));
        // The archive choice makes the state changed, and the status kept from the start appears
        // with its code, since no label was loaded.
        QCOMPARE(labels(state.chips()), (QStringList{"Archived: Yes", "Status: A"}));
        QCOMPARE(state.choices("archived").size(), 3);
        QCOMPARE(state.choices("sortField").size(), 5);
        // This row closed the shared server, so the session is set up again for the rows and tests
        // that follow.
        if (kind == u"refused")
            m_session.reset();
    }

    // An answer that comes after the panel closed changes nothing and breaks nothing.
    void lateAnswerDropped()
    {
        // The delay leaves a gap of 300 ms between the request and its answer, in which the state
        // can be deleted.
        m_session.server().on("GET", kOptions).reply(200, kCollections).delay(300);
        auto *state = new LabOrderFilterState;
        state->setInitial({});
        state->open();
        // Deleting before the request has reached the server would test a call that was never
        // sent, not a late answer.
        QTRY_COMPARE(m_session.server().requests().size(), 1);
        delete state;
        // Longer than the 300 ms delay and with the event loop running, so the answer arrives
        // while its state no longer exists.
        QTest::qWait(500);
        // Opened again: a fresh panel loads its own lists.
        LabOrderFilterState again;
        again.setInitial({});
        again.open();
        QTRY_VERIFY(!again.optionsLoading());
        QCOMPARE(again.statusOptions().size(), 2);
    }

private:
    // One session serves the whole run and is constructed with the endpoint map above; init()
    // separates the cases.
    test::LoopbackSession m_session{kEndpoints};
};

QTEST_MAIN(LabOrderFilterTest)
#include "test_laborderfilter.moc"
