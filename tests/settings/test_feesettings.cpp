// The Cart Value Fees and Distance Fees panels' states against the loopback backend: the load
// (sorted, standard texts), the cards updated in place while typing, the PUT bodies (every slab
// sorted with all its keys), the reload after a save, a broken table kept from the backend, and
// each failure keeping the edits and the count.

#include "backend/environment.h"
#include "settings/fees/labcartvaluefeesettingsstate.h"
#include "settings/fees/labdistancefeesettingsstate.h"

#include "loopbacksession.h"

#include <QSignalSpy>
#include <QtTest>

#include <nlohmann/json.hpp>

#include <memory>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// Drives both fee panels through shared test bodies: a Panel value carries what differs between
// them, and the body scripts the loopback server, builds the state, loads, acts, then compares
// cards, messages and recorded requests. Replies arrive asynchronously, so a body waits for
// contentArea() or busy() to settle before it checks results. One session and server serve the
// whole class, and the request counts rely on init() starting each row anew. The endpoint table
// joins a service path to a sub-path, so labDistanceFee becomes /order/v1/config/distance-fee, the
// path panel() expects.
const Json kEndpoints = {{"endpoints",
    {{"cartValueFee", {{"serviceEndpoint", "/order/v1/cart-value-fee"}, {"endpoints", Json::object()}}},
        {"orderConfig",
            {{"serviceEndpoint", "/order/v1/config"},
                {"endpoints", {{"labDistanceFee", "/distance-fee"}}}}}}}};

// One panel's world: its state, its paths and its slabs as the backend holds them.
struct Panel {
    // Picks the concrete state in make() and the expected texts in the tests: "cart" is the cart
    // value panel, and whatever else is given counts as distance.
    QString name;
    // The full request target, query included. The cart load adds ?serviceType=HOME_COLLECTION,
    // while its route is registered under putPath, without the query.
    QString getTarget;
    QString putPath;
    Json slabs;
    // Prefix of the message told when a reload fails; the exception text follows it.
    QString fetchFailed;

    // Returns the base type, so one test body can drive either panel. The lab id is set here,
    // before a load can run, because the request paths end in it: /lab-7.
    std::unique_ptr<SlabFeeSettingsState> make() const
    {
        std::unique_ptr<SlabFeeSettingsState> state;
        if (name == u"cart")
            state = std::make_unique<LabCartValueFeeSettingsState>();
        else
            state = std::make_unique<LabDistanceFeeSettingsState>();
        state->setLabId(QStringLiteral("lab-7"));
        return state;
    }
};

// Key order matters, since the PUT body is compared as text and ordered_json keeps the order of
// insertion. The amounts are doubles, so 999 is dumped as 999.0, while the priority stays an
// integer.
Json cartSlab(const char *id, const char *name, double from, double to, double fee, int priority, bool active)
{
    return {{"id", id}, {"labId", "lab-7"}, {"slabName", name}, {"fromAmount", from}, {"toAmount", to},
        {"fee", fee}, {"priority", priority}, {"active", active}, {"serviceType", "HOME_COLLECTION"}};
}

// The distance counterpart of cartSlab(): it has distance bounds and no serviceType key, so a body
// that carried one for this panel would fail the comparison.
Json distanceSlab(
    const char *id, const char *name, double from, double to, double fee, int priority, bool active)
{
    return {{"id", id}, {"labId", "lab-7"}, {"slabName", name}, {"fromDistance", from}, {"toDistance", to},
        {"fee", fee}, {"priority", priority}, {"active", active}};
}

// Fills Panel by position, so the values must follow the order of its fields. The slabs are listed
// second one first on purpose: a panel that kept the backend's order would fail loadsSorted().
Panel panel(const QString &name)
{
    if (name == u"cart")
        return {name, QStringLiteral("/order/v1/cart-value-fee/lab-7?serviceType=HOME_COLLECTION"),
            QStringLiteral("/order/v1/cart-value-fee/lab-7"),
            Json::array({cartSlab("cv-2", "Above 1000", 1000, 1999, 30, 2, false),
                cartSlab("cv-1", "Below 1000", 0, 999, 80, 1, true)}),
            QStringLiteral("Error fetching cart value fees: ")};
    return {name, QStringLiteral("/order/v1/config/distance-fee/lab-7"),
        QStringLiteral("/order/v1/config/distance-fee/lab-7"),
        Json::array({distanceSlab("ds-2", "Far", 5, 12.5, 60, 2, false),
            distanceSlab("ds-1", "Near", 0, 5, 20, 1, true)}),
        QStringLiteral("Error fetching distance fees: ")};
}

