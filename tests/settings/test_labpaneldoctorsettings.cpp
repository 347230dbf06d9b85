// The Panel Doctors panel's state against the loopback backend, with the root view's presenter for
// its dialog and the two delete confirmations: the search's pause and one-character rule, the
// empty texts, the save bodies, the confirmations, stale list answers dropped, and each failure
// keeping the list, the open dialog and the typed values.

#include "backend/environment.h"
#include "settings/labpaneldoctorsettingsstate.h"
#include "shell/feedback/widgetpresenterstate.h"

#include "loopbacksession.h"
#include "messagecapture.h"
#include "splashhold.h"
#include "viewtest.h"

#include <QSignalSpy>
#include <QtTest>

#include <nlohmann/json.hpp>

#include <memory>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// The service endpoint ends in a slash, while the expected paths below have single slashes and
// kCreate has none at its end. Every path check therefore also covers how the panel's requests
// join their parts.
const Json kEndpoints = {{"endpoints", {{"panelDoctor", {{"serviceEndpoint", "/lab/v1/panel-doctor/"}}}}}};

const QString kList = QStringLiteral("/lab/v1/panel-doctor/lab/lab-7");
const QString kSearch = QStringLiteral("/lab/v1/panel-doctor/search");
const QString kCreate = QStringLiteral("/lab/v1/panel-doctor");

// Builds one doctor as the backend sends it. The optional values default to JSON null with the key
// still present, which is a different case from the empty strings given to d3.
Json doctor(const char *id, const char *name, const Json &speciality = nullptr, const Json &address = nullptr)
{
    return {{"id", id}, {"labId", "lab-7"}, {"name", name}, {"speciality", speciality}, {"address", address},
        {"isActive", true}};
}

// Tests address these rows by index, so order matters: d1 has both optional values, d2 has nulls,
// d3 has empty strings. Adding or reordering doctors changes the expected names, counts and ids in
// nearly every test.
Json allDoctors()
{
    return Json::array({doctor("d1", "Dr. Asha Rao", "Pathologist", "12 MG Road"),
        doctor("d2", "Dr. Vikram Shah"), doctor("d3", "Dr. Meera Iyer", "", "")});
}

// The envelope for answers to writes. The list and search routes answer with a bare array instead,
// so a successful GET must not be wrapped in this.
Json ok(const Json &data, const char *message = "OK")
{
    return {{"success", true}, {"message", message}, {"data", data}};
}

// Json is ordered_json here, which keeps keys in the order they were written. Comparing two dumps
// therefore checks the order of the keys as well as their values.
QString dumped(const Json &json)
{
    return QString::fromStdString(json.dump());
}

// Reads cards(), the rows as shown, so a comparison covers both which doctors are listed and their
// order.
QStringList names(const LabPanelDoctorSettingsState &state)
{
    QStringList out;
    for (const PanelDoctorCard &card : state.cards())
        out << card.name;
    return out;
}

} // namespace

