// The capability store and service against the loopback backend: fetch, persist, restore, clear.

#include "backend/capabilities/capabilitiesclient.h"
#include "backend/capabilities/capabilityauth.h"
#include "backend/capabilities/capabilityservice.h"

#include "awaittask.h"
#include "loopbacksession.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {
// The tests read and write this settings key directly, so it has to match the key the service
// persists under. Were the two to differ, the comparisons of stored text would fail.
const QString kKey = QStringLiteral("halvo_capabilities");

// Opens a fresh QSettings for each read, so it sees what was written through other instances. A
// missing key reads as an empty string, so a removed key needs the separate contains() check.
QString stored()
{
    return QSettings().value(kKey).toString();
}
} // namespace

// One signed-in session serves all test functions. Before each function and each data row, init()
// empties the settings and the server, so a test sees only what it stored and routed itself.
class TestCapabilityStore : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session;

private slots:
    // Runs once, ahead of the first init(). The bearer token checked in loadPersistsAndPublishes
    // therefore has to survive the clearing that init() does.
    void initTestCase() { m_session.signIn("tok-9"); }
    void init()
    {
        // Capabilities persist across objects by design, so without this a row would start with
        // the lists left by the row before it.
        m_session.settings().clear();
        m_session.clearServer();
    }

    void loadPersistsAndPublishes()
    {
        // The number 5 among the strings is deliberate: it must come back as the text "5" in the
        // state, in the stored JSON and after a restore.
        m_session.server()
            .on("GET", "/user/v1/capabilities")
            .reply(200, {{"success", true}, {"message", "ok"}, {"data", {"PDR:P42:*", 5, "LAB:READ"}}});
        ProviderContainer container;
        CapabilityService *service = container.read(capabilityServiceProvider);
        auto *authorizer = container.read(capabilityAuthorizerProvider);
        // A second read of the provider has to give the same instance. Otherwise the spy and the
        // load below could watch a different service from the one the authorizer follows.
        QCOMPARE(container.read(capabilityServiceProvider), service);
        QVERIFY(service->state().isEmpty());
        // Connected before the load, so the count of 1 shows that capabilities and roles are
        // published together in a single change.
        QSignalSpy published(service, &CapabilityService::stateChanged);

        test::await(service->loadCapabilities({"LAB_ADMIN"}));
        QCOMPARE(published.size(), 1);
        QCOMPARE(service->capabilities(), QStringList({"PDR:P42:*", "5", "LAB:READ"}));
        // The authorizer is never told about the load; it has to pick the lists up from the
        // service through the container.
        QCOMPARE(authorizer->state().capabilities(), service->capabilities());
        // "LAB_ORDR:VIEW" is not literally in the served list, so hasCapability has to do more
        // than look for an equal string.
        QVERIFY(service->hasCapability("LAB_ORDR:VIEW"));
        // The persisted form is compared as text, which pins compact JSON, the order of the two
        // keys, and 5 stored as a string.
        QCOMPARE(stored(), R"({"capabilities":["PDR:P42:*","5","LAB:READ"],"roles":["LAB_ADMIN"]})");
        QCOMPARE(m_session.server().lastRequest().header("Authorization"), QByteArray("Bearer tok-9"));

        // A restart restores the same lists without asking the backend.
        m_session.server().clearRequests();
        // A new object holds nothing in memory, so whatever it reports after init() was read from
        // the settings.
        CapabilityAuth restored(nullptr);
        test::await(restored.init());
        QCOMPARE(restored.capabilities(), service->capabilities());
        QCOMPARE(restored.roles(), QStringList{"LAB_ADMIN"});
        QVERIFY(restored.hasCapability("LAB_ORDR:VIEW"));
        // Meaningful because the request made by the load was cleared just before the restore; one
        // fetch during init() would show up here.
        QVERIFY(m_session.server().requests().isEmpty());

        test::await(service->clear());
        // The count is cumulative: one change from the load and one from clear().
        QCOMPARE(published.size(), 2);
        QVERIFY(service->state().isEmpty());
        QVERIFY(authorizer->state().isEmpty());
        // Clearing removes the key altogether, unlike a failed fetch, which leaves a record with
        // an empty capability list.
        QVERIFY(!QSettings().contains(kKey));
        CapabilityAuth afterClear(nullptr);
        test::await(afterClear.init());
        QVERIFY(afterClear.capabilities().isEmpty());
    }

    // A failed request replaces what was held by an empty list, which is persisted too.
    void failedFetchStoresNothingGranted_data()
    {
        // The value selects the reply in the test body, while the row name is only a label.
        QTest::addColumn<QString>("failure");
        QTest::newRow("500") << "500";
        QTest::newRow("not JSON") << "text";
        QTest::newRow("dropped") << "drop";
        // "object" has no branch of its own and is handled by the final else, as would be any new
        // value added here without a branch.
        QTest::newRow("data not an array") << "object";
    }
    void failedFetchStoresNothingGranted()
    {
        QFETCH(QString, failure);
        m_session.server()
            .on("GET", "/user/v1/capabilities")
            .reply(200, {{"success", true}, {"data", {"LAB:READ"}}});
        CapabilityService service;
        // A successful load comes first so that there is a granted capability and a stored role to
        // replace. On an empty service the checks below would pass without showing any
        // replacement.
        test::await(service.loadCapabilities({"OLD"}));
        QVERIFY(service.hasCapability("LAB:READ"));

        // Registers the same method and path a second time; the new reply has to take over from
        // the successful one. The last variant below sends data as the object {"LAB:READ": true},
        // so the name is present but not as a list entry.
        test::FakeRoute &route = m_session.server().on("GET", "/user/v1/capabilities");
        if (failure == "500")
            route.reply(500, {{"success", false}, {"message", "boom"}});
        else if (failure == "text")
            route.replyText(200, "capabilities: none");
        else if (failure == "drop")
            route.drop();
        else
            route.reply(200, {{"success", true}, {"data", {{"LAB:READ", true}}}});
        // The roles come from the caller and not from the reply, so "R" replaces "OLD" in the
        // stored text even though the fetch failed.
        test::await(service.loadCapabilities({"R"}));
        QVERIFY(service.state().isEmpty());
        QVERIFY(!service.hasCapability("LAB:READ"));
        QCOMPARE(stored(), R"({"capabilities":[],"roles":["R"]})");
    }

    void restoresPersistedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QStringList>("roles");
        QTest::newRow("both") << R"({"capabilities":["A:B"],"roles":["R"]})" << QStringList{"A:B"}
                              << QStringList{"R"};
        // Restoring converts the number 7 to "7", just as a fetch does, and missing roles simply
        // mean none.
        QTest::newRow("without roles")
            << R"({"capabilities":["A:B", 7]})" << QStringList{"A:B", "7"} << QStringList{};
        // A null roles value is treated like a missing one, so the capabilities are kept.
        QTest::newRow("null roles") << R"({"capabilities":["A:B"],"roles":null})" << QStringList{"A:B"}
                                    << QStringList{};
        QTest::newRow("not JSON") << "capabilities=A:B" << QStringList{} << QStringList{};
        QTest::newRow("not an object") << R"(["A:B"])" << QStringList{} << QStringList{};
        // A roles value of the wrong type discards the whole record: "A:B" is valid here, yet
        // nothing is restored from it.
        QTest::newRow("roles not an array")
            << R"({"capabilities":["A:B"],"roles":"R"})" << QStringList{} << QStringList{};
        QTest::newRow("empty") << "" << QStringList{} << QStringList{};
    }
    void restoresPersistedText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, capabilities);
        QFETCH(QStringList, roles);
        // Has to be written before init(), which reads the text once into the service.
        QSettings().setValue(kKey, text);
        CapabilityService service;
        QSignalSpy published(&service, &CapabilityService::stateChanged);
        test::await(service.init());
        // One change is published whatever the text holds, so a listener hears that restoring has
        // finished even when nothing was restored.
        QCOMPARE(published.size(), 1);
        QCOMPARE(service.state().capabilities(), capabilities);
        QCOMPARE(service.auth().roles(), roles);
        // A damaged copy is read as empty and left in place.
        QCOMPARE(stored(), text);
    }

    void parsesBodies()
    {
        // A null body, a bare array and a string under "data" all give an empty list; none of them
        // throws.
        QCOMPARE(CapabilitiesClient::parseCapabilities(Json()), QStringList());
        QCOMPARE(CapabilitiesClient::parseCapabilities(Json::array({"A"})), QStringList());
        QCOMPARE(CapabilitiesClient::parseCapabilities({{"data", "A"}}), QStringList());
        // Scalars become their JSON text, so 1.5 turns into "1.5" and false into "false", and the
        // unrelated "meta" key does not matter.
        QCOMPARE(CapabilitiesClient::parseCapabilities({{"meta", 1}, {"data", {"A", 5, 1.5, false}}}),
            QStringList({"A", "5", "1.5", "false"}));
    }
};

QTEST_GUILESS_MAIN(TestCapabilityStore)
#include "test_capabilitystore.moc"
