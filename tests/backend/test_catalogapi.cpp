// The catalogue client against the loopback fake backend.

#include "backend/api/catalogapi.h"
#include "domain/labtestlist.h"

#include "clientcase.h"
#include "multipartparts.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace halvo;
using json = nlohmann::ordered_json;

namespace {

// The service base ends in a slash and the endpoint paths start with one, while the expected
// requests contain a single slash at the join. The bulk-discount, import, export and discount-log
// paths are not listed, so for those only the base comes from this table.
const json kEndpoints = {{"endpoints",
    {{"catalog",
        {{"serviceEndpoint", "/catalog/v1/"},
            {"endpoints",
                {{"searchLabTest", "/lab-tests/search"}, {"getLabTest", "/lab-tests"},
                    {"toggleMapping", "/lab-tests/mapping/toggle"},
                    {"deleteLabTestMapping", "/lab-tests/mapping"},
                    {"mapLabTest", "/lab-tests/mapping"}}}}}}}};

// Has a valid endpoints object but no "catalog" entry, which separates an unconfigured service
// from an unreadable table.
const json kWithoutCatalog = {{"endpoints", {{"labOrder", {{"serviceEndpoint", "/order/v1"}}}}}};

json ok(json data)
{
    return {{"success", true}, {"message", "done"}, {"data", std::move(data)}};
}

// Parsed into ordered_json, which keeps the key order of the fixture. The text comparison in the
// getLabTest call depends on that order.
json labTest()
{
    return json::parse(test::readFixture(QStringLiteral("catalog/lab_test.json")).toStdString());
}

// Builds both the argument of the call and the expected request body, so the two cannot drift
// apart when a field changes.
BulkDiscountRequest discountRequest()
{
    return BulkDiscountRequest(BulkDiscountRequestFields{.labId = "L-1",
        .discountType = EDiscountType::PERCENTAGE,
        .mappingIds = List<QString>{"M-1"},
        .homeCollectionDiscount = 10});
}

// What a call gave back, whatever its record type.
struct Outcome {
    // The calls in missingCatalogSendsNothing return different record types. Reducing each to
    // these three values lets them share one list and one loop.
    bool success = false;
    QString message;
    bool hasData = false;
};
template <class T> Outcome outcomeOf(const ApiResponse<T> &r)
{
    return {r.success, r.message, r.data.has_value()};
}

// Passed to the client and also expected as the request body, which means the client must send it
// unaltered.
const json kSearch = {{"labId", "L-1"}, {"pageNo", 0}};
const json kMapping = {{"testId", "T-1"}, {"labId", "L-1"}, {"pricing", json::object()}};

// Keyed by the name that data rows refer to. Each entry holds the expected method, path and body,
// and a lambda that runs the call and reduces its answer to a short text. The table is a
// function-local static, so it is built once, on first use.
const test::ClientCalls<CatalogApi> &calls()
{
    using test::envelope;
    using test::flags;
    static const test::ClientCalls<CatalogApi> table = {
        {"getLabTests",
            {"POST", "/catalog/v1/lab-tests/search", kSearch,
                [](CatalogApi &api) {
                    // A search row keeps its raw JSON, which is parsed here into a LabTestList.
                    // Reading iconName back shows that the row's fields survived the envelope.
                    return envelope(api.getLabTests(kSearch), [](const SearchResponse &r) {
                        return LabTestList::fromJson(r->rows->at(0).json())->iconName;
                    });
                }}},
        {"getLabTest",
            {"GET", "/catalog/v1/lab-tests/L-1/T-100", test::noBody(),
                [](CatalogApi &api) {
                    // Checks a full round trip: the record is parsed, serialised and compared with
                    // the fixture. On a difference the serialised record itself is returned, so
                    // the failure output shows what changed and not merely that something did.
                    return envelope(api.getLabTest("L-1", "T-100"), [](const LabTest &t) {
                        const std::string served = t.toJson().dump();
                        return served == labTest().dump() ? QString("as served")
                                                          : QString::fromStdString(served);
                    });
                }}},
        {"toggleLabTestMapping",
            {"PUT", "/catalog/v1/lab-tests/mapping/toggle/L-1/M-9", json::object(),
                [](CatalogApi &api) {
                    // This operation sends an empty JSON object as its body, whereas the delete
                    // below expects no body at all.
                    return flags(api.toggleLabTestMapping("L-1", "M-9"));
                }}},
        {"deleteLabTestMapping",
            {"DELETE", "/catalog/v1/lab-tests/mapping/L-1/M-9", test::noBody(),
                [](CatalogApi &api) {
                    return flags(api.deleteLabTestMapping("L-1", "M-9"));
                }}},
        {"mapLabTest",
            {"POST", "/catalog/v1/lab-tests/mapping", kMapping,
                [](CatalogApi &api) {
                    return flags(api.mapLabTest(kMapping));
                }}},
        {"applyBulkDiscount",
            {"POST", "/catalog/v1/lab-test/map/bulk-discount", discountRequest().toJson(),
                [](CatalogApi &api) {
                    return envelope(
                        api.applyBulkDiscount(discountRequest()), [](const BulkDiscountResult &r) {
                            // An absent count becomes -1, which cannot be mistaken for the 2 that
                            // the success row expects.
                            return QString::number(r->updatedMappings.value_or(-1));
                        });
                }}},
    };
    return table;
}

QByteArray text(const json &body)
{
    return QByteArray::fromStdString(body.dump());
}

} // namespace

