// Settlements: rows, full settlement, statistics, and the search and payment requests.

#include "domain/settlement.h"
#include "domain/settlementrequest.h"
#include "recordcases.h"
#include "testpaths.h"

#include <QDateTime>
#include <QFile>
#include <QTest>
#include <nlohmann/json.hpp>

using namespace halvo;

namespace {

// Gives each caller a freshly parsed settlement, so no test depends on another's changes.
Json settlementFixture()
{
    QFile f(halvo::test::testsDir() + QStringLiteral("/fixtures/settlements/settlement.json"));
    // QVERIFY returns without a value and so cannot be used in a function that returns Json;
    // qFatal ends the whole run instead.
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing settlement fixture");
    return Json::parse(f.readAll().toStdString());
}

Json parse(const QByteArray &text)
{
    return Json::parse(text.toStdString());
}

} // namespace

// Most rows are compared as whole records, but a full settlement is checked only on the keys its
// row lists. The remaining slots cover a settlement from the fixture and the two requests that are
// built in code and written as JSON.
class TestSettlement : public QObject {
    Q_OBJECT

private slots:
    // Each body is read by `record` and written again; `written` empty means the read fails.
    void readAndWrite_data()
    {
        recordcases::addColumns();
        // Absent counts become 0 and the amount becomes 0.0, so no statistic is written as null.
        QTest::newRow("statistics empty")
            << "statistics" << QByteArray("{}")
            << QByteArray(R"({"pendingCount": 0, "processingCount": 0, "completedCount": 0, "failedCount": 0,
                              "totalSettledAmount": 0.0})");
        // These counts accept a decimal and cut it, so 3.9 becomes 3, and null becomes 0. The text
        // "2" in the next row is still refused.
        QTest::newRow("statistics lenient")
            << "statistics"
            << QByteArray(R"({"pendingCount": 3.9, "failedCount": null, "totalSettledAmount": 12})")
            << QByteArray(R"({"pendingCount": 3, "processingCount": 0, "completedCount": 0, "failedCount": 0,
                              "totalSettledAmount": 12.0})");
        QTest::newRow("statistics text count")
            << "statistics" << QByteArray(R"({"completedCount": "2"})") << QByteArray();
        // A row writes all its keys, with null for those not given, and the period start stays a
        // bare day without a time part.
        QTest::newRow("row")
            << "row" << QByteArray(R"({"settlementDirection": "ZERO", "status": "COMPLETED", "id": "s",
                              "settlementPeriodStart": "2025-02-01"})")
            << QByteArray(R"({"id": "s", "settlementReferenceNo": null, "labId": null, "labName": null,
                              "settlementPeriodStart": "2025-02-01", "settlementPeriodEnd": null,
                              "settlementDate": null, "settlementType": null, "status": "COMPLETED",
                              "settlementDirection": "ZERO", "createdAt": null})");
        // A direction outside the known set fails the read and does not turn into null, so it
        // cannot be mistaken for "no direction".
        QTest::newRow("row unknown direction")
            << "row" << QByteArray(R"({"settlementDirection": "SIDEWAYS"})") << QByteArray();
        // Status names must match in case as well.
        QTest::newRow("row lower-case status")
            << "row" << QByteArray(R"({"status": "pending"})") << QByteArray();
        // Absent orders become an empty list and not null, and the null in the next row ends the
        // same way. Code that walks the orders needs no null check.
        QTest::newRow("orders missing") << "settlement" << QByteArray(R"({"id": "s"})")
                                        << QByteArray(R"({"id": "s", "orders": [], "invoiceSent": null})");
        QTest::newRow("orders null") << "settlement" << QByteArray(R"({"orders": null})")
                                     << QByteArray(R"({"orders": [], "transferDetails": null})");
        QTest::newRow("orders element not an object")
            << "settlement" << QByteArray(R"({"orders": [1]})") << QByteArray();
        QTest::newRow("transfer not an object")
            << "settlement" << QByteArray(R"({"transferDetails": "bank"})") << QByteArray();
        // The fault sits two levels down, yet it still fails the whole settlement.
        QTest::newRow("bank not an object")
            << "settlement" << QByteArray(R"({"transferDetails": {"bankTransfer": []}})") << QByteArray();
        QTest::newRow("amount as text")
            << "settlement" << QByteArray(R"({"netSettlementAmount": "12"})") << QByteArray();
        // The key is spelt with a capital I, as paymentLInk. The usual spelling is not recognised,
        // so its value is lost and the link is written as null, without an error. Correcting the
        // spelling on one side only would lose links in the same way.
        QTest::newRow("link with a small l")
            << "transfer" << QByteArray(R"({"paymentLink": "pay.example.test/x", "upiId": "u@b"})")
            << QByteArray(R"({"paymentLInk": null, "bankTransfer": null, "upiId": "u@b"})");
    }
    void readAndWrite()
    {
        QFETCH(QString, type);
        // Settlements leave the shared check because their rows list just a few of the keys
        // written, and comparing whole records would fail.
        if (type != "settlement") {
            recordcases::checkRow({{"statistics", recordcases::roundTrip<SettlementStatistics>()},
                {"row", recordcases::fromJson<SettlementListItem>()},
                {"transfer", recordcases::fromJson<HalvoTransferDetails>()}});
            return;
        }
        // A settlement always writes all 41 keys; it is checked on the keys given.
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        const Json in = parse(input);
        // Stops here for a failing row, since an empty text could not be parsed as JSON further
        // down.
        if (expected.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(JsonReadError, SettlementResponse::reader()(in));
            return;
        }
        const Json out = SettlementResponse::reader()(in).toJson();
        QCOMPARE(out.size(), std::size_t(41));
        const Json want = parse(expected);
        // The contains test has to come first: looking up an absent key with at would throw
        // instead of giving a readable failure with the key's name.
        for (const auto &[key, value] : want.items())
            QVERIFY2(out.contains(key) && out.at(key) == value, key.c_str());
    }

    void fullSettlement()
    {
        const Json in = settlementFixture();
        const SettlementResponse s = SettlementResponse::fromJson(in);
        QCOMPARE(s->settlementDirection, std::optional(ESettlementDirection::LAB_TO_HALVO));
        QCOMPARE(s->status, std::optional(ESettlementStatus::PENDING));
        QCOMPARE(s->orders.size(), 2);
        QCOMPARE(s->orders[1]->netImpact, std::optional(-50.025));
        // Goes through two optionals, the transfer and the bank details inside it, so the fixture
        // must hold both.
        QCOMPARE((*(*s->transferDetails)->bankTransfer)->ifsc, std::optional<QString>("FBNK0000001"));
        QCOMPARE(s->halvoCollectedOrderCount, std::optional<qint64>(12));
        // An unset value is empty in the record but is still written, as the null check on the
        // output below shows.
        QVERIFY(!s->reportSent.has_value());

        const Json out = s.toJson();
        QCOMPARE(out.size(), std::size_t(41));
        // Keys the record does not know are dropped on reading, so they do not come back when it
        // is written.
        QVERIFY(!out.contains("unknownKey"));
        QVERIFY(out.at("settlementPeriodStart") == "2025-02-01");
        QVERIFY(out.at("settlementDirection") == "LAB_TO_HALVO");
        QVERIFY(out.at("reportSent").is_null());
        QVERIFY(out.at("transferDetails").at("paymentLInk") == "https://pay.example.test/st-1");
        // Reading the written form must give an equal settlement with an equal hash, so nothing
        // the record holds is lost on the way through JSON.
        QCOMPARE(SettlementResponse::fromJson(out), s);
        QCOMPARE(SettlementResponse::fromJson(out).hashCode(), s.hashCode());
        QVERIFY(s.toString().startsWith("SettlementResponse(id: st-1, "));
        QVERIFY(s->transferDetails->toString().startsWith("HalvoTransferDetails(paymentLInk: https"));
    }

    void searchRequests()
    {
        const SettlementSearchRequest dashboard({.pageNumber = 1, .pageSize = 5});
        // copyWith hands the lambda the fields of a copy, so only those assigned here change and
        // the page values carry over.
        const SettlementSearchRequest sent = dashboard.copyWith([](auto &f) {
            f.sortOn = QString("createdAt");
            f.sortOrder = QString("desc");
            f.labId = QString("lab-9");
        });
        const Json out = sent.toJson();
        QCOMPARE(out.size(), std::size_t(29));
        // Of the 29 keys, five have values: the page number, the page size, the two sort keys and
        // the lab. That leaves 29 - 5 = 24 nulls.
        std::size_t nulls = 0;
        for (const auto &[key, value] : out.items())
            nulls += value.is_null() ? 1 : 0;
        QCOMPARE(nulls, std::size_t(24)); // the 23 keys nothing sets, and "status"
        QVERIFY(
            out.at("labId") == "lab-9" && out.at("sortOn") == "createdAt" && out.at("sortOrder") == "desc");
        // Keys keep the order in which they were written, so the page number comes first.
        QVERIFY(out.begin().key() == "pageNumber" && out.at("pageSize") == 5);
        QVERIFY(sent.toString().startsWith("SettlementSearchRequest(pageNumber: 1, pageSize: 5, "));

        const SettlementSearchRequest pending({.pageNumber = 2,
            .pageSize = 10,
            .labId = QString("lab-9"),
            .status = ESettlementStatusExt::fromJson(QString("PENDING"))});
        QVERIFY(pending.toJson().at("status") == "PENDING");
        // Clears the status explicitly. The key stays in the output with a null value and is not
        // removed.
        const SettlementSearchRequest anyStatus = pending.copyWith([](auto &f) {
            f.status = halvo::null;
        });
        QVERIFY(anyStatus.toJson().at("status").is_null());
        QCOMPARE(pending.copyWith([](auto &) {}), pending);
        // Assigns the value the field already has (2), so the hash must not change; the copy below
        // with page 3 must differ.
        const SettlementSearchRequest second = pending.copyWith([](auto &f) {
            f.pageNumber = 2;
        });
        QCOMPARE(second.hashCode(), pending.hashCode());
        const SettlementSearchRequest third = pending.copyWith([](auto &f) {
            f.pageNumber = 3;
        });
        QVERIFY(third != pending);
    }

    void paymentRequest()
    {
        // A fixed time at offset 5 * 3600 + 1800 = 19800 seconds, or +05:30. Passing it in keeps
        // the result independent of the clock and time zone of the machine.
        const QDateTime now(QDate(2025, 3, 5), QTime(16, 0, 7, 250), Qt::OffsetFromUTC, 5 * 3600 + 1800);
        // The spaces and the line break around the transaction id are there to be trimmed; UTR123
        // is what remains.
        const SettlementPaymentRequest r
            = SettlementPaymentRequest::byProviderUser("st-1", "  UTR123 \n", now);
        const Json out = r.toJson();
        // 16:00:07.250 less 5 h 30 min gives 10:30:07.250Z, milliseconds included. The completion
        // time is written as null, and PROVIDER_USER is set by the factory and not by the caller.
        QVERIFY2(out.dump()
                == R"({"settlementId":"st-1","paymentTransactionId":"UTR123","paymentInitiatedAt":"2025-03-05T10:30:07.250Z","paymentCompletedAt":null,"processedBy":"PROVIDER_USER"})",
            out.dump().c_str());
        QVERIFY(r.toString().startsWith("SettlementPaymentRequest(settlementId: st-1, "));
    }
};

QTEST_GUILESS_MAIN(TestSettlement)
#include "test_settlement.moc"
