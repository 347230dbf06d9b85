// The labs directory in the real window against the demo world: sign in, open "Labs", search,
// filter by a verification status, clear, and open a lab's page with a click.

#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class LabsFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
        QCOMPARE(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/orders").arg(test::DemoBackend::account().labId));
    }

    void cleanup() { m_window.closePopups(); }

    void openLabsFromTheRail()
    {
        const test::DemoAccount account = test::DemoBackend::account();
        QVERIFY(m_window.goAnew(QStringLiteral("/labs/%1/orders").arg(account.labId)));
        // The rail settles once the lab's own entries have come; the click waits for it.
        QVERIFY(m_window.item("facilitySection"));
        click("railItem:/labs");
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs"));
        QVERIFY(m_window.item("LabsScreen"));
        QTRY_COMPARE(cardNames().size(), 6);
        QCOMPARE(cardNames().first(), account.labName);
        QCOMPARE(text("labsCount"), QStringLiteral("6 labs found"));
    }

    void search()
    {
        QVERIFY(openLabs());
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
        QVERIFY(openLabs());
        for (const QString &sort : {QStringLiteral("createdAt"), QStringLiteral("name")}) {
            click("labsQuickSort");
            QObject *menu = m_window.popup(QStringLiteral("labsQuickSortMenu"));
            QVERIFY(menu);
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
        QVERIFY(openLabs());
        QVERIFY(!test::visibleItem(root(), "labFilterDot"));
        openFilter();
        click("statusCell:VERIFICATION_FAILED");
        QTRY_VERIFY(test::visibleItem(root(), "labFilterSummary"));
        click("labFilterApply");
        QTRY_VERIFY(!test::visibleItem(root(), "LabFilter"));
        QTRY_COMPARE(cardNames(), QStringList{"Sunrise Diagnostics, Whitefield"});
        QVERIFY(test::visibleItem(root(), "labFilterDot"));

        // "Reset All" and "Apply" clear the filter.
        openFilter();
        click("labFilterReset");
        click("labFilterApply");
        QTRY_COMPARE(cardNames().size(), 6);
        QTRY_VERIFY(!test::visibleItem(root(), "labFilterDot"));
        QTRY_VERIFY(!test::visibleItem(root(), "LabFilter"));
    }

    void openALab()
    {
        QVERIFY(openLabs());
        test::MessageCapture capture;
        const QList<QQuickItem *> cards = test::visibleItems(root(), "labCard");
        QVERIFY(cards.size() > 1);
        QVERIFY(m_window.click(cards.at(1)));
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs/lab_7c21"));
        QVERIFY(m_window.item("SingleLabScreen"));
        QVERIFY(!Router::instance()->canPop());
        const QStringList warnings = test::unexpectedWarnings(capture);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    // No inactive accounts in the demo world: the empty state offers "Create Lab".
    void emptyStateOffersCreateLab()
    {
        QVERIFY(openLabs());
        openFilter();
        click("accountChip:false");
        click("labFilterApply");
        QVERIFY(m_window.item("labsEmpty"));
        QTRY_VERIFY(!test::visibleItem(root(), "LabFilter"));
        QCOMPARE(text("stateTitle"), QStringLiteral("No labs yet"));
        click("emptyAction");
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/lab/create"));
        QVERIFY(Router::instance()->canPop());
    }

    // A failed load in the window: the floating message in the error colour and, with nothing
    // listed, the error view; "Try again" loads again.
    void failureShowsTheMessageAndTheErrorView()
    {
        test::FakeBackend &server = m_window.demo().server();
        server.on("POST", QStringLiteral("/lab/v1/search"))
            .reply(500, {{"success", false}, {"message", "down"}});
        // A new directory page: it starts with none of the earlier search and filters.
        QVERIFY(m_window.go(QStringLiteral("/dashboard")));
        QTRY_VERIFY(!test::visibleItem(root(), "LabsScreen"));
        QVERIFY(m_window.go(QStringLiteral("/labs")));
        QVERIFY(m_window.item("labsError"));
        QCOMPARE(text("stateTitle"), QStringLiteral("Couldn't load labs"));
        QVERIFY(m_window.item("toastMessage"));
        QCOMPARE(m_window.toastText(), QStringLiteral("Error posting data"));

        server.on("POST", QStringLiteral("/lab/v1/search"))
            .reply(200,
                {{"success", true}, {"message", ""},
                    {"data",
                        {{"pageNo", 1}, {"totalCount", 0}, {"totalPages", 0},
                            {"rows", nlohmann::ordered_json::array()}}}});
        click("tryAgain");
        QVERIFY(m_window.item("labsEmpty"));
    }

private:
    // The window's content: the root view and the popups over it.
    QQuickItem *root() { return m_window.root(); }

    // The directory shown anew, with every lab.
    bool openLabs()
    {
        return m_window.goAnew(QStringLiteral("/labs")) && m_window.item("LabsScreen")
            && QTest::qWaitFor([&] {
                   return cardNames().size() == 6;
               });
    }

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

    QString text(const QString &name) { return m_window.text(name); }

    void type(const QString &name, const QString &value)
    {
        QVERIFY2(m_window.type(name, value), qPrintable(name));
    }

    void click(const QString &name) { QVERIFY2(m_window.click(name), qPrintable(name)); }

    // Opens the filter panel and waits until it has slid in.
    void openFilter()
    {
        click("labFilterButton");
        QQuickItem *panel = m_window.item("LabFilter");
        QVERIFY(panel);
        QTRY_VERIFY(panel->mapToScene(QPointF(panel->width(), 0)).x() <= m_window.view().width() + 0.5);
    }

    test::WindowDriver m_window;
};

QTEST_MAIN(LabsFlowTest)
#include "test_labs_flow.moc"
