// Every route of the demo world, with its sorts and filters and with bodies that are not what it
// wants: each answers below 500, with JSON where it says JSON, and no route is left unwalked. CI
// runs this test under the address sanitizer too (scripts/test), so that a read of freed memory
// anywhere in the demo world fails it.

#include "demobackend.h"

#include <QCoreApplication>
#include <QDate>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;
using halvo::test::DemoBackend;

namespace {

// Sends HTTP calls to one demo backend owned by the test and checks that each gets an answer the
// server meant to give. Calls come from three places: searches() builds them from a base body and
// its variations, recordsOfTheWorld() lists them by hand, and everyRouteWithGoodAndBadBodies()
// derives them from the server's own route list. All of them go through send(), which holds the
// checks. The slots share the backend, so whatever one call changes is still changed for the next,
// and the closing check on idle routes depends on the slots before it.
struct Call {
    QByteArray method;
    QString path; // with its query
    // A null body means the call carries none, and send() then sets no content type; the two bytes
    // "{}" are a real, empty JSON object.
    QByteArray body;
};

// The values a route's "{name}" segments take when no row names the path.
QString filled(QString path)
{
    // The braces are part of each key, so "{lab}" cannot match inside "{labId}" and the order of
    // the pairs does not matter.
    static const QList<std::pair<QString, QString>> values
        = {{"{labId}", "lab_3f9a"}, {"{lab}", "lab_3f9a"}, {"{orderId}", "LO-240301-0042"},
            {"{order}", "LO-240301-0042"}, {"{segment}", "transition"}, {"{testId}", "tst_101"},
            {"{userId}", "usr_ph_21"}, {"{report}", "rep_02"}, {"{file}", "sunrise.svg"}};
    for (const auto &[name, value] : values)
        path.replace(name, value);
    // Placeholders not in the table become demo_1, an id meant to be unknown:
    // "/a/{labId}/b/{noteId}" turns into "/a/lab_3f9a/b/demo_1". Only names made of letters match;
    // one with a digit or underscore would stay in the path as it is.
    return path.replace(QRegularExpression(QStringLiteral("\\{[a-zA-Z]+\\}")), QStringLiteral("demo_1"));
}

QByteArray dumped(const Json &json)
{
    return QByteArray::fromStdString(json.dump());
}

// The searches with each of their sort fields both ways and each filter.
QList<Call> searches()
{
    QList<Call> calls;
    // Appends two calls for each sort field, one for each filter and five for paging. The order
    // search below, with 6 fields and 16 filters, gives 12 + 16 + 5 = 33 calls.
    const auto search = [&calls](const QString &path, const Json &base, const QStringList &sorts,
                            const QList<Json> &filters) {
        for (const QString &field : sorts)
            for (const char *order : {"asc", "desc"}) {
                // Each variation starts from a fresh copy of the base, so no key leaks from one
                // call into the next.
                Json body = base;
                body["sortOn"] = field.toStdString();
                body["sortOrder"] = order;
                calls.append({"POST", path, dumped(body)});
            }
        for (const Json &filter : filters) {
            Json body = base;
            // update() replaces a key the base already has and adds one it lacks.
            body.update(filter);
            calls.append({"POST", path, dumped(body)});
        }
        // An ordinary second page, a far page, a size of zero, a very large size, and values of
        // the wrong type or sign. For the order search, {"pageSize": 0} keeps page 1 of the base
        // and replaces its size of 10.
        for (const Json &paging :
            {Json{{"pageNumber", 2}, {"pageSize", 3}}, Json{{"pageNumber", 99}}, Json{{"pageSize", 0}},
                Json{{"pageSize", 5000}}, Json{{"pageNumber", "x"}, {"pageSize", -4}}}) {
            Json body = base;
            body.update(paging);
            calls.append({"POST", path, dumped(body)});
        }
    };
    // "nonsense" tries an unknown sort field, and the last two filters give a known key the wrong
    // type: a bare string for a list and a number for text.
    search(QStringLiteral("/order/v1/lab-order/orders"),
        {{"labId", "lab_3f9a"}, {"pageNumber", 1}, {"pageSize", 10}},
        {"dateCreated", "total", "collectionFee", "status", "stage", "nonsense"},
        {{{"queryString", "meera"}}, {{"queryString", "LO-2403"}},
            {{"statuses", {"REPORT_PENDING", "CANCELLED"}}}, {{"currentStages", {"DONE"}}},
            {{"department", "RADIOLOGY"}}, {{"serviceType", "HOME_COLLECTION"}}, {{"paymentOption", "POD"}},
            {{"archived", true}}, {{"slaBreached", false}}, {{"appointment", "TODAY"}},
            {{"appointment", "UPCOMING"}}, {{"appointment", "COMPLETED"}}, {{"appointment", "PENDING"}},
            {{"appointment", "OVERDUE"}}, {{"statuses", "REPORT_PENDING"}}, {{"queryString", 42}}});
    search(QStringLiteral("/lab/v1/lab/search"), Json::object(), {"name", "email", "createdAt", "status"},
        {{{"name", "bengaluru"}}, {{"status", "VERIFIED"}}, {{"active", true}}, {{"name", 7}}});
    search(QStringLiteral("/catalog/v1/lab-test/search"), {{"labId", "lab_3f9a"}},
        {"name", "category", "dateCreated", "status", "price"},
        {{{"queryString", "cbc"}}, {{"queryString", "85018"}}, {{"mapped", true}}, {{"mapped", false}},
            {{"department", "RADIOLOGY"}}, {{"serviceTypes", {"LAB_VISIT"}}},
            {{"serviceTypes", "LAB_VISIT"}}});
    search(QStringLiteral("/user/v1/users/search"), {{"entity", "LAB"}, {"entityId", "lab_3f9a"}},
        {"name", "email", "phone", "status", "role"},
        {{{"queryString", "ravi"}}, {{"status", "SUSPENDED"}}, {{"roles", {"PHLEBOTOMIST"}}},
            {{"roles", 3}}});
    // The lab is named in the path here, so the base body is empty.
    search(QStringLiteral("/order/v1/config/settlements/lab/lab_3f9a"), Json::object(), {"createdAt"},
        {{{"status", "PENDING"}}, {{"status", "COMPLETED"}}, {{"status", false}}});
    return calls;
}

} // namespace

