// The lab settings page's state against the loopback backend: the cards, the layout boundary,
// the lab's loading and its silent failures, what the dialog is opened with, and the reload
// after a dialog closed with true only.

#include "settings/labrecord.h"
#include "settings/labsettingsscreenstate.h"

#include "loopbacksession.h"
#include "messagecapture.h"

#include <QSignalSpy>
#include <QtTest>

#include <nlohmann/json.hpp>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// The lab table nests a service prefix and a call path, and the lab id follows them: "/lab/v1"
// plus "/get" plus "/lab-7" gives the path in kGetLab. A change to either part here has to be made
// there too, or the scripted replies no longer match the request.
const Json kEndpoints
    = {{"endpoints", {{"lab", {{"serviceEndpoint", "/lab/v1"}, {"endpoints", {{"getLab", "/get"}}}}}}}};

const QString kGetLab = QStringLiteral("/lab/v1/get/lab-7");

// Only the name varies, so a test that scripts two answers can tell from the loaded lab which one
// arrived.
Json labAnswer(const char *name = "Central Diagnostics")
{
    return {{"success", true}, {"message", "Lab fetched"},
        {"data", {{"id", "lab-7"}, {"name", name}, {"active", true}, {"departments", {"PATHOLOGY"}}}}};
}

} // namespace

