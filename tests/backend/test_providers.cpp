// The provider container and the shared providers of the access descriptor and of the
// lab-order display configuration, against the loopback backend.

#include "backend/accessproviders.h"
#include "backend/laborderuiconfigprovider.h"

#include "awaittask.h"
#include "loopbacksession.h"
#include "messagecapture.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {
// The smallest item the reader accepts in these tests: it has no order and no entity. The "item
// without route" row shows that the route cannot be left out.
const Json kItem = {{"id", "labs"}, {"label", "Labs"}, {"route", "/labs"}};

// Wraps data as the backend does. A null data and a false success can be set independently,
// because the two providers under test treat them differently.
Json envelope(const Json &data, bool success = true)
{
    return {{"success", success}, {"message", "m"}, {"data", data}};
}
} // namespace

class TestProviders : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session;

private slots:
    // Qt Test calls init before each test function and each data row, so the exact request counts
    // below start from zero.
    void init() { m_session.clearServer(); }

    void containerBuildsOnceAndFindsByName()
    {
        int built = 0;
        // The factory counts its own runs by reference, so the test sees whether a second read
        // builds again.
        const Provider<StateHolder<int>> counter{"counter", [&built](ProviderContainer &) {
                                                     ++built;
                                                     return new StateHolder<int>(3);
                                                 }};
        ProviderContainer container;
        QSignalSpy added(&container, &ProviderContainer::holderAdded);
        // Looking a holder up by name does not create it; there is nothing to find until the first
        // read.
        QVERIFY(!container.holder("counter"));
        StateHolder<int> *holder = container.read(counter);
        // The second read returns the stored holder: the factory has run once and holderAdded was
        // emitted once.
        QCOMPARE(container.read(counter), holder);
        QCOMPARE(built, 1);
        QCOMPARE(container.holder("counter"), holder);
        QCOMPARE(added.size(), 1);
        QSignalSpy changed(holder, &StateSignals::changed);
        holder->setState(4);
        QCOMPARE(holder->state(), 4);
        QCOMPARE(changed.size(), 1);

        ProviderContainer::setInstance(&container);
        QCOMPARE(ProviderContainer::instance(), &container);
        // The container is a local variable, so the global pointer must be reset before it goes
        // out of scope or it would be left dangling. After that, instance() gives some other
        // container.
        ProviderContainer::setInstance(nullptr);
        QVERIFY(ProviderContainer::instance() != &container);
    }

    // `body` answers the user's descriptor; `user` and `context` say whether each provider
    // yields a descriptor.
    void descriptorValues_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("user");
        QTest::addColumn<bool>("context");
        // The body is stored as bytes, a type Qt Test can hold in a column without registration,
        // and parsed again in the test.
        const auto row = [](const char *name, int status, const Json &body, bool user, bool context) {
            QTest::newRow(name) << status << QByteArray::fromStdString(body.dump()) << user << context;
        };
        row("with items", 200, envelope({{"landingRoute", "/dashboard"}, {"navigation", {kItem}}}), true,
            true);
        // The two providers differ here: a landing route with no items is no descriptor for the
        // user, but it is one for a context such as LAB 4.
        row("landing route without items", 200,
            envelope({{"landingRoute", "/labs/4"}, {"navigation", Json::array()}}), false, true);
        // The items are valid, but success is false, so neither provider yields a descriptor.
        row("refused", 200, envelope({{"navigation", {kItem}}}, false), false, false);
        row("no data", 200, envelope(nullptr), false, false);
        // A single unreadable item discards the whole descriptor, not just that item.
        row("item without route", 200, envelope({{"navigation", {{{"id", "a"}, {"label", "A"}}}}}), false,
            false);
        row("server error", 500, {{"success", false}, {"message", "down"}}, false, false);
    }
    void descriptorValues()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, user);
        QFETCH(bool, context);
        // One registration answers both requests, since the context's request has the same path
        // and differs only in its query.
        m_session.server().on("GET", "/user/v1/access").reply(status, Json::parse(body.toStdString()));
        ProviderContainer container;
        const std::optional<AccessDescriptor> mine
            = test::await(container.read(accessDescriptorProvider)->future());
        QCOMPARE(mine.has_value(), user);
        // The context is a pair of entity and id, which the client sends as query parameters.
        const std::optional<AccessDescriptor> lab
            = test::await(container.read(accessContextProvider({"LAB", "4"}))->future());
        QCOMPARE(lab.has_value(), context);
        // The two providers do not share a load: each sends its own request, the context's last.
        QCOMPARE(m_session.server().requests().size(), 2);
        QCOMPARE(m_session.server().lastRequest().target(), "/user/v1/access?entity=LAB&entityId=4");
        // Holds for all rows, the 500 included: having no descriptor is a loaded value of this
        // holder, not an error, so a reader has to check the optional inside as well.
        QVERIFY(container.read(accessDescriptorProvider)->hasValue());
    }

    // Where an account's navigation starts: its first global item by order, else the first item
    // of its (first) entity by order, else the fixed dashboard.
    void firstEntryOfTheNavigation_data()
    {
        QTest::addColumn<QByteArray>("navigation");
        QTest::addColumn<QString>("route");
        // Builds an item from its route, order and entity id. A null id makes it global, with a
        // null entity too; otherwise the entity is LAB.
        const auto item = [](const char *route, int order, const Json &entity) {
            return Json{{"id", route}, {"label", route}, {"route", route}, {"order", order},
                {"entity", entity.is_null() ? Json() : Json("LAB")}, {"entityId", entity}};
        };
        const auto row = [](const char *name, const Json &navigation, const char *route) {
            QTest::newRow(name) << QByteArray::fromStdString(navigation.dump()) << QString::fromLatin1(route);
        };
        // The lab's item has the lowest order, 0, but global items take precedence. Between those,
        // "/dashboard" with 1 comes before "/labs" with 2.
        row("global first",
            {item("/labs/L1/orders", 0, "L1"), item("/labs", 2, nullptr), item("/dashboard", 1, nullptr)},
            "/dashboard");
        // With no global item, order decides within the entity: 0 wins over 1 although it is
        // listed second.
        row("an entity's only", {item("/labs/L1/orders", 1, "L1"), item("/labs/L1", 0, "L1")}, "/labs/L1");
        // L2 is the first entity because its item is listed first. The items of L1 are then out of
        // the running, whatever their order.
        row("the first entity's",
            {item("/labs/L2", 0, "L2"), item("/labs/L1/orders", 1, "L1"), item("/labs/L1", 0, "L1")},
            "/labs/L2");
        // On a tie the earlier item wins, so the choice has to keep the sequence of the list.
        row("equal orders keep theirs", {item("/labs/L1/tests", 0, "L1"), item("/labs/L1", 0, "L1")},
            "/labs/L1/tests");
        row("none", Json::array(), "/dashboard");
    }
    void firstEntryOfTheNavigation()
    {
        QFETCH(QByteArray, navigation);
        QFETCH(QString, route);
        const Json items = Json::parse(navigation.toStdString());
        // The empty case passes no descriptor at all, which is what the user's provider gives for
        // an account without items.
        const std::optional<AccessDescriptor> descriptor = items.empty()
            ? std::nullopt
            : std::optional(AccessDescriptor::fromJson({{"navigation", items}}));
        QCOMPARE(firstEntryRoute(descriptor), route);
    }

    void descriptorIsCachedUntilInvalidated()
    {
        m_session.server().on("GET", "/user/v1/access").reply(200, envelope({{"navigation", {kItem}}}));
        ProviderContainer container;
        AccessDescriptorHolder *holder = container.read(accessDescriptorProvider);
        // Reading the holder does not load anything; the first call of future() does.
        QCOMPARE(holder->status(), AsyncState::Status::Idle);
        // Two readers while the first load runs share one request.
        auto first = holder->future();
        auto second = holder->future();
        QVERIFY(holder->isLoading());
        // Every reader gets the whole descriptor, and the holder keeps it for the next one.
        const auto labels = [](const std::optional<AccessDescriptor> &descriptor) {
            QStringList list;
            // value_or returns a temporary, so it is kept in a named variable: looping straight
            // over its navigation could leave the loop with references into a destroyed object.
            const AccessDescriptor read = descriptor.value_or(AccessDescriptor());
            for (const NavItem &item : read->navigation)
                list << item->label;
            return list;
        };
        QCOMPARE(labels(test::await(std::move(first))), QStringList{"Labs"});
        QCOMPARE(labels(test::await(std::move(second))), QStringList{"Labs"});
        QCOMPARE(labels(test::await(holder->future())), QStringList{"Labs"});
        // value() has two layers: the outer one says whether a load has finished with a value, the
        // inner one whether there is a descriptor.
        QCOMPARE(labels(*holder->value()), QStringList{"Labs"});
        // Two readers during the load, one after it and a direct look at the value together cost
        // one request.
        QCOMPARE(m_session.server().requests().size(), 1);

        m_session.server().on("GET", "/user/v1/access").reply(200, envelope({{"navigation", Json::array()}}));
        // Changing the server's answer has no effect on a loaded holder. Only after invalidate()
        // does the next future() send a second request.
        holder->invalidate();
        QVERIFY(!test::await(holder->future()).has_value());
        QCOMPARE(m_session.server().requests().size(), 2);
    }

    void equalContextKeysShareOneRequest()
    {
        m_session.server().on("GET", "/user/v1/access").reply(200, envelope({{"navigation", Json::array()}}));
        ProviderContainer container;
        AccessDescriptorHolder *a = container.read(accessContextProvider({"LAB", "4"}));
        AccessDescriptorHolder *b = container.read(accessContextProvider({"LAB", "4"}));
        // Joined by a comma with the empty id left out, this key would read the same as the first,
        // "LAB,4". The two must still get separate holders.
        AccessDescriptorHolder *other = container.read(accessContextProvider({"LAB,4", ""}));
        QCOMPARE(a, b);
        QVERIFY(a != other);
        auto first = a->future();
        auto second = b->future();
        QVERIFY(test::await(std::move(first)).has_value());
        QVERIFY(test::await(std::move(second)).has_value());
        QCOMPARE(m_session.server().requests().size(), 1);
        QVERIFY(test::await(other->future()).has_value());
        // An empty id is left out of the query, and the comma inside the entity is escaped so that
        // it stays one value.
        QCOMPARE(m_session.server().lastRequest().target(), "/user/v1/access?entity=LAB%2C4");
    }

    void uiConfigLoadsFailsAndRefreshes()
    {
        m_session.server()
            .on("GET", "/order/ui-config/v1/LAB_ORDER")
            .replyFixture(200, "access/laborderuiconfig-envelope.json");
        ProviderContainer container;
        LabOrderUIConfigNotifier *notifier = container.read(labOrderUIConfigProvider);
        const LabOrderUIConfig config = test::await(notifier->future());
        QCOMPARE(config->stage->configs.size(), 5);
        QVERIFY(notifier->hasValue());

        // A body the reader refuses: the error state, and refresh keeps no stale value.
        Json broken = Json::parse(test::readFixture("access/laborderuiconfig-envelope.json").toStdString());
        // Removing one required field leaves data present but unreadable. The holder reports this
        // with the same "returned null data" text as for missing data.
        broken["data"].erase("workflow_type");
        m_session.server().on("GET", "/order/ui-config/v1/LAB_ORDER").reply(200, broken);
        // Created after the first load, so it counts only the changes caused by the refresh.
        QSignalSpy changed(notifier, &AsyncState::changed);
        // The effect is immediate: without waiting for the network, the holder is loading and the
        // old value is gone.
        notifier->refresh();
        QVERIFY(notifier->isLoading());
        QVERIFY(!notifier->value());
        // Waits for the load that refresh() started; its failure reaches the reader as an
        // exception.
        QVERIFY_THROWS_EXCEPTION(ProviderError, test::await(notifier->future()));
        QCOMPARE(notifier->status(), AsyncState::Status::Error);
        QCOMPARE(notifier->error(), "UI config response returned null data");
        // One change to loading and one to the error.
        QCOMPARE(changed.size(), 2);

        // A refused envelope that still carries a configuration gives it (success is not read).
        Json refused = Json::parse(test::readFixture("access/laborderuiconfig-envelope.json").toStdString());
        refused["success"] = false;
        m_session.server().on("GET", "/order/ui-config/v1/LAB_ORDER").reply(200, refused);
        // Prewarming loads anew from the error state left above and brings the holder back to a
        // value.
        test::await(prewarmLabOrderUIConfig(&container));
        QVERIFY(notifier->hasValue());

        m_session.server()
            .on("GET", "/order/ui-config/v1/LAB_ORDER")
            .reply(503, {{"success", false}, {"message", "x"}});
        // Has to exist before the call, since the failure is only logged.
        test::MessageCapture capture;
        // The holder has a value at this point, yet the new 503 is noticed, so prewarming fetches
        // again. It must not throw: a failed prewarm ends in a logged line and the holder's error
        // state.
        test::await(prewarmLabOrderUIConfig(&container));
        QVERIFY(capture.contains("[UIConfig] Failed to pre-warm: UI config response returned null data"));
        QCOMPARE(notifier->status(), AsyncState::Status::Error);
    }

    void newestLoadWins()
    {
        m_session.server()
            .on("GET", "/order/ui-config/v1/LAB_ORDER")
            .replyFixture(200, "access/laborderuiconfig-envelope.json");
        ProviderContainer container;
        LabOrderUIConfigNotifier *notifier = container.read(labOrderUIConfigProvider);
        notifier->refresh();
        m_session.server()
            .on("GET", "/order/ui-config/v1/LAB_ORDER")
            .reply(500, {{"success", false}, {"message", "x"}});
        // Starts a second load without waiting for the first, so the holder has to ignore what the
        // older one brings.
        notifier->refresh();
        QVERIFY_THROWS_EXCEPTION(ProviderError, test::await(notifier->future()));
        // The first answer, arriving after, does not overwrite the newest outcome.
        QTest::qWait(50);
        QCOMPARE(notifier->status(), AsyncState::Status::Error);
    }

    // A reader waiting on a load is let go with an error when the container goes first.
    void readerWaitingOnADisposedHolderEnds()
    {
        m_session.server()
            .on("GET", "/order/ui-config/v1/LAB_ORDER")
            .replyFixture(200, "access/laborderuiconfig-envelope.json");
        // Held by pointer so that the test can destroy the container while the load is still
        // running.
        auto container = std::make_unique<ProviderContainer>();
        LabOrderUIConfigNotifier *notifier = container->read(labOrderUIConfigProvider);
        notifier->refresh();
        // The event loop has not run since refresh(), so the answer cannot have been handled and
        // the reader is really waiting.
        auto reading = notifier->future();
        // Takes the holder with it: from here on notifier must not be used, only the reader's own
        // handle.
        container.reset();
        // The waiting reader must end with an error. Were it simply dropped, this await would have
        // nothing to finish it.
        QVERIFY_THROWS_EXCEPTION(ProviderError, test::await(std::move(reading)));
    }
};

QTEST_GUILESS_MAIN(TestProviders)
#include "test_providers.moc"
