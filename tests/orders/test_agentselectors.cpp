// The two agent selectors side by side: per kind its view, list path, title, empty and failure
// texts; "Retry" keeps a choice through the spinner and a second failure.

#include "orders/sheets/agentselectorstate.h"
#include "orders/sheets/phlebotomistselectorstate.h"
#include "orders/sheets/technicianselectorstate.h"

#include "ordertestworld.h"

#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// A request path is the service endpoint, the entry and the lab id joined: "/user",
// "/v1/users/phlebotomists" and "/lab_3f9a" give the path in the first row below.
Json endpoints()
{
    return {{"endpoints",
        {{"user",
            {{"serviceEndpoint", "/user"},
                {"endpoints",
                    {{"getPhlebotomists", "/v1/users/phlebotomists"},
                        {"getTechnicians", "/v1/users/technicians"}}}}}}}};
}

// Returns the base type, so one test body can run both kinds through the same interface.
std::unique_ptr<AgentSelectorState> selectorOf(bool technicians)
{
    if (technicians)
        return std::make_unique<TechnicianSelectorState>();
    return std::make_unique<PhlebotomistSelectorState>();
}

} // namespace

// The session and its server are shared by both rows; the OrderWorld made in each run resets them.
class AgentSelectorsTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session{endpoints()};

private slots:
    void kinds_data()
    {
        QTest::addColumn<bool>("technicians");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("empty");
        QTest::addColumn<QString>("failure");
        QTest::newRow("phlebotomists") << false << "PhlebotomistSelector"
                                       << "/user/v1/users/phlebotomists/lab_3f9a"
                                       << "Select Phlebotomist"
                                       << "No phlebotomists available"
                                       << "Failed to load phlebotomists";
        QTest::newRow("technicians") << true << "TechnicianSelector"
                                     << "/user/v1/users/technicians/lab_3f9a"
                                     << "Select Technician"
                                     << "No technicians available"
                                     << "Failed to load technicians";
    }
    void kinds()
    {
        QFETCH(bool, technicians);
        QFETCH(QString, view);
        QFETCH(QString, path);
        QFETCH(QString, title);
        QFETCH(QString, empty);
        QFETCH(QString, failure);
        QCOMPARE(AgentSelectorState::viewOf(technicians ? AgentSelectorState::Kind::Technician
                                                        : AgentSelectorState::Kind::Phlebotomist),
            view);

        // Declared before the selector, so it is destroyed after it and the container stays
        // installed for the selector's whole life.
        test::OrderWorld world(m_session);
        // Empty list: its text and no assign button.
        m_session.server().on("GET", path).reply(200, Json::array());
        auto state = selectorOf(technicians);
        state->setLabId(QStringLiteral("lab_3f9a"));
        // Loading is already true before any fetch, so the empty text cannot flash up before the
        // first answer.
        QVERIFY(state->loading() && state->error().isEmpty() && !state->hasChoice());
        QCOMPARE(state->title(), title);
        QCOMPARE(state->emptyText(), empty);
        state->startFetch();
        // The answer arrives through the event loop, which QTRY_VERIFY keeps running until the
        // condition holds or its time is up.
        QTRY_VERIFY(!state->loading());
        QVERIFY(state->showsEmpty());
        QVERIFY(state->assignText().isEmpty());

        // A list, a choice, then a failed "Retry" and a good one: the choice stays throughout.
        m_session.server()
            .on("GET", path)
            .reply(200,
                Json{{{"label", "Sunil Naik"}, {"value", "usr_22"}},
                    {{"label", "Lata Joshi"}, {"value", "usr_32"}}});
        // The same call serves as the first load and as "Retry".
        state->startFetch();
        QTRY_VERIFY(state->showsList());
        // Picks by row index: 1 is Lata Joshi, whose label goes into the button's text.
        state->choose(1);
        QCOMPARE(state->assignText(), QStringLiteral("Assign Lata Joshi"));
        m_session.server().on("GET", path).reply(500, Json{{"error", "boom"}});
        state->startFetch();
        // Checked before the event loop runs again, so startFetch itself must switch loading on,
        // and it must leave the choice alone while doing so.
        QVERIFY(state->loading());
        QCOMPARE(state->assignText(), QStringLiteral("Assign Lata Joshi"));
        QTRY_VERIFY(!state->loading());
        QCOMPARE(state->error(), failure);
        // A failure shows neither the old list nor the empty text, so it cannot be taken for a lab
        // without agents.
        QVERIFY(!state->showsList() && !state->showsEmpty());
        QVERIFY(state->hasChoice());
        // The same value returns with another label and at index 0 instead of 1, which separates
        // matching by value from matching by label or position.
        m_session.server().on("GET", path).reply(200, Json{{{"label", "Lata J."}, {"value", "usr_32"}}});
        state->startFetch();
        QTRY_VERIFY(state->showsList());
        // The choice is the option as it was picked, so it keeps the old label although the new
        // list says "Lata J.".
        QCOMPARE(state->choice()->label, QStringLiteral("Lata Joshi"));
        // The row is marked because its value "usr_32" equals that of the choice.
        QVERIFY(state->rows().at(0).chosen);
    }
};

QTEST_MAIN(AgentSelectorsTest)
#include "test_agentselectors.moc"
