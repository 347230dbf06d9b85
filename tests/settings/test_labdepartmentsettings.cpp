// The Departments panel's state against the loopback backend: the search, select-all, when the
// save bar shows, the whole lab record in the PUT body, and each failure keeping the choice.

#include "settings/labdepartmentsettingsstate.h"

#include "loopbacksession.h"

#include <QSignalSpy>
#include <QtTest>

#include <nlohmann/json.hpp>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// The session is built with this map. A request path is the service prefix, the endpoint's path
// and then the lab id, so updateLab for "lab-7" becomes /lab/v1 + /update + /lab-7, the value of
// kUpdate.
const Json kEndpoints
    = {{"endpoints", {{"lab", {{"serviceEndpoint", "/lab/v1"}, {"endpoints", {{"updateLab", "/update"}}}}}}}};

const QString kUpdate = QStringLiteral("/lab/v1/update/lab-7");

// A full lab record, every key present, departments as given (null: none).
Json labJson(const Json &departments)
{
    // ordered_json keeps keys in the order written here, and saveSendsTheWholeRecord compares the
    // PUT body with this record as text. Moving a key, or dropping one of the null values,
    // therefore changes what that test expects.
    Json lab = {{"id", "lab-7"}, {"name", "Central Diagnostics"}, {"email", "central@example.com"},
        {"phone", "9845000000"},
        {"address",
            {{"address1", "1 Main Road"}, {"address2", nullptr}, {"city", "Pune"}, {"state", "MH"},
                {"country", "India"}, {"pinCode", "411001"}}},
        {"location", {{"altitude", nullptr}, {"latitude", 18.5}, {"longitude", 73.8}}},
        {"documents", Json::array()}, {"active", true}, {"status", "ACTIVE"}, {"providerId", "prv-1"},
        {"statusLabel", "Active"}, {"logoPath", nullptr}, {"createdAt", "2024-01-02T03:04:05Z"},
        {"departments", departments}};
    return lab;
}

// Building the record through Lab::fromJson means the state starts from parsed JSON, so null,
// empty and repeated departments take the parser's path before setLab sees them.
LabRecord record(const Json &departments)
{
    return LabRecord(Lab::fromJson(labJson(departments)));
}

// Turns the enumerators into their wire strings, so a failed QCOMPARE prints readable names. The
// list comparison is order-sensitive, which is how the tests pin the order of the choice.
QStringList wires(const QList<ELabDepartment> &list)
{
    QStringList out;
    for (const ELabDepartment d : list)
        out << wireString(d);
    return out;
}

QStringList shown(const LabDepartmentSettingsState &state)
{
    QStringList out;
    for (const DepartmentTile &tile : state.tiles())
        out << tile.label;
    return out;
}

} // namespace

