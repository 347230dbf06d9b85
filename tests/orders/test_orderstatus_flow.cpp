// An order's service level, timeline and agent in the real window against the demo world: open
// "SLA Status" from the actions card and read its banner, timers, history and last check; open
// the full timeline from its card; assign an agent through the selector.

#include "orderpagedriver.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// Walks through the parts of an order page that tell where the order stands: the service-level
// sheet, the full timeline and the choice of an agent. Each case opens its own order in the shared
// window, opens a sheet or panel, waits for the first text or row that depends on loaded data, and
// then compares the rest at once. Closing is checked by looking the item up again from root(). The
// last case also reads the assignment back from the requests recorded by the demo server.
class OrderStatusFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
        QCOMPARE(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/orders").arg(test::DemoBackend::account().labId));
    }

    // Runs after a failed case too, so a sheet left open by one case does not cover the page of
    // the next.
    void cleanup() { m_window.closePopups(); }

    void serviceLevelOfABreachedOrder()
    {
        openOrder("LO-240301-0042");
        openTool("VIEW_SLA_STATUS");
        QQuickItem *sheet = m_window.item("SlaStatusBottomSheet");
        QVERIFY(sheet);
        // The banner is polled with a longer limit than the macro's default; once it has its text,
        // the values below are read without waiting.
        QTRY_COMPARE_WITH_TIMEOUT(text(sheet, "slaBanner"), QStringLiteral("SLA Breached"), 10000);
        QCOMPARE(text(sheet, "slaCompliance"), QStringLiteral("66.7%"));
        QCOMPARE(
            text(sheet, "slaReason"), QStringLiteral("Sample collection finished 51 min after its target"));
        const QList<QQuickItem *> cards = test::visibleItems(sheet, "slaActiveCard");
        QCOMPARE(cards.size(), 1);
        QCOMPARE(text(cards.first(), "slaSeverity"), QStringLiteral("CRITICAL"));
        QCOMPARE(text(cards.first(), "slaProgress"), QStringLiteral("92%"));
        QCOMPARE(text(cards.first(), "slaStages"), QStringLiteral("Collection \u2192 Sample Received"));
        // This row and the deadline keep their text in a "value" property, so the text() helper
        // does not fit them.
        QCOMPARE(test::findItem(cards.first(), "slaRemaining")->property("value").toString(),
            QStringLiteral("19m"));
        // Only the start is compared, because the clock time after "Today " depends on when the
        // test runs.
        QVERIFY(
            test::findItem(cards.first(), "slaDeadline")->property("value").toString().startsWith("Today "));
        QStringList history;
        for (QQuickItem *row : test::visibleItems(sheet, "slaHistoryRow"))
            history << text(row, "slaHistoryDuration");
        QCOMPARE(history, (QStringList{"Completed in 25m (target 1h)", "Exceeded by 51m"}));
        QVERIFY(text(sheet, "slaLastChecked").startsWith(QStringLiteral("Last checked ")));
        clickItem(test::visibleItem(sheet, "sheetClose"));
        // Looked up afresh from the root, since the sheet pointer may no longer be valid once the
        // sheet has closed.
        QTRY_VERIFY(!test::visibleItem(root(), "SlaStatusBottomSheet"));
    }

    void fullTimelineFromItsCard()
    {
        openOrder("LO-240301-0042");
        QQuickItem *card = m_window.item("timelineCard");
        QVERIFY(card);
        QTRY_COMPARE(text(card, "timelineTitle"), QStringLiteral("Sample in transit"));
        QVERIFY(test::visibleItem(card, "timelineMarker:active"));
        clickItem(card);
        QQuickItem *panel = m_window.item("OrderFullTimeline");
        QVERIFY(panel);
        QCOMPARE(text(panel, "headerTitle"), QStringLiteral("Order Timeline"));
        // The steps must be there before the loop below reads them, or it would compare too short
        // a list.
        QTRY_COMPARE(test::visibleItems(panel, "timelineStep").size(), 6);
        QStringList markers;
        QStringList times;
        for (QQuickItem *step : test::visibleItems(panel, "timelineStep")) {
            // A marker carries its state in its object name. The prefix "timelineMarker:" is 15
            // characters long, so mid(15) turns "timelineMarker:active" into "active".
            for (QQuickItem *item : test::itemTree(step))
                if (item->objectName().startsWith(QLatin1String("timelineMarker:")))
                    markers << item->objectName().mid(15);
            times << text(step, "timelineTime");
        }
        QCOMPARE(markers, (QStringList{"completed", "completed", "completed", "active", "other", "other"}));
        // The second step borrows the first one's time; the last two are still to come.
        QCOMPARE(times.at(1), times.at(0));
        QCOMPARE(times.mid(4), (QStringList{"Upcoming", "Upcoming"}));
        // Six steps but only two date lines: a step without a date shows none.
        QCOMPARE(test::visibleItems(panel, "timelineDate").size(), 2);
        clickItem(test::visibleItem(panel, "headerClose"));
        QTRY_VERIFY(!test::visibleItem(root(), "OrderFullTimeline"));
    }

    void nearBreachAndAssignAnAgent()
    {
        openOrder("LO-240301-0031");
        openTool("VIEW_SLA_STATUS");
        QQuickItem *sheet = m_window.item("SlaStatusBottomSheet");
        QVERIFY(sheet);
        QTRY_COMPARE_WITH_TIMEOUT(text(sheet, "slaBanner"), QStringLiteral("Near Breach"), 10000);
        QCOMPARE(test::visibleItems(sheet, "slaActiveCard").size(), 2);
        clickItem(test::visibleItem(sheet, "sheetClose"));
        QTRY_VERIFY(!test::visibleItem(root(), "SlaStatusBottomSheet"));

        QVERIFY(m_window.click("eventChip:ASSIGN_AGENT"));
        QQuickItem *selector = m_window.item("PhlebotomistSelector");
        QVERIFY(selector);
        QCOMPARE(text(selector, "selectorTitle"), QStringLiteral("Select Phlebotomist"));
        // The assign button appears only after an agent has been chosen.
        QVERIFY(!test::visibleItem(selector, "selectorAssign"));
        QQuickItem *option = nullptr;
        // The assignment is repeated at each poll, so option holds the item once the wait
        // succeeds. The inner parentheses mark it as an intended assignment and not a comparison.
        QTRY_VERIFY((option = test::visibleItem(selector, "agentOption:1")));
        // Read before the click, because the same label is expected on the button and as the
        // agent's name in the request.
        const QString label = option->property("text").toString();
        clickItem(option);
        QTRY_COMPARE(text(selector, "selectorAssign"), QStringLiteral("Assign ") + label);
        clickItem(test::visibleItem(selector, "selectorAssign"));
        QTRY_VERIFY(!test::visibleItem(root(), "PhlebotomistSelector"));
        // lastPost() is called anew at each poll. Until the assignment arrives, value() falls back
        // to an empty name when the key is absent, so the wait goes on.
        QTRY_COMPARE_WITH_TIMEOUT(
            lastPost().json().value("agentName", std::string()), label.toStdString(), 10000);
        QVERIFY(lastPost().path.endsWith(QStringLiteral("/LO-240301-0031/assign-agent")));
    }

private:
    QQuickItem *root() { return m_window.root(); }
    static QString text(QQuickItem *in, const char *name) { return test::textOf(in, name); }
    // A failed click is recorded against the running case, but only this helper returns early.
    void clickItem(QQuickItem *item) { QVERIFY(m_window.click(item)); }
    void openOrder(const char *id) { test::openOrder(m_window.view(), id); }
    void openTool(const QString &code) { test::openTool(m_window.view(), code); }
    // Takes the newest POST of whatever kind, so a caller has to check the path or the body to
    // know which call it got.
    test::RecordedRequest lastPost()
    {
        const QList<test::RecordedRequest> requests = m_window.demo().server().requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->method == "POST")
                return *it;
        return {};
    }

    test::WindowDriver m_window{QSize(1000, 700)};
};

HALVO_VIEW_TEST_MAIN(OrderStatusFlowTest)
#include "test_orderstatus_flow.moc"
