// Spreadsheet import results (strict integers, defaults, dropped keys) and the fixed test analytics.

#include "domain/importresult.h"
#include "domain/testanalytics.h"
#include "recordcases.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace halvo;

namespace {

// Reads spreadsheet import replies from JSON and compares their counters, sheets and row errors
// with fixed values. The six counters are flattened into a list in one fixed order (total, failed,
// passed, created, updated, skipped), so a single comparison covers them for the whole reply or
// for one sheet. Good replies come mainly from a shared fixture, while refused bodies are written
// inline and must raise a type error that mentions the expected text. A separate case pins the
// figures of the mock analytics.
QList<qint64> counts(const ImportResult &r)
{
    return {r->totalRecords, r->validationFailedCount, r->validationPassedCount, r->createdCount,
        r->updatedCount, r->skippedCount};
}

// Keeps the same order as the overload for the whole reply, so expected lists can be read side by
// side.
QList<qint64> counts(const SheetResult &r)
{
    return {r->totalRecords, r->validationFailedCount, r->validationPassedCount, r->createdCount,
        r->updatedCount, r->skippedCount};
}

} // namespace

class TestImportResult : public QObject {
    Q_OBJECT

private slots:
    void readsAWholeReplyBody()
    {
        const ImportResult r = ImportResult::fromJson(recordcases::fixture("catalog/import_result.json"));
        // In this fixture the reply's counters are the sums of its two sheets: 4 + 1 records, 2 +
        // 0 failed, 2 + 1 passed and 1 + 0 skipped.
        QCOMPARE(counts(r), (QList<qint64>{5, 2, 3, 0, 0, 1}));
        // Comes before the indexing below, since a failed comparison ends the test here.
        QCOMPARE(r->results.size(), 2);

        const SheetResult &first = r->results[0];
        QCOMPARE(first->sheet, QString("PATHOLOGY"));
        QCOMPARE(counts(first), (QList<qint64>{4, 2, 2, 0, 0, 1}));
        QCOMPARE(first->errors.size(), 2);
        QCOMPARE(first->errors[0]->row, std::optional<qint64>(3));
        QCOMPARE(first->errors[0]->errorMessage, QString("Offer price is above the base price"));
        // The row number is optional: an error without one has no value, not row 0.
        QVERIFY(!first->errors[1]->row);
        QCOMPARE(first->errors[1]->errorMessage, QString("Unknown test"));

        const SheetResult &second = r->results[1];
        // The name of this sheet reads as empty text, and so does the message of its error below.
        QCOMPARE(second->sheet, QString());
        QCOMPARE(counts(second), (QList<qint64>{1, 0, 1, 0, 0, 0}));
        QCOMPARE(second->errors[0]->row, std::optional<qint64>(2));
        QCOMPARE(second->errors[0]->errorMessage, QString());
    }

    // Removing `success` and `message` must not change what is read, because the counters and
    // `results` sit beside them at the same level.
    void dataMemberAndWholeBodyReadAlike()
    {
        Json data = recordcases::fixture("catalog/import_result.json");
        data.erase("success");
        data.erase("message");
        const ImportResult whole = ImportResult::fromJson(recordcases::fixture("catalog/import_result.json"));
        const ImportResult inner = ImportResult::fromJson(data);
        QCOMPARE(counts(inner), counts(whole));
        QCOMPARE(inner->results.size(), whole->results.size());
        QCOMPARE(inner->results[0]->errors[0]->errorMessage, whole->results[0]->errors[0]->errorMessage);
    }

    // Absent keys give zero counters and an empty list, and an explicit null is treated like an
    // absent key.
    void emptyObject()
    {
        const ImportResult r = ImportResult::fromJson(Json::object());
        QCOMPARE(counts(r), (QList<qint64>{0, 0, 0, 0, 0, 0}));
        QVERIFY(r->results.isEmpty());
        const ImportResult nulls = ImportResult::fromJson(
            Json::parse(R"({"totalRecords": null, "results": null, "success": null, "message": null})"));
        QCOMPARE(nulls->totalRecords, 0);
        QVERIFY(nulls->results.isEmpty());
    }