class TestCatalogApi : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session{kEndpoints};
    // Lives as long as the test object and is not emptied by init(), so files written by one test
    // remain for the next. The name absent.xlsx must therefore never be created in it.
    QTemporaryDir m_dir;

    void configure(const json &table) { m_session.useEndpoints(table); }
    test::FakeBackend &server() { return m_session.server(); }

private slots:
    void init()
    {
        // Restores the table after missingCatalogSendsNothing has replaced it, so the tests do not
        // depend on their order.
        configure(kEndpoints);
        m_session.clearServer();
    }

    // Each envelope operation on its main path and its failures: a server error, an unreadable
    // record and a flags-only answer without a message.
    void envelopeOperations_data()
    {
        // Has to come before the first row, because Qt Test needs the columns defined before data
        // is added.
        test::addClientColumns();
        // An answer with flags and no data. The successful rows using it expect "-" where a
        // record's value would otherwise stand.
        const json flags = {{"success", true}, {"message", "done"}};
        const QByteArray serverError = R"({"success": false, "message": "boom"})";
        // The arguments are the row name, the key in calls(), the HTTP status, the reply body and
        // the expected summary. In "ok done droplet" the parts are the result, the message and the
        // value taken out by the lambda.
        test::clientRow("search", "getLabTests", 200,
            text(ok({{"pageNo", 0}, {"totalCount", 1}, {"totalPages", 1},
                {"rows",
                    json::array({{{"id", "T-1"}, {"name", "CBC"}, {"iconFamily", "Lucide"},
                        {"iconName", "droplet"}}})}})),
            "ok done droplet");
        test::clientRow("test", "getLabTest", 200, text(ok(labTest())), "ok done as served");
        test::clientRow("toggle", "toggleLabTestMapping", 200, text(flags), "ok done -");
        test::clientRow("delete", "deleteLabTestMapping", 200, text(flags), "ok done -");
        test::clientRow("map", "mapLabTest", 200, text(flags), "ok done -");
        test::clientRow("discount", "applyBulkDiscount", 200,
            text(ok({{"labId", "L-1"}, {"totalMappings", 3}, {"updatedMappings", 2}})), "ok done 2");

        // On an HTTP error the client's own wording replaces the server's "boom". The search is a
        // POST, hence "posting", while the GET in the next row reports "fetching".
        test::clientRow("search 500", "getLabTests", 500, serverError, "failed Error posting data -");
        test::clientRow("test 404", "getLabTest", 404, serverError, "failed Error fetching data -");
        // Leaves out one field the record needs. The answer is then a failure despite status 200
        // and a true success flag, and no partly filled test is returned.
        json noIcon = labTest();
        noIcon.erase("iconName");
        test::clientRow(
            "test unreadable", "getLabTest", 200, text(ok(noIcon)), "failed Error fetching data -");
        // For a flags-only answer the message is required: {"success": true} alone counts as
        // unreadable and ends as a failure.
        test::clientRow("toggle without message", "toggleLabTestMapping", 200, R"({"success": true})",
            "failed Error posting data -");
        test::clientRow(
            "delete 500", "deleteLabTestMapping", 500, serverError, "failed Error posting data -");
        // A refusal sent with status 200 keeps the server's message, in contrast to the 500 rows,
        // where it is replaced.
        test::clientRow("map refused", "mapLabTest", 200,
            R"({"success": false, "message": "Already mapped"})", "failed Already mapped -");
        test::clientRow("discount 500", "applyBulkDiscount", 500, serverError, "failed Error posting data -");
    }
    void envelopeOperations() { test::checkClientRow(m_session, calls()); }

    void pathValuesCannotChangeThePath()
    {
        // The slash in "L/1" must be sent as %2F and the question mark in "T?1" as %3F. Unescaped,
        // the first would add a path segment and the second would start a query string.
        server().on("GET", "/catalog/v1/lab-tests/L%2F1/T%3F1").reply(200, ok(labTest()));
        CatalogApi api;
        QVERIFY(test::await(api.getLabTest("L/1", "T?1")).success);
        QCOMPARE(server().lastRequest().path, QString("/catalog/v1/lab-tests/L%2F1/T%3F1"));
    }

    void exportReturnsTheServedBytes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("department"); // null: no department
        QTest::addColumn<QString>("query");
        QTest::newRow("all") << "all"
                             << "PATHOLOGY"
                             << "department=PATHOLOGY";
        QTest::newRow("filled") << "filled"
                                << "RADIOLOGY"
                                << "department=RADIOLOGY";
        // A null QString stands for no department. The test turns it into std::nullopt, and the
        // client then has to leave the query out altogether.
        QTest::newRow("template without department") << "template" << QString() << "";
    }
    void exportReturnsTheServedBytes()
    {
        QFETCH(QString, kind);
        QFETCH(QString, department);
        QFETCH(QString, query);
        // The explicit length matters because the bytes contain zeros: built from the bare
        // literal, the array would stop after the first four bytes.
        QByteArray sheet("PK\x03\x04\0\0\xff\xfe sheet bytes\r\n\0", 20);
        server()
            .on("GET", "/catalog/v1/lab-test/mapping/export/" + kind + "/L-1")
            .replyRaw(200, sheet, "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
        CatalogApi api;
        const std::optional<QString> dept = department.isNull() ? std::nullopt : std::optional(department);
        // The kind is both part of the routed path and the selector of the client method, so a
        // method that asked for another kind's path would not reach this route.
        const QByteArray bytes = test::await(kind == "all" ? api.exportAllData("L-1", dept)
                : kind == "filled"                         ? api.exportFilledData("L-1", dept)
                                                           : api.exportEmptyTemplate("L-1", dept));
        // Compared as raw bytes, so any text decoding on the way, for instance of 0xff, would be
        // noticed.
        QCOMPARE(bytes, sheet);
        QCOMPARE(server().lastRequest().method, QByteArray("GET"));
        QCOMPARE(server().lastRequest().rawQuery, query);
    }

    void exportFailureIsEmpty()
    {
        server().on("GET", "/catalog/v1/lab-test/mapping/export/all/L-1").replyRaw(500, "oops", "text/plain");
        CatalogApi api;
        // An export returns only bytes and has no message, so a failure is signalled by an empty
        // array; the "oops" of the error page must not be passed off as a sheet.
        QVERIFY(test::await(api.exportAllData("L-1", QString("PATHOLOGY"))).isEmpty());
    }

    void importSendsTheFileAsMultipart_data()
    {
        QTest::addColumn<bool>("validateOnly");
        QTest::addColumn<json>("reply");
        QTest::addColumn<QString>("message");
        json counts
            = json::parse(test::readFixture(QStringLiteral("catalog/import_result.json")).toStdString());
        // Strips the flags from the fixture so the three rows can place them differently: around
        // the result, nowhere, and beside it.
        counts.erase("success");
        counts.erase("message");
        QTest::newRow("validate, envelope")
            << true << json{{"success", true}, {"message", "Validated"}, {"data", counts}} << "Validated";
        // A result without any flags counts as a success with an empty message. This differs from
        // getDiscountLogs, where missing flags mean failure.
        QTest::newRow("import, bare result") << false << counts << "";
        // Works on a copy so that the flags do not end up in the counts used by the rows above.
        json beside = counts;
        beside["success"] = true;
        beside["message"] = "Imported";
        QTest::newRow("import, flags beside the result") << false << beside << "Imported";
    }
    void importSendsTheFileAsMultipart()
    {
        QFETCH(bool, validateOnly);
        QFETCH(json, reply);
        QFETCH(QString, message);
        const QString path = m_dir.filePath("mappings.xlsx");
        // The 32 bytes include a zero, line breaks and a line starting with two dashes, which
        // resembles a multipart delimiter. The explicit length is needed because of the zero byte.
        const QByteArray content("PK\x03\x04\0binary\r\n--not a boundary\r\n\xff", 32);
        {
            // The inner scope closes the file, which flushes it to disk before importMappings
            // opens the same path.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        server().on("POST", "/catalog/v1/lab-test/mapping/import/L-1").reply(200, reply);
        CatalogApi api;
        const auto r = test::await(api.importMappings("L-1", "PATHOLOGY", path, validateOnly));
        QVERIFY(r.success);
        QCOMPARE(r.message, message);
        QVERIFY(r.data);
        // The expected numbers come from the fixture and are the same for each row, so all three
        // reply shapes have to lead to the same record.
        QCOMPARE((*r.data)->totalRecords, 5);
        QCOMPARE((*r.data)->results.size(), 2);
        QCOMPARE((*r.data)->results[0]->errors[0]->row, std::optional<qint64>(3));

        const test::RecordedRequest sent = server().lastRequest();
        QCOMPARE(sent.method, QByteArray("POST"));
        // Compares the raw query, which fixes the order of the parameters and requires
        // validateOnly to be sent even when false, giving
        // "department=PATHOLOGY&validateOnly=false".
        QCOMPARE(
            sent.rawQuery, QString("department=PATHOLOGY&validateOnly=") + (validateOnly ? "true" : "false"));
        // Only the start is compared because the boundary parameter follows the media type.
        QVERIFY(sent.header("Content-Type").startsWith("multipart/form-data"));
        const auto parts = test::multipartParts(sent);
        QCOMPARE(parts.size(), 1);
        // The part carries the bare file name and not the local directory. If the check fails, the
        // part's headers are printed.
        QVERIFY2(parts[0].headers.contains("name=\"file\"; filename=\"mappings.xlsx\""),
            parts[0].headers.constData());
        QCOMPARE(parts[0].data, content);
    }

    void importOfAMissingFileSendsNothing()
    {
        CatalogApi api;
        // The file is read before anything is sent, so a missing one gives a local failure whose
        // message names the file without its directory.
        const auto r
            = test::await(api.importMappings("L-1", "PATHOLOGY", m_dir.filePath("absent.xlsx"), true));
        QVERIFY(!r.success);
        QCOMPARE(r.message, QString("Could not read the file absent.xlsx"));
        QVERIFY(server().requests().isEmpty());
    }

    void missingCatalogSendsNothing()
    {
        configure(kWithoutCatalog);
        const QString file = m_dir.filePath("sheet.xlsx");
        {
            // The file has to exist. Otherwise the import could fail for want of a file and never
            // show that the missing catalogue entry is what stopped it.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        CatalogApi api;
        // These four calls check the configuration themselves and answer with their own message,
        // without a request.
        const QList<Outcome> bulk{outcomeOf(test::await(api.importMappings("L-1", "PATHOLOGY", file, false))),
            outcomeOf(test::await(api.applyBulkDiscount(discountRequest()))),
            outcomeOf(test::await(api.getDiscountLogs("L-1", 1))),
            outcomeOf(test::await(api.getDiscountLog("L-1", "G-1", 1)))};
        for (const Outcome &o : bulk) {
            QCOMPARE(o.success, false);
            QCOMPARE(o.message, QString("Catalog endpoint not configured"));
            QVERIFY(!o.hasData);
        }
        // The exports cannot carry that message, so a missing service looks like any other failed
        // export: an empty array.
        QVERIFY(test::await(api.exportAllData("L-1", std::nullopt)).isEmpty());
        QVERIFY(test::await(api.exportFilledData("L-1", std::nullopt)).isEmpty());
        QVERIFY(test::await(api.exportEmptyTemplate("L-1", std::nullopt)).isEmpty());
        // Checked before the getLabTest call below, so that only the calls above are covered by
        // it.
        QVERIFY(server().requests().isEmpty());

        // The single-test operations fail as an ordinary request.
        const auto test = test::await(api.getLabTest("L-1", "T-1"));
        QCOMPARE(test.success, false);
        // The message is the general one for GET failures and not "Catalog endpoint not
        // configured".
        QCOMPARE(test.message, QString("Error fetching data"));
    }

    void discountLogs_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<json>("reply");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("logs"); // -1: no page
        QTest::newRow("page") << 200
                              << json{{"success", true}, {"message", "ok"},
                                     {"data",
                                         {{"logs", json::array({{{"id", "G-1"}, {"discountType", "FIXED"}}})},
                                             {"page", 2}, {"totalPages", 4}}}}
                              << true << "ok" << 1;
        // Success without data is a valid answer here: no page, no error and an empty message.
        QTest::newRow("no data") << 200 << json{{"success", true}} << true << "" << -1;
        // The page is still parsed when the flags are missing, but success stays false, so a
        // caller has to look at both.
        QTest::newRow("no flags") << 200 << json{{"data", {{"logs", json::array()}}}} << false << "" << 0;
        // The "meta" form of the flags is not understood: error = false does not count as success.
        // The empty data object still gives a page, whose missing logs count as 0.
        QTest::newRow("meta form") << 200 << json{{"meta", {{"error", false}}}, {"data", json::object()}}
                                   << false << "" << 0;
        QTest::newRow("server error") << 500 << json{{"success", false}, {"message", "x"}} << false
                                      << "Failed to load discount logs" << -1;
        // A list where an object is expected makes the call fail even though the reply says
        // success.
        QTest::newRow("data a list") << 200 << json{{"success", true}, {"data", json::array()}} << false
                                     << "Failed to load discount logs" << -1;
        // One log with a numeric id invalidates the whole page; the client does not skip single
        // bad entries.
        QTest::newRow("bad log") << 200
                                 << json{{"success", true}, {"data", {{"logs", json::array({{{"id", 5}}})}}}}
                                 << false << "Failed to load discount logs" << -1;
    }
    void discountLogs()
    {
        QFETCH(int, status);
        QFETCH(json, reply);
        QFETCH(bool, success);
        QFETCH(QString, message);
        QFETCH(int, logs);
        server().on("GET", "/catalog/v1/lab-test/map/discount-logs/L-1").reply(status, reply);
        CatalogApi api;
        const auto r = test::await(api.getDiscountLogs("L-1", 2));
        // The page comes from the caller, while the page size of 20 is added by the client.
        QCOMPARE(server().lastRequest().target(),
            QString("/catalog/v1/lab-test/map/discount-logs/L-1?page=2&pageSize=20"));
        QCOMPARE(r.success, success);
        QCOMPARE(r.message, message);
        QCOMPARE(r.data.has_value(), logs >= 0);
        // An absent list and an empty one both count as 0 here, which lets the "meta form" and "no
        // flags" rows share the same expectation.
        if (r.data)
            QCOMPARE((*r.data)->logs ? (*r.data)->logs->size() : 0, logs);
    }

    void discountLog_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<json>("reply");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("summaryId"); // null: no detail
        const json items
            = json::array({{{"mappingId", "M-1"}, {"serviceType", "LAB_VISIT"}, {"newOfferPrice", 90}}});
        // The log's own fields lie directly in data beside the items. The client has to gather
        // them into a summary, where the test then finds the id "G-1".
        QTest::newRow("flat") << 200
                              << json{{"success", true},
                                     {"data",
                                         {{"id", "G-1"}, {"labId", "L-1"}, {"items", items}, {"page", 1},
                                             {"totalItems", 1}}}}
                              << true << ""
                              << "G-1";
        // Here the summary already exists and is used as it stands.
        QTest::newRow("nested") << 200
                                << json{{"success", true}, {"message", "ok"},
                                       {"data", {{"summary", {{"id", "G-2"}}}, {"items", items}}}}
                                << true << "ok"
                                << "G-2";
        // Success without data gets the message "No data" because the reply has none;
        // getDiscountLogs leaves the message empty in that case.
        QTest::newRow("no data") << 200 << json{{"success", true}} << true << "No data" << QString();
        // An explicit null counts as no data, and a message sent by the server takes precedence
        // over the default text.
        QTest::newRow("no data, message")
            << 200 << json{{"success", false}, {"message", "gone"}, {"data", nullptr}} << false << "gone"
            << QString();
        QTest::newRow("server error")
            << 503 << json::object() << false << "Failed to load discount log" << QString();
        // An item that is a string and not an object makes the whole detail unreadable.
        QTest::newRow("bad item") << 200
                                  << json{{"success", true},
                                         {"data", {{"id", "G-1"}, {"items", json::array({"x"})}}}}
                                  << false << "Failed to load discount log" << QString();
    }
    void discountLog()
    {
        QFETCH(int, status);
        QFETCH(json, reply);
        QFETCH(bool, success);
        QFETCH(QString, message);
        QFETCH(QString, summaryId);
        server().on("GET", "/catalog/v1/lab-test/map/discount-logs/L-1/G-1").reply(status, reply);
        CatalogApi api;
        const auto r = test::await(api.getDiscountLog("L-1", "G-1", 3));
        QCOMPARE(server().lastRequest().target(),
            QString("/catalog/v1/lab-test/map/discount-logs/L-1/G-1?page=3&pageSize=20"));
        QCOMPARE(r.success, success);
        QCOMPARE(r.message, message);
        // The null summaryId set in the data rows means that no detail is expected.
        QCOMPARE(r.data.has_value(), !summaryId.isNull());
        if (r.data) {
            // The optionals are dereferenced unchecked, so each row that expects a detail must
            // supply a summary id and a first item priced at 90.
            QCOMPARE(*(*(*r.data)->summary)->id, summaryId);
            QCOMPARE(*(*r.data)->items->at(0)->newOfferPrice, 90.0);
        }
    }

    void normalizesAFlatDetail()
    {
        const json flat = json::parse(R"({"id": "G-1", "labId": "L-1", "errors": null, "other": 1,
            "items": [{"mappingId": "M-1"}], "page": 1, "pageSize": 20})");
        // Comparing the dumps also pins the key order. The log's fields move into summary, with
        // the null "errors" kept; the unknown "other" is dropped; and the missing totalItems and
        // totalPages are filled in as null.
        QCOMPARE(CatalogApi::normalizeDiscountLogDetail(flat).dump(),
            json::parse(R"({"summary": {"id": "G-1", "labId": "L-1", "errors": null},
                "items": [{"mappingId": "M-1"}], "page": 1, "pageSize": 20, "totalItems": null,
                "totalPages": null})")
                .dump());
        const json nested = json::parse(R"({"summary": {"id": "G-1"}, "extra": true})");
        // A detail that already has a summary is returned untouched: "extra" stays and no null
        // totals are added.
        QCOMPARE(CatalogApi::normalizeDiscountLogDetail(nested).dump(), nested.dump());
    }
};

QTEST_GUILESS_MAIN(TestCatalogApi)
#include "test_catalogapi.moc"
