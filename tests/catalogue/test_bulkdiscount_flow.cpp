// Bulk discounts in the real window against the demo world: open "Bulk Discount" from the shell,
// set a percentage for one service type limited to two picked mapped tests, apply, land on the
// logs with the new run first, open it, read the changed prices and go back.

#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

namespace {

const QString page = QStringLiteral("/labs/lab_3f9a/bulk-discount");

} // namespace

class BulkDiscountFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start({}, test::WindowDriver::SignIn::StoredSession));
    }

    void cleanup() { m_window.closePopups(); }

    void openFromTheShell()
    {
        QVERIFY(m_window.go(QStringLiteral("/labs/lab_3f9a/orders")));
        QVERIFY(m_window.item("ordersList", nullptr, 15000));
        // The rail lists it among the lab's pages.
        QVERIFY(m_window.click("railItem:" + page));
        QVERIFY(m_window.item("BulkDiscountScreen"));
        QCOMPARE(Router::instance()->currentLocation(), page);
        QTRY_VERIFY(test::visibleItems(m_window.root(), "filterChip").size() >= 3);
    }

    void applyAndReadTheRun()
    {
        QVERIFY(m_window.goAnew(page));
        QVERIFY(m_window.item("BulkDiscountScreen"));
        QTRY_VERIFY(test::visibleItems(m_window.root(), "filterChip").size() >= 3);
        QVERIFY(m_window.type("discountFieldInput", QStringLiteral("10"), m_window.item("labVisitField")));
        QVERIFY(m_window.click(chip(QStringLiteral("Lab Visit"))));
        QVERIFY(m_window.type("mappedTestSearch", QStringLiteral("kidney")));
        QTRY_COMPARE(rowTitles(), QStringList{"Kidney Function Test"});
        QVERIFY(m_window.click("mappedTestCheck"));
        QVERIFY(m_window.type("mappedTestSearch", QStringLiteral("complete")));
        QTRY_COMPARE(rowTitles(), QStringList{"Complete Blood Count"});
        QVERIFY(m_window.click("mappedTestCheck"));
        QTRY_COMPARE(test::visibleItems(m_window.root(), "chosenMapping").size(), 2);
        QVERIFY(m_window.click("applyDiscountButton"));
        QTRY_COMPARE_WITH_TIMEOUT(
            m_window.toastText(), QStringLiteral("Discount applied to 2 mappings"), 10000);

        // The logs with the new run first.
        QVERIFY(m_window.item("discountLogsList"));
        QTRY_COMPARE(m_window.text("discountLogsCount"), QStringLiteral("5 logs"));
        QQuickItem *first = m_window.item("discountLogCard");
        QVERIFY(first);
        QCOMPARE(m_window.text("logTypeChip", first), QStringLiteral("Percentage"));
        QCOMPARE(m_window.text("appliedDiscountChip", first), QStringLiteral("Lab Visit: 10.0%"));
        QVERIFY(m_window.click(first));

        // The changed prices.
        QVERIFY(m_window.item("BulkDiscountLogDetailScreen"));
        QTRY_COMPARE(m_window.text("logItemsCount"), QStringLiteral("2 items"));
        // Lab visit base prices 200 and 1022, ten percent off (the rows follow the count line).
        QTRY_COMPARE(itemLines(),
            (QStringList{"Complete Blood Count", "Kidney Function Test", "Offer ₹180.00", "Offer ₹919.80"}));

        QVERIFY(m_window.click("logDetailBack"));
        QTRY_COMPARE(Router::instance()->currentLocation(), page);
        QVERIFY(m_window.item("discountLogsList"));
    }

private:
    QQuickItem *chip(const QString &label)
    {
        for (QQuickItem *chip : test::visibleItems(m_window.root(), "filterChip"))
            if (chip->property("text").toString() == label)
                return chip;
        return nullptr;
    }

    QStringList texts(const char *name)
    {
        QStringList out;
        for (QQuickItem *item : test::visibleItems(m_window.root(), QString::fromLatin1(name)))
            out << item->property("text").toString();
        return out;
    }

    QStringList itemLines() { return texts("logItemName") + texts("logItemOffer"); }
    QStringList rowTitles() { return texts("mappedTestTitle"); }

    // Tall enough for the whole apply tab without scrolling.
    test::WindowDriver m_window{QSize(1280, 1600)};
};

QTEST_MAIN(BulkDiscountFlowTest)
#include "test_bulkdiscount_flow.moc"