class TestDemoRoutes : public QObject {
    Q_OBJECT

    DemoBackend m_demo;
    // Declared after the backend and so destroyed before it: open connections go while the server
    // still exists.
    QNetworkAccessManager m_network;
    QString m_token;

    // Sends the call with the session's token; the status and body, or a failure.
    void send(const Call &call)
    {
        QNetworkRequest request(QUrl(m_demo.baseUrl() + call.path));
        request.setRawHeader("Authorization", "Bearer " + m_token.toLatin1());
        // Tests for null, not for empty, so that an empty but present body would still be declared
        // as JSON.
        if (!call.body.isNull())
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        QNetworkReply *reply = m_network.sendCustomRequest(request, call.method, call.body);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        // The first half covers a reply that is already done, for which the spy would wait in
        // vain. A failed check returns from send() alone, so the caller's loop goes on to the
        // remaining calls.
        QVERIFY2(reply->isFinished() || finished.wait(10000), qPrintable(call.method + ' ' + call.path));
        // Without an HTTP answer the attribute is invalid and toInt() gives 0, which the check for
        // status > 0 below turns into a failure.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray type = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        const QByteArray body = reply->readAll();
        // Comes before the remaining checks, since a failing one returns early. Deletion waits for
        // the event loop, and the body has been copied out by then.
        reply->deleteLater();
        const QString what = QString::fromLatin1(call.method) + u' ' + call.path + u' '
            + QString::fromUtf8(call.body.left(80));
        // A 4xx passes: refusing a bad call is a proper answer.
        QVERIFY2(status > 0 && status < 500, qPrintable(what + QStringLiteral(" answered %1").arg(status)));
        // Compares the start only, so a type followed by a charset counts too. An empty body sent
        // as JSON fails, as it does not parse.
        if (type.startsWith("application/json"))
            QVERIFY2(
                Json::accept(body.constBegin(), body.constEnd()), qPrintable(what + " answered no JSON"));
    }

private slots:
    void initTestCase() { m_token = m_demo.issueToken("access"); }

    void searchesWithSortsAndFilters()
    {
        for (const Call &call : searches())
            send(call);
    }

