// The single test page in the real window against the demo world: from the lab's test list open
// a mapped test, go through its tabs, switch the mapping off, change its offer price in the form
// and see the header's price pill follow.

#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

namespace {

// Walks through the single test page as a user would, in one window over the demo backend. The
// window is started once and shared by the test functions, which Qt Test runs in the order they
// are declared; each begins with goAnew to its own location, then finds items by object name,
// clicks or types, and waits for the result. The first two only read the CT scan test, while the
// last one writes to its mapping, so it stands at the end.
const QString ctScan = QStringLiteral("/labs/lab_3f9a/tests/tst_119");

} // namespace

class SingleTestFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The view setup runs before the window starts. If either step fails here, Qt Test runs
        // none of the test functions.
        test::prepareViewTest();
        QVERIFY(m_window.start());
    }

    // Runs after a failed test function too, so a form left open halfway does not cover the page
    // for the next one.
    void cleanup() { m_window.closePopups(); }

    void openFromTheList()
    {
        // The list's location takes the lab from the demo account, whereas ctScan spells it out.
        // The location compared after the click therefore matches only while the account's lab is
        // lab_3f9a.
        QVERIFY(m_window.goAnew(QStringLiteral("/labs/%1/tests").arg(test::DemoBackend::account().labId)));
        QVERIFY(m_window.item("LabTestsScreen"));
        QVERIFY(m_window.type("labTestSearch", QStringLiteral("ct scan chest")));
        // The cards are filtered some time after the typing. cardTitle() stays empty until a
        // single card is left, so the click that follows can only hit the wanted test.
        QTRY_VERIFY_WITH_TIMEOUT(cardTitle() == QStringLiteral("CT Scan Chest (Sunrise)"), 10000);
        QVERIFY(m_window.click("labTestTitle"));
        QVERIFY(m_window.item("SingleTestScreen"));
        QTRY_COMPARE_WITH_TIMEOUT(
            m_window.text("testTitle"), QStringLiteral("CT Scan Chest (Sunrise)"), 10000);
        QCOMPARE(Router::instance()->currentLocation(), ctScan);
        QCOMPARE(m_window.text("testMappedFrom"), QStringLiteral("mapped from: CT Scan Chest"));
        QVERIFY(test::visibleItem(m_window.root(), "testChip:CT Scan"));
        QTRY_COMPARE(m_window.text("testPricePillPrice"), QStringLiteral("₹239"));
    }

    void goThroughTheTabs()
    {
        QVERIFY(m_window.goAnew(ctScan));
        // The tab's label doubles as the failure message, so a missing button is named in the log.
        for (const char *tab :
            {"Mapping", "Overview", "Analytics", "Details", "Useful For", "FAQs", "Parameters"})
            QVERIFY2(m_window.item(QStringLiteral("testTabButton:") + tab), tab);
        QVERIFY(m_window.click("testTabButton:Overview"));
        QVERIFY(m_window.item("overviewDetails"));
        QVERIFY(test::visibleItem(m_window.root(), "overviewDetail:Contraindications"));
        QVERIFY(m_window.click("testTabButton:Analytics"));
        // The metric is looked up inside the analytics content, so an item of the same name
        // elsewhere in the window cannot satisfy the check.
        QQuickItem *revenue = m_window.item("analyticsMetric:Revenue", m_window.item("analyticsContent"));
        QVERIFY(revenue);
        QCOMPARE(test::findItem(revenue, "analyticsMetricValue")->property("text").toString(),
            QStringLiteral("₹2458K"));
        QVERIFY(m_window.click("testTabButton:FAQs"));
        QQuickItem *question = m_window.item("testFaqQuestion");
        QVERIFY(question);
        // The answer has to be hidden before the click; otherwise finding it afterwards would not
        // show that the question opened it.
        QVERIFY(!test::visibleItem(m_window.root(), "testFaqAnswer"));
        QVERIFY(m_window.click(question));
        QVERIFY(m_window.item("testFaqAnswer"));
        QVERIFY(m_window.click("testTabButton:Parameters"));
        QVERIFY(m_window.item("testParameter:Mediastinum"));
        QVERIFY(m_window.click("testTabButton:Mapping"));
        QVERIFY(m_window.item("mappingSwitch"));
    }

    // The mapping switched off, then its offer price changed in the form.
    void switchOffAndEditThePrice()
    {
        QVERIFY(m_window.goAnew(ctScan));
        QVERIFY(m_window.click("testTabButton:Mapping"));
        QQuickItem *toggle = m_window.item("mappingSwitch");
        QVERIFY(toggle);
        // The click only flips the switch, so the test depends on the mapping being active at the
        // start.
        QVERIFY(toggle->property("checked").toBool());
        QVERIFY(m_window.click(toggle));
        QTRY_VERIFY_WITH_TIMEOUT(m_window.toastShown(QStringLiteral("Mapping deactivated")), 10000);
        QVERIFY(m_window.item("testChip:Inactive"));
        // The switch is looked up anew on each try instead of through toggle. That keeps the check
        // valid if the page replaces the item while it refreshes, and a moment without a switch
        // just means another try.
        QTRY_VERIFY(test::visibleItem(m_window.root(), "mappingSwitch")
            && !test::visibleItem(m_window.root(), "mappingSwitch")->property("checked").toBool());

        QVERIFY(m_window.click("mappingEdit"));
        QVERIFY(m_window.popup("labTestForm"));
        QVERIFY(m_window.type("offer:LAB_VISITInput", QStringLiteral("199")));
        // The effective price must follow the typed offer before anything is saved.
        QTRY_COMPARE(m_window.text("effective:LAB_VISIT"), QStringLiteral("₹199"));
        QVERIFY(m_window.click("labTestFormSave"));
        QVERIFY(m_window.popupClosed("labTestForm"));
        QTRY_VERIFY_WITH_TIMEOUT(m_window.toastShown(QStringLiteral("Mapping updated successfully")), 10000);
        // The pill showed ₹239 in the first test; ₹199 here means the saved offer has reached the
        // header and not only the form.
        QTRY_COMPARE_WITH_TIMEOUT(m_window.text("testPricePillPrice"), QStringLiteral("₹199"), 10000);
    }

private:
    // Gives the title of the only card in the list, or an empty string when the screen is not
    // visible, the card has no title, or the number of cards is not one. With three cards left it
    // returns empty and the caller keeps waiting.
    QString cardTitle()
    {
        QQuickItem *screen = test::visibleItem(m_window.root(), "LabTestsScreen");
        const QList<QQuickItem *> cards
            = screen ? test::visibleItems(screen, "labTestCard") : QList<QQuickItem *>();
        if (cards.size() != 1)
            return {};
        QQuickItem *title = test::findItem(cards.at(0), "labTestTitle");
        return title ? title->property("text").toString() : QString();
    }

    test::WindowDriver m_window;
};

QTEST_MAIN(SingleTestFlowTest)
#include "test_singletest_flow.moc"
