// The single test page's state against the loopback backend: the first load and its tabs, the
// selection after a reload, failed loads (first and later), the sample analytics after their
// wait, the capabilities, and switching and saving a mapping with their failures.

#include "catalogue/labtestformstate.h"
#include "catalogue/singletestscreenstate.h"

#include "backend/capabilities/capabilityservice.h"
#include "backend/environment.h"
#include "shell/feedback/presentationrequest.h"

#include "loopbacksession.h"

#include <QSignalSpy>
#include <QtTest>

using namespace halvo;
using test::FakeRoute;
using test::RecordedRequest;
using Json = nlohmann::ordered_json;

namespace {

// Checks the page's state object without a window, against a loopback server that records the
// requests. init() gives each case a fresh session, a mapped test in m_test and a GET route that
// answers from it. A case usually changes m_test or a route, acts on the state, waits until
// loading is over and then compares the state, the messages and the recorded requests. The thrown
// cases clear the environment so that no request can be built, and set the base URL again once the
// action has ended.
const Json kEndpoints = {{"endpoints",
    {{"catalog",
        {{"serviceEndpoint", "/catalog/v1"},
            {"endpoints",
                {{"getLabTest", "/lab-test"}, {"toggleMapping", "/lab-test/map/toggle"},
                    {"mapLabTest", "/lab-test/map"}}}}}}}};

// The names in braces each stand for one path segment, so an identifier containing a slash matches
// only when it is sent encoded: t/1 arrives as t%2F1.
const QString kGet = QStringLiteral("/catalog/v1/lab-test/{lab}/{test}");
const QString kToggle = QStringLiteral("/catalog/v1/lab-test/map/toggle/{lab}/{test}");
const QString kMap = QStringLiteral("/catalog/v1/lab-test/map");

// A test as the server sends it. The slash in its id is there to show that paths are encoded. It
// has a faq but no parameters, so the page gets five tabs, and its effective price of 350 is what
// the header shows until a save changes it.
Json mappedTest(bool active = true)
{
    // In these initialisers a list of pairs becomes an object and other lists become arrays. The
    // additional braces around the question make faq an array with one object, and the lone
    // LAB_VISIT an array with one string.
    return {{"id", "t/1"}, {"name", "CT Scan Chest"}, {"iconFamily", "Lucide"}, {"iconName", "scan-line"},
        {"serviceTypes", {"LAB_VISIT"}}, {"overview", "Thin slices"},
        {"faq", {{{"question", "Q"}, {"answer", "A"}}}},
        {"mapping",
            {{"id", "m9"}, {"active", active}, {"reportingTimeInHours", 24},
                {"pricing", {{"LAB_VISIT", {{"basePrice", 400}, {"effectivePrice", 350}}}}}}}};
}

Json ok(const Json &data, const std::string &message = "OK")
{
    return {{"success", true}, {"message", message}, {"data", data}};
}

// The authorizer lives in the application-wide container, so the rights outlast the case that set
// them; init() puts both back.
void setCapabilities(const QStringList &capabilities)
{
    ProviderContainer::instance()
        ->read(capabilityAuthorizerProvider)
        ->setState(CapabilityAuthorizer(capabilities));
}

QStringList tabLabels(const SingleTestScreenState &state)
{
    QStringList out;
    for (const TestTab &tab : state.tabs())
        out.append(tab.label);
    return out;
}

} // namespace

class SingleTestScreenTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again for each data row. The new session
    // comes first, then the route and the rights are set up on it.
    void init()
    {
        m_session.newCase();
        m_test = mappedTest();
        // The answer is built when the request arrives, not here. A case can therefore change
        // m_test after its first load, and the next reload will see the change.
        m_server.on("GET", kGet).replyWith([this](const RecordedRequest &, FakeRoute &route) {
            route.reply(200, ok(m_test));
        });
        setCapabilities({"FACILITY:VIEW", "FACILITY:UPDATE"});
    }

    // The first load: the test's path, the tabs, the reveal, and the analytics taken after their
    // wait without a request.
    void firstLoad()
    {
        SingleTestScreenState state;
        // Both identifiers need encoding: the space in the lab becomes %20 and the slash in the
        // test %2F.
        state.setLabId(QStringLiteral("lab 1"));
        state.setTestId(QStringLiteral("t/1"));
        state.load();
        // Checked straight after load(), before the event loop has run: the loading state must be
        // set synchronously, not when the request goes out.
        QCOMPARE(state.contentArea(), SingleTestScreenState::ContentArea::Loading);
        QVERIFY(state.analyticsLoading());
        QVERIFY(!state.analyticsTab().available);
        waitIdle(state);
        // The display configuration loads on its own; the page asks for the test once.
        const QList<RecordedRequest> calls = catalogueRequests();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.at(0).path, QStringLiteral("/catalog/v1/lab-test/lab%201/t%2F1"));
        // Counts requests of every kind, not just the catalogue's, so that the comparison at the
        // end shows the analytics caused none at all.
        const qsizetype afterLoad = m_server.requests().size();
        QCOMPARE(state.contentArea(), SingleTestScreenState::ContentArea::Content);
        QVERIFY(state.revealed());
        QCOMPARE(tabLabels(state), (QStringList{"Mapping", "Overview", "Analytics", "Details", "FAQs"}));
        QCOMPARE(state.header().title, QStringLiteral("CT Scan Chest"));
        QTRY_VERIFY(!state.analyticsLoading());
        const AnalyticsTabModel analytics = state.analyticsTab();
        QVERIFY(analytics.available);
        QCOMPARE(analytics.metrics.at(0).value<TestFact>().value, QStringLiteral("1245"));
        QCOMPARE(m_server.requests().size(), afterLoad);
    }

    void noTestId()
    {
        SingleTestScreenState state;
        state.setLabId(QStringLiteral("lab_1"));
        state.load();
        QCOMPARE(state.contentArea(), SingleTestScreenState::ContentArea::Empty);
        QVERIFY(!state.analyticsLoading());
        // Gives a request sent by mistake time to arrive; counting at once would find zero either
        // way.
        QTest::qWait(50);
        QCOMPARE(catalogueRequests().size(), 0);
    }

    // A reload after a success brings the selection back to "Mapping" with the new tab list.
    void reloadSelectsMapping()
    {
        SingleTestScreenState state;
        load(state);
        // Index 4 is "FAQs", the last of five tabs. Removing the faq leaves four, so the old index
        // would point past the end of the new list.
        state.setCurrentTab(4);
        QCOMPARE(state.currentTab(), 4);
        m_test.erase("faq");
        state.reload();
        // The analytics start their wait again with the reload, although they had no part in the
        // failed or successful request.
        QVERIFY(state.analyticsLoading());
        waitIdle(state);
        QCOMPARE(state.currentTab(), 0);
        QCOMPARE(tabLabels(state), (QStringList{"Mapping", "Overview", "Analytics", "Details"}));
        // Out of range selections are ignored.
        state.setCurrentTab(9);
        QCOMPARE(state.currentTab(), 0);
    }

    // A failed load shows no message: on the first, "Test not found" when the server has no such
    // test and otherwise the error view with its retry; on a reload, the test and the selection
    // held before.
    void failedLoad_data()
    {
        using Area = SingleTestScreenState::ContentArea;
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Area>("firstArea");
        QTest::newRow("refused envelope") << "refused" << Area::Error;
        QTest::newRow("403") << "403" << Area::Error;
        QTest::newRow("404") << "404" << Area::Empty;
        QTest::newRow("500") << "500" << Area::Error;
        QTest::newRow("not JSON") << "text" << Area::Error;
        QTest::newRow("success false") << "false" << Area::Error;
        QTest::newRow("success without a test") << "no data" << Area::Error;
        QTest::newRow("thrown") << "throw" << Area::Error;
    }
    void failedLoad()
    {
        QFETCH(QString, kind);
        QFETCH(SingleTestScreenState::ContentArea, firstArea);
        // Each kind of failure is tried twice: on a state that has loaded nothing yet, and on one
        // that already holds the test.
        for (const bool first : {true, false}) {
            // The second pass needs a good first load, so the route is set back to a success
            // before the failure is installed.
            m_server.on("GET", kGet).reply(200, ok(mappedTest()));
            SingleTestScreenState state;
            QSignalSpy messages(&state, &SingleTestScreenState::messageShown);
            state.setLabId(QStringLiteral("lab_1"));
            state.setTestId(QStringLiteral("t/1"));
            if (!first) {
                state.load();
                waitIdle(state);
                // A tab other than the first, so that keeping the selection can be told from a
                // reset to 0.
                state.setCurrentTab(2);
            }
            FakeRoute &route = m_server.on("GET", kGet);
            // The "500" and "false" answers carry a complete test on purpose: the load must be
            // judged by the status and the success flag, not by whether data is present. The 500
            // even says success, so there the status alone has to decide.
            if (kind == u"refused")
                route.reply(200, {{"success", false}, {"message", "No access to this lab"}});
            else if (kind == u"403")
                route.reply(403, {{"success", false}, {"message", "Forbidden"}});
            else if (kind == u"404")
                route.reply(404, {{"success", false}, {"message", "Lab test not found"}});
            else if (kind == u"no data")
                route.reply(200, {{"success", true}, {"message", "OK"}});
            else if (kind == u"500")
                route.reply(500, {{"success", true}, {"message", "boom"}, {"data", mappedTest()}});
            else if (kind == u"text")
                route.replyText(200, "<html>gateway</html>");
            else if (kind == u"false")
                route.reply(200, {{"success", false}, {"message", "Test not found"}, {"data", mappedTest()}});
            else
                Environment::reset();
            // The second pass repeats only the fetch, on the state that already has its content.
            if (first)
                state.load();
            else
                state._fetchTestDetails();
            waitIdle(state);
            // Needed after the thrown kind, which cleared the address, and before the retry below.
            // It waits for the load to end, as an earlier call could let the request through after
            // all.
            m_session.useBaseUrl(m_server.baseUrl());
            QCOMPARE(messages.size(), 0);
            // For a 404 the first pass ends in Empty with no tabs and index 0; the second stays in
            // Content with five tabs and index 2.
            QCOMPARE(state.contentArea(), first ? firstArea : SingleTestScreenState::ContentArea::Content);
            QCOMPARE(state.currentTab(), first ? 0 : 2);
            QCOMPARE(state.tabs().size(), first ? 0 : 5);
            // The retry after a failed first load has to clear the error and bring the content.
            if (first) {
                m_server.on("GET", kGet).reply(200, ok(mappedTest()));
                state.reload();
                waitIdle(state);
                QCOMPARE(state.contentArea(), SingleTestScreenState::ContentArea::Content);
                QVERIFY(!state.hasError());
            }
        }
    }

    // Without "FACILITY:UPDATE" no switch, "Edit", "Add Mapping" or header edit action.
    void capabilities_data()
    {
        QTest::addColumn<bool>("update");
        QTest::addColumn<bool>("mapped");
        QTest::newRow("update, mapped") << true << true;
        QTest::newRow("update, unmapped") << true << false;
        QTest::newRow("view only, mapped") << false << true;
        QTest::newRow("view only, unmapped") << false << false;
    }
    void capabilities()
    {
        QFETCH(bool, update);
        QFETCH(bool, mapped);
        setCapabilities(
            update ? QStringList{"FACILITY:VIEW", "FACILITY:UPDATE"} : QStringList{"FACILITY:VIEW"});
        // Has to happen before the load, since the route answers from m_test.
        if (!mapped)
            m_test.erase("mapping");
        SingleTestScreenState state;
        QSignalSpy changes(&state, &SingleTestScreenState::contentChanged);
        load(state);
        QCOMPARE(state.mappingTab().canUpdate, update);
        QCOMPARE(state.mappingTab().mapped, mapped);
        // The header's edit action needs both the right and a mapping; of the four rows only
        // "update, mapped" shows it.
        QCOMPARE(state.header().showsEdit, update && mapped);
        QCOMPARE(state.capability(), QStringLiteral("FACILITY:VIEW"));
        // A change of rights redraws the controls.
        changes.clear();
        // For the rows that already had the update right this sets the same rights again, so a
        // change signal is demanded only of the view-only rows.
        setCapabilities({"FACILITY:VIEW", "FACILITY:UPDATE"});
        if (!update)
            QVERIFY(changes.size() > 0);
        QVERIFY(state.mappingTab().canUpdate);
    }

    // The switch: the test's identifier in the path, an empty object as body; success shows the
    // message and reloads, a failure shows it and keeps the test; nothing without a mapping.
    void toggle_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("success");
        QTest::newRow("done") << "ok"
                              << "Mapping deactivated" << true;
        QTest::newRow("refused") << "refused"
                                 << "Mapping not found" << false;
        QTest::newRow("thrown") << "throw"
                                << "An error occurred: Exception: API_BASE_URL is not configured" << false;
    }
    void toggle()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(bool, success);
        m_server.on("PUT", kToggle).replyWith([&](const RecordedRequest &, FakeRoute &route) {
            // The stored test changes before the answer goes out, so the reload that follows a
            // success already reads the mapping as inactive.
            if (kind == u"ok")
                m_test["mapping"]["active"] = false;
            route.reply(200, {{"success", success}, {"message", message.toStdString()}});
        });
        SingleTestScreenState state;
        QSignalSpy messages(&state, &SingleTestScreenState::messageShown);
        load(state);
        // Drops the GET of the first load, so that index 0 below is the PUT and the counts cover
        // the switch alone.
        m_server.clearRequests();
        if (kind == u"throw")
            Environment::reset();
        // Starts as the opposite of the expected result, so the comparison fails if the coroutine
        // does not assign it.
        bool result = !success;
        run([&]() -> QCoro::Task<> {
            result = co_await SingleTestScreenState::toggle(&state);
        });
        m_session.useBaseUrl(m_server.baseUrl());
        // After a success a reload may still be running; its answer decides the active flag
        // compared below.
        waitIdle(state);
        QCOMPARE(result, success);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0), (QVariantList{message, QVariant::fromValue(ViewState::kindOf(success))}));
        if (kind != u"throw") {
            QCOMPARE(catalogueRequests().at(0).method, QByteArray("PUT"));
            QCOMPARE(catalogueRequests().at(0).path,
                QStringLiteral("/catalog/v1/lab-test/map/toggle/lab_1/t%2F1"));
            QCOMPARE(catalogueRequests().at(0).json(), Json::object());
        }
        // A success makes two requests, the PUT and the reload's GET. A refusal makes only the
        // PUT, and the thrown case none.
        QCOMPARE(catalogueRequests().size(), success ? 2 : (kind == u"throw" ? 0 : 1));
        QCOMPARE(state.mappingTab().active, !success);
    }

    void toggleWithoutMapping()
    {
        m_test.erase("mapping");
        SingleTestScreenState state;
        load(state);
        m_server.clearRequests();
        state.toggleMapping();
        // Leaves time for an unwanted PUT to arrive before the requests are counted.
        QTest::qWait(50);
        QCOMPARE(catalogueRequests().size(), 0);
    }

    // The form opened from the page: the row built from the test, the current mapping; a saved
    // mapping closes the dialog and reloads; a refused one keeps the dialog, its input and the test.
    void saveMapping_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("message");
        QTest::newRow("saved") << 200 << true << "Mapping updated successfully";
        QTest::newRow("refused") << 200 << false << "Reporting time is required";
        QTest::newRow("thrown") << 0 << false
                                << "An error occurred: Exception: API_BASE_URL is not configured";
    }
    void saveMapping()
    {
        QFETCH(int, status);
        QFETCH(bool, saved);
        QFETCH(QString, message);
        // On a success the posted pricing becomes the stored one, so the price seen after the
        // reload is what the form really sent. The thrown row has status 0, which is not used as
        // an answer because its request does not leave.
        m_server.on("POST", kMap).replyWith([&](const RecordedRequest &request, FakeRoute &route) {
            if (saved)
                m_test["mapping"]["pricing"] = request.json().at("pricing");
            route.reply(status, {{"success", saved}, {"message", message.toStdString()}});
        });
        SingleTestScreenState state;
        QSignalSpy messages(&state, &SingleTestScreenState::messageShown);
        load(state);
        PresentationRequest *request = PresentationRequest::ownView(QStringLiteral("LabTestForm"));
        // The setup gets the dialog through a shared QPointer, which turns null by itself if the
        // request is deleted, so no dangling pointer is left behind.
        auto dialog = std::make_shared<QPointer<PresentationRequest>>(request);
        const std::optional<LabTestFormSetup> setup = state.formSetup(dialog);
        QVERIFY(setup);
        QCOMPARE(setup->test->id, QStringLiteral("t/1"));
        // The answer names neither field: the first comes out as false, the second stays unset.
        QCOMPARE(setup->test->availableSeparately, std::optional<bool>(false));
        QVERIFY(!setup->test->workflowType);
        QCOMPARE(setup->labId, QStringLiteral("lab_1"));
        QVERIFY(setup->mapping == (*state.test())->mapping);
        LabTestFormState form;
        form.setup(*setup);
        // Changes only the offer. 300 differs from the loaded 350, so the header tells a saved
        // price from a kept one.
        form.updatePricing(QStringLiteral("LAB_VISIT"), QStringLiteral("offerPrice"), QStringLiteral("300"));
        m_server.clearRequests();
        if (status == 0)
            Environment::reset();
        form.submitForm();
        // Two waits are needed, one for the form's own save and then, below, one for the reload
        // that a saved mapping starts on the page.
        QTRY_VERIFY(!form.busy());
        m_session.useBaseUrl(m_server.baseUrl());
        waitIdle(state);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0), (QVariantList{message, QVariant::fromValue(ViewState::kindOf(saved))}));
        // The dialog is asked to close only after a success; a refusal or a thrown error leaves it
        // open for another try.
        QCOMPARE(request->closing(), saved);
        // The same count as for the switch: POST and GET when saved, the POST alone when refused,
        // nothing when thrown.
        QCOMPARE(catalogueRequests().size(), saved ? 2 : (status == 0 ? 0 : 1));
        if (status != 0)
            QCOMPARE(catalogueRequests().at(0).json().at("testId"), "t/1");
        // The header's pill follows a saved price; a refusal keeps the test and the form's input.
        const QString price = state.header().pills.at(0).value<LabTestServiceTag>().price;
        QCOMPARE(price, saved ? QStringLiteral("₹300") : QStringLiteral("₹350"));
        // Holds in all three rows: the form keeps the typed offer whether or not it was saved.
        QCOMPARE(form.serviceCards().at(0).offerText, QStringLiteral("300"));
        // The request was created for this case, which also disposes of it; state and form are no
        // longer used by then.
        delete request;
    }