// Qt Test runs each slot once per row of its _data partner. A case scripts a reply on the shared
// loopback server, builds a fresh LabSettingsScreenState with a lab id, and reads the result once
// the event loop has delivered the answer.
class LabSettingsScreenTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every data row, not just once per test function. The rows share one session and
    // server, yet compare request counts as if each began at zero.
    void init() { m_session.newCase(); }

    void cards_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("codePoint");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("route");
        // The title doubles as the row's tag, so it must stay unique to identify a failing card.
        // The empty default for the route reflects that a card here has either a panel or a route.
        const auto row = [](int i, const char *title, int cp, const char *panel, const char *route = "") {
            QTest::newRow(title) << i << title << cp << panel << route;
        };
        row(0, "Order Notifications", 0xE059, "OrderNotificationSettings");
        row(1, "Appointment Slots", 0xE087, "LabAppointmentSlotSettings");
        row(2, "Distance Fees", 0xE111, "LabDistanceFeeSettings");
        row(3, "Cart Value Fees", 0xE15C, "LabCartValueFeeSettings");
        row(4, "Departments", 0xE290, "LabDepartmentSettings");
        row(5, "Payout Config", 0xE052, "LabPayoutConfigSettings");
        row(6, "Holidays", 0xE063, "LabHolidaySettings");
        row(7, "Order Configuration", 0xE154, "LabOrderSettings");
        row(8, "Panel Doctors", 0xE1A4, "LabPanelDoctorSettings");
        // The one card that leads to a route instead of a dialog panel; its path carries the lab
        // id set in cards().
        row(9, "Bulk Discount", 0xE35C, "", "/labs/lab-7/bulk-discount");
    }
    void cards()
    {
        QFETCH(int, index);
        QFETCH(QString, title);
        QFETCH(int, codePoint);
        QFETCH(QString, panel);
        QFETCH(QString, route);
        LabSettingsScreenState state;
        state.setLabId(QStringLiteral("lab-7"));
        const QList<LabSettingsCard> all = state.cards();
        // QCOMPARE returns from the test on a mismatch, so the index below is not used on a list
        // of the wrong length.
        QCOMPARE(all.size(), 10);
        const LabSettingsCard &card = all.at(index);
        QCOMPARE(card.title, title);
        QCOMPARE(card.icon.codePoint(), codePoint);
        QCOMPARE(card.icon.fontFamily(), QStringLiteral("Lucide"));
        QCOMPARE(card.panel, panel);
        QCOMPARE(card.route, route);
        QVERIFY(!card.description.isEmpty());
        // rgb() leaves alpha out, so this compares the colour alone; the tint's opacity is checked
        // separately.
        QCOMPARE(card.accentTint.rgb(), card.accent.rgb());
        // Rounded because a stored alpha need not be exactly 0.1: 26 of 255 is about 0.102, which
        // still gives 10.
        QCOMPARE(qRound(card.accentTint.alphaF() * 100), 10);
    }

    void layout_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("drawer");
        QTest::newRow("narrow") << 480.0 << 2 << true;
        // The boundary is inclusive on the narrow side: 900 keeps two columns and the drawer, 901
        // switches both.
        QTest::newRow("900 is narrow") << 900.0 << 2 << true;
        QTest::newRow("901 is wide") << 901.0 << 3 << false;
        QTest::newRow("wide") << 1280.0 << 3 << false;
    }
    void layout()
    {
        QFETCH(double, width);
        QFETCH(int, columns);
        QFETCH(bool, drawer);
        // Declared before the state that receives its address, so it is destroyed after it.
        ResponsiveContext media;
        media.setScreenWidth(width);
        LabSettingsScreenState state;
        state.setMedia(&media);
        QCOMPARE(state.columns(), columns);
        QCOMPARE(state.showsDrawer(), drawer);
        QCOMPARE(state.wide(), !drawer);
    }

    // What each card's dialog is given: built panels their view and values, the others the
    // placeholder with their title, Departments nothing until the lab is there.
    void dialogContent()
    {
        m_server.on("GET", kGetLab).reply(200, labAnswer());
        LabSettingsScreenState state;
        state.setLabId(QStringLiteral("lab-7"));
        const QList<LabSettingsCard> cards = state.cards();

        // Asked before load(), so the lab is not there yet. The title is already filled in, but
        // the panel source stays empty.
        QVariantMap departments = state.dialogContent(cards.at(4));
        QCOMPARE(departments.value("title").toString(), QStringLiteral("Departments"));
        QCOMPARE(departments.value("panelSource").toUrl(), QUrl());

        const QVariantMap orders = state.dialogContent(cards.at(7));
        QCOMPARE(
            orders.value("panelSource").toUrl(), QUrl(QStringLiteral("qrc:/Halvo/LabOrderSettings.qml")));
        QCOMPARE(orders.value("panelProperties").toMap(), (QVariantMap{{"labId", "lab-7"}}));

        const QVariantMap holidays = state.dialogContent(cards.at(6));
        QCOMPARE(
            holidays.value("panelSource").toUrl(), QUrl(QStringLiteral("qrc:/Halvo/LabHolidaySettings.qml")));
        QCOMPARE(holidays.value("panelProperties").toMap(), (QVariantMap{{"labId", "lab-7"}}));
        QCOMPARE(holidays.value("icon").value<AppIconData>().codePoint(), 0xE063);

        const QVariantMap doctors = state.dialogContent(cards.at(8));
        QCOMPARE(doctors.value("panelSource").toUrl(),
            QUrl(QStringLiteral("qrc:/Halvo/LabPanelDoctorSettings.qml")));

        state.load();
        QTRY_VERIFY(state.hasLab());
        // The same card, copied from the list before the load, now yields a panel: the content
        // depends on the state at the time of the call.
        departments = state.dialogContent(cards.at(4));
        QCOMPARE(departments.value("panelSource").toUrl(),
            QUrl(QStringLiteral("qrc:/Halvo/LabDepartmentSettings.qml")));
        const LabRecord record = departments.value("panelProperties").toMap().value("lab").value<LabRecord>();
        // Must come before the name check, which dereferences the lab.
        QVERIFY(record.present());
        QCOMPARE((*record.lab())->name, QStringLiteral("Central Diagnostics"));
    }

    // Only a close with true drops the lab and loads it again.
    void reloadAfterTrueOnly_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("dismissed");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("dismissed") << QVariant() << true << false;
        QTest::newRow("false") << QVariant(false) << false << false;
        // This text and the number 1 would both turn true under QVariant::toBool(), so these two
        // rows pin that only a real bool counts.
        QTest::newRow("text true") << QVariant(QStringLiteral("true")) << false << false;
        QTest::newRow("one") << QVariant(1) << false << false;
        QTest::newRow("true") << QVariant(true) << false << true;
    }
    void reloadAfterTrueOnly()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, dismissed);
        QFETCH(bool, reloads);
        m_server.on("GET", kGetLab).reply(200, labAnswer());
        LabSettingsScreenState state;
        state.setLabId(QStringLiteral("lab-7"));
        state.load();
        QTRY_VERIFY(state.hasLab());
        QCOMPARE(m_server.requests().size(), 1);
        // Scripted before the close so that a second fetch brings a different name. In the rows
        // that must not reload, a stray fetch would show up as the renamed lab.
        m_server.on("GET", kGetLab).reply(200, labAnswer("Central Diagnostics, renamed"));
        // A dismissed dialog passes no value at all, which is distinct from passing false.
        state.dialogClosed(dismissed ? std::nullopt : std::optional<QVariant>(value));
        if (!reloads) {
            // Something that must not happen cannot be waited for, so the event loop runs briefly
            // to let an unwanted request reach the server.
            QTest::qWait(50);
            QCOMPARE(m_server.requests().size(), 1);
            QCOMPARE((*state.lab())->name, QStringLiteral("Central Diagnostics"));
            return;
        }
        // Checked before the event loop runs again. If the old lab were still held, the wait below
        // would succeed at once without proving a reload.
        QVERIFY(!state.hasLab()); // dropped at once
        QTRY_VERIFY(state.hasLab());
        QCOMPARE(m_server.requests().size(), 2);
        QCOMPARE((*state.lab())->name, QStringLiteral("Central Diagnostics, renamed"));
    }

    // A failed load leaves the page silent and without the lab.
    void failedLoadIsSilent_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("refused") << "refused";
        QTest::newRow("500") << "500";
        QTest::newRow("not JSON") << "text";
        QTest::newRow("no endpoint") << "endpoint";
        QTest::newRow("connection refused") << "closed";
    }
    void failedLoadIsSilent()
    {
        QFETCH(QString, kind);
        FakeRoute &route = m_server.on("GET", kGetLab);
        if (kind == u"refused")
            route.reply(200, {{"success", false}, {"message", "No such lab"}});
        else if (kind == u"500")
            route.reply(500, {{"success", false}, {"message", "boom"}});
        else if (kind == u"text")
            route.replyText(200, "<html>gateway</html>");
        else if (kind == u"endpoint")
            m_session.useEndpoints(Json::object());
        else
            m_session.useBaseUrl(QStringLiteral("http://127.0.0.1:9"));
        LabSettingsScreenState state;
        // Attached before the id is set, so a signal from setLabId() would be caught as well as
        // one from load().
        QSignalSpy changes(&state, &LabSettingsScreenState::labChanged);
        state.setLabId(QStringLiteral("lab-7"));
        state.load();
        // The conditional applies to the whole "or": the closed and endpoint rows pass at once,
        // the others wait for exactly one request to reach the server.
        QTRY_VERIFY(kind == u"closed" || kind == u"endpoint" ? true : m_server.requests().size() == 1);
        // A counted request only shows that the server saw it, so the client gets 50 ms more to
        // handle the answer. The closed row has no request to wait for and gets 300 ms for the
        // connection to fail.
        QTest::qWait(kind == u"closed" ? 300 : 50);
        QVERIFY(!state.hasLab());
        QVERIFY(changes.isEmpty());
        // The session outlives this row, so the address replaced by the closed row is put back for
        // the cases that follow.
        m_session.useBaseUrl(m_server.baseUrl());
    }

private:
    using FakeRoute = test::FakeRoute;

    // Must stay above m_server: members are initialised in declaration order, and that reference
    // is taken from this session.
    test::LoopbackSession m_session{kEndpoints};
    test::FakeBackend &m_server = m_session.server();
};

// Supplies main() and runs the slots. The .moc include after it is needed because the Q_OBJECT
// class is defined in a source file, not a header.
QTEST_MAIN(LabSettingsScreenTest)
#include "test_labsettingsscreen.moc"
