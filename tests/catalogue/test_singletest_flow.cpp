// The single test page in the real window against the demo world: from the lab's test list open
// a mapped test, go through its tabs, switch the mapping off, change its offer price in the form
// and see the header's price pill follow.

#include "shell/routing/router.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class SingleTestFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        m_session.useBaseUrl(m_demo.baseUrl());
        test::signInThroughLoginPage();
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
    }

    void openFromTheList()
    {
        Router::instance()->go(QStringLiteral("/labs/%1/tests").arg(test::DemoBackend::account().labId));
        QVERIFY(test::waitForItem(root(), "LabTestsScreen", 10000));
        QQuickItem *search = test::waitForItem(root(), "labTestSearch", 10000);
        QVERIFY(search);
        QVERIFY(test::typeInto(m_view, search, QStringLiteral("ct scan chest")));
        QTRY_VERIFY_WITH_TIMEOUT(cardTitle() == QStringLiteral("CT Scan Chest (Sunrise)"), 10000);
        click("labTestTitle");
        QVERIFY(test::waitForItem(root(), "SingleTestScreen", 10000));
        QTRY_COMPARE_WITH_TIMEOUT(text("testTitle"), QStringLiteral("CT Scan Chest (Sunrise)"), 10000);
        QCOMPARE(text("testMappedFrom"), QStringLiteral("mapped from: CT Scan Chest"));
        QVERIFY(test::visibleItem(root(), "testChip:CT Scan"));
        QTRY_COMPARE(text("testPricePillPrice"), QStringLiteral("₹239"));
    }

    void goThroughTheTabs()
    {
        for (const char *tab :
            {"Mapping", "Overview", "Analytics", "Details", "Useful For", "FAQs", "Parameters"})
            QVERIFY2(test::waitForItem(root(), QStringLiteral("testTabButton:") + tab), tab);
        click("testTabButton:Overview");
        QTRY_VERIFY(test::visibleItem(root(), "overviewDetails"));
        QVERIFY(test::visibleItem(root(), "overviewDetail:Contraindications"));
        click("testTabButton:Analytics");
        QTRY_VERIFY_WITH_TIMEOUT(test::visibleItem(root(), "analyticsContent"), 5000);
        QQuickItem *revenue = test::visibleItem(root(), "analyticsMetric:Revenue");
        QVERIFY(revenue);
        QCOMPARE(test::findItem(revenue, "analyticsMetricValue")->property("text").toString(),
            QStringLiteral("₹2458K"));
        click("testTabButton:FAQs");
        QQuickItem *question = test::waitForItem(root(), "testFaqQuestion");
        QVERIFY(question);
        QVERIFY(!test::visibleItem(root(), "testFaqAnswer"));
        test::clickItem(m_view, question);
        QTRY_VERIFY(test::visibleItem(root(), "testFaqAnswer"));
        click("testTabButton:Parameters");
        QTRY_VERIFY(test::visibleItem(root(), "testParameter:Mediastinum"));
        click("testTabButton:Mapping");
        QTRY_VERIFY(test::visibleItem(root(), "mappingSwitch"));
    }

    void switchTheMappingOff()
    {
        QQuickItem *toggle = test::visibleItem(root(), "mappingSwitch");
        QVERIFY(toggle);
        QVERIFY(toggle->property("checked").toBool());
        click("mappingSwitch");
        QTRY_VERIFY_WITH_TIMEOUT(toastShown(QStringLiteral("Mapping deactivated")), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(test::visibleItem(root(), "testChip:Inactive"), 10000);
        QTRY_VERIFY(test::visibleItem(root(), "mappingSwitch")
            && !test::visibleItem(root(), "mappingSwitch")->property("checked").toBool());
    }

    void editThePrice()
    {
        click("mappingEdit");
        QTRY_VERIFY_WITH_TIMEOUT(test::popupOpened(test::popupNamed(root(), "labTestForm")), 10000);
        QQuickItem *offer = test::waitForItem(root(), "offer:LAB_VISITInput");
        QVERIFY(offer);
        QVERIFY(test::typeInto(m_view, offer, QStringLiteral("199")));
        QTRY_COMPARE(text("effective:LAB_VISIT"), QStringLiteral("₹199"));
        click("labTestFormSave");
        QTRY_VERIFY_WITH_TIMEOUT(!test::popupOpened(test::popupNamed(root(), "labTestForm")), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(toastShown(QStringLiteral("Mapping updated successfully")), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(text("testPricePillPrice"), QStringLiteral("₹199"), 10000);
    }

private:
    QQuickItem *root() { return m_view.contentItem(); }

    QString cardTitle()
    {
        QQuickItem *screen = test::visibleItem(root(), "LabTestsScreen");
        const QList<QQuickItem *> cards
            = screen ? test::visibleItems(screen, "labTestCard") : QList<QQuickItem *>();
        if (cards.size() != 1)
            return {};
        QQuickItem *title = test::findItem(cards.at(0), "labTestTitle");
        return title ? title->property("text").toString() : QString();
    }

    bool toastShown(const QString &message)
    {
        for (QQuickItem *toast : test::visibleItems(root(), "toastMessage"))
            if (toast->property("text").toString() == message)
                return true;
        return false;
    }

    QString text(const QString &name)
    {
        QQuickItem *item = test::visibleItem(root(), name);
        return item ? item->property("text").toString() : QString();
    }

    void click(const QString &name)
    {
        QQuickItem *item = test::waitForItem(root(), name);
        QVERIFY2(item, qPrintable(name));
        test::clickItem(m_view, item);
    }

    test::DemoBackend m_demo;
    test::LoopbackSession m_session{
        test::LoopbackOptions{.environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws"}};
    test::ViewWindow m_view{QSize(1280, 800)};
};

QTEST_MAIN(SingleTestFlowTest)
#include "test_singletest_flow.moc"
