// The sales report records and their tolerant readers.

#include "domain/enums.h"
#include "domain/salesreport.h"
#include "recordcases.h"
#include "testpaths.h"

#include <QFile>
#include <QTest>
#include <nlohmann/json.hpp>

using namespace halvo;

// Checks which faults the sales report forgives and which it refuses, then the default icons, a
// full report from a fixture and the exact text of a period. In short, null and absent values are
// accepted, while a value of the wrong JSON type fails the read.
class TestSalesReport : public QObject {
    Q_OBJECT

private slots:
    // The report read from `body` and written again; `written` empty means the read fails.
    void readAndWrite_data()
    {
        // The rows name no record type, because they all read a LabSalesReport.
        recordcases::addColumnsForOne();
        // A null in place of the whole report reads as a report with nothing set.
        QTest::newRow("null") << QByteArray("null") << QByteArray("{}");
        QTest::newRow("empty") << QByteArray("{}") << QByteArray("{}");
        // Text that is no date is dropped and the rest of the report survives, whereas the number
        // in the next row is an error.
        QTest::newRow("generatedAt not a date")
            << QByteArray(R"({"generatedAt": "yesterday", "labId": "l"})") << QByteArray(R"({"labId": "l"})");
        QTest::newRow("generatedAt a number") << QByteArray(R"({"generatedAt": 12})") << QByteArray();
        QTest::newRow("period null") << QByteArray(R"({"period": null})") << QByteArray("{}");
        QTest::newRow("period a list") << QByteArray(R"({"period": []})") << QByteArray();
        // A count must be a JSON integer, so 12.0 fails. The next row shows the other direction is
        // allowed: a decimal field takes the integer 12 and writes 12.0.
        QTest::newRow("whole number with fraction")
            << QByteArray(R"({"summary": {"totalOrders": 12.0}})") << QByteArray();
        QTest::newRow("decimal given an integer") << QByteArray(R"({"summary": {"totalRevenue": 12}})")
                                                  << QByteArray(R"({"summary": {"totalRevenue": 12.0}})");
        QTest::newRow("decimal given a text")
            << QByteArray(R"({"summary": {"totalRevenue": "12"}})") << QByteArray();
        QTest::newRow("list not an array") << QByteArray(R"({"topTests": {}})") << QByteArray();
        QTest::newRow("list element a number") << QByteArray(R"({"saleStats": [1]})") << QByteArray();
        // Null and {} give different results: a null element stays in the list as an empty record
        // without defaults, while an empty object receives the default colour and links.
        QTest::newRow("null and empty test elements")
            << QByteArray(R"({"topTests": [null, {}]})")
            << QByteArray(
                   R"({"topTests": [{}, {"colorToken": "VIBRANT_GREEN", "testLink": "", "orderLink": ""}]})");
        // The icon depends on the method, qrcode for UPI and credit-card when no method is given.
        // The absent method itself is not written.
        QTest::newRow("payment method defaults")
            << QByteArray(R"({"paymentMethods": [{"method": "UPI"}, {}]})")
            << QByteArray(R"({"paymentMethods": [
                   {"method": "UPI", "colorToken": "WARNING", "link": "", "iconName": "qrcode"},
                   {"colorToken": "WARNING", "link": "", "iconName": "credit-card"}]})");
        // A bare day becomes midnight without a zone. A time with an offset is converted to UTC,
        // so 10:30 at +01:00 is written as 09:30 with a Z.
        QTest::newRow("period dates") << QByteArray(
            R"({"period": {"startDate": "2024-03-05", "endDate": "2024-03-05T10:30:00+01:00"}})")
                                      << QByteArray(R"({"period": {"startDate": "2024-03-05T00:00:00.000",
                                         "endDate": "2024-03-05T09:30:00.000Z"}})");
    }
    void readAndWrite() { recordcases::checkRow(recordcases::fromJson<LabSalesReport>()); }

    void defaultIcons_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("icon");
        // The null QString stands for "no method"; defaultIcons turns it into an empty optional.
        QTest::newRow("none") << QString() << "credit-card";
        // The mixed spellings in these rows (Cash, CARD, upi) show that case is ignored.
        QTest::newRow("cash") << "Cash"
                              << "banknote";
        QTest::newRow("card") << "CARD"
                              << "credit-card";
        QTest::newRow("upi") << "upi"
                             << "qrcode";
        QTest::newRow("online") << "Online"
                                << "smartphone";
        // A method without its own icon falls back to the same one as a card.
        QTest::newRow("bank transfer") << "BANK_TRANSFER"
                                       << "credit-card";
    }
    void defaultIcons()
    {
        QFETCH(QString, method);
        QFETCH(QString, icon);
        const auto m = method.isNull() ? std::nullopt : std::optional<QString>(method);
        QCOMPARE(PaymentMethodSales::defaultIconName(m), icon);
    }

    void fullReport()
    {
        QFile f(halvo::test::testsDir() + QStringLiteral("/fixtures/sales/report.json"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const LabSalesReport r = LabSalesReport::fromJson(Json::parse(f.readAll().toStdString()));
        // The star unwraps the optional section and the arrow reaches its fields. The fixture must
        // therefore contain a period and a summary, as unwrapping an empty optional is undefined
        // behaviour.
        QCOMPARE((*r->period)->type, std::optional<QString>("ReportPeriodType.thisMonth"));
        // The two dates differ in kind: the period start is not in UTC, but the generation time
        // is.
        QVERIFY(!(*r->period)->startDate->isUtc());
        QVERIFY(r->generatedAt->isUtc());
        QCOMPARE((*r->summary)->totalRevenue, std::optional(125000.0));
        QCOMPARE(r->dailySales->size(), 3);
        QCOMPARE(r->dailySales->at(0).formattedDate(), QString("5/3"));
        // A day that cannot be formatted gives empty text and not an error, and its order count is
        // still readable.
        QCOMPARE(r->dailySales->at(1).formattedDate(), QString());
        QCOMPARE(r->dailySales->at(1)->orders, std::optional<qint64>(2));
        QVERIFY(!r->topTests->at(1)->colorToken.has_value());
        QCOMPARE(r->topTests->at(0)->colorToken, std::optional<QString>("VIBRANT_GREEN"));
        QCOMPARE(r->paymentMethods->at(1)->iconName, std::optional<QString>("credit-card"));
        QCOMPARE(r->paymentMethods->at(2)->iconName, std::optional<QString>("wallet"));
        QCOMPARE(r->saleStats->at(0)->trend, std::optional(4.0));
        QCOMPARE(r->revenuePipelineStages->at(0)->link, std::optional<QString>("/orders"));
    }

    void periodRequestBody()
    {
        // The first argument is left empty and so has no key in the output. The end date is given
        // without a time and becomes midnight.
        const ReportPeriod p(std::nullopt, DateTime::fromParts(2025, 3, 3, 14, 30),
            DateTime::fromParts(2025, 3, 9), enumText(ReportPeriodType::lastWeek));
        // Compares the dumped text, so key order and spacing count as well as the values.
        QVERIFY2(p.toJson().dump()
                == R"({"startDate":"2025-03-03T14:30:00.000","endDate":"2025-03-09T00:00:00.000","type":"ReportPeriodType.lastWeek"})",
            p.toJson().dump().c_str());
    }
};

QTEST_GUILESS_MAIN(TestSalesReport)
#include "test_salesreport.moc"
