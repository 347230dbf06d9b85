// The role dashboard records of a lab and their parts.

#include "domain/roledashboard.h"
#include "recordcases.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace halvo;
using namespace halvo::dashboard;

namespace {

// Goes through std::string because the JSON parser takes standard strings and not Qt byte arrays.
Json parse(const QByteArray &text)
{
    return Json::parse(text.toStdString());
}

// Members of one task without the surrounding braces, so a row can add the braces and append
// further members such as metadata. The date stands before the slot here, while the expected
// outputs list the slot first.
const char *task
    = R"("id": "t", "orderId": "o", "patientName": "P", "address": "A", "appointmentDate": "2025-03-05",
    "slot": "09:00-10:00", "stage": "ASSIGNED", "label": "Assigned", "colorToken": "INFO", "iconName": "user")";

} // namespace

// Covers the dashboards of several lab roles in one table, where the first value of a row picks
// the record to read. A second table checks how a clinician's specialization is derived from the
// role.
class TestRoleDashboard : public QObject {
    Q_OBJECT

private slots:
    // `body` read by `record` and written again; `written` empty means the read fails.
    void readAndWrite_data()
    {
        recordcases::addColumns();
        // Order statistics fill in what is absent, so an empty object still gives a zero total and
        // an empty list.
        QTest::newRow("order stats empty")
            << "orderStats" << QByteArray("{}") << QByteArray(R"({"totalOrders": 0, "stats": []})");
        // A null count is treated like an absent one and becomes 0, so the written tile has a
        // number.
        QTest::newRow("tile count null")
            << "orderStats"
            << QByteArray(R"({"stats": [{"id": "a", "title": "New", "count": null, "link": "/o"}]})")
            << QByteArray(
                   R"({"totalOrders": 0, "stats": [{"id": "a", "title": "New", "count": 0, "link": "/o"}]})");
        // Unlike the count, the title has no default, and one incomplete tile makes the whole read
        // fail.
        QTest::newRow("tile without title")
            << "orderStats" << QByteArray(R"({"stats": [{"id": "a"}]})") << QByteArray();
        QTest::newRow("tile count 3.5")
            << "orderStats" << QByteArray(R"({"stats": [{"id": "a", "title": "t", "count": 3.5}]})")
            << QByteArray();
        // Even 3.0 is refused: the count must be written as a JSON integer, and a decimal with a
        // whole value does not qualify.
        QTest::newRow("tile count 3.0")
            << "orderStats" << QByteArray(R"({"stats": [{"id": "a", "title": "t", "count": 3.0}]})")
            << QByteArray();
        // The admin record leaves absent sections out altogether. It writes neither null nor a
        // section full of zeros, so a reader can tell "not sent" from "sent and empty".
        QTest::newRow("admin empty") << "admin" << QByteArray("{}") << QByteArray("{}");
        // Once a section is present, its own gaps are filled: salesStats with only a revenue gains
        // 0.0 for both settlement figures and an empty reportUrl. The revenue 1200 turns into
        // 1200.0, and the empty quickActions list is kept because it was given.
        QTest::newRow("admin parts")
            << "admin"
            << QByteArray(
                   R"({"salesStats": {"revenue": 1200}, "userStats": {"roles": [{"id": "r", "name": "N",
                              "slug": "lab-admin", "count": 2}]}, "quickActions": []})")
            << QByteArray(R"({"salesStats": {"revenue": 1200.0, "pendingSettlements": 0.0,
                              "completedSettlements": 0.0, "reportUrl": ""}, "userStats": {"totalUsers": 0,
                              "active": 0, "inactive": 0, "roles": [{"id": "r", "name": "N", "slug": "lab-admin",
                              "count": 2}]}, "quickActions": []})");
        // A time ending in Z stays in UTC and is written with three millisecond digits, so
        // 10:30:00Z becomes 10:30:00.000Z.
        QTest::newRow("recent order")
            << "admin" << QByteArray(R"({"recentOrders": [{"id": "1", "orderNumber": "N1", "patientName": "P",
                              "orderDate": "2025-03-05T10:30:00Z", "status": "NEW", "stage": "CREATED",
                              "amount": 450, "isUrgent": true}]})")
            << QByteArray(R"({"recentOrders": [{"id": "1", "orderNumber": "N1", "patientName": "P",
                              "orderDate": "2025-03-05T10:30:00.000Z", "status": "NEW", "stage": "CREATED",
                              "amount": 450.0, "isUrgent": true}]})");
        // The amount of a recent order is required, although the money figures in salesStats
        // default to 0.0.
        QTest::newRow("recent order without amount")
            << "admin" << QByteArray(R"({"recentOrders": [{"id": "1", "orderNumber": "N1", "patientName": "P",
                              "orderDate": "2025-03-05", "status": "NEW", "stage": "CREATED"}]})")
            << QByteArray();
        // A date in day/month/year form is an error here and is not skipped or replaced by an
        // empty value.
        QTest::newRow("recent order bad date")
            << "admin" << QByteArray(R"({"recentOrders": [{"id": "1", "orderNumber": "N1", "patientName": "P",
                              "orderDate": "05/03/2025", "status": "NEW", "stage": "CREATED", "amount": 1}]})")
            << QByteArray();
        // A null list element is not dropped or read as an empty order; it fails the read.
        QTest::newRow("null recent order")
            << "admin" << QByteArray(R"({"recentOrders": [null]})") << QByteArray();
        // The appointment date is carried as it was given, so it gains no time part, unlike the
        // dates of orders and reports.
        QTest::newRow("collection task slot first")
            << "phlebotomist" << QByteArray(QByteArray(R"({"todayCollections": [{)") + task + "}]}")
            << QByteArray(
                   R"({"todayCollections": [{"id": "t", "orderId": "o", "patientName": "P", "address": "A",
                              "slot": "09:00-10:00", "appointmentDate": "2025-03-05", "stage": "ASSIGNED",
                              "label": "Assigned", "colorToken": "INFO", "iconName": "user"}]})");
        // An absent taskType becomes SERVICE, and metadata passes through with its mixed text and
        // number values intact. The collection statistics keep pending at 2 and fill the other
        // three counts with 0. The department is given first but written last.
        QTest::newRow("field task default type")
            << "fieldTechnician"
            << QByteArray(QByteArray(R"({"department": "CARDIOLOGY", "collectionStats": {"pending": 2},
                              "todayTasks": [{)")
                   + task + R"(, "metadata": {"device": "Holter", "duration": 24}}]})")
            << QByteArray(
                   R"({"collectionStats": {"totalToday": 0, "completed": 0, "pending": 2, "cancelled": 0},
                              "todayTasks": [{"id": "t", "orderId": "o", "patientName": "P", "address": "A",
                              "slot": "09:00-10:00", "appointmentDate": "2025-03-05", "stage": "ASSIGNED",
                              "label": "Assigned", "colorToken": "INFO", "iconName": "user", "taskType": "SERVICE",
                              "metadata": {"device": "Holter", "duration": 24}}], "department": "CARDIOLOGY"})");
        // The default for taskType does not extend to the rest of a task: an id alone is not
        // enough.
        QTest::newRow("field task without slot")
            << "fieldTechnician" << QByteArray(R"({"todayTasks": [{"id": "t"}]})") << QByteArray();
        // A null status becomes PENDING. The due date has only a day, so it is read as midnight
        // without a zone and written with a time part but no Z.
        QTest::newRow("clinical report status null")
            << "clinician"
            << QByteArray(R"({"specialization": "Haematology", "pendingReports": [{"id": "r", "orderId": "o",
                              "patientName": "P", "tests": ["CBC"], "dueDate": "2025-03-06", "status": null}]})")
            << QByteArray(R"({"specialization": "Haematology", "pendingReports": [{"id": "r", "orderId": "o",
                              "patientName": "P", "tests": ["CBC"], "dueDate": "2025-03-06T00:00:00.000",
                              "status": "PENDING"}]})");
        // Test names must be text; the number 1 is not converted to "1".
        QTest::newRow("clinical report test a number")
            << "clinician"
            << QByteArray(R"({"pendingReports": [{"id": "r", "orderId": "o", "patientName": "P", "tests": [1],
                              "dueDate": "2025-03-06"}]})")
            << QByteArray();
        // The input names no specialization, so Cardiology comes from the CARDIOLOGIST role that
        // readAndWrite passes in. The category falls back to GENERAL, and of the pending counts
        // only reviews is given, so the other three become 0.
        QTest::newRow("investigation defaults")
            << "clinician"
            << QByteArray(
                   R"({"pendingTasks": {"reviews": 1}, "pendingInvestigations": [{"id": "i", "orderId": "o",
                              "patientName": "P", "testName": "ECG", "priority": "HIGH",
                              "assignedAt": "2025-03-05T08:00:00Z"}]})")
            << QByteArray(
                   R"({"specialization": "Cardiology", "pendingTasks": {"investigations": 0, "reports": 0,
                              "reviews": 1, "consultations": 0}, "pendingInvestigations": [{"id": "i",
                              "orderId": "o", "patientName": "P", "testName": "ECG", "testCategory": "GENERAL",
                              "priority": "HIGH", "assignedAt": "2025-03-05T08:00:00.000Z"}]})");
    }
    void readAndWrite()
    {
        recordcases::checkRow({{"orderStats", recordcases::fromJson<OrderStats>()},
            {"admin", recordcases::fromJson<LabAdminDashboardData>()},
            {"phlebotomist", recordcases::fromJson<PhlebotomistDashboardData>()},
            {"fieldTechnician", recordcases::fromJson<FieldTechnicianDashboardData>()},
            {"clinician", [](const Json &in) {
                 // The clinician record needs the role as a second argument, so it gets its own
                 // lambda in place of the shared one-argument reader. Changing this role changes
                 // the specialization the "investigation defaults" row expects.
                 return ClinicianDashboardData::fromJson(in, "CARDIOLOGIST").toJson();
             }}});
    }

    void specializations_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("specialization");
        QTest::newRow("pathologist") << "PATHOLOGIST"
                                     << "Pathology";
        QTest::newRow("radiologist") << "RADIOLOGIST"
                                     << "Radiology";
        QTest::newRow("cardiologist") << "CARDIOLOGIST"
                                      << "Cardiology";
        QTest::newRow("neurologist") << "NEUROLOGIST"
                                     << "Neurology";
        QTest::newRow("pulmonologist") << "PULMONOLOGIST"
                                       << "Pulmonology";
        QTest::newRow("gastroenterologist") << "GASTROENTEROLOGIST"
                                            << "Gastroenterology";
        // Roles are matched by exact case, so the lower-case spelling is treated as unknown and
        // gets the general name.
        QTest::newRow("lower case") << "pathologist"
                                    << "Clinical";
        // A role with no specialization of its own also falls back to Clinical.
        QTest::newRow("provider") << "PROVIDER"
                                  << "Clinical";
    }
    void specializations()
    {
        QFETCH(QString, role);
        QFETCH(QString, specialization);
        // With an empty object, the role alone decides the result.
        QCOMPARE(ClinicianDashboardData::fromJson(Json::object(), role)->specialization, specialization);
        // A specialization in the JSON wins over the role, whichever role the row uses, including
        // those that would fall back.
        QCOMPARE(
            ClinicianDashboardData::fromJson(parse(R"({"specialization": "Own"})"), role)->specialization,
            QString("Own"));
    }
};

QTEST_GUILESS_MAIN(TestRoleDashboard)
#include "test_roledashboard.moc"
