// The dashboard client against the loopback backend.

#include "backend/api/dashboardapi.h"

#include "clientharness.h"

#include <QTest>

using namespace halvo;
using namespace halvo::test;

namespace {

const Json kTable
    = Json::parse(R"({"endpoints": {"providerDashboard": {"serviceEndpoint": "/provider/v1/dashboard/"}}})");

QString labSummary(const LabDashboardResponse &r)
{
    const auto *admin = r.dashboardAs<dashboard::LabAdminDashboardData>();
    return QStringLiteral("%1 %2 %3")
        .arg(r->labId, admin ? QStringLiteral("admin") : QStringLiteral("other"))
        .arg(admin && (*admin)->orderStats ? (*(*admin)->orderStats)->totalOrders : -1);
}

QString providerSummary(const ProviderDashboardData &d)
{
    return QStringLiteral("%1 %2")
        .arg(d->providerName.value_or("?"))
        .arg(d->businesses ? d->businesses->size() : -1);
}

} // namespace

class TestDashboardApi : public QObject {
    Q_OBJECT

    ClientHarness h;

    QString run(const QString &call)
    {
        DashboardApi api;
        if (call == "lab")
            return outcome(api.getLabDashboardData("lab_3f9a"), labSummary);
        return outcome(api.getProviderDashboardData(), providerSummary);
    }

private slots:
    void initTestCase() { h.start(); }
    void init() { h.reset(kTable); }

    void calls_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<Json>("table");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("result");
        const Json none = Json::parse(R"({"endpoints": {}})");
        const QByteArray lab = readFixture("dashboards/lab_admin.json");
        const QByteArray provider = readFixture("dashboards/provider.json");
        const QString labPath = "/provider/v1/dashboard/lab-dashboard/lab_3f9a";
        const QString providerPath = "/provider/v1/dashboard/provider-dashboard";
        QTest::newRow("lab") << "lab" << kTable << 200 << lab << labPath << "ok lab_3f9a admin 42";
        QTest::newRow("provider") << "provider" << kTable << 200 << provider << providerPath
                                  << "ok Halvo Health Partners 2";
        QTest::newRow("provider null body")
            << "provider" << kTable << 200 << QByteArray("null") << providerPath << "ok ? -1";
        QTest::newRow("lab 500") << "lab" << kTable << 500 << lab << labPath
                                 << "threw Exception: Error fetching data from " + labPath + ": ";
        QTest::newRow("lab without labInfo")
            << "lab" << kTable << 200
            << QByteArray(R"({"labId": "l", "labName": "n", "userRole": "PROVIDER"})") << labPath
            << "threw Exception: Error fetching data from " + labPath + ": ";
        QTest::newRow("provider business trend 5")
            << "provider" << kTable << 200
            << QByteArray(
                   R"({"businesses": [{"id": "b", "name": "N", "kind": "lab", "status": "A", "orders": 1,
                              "revenue": "1", "trend": 5, "statusColorToken": "S"}]})")
            << providerPath << "threw Exception: Error fetching data from " + providerPath + ": ";
        QTest::newRow("lab no service")
            << "lab" << none << 200 << lab << "/null/lab-dashboard/lab_3f9a"
            << "threw Exception: Error fetching data from null/lab-dashboard/lab_3f9a: ";
    }
    void calls()
    {
        QFETCH(QString, call);
        QFETCH(Json, table);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, path);
        QFETCH(QString, result);
        h.reset(table);
        // Without the service nothing answers the "null" path but the server's 404.
        if (!table.at("endpoints").empty())
            h.server->on("GET", path).replyRaw(status, answer, "application/json");
        const QString got = run(call);
        QVERIFY2(got.startsWith(result), qPrintable(got));
        QCOMPARE(h.server->requests().size(), 1);
        QCOMPARE(h.server->lastRequest().method, QByteArray("GET"));
        QCOMPARE(h.server->lastRequest().path, path);
    }
};

QTEST_GUILESS_MAIN(TestDashboardApi)
#include "test_dashboardapi.moc"
