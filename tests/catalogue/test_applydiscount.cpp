// The bulk discount apply tab against the loopback backend: the value rules, the run's body for
// combinations of choices, the run's outcomes, the options, and the mapped-test search with its
// dropped stale answers.

#include "catalogue/applydiscounttabstate.h"
#include "catalogue/bulkdiscountscreenstate.h"
#include "catalogue/mappedtestselectorstate.h"

#include "loopbacksession.h"

#include <QSignalSpy>
#include <QtTest>

using namespace halvo;
using test::FakeRoute;
using test::RecordedRequest;
using Json = nlohmann::ordered_json;

namespace {

// Runs the apply tab, its screen state and the mapped-test picker against an in-process HTTP
// backend, and compares the JSON they send with the values they expose. init() begins a new case
// on the shared session and scripts good answers for the options and the run; a case that needs
// another answer registers the route again before it triggers the request. Requests are
// asynchronous, so a case triggers one, waits for busy(), searching() or options() to settle, and
// only then reads the state or the recorded requests.
const Json kEndpoints = {{"endpoints",
    {{"catalog",
        {{"serviceEndpoint", "/catalog/v1"}, {"endpoints", {{"searchLabTest", "/lab-test/search"}}}}}}}};

// Neither this path nor the options path is named in kEndpoints, which supplies the "/catalog/v1"
// prefix and the search path only.
const QString kRun = QStringLiteral("/catalog/v1/lab-test/map/bulk-discount");
const QString kOptions = QStringLiteral("/catalog/v1/data/options/labTest");
const QString kSearch = QStringLiteral("/catalog/v1/lab-test/search");

// A bare array, with no envelope around it. The order counts: the tab puts "Any" before the
// departments, so index 1 is Pathology and index 2 is Radiology, and the chips keep the order
// given here.
const Json kOptionLists = Json::array({
    {{"name", "labDepartments"},
        {"options",
            {{{"label", "Pathology"}, {"value", "PATHOLOGY"}},
                {{"label", "Radiology"}, {"value", "RADIOLOGY"}}}}},
    {{"name", "labServiceTypes"},
        {"options",
            {{{"label", "Home Collection"}, {"value", "HOME_COLLECTION"}},
                {{"label", "Lab Visit"}, {"value", "LAB_VISIT"}},
                {{"label", "Home Visit with Equipment"}, {"value", "HOME_VISIT_WITH_EQUIPMENT"}}}}},
    {{"name", "testSubTypes"},
        {"options", {{{"label", "X-Ray"}, {"value", "XRAY"}}, {{"label", "MRI"}, {"value", "MRI"}}}}},
});

// The counts agree with each other, 3 updated and 1 skipped out of 4, and outcome() reads all
// three back. The inner braces around the single error make it a JSON array of one string.
Json result()
{
    return {{"labId", "lab 1"}, {"totalMappings", 4}, {"updatedMappings", 3}, {"skippedMappings", 1},
        {"errors", {"CBC: no lab visit price"}}};
}

// The mapping is passed through as given, so a caller can leave out its id or send null. The name
// "Master " + id differs from any mapping's testName, which shows in the result list which of the
// two names was used.
Json searchRow(const std::string &id, const Json &mapping)
{
    return {{"id", id}, {"name", "Master " + id}, {"iconFamily", "Lucide"}, {"iconName", "heart"},
        {"mapping", mapping}};
}

// Wraps the rows in the success envelope as a single page whose total is the number of rows passed
// in.
Json searchAnswer(const Json &rows)
{
    return {{"success", true}, {"message", "OK"},
        {"data", {{"pageNo", 1}, {"totalCount", rows.size()}, {"totalPages", 1}, {"rows", rows}}}};
}

} // namespace

class ApplyDiscountTest : public QObject {
    Q_OBJECT

private slots:
    // Both routes are scripted again before each row, so an answer replaced by outcome() or
    // options() does not carry over into the next one.
    void init()
    {
        m_session.newCase();
        m_server.on("GET", kOptions).reply(200, kOptionLists);
        m_server.on("POST", kRun).reply(200, {{"success", true}, {"message", ""}, {"data", result()}});
    }

