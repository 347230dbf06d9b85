// The order page's patient, address and agent cards in the real window against the demo world:
// sign in, open the equipment visit, reassign its technician through the agent card (selector,
// confirmation) and again through the actions card's "Assign agent", and open the tracker from
// the order assigned to the signed-in user.

#include "shell/feedback/widgetpresenterstate.h"
#include "shell/routing/router.h"

#include "demobackend.h"
#include "loopbacksession.h"
#include "messagecapture.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

class OrderAgentFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        m_session.useBaseUrl(m_demo.baseUrl());
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
        Router::instance()->go(QStringLiteral("/login"));
    }

    void signInAndOpenTheVisit()
    {
        const test::DemoAccount account = test::DemoBackend::account();
        QVERIFY(test::waitForItem(root(), "LoginScreen"));
        QVERIFY(test::typeInto(m_view, test::waitForItem(root(), "usernameInput"), account.username));
        QVERIFY(test::typeInto(m_view, test::waitForItem(root(), "passwordInput"), account.password));
        test::clickItem(m_view, test::waitForItem(root(), "signIn"));
        QTRY_COMPARE_WITH_TIMEOUT(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/orders").arg(account.labId), 10000);
        QVERIFY(test::waitForItem(root(), "facilitySection", 10000));

        test::MessageCapture capture;
        Router::instance()->push(QStringLiteral("/labs/%1/orders/LO-240301-0038").arg(account.labId));
        QVERIFY(test::waitForItem(root(), "orderContent", 10000));
        QVERIFY(test::waitForItem(root(), "OrderPatientCard"));
        QCOMPARE(rowValue("patientRow:name"), QStringLiteral("Ramesh Gowda"));
        QCOMPARE(rowValue("patientRow:details"), QStringLiteral("MALE \u2022 67 yrs"));
        QVERIFY(test::visibleItem(root(), "patientChip:call"));
        QVERIFY(test::visibleItem(root(), "patientChip:message"));
        QVERIFY(test::visibleItem(root(), "addressChip:navigate"));
        QVERIFY(test::waitForItem(root(), "OrderAgentCard"));
        QCOMPARE(rowValue("agentRow:name"), QStringLiteral("Naveen Reddy"));
        QVERIFY(text("equipmentBadge").startsWith(QStringLiteral("Equipment: Portable 12-lead ECG")));
        QVERIFY(test::visibleItem(root(), "agentChip:reassign"));
        QVERIFY(!test::visibleItem(root(), "agentChip:track"));
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }

    void reassignFromTheAgentCard()
    {
        clickItem(test::waitForItem(root(), "agentChip:reassign"));
        QQuickItem *selector = test::waitForItem(root(), "TechnicianSelector");
        QVERIFY(selector);
        QCOMPARE(text("selectorTitle"), QStringLiteral("Select Technician"));
        QVERIFY(!test::visibleItem(root(), "selectorAssign"));
        clickItem(option("Lata Joshi"));
        QTRY_COMPARE(text("selectorAssign"), QStringLiteral("Assign Lata Joshi"));
        clickItem(test::visibleItem(root(), "selectorAssign"));
        QObject *dialog = nullptr;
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
        clickItem(test::waitForItem(root(), "eventChip:ASSIGN_AGENT"));
        QVERIFY(test::waitForItem(root(), "TechnicianSelector"));
        clickItem(option("Kiran Bhat"));
        QTRY_COMPARE(text("selectorAssign"), QStringLiteral("Assign Kiran Bhat"));
        clickItem(test::visibleItem(root(), "selectorAssign"));
        QTRY_COMPARE(rowValue("agentRow:name"), QStringLiteral("Kiran Bhat"));
        const test::RecordedRequest post = lastPost();
        QVERIFY(post.path.endsWith(QStringLiteral("/LO-240301-0038/assign-agent")));
        QCOMPARE(post.json(),
            (Json{{"agentId", "usr_ph_25"}, {"agentName", "Kiran Bhat"},
                {"agentType", "HOME_VISIT_WITH_EQUIPMENT"}}));
        QTRY_COMPARE_WITH_TIMEOUT(toast(), QStringLiteral("Agent assigned"), 15000);
    }

    // The demo user is the phlebotomist of this one: "Track" opens the tracker.
    void trackMyOrder()
    {
        const test::DemoAccount account = test::DemoBackend::account();
        Router::instance()->push(QStringLiteral("/labs/%1/orders/LO-240301-0031").arg(account.labId));
        QTRY_COMPARE(rowValue("agentRow:name"), QStringLiteral("Priya Raman"));
        QQuickItem *track = test::waitForItem(root(), "agentChip:track");
        QVERIFY(track);
        QCOMPARE(track->property("label").toString(), QStringLiteral("Track"));
        clickItem(track);
        QTRY_COMPARE(Router::instance()->currentLocation(),
            QStringLiteral("/track/usr_demo_admin/LAB_ORDER/LO-240301-0031"));
    }

private:
    QQuickItem *root() { return m_view.contentItem(); }
    QString text(const char *name)
    {
        QQuickItem *item = test::waitForItem(root(), QString::fromLatin1(name));
        return item ? item->property("text").toString() : QString();
    }
    QString rowValue(const char *name)
    {
        QQuickItem *item = test::waitForItem(root(), QString::fromLatin1(name));
        return item ? item->property("value").toString() : QString();
    }
    // The selector's row of this agent, once the list is there.
    QQuickItem *option(const QString &label)
    {
        QQuickItem *found = nullptr;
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
    // Scrolls the page (when the item lies in it) so that the item is in the window.
    void reveal(QQuickItem *item)
    {
        QQuickItem *flickable = item->parentItem();
        while (flickable && !flickable->inherits("QQuickFlickable"))
            flickable = flickable->parentItem();
        if (!flickable || flickable->objectName() == QLatin1String("selectorList"))
            return;
        QQuickItem *content = flickable->property("contentItem").value<QQuickItem *>();
        const double top = item->mapToItem(content, QPointF(0, 0)).y() - 16;
        const double most
            = std::max(0.0, flickable->property("contentHeight").toDouble() - flickable->height());
        flickable->setProperty("contentY", std::clamp(top, 0.0, most));
    }
    void clickItem(QQuickItem *item)
    {
        QVERIFY(item);
        reveal(item);
        QTRY_VERIFY(item->isVisible() && item->isEnabled() && item->width() > 0 && item->height() > 0);
        test::clickItem(m_view, item);
    }
    QString toast() { return WidgetPresenterState::forWindow(&m_view)->toast().message; }
    test::RecordedRequest lastPost()
    {
        const QList<test::RecordedRequest> requests = m_demo.server().requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->method == "POST")
                return *it;
        return {};
    }

    test::DemoBackend m_demo;
    test::LoopbackSession m_session;
    test::ViewWindow m_view;
};

HALVO_VIEW_TEST_MAIN(OrderAgentFlowTest)
#include "test_orderagent_flow.moc"
