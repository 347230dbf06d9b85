// The order views' money texts at their edge values, and the booked tests card: its title and
// rows from the order alone.

#include "orders/ordermoney.h"
#include "orders/page/ordercards.h"

#include "ordertestworld.h"

#include <QtTest>

#include <functional>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

using Format = std::function<QString(double)>;

// Each constant wraps one formatter in the same std::function type, so a table row can name the
// function it tests and texts() needs a single body for all four.
const Format kAmount = &OrderMoney::amount;
const Format kSigned = &OrderMoney::signedAmount;
const Format kWhole = &OrderMoney::wholeAmount;
const Format kPercent = &OrderMoney::percent;

// Builds one booked test as the order's JSON holds it. The name serves as both ids and as the
// shown name, and with no offer and no tax the price is the only amount that matters.
Json line(const char *name, double price)
{
    return {{"labTestId", name}, {"testId", name}, {"testName", name}, {"basePrice", price},
        {"offerPrice", nullptr}, {"effectivePrice", price}, {"taxRate", 0.0}, {"taxAmount", 0.0},
        {"taxExempted", true}, {"fastingRequired", false}, {"sampleType", nullptr},
        {"reportingTimeInHours", 12}};
}

} // namespace

// The cases need no window and no backend: they call the OrderMoney and OrderCards functions
// directly. A slot with a matching _data function runs once for each row of that table.
class OrderMoneyTest : public QObject {
    Q_OBJECT

private slots:
    void texts_data()
    {
        QTest::addColumn<Format>("format");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // The signed form puts the minus before the rupee sign, where the plain amount below puts
        // it after: -150 gives "-₹150.00" here and "₹-150.00" there.
        QTest::newRow("deduction") << kSigned << -150.0 << "-₹150.00";
        QTest::newRow("zero, signed") << kSigned << 0.0 << "₹0.00";
        // The sign has to follow the rounded value. -0.004 is negative but rounds to 0.00, so a
        // sign taken from the raw number would give "-₹0.00".
        QTest::newRow("a deduction that rounds to zero") << kSigned << -0.004 << "₹0.00";
        QTest::newRow("positive, signed") << kSigned << 1234.5 << "₹1234.50";
        QTest::newRow("chip amount, no grouping") << kAmount << 1234.5 << "₹1234.50";
        QTest::newRow("zero") << kAmount << 0.0 << "₹0.00";
        // Plain two-decimal formatting of -0.001 gives "-0.00"; the text must drop that minus.
        QTest::newRow("no minus zero") << kAmount << -0.001 << "₹0.00";
        QTest::newRow("sign after the rupee") << kAmount << -150.0 << "₹-150.00";
        QTest::newRow("large, exact") << kAmount << 100000.0 << "₹100000.00";
        // Whole amounts are rounded, not cut: 499.6 gives ₹500, where dropping the decimals would
        // give ₹499.
        QTest::newRow("whole rupees") << kWhole << 499.6 << "₹500";
        QTest::newRow("whole zero") << kWhole << 0.0 << "₹0";
        // The value is already a percentage, not a fraction: 12.5 gives "12.50%" with no
        // multiplying by 100.
        QTest::newRow("percent") << kPercent << 12.5 << "12.50%";
        QTest::newRow("whole percent") << kPercent << 10.0 << "10.00%";
    }
    void texts()
    {
        QFETCH(Format, format);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(format(value), text);
    }

    void amountOrDash()
    {
        // A missing amount and an amount of zero are different things: only the missing one
        // becomes a dash.
        QCOMPARE(OrderMoney::amountOrDash(std::nullopt), QStringLiteral("-"));
        QCOMPARE(OrderMoney::amountOrDash(0.0), QStringLiteral("₹0.00"));
    }

    // The title counts the order's items; each row has the whole-rupee effective price.
    void testsCard_data()
    {
        QTest::addColumn<Json>("items"); // null: the key is left out
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("rows");
        // Braces around several JSON objects make an array, so this is a list of three items. The
        // free test keeps its row and shows ₹0.
        QTest::newRow("three items") << Json{line("CBC", 499.6), line("Lipid", 900.0), line("TSH", 0.0)}
                                     << "Tests Booked (3)" << QStringList{"CBC ₹500", "Lipid ₹900", "TSH ₹0"};
        QTest::newRow("empty list") << Json::array() << "Tests Booked (0)" << QStringList{};
        QTest::newRow("no items key") << Json() << "Tests Booked (0)" << QStringList{};
    }
    void testsCard()
    {
        QFETCH(Json, items);
        QFETCH(QString, title);
        QFETCH(QStringList, rows);
        Json order = test::orderFixture();
        // A null cell marks the row without the key. The key is erased rather than set to null, so
        // the record is read from an order that lacks it.
        if (items.is_null())
            order.erase("items");
        else
            order["items"] = items;
        const OrderRecord record(test::orderItem(order));
        QCOMPARE(OrderCards::testsTitle(record), title);
        // Name and price are joined into one string, so a single list compare checks both, and the
        // order of the rows too.
        QStringList shown;
        for (const OrderTestRow &row : OrderCards::tests(record))
            shown << row.name + u' ' + row.price;
        QCOMPARE(shown, rows);
        QCOMPARE(OrderCards::testRows(record).size(), rows.size());
    }

    void noOrder()
    {
        // A default-made record must give the same title as an order with an empty list.
        QCOMPARE(OrderCards::testsTitle(OrderRecord()), QStringLiteral("Tests Booked (0)"));
        QVERIFY(OrderCards::tests(OrderRecord()).isEmpty());
    }

    // A deduction is drawn in the success colour, any other amount in the row's colour.
    void amountColour_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("success");
        QTest::newRow("deduction") << -150.0 << true;
        QTest::newRow("zero") << 0.0 << false;
        QTest::newRow("charge") << 1234.5 << false;
    }
    void amountColour()
    {
        QFETCH(double, amount);
        QFETCH(bool, success);
        // The row's colour only has to differ from the success colour of both themes; if it were
        // equal, a deduction could not be told from a charge.
        const QColor row(0x12, 0x34, 0x56);
        for (const bool dark : {false, true}) {
            const QColor shown = OrderCards::amountColor(amount, row, dark);
            // Only the choice is checked, not the success colour's value: -150 must not return the
            // row's colour, while 0 and 1234.5 must return it, in light and in dark.
            QCOMPARE(shown == row, !success);
        }
    }
};

QTEST_MAIN(OrderMoneyTest)
#include "test_ordermoney.moc"