    void validate_data()
    {
        QTest::addColumn<bool>("percentage");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Blank input is valid, because a field may be left empty; whether at least one field
        // holds a value is decided in submit().
        QTest::newRow("blank") << true << "   "
                               << "";
        QTest::newRow("letters") << true << "ten"
                                 << "Enter a valid number";
        // QString's own number parsing can accept words such as "nan" and "inf", so these rows pin
        // down that they are refused as discounts.
        QTest::newRow("NaN") << false << "NaN"
                             << "Enter a valid number";
        QTest::newRow("inf") << false << "inf"
                             << "Enter a valid number";
        QTest::newRow("Infinity") << true << "Infinity"
                                  << "Enter a valid number";
        // A thousands separator is refused rather than skipped, so "1,000" can become neither 1
        // nor 1000 unnoticed.
        QTest::newRow("group separator") << false << "1,000"
                                         << "Enter a valid number";
        QTest::newRow("negative") << true << "-5"
                                  << "Cannot be negative";
        QTest::newRow("trimmed decimal") << true << " 12.5 "
                                         << "";
        QTest::newRow("100 percent") << true << "100"
                                     << "";
        // The limit is inclusive: 100 passes in the row above and 100.5 does not. The last row
        // shows that 500 is fine once the type is fixed.
        QTest::newRow("over 100 percent") << true << "100.5"
                                          << "Max 100%";
        QTest::newRow("fixed has no cap") << false << "500"
                                          << "";
    }
    void validate()
    {
        QFETCH(bool, percentage);
        QFETCH(QString, text);
        QFETCH(QString, message);
        ApplyDiscountTabState tab;
        tab.setPercentage(percentage);
        // A valid text yields no message, which value_or() turns into the empty string used in the
        // rows.
        QCOMPARE(tab.validateDiscount(text).value_or(QString()), message);
    }

