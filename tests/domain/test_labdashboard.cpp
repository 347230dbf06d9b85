// The lab dashboard answer: the contact block and the choice of the role record.

#include "domain/labdashboard.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace halvo;
using namespace halvo::dashboard;

namespace {

// Turns the text of a data row into JSON. The text "null" becomes a JSON null, which `answer`
// takes as a missing type; malformed text throws nlohmann's own parse exception, not
// JsonReadError.
Json parse(const QByteArray &text)
{
    return Json::parse(text.toStdString());
}

// An answer with this type (JSON null leaves the key out), data and role.
Json answer(const Json &type, const Json &data, const Json &role)
{
    Json a
        = {{"labId", "lab-9"}, {"labName", "Green Valley"}, {"userRole", role}, {"labInfo", Json::object()}};
    if (!type.is_null())
        a["dashboardType"] = type;
    // Unlike the type, null data is put in as an explicit null value.
    a["dashboardData"] = data;
    return a;
}

// Names the record held by the answer, so that a failed comparison shows a word and not an index.
QString recordOf(const LabDashboardResponse &r)
{
    // The order must follow the alternatives of dashboardData, with the raw JSON at index 0.
    // Adding or moving an alternative without changing this list would give wrong names or an
    // index past its end.
    static const char *names[]
        = {"raw", "LabAdmin", "LabAssistant", "Phlebotomist", "FieldTechnician", "Clinician"};
    return QString::fromLatin1(names[r->dashboardData.index()]);
}

} // namespace

