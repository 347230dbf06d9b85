// Bulk discounts in the real window against the demo world: open "Bulk Discount" from the shell,
// set a percentage for one service type limited to two picked mapped tests, apply, land on the
// logs with the new run first, open it, read the changed prices and go back.

#include "shell/routing/router.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "messagecapture.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class BulkDiscountFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::useDemoSession(m_session, m_demo);
        QCOMPARE(m_view.loadRoot(), QString());
        Router::instance()->go(QStringLiteral("/labs/lab_3f9a/orders"));
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
    }

    void openFromTheShell()
    {
        QVERIFY(test::waitForItem(root(), "ordersList", 15000));
        // The rail lists it among the lab's pages.
        QQuickItem *entry = test::waitForItem(root(), "railItem:/labs/lab_3f9a/bulk-discount", 10000);
        QVERIFY(entry);
        test::clickItem(m_view, entry);
        QVERIFY(test::waitForItem(root(), "BulkDiscountScreen", 10000));
        QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs/lab_3f9a/bulk-discount"));
        QTRY_VERIFY(test::visibleItems(root(), "filterChip").size() >= 3);
    }

    void pickTwoMappedTestsAndApply()
    {
        QVERIFY(test::typeInto(m_view, input("labVisitField"), QStringLiteral("10")));
        click(chip(QStringLiteral("Lab Visit")));
        QVERIFY(
            test::typeInto(m_view, test::visibleItem(root(), "mappedTestSearch"), QStringLiteral("kidney")));
        QTRY_COMPARE(rowTitles(), QStringList{"Kidney Function Test"});
        click(test::visibleItem(root(), "mappedTestCheck"));
        QVERIFY(test::typeInto(
            m_view, test::visibleItem(root(), "mappedTestSearch"), QStringLiteral("complete")));
        QTRY_COMPARE(rowTitles(), QStringList{"Complete Blood Count"});
        click(test::visibleItem(root(), "mappedTestCheck"));
        QTRY_COMPARE(test::visibleItems(root(), "chosenMapping").size(), 2);
        click(test::visibleItem(root(), "applyDiscountButton"));
        QQuickItem *toast = test::waitForItem(m_view.contentItem(), "toastMessage", 10000);
        QVERIFY(toast);
        QTRY_COMPARE(toast->property("text").toString(), QStringLiteral("Discount applied to 2 mappings"));
    }

    void landOnTheLogsWithTheNewRun()
    {
        QTRY_VERIFY_WITH_TIMEOUT(test::visibleItem(root(), "discountLogsList"), 10000);
        QTRY_COMPARE(text(test::visibleItem(root(), "discountLogsCount")), QStringLiteral("5 logs"));
        QQuickItem *first = test::visibleItem(root(), "discountLogCard");
        QVERIFY(first);
        QCOMPARE(text(test::visibleItem(first, "logTypeChip")), QStringLiteral("Percentage"));
        QCOMPARE(text(test::visibleItem(first, "appliedDiscountChip")), QStringLiteral("Lab Visit: 10.0%"));
        click(first);
    }

    void readTheChangedPrices()
    {
        QVERIFY(test::waitForItem(root(), "BulkDiscountLogDetailScreen", 10000));
        QTRY_COMPARE(text(test::visibleItem(root(), "logItemsCount")), QStringLiteral("2 items"));
        // Lab visit base prices 200 and 1022, ten percent off (the rows follow the count line).
        QTRY_COMPARE(itemLines(),
            (QStringList{"Complete Blood Count", "Kidney Function Test", "Offer ₹180.00", "Offer ₹919.80"}));
    }

    void goBack()
    {
        click(test::visibleItem(root(), "logDetailBack"));
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs/lab_3f9a/bulk-discount"));
        QTRY_VERIFY(test::visibleItem(root(), "discountLogsList"));
    }

private:
    QQuickItem *root() { return m_view.rootObject(); }

    void click(QQuickItem *item)
    {
        QVERIFY(item);
        test::clickItem(m_view, item);
    }

    static QString text(QQuickItem *item) { return item ? item->property("text").toString() : QString(); }

    QQuickItem *input(const char *field)
    {
        QQuickItem *box = test::visibleItem(root(), QString::fromLatin1(field));
        return box ? test::visibleItem(box, QStringLiteral("discountFieldInput")) : nullptr;
    }

    QQuickItem *chip(const QString &label)
    {
        for (QQuickItem *chip : test::visibleItems(root(), "filterChip"))
            if (text(chip) == label)
                return chip;
        return nullptr;
    }

    QStringList itemLines()
    {
        QStringList lines;
        for (QQuickItem *name : test::visibleItems(root(), "logItemName"))
            lines << text(name);
        for (QQuickItem *offer : test::visibleItems(root(), "logItemOffer"))
            lines << text(offer);
        return lines;
    }

    QStringList rowTitles()
    {
        QStringList titles;
        for (QQuickItem *title : test::visibleItems(root(), "mappedTestTitle"))
            titles << text(title);
        return titles;
    }

    test::LoopbackSession m_session;
    test::DemoBackend m_demo;
    // Tall enough for the whole apply tab without scrolling.
    test::ViewWindow m_view{QSize(1280, 1600)};
};

QTEST_MAIN(BulkDiscountFlowTest)
#include "test_bulkdiscount_flow.moc"