    // Nothing is sent while a field fails or no value is above 0; the type is judged on apply.
    void submitRefusals_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("percentageOnApply");
        QTest::addColumn<QString>("snack");
        QTest::addColumn<QString>("labVisitError");
        QTest::newRow("all empty") << QStringList{"", "", ""} << true
                                   << "Please enter at least one discount value"
                                   << "";
        // All three are valid numbers once trimmed, so no field shows an error; the refusal comes
        // from none of them being above 0.
        QTest::newRow("all zero") << QStringList{"0", "0.0", " 0 "} << true
                                  << "Please enter at least one discount value"
                                  << "";
        QTest::newRow("a bad field") << QStringList{"10", "abc", ""} << true << ""
                                     << "Enter a valid number";
        // 150 is a fine fixed amount. It fails only because the type is switched to percentage
        // after typing, and the error then stands at the field with no snack message.
        QTest::newRow("150 under fixed, then percentage") << QStringList{"", "150", ""} << true << ""
                                                          << "Max 100%";
    }
    void submitRefusals()
    {
        QFETCH(QStringList, values);
        QFETCH(bool, percentageOnApply);
        QFETCH(QString, snack);
        QFETCH(QString, labVisitError);
        ApplyDiscountTabState tab;
        tab.setLabId(QStringLiteral("lab 1"));
        // The values are typed under the fixed type and the row's type is set afterwards, so a
        // limit checked too early or never checked again would show up.
        tab.setPercentage(false);
        QSignalSpy messages(&tab, &ApplyDiscountTabState::messageShown);
        tab.setHomeCollection(values[0]);
        tab.setLabVisit(values[1]);
        tab.setHomeVisit(values[2]);
        tab.setPercentage(percentageOnApply);
        QCOMPARE(tab.labVisitError(), QString()); // not judged while typing
        tab.submit();
        QCOMPARE(tab.labVisitError(), labVisitError);
        // A refusal is reported in one place: either a message for the whole form or an error at
        // the field, not both.
        QCOMPARE(messages.size(), snack.isEmpty() ? 0 : 1);
        if (!snack.isEmpty())
            QCOMPARE(messages.at(0), (QVariantList{snack, QVariant::fromValue(ViewState::kindOf(false))}));
        QVERIFY(!tab.busy());
        // Gives a request sent by mistake 50 ms to reach the server before the count is read. The
        // options are not loaded in this case, so the count has to be exactly 0.
        QTest::qWait(50);
        QCOMPARE(m_server.requests().size(), 0);
    }

    // The body after the steps: every key, unset values null, choices in the order chosen.
    void body_data()
    {
        // A row is a small script: steps are separated by "|" and their parts by ":". For example
        // "value:1:15" types 15 into the lab visit field, and "st:LAB_VISIT:0" switches that
        // service type off.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QByteArray>("expected");
        // Amounts and choices differ when left alone: an empty field is sent as 0.0, an untouched
        // choice as null.
        QTest::newRow("one value, nothing chosen")
            << "value:1:15"
            << QByteArray(
                   R"({"labId":"lab 1","discountType":"PERCENTAGE","mappingIds":null,"testIds":null,)"
                   R"("department":null,"serviceTypes":null,"testSubTypes":null,"homeCollectionDiscount":0.0,)"
                   R"("labVisitDiscount":15.0,"homeVisitWithEquipmentDiscount":0.0})");
        // The spaces around 120.5 are trimmed away, and "dept:2" gives RADIOLOGY because index 0
        // is "Any".
        QTest::newRow("fixed, department, types in the order chosen")
            << "type:fixed|value:0: 120.5 |dept:2|st:LAB_VISIT:1|st:HOME_COLLECTION:1"
            << QByteArray(R"({"labId":"lab 1","discountType":"FIXED","mappingIds":null,"testIds":null,)"
                          R"("department":"RADIOLOGY","serviceTypes":["LAB_VISIT","HOME_COLLECTION"],)"
                          R"("testSubTypes":null,"homeCollectionDiscount":120.5,"labVisitDiscount":0.0,)"
                          R"("homeVisitWithEquipmentDiscount":0.0})");
        // The list goes from LAB_VISIT, HOME_COLLECTION to HOME_COLLECTION alone, and then to
        // HOME_COLLECTION, LAB_VISIT: a value chosen again is appended and does not return to its
        // old place.
        QTest::newRow("deselect and reselect moves behind")
            << "value:2:5|st:LAB_VISIT:1|st:HOME_COLLECTION:1|st:LAB_VISIT:0|st:LAB_VISIT:1|sub:MRI:1|sub:"
               "XRAY:1"
            << QByteArray(
                   R"({"labId":"lab 1","discountType":"PERCENTAGE","mappingIds":null,"testIds":null,)"
                   R"("department":null,"serviceTypes":["HOME_COLLECTION","LAB_VISIT"],)"
                   R"("testSubTypes":["MRI","XRAY"],"homeCollectionDiscount":0.0,"labVisitDiscount":0.0,)"
                   R"("homeVisitWithEquipmentDiscount":5.0})");
        // m2 and m1 are picked, m2 is dropped and m3 added, which leaves m1, m3. Switching off the
        // last service type must give null and not an empty array, and index 0 turns the
        // department back into null.
        QTest::newRow("mappings, last type off, department back to Any")
            << "value:0:10|map:m2:B:1|map:m1:A:1|map:m2:B:0|map:m3:C:1|st:LAB_VISIT:1|st:LAB_VISIT:0|dept:1|"
               "dept:0"
            << QByteArray(
                   R"({"labId":"lab 1","discountType":"PERCENTAGE","mappingIds":["m1","m3"],"testIds":null,)"
                   R"("department":null,"serviceTypes":null,"testSubTypes":null,"homeCollectionDiscount":10.0,)"
                   R"("labVisitDiscount":0.0,"homeVisitWithEquipmentDiscount":0.0})");
    }
    void body()
    {
        QFETCH(QString, steps);
        QFETCH(QByteArray, expected);
        ApplyDiscountTabState tab;
        tab.setLabId(QStringLiteral("lab 1"));
        // Must come before the steps, since chooseDepartment() takes an index into the loaded
        // list.
        loadOptions(tab);
        // The texts are split but not trimmed, so spaces inside a value reach the tab as typed. A
        // "value" step with any index other than 0 or 1 falls to the home visit field.
        for (const QString &step : steps.split('|')) {
            const QStringList p = step.split(':');
            if (p[0] == u"value" && p[1] == u"0")
                tab.setHomeCollection(p[2]);
            else if (p[0] == u"value" && p[1] == u"1")
                tab.setLabVisit(p[2]);
            else if (p[0] == u"value")
                tab.setHomeVisit(p[2]);
            else if (p[0] == u"type")
                tab.setPercentage(p[1] != u"fixed");
            else if (p[0] == u"dept")
                tab.chooseDepartment(p[1].toInt());
            else if (p[0] == u"st")
                tab.toggleServiceType(p[1], p[2] == u"1");
            else if (p[0] == u"sub")
                tab.toggleTestSubType(p[1], p[2] == u"1");
            else if (p[0] == u"map")
                tab.toggleMapping(p[1], p[2], p[3] == u"1");
        }
        tab.submit();
        QTRY_VERIFY(!tab.busy());
        // The options load is the first request and the run the second, so lastRequest() is the
        // run.
        QCOMPARE(m_server.requests().size(), 2);
        // The body is compared as text, so the order of the keys and the form of the numbers, 15.0
        // and not 15, count as well as the values.
        QCOMPARE(QByteArray::fromStdString(m_server.lastRequest().json().dump()), expected);
    }

    // The run's outcomes: the message shown, the result kept, the fields left as they were.
    void outcome_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("success");
        // The same data as the first run's answer, so the checks on the kept result hold whether
        // the second run succeeds or fails.
        const QByteArray data = QByteArray::fromStdString(result().dump());
        QTest::newRow("success, empty message")
            << 200 << R"({"success":true,"message":"","data":)" + data + "}"
            << "Discount applied successfully" << true;
        QTest::newRow("success, own message")
            << 200 << R"({"success":true,"message":"Applied to 3","data":)" + data + "}"
            << "Applied to 3" << true;
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"message":"No access"})")
                                 << "No access" << false;
        QTest::newRow("refused, no message")
            << 200 << QByteArray(R"({"success":false,"message":""})") << "Failed to apply discount" << false;
        // The success flag alone is not enough: without data there is no result to show, and the
        // run counts as failed.
        QTest::newRow("success without data")
            << 200 << QByteArray(R"({"success":true,"message":""})") << "Failed to apply discount" << false;
        // With an error status the server's own "boom" is not shown; the general message takes its
        // place, as it does for a body that cannot be parsed.
        QTest::newRow("500") << 500 << QByteArray(R"({"success":false,"message":"boom"})")
                             << "Error posting data" << false;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>gateway</html>") << "Error posting data"
                                  << false;
    }
    void outcome()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        QFETCH(bool, success);
        ApplyDiscountTabState tab;
        tab.setLabId(QStringLiteral("lab 1"));
        QSignalSpy messages(&tab, &ApplyDiscountTabState::messageShown);
        QSignalSpy applied(&tab, &ApplyDiscountTabState::applied);
        tab.setLabVisit(QStringLiteral("10"));
        // A first run succeeds; the scripted answer is the second.
        tab.submit();
        // busy() must already be true when submit() returns, before the event loop has run, or a
        // second tap could start another run.
        QVERIFY(tab.busy());
        QCOMPARE(tab.applyLabel(), QStringLiteral("Applying..."));
        QTRY_VERIFY(!tab.busy());
        QCOMPARE(tab.resultTotal(), QStringLiteral("4"));
        // Replaces the answer from init() for the second run only; the first has been received by
        // now.
        m_server.on("POST", kRun).replyRaw(status, answer, "application/json");
        tab.setHomeCollection(QStringLiteral("5"));
        tab.submit();
        QTRY_VERIFY(!tab.busy());
        QCOMPARE(messages.last(), (QVariantList{message, QVariant::fromValue(ViewState::kindOf(success))}));
        // The first run has emitted applied once, so a successful second run makes 2 and a failed
        // one leaves 1.
        QCOMPARE(applied.size(), success ? 2 : 1);
        // In the failing rows these values can come only from the first run, which shows that a
        // failure does not wipe the earlier result.
        QVERIFY(tab.hasResult());
        QCOMPARE(tab.resultUpdated(), QStringLiteral("3"));
        QCOMPARE(tab.resultSkipped(), QStringLiteral("1"));
        QCOMPARE(tab.resultErrors(), QStringList{QStringLiteral("CBC: no lab visit price")});
        QCOMPARE(tab.labVisit(), QStringLiteral("10"));
        QCOMPARE(tab.homeCollection(), QStringLiteral("5"));
        QCOMPARE(tab.applyLabel(), QStringLiteral("Apply Discount"));
    }

    // The options by collection name; a failed load leaves "Any" alone and no chips.
    void options_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("departments");
        QTest::addColumn<int>("serviceChips");
        QTest::newRow("loaded") << 200 << QStringList{"Any", "Pathology", "Radiology"} << 3;
        QTest::newRow("500") << 500 << QStringList{"Any"} << 0;
        // The 0 is no HTTP status but a marker: options() then answers 200 with the lists wrapped
        // in an object, which the tab must treat like a failed load.
        QTest::newRow("not a list") << 0 << QStringList{"Any"} << 0;
    }
    void options()
    {
        QFETCH(int, status);
        QFETCH(QStringList, departments);
        QFETCH(int, serviceChips);
        // Status 200 needs no branch here, because init() has already scripted the good answer.
        if (status == 500)
            m_server.on("GET", kOptions).reply(500, {{"success", false}});
        else if (status == 0)
            m_server.on("GET", kOptions).reply(200, {{"success", true}, {"data", kOptionLists}});
        ApplyDiscountTabState tab;
        loadOptions(tab);
        QCOMPARE(tab.departmentLabels(), departments);
        QCOMPARE(tab.serviceTypeChips().size(), serviceChips);
        // After a failed load there are no chips, and at(1) would be out of range.
        if (serviceChips) {
            tab.toggleServiceType(QStringLiteral("LAB_VISIT"), true);
            const auto chip = tab.serviceTypeChips().at(1).value<FilterChoice>();
            QCOMPARE(chip.label, QStringLiteral("Lab Visit"));
            QVERIFY(chip.selected);
            QCOMPARE(tab.testSubTypeChips().at(0).value<FilterChoice>().label, QStringLiteral("X-Ray"));
        }
    }

    void screenSwitchesToFreshLogs()
    {
        BulkDiscountScreenState screen;
        QCOMPARE(screen.tab(), 0);
        const QString first = screen.logsIdentity();
        screen.onApplied();
        QCOMPARE(screen.tab(), 1);
        // Only the change of identity matters, not its value: it is what tells the logs of before
        // the run from those after it.
        QVERIFY(screen.logsIdentity() != first);
        // The three value fields stand in a row only wider than 560.
        QVERIFY(!ApplyDiscountTabState::fieldsInRow(560));
        // The limit is exclusive: 560 still stacks the fields and 561 is the first width with a
        // row.
        QVERIFY(ApplyDiscountTabState::fieldsInRow(561));
    }

    // The search body as typed (empty is null); only rows whose mapping has an id are listed.
    void search_data()
    {
        // The query column holds JSON text, quotes included, because it is pasted into the
        // expected body. The leading space in " lipid" must survive, so the search text is not
        // trimmed as the discount values are.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::newRow("typed") << " lipid"
                               << "\" lipid\"";
        QTest::newRow("cleared") << ""
                                 << "null";
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QString, query);
        // Of the four rows, t2 has a mapping without an id and t3 has no mapping at all, so both
        // are left out. t4 has an id but no testName and must fall back to its own name, "Master
        // t4".
        m_server.on("POST", kSearch)
            .reply(200,
                searchAnswer({searchRow("t1", {{"id", "m1"}, {"testName", "Lipid Profile"}}),
                    searchRow("t2", {{"testName", "No id"}}), searchRow("t3", nullptr),
                    searchRow("t4", {{"id", "m4"}})}));
        MappedTestSelectorState picker;
        picker.setLabId(QStringLiteral("lab 1"));
        // Set before the search, so the row for m4 arrives already marked as chosen while m1 does
        // not.
        picker.setChosenIds({QStringLiteral("m4")});
        QCOMPARE(picker.emptyText(), QStringLiteral("Type to search mapped tests"));
        // Two changes in a row without a return to the event loop must end in one request that
        // carries the second text.
        picker.textChanged(QStringLiteral("x"));
        picker.textChanged(text);
        QTRY_COMPARE(m_server.requests().size(), 1);
        QTRY_VERIFY(!picker.searching());
        QCOMPARE(QString::fromStdString(m_server.lastRequest().json().dump()),
            QStringLiteral(R"({"labId":"lab 1","pageNumber":1,"pageSize":12,"mapped":true,"queryString":%1})")
                .arg(query));
        const QVariantList rows = picker.resultList();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).value<MappedTestRow>(), (MappedTestRow{"m1", "Lipid Profile", false}));
        QCOMPARE(rows.at(1).value<MappedTestRow>(), (MappedTestRow{"m4", "Master t4", true}));
    }

    // A later search wins over an earlier answer that arrives after it; a failure empties.
    void searchDropsStaleAnswers()
    {
        // The answer is made from the request itself: query "fast" returns mapping "m-fast", so
        // the list shows which search it came from.
        m_server.on("POST", kSearch).replyWith([](const RecordedRequest &request, FakeRoute &route) {
            const std::string q = request.json().value("queryString", std::string());
            if (q == "slow")
                route.delay(400);
            route.reply(200, searchAnswer(Json::array({searchRow("t-" + q, {{"id", "m-" + q}})})));
        });
        MappedTestSelectorState picker;
        picker.setLabId(QStringLiteral("lab 1"));
        // Calls search() directly, not textChanged(), so both requests really go out; the count of
        // 2 below confirms it.
        picker.search(QStringLiteral("slow"));
        picker.search(QStringLiteral("fast"));
        // The picker stops searching when the newest request is answered, even though the slow one
        // is still under way.
        QTRY_VERIFY(!picker.searching());
        QCOMPARE(picker.results().size(), 1);
        QCOMPARE(picker.results().at(0).mappingId, QStringLiteral("m-fast"));
        // Longer than the 400 ms delay, so the slow answer has had time to arrive and be dropped
        // before the list is read again.
        QTest::qWait(600);
        QCOMPARE(m_server.requests().size(), 2);
        QCOMPARE(picker.results().at(0).mappingId, QStringLiteral("m-fast"));

        // The list still holds "m-fast" here, so an empty list afterwards shows that the failure
        // cleared it.
        m_server.on("POST", kSearch).reply(500, {{"success", false}});
        picker.search(QStringLiteral("z"));
        QTRY_VERIFY(!picker.searching());
        QVERIFY(picker.results().isEmpty());
        QCOMPARE(picker.emptyText(), QStringLiteral("No mapped tests found"));
    }

private:
    // Waits for options() to hold a value, which it also does after a failed load; the failing
    // rows of options() rely on that to finish.
    void loadOptions(ApplyDiscountTabState &tab)
    {
        QSignalSpy loaded(&tab, &ApplyDiscountTabState::choicesChanged);
        tab.start();
        QTRY_VERIFY(tab.options().has_value());
    }

    test::LoopbackSession m_session{kEndpoints};
    // Refers into m_session and so has to be declared after it, as members are initialised in the
    // order of declaration.
    test::FakeBackend &m_server = m_session.server();
};

QTEST_MAIN(ApplyDiscountTest)
#include "test_applydiscount.moc"