// Each test builds its own state, while the session and its backend are shared by the whole run.
// Nothing may rely on requests or routes left behind by an earlier test.
class LabDepartmentSettingsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and, for data-driven ones, before each row,
    // so request counts start afresh for each row.
    void init() { m_session.newCase(); }

    // The record's list, duplicates collapsed, in its order; none gives an empty choice.
    void startsFromTheRecord_data()
    {
        // The list travels as JSON text rather than as a QStringList so that a row can tell null
        // from an empty array.
        QTest::addColumn<QByteArray>("departments");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("badge");
        QTest::newRow("none") << QByteArray("null") << QStringList() << "0/6 selected";
        QTest::newRow("empty") << QByteArray("[]") << QStringList() << "0/6 selected";
        // The first occurrence decides the place: NEUROLOGY, PATHOLOGY, NEUROLOGY becomes
        // NEUROLOGY, PATHOLOGY, and the badge counts two, not three.
        QTest::newRow("stored order, duplicates collapse")
            << QByteArray(R"(["NEUROLOGY","PATHOLOGY","NEUROLOGY"])") << QStringList{"NEUROLOGY", "PATHOLOGY"}
            << "2/6 selected";
    }
    void startsFromTheRecord()
    {
        QFETCH(QByteArray, departments);
        QFETCH(QStringList, selected);
        QFETCH(QString, badge);
        LabDepartmentSettingsState state;
        state.setLab(record(Json::parse(departments.toStdString())));
        QCOMPARE(wires(state.selectedDepartments()), selected);
        QCOMPARE(state.badgeText(), badge);
        // Collapsing a duplicate on load is not an edit: three stored entries against two chosen
        // ones must still leave the save bar hidden.
        QVERIFY(!state.hasChanges());
        QCOMPARE(state.selectAllText(), QStringLiteral("Select All"));
        // A later record changes nothing.
        state.setLab(record(Json::array({"RADIOLOGY"})));
        // Only the first setLab fills the choice. This holds for the null and empty rows too,
        // where the choice stays empty although RADIOLOGY has arrived, so an empty choice must not
        // be taken to mean that no record has been set.
        QCOMPARE(wires(state.selectedDepartments()), selected);
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("labels");
        const QStringList all{
            "Pathology", "Radiology", "Cardiology", "Neurology", "Pulmonology", "Gastroenterology"};
        QTest::newRow("empty") << "" << all;
        QTest::newRow("CARD") << "CARD" << QStringList{"Cardiology"};
        QTest::newRow("any case") << "cArD" << QStringList{"Cardiology"};
        // All six labels contain "ology", so a match inside the word keeps the full list, while
        // "mono" below fits only Pul-mono-logy.
        QTest::newRow("within") << "ology" << all;
        QTest::newRow("one of several") << "mono" << QStringList{"Pulmonology"};
        // The text is matched as typed. No label holds a space, so " card" finds nothing although
        // "card" would find Cardiology.
        QTest::newRow("leading space, untrimmed") << " card" << QStringList();
        QTest::newRow("no match") << "dental" << QStringList();
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, labels);
        LabDepartmentSettingsState state;
        state.setLab(record(Json::array({"PATHOLOGY", "RADIOLOGY"})));
        state.startSearch();
        QVERIFY(state.isSearching());
        state.setSearchText(text);
        QCOMPARE(shown(state), labels);
        QCOMPARE(state.showsEmpty(), labels.isEmpty());
        // The badge counts every choice, whatever the search shows.
        QCOMPARE(state.badgeText(), QStringLiteral("2/6 selected"));
        // Closing also clears the text, which is why all six tiles return even after a search such
        // as "dental" that showed none.
        state.closeSearch();
        QVERIFY(!state.isSearching());
        QCOMPARE(state.searchText(), QString());
        QCOMPARE(shown(state).size(), 6);
    }

    void selectAll()
    {
        LabDepartmentSettingsState state;
        state.setLab(record(Json::array({"NEUROLOGY"})));
        // The filter leaves a single tile visible, so a select-all that worked on the visible
        // tiles would add just CARDIOLOGY and fail the next comparison.
        state.setSearchText(QStringLiteral("card"));
        state.selectAll(); // on all six, whatever the search shows
        // The existing choice keeps its place and the missing five are appended in tile order, so
        // NEUROLOGY stays in front instead of moving to its fourth position.
        QCOMPARE(wires(state.selectedDepartments()),
            (QStringList{
                "NEUROLOGY", "PATHOLOGY", "RADIOLOGY", "CARDIOLOGY", "PULMONOLOGY", "GASTROENTEROLOGY"}));
        QVERIFY(state.allSelected());
        QCOMPARE(state.selectAllText(), QStringLiteral("Deselect All"));
        QCOMPARE(state.badgeText(), QStringLiteral("6/6 selected"));
        // With all six chosen the same call clears the choice, and the third call, starting from
        // none, fills it again. The search text is still set throughout.
        state.selectAll();
        QVERIFY(state.selectedDepartments().isEmpty());
        QCOMPARE(state.selectAllText(), QStringLiteral("Select All"));
        state.selectAll();
        QCOMPARE(state.selectedDepartments().size(), 6);
    }

    // The save bar shows while the chosen set differs from the record's, order aside.
    void saveBar_data()
    {
        QTest::addColumn<QByteArray>("departments");
        QTest::addColumn<QStringList>("toggles");
        QTest::addColumn<bool>("shows");
        QTest::newRow("none chosen, none stored") << QByteArray("null") << QStringList() << false;
        QTest::newRow("one added to none") << QByteArray("null") << QStringList{"RADIOLOGY"} << true;
        QTest::newRow("one removed") << QByteArray(R"(["PATHOLOGY","RADIOLOGY"])") << QStringList{"PATHOLOGY"}
                                     << true;
        // Two departments are stored and two are chosen, so comparing sizes alone would miss this
        // change. PATHOLOGY goes, NEUROLOGY comes, and the sets differ.
        QTest::newRow("a swap can be saved")
            << QByteArray(R"(["PATHOLOGY","RADIOLOGY"])") << QStringList{"PATHOLOGY", "NEUROLOGY"} << true;
        // Taking PATHOLOGY out and adding it again gives RADIOLOGY, PATHOLOGY. The order now
        // differs from the record but the set does not, so there is nothing to save.
        QTest::newRow("back to the stored set, in another order")
            << QByteArray(R"(["PATHOLOGY","RADIOLOGY"])") << QStringList{"PATHOLOGY", "PATHOLOGY"} << false;
        QTest::newRow("toggled twice")
            << QByteArray(R"(["PATHOLOGY"])") << QStringList{"CARDIOLOGY", "CARDIOLOGY"} << false;
    }
    void saveBar()
    {
        QFETCH(QByteArray, departments);
        QFETCH(QStringList, toggles);
        QFETCH(bool, shows);
        LabDepartmentSettingsState state;
        state.setLab(record(Json::parse(departments.toStdString())));
        for (const QString &wire : toggles)
            state.toggleDepartment(wire);
        QCOMPARE(state.hasChanges(), shows);
        QCOMPARE(state.saveText(), QStringLiteral("Save Changes"));
    }

    // The PUT carries the whole record, every key in the record's order, with the new list in the
    // order chosen; success shows the message.
    void saveSendsTheWholeRecord()
    {
        m_server.on("PUT", kUpdate)
            .reply(200, {{"success", true}, {"message", "Lab updated"}, {"data", labJson(nullptr)}});
        LabDepartmentSettingsState state;
        // messageShown carries the text first and the success flag second; both are read by
        // position below.
        QSignalSpy messages(&state, &SettingsPanelState::messageShown);
        state.setLabId(QStringLiteral("lab-7"));
        state.setLab(record(Json::array({"RADIOLOGY", "PATHOLOGY"})));
        // From RADIOLOGY, PATHOLOGY the three toggles append GASTROENTEROLOGY, remove PATHOLOGY
        // and append CARDIOLOGY, which leaves RADIOLOGY, GASTROENTEROLOGY, CARDIOLOGY in the body.
        state.toggleDepartment(QStringLiteral("GASTROENTEROLOGY"));
        state.toggleDepartment(QStringLiteral("PATHOLOGY"));
        state.toggleDepartment(QStringLiteral("CARDIOLOGY"));
        state.saveChanges();
        // busy() has to be true as soon as saveChanges() returns. Otherwise the wait on the next
        // line would pass at once, before the request had been answered.
        QVERIFY(state.busy());
        QTRY_VERIFY(!state.busy());
        QCOMPARE(m_server.requests().size(), 1);
        const Json sent = m_server.lastRequest().json();
        Json expected = labJson(Json::array({"RADIOLOGY", "GASTROENTEROLOGY", "CARDIOLOGY"}));
        // Both sides are dumped to text, so key order, explicit nulls and number formatting all
        // count, not just the departments.
        QCOMPARE(QByteArray::fromStdString(sent.dump()), QByteArray::fromStdString(expected.dump()));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Departments updated successfully"));
        QCOMPARE(messages.at(0).at(1).toBool(), true);
    }

    // Each failure shows its message and keeps the choice; the bar stays for another try.
    void failures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << "refused"
                                 << "Lab name is required";
        // A refusal with an empty message still emits one messageShown, with empty text and a
        // false flag; no default wording replaces it.
        QTest::newRow("refused without a message") << "silent"
                                                   << "";
        // For a 500 the body is not quoted: the server's "boom" must not reach the user, who gets
        // the general text instead.
        QTest::newRow("500") << "500"
                             << "Error posting data";
        QTest::newRow("not JSON") << "text"
                                  << "Error posting data";
        QTest::newRow("connection refused") << "closed"
                                            << "Error posting data";
    }
    void failures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        // The route is registered for each kind, though for "closed" the request goes to another
        // port and never reaches it. That address stands for a server that refuses the connection.
        FakeRoute &route = m_server.on("PUT", kUpdate);
        if (kind == u"refused")
            route.reply(200, {{"success", false}, {"message", "Lab name is required"}});
        else if (kind == u"silent")
            route.reply(200, {{"success", false}, {"message", ""}});
        else if (kind == u"500")
            route.reply(500, {{"success", false}, {"message", "boom"}});
        else if (kind == u"text")
            route.replyText(200, "<html>gateway</html>");
        else
            m_session.useBaseUrl(QStringLiteral("http://127.0.0.1:9"));
        LabDepartmentSettingsState state;
        QSignalSpy messages(&state, &SettingsPanelState::messageShown);
        state.setLabId(QStringLiteral("lab-7"));
        state.setLab(record(Json::array({"PATHOLOGY"})));
        state.toggleDepartment(QStringLiteral("NEUROLOGY"));
        state.saveChanges();
        QTRY_VERIFY(!state.busy());
        // The working address is put back before the comparisons because a failing QCOMPARE leaves
        // the function at once and would skip anything placed after it.
        m_session.useBaseUrl(m_server.baseUrl());
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), message);
        QCOMPARE(messages.at(0).at(1).toBool(), false);
        // The choice must be neither rolled back to PATHOLOGY nor cleared, so the user can press
        // save again without repeating the toggles.
        QCOMPARE(wires(state.selectedDepartments()), (QStringList{"PATHOLOGY", "NEUROLOGY"}));
        QVERIFY(state.hasChanges());
    }

private:
    using FakeRoute = test::FakeRoute;

    // Members are initialised in declaration order and m_server refers to an object owned by the
    // session, so m_session has to stay declared first.
    test::LoopbackSession m_session{kEndpoints};
    test::FakeBackend &m_server = m_session.server();
};

QTEST_MAIN(LabDepartmentSettingsTest)
#include "test_labdepartmentsettings.moc"
