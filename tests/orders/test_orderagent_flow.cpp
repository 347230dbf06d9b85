// The order page's patient, address and agent cards in the real window against the demo world:
// sign in, open the equipment visit, reassign its technician through the agent card (selector,
// confirmation) and again through the actions card's "Assign agent", and open the tracker from
// the order assigned to the signed-in user.

#include "orderpagedriver.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

// Walks one real window through the order page as a user would, with a demo server behind it that
// records requests. Each test opens an order by id, clicks items found by object name, then
// compares the text on screen with the request the server received. The window and the server's
// data live as long as the class, so the tests build on each other: the first expects the original
// technician, and the next two replace him in turn. Qt Test runs the slots in declaration order,
// which therefore has to stay as it is.
class OrderAgentFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
        QCOMPARE(Router::instance()->currentLocation(), m_orders);
        QVERIFY(m_window.item("facilitySection"));
    }

    // Popups are closed after each test because the window is reused, and a sheet left by a failed
    // test would cover the items the next one clicks.
    void cleanup() { m_window.closePopups(); }

    void openTheVisit()
    {
        // Capturing starts before the order is opened, so that QML warnings raised while the page
        // loads are counted in the check at the end.
        test::MessageCapture capture;
        QVERIFY(openOrder("LO-240301-0038"));
        QVERIFY(m_window.item("OrderPatientCard"));
        QCOMPARE(rowValue("patientRow:name"), QStringLiteral("Ramesh Gowda"));
        QCOMPARE(rowValue("patientRow:details"), QStringLiteral("MALE \u2022 67 yrs"));
        QVERIFY(test::visibleItem(root(), "patientChip:call"));
        QVERIFY(test::visibleItem(root(), "patientChip:message"));
        QVERIFY(test::visibleItem(root(), "addressChip:navigate"));
        QVERIFY(m_window.item("OrderAgentCard"));
        QCOMPARE(rowValue("agentRow:name"), QStringLiteral("Naveen Reddy"));
        QVERIFY(text("equipmentBadge").startsWith(QStringLiteral("Equipment: Portable 12-lead ECG")));
        QVERIFY(test::visibleItem(root(), "agentChip:reassign"));
        // The technician here is not the signed-in user, so "Track" must be absent; trackMyOrder
        // covers the opposite case.
        QVERIFY(!test::visibleItem(root(), "agentChip:track"));
        const QStringList warnings = test::unexpectedWarnings(capture);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    void reassignFromTheAgentCard()
    {
        QVERIFY(openOrder("LO-240301-0038"));
        clickItem(m_window.item("agentChip:reassign"));
        QQuickItem *selector = m_window.item("TechnicianSelector");
        QVERIFY(selector);
        QCOMPARE(text("selectorTitle"), QStringLiteral("Select Technician"));
        // The assign button stays hidden until a row is chosen, and its label then carries the
        // chosen name.
        QVERIFY(!test::visibleItem(root(), "selectorAssign"));
        clickItem(option("Lata Joshi"));
        QTRY_COMPARE(text("selectorAssign"), QStringLiteral("Assign Lata Joshi"));
        clickItem(test::visibleItem(root(), "selectorAssign"));
        QObject *dialog = nullptr;
        // The macro evaluates its expression again on each try, so the popup is looked up afresh
        // until it has opened, and dialog keeps the last result.
        QTRY_VERIFY(test::popupOpened(dialog = test::popupNamed(root(), "confirmDialog")));
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Reassign Field Technician"));
        QCOMPARE(dialog->property("message").toString(),
            QStringLiteral("Are you sure you want to reassign to Lata Joshi?"));
        QVERIFY(QMetaObject::invokeMethod(dialog->findChild<QObject *>("confirmConfirm"), "clicked"));
        QTRY_COMPARE(rowValue("agentRow:name"), QStringLiteral("Lata Joshi"));
        QTRY_COMPARE(toast(), QStringLiteral("Field Technician reassigned to Lata Joshi"));
        const test::RecordedRequest post = lastPost();
        QVERIFY(post.path.endsWith(QStringLiteral("/LO-240301-0038/transition")));
        QCOMPARE(post.json().at("metadata"),
            (Json{{"agentId", "usr_ft_32"}, {"agentName", "Lata Joshi"}, {"agentType", "TECHNICIAN"}}));
    }

    void assignFromTheActionsCard()
    {
        QVERIFY(openOrder("LO-240301-0038"));
        clickItem(m_window.item("eventChip:ASSIGN_AGENT"));
        QVERIFY(m_window.item("TechnicianSelector"));
        clickItem(option("Kiran Bhat"));
        QTRY_COMPARE(text("selectorAssign"), QStringLiteral("Assign Kiran Bhat"));
        clickItem(test::visibleItem(root(), "selectorAssign"));
        QTRY_COMPARE(rowValue("agentRow:name"), QStringLiteral("Kiran Bhat"));
        const test::RecordedRequest post = lastPost();
        // This route posts to its own endpoint and goes from the selector straight to the request,
        // with no confirmation in between.
        QVERIFY(post.path.endsWith(QStringLiteral("/LO-240301-0038/assign-agent")));
        // Here agentType is the order's service type, not the agent's kind as in the reassignment
        // above. ordered_json compares members in sequence, so the order of the keys counts too.
        QCOMPARE(post.json(),
            (Json{{"agentId", "usr_ph_25"}, {"agentName", "Kiran Bhat"},
                {"agentType", "HOME_VISIT_WITH_EQUIPMENT"}}));
        // toast() reads only the message showing at that moment, so the wait is 15 seconds instead
        // of the default 5.
        QTRY_COMPARE_WITH_TIMEOUT(toast(), QStringLiteral("Agent assigned"), 15000);
    }

    // The demo user is the phlebotomist of this one: "Track" opens the tracker.
    void trackMyOrder()
    {
        QVERIFY(openOrder("LO-240301-0031"));
        QTRY_COMPARE(rowValue("agentRow:name"), QStringLiteral("Priya Raman"));
        QQuickItem *track = m_window.item("agentChip:track");
        QVERIFY(track);
        QCOMPARE(track->property("label").toString(), QStringLiteral("Track"));
        clickItem(track);
        QTRY_COMPARE(Router::instance()->currentLocation(),
            QStringLiteral("/track/usr_demo_admin/LAB_ORDER/LO-240301-0031"));
    }

private:
    QQuickItem *root() { return m_window.root(); }
    bool openOrder(const char *id)
    {
        test::openOrder(m_window.view(), id);
        // A failed check inside the helper only leaves the helper, so the failure is turned into a
        // result that the caller's QVERIFY can stop on.
        return !QTest::currentTestFailed();
    }
    QString text(const char *name)
    {
        QQuickItem *item = m_window.item(QString::fromLatin1(name));
        // A missing item gives an empty string, which lets QTRY_COMPARE try again instead of
        // reading through a null pointer.
        return item ? item->property("text").toString() : QString();
    }
    QString rowValue(const char *name)
    {
        QQuickItem *item = m_window.item(QString::fromLatin1(name));
        return item ? item->property("value").toString() : QString();
    }
    // The selector's row of this agent, once the list is there.
    QQuickItem *option(const QString &label)
    {
        QQuickItem *found = nullptr;
        // The rows arrive with the server's answer, so the whole item tree is searched again on
        // each poll, for up to 5 seconds. The label must match exactly and the row must be
        // visible.
        const bool there = QTest::qWaitFor(
            [&] {
                for (QQuickItem *item : test::itemTree(root()))
                    if (item->objectName().startsWith(QLatin1String("agentOption:")) && item->isVisible()
                        && item->property("text").toString() == label)
                        found = item;
                return found != nullptr;
            },
            5000);
        return there ? found : nullptr;
    }
    // The click scrolls the views that hold the item until it is in sight.
    void clickItem(QQuickItem *item) { QVERIFY(m_window.click(item)); }
    QString toast() { return WidgetPresenterState::forWindow(&m_window.view())->toast().message; }
    test::RecordedRequest lastPost()
    {
        const QList<test::RecordedRequest> requests = m_window.demo().server().requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->method == "POST")
                return *it;
        // With no POST recorded, the empty request makes the caller's path check fail.
        return {};
    }

    const QString m_orders = QStringLiteral("/labs/%1/orders").arg(test::DemoBackend::account().labId);
    test::WindowDriver m_window{QSize(1000, 700)};
};

HALVO_VIEW_TEST_MAIN(OrderAgentFlowTest)
#include "test_orderagent_flow.moc"