private:
    // Brings a state to loaded content with the identifiers that the expected paths use, lab_1 and
    // t/1. The cases that need a loaded page start here.
    void load(SingleTestScreenState &state)
    {
        state.setLabId(QStringLiteral("lab_1"));
        state.setTestId(QStringLiteral("t/1"));
        state.load();
        waitIdle(state);
        QCOMPARE(state.contentArea(), SingleTestScreenState::ContentArea::Content);
    }
    // Keeps the event loop running while it polls; the answers arrive through that loop, so a
    // plain check would see the state still loading.
    void waitIdle(SingleTestScreenState &state) { QTRY_VERIFY(!state.loading()); }
    // Leaves out requests outside the catalogue, such as the display configuration, which loads on
    // its own and would upset the counts. The order of arrival is kept.
    QList<RecordedRequest> catalogueRequests() const
    {
        QList<RecordedRequest> out;
        for (const RecordedRequest &request : m_server.requests())
            if (request.path.startsWith(u"/catalog/"))
                out.append(request);
        return out;
    }
    // Runs a coroutine to its end from an ordinary test function. A QCoro task starts when it is
    // called and goes on after its Task object is dropped, so the result can be ignored and done
    // tells when it has finished. The coroutine works on body and done by reference, which is why
    // this function waits here instead of returning.
    template <class F> void run(F body)
    {
        bool done = false;
        auto task = [&]() -> QCoro::Task<> {
            co_await body();
            done = true;
        };
        task();
        QTRY_VERIFY(done);
    }

    // Has to be declared before m_server, which is a reference to the server this session holds;
    // members are initialised in the order of declaration.
    test::LoopbackSession m_session{kEndpoints};
    test::FakeBackend &m_server = m_session.server();
    // What the GET route currently returns. It is the server's side of the story: cases and route
    // handlers change it, and a state sees the change only after loading again.
    Json m_test;
};

QTEST_MAIN(SingleTestScreenTest)
#include "test_singletestscreen.moc"
