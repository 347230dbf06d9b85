// The dashboard client against the loopback backend.

#include "backend/api/dashboardapi.h"

#include "clientcase.h"

#include <QTest>

using namespace halvo;
using namespace halvo::test;

namespace {

// The base ends in a slash, and the paths expected below have only one slash at the join.
const Json kTable
    = Json::parse(R"({"endpoints": {"providerDashboard": {"serviceEndpoint": "/provider/v1/dashboard/"}}})");

// dashboardAs gives a null pointer when the dashboard is of another type, which shows as "other".
// The order total falls back to -1 when there is no admin dashboard or it has no order statistics.
QString labSummary(const LabDashboardResponse &r)
{
    const auto *admin = r.dashboardAs<dashboard::LabAdminDashboardData>();
    return QStringLiteral("%1 %2 %3")
        .arg(r->labId, admin ? QStringLiteral("admin") : QStringLiteral("other"))
        .arg(admin && (*admin)->orderStats ? (*(*admin)->orderStats)->totalOrders : -1);
}

// Shows absent fields as "?" and -1, so an empty record can be told from one with no businesses,
// which would show 0.
QString providerSummary(const ProviderDashboardData &d)
{
    return QStringLiteral("%1 %2")
        .arg(d->providerName.value_or("?"))
        .arg(d->businesses ? d->businesses->size() : -1);
}

// Used both for the expected request and inside the expected error texts, which name the path that
// failed.
const QString kLabPath = "/provider/v1/dashboard/lab-dashboard/lab_3f9a";
const QString kProviderPath = "/provider/v1/dashboard/provider-dashboard";

// These calls deliver the record itself and not an envelope, and they report failure by throwing.
// The outcome helper turns either result into text, "ok …" or "threw …", that a row can compare.
const ClientCalls<DashboardApi> &clientCalls()
{
    static const ClientCalls<DashboardApi> table = {
        {"lab",
            {"GET", kLabPath, noBody(),
                [](DashboardApi &api) {
                    return outcome(api.getLabDashboardData("lab_3f9a"), labSummary);
                }}},
        {"provider",
            {"GET", kProviderPath, noBody(),
                [](DashboardApi &api) {
                    return outcome(api.getProviderDashboardData(), providerSummary);
                }}},
    };
    return table;
}

} // namespace

class TestDashboardApi : public QObject {
    Q_OBJECT

    LoopbackSession m_session{kTable, {.slashAfterBase = true}};

private slots:
    void calls_data()
    {
        addClientColumns();
        const QByteArray lab = readFixture("dashboards/lab_admin.json");
        const QByteArray provider = readFixture("dashboards/provider.json");
        clientRow("lab", 200, lab, "ok lab_3f9a admin 42");
        // The provider name contains spaces; the final 2 is the number of businesses.
        clientRow("provider", 200, provider, "ok Halvo Health Partners 2");
        // A JSON null is accepted as a record with all fields absent, hence the two fallback
        // values.
        clientRow("provider null body", "provider", 200, "null", "ok ? -1");
        // An envelope is not unwrapped. It has to be rejected, since reading it as a provider with
        // no known fields would hide the mistake behind an empty dashboard.
        clientRow("provider in an envelope", "provider", 200,
            R"({"success": true, "message": "OK", "data": {"providerName": "A"}})",
            "threw Exception: Error fetching data from " + kProviderPath + ": …");
        clientRow("provider as a list", "provider", 200, R"([{"providerName": "A"}])",
            "threw Exception: Error fetching data from " + kProviderPath + ": …");
        // The body is the valid lab fixture, so only the status can cause the failure: a 500 is
        // not read as a dashboard.
        clientRow(
            "lab 500", "lab", 500, lab, "threw Exception: Error fetching data from " + kLabPath + ": …");
        clientRow("lab without labInfo", "lab", 200,
            R"({"labId": "l", "labName": "n", "userRole": "PROVIDER"})",
            "threw Exception: Error fetching data from " + kLabPath + ": …");
        // The trend is a number where the record cannot take one. That single field fails the
        // whole dashboard; the business is not dropped on its own.
        clientRow("provider business trend 5", "provider", 200,
            R"({"businesses": [{"id": "b", "name": "N", "kind": "lab", "status": "A", "orders": 1,
                "revenue": "1", "trend": 5, "statusColorToken": "S"}]})",
            "threw Exception: Error fetching data from " + kProviderPath + ": …");
    }
    void calls() { checkClientRow(m_session, clientCalls()); }

    // Without the service the request goes to the "null" path, which nothing answers but the
    // server's 404.
    void labWithoutItsService()
    {
        // Replaces the endpoint table with one that has no services, for this test only.
        m_session.newCase(Json::parse(R"({"endpoints": {}})"));
        DashboardApi api;
        const QString got = outcome(api.getLabDashboardData("lab_3f9a"), labSummary);
        // The missing base turns into the text "null" in the path. Only the start is compared, as
        // the rest depends on how the failed request is described.
        QVERIFY2(got.startsWith("threw Exception: Error fetching data from null/lab-dashboard/lab_3f9a: "),
            qPrintable(got));
        // Unlike getLabConfig without its service, this call does send a request, and the checks
        // below pin its form, including the leading slash that the error text lacks.
        QCOMPARE(m_session.server().requests().size(), 1);
        QCOMPARE(m_session.server().lastRequest().method, QByteArray("GET"));
        QCOMPARE(m_session.server().lastRequest().path, QString("/null/lab-dashboard/lab_3f9a"));
    }
};

QTEST_GUILESS_MAIN(TestDashboardApi)
#include "test_dashboardapi.moc"
