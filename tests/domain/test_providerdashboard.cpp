// The provider dashboard, quick actions, and the number rules of the plain records.

#include "domain/providerdashboard.h"
#include "domain/roledashboard.h"
#include "domain/salesreport.h"
#include "recordcases.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace halvo;

namespace {

// The parser keeps 5 as an integer but 5.0 and 5e0 as floating-point numbers; the strict number
// rows depend on that difference.
Json parse(const QByteArray &text)
{
    return Json::parse(text.toStdString());
}

// A valid business to vary from. The trend has to be 5.0, because its strict reader refuses a
// plain 5.
const QByteArray business = R"({"id": "b", "name": "N", "kind": "clinic", "status": "ACTIVE", "orders": 4,
    "revenue": "1.2L", "trend": 5.0, "statusColorToken": "SUCCESS"})";

// `business` with one key replaced (JSON null removes it).
Json businessWith(const char *key, const Json &value)
{
    Json b = parse(business);
    // Since null means removal, this helper cannot build an explicit null under a key.
    if (value.is_null())
        b.erase(key);
    else
        b[key] = value;
    return b;
}

} // namespace

class TestProviderDashboard : public QObject {
    Q_OBJECT

private slots:
    // One number read by a strict whole number, a strict decimal or a lenient reader; `read` is
    // the value read back from the writer's output, or null when the read fails.
    void numbers_data()
    {
        QTest::addColumn<QString>("kind");
        // Both number columns hold JSON text, so that 5 and 5.0 stay distinct until they are
        // parsed.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("read");
        QTest::newRow("strict whole 5") << "strict whole" << QByteArray("5") << QByteArray("5");
        // The value is whole, but the decimal point makes it a floating-point number, and the
        // strict reader goes by the type.
        QTest::newRow("strict whole 5.0") << "strict whole" << QByteArray("5.0") << QByteArray("null");
        QTest::newRow("strict whole 5e0") << "strict whole" << QByteArray("5e0") << QByteArray("null");
        QTest::newRow("strict decimal 5.0") << "strict decimal" << QByteArray("5.0") << QByteArray("5.0");
        QTest::newRow("strict decimal 5") << "strict decimal" << QByteArray("5") << QByteArray("null");
        QTest::newRow("strict decimal text")
            << "strict decimal" << QByteArray("\"5.0\"") << QByteArray("null");
        QTest::newRow("lenient whole 12.9") << "lenient whole" << QByteArray("12.9") << QByteArray("12");
        // Cut toward zero: -12.9 gives -12, where rounding down would give -13.
        QTest::newRow("lenient whole -12.9") << "lenient whole" << QByteArray("-12.9") << QByteArray("-12");
        QTest::newRow("lenient whole 5") << "lenient whole" << QByteArray("5") << QByteArray("5");
        // An integer is widened, and the writer then shows it as 5.0.
        QTest::newRow("lenient decimal 5") << "lenient decimal" << QByteArray("5") << QByteArray("5.0");
        QTest::newRow("lenient decimal 5.5") << "lenient decimal" << QByteArray("5.5") << QByteArray("5.5");
        QTest::newRow("lenient decimal text")
            << "lenient decimal" << QByteArray("\"5\"") << QByteArray("null");
    }
    void numbers()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, read);
        const Json v = parse(value);
        // Reading inside a lambda lets the failing rows raise their exception within the checking
        // macro. The result is returned by value, because at() refers into the temporary that
        // toJson() made.
        const auto readBack = [&]() -> Json {
            if (kind == "strict whole") // a pipeline stage's count
                return PipelineStage::fromJson(
                    {{"label", "l"}, {"count", v}, {"colorToken", "c"}, {"route", "/r"}})
                    .toJson()
                    .at("count");
            if (kind == "strict decimal") // a business's trend
                return ProviderBusiness::fromJson(businessWith("trend", v)).toJson().at("trend");
            if (kind == "lenient whole")
                return ProviderDashboardData::fromJson({{"totalPipelineOrders", v}})
                    .toJson()
                    .at("totalPipelineOrders");
            // A kind not matched above ends up here, as "lenient decimal" does, so a new kind
            // needs its own branch before this line.
            return dashboard::SalesStats::fromJson({{"revenue", v}}).toJson().at("revenue");
        };
        // The text null marks an expected failure and is not compared as a value; the return keeps
        // the throwing read from running again below.
        if (read == "null") {
            QVERIFY_THROWS_EXCEPTION(JsonReadError, readBack());
            return;
        }
        const Json got = readBack();
        // The dumps are compared because the JSON library's == treats 5 and 5.0 as equal, while
        // their texts differ.
        QVERIFY2(got.dump() == parse(read).dump(), got.dump().c_str());
    }

    // The dashboard read from `body` and written again; `written` empty means the read fails.
    void readAndWrite_data()
    {
        recordcases::addColumnsForOne();
        // A null body reads like an empty object, and absent parts are left out of the output
        // instead of being written as null.
        QTest::newRow("null") << QByteArray("null") << QByteArray("{}");
        QTest::newRow("empty") << QByteArray("{}") << QByteArray("{}");
        QTest::newRow("a list") << QByteArray("[]") << QByteArray();
        // A null trend is accepted, and its key disappears from the output.
        QTest::newRow("kpi without trend")
            << QByteArray(R"({"kpis": [{"label": "Orders", "value": "12", "subLabel": "today", "trend": null,
                                         "iconName": "box", "colorToken": "INFO"}]})")
            << QByteArray(R"({"kpis": [{"label": "Orders", "value": "12", "subLabel": "today",
                                         "iconName": "box", "colorToken": "INFO"}]})");
        // The trend takes a strict decimal, so the integer 5 in a single kpi fails the read of the
        // whole dashboard.
        QTest::newRow("kpi trend integer")
            << QByteArray(R"({"kpis": [{"label": "O", "value": "1", "subLabel": "s", "trend": 5,
                                         "iconName": "i", "colorToken": "c"}]})")
            << QByteArray();
        QTest::newRow("kpi without label") << QByteArray(
            R"({"kpis": [{"value": "1", "subLabel": "s", "iconName": "i", "colorToken": "c"}]})")
                                           << QByteArray();
        // A null element is an error; it is not skipped.
        QTest::newRow("null pipeline element") << QByteArray(R"({"labPipeline": [null]})") << QByteArray();
        // Shows three rules at once: the input's key order is not kept, an empty list stays [] and
        // is not dropped, and the total 12.9 is cut to 12.
        QTest::newRow("pipelines and total")
            << QByteArray(R"({"clinicPipeline": [], "providerName": "P", "totalPipelineOrders": 12.9,
                              "labPipeline": [{"route": "/o", "label": "New", "count": 4, "colorToken": "INFO"}]})")
            << QByteArray(R"({"providerName": "P", "labPipeline": [{"label": "New", "count": 4,
                              "colorToken": "INFO", "route": "/o"}], "clinicPipeline": [],
                              "totalPipelineOrders": 12})");
    }
    void readAndWrite() { recordcases::checkRow(recordcases::fromJson<ProviderDashboardData>()); }

    void businessKinds()
    {
        QCOMPARE(ProviderBusiness::fromJson(parse(business))->kind, BusinessKind::clinic);
        // Text that names no known kind falls back to lab, and writing gives "lab", so the text
        // that was read is not preserved.
        const ProviderBusiness upper = ProviderBusiness::fromJson(businessWith("kind", "PHARMACY"));
        QCOMPARE(upper->kind, BusinessKind::lab);
        QVERIFY(upper.toJson().at("kind") == "lab");
        // The fallback covers unknown text alone. Here nullptr makes businessWith remove the key,
        // and a missing kind fails just as a number does.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, ProviderBusiness::fromJson(businessWith("kind", nullptr)));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, ProviderBusiness::fromJson(businessWith("kind", 1)));
        const Json written = ProviderBusiness::fromJson(parse(business)).toJson();
        // Comparing dumps also checks the key order and that the trend is still written as 5.0.
        QVERIFY2(written.dump() == parse(business).dump(), written.dump().c_str());
    }

    void quickActions()
    {
        // The route comes first in the input but last in the output, and the two absent keys are
        // written as null, unlike the dashboard's absent parts.
        const QuickAction a
            = QuickAction::fromJson(parse(R"({"route": "/labs/1/tests", "id": "q", "label": "Tests"})"));
        QVERIFY2(a.toJson().dump()
                == R"({"id":"q","label":"Tests","colorToken":null,"iconName":null,"route":"/labs/1/tests"})",
            a.toJson().dump().c_str());
        QVERIFY_THROWS_EXCEPTION(JsonReadError, QuickAction::fromJson(parse(R"({"id": "q", "label": "T"})")));
        // A null value is refused here, whereas the dashboard reads it as empty.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, QuickAction::fromJson(Json()));
    }
};

QTEST_GUILESS_MAIN(TestProviderDashboard)
#include "test_providerdashboard.moc"