// The rows below establish an order of choice: a dashboard type, when present, decides alone;
// without one the keys of the data decide; the user role is used when the keys tell nothing.
class TestLabDashboard : public QObject {
    Q_OBJECT

private slots:
    // Which record the data is read into, by the dashboard type, the keys of the data and the role.
    void roleInference_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("record");
        // Both keys are known, and salesStats wins over orderStats. The assistant role would have
        // given LabAssistant, so the row also shows that keys come before the role.
        QTest::newRow("sales before orders")
            << QByteArray("null") << QByteArray(R"({"orderStats": {}, "salesStats": {}})") << "LAB_ASSISTANT"
            << "LabAdmin";
        // Again two telling keys: todayTasks beats pendingReports, and the pathologist role has no
        // say.
        QTest::newRow("tasks before clinical")
            << QByteArray("null") << QByteArray(R"({"pendingReports": [], "todayTasks": []})")
            << "PATHOLOGIST"
            << "FieldTechnician";
        // The presence of the key is enough, whatever its value. The role alone would have led to
        // LabAdmin.
        QTest::newRow("a null collection key")
            << QByteArray("null") << QByteArray(R"({"todayCollections": null})") << "LAB_ADMIN"
            << "Phlebotomist";
        QTest::newRow("user stats") << QByteArray("null") << QByteArray(R"({"userStats": {}})") << "X"
                                    << "LabAdmin";
        // PROVIDER alone leads to LabAdmin, as a row below shows, so LabAssistant can come from
        // nothing but the quickActions key.
        QTest::newRow("quick actions only")
            << QByteArray("null") << QByteArray(R"({"quickActions": []})") << "PROVIDER"
            << "LabAssistant";
        QTest::newRow("pending tasks")
            << QByteArray("null") << QByteArray(R"({"pendingTasks": {}})") << "PROVIDER"
            << "Clinician";
        // From here to the unknown role the data holds no telling key, so the role chooses.
        QTest::newRow("role provider") << QByteArray("null") << QByteArray("{}") << "PROVIDER"
                                       << "LabAdmin";
        // An unfamiliar key such as "x" does not count as a hint, and the choice still falls to
        // the role.
        QTest::newRow("role lab admin") << QByteArray("null") << QByteArray(R"({"x": 1})") << "LAB_ADMIN"
                                        << "LabAdmin";
        // Role names are matched by case, unlike the dashboard type, which is accepted in lower
        // and mixed case further down.
        QTest::newRow("role lab admin lower case") << QByteArray("null") << QByteArray("{}") << "lab_admin"
                                                   << "raw";
        QTest::newRow("role assistant") << QByteArray("null") << QByteArray("{}") << "LAB_ASSISTANT"
                                        << "LabAssistant";
        QTest::newRow("role phlebotomist") << QByteArray("null") << QByteArray("{}") << "PHLEBOTOMIST"
                                           << "Phlebotomist";
        QTest::newRow("role field technician") << QByteArray("null") << QByteArray("{}") << "FIELD_TECHNICIAN"
                                               << "FieldTechnician";
        QTest::newRow("role radiologist") << QByteArray("null") << QByteArray("{}") << "RADIOLOGIST"
                                          << "Clinician";
        QTest::newRow("role gastroenterologist")
            << QByteArray("null") << QByteArray("{}") << "GASTROENTEROLOGIST"
            << "Clinician";
        // A role without a record of its own is no error; the data is kept as raw JSON.
        QTest::newRow("role unknown") << QByteArray("null") << QByteArray("{}") << "RECEPTIONIST"
                                      << "raw";
        // The type outranks the data: salesStats would have meant LabAdmin, but "clinician" is
        // followed.
        QTest::newRow("type lower case")
            << QByteArray(R"("clinician")") << QByteArray(R"({"salesStats": {}})") << "CARDIOLOGIST"
            << "Clinician";
        QTest::newRow("type mixed case")
            << QByteArray(R"("Lab_Assistant")") << QByteArray("{}") << "PHLEBOTOMIST"
            << "LabAssistant";
        // An unknown type ends the search. Neither the salesStats key nor the LAB_ADMIN role is
        // tried afterwards, and the data stays raw.
        QTest::newRow("type unknown")
            << QByteArray(R"("PHARMACIST")") << QByteArray(R"({"salesStats": {}})") << "LAB_ADMIN"
            << "raw";
        // A type that is not a string is handled like an unknown name, not as a read failure.
        QTest::newRow("type a number")
            << QByteArray("5") << QByteArray(R"({"salesStats": {}})") << "LAB_ADMIN"
            << "raw";
        // Data that is not an object cannot fill a record, so a list or a null stays raw even when
        // the role is a known one.
        QTest::newRow("data a list") << QByteArray("null") << QByteArray("[]") << "LAB_ADMIN"
                                     << "raw";
        QTest::newRow("data absent") << QByteArray("null") << QByteArray("null") << "LAB_ADMIN"
                                     << "raw";
    }
    void roleInference()
    {
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, data);
        QFETCH(QString, role);
        QFETCH(QString, record);
        const LabDashboardResponse r
            = LabDashboardResponse::fromJson(answer(parse(type), parse(data), role.toStdString()));
        QCOMPARE(recordOf(r), record);
        // Raw data must come through unchanged, including the list and the null.
        if (record == "raw")
            QVERIFY(std::get<JsonValue>(r->dashboardData).json() == parse(data));
    }

    void readDetails()
    {
        // The null key picks the phlebotomist record but fills nothing in it: the collections stay
        // empty instead of failing the read.
        const LabDashboardResponse phleb
            = LabDashboardResponse::fromJson(answer(nullptr, parse(R"({"todayCollections": null})"), "X"));
        const auto *p = phleb.dashboardAs<PhlebotomistDashboardData>();
        QVERIFY(p && !(*p)->todayCollections && !(*p)->upcomingCollections && !(*p)->recentCollections);

        // Chosen by the role with empty data, the admin record has its sections unset rather than
        // filled with zeros.
        const LabDashboardResponse admin
            = LabDashboardResponse::fromJson(answer(nullptr, Json::object(), "PROVIDER"));
        const auto *a = admin.dashboardAs<LabAdminDashboardData>();
        QVERIFY(a && !(*a)->orderStats && !(*a)->salesStats && !(*a)->quickActions);

        // The data is empty, so the specialization can only be derived from the role: CARDIOLOGIST
        // gives "Cardiology".
        const LabDashboardResponse clinician
            = LabDashboardResponse::fromJson(answer("clinician", Json::object(), "CARDIOLOGIST"));
        QCOMPARE((*clinician.dashboardAs<ClinicianDashboardData>())->specialization, QString("Cardiology"));

        // An empty labInfo object is accepted. Missing texts read as empty strings and the status
        // as ACTIVE, while the logo address stays unset.
        const LabInfo &info = admin->labInfo;
        QVERIFY(info->email.isEmpty() && info->phone.isEmpty() && info->address.isEmpty());
        QCOMPARE(info->status, QString("ACTIVE"));
        QVERIFY(!info->logoUrl);
    }

    void writing()
    {
        const LabDashboardResponse r = LabDashboardResponse::fromJson(
            answer("LAB_ADMIN", parse(R"({"salesStats": {"revenue": 1}})"), "LAB_ADMIN"));
        const Json out = r.toJson();
        // The type is not written, and unset parts such as logoUrl and orderStats are left out
        // instead of being written as null. Inside salesStats the missing amounts are filled in,
        // and the whole number 1 becomes 1.0.
        QVERIFY2(out.dump()
                == R"({"labId":"lab-9","labName":"Green Valley","userRole":"LAB_ADMIN","labInfo":{"email":"","phone":"","address":"","city":"","state":"","status":"ACTIVE"},"dashboardData":{"salesStats":{"revenue":1.0,"pendingSettlements":0.0,"completedSettlements":0.0,"reportUrl":""}}})",
            out.dump().c_str());
        // Read back without the type, the data's keys choose the record again.
        QCOMPARE(recordOf(LabDashboardResponse::fromJson(out)), QString("LabAdmin"));

        // "NONE" is not a known type, so the data is held raw, and a raw object is written back as
        // it came.
        const Json raw = LabDashboardResponse::fromJson(answer("NONE", parse(R"({"k": [1]})"), "X")).toJson();
        QVERIFY(raw.at("dashboardData") == parse(R"({"k": [1]})"));
        // Reading raw data accepts a list or a null, but writing it does not: toJson throws
        // std::invalid_argument unless the raw value is an object. The roleInference rows show
        // that the read itself succeeds for such data.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
            LabDashboardResponse::fromJson(answer(nullptr, Json::array(), "X")).toJson());
        QVERIFY_THROWS_EXCEPTION(
            std::invalid_argument, LabDashboardResponse::fromJson(answer(nullptr, nullptr, "X")).toJson());
    }

    void failures_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no lab id") << QByteArray(R"({"labName": "n", "userRole": "R", "labInfo": {}})");
        QTest::newRow("role a number")
            << QByteArray(R"({"labId": "l", "labName": "n", "userRole": 3, "labInfo": {}})");
        QTest::newRow("no lab info") << QByteArray(R"({"labId": "l", "labName": "n", "userRole": "R"})");
        QTest::newRow("lab info a list")
            << QByteArray(R"({"labId": "l", "labName": "n", "userRole": "R", "labInfo": []})");
        // The empty-text default covers a missing phone, not one of the wrong type.
        QTest::newRow("lab info phone a number")
            << QByteArray(R"({"labId": "l", "labName": "n", "userRole": "R", "labInfo": {"phone": 1}})");
        // The orderStats key selects a role record, and 1.5 is no valid count for it. The error
        // reaches the caller; there is no retreat to raw data once a record has been chosen.
        QTest::newRow("role record fails")
            << QByteArray(R"({"labId": "l", "labName": "n", "userRole": "R", "labInfo": {},
                              "dashboardData": {"orderStats": {"totalOrders": 1.5}}})");
    }
    void failures()
    {
        QFETCH(QByteArray, body);
        // The expected type is exact in purpose: a typing mistake in a row's JSON would raise a
        // parse exception instead and fail the test.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, LabDashboardResponse::fromJson(parse(body)));
    }
};

QTEST_GUILESS_MAIN(TestLabDashboard)
#include "test_labdashboard.moc"