// Turns JSON into text for two uses: carrying slabs through a QString data column, and comparing
// bodies strictly, where key order and 2000.0 against 2000 both count.
QString dumped(const Json &json)
{
    return QString::fromStdString(json.dump());
}

} // namespace

class FeeSettingsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each data row, not just once per function, so every panel and
    // failure kind starts with a new case.
    void init() { m_session.newCase(); }

    void loadsSorted_data() { panels(); }
    void loadsSorted()
    {
        const Panel p = current();
        auto state = p.make();
        state->load();
        // Checked without waiting: load() must switch to Loading before it returns, ahead of the
        // reply.
        QCOMPARE(state->contentArea(), SlabFeeSettingsState::ContentArea::Loading);
        QTRY_COMPARE(state->contentArea(), SlabFeeSettingsState::ContentArea::Content);
        QCOMPARE(m_server.lastRequest().target(), p.getTarget);
        const QList<SlabCard> cards = state->cards()->cards();
        QCOMPARE(cards.size(), 2);
        QCOMPARE(cards.at(0).title, QStringLiteral("Slab 1"));
        QCOMPARE(
            cards.at(0).nameText, p.name == u"cart" ? QStringLiteral("Below 1000") : QStringLiteral("Near"));
        // The backend sends 0 and 12.5 as numbers; loaded values are shown with a decimal, as
        // "0.0" and "12.5". Typed text keeps its own form instead, as "75" does in the next test.
        QCOMPARE(cards.at(0).fromText, QStringLiteral("0.0"));
        QCOMPARE(cards.at(1).toText, p.name == u"cart" ? QStringLiteral("1999.0") : QStringLiteral("12.5"));
        QCOMPARE(cards.at(1).badgeText, QStringLiteral("Inactive"));
        QCOMPARE(cards.at(1).toggleText, QStringLiteral("Activate"));
        QVERIFY(cards.at(1).canRemove);
        QVERIFY(!cards.at(0).changed);
        QVERIFY(!state->hasChanges());
    }

    // A keystroke updates its card in place (the field keeps its focus), marks it changed and
    // counts; the cart-value panel says "Slab updated", the distance panel nothing.
    void typingUpdatesTheCardInPlace_data() { panels(); }
    void typingUpdatesTheCardInPlace()
    {
        const Panel p = current();
        auto state = p.make();
        QSignalSpy messages(state.get(), &SettingsPanelState::messageShown);
        state->load();
        QTRY_COMPARE(state->contentArea(), SlabFeeSettingsState::ContentArea::Content);
        // Both spies are made after the load has finished, so they count only what the edits below
        // do to the model.
        QSignalSpy resets(state->cards(), &QAbstractItemModel::modelReset);
        QSignalSpy updates(state->cards(), &QAbstractItemModel::dataChanged);
        // The trailing x is dropped, leaving "75". The single dataChanged and the absent reset
        // show that the row was updated and not rebuilt.
        state->editNumber(0, SlabField::Fee, QStringLiteral("75x"));
        QCOMPARE(resets.size(), 0);
        QCOMPARE(updates.size(), 1);
        QCOMPARE(state->cards()->cards().at(0).feeText, QStringLiteral("75"));
        QVERIFY(state->cards()->cards().at(0).changed);
        QCOMPARE(state->saveText(), QStringLiteral("Save Changes (1)"));
        if (p.name == u"cart") {
            QCOMPARE(messages.size(), 1);
            QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Slab updated"));
            QCOMPARE(messages.at(0).at(1).toBool(), true);
        } else {
            QCOMPARE(messages.size(), 0);
        }
        // A refused keystroke keeps the slab and says why.
        state->editNumber(0, SlabField::To, QString());
        QCOMPARE(messages.last().at(0).toString(), QStringLiteral("Invalid number format"));
        QCOMPARE(messages.last().at(1).toBool(), false);
        QCOMPARE(state->cards()->cards().at(0).toText, QString());
        // Adding rebuilds the cards.
        state->addSlab();
        QCOMPARE(resets.size(), 1);
        QCOMPARE(state->cards()->count(), 3);
        // The count is of slabs, not of edits: slab 0 was edited twice and counts once, and the
        // added slab makes two.
        QCOMPARE(state->saveText(), QStringLiteral("Save Changes (2)"));
    }

    // Every slab goes, sorted, with all its keys (an inactive one and a new one included); a
    // success empties the changes, tells the message and loads the table again.
    void saveSendsTheWholeTable_data() { panels(); }
    void saveSendsTheWholeTable()
    {
        const Panel p = current();
        // This route keeps answering with the two original slabs whatever is sent. That is why
        // three slabs go out in the PUT, but the reload ends with two cards.
        m_server.on("GET", p.putPath).reply(200, p.slabs);
        m_server.on("PUT", p.putPath)
            .reply(200, {{"success", true}, {"message", "Slabs saved"}, {"data", nullptr}});
        auto state = p.make();
        QSignalSpy messages(state.get(), &SettingsPanelState::messageShown);
        state->load();
        QTRY_COMPARE(state->contentArea(), SlabFeeSettingsState::ContentArea::Content);
        state->addSlab();
        state->saveChanges();
        // Busy must be set by the time saveChanges() returns; otherwise the wait on the next line
        // would pass at once, before the save had ended.
        QVERIFY(state->busy());
        QTRY_VERIFY(!state->busy());
        // The three requests are the first GET, the PUT and the reload's GET, in that order, which
        // the indexes below rely on.
        QTRY_COMPARE(m_server.requests().size(), 3); // the reload follows
        const QList<test::RecordedRequest> sent = m_server.requests();
        QCOMPARE(sent.at(1).method, QByteArray("PUT"));
        Json expected;
        if (p.name == u"cart") {
            // The added cart slab starts one above the last end, 1999 + 1 = 2000, and ends at
            // 2999, with its name made from those bounds and a fee of 50. Its id and labId go as
            // null, since the backend has not stored it yet.
            expected = {{"slabs",
                            {cartSlab("cv-1", "Below 1000", 0, 999, 80, 1, true),
                                cartSlab("cv-2", "Above 1000", 1000, 1999, 30, 2, false),
                                {{"id", nullptr}, {"labId", nullptr}, {"slabName", "₹2000-₹2999"},
                                    {"fromAmount", 2000.0}, {"toAmount", 2999.0}, {"fee", 50.0},
                                    {"priority", 3}, {"active", true}, {"serviceType", "HOME_COLLECTION"}}}},
                {"serviceType", "HOME_COLLECTION"}};
        } else {
            // Distance slabs share their bounds, so the added one starts exactly where the last
            // ends, at 12.5, and runs 5 further to 17.5. Its fee starts at 0 and its name comes
            // from its position.
            expected = {{"slabs",
                {distanceSlab("ds-1", "Near", 0, 5, 20, 1, true),
                    distanceSlab("ds-2", "Far", 5, 12.5, 60, 2, false),
                    {{"id", nullptr}, {"labId", nullptr}, {"slabName", "Slab 3"}, {"fromDistance", 12.5},
                        {"toDistance", 17.5}, {"fee", 0.0}, {"priority", 3}, {"active", true}}}}};
        }
        QCOMPARE(dumped(sent.at(1).json()), dumped(expected));
        QCOMPARE(sent.at(2).method, QByteArray("GET"));
        // Adding a slab tells nothing in either panel, so the only message is the backend's own
        // text from the PUT reply.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Slabs saved"));
        QCOMPARE(messages.at(0).at(1).toBool(), true);
        QVERIFY(!state->hasChanges());
        // The reload shows what the backend holds now.
        QTRY_COMPARE(state->contentArea(), SlabFeeSettingsState::ContentArea::Content);
        QCOMPARE(state->cards()->count(), 2);
    }

    // A table that is not one unbroken run is told and not sent.
    void brokenTableIsNotSent_data()
    {
        QTest::addColumn<QString>("panelName");
        // Slabs travel as JSON text, so the column can be a plain QString; the test parses them
        // back before serving them.
        QTest::addColumn<QString>("slabs");
        QTest::addColumn<QString>("message");
        // A single slab has no neighbour to leave a gap to, so only the rule about the start can
        // fail: it begins at 100, not 0.
        QTest::newRow("cart value from above 0")
            << "cart" << dumped(Json::array({cartSlab("a", "Only", 100, 999, 20, 1, true)}))
            << "Exception: First slab must start from 0";
        // A ends at 5 and B starts at 6. Distance bounds must meet exactly, so a step of one,
        // which is right between cart slabs, is a gap here.
        QTest::newRow("distance gap")
            << "distance"
            << dumped(Json::array(
                   {distanceSlab("a", "A", 0, 5, 20, 1, true), distanceSlab("b", "B", 6, 10, 20, 2, true)}))
            << "Exception: Gap between slabs: A ends at 5.0km but B starts at 6.0km";
    }
    void brokenTableIsNotSent()
    {
        QFETCH(QString, panelName);
        QFETCH(QString, slabs);
        QFETCH(QString, message);
        const Panel p = panel(panelName);
        m_server.on("GET", p.putPath).reply(200, Json::parse(slabs.toStdString()));
        auto state = p.make();
        QSignalSpy messages(state.get(), &SettingsPanelState::messageShown);
        QSignalSpy saving(state.get(), &SettingsPanelState::busyChanged);
        state->load();
        QTRY_COMPARE(state->contentArea(), SlabFeeSettingsState::ContentArea::Content);
        // The table is already broken, but without a change the save stops before the check, so
        // not even the error is told.
        state->saveChanges(); // nothing changed: nothing happens
        QCOMPARE(messages.size(), 0);
        // Toggling counts as a change and leaves the bounds alone, so the save now reaches the
        // check. Slab 0 becomes inactive and its range is still checked, as the expected messages
        // show.
        state->toggleActive(0);
        state->saveChanges();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), message);
        QCOMPARE(messages.at(0).at(1).toBool(), false);
        // No busyChanged at all: the table is checked before the save begins, so the panel does
        // not flicker into its busy state. The one recorded request is the load.
        QCOMPARE(saving.size(), 0);
        QCOMPARE(m_server.requests().size(), 1);
        QVERIFY(state->hasChanges());
    }

    // A failed fetch tells the failure and keeps the table, the edits and the count.
    void fetchFailures_data() { failures({"closed", "500", "text"}); }
    void fetchFailures()
    {
        QFETCH(QString, panelName);
        QFETCH(QString, kind);
        const Panel p = panel(panelName);
        m_server.on("GET", p.putPath).reply(200, p.slabs);
        auto state = p.make();
        QSignalSpy messages(state.get(), &SettingsPanelState::messageShown);
        state->load();
        QTRY_COMPARE(state->contentArea(), SlabFeeSettingsState::ContentArea::Content);
        // Slab 1 is the inactive one after sorting, so this edit turns its badge to "Active",
        // which is looked for again after the failed reload.
        state->toggleActive(1);
        script(m_server.on("GET", p.putPath), kind);
        state->load();
        QTRY_VERIFY(state->contentArea() != SlabFeeSettingsState::ContentArea::Loading);
        // Put back only once the load has ended, and ahead of the comparisons, because a failing
        // QCOMPARE returns at once and would skip it.
        m_session.useBaseUrl(m_server.baseUrl());
        QCOMPARE(messages.size(), 1);
        // A dead address, a 500 and a 200 whose body is not JSON all end in this same text; the
        // "boom" of the 500 body is not shown.
        QCOMPARE(messages.at(0).at(0).toString(),
            p.fetchFailed + QStringLiteral("Exception: Error fetching data"));
        QCOMPARE(messages.at(0).at(1).toBool(), false);
        QCOMPARE(state->contentArea(), SlabFeeSettingsState::ContentArea::Content);
        QCOMPARE(state->cards()->count(), 2);
        QCOMPARE(state->cards()->cards().at(1).badgeText, QStringLiteral("Active"));
        QCOMPARE(state->saveText(), QStringLiteral("Save Changes (1)"));
    }

    // A failed first load is the error view, not an empty table that a save would put in place
    // of the lab's slabs: no slab can be added until "Try again" loads them.
    void failedFirstLoadIsAnError()
    {
        const Panel p = panel("cart");
        m_server.on("GET", p.putPath).reply(500, {{"success", false}});
        auto state = p.make();
        state->load();
        QTRY_VERIFY(state->contentArea() != SlabFeeSettingsState::ContentArea::Loading);
        QCOMPARE(state->contentArea(), SlabFeeSettingsState::ContentArea::Error);
        // The error view gets the bare exception text, without the "Error fetching cart value
        // fees: " prefix that a failed reload puts in its message.
        QCOMPARE(state->loadError(), QStringLiteral("Exception: Error fetching data"));
        QVERIFY(!state->editable());
        // Called on the state directly, so the refusal is shown to lie in addSlab() itself and not
        // just in a hidden button.
        state->addSlab();
        QCOMPARE(state->cards()->count(), 0);
        QVERIFY(!state->hasChanges());
        // Registering the same method and path again replaces the 500 reply, so the second load
        // succeeds.
        m_server.on("GET", p.putPath).reply(200, p.slabs);
        state->load();
        QTRY_COMPARE(state->contentArea(), SlabFeeSettingsState::ContentArea::Content);
        QVERIFY(state->editable());
        QCOMPARE(state->cards()->count(), 2);
    }

    // A failed save tells its message; the edits and the count stay, nothing is reloaded.
    void saveFailures_data() { failures({"refused", "500", "closed", "throws"}); }
    void saveFailures()
    {
        QFETCH(QString, panelName);
        QFETCH(QString, kind);
        const Panel p = panel(panelName);
        m_server.on("GET", p.putPath).reply(200, p.slabs);
        auto state = p.make();
        QSignalSpy messages(state.get(), &SettingsPanelState::messageShown);
        state->load();
        QTRY_COMPARE(state->contentArea(), SlabFeeSettingsState::ContentArea::Content);
        state->editNumber(1, SlabField::Fee, QStringLiteral("99"));
        // The cart panel has just told "Slab updated" for the edit; clearing it leaves only the
        // save's message to count.
        messages.clear();
        script(m_server.on("PUT", p.putPath), kind);
        state->saveChanges();
        QTRY_VERIFY(!state->busy());
        m_session.useBaseUrl(m_server.baseUrl());
        // Only "refused", a 200 reply with success false, shows the backend's own message. The 500
        // reply also carries one, "boom", but gets the general text, as an unreachable backend
        // does.
        const QString expected = kind == u"refused" ? QStringLiteral("Slabs overlap on the server")
            : kind == u"throws"
            ? QStringLiteral("An error occurred: Exception: API_BASE_URL is not configured")
            : QStringLiteral("Error posting data");
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), expected);
        QCOMPARE(messages.at(0).at(1).toBool(), false);
        QCOMPARE(state->cards()->cards().at(1).feeText, QStringLiteral("99"));
        QCOMPARE(state->saveText(), QStringLiteral("Save Changes (1)"));
        QCOMPARE(state->contentArea(), SlabFeeSettingsState::ContentArea::Content);
        // The first request is the load, so mid(1) skips it. For "closed" and "throws" the save
        // never reaches this server, and the loop has nothing to check.
        for (const test::RecordedRequest &request : m_server.requests().mid(1))
            QCOMPARE(request.method, QByteArray("PUT"));
    }

