// The labs directory in the real window against the demo world: sign in, open "Labs", search,
// filter by a verification status, clear, and open a lab's page with a click.

#include "shell/routing/router.h"

#include "demobackend.h"
#include "loopbacksession.h"
#include "messagecapture.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class LabsFlowTest : public QObject {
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

    void signInAndOpenLabs()
    {
        const test::DemoAccount account = test::DemoBackend::account();
        QVERIFY(test::waitForItem(root(), "LoginScreen"));
        type("usernameInput", account.username);
        type("passwordInput", account.password);
        click("signIn");
        QTRY_COMPARE_WITH_TIMEOUT(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/orders").arg(account.labId), 10000);

        // The rail settles once the lab's own entries have come.
        QVERIFY(test::waitForItem(root(), "railItem:/labs", 10000));
        QVERIFY(test::waitForItem(root(), "facilitySection", 10000));
        QTest::qWait(300);
        click("railItem:/labs");
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs"));
        QVERIFY(test::waitForItem(root(), "LabsScreen"));
        QTRY_COMPARE(cardNames().size(), 6);
        QCOMPARE(cardNames().first(), account.labName);
        QCOMPARE(text("labsCount"), QStringLiteral("6 labs found"));
    }

    void search()
    {
        type("labSearch", QStringLiteral("koramangala"));
        QVERIFY(test::visibleItem(root(), "labSearchClear"));
        QTRY_COMPARE(cardNames(), QStringList{"Sunrise Diagnostics, Koramangala"});
        QCOMPARE(text("labsCount"), QStringLiteral("1 labs found"));

        // The clear button lists every lab again at once.
        click("labSearchClear");
        QTRY_COMPARE(cardNames().size(), 6);
        QCOMPARE(test::visibleItem(root(), "labSearch")->property("text").toString(), QString());
    }

    // A chosen sort closes its menu; the name sort lists the labs by name.
    void quickSortClosesItsMenu()
    {
        for (const QString &sort : {QStringLiteral("createdAt"), QStringLiteral("name")}) {
            click("labsQuickSort");
            QObject *menu = test::popupNamed(root(), QStringLiteral("labsQuickSortMenu"));
            QTRY_VERIFY(test::popupOpened(menu));
            QVERIFY(test::waitForItem(root(), "quickSort:" + sort));
            click("quickSort:" + sort);
            QTRY_VERIFY(!menu->property("visible").toBool());
        }
        QCOMPARE(text("labsQuickSort"), QStringLiteral("Sort by Name"));
        QTRY_COMPARE(cardNames().size(), 6);
        QStringList byName = cardNames();
        std::sort(byName.begin(), byName.end());
        QTRY_COMPARE(cardNames(), byName);
    }

    void filterByVerificationStatus()
    {
        QVERIFY(!test::visibleItem(root(), "labFilterDot"));
        openFilter();
        QTRY_VERIFY(test::visibleItem(root(), "statusCell:VERIFICATION_FAILED"));
        click("statusCell:VERIFICATION_FAILED");
        QTRY_VERIFY(test::visibleItem(root(), "labFilterSummary"));
        click("labFilterApply");
        QTRY_VERIFY(!test::visibleItem(root(), "LabFilter"));
        QTRY_COMPARE(cardNames(), QStringList{"Sunrise Diagnostics, Whitefield"});
        QVERIFY(test::visibleItem(root(), "labFilterDot"));

        // "Reset All" and "Apply" clear the filter.
        openFilter();
        QTRY_VERIFY(test::visibleItem(root(), "labFilterReset"));
        click("labFilterReset");
        click("labFilterApply");
        QTRY_COMPARE(cardNames().size(), 6);
        QTRY_VERIFY(!test::visibleItem(root(), "labFilterDot"));
        QTRY_VERIFY(!test::visibleItem(root(), "LabFilter"));
    }

    void openALab()
    {
        test::MessageCapture capture;
        const QList<QQuickItem *> cards = test::visibleItems(root(), "labCard");
        QVERIFY(cards.size() > 1);
        clickItem(cards.at(1));
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs/lab_7c21"));
        QVERIFY(test::waitForItem(root(), "SingleLabScreen"));
        QVERIFY(!Router::instance()->canPop());
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }

    // No inactive accounts in the demo world: the empty state offers "Create Lab".
    void emptyStateOffersCreateLab()
    {
        Router::instance()->go(QStringLiteral("/labs"));
        QTRY_COMPARE(cardNames().size(), 6);
        openFilter();
        QTRY_VERIFY(test::visibleItem(root(), "accountChip:false"));
        click("accountChip:false");
        click("labFilterApply");
        QVERIFY(test::waitForItem(root(), "labsEmpty"));
        QTRY_VERIFY(!test::visibleItem(root(), "LabFilter"));
        QCOMPARE(text("stateTitle"), QStringLiteral("No labs yet"));
        QVERIFY(test::waitForItem(root(), "emptyAction"));
        click("emptyAction");
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/lab/create"));
        QVERIFY(Router::instance()->canPop());
    }

    // A failed load in the window: the floating message in the error colour and, with nothing
    // listed, the error view; "Try again" loads again.
    void failureShowsTheMessageAndTheErrorView()
    {
        test::FakeBackend &server = m_demo.server();
        server.on("POST", QStringLiteral("/lab/v1/search"))
            .reply(500, {{"success", false}, {"message", "down"}});
        // A new directory page: it starts with none of the earlier search and filters.
        Router::instance()->go(QStringLiteral("/dashboard"));
        QTRY_VERIFY(!test::visibleItem(root(), "LabsScreen"));
        Router::instance()->go(QStringLiteral("/labs"));
        QVERIFY(test::waitForItem(root(), "labsError"));
        QCOMPARE(text("stateTitle"), QStringLiteral("Couldn't load labs"));
        QQuickItem *toast = test::waitForItem(root(), "toastMessage");
        QVERIFY(toast);
        QCOMPARE(toast->property("text").toString(), QStringLiteral("Error posting data"));

        server.on("POST", QStringLiteral("/lab/v1/search"))
            .reply(200,
                {{"success", true}, {"message", ""},
                    {"data",
                        {{"pageNo", 1}, {"totalCount", 0}, {"totalPages", 0},
                            {"rows", nlohmann::ordered_json::array()}}}});
        click("tryAgain");
        QVERIFY(test::waitForItem(root(), "labsEmpty"));
    }

private:
    // The window's content: the root view and the popups over it.
    QQuickItem *root() { return m_view.contentItem(); }

    QStringList cardNames()
    {
        QStringList names;
        QQuickItem *screen = test::visibleItem(root(), "LabsScreen");
        if (!screen)
            return names;
        // Cards that are drawn: visible and of a size.
        for (QQuickItem *card : test::visibleItems(screen, "labCard"))
            if (QQuickItem *name = test::findItem(card, "labName");
                name && card->width() > 0 && card->height() > 0)
                names << name->property("text").toString();
        return names;
    }

    QString text(const QString &name)
    {
        QQuickItem *item = test::visibleItem(root(), name);
        return item ? item->property("text").toString() : QString();
    }

    void type(const QString &name, const QString &value)
    {
        QQuickItem *input = test::visibleItem(root(), name);
        QVERIFY2(input, qPrintable(name));
        input->forceActiveFocus();
        QTRY_VERIFY(input->hasActiveFocus());
        QTest::keyClick(&m_view, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&m_view, Qt::Key_Backspace);
        for (const QChar c : value)
            QTest::keyClick(&m_view, c.toLatin1());
        QCOMPARE(input->property("text").toString(), value);
    }

    void click(const QString &name)
    {
        QQuickItem *item = test::visibleItem(root(), name);
        QVERIFY2(item, qPrintable(name));
        clickItem(item);
    }

    // Opens the filter panel and waits until it has slid in.
    void openFilter()
    {
        click("labFilterButton");
        QQuickItem *panel = test::waitForItem(root(), "LabFilter");
        QVERIFY(panel);
        QTRY_VERIFY(panel->mapToScene(QPointF(panel->width(), 0)).x() <= m_view.width() + 0.5);
        QTest::qWait(50);
    }

    void clickItem(QQuickItem *item) { test::clickItem(m_view, item); }

    test::DemoBackend m_demo;
    test::LoopbackSession m_session{
        test::LoopbackOptions{.environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws"}};
    test::ViewWindow m_view{QSize(1280, 800)};
};

QTEST_MAIN(LabsFlowTest)
#include "test_labs_flow.moc"