// Qt Test runs all the slots on one object, so the session, server and window are shared by the
// cases. init() starts each case afresh and cleanup() closes what a failed case left open.
class LabPanelDoctorSettingsTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session{kEndpoints};
    // A reference into m_session, so m_session has to stay declared above it: members are
    // initialised in declaration order.
    test::FakeBackend &m_server = m_session.server();
    test::ViewWindow m_view;

    WidgetPresenterState *presenter() { return WidgetPresenterState::forWindow(&m_view); }

    // A state after its first load of the three doctors.
    std::unique_ptr<LabPanelDoctorSettingsState> loaded()
    {
        // The route has to be there before start(), which sends the first load straight away.
        m_server.on("GET", kList).reply(200, allDoctors());
        auto state = std::make_unique<LabPanelDoctorSettingsState>();
        state->setLabId(QStringLiteral("lab-7"));
        state->setView(m_view.rootObject());
        state->start();
        // The QTRY macros leave with a plain return when they fail, which a function returning a
        // pointer does not allow. The void lambda takes that return, so after a failed load the
        // failure is recorded and the caller still gets a state.
        [&] {
            QTRY_COMPARE(state->doctors().size(), 3);
            QTRY_VERIFY(!state->isLoading());
        }();
        // Forgets the first load, so that the request counts in the tests start at zero.
        m_server.clearRequests();
        return state;
    }

    QList<test::RecordedRequest> sent(const QByteArray &method, const QString &path)
    {
        // Matches the path without its query: a search counts under kSearch whatever its labId and
        // keyword are. Tests that care about the query look at target() or rawQuery.
        QList<test::RecordedRequest> out;
        for (const test::RecordedRequest &r : m_server.requests())
            if (r.method == method && r.path == path)
                out << r;
        return out;
    }

    // The newest open popup other than `not`, once it is there.
    PresentationRequest *waitForPopup(PresentationRequest *not_ = nullptr)
    {
        // An answered popup can still be the last one in the list while it closes, so a test
        // waiting for the next popup passes the old one as not_. open() is tested first, so last()
        // is asked for only while a popup is open. The result is null after three seconds, hence
        // the QVERIFY at the callers.
        if (!QTest::qWaitFor(
                [&] {
                    return presenter()->open() && presenter()->requests()->requests().last() != not_;
                },
                3000))
            return nullptr;
        return presenter()->requests()->requests().last();
    }

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::holdSplash();
        // loadRoot() gives back a text that is empty on success. Comparing it, instead of testing
        // it for emptiness, prints that text when the load fails.
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
    }

    void init() { m_session.newCase(); }

    void cleanup()
    {
        // A failed check returns from its test at once and can leave a dialog or confirmation
        // open, which the next case would take for its own. The loop is limited to five rounds, so
        // a popup that refuses to close fails the check below instead of hanging the run.
        for (int i = 0; i < 5 && presenter()->open(); ++i) {
            presenter()->dismissTop();
            QTest::qWait(100);
        }
        QTRY_VERIFY(!presenter()->open());
        // The "throw" rows empty the environment with Environment::reset(). A check that fails
        // before such a test restores the address would otherwise break the cases after it.
        m_session.useBaseUrl(m_server.baseUrl());
    }

    void firstLoad()
    {
        m_server.on("GET", kList).reply(200, allDoctors());
        LabPanelDoctorSettingsState state;
        state.setLabId(QStringLiteral("lab-7"));
        state.start();
        // No event loop has run since start(), so this shows that the loading state is set within
        // the call and not when the answer arrives.
        QVERIFY(state.isLoading());
        QTRY_VERIFY(!state.isLoading());
        QCOMPARE(names(state), (QStringList{"Dr. Asha Rao", "Dr. Vikram Shah", "Dr. Meera Iyer"}));
        const QList<PanelDoctorCard> cards = state.cards();
        QCOMPARE(cards.at(0).speciality, QStringLiteral("Pathologist"));
        QCOMPARE(cards.at(0).address, QStringLiteral("12 MG Road"));
        // d2's speciality is null in the answer; the card shows it as an empty text.
        QCOMPARE(cards.at(1).speciality, QString());
        // The card's row is its index in the list, the number that the edit and delete calls take.
        QCOMPARE(cards.at(2).row, 2);
        QCOMPARE(state.contentArea(), ScreenState::ContentArea::Content);
    }

    // One character loads everything; a pause of 500 ms after the last keystroke searches once,
    // for the final text; an emptied field loads everything again.
    void searchWaitsForThePause()
    {
        auto state = loaded();
        m_server.on("GET", kSearch).reply(200, Json::array({allDoctors().at(2)}));
        // One character goes through the same pause as a longer text. The timer is running and
        // nothing has been sent yet; when it fires, the full list is asked for and not the search.
        state->searchEdited(QStringLiteral("D"));
        QCOMPARE(state->searchQuery(), QStringLiteral("D"));
        QVERIFY(state->searchDebounce().isActive());
        QCOMPARE(state->searchDebounce().interval(), 500);
        QCOMPARE(m_server.requests().size(), 0);
        QTRY_COMPARE(sent("GET", kList).size(), 1);
        QCOMPARE(sent("GET", kSearch).size(), 0);

        m_server.clearRequests();
        // Each edit starts the pause again, so three quick edits end in one request, for "Dr M".
        state->searchEdited(QStringLiteral("Dr"));
        state->searchEdited(QStringLiteral("Dr "));
        state->searchEdited(QStringLiteral("Dr M"));
        QTRY_COMPARE(names(*state), QStringList{"Dr. Meera Iyer"});
        // Once the timer has stopped no further request is pending, so the count of one below is
        // final.
        QTRY_VERIFY(!state->searchDebounce().isActive());
        QCOMPARE(m_server.requests().size(), 1);
        // The space in the keyword is sent as %20, and labId comes before keyword.
        QCOMPARE(m_server.lastRequest().target(),
            QStringLiteral("/lab/v1/panel-doctor/search?labId=lab-7&keyword=Dr%20M"));

        m_server.clearRequests();
        state->searchEdited(QString());
        QTRY_COMPARE(names(*state).size(), 3);
        QCOMPARE(sent("GET", kList).size(), 1);
        QCOMPARE(m_server.requests().size(), 1);
    }

    // The clear button loads at once; the pending search then loads again when it fires.
    void clearSearch()
    {
        auto state = loaded();
        // This edit starts the timer, and clearSearch() leaves it running. The two list loads
        // expected below are the one made by clearSearch() and the one made when the timer fires.
        // By then the text is empty, so "Asha" is not searched for.
        state->searchEdited(QStringLiteral("Asha"));
        state->clearSearch();
        QCOMPARE(state->searchQuery(), QString());
        QTRY_COMPARE(sent("GET", kList).size(), 2);
        QCOMPARE(sent("GET", kSearch).size(), 0);
    }

    void emptyTexts()
    {
        m_server.on("GET", kList).reply(200, Json::array());
        m_server.on("GET", kSearch).reply(200, Json::array());
        LabPanelDoctorSettingsState state;
        state.setLabId(QStringLiteral("lab-7"));
        state.start();
        QTRY_VERIFY(!state.isLoading());
        QCOMPARE(state.contentArea(), ScreenState::ContentArea::Empty);
        QCOMPARE(state.emptyTitle(), QStringLiteral("No panel doctors added yet"));
        QCOMPARE(state.emptyHint(), QStringLiteral("Click \"Add Doctor\" to add your first panel doctor"));
        // The texts follow the search box at once: no event loop runs between this edit and the
        // checks, so no answer can have caused the change. The title quotes the text as typed,
        // with its trailing space.
        state.searchEdited(QStringLiteral("Dr X "));
        QCOMPARE(state.emptyTitle(), QStringLiteral("No doctors found matching \"Dr X \""));
        QCOMPARE(state.emptyHint(), QString());
    }

    // The values trimmed, empty optional keys left out, "id" last when editing.
    void saveBodies_data()
    {
        // A row of -1 opens the dialog for a new doctor; 0 or more edits the doctor at that index.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("speciality");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("message");
        // The speciality of three blanks is empty once trimmed, so its key is missing from the
        // body just like that of the empty address.
        QTest::newRow("add, name only")
            << -1 << "  Dr. Neha Gupta "
            << "   "
            << ""
            << "POST" << kCreate << dumped({{"labId", "lab-7"}, {"name", "Dr. Neha Gupta"}})
            << "Doctor added to panel successfully";
        // Trimming touches the ends only: the line break inside the address is kept.
        QTest::newRow("add, all trimmed")
            << -1 << "Dr. Neha Gupta"
            << " Dermatologist "
            << " 4 Park Street\nKolkata "
            << "POST" << kCreate
            << dumped({{"labId", "lab-7"}, {"name", "Dr. Neha Gupta"}, {"speciality", "Dermatologist"},
                   {"address", "4 Park Street\nKolkata"}})
            << "Doctor added to panel successfully";
        // The dialog opens with "Pathologist", and the row empties it. The cleared value is left
        // out of the body instead of being sent as null or as an empty string.
        QTest::newRow("edit, speciality cleared")
            << 0 << "Dr. Asha Rao"
            << ""
            << "12 MG Road"
            << "PUT"
            << "/lab/v1/panel-doctor/d1"
            << dumped({{"labId", "lab-7"}, {"name", "Dr. Asha Rao"}, {"address", "12 MG Road"}, {"id", "d1"}})
            << "Doctor updated successfully";
    }
    void saveBodies()
    {
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(QString, speciality);
        QFETCH(QString, address);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, body);
        QFETCH(QString, message);
        auto state = loaded();
        QSignalSpy messages(state.get(), &SettingsPanelState::messageShown);
        // The answer holds another doctor and the message "OK". The test expects neither to show
        // up: the message told is the panel's own text, and the list comes from a new load.
        m_server.on(method.toLatin1(), path).reply(200, ok(doctor("d9", "Saved")));
        state->showAddEditDialog(row);
        PresentationRequest *dialog = waitForPopup();
        QVERIFY(dialog);
        QCOMPARE(state->isEditingDoctor(), row >= 0);
        if (row >= 0) {
            // Editing fills the inputs from the chosen doctor before anything is typed; adding
            // starts with them empty.
            QCOMPARE(state->nameText(), QStringLiteral("Dr. Asha Rao"));
            QCOMPARE(state->specialityText(), QStringLiteral("Pathologist"));
        } else {
            QCOMPARE(state->nameText(), QString());
        }
        state->setNameText(name);
        state->setSpecialityText(speciality);
        state->setAddressText(address);
        state->saveDoctor();
        // busy() is true as soon as saveDoctor() returns, before any answer can have been handled.
        QVERIFY(state->busy());
        QTRY_VERIFY(!presenter()->open());
        QTRY_VERIFY(!state->busy());
        const QList<test::RecordedRequest> saves = sent(method.toLatin1(), path);
        QCOMPARE(saves.size(), 1);
        QCOMPARE(dumped(saves.at(0).json()), body);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), message);
        QVERIFY(messages.at(0).at(1).toBool());
        // The inputs emptied, and the full list loaded again.
        QCOMPARE(state->nameText(), QString());
        QCOMPARE(state->addressText(), QString());
        QTRY_COMPARE(sent("GET", kList).size(), 1);
    }

    // A name of blanks is refused and the dialog stays open.
    void nameIsRequired()
    {
        auto state = loaded();
        QSignalSpy messages(state.get(), &SettingsPanelState::messageShown);
        state->showAddEditDialog(-1);
        PresentationRequest *dialog = waitForPopup();
        QVERIFY(dialog);
        state->setNameText(QStringLiteral("   "));
        state->setSpecialityText(QStringLiteral("ENT"));
        state->saveDoctor();
        // Checked without waiting, since the refusal is told within saveDoctor() itself and no
        // request is made.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Doctor name is required"));
        QCOMPARE(messages.at(0).at(1).toBool(), false);
        QVERIFY(!state->busy());
        QVERIFY(!dialog->closing());
        QCOMPARE(m_server.requests().size(), 0);
        QCOMPARE(state->specialityText(), QStringLiteral("ENT"));
    }

    // A refusal is HTTP 200 with success false, and its message is shown as the backend wrote it.
    // Error statuses give one fixed text, 401 the same as 500. A thrown error is shown behind
    // "Error saving doctor: ".
    void saveFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << "refused"
                                 << "A doctor of that name exists";
        QTest::newRow("500") << "500"
                             << "Error posting data";
        QTest::newRow("401") << "401"
                             << "Error posting data";
        QTest::newRow("a throw") << "throw"
                                 << "Error saving doctor: Exception: API_BASE_URL is not configured";
        QTest::newRow("editing one without an id") << "no id"
                                                   << "Error saving doctor: Exception: Doctor has no id";
    }
    void saveFailures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        Json doctors = allDoctors();
        // Row 1, the doctor edited below, loses its id here. The list still loads with three rows,
        // and the failure appears only on saving.
        if (kind == u"no id")
            doctors[1].erase("id");
        m_server.on("GET", kList).reply(200, doctors);
        LabPanelDoctorSettingsState state;
        state.setLabId(QStringLiteral("lab-7"));
        state.start();
        QTRY_COMPARE(state.doctors().size(), 3);
        m_server.clearRequests();
        QSignalSpy messages(&state, &SettingsPanelState::messageShown);
        test::FakeRoute &route = m_server.on("PUT", QStringLiteral("/lab/v1/panel-doctor/d2"));
        // The error statuses carry a body that says success, so only the status can make the save
        // fail. The environment is reset after the list has loaded, so that only the save meets
        // the missing base URL.
        if (kind == u"refused")
            route.reply(200, {{"success", false}, {"message", message.toStdString()}, {"data", nullptr}});
        else if (kind == u"500" || kind == u"401")
            route.reply(kind.toInt(), ok(doctor("d2", "x")));
        else if (kind == u"throw")
            Environment::reset();
        state.setView(m_view.rootObject());
        state.showAddEditDialog(1);
        PresentationRequest *dialog = waitForPopup();
        QVERIFY(dialog);
        state.setNameText(QStringLiteral("Dr. Vikram Shah Jr"));
        state.setAddressText(QStringLiteral("5 Hill Road"));
        state.saveDoctor();
        QTRY_VERIFY(!state.busy());
        // The dialog stays open with what was typed.
        QVERIFY(!dialog->closing());
        QVERIFY(!dialog->answered());
        QVERIFY(presenter()->open());
        QCOMPARE(state.addressText(), QStringLiteral("5 Hill Road"));
        // Restored before the remaining checks, since one that fails leaves the function here.
        m_session.useBaseUrl(m_server.baseUrl());
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), message);
        QCOMPARE(messages.at(0).at(1).toBool(), false);
        // The typed "Jr" is in the input only. The list keeps the loaded name, and no reload is
        // made after a failed save.
        QCOMPARE(names(state), (QStringList{"Dr. Asha Rao", "Dr. Vikram Shah", "Dr. Meera Iyer"}));
        QCOMPARE(state.nameText(), QStringLiteral("Dr. Vikram Shah Jr"));
        QCOMPARE(sent("GET", kList).size(), 0);
        // Closed before the panel goes.
        dialog->answer(false);
        // The state is a local of this function, so the dialog has to finish closing while the
        // state still exists.
        QTRY_VERIFY(!presenter()->open());
    }

    // "Cancel" in either confirmation sends nothing; "Delete" then "Delete Permanently" deletes
    // for good and loads the list again.
    void deleteNeedsTwoConfirmations()
    {
        auto state = loaded();
        QSignalSpy messages(state.get(), &SettingsPanelState::messageShown);
        m_server.on("DELETE", QStringLiteral("/lab/v1/panel-doctor/hard/d2")).reply(200, ok({{"id", "d2"}}));

        state->showDeleteConfirmation(1);
        PresentationRequest *first = waitForPopup();
        QVERIFY(first);
        QCOMPARE(first->contentProperties().value("message").toString(),
            QStringLiteral("Delete Dr. Vikram Shah from panel?"));
        QCOMPARE(first->contentProperties().value("confirmText").toString(), QStringLiteral("Delete"));
        // The answer false is what "Cancel" gives in the first confirmation.
        first->answer(false);
        QTRY_VERIFY(!presenter()->open());

        state->showDeleteConfirmation(1);
        first = waitForPopup(first);
        QVERIFY(first);
        first->answer(true);
        PresentationRequest *second = waitForPopup(first);
        QVERIFY(second);
        QCOMPARE(second->contentProperties().value("message").toString(),
            QStringLiteral("Permanently delete Dr. Vikram Shah? This action cannot be undone."));
        QCOMPARE(second->contentProperties().value("confirmText").toString(),
            QStringLiteral("Delete Permanently"));
        // The second confirmation is dismissed without an answer, which has to count as a no just
        // like "Cancel".
        second->dismiss();
        QTRY_VERIFY(!presenter()->open());
        // Leaves time for a request sent by mistake to arrive; without the wait the count of zero
        // would prove little.
        QTest::qWait(50);
        QCOMPARE(m_server.requests().size(), 0);

        state->showDeleteConfirmation(1);
        first = waitForPopup(second);
        QVERIFY(first);
        first->answer(true);
        second = waitForPopup(first);
        QVERIFY(second);
        second->answer(true);
        QTRY_COMPARE(messages.size(), 1);
        QTRY_VERIFY(!state->busy());
        QCOMPARE(sent("DELETE", QStringLiteral("/lab/v1/panel-doctor/hard/d2")).size(), 1);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Doctor permanently deleted"));
        QTRY_COMPARE(sent("GET", kList).size(), 1);
    }

    // After an update or a delete the list is loaded for the search in the box, so that it
    // still matches it; without a search (or with one character) the whole list comes back.
    void reloadKeepsTheSearch_data()
    {
        // A search of one character belongs to the full list, so the "M" row expects kList after
        // the write although the box is not empty.
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("reload"); // the path asked after the write
        QTest::newRow("update during a search") << "update"
                                                << "Meera" << kSearch;
        QTest::newRow("delete during a search") << "delete"
                                                << "Meera" << kSearch;
        QTest::newRow("delete with one character") << "delete"
                                                   << "M" << kList;
    }
    void reloadKeepsTheSearch()
    {
        QFETCH(QString, write);
        QFETCH(QString, search);
        QFETCH(QString, reload);
        auto state = loaded();
        m_server.on("GET", kSearch).reply(200, Json::array({allDoctors().at(2)}));
        state->searchEdited(search);
        QTRY_VERIFY(!state->searchDebounce().isActive());
        // In the one-character row the list has three names before and after this load, so the
        // request count is what shows that the pause has ended and the load was sent.
        QTRY_COMPARE(m_server.requests().size(), 1);
        QTRY_COMPARE(names(*state).size(), search.size() > 1 ? 1 : 3);
        m_server.on("PUT", QStringLiteral("/lab/v1/panel-doctor/d3")).reply(200, ok(doctor("d3", "Saved")));
        m_server.on("DELETE", QStringLiteral("/lab/v1/panel-doctor/hard/d3")).reply(200, ok({{"id", "d3"}}));
        // The row counts within the list as shown. During the search for "Meera" she is the one
        // row, 0; with the single character "M" the full list is shown and she is at 2.
        const int row = search.size() > 1 ? 0 : 2; // Dr. Meera Iyer
        m_server.clearRequests();
        if (write == u"update") {
            state->showAddEditDialog(row);
            QVERIFY(waitForPopup());
            // The inputs were filled from the doctor, so saving without typing passes the name
            // check and sends a PUT.
            state->saveDoctor();
        } else {
            state->showDeleteConfirmation(row);
            PresentationRequest *first = waitForPopup();
            QVERIFY(first);
            first->answer(true);
            PresentationRequest *second = waitForPopup(first);
            QVERIFY(second);
            second->answer(true);
        }
        // Two requests in all: the write, then the reload. The reload comes last, which is why
        // lastRequest() below is the one to look at.
        QTRY_COMPARE(m_server.requests().size(), 2);
        QCOMPARE(m_server.lastRequest().path, reload);
        // The keyword is the last part of the query. Comparing it unencoded works because "Meera"
        // has plain letters only.
        if (reload == kSearch)
            QVERIFY(m_server.lastRequest().rawQuery.endsWith(QStringLiteral("keyword=") + search));
        QTRY_VERIFY(!state->busy());
        QCOMPARE(state->searchQuery(), search);
        QTRY_COMPARE(names(*state).size(), search.size() > 1 ? 1 : 3);
    }

    // The same three kinds of failure as for saving. A failed status on a delete also gives the
    // text "Error posting data".
    void deleteFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << "refused"
                                 << "Doctor has referrals";
        QTest::newRow("500") << "500"
                             << "Error posting data";
        QTest::newRow("a throw") << "throw"
                                 << "Error deleting doctor: Exception: API_BASE_URL is not configured";
    }
    void deleteFailures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        auto state = loaded();
        QSignalSpy messages(state.get(), &SettingsPanelState::messageShown);
        test::FakeRoute &route = m_server.on("DELETE", QStringLiteral("/lab/v1/panel-doctor/hard/d1"));
        if (kind == u"refused")
            route.reply(200, {{"success", false}, {"message", message.toStdString()}, {"data", nullptr}});
        else
            route.reply(500, ok(nullptr));
        state->showDeleteConfirmation(0);
        PresentationRequest *first = waitForPopup();
        QVERIFY(first);
        first->answer(true);
        PresentationRequest *second = waitForPopup(first);
        QVERIFY(second);
        // Reset only once the second confirmation is open, so the list load and both popups run
        // with a working environment and the delete alone fails.
        if (kind == u"throw")
            Environment::reset();
        second->answer(true);
        QTRY_COMPARE(messages.size(), 1);
        QTRY_VERIFY(!state->busy());
        m_session.useBaseUrl(m_server.baseUrl());
        QCOMPARE(messages.at(0).at(0).toString(), message);
        QCOMPARE(messages.at(0).at(1).toBool(), false);
        QCOMPARE(names(*state).size(), 3);
        // A failed delete does not load the list again; the three rows are those already held.
        QCOMPARE(sent("GET", kList).size(), 0);
    }

    // Failed loads and searches tell their failure and keep the list.
    void listFailures()
    {
        auto state = loaded();
        QSignalSpy messages(state.get(), &SettingsPanelState::messageShown);
        m_server.on("GET", kList).reply(500, ok(nullptr));
        // Status 200 with a body that is not JSON. It has to end in the same "Error fetching data"
        // as the 500 above.
        m_server.on("GET", kSearch).replyText(200, "<html>gateway</html>");
        state->fetchPanelDoctors();
        QTRY_VERIFY(!state->isLoading());
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(),
            QStringLiteral("Error fetching panel doctors: Exception: Error fetching data"));
        QCOMPARE(names(*state).size(), 3);

        // Created after the failed load, so the captured log line can only come from the search
        // below. searchDoctors() is called directly, which skips the pause.
        test::MessageCapture capture;
        state->searchDoctors(QStringLiteral("Ra"));
        QTRY_COMPARE(messages.size(), 2);
        QCOMPARE(messages.at(1).at(0).toString(),
            QStringLiteral("Error searching doctors: Exception: Error fetching data"));
        QVERIFY(capture.contains(QStringLiteral("Search error: Exception: Error fetching data")));
        QCOMPARE(names(*state).size(), 3);
    }

    // An answer that a later load, search or edit of the search text has overtaken is dropped.
    void staleAnswersAreDropped()
    {
        auto state = loaded();
        // The answer is held back for 400 ms, so that clearSearch() and its full load can finish
        // first. Waiting for the request before clearing makes sure the search is really under
        // way.
        m_server.on("GET", kSearch).delay(400).reply(200, Json::array({allDoctors().at(0)}));
        state->searchEdited(QStringLiteral("As"));
        QTRY_COMPARE(sent("GET", kSearch).size(), 1);
        state->clearSearch();
        // One load here, not two as in clearSearch() above: the timer has already fired for "As",
        // so nothing is pending when the text is cleared.
        QTRY_COMPARE(sent("GET", kList).size(), 1);
        QTRY_VERIFY(!state->isLoading());
        // The search's late answer does not replace the full list.
        QTest::qWait(600);
        QCOMPARE(names(*state).size(), 3);

        // A slow full load overtaken by a search.
        m_server.clearRequests();
        m_server.on("GET", kList).delay(400).reply(200, allDoctors());
        m_server.on("GET", kSearch).reply(200, Json::array({allDoctors().at(1)}));
        // The load is answered after about 400 ms and the search is sent after the pause of 500
        // ms. The edit of the text already overtakes the load, and the list has to settle on the
        // search's one row.
        state->fetchPanelDoctors();
        state->searchEdited(QStringLiteral("Vi"));
        QTRY_COMPARE(names(*state), QStringList{"Dr. Vikram Shah"});
        QTRY_VERIFY(!state->isLoading());
        QCOMPARE(names(*state), QStringList{"Dr. Vikram Shah"});
    }
};

// Provides main() with a QApplication or its smaller kin, as the linked Qt modules allow. The
// class with Q_OBJECT lives in this .cpp, so its moc output is included below.
QTEST_MAIN(LabPanelDoctorSettingsTest)
#include "test_labpaneldoctorsettings.moc"