private:
    using FakeRoute = test::FakeRoute;

    // Shared by the _data functions, which Qt Test calls to fill the rows before the test of the
    // same name. The column name must match the QFETCH in current().
    void panels()
    {
        QTest::addColumn<QString>("panelName");
        QTest::newRow("cart value") << "cart";
        QTest::newRow("distance") << "distance";
    }

    // Crosses both panels with the given kinds: three kinds make six rows, named like "cart 500".
    void failures(std::initializer_list<const char *> kinds)
    {
        QTest::addColumn<QString>("panelName");
        QTest::addColumn<QString>("kind");
        for (const char *name : {"cart", "distance"})
            for (const char *kind : kinds)
                QTest::newRow((std::string(name) + " " + kind).c_str()) << name << kind;
    }

    // The panel of the row, with its slabs served.
    Panel current()
    {
        QFETCH(QString, panelName);
        const Panel p = panel(panelName);
        m_server.on("GET", p.putPath).reply(200, p.slabs);
        return p;
    }

    // The route's failure of this kind; "closed" points the client elsewhere, "throws" leaves it
    // without a base address.
    void script(FakeRoute &route, const QString &kind)
    {
        if (kind == u"refused")
            route.reply(200, {{"success", false}, {"message", "Slabs overlap on the server"}});
        else if (kind == u"500")
            route.reply(500, {{"success", false}, {"message", "boom"}});
        else if (kind == u"text")
            route.replyText(200, "<html>gateway</html>");
        else if (kind == u"closed")
            m_session.useBaseUrl(QStringLiteral("http://127.0.0.1:9"));
        else
            Environment::reset(); // no base address: the client cannot be made
    }

    // Must stay declared ahead of m_server: members are initialised in order of declaration, and
    // the reference is taken from this session.
    test::LoopbackSession m_session{kEndpoints};
    test::FakeBackend &m_server = m_session.server();
};

QTEST_MAIN(FeeSettingsTest)
#include "test_feesettings.moc"