    // Bodies the reader refuses; `error` is part of the failure text.
    void failures_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        // A whole number written as `5.0` is still refused: the JSON parser stores it as a
        // floating-point value, and the counters accept integers only.
        QTest::newRow("counter 5.0") << QByteArray(R"({"totalRecords": 5.0})")
                                     << "\"totalRecords\": expected an integer";
        QTest::newRow("counter text") << QByteArray(R"({"skippedCount": "1"})") << "\"skippedCount\"";
        QTest::newRow("success text")
            << QByteArray(R"({"success": "true"})") << "\"success\": expected a boolean";
        QTest::newRow("message number")
            << QByteArray(R"({"message": 1})") << "\"message\": expected a string";
        QTest::newRow("results object")
            << QByteArray(R"({"results": {}})") << "\"results\": expected a JSON array";
        // The empty object in front is acceptable, so the error has to name index 1, the null.
        QTest::newRow("results null element") << QByteArray(R"({"results": [{}, null]})") << "\"results\"[1]";
        QTest::newRow("sheet number") << QByteArray(R"({"results": [{"sheet": 1}]})") << "\"sheet\"";
        QTest::newRow("sheet counter 2.0")
            << QByteArray(R"({"results": [{"createdCount": 2.0}]})") << "\"createdCount\"";
        QTest::newRow("errors element")
            << QByteArray(R"({"results": [{"errors": ["bad"]}]})") << "\"errors\"[0]";
        // The strict integer rule also holds for the optional row number, two lists deep.
        QTest::newRow("row 3.0") << QByteArray(R"({"results": [{"errors": [{"row": 3.0}]}]})") << "\"row\"";
        QTest::newRow("masterTestId number")
            << QByteArray(R"({"results": [{"errors": [{"masterTestId": 17}]}]})") << "\"masterTestId\"";
        QTest::newRow("errorMessage list")
            << QByteArray(R"({"results": [{"errors": [{"errorMessage": []}]}]})") << "\"errorMessage\"";
        QTest::newRow("not an object") << QByteArray("[]") << "ImportResult";
    }
    void failures()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        try {
            // Each body must be valid JSON, since a syntax error would raise the parser's own
            // exception, which is not caught here.
            ImportResult::fromJson(Json::parse(body.toStdString()));
            QFAIL("read a bad body");
        } catch (const JsonReadError &e) {
            // Every row expects the same kind of error; only the text differs, and it is matched
            // as a part of the message.
            QCOMPARE(e.kind(), JsonReadError::Kind::Type);
            QVERIFY2(e.message().contains(error), qPrintable(e.message()));
        }
    }

    void fixedAnalytics()
    {
        const TestAnalytics a = TestAnalyticsMock::getMockAnalytics();
        const OrderStats &s = a.orderStats();
        // The order counts add up: 23 + 1187 + 35 = 1245. The average below is a set figure, as
        // 2457800 / 1245 is about 1974.1, not 1975.
        QCOMPARE((QList<qint64>{s.totalOrders(), s.pendingOrders(), s.completedOrders(), s.cancelledOrders(),
                     s.patientCount()}),
            (QList<qint64>{1245, 23, 1187, 35, 876}));
        QCOMPARE(s.totalRevenue(), 2457800.0);
        QCOMPARE(s.averageOrderValue(), 1975.0);

        // Four parallel lists: index i describes one metric in each of them, in the order the mock
        // returns them.
        const QStringList metrics{"Growth Rate", "Avg. Turnaround", "Patient Repeat", "Cancellation Rate"};
        const QList<double> values{12.5, 4.2, 34.8, 2.8};
        const QList<double> changes{2.3, -0.5, 5.2, -0.3};
        const QStringList units{"%", "hrs", "%", "%"};
        // Guards the indexing in the loop.
        QCOMPARE(a.performanceMetrics().size(), 4);
        for (int i = 0; i < 4; ++i) {
            const TestPerformance &m = a.performanceMetrics()[i];
            QCOMPARE(m.metric(), metrics[i]);
            QCOMPARE(m.value(), values[i]);
            QCOMPARE(m.change(), changes[i]);
            QCOMPARE(m.unit(), units[i]);
        }
        // A new instance on every call.
        QVERIFY(
            !TestAnalyticsMock::getMockAnalytics().performanceMetrics().sharesWith(a.performanceMetrics()));
    }
};

// No application object is created; these tests need no event loop.
QTEST_APPLESS_MAIN(TestImportResult)
#include "test_importresult.moc"