    // The routes of one record, with records of the demo world.
    void recordsOfTheWorld()
    {
        // Some of these calls delete or change records, and the later slots meet the world as they
        // leave it. The slots query takes today's date, so it does not age.
        const QList<Call> calls = {{"GET", "/order/v1/config/settlements/stl_027", {}},
            {"POST", "/order/v1/config/settlements/stl_027/process-payment",
                R"({"settlementId":"stl_027","paymentTransactionId":"TXN-42"})"},
            {"GET", "/catalog/v1/lab-test/lab_3f9a/tst_125", {}},
            {"GET", "/catalog/v1/lab-test/map/discount-logs/lab_3f9a?page=1&pageSize=20", {}},
            {"GET", "/catalog/v1/lab-test/map/discount-logs/lab_3f9a/dlog_004?page=1&pageSize=20", {}},
            {"PUT", "/user/v1/users/usr_as_03",
                R"({"firstName":"Divya","lastName":"Shenoy","phone":"9800000003","roles":["LAB_ASSISTANT"]})"},
            {"DELETE", "/user/v1/users/usr_as_06", {}},
            {"PUT", "/lab/v1/panel-doctor/pd_101", R"({"name":"Dr. Asha Rao","labId":"lab_3f9a"})"},
            {"DELETE", "/lab/v1/panel-doctor/hard/pd_104", {}},
            {"DELETE", "/provider/v1/holiday/delete/lab_3f9a/41", {}},
            {"PUT", "/lab/v1/update/lab_3f9a",
                R"({"name":"Sunrise Diagnostics, Indiranagar","departments":null})"},
            {"GET", "/file/v1/base64/f_7Qm2xK", {}}, {"GET", "/file/v1/base64/f_smear_0042", {}},
            {"POST", "/order/v1/lab-order/delete-report/lab_3f9a/LO-240301-0042/rep_02", "{}"},
            {"GET",
                "/order/v1/lab-order/slots/lab_3f9a/LO-240301-0042?date="
                    + QDate::currentDate().toString(Qt::ISODate),
                {}},
            {"GET", "/maps/api/directions/json?origin=12.93,77.62&destination=12.97,77.64&key=demo", {}},
            {"GET", "/maps/api/place/textsearch/json?query=indiranagar&key=demo", {}},
            {"GET", "/maps/api/place/autocomplete/json?input=sunrise&key=demo", {}},
            {"POST", "/order/v1/lab-order/lab_3f9a/LO-250301-0101/confirm", "{}"},
            {"POST", "/order/v1/lab-order/lab_3f9a/LO-240301-0042/utility",
                R"({"action":"SEND_APPOINTMENT_REMINDER"})"},
            {"POST", "/order/v1/lab-order/collect-payment/lab_3f9a/LO-240301-0038", R"({"amount":100})"},
            {"POST", "/order/v1/lab-order/internal-note/lab_3f9a/LO-240301-0038",
                R"({"note":"Gate code 4711"})"}};
        for (const Call &call : calls)
            send(call);
    }

    // Every route once with a path of the demo world and with bodies it does not expect.
    void everyRouteWithGoodAndBadBodies()
    {
        for (const QString &route : m_demo.server().routes()) {
            // A route reads "METHOD /path": "POST /a/{labId}" splits at the first space into POST
            // and the path to fill.
            const QByteArray method = route.section(u' ', 0, 0).toLatin1();
            const QString path = filled(route.section(u' ', 1));
            if (method == "GET" || method == "DELETE") {
                send({method, path, QByteArray()});
                continue;
            }
            // In turn: an object with every field missing, text that does not parse, JSON that is
            // not an object, and an object whose fields have the wrong types.
            for (const QByteArray &body : {QByteArray("{}"), QByteArray("not json"), QByteArray("[1, 2]"),
                     QByteArray(R"({"labId": 5, "event": ["x"], "pageSize": "ten", "name": null})")})
                send({method, path, body});
        }
    }

    // Must stay the last slot: Qt Test runs slots in the order of declaration, and this one counts
    // on the calls of those above.
    void noRouteIsLeftOut() { QCOMPARE(m_demo.server().idleRoutes(), QStringList()); }
};

QTEST_GUILESS_MAIN(TestDemoRoutes)
#include "test_demoroutes.moc"
