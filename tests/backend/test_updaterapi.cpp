// The release check against the loopback backend.

#include "backend/api/updaterapi.h"

#include "clientcase.h"

#include <QTest>

using namespace halvo;
using namespace halvo::test;

namespace {

// The request path is joined from these two parts, /release/v1 and /check, followed by the
// platform name.
const Json kTable = Json::parse(R"({"endpoints": {"release": {"serviceEndpoint": "/release/v1",
    "endpoints": {"updateCheck": "/check"}}}})");

// Pairs the expected request with the call that should cause it. The lambda captures by value
// because it is stored in the table and runs after this function has returned.
ClientCall<UpdaterApi> check(QString version, std::optional<QString> architecture, const char *query)
{
    // The platform name comes from the client itself, so the rows hold on whichever system runs
    // them; platform() checks the name separately.
    return {"GET",
        QStringLiteral("/release/v1/check/") + UpdaterApi::platformName() + u'?' + QLatin1String(query),
        noBody(), [version, architecture](UpdaterApi &api) {
            return flags(api.checkForUpdate(version, architecture));
        }};
}

const ClientCalls<UpdaterApi> &calls()
{
    // The encoded row holds characters that would otherwise split or change the query: + becomes
    // %2B, a space %20, & %26, = %3D and / %2F. Without an architecture the parameter is left out,
    // not sent empty.
    static const ClientCalls<UpdaterApi> table = {
        {"with architecture", check("1.4.2", QString("x86_64"), "currentVersion=1.4.2&architecture=x86_64")},
        {"without architecture", check("1.4.2", std::nullopt, "currentVersion=1.4.2")},
        {"encoded values",
            check("1.4.2+build 7&x=1", QString("arm/64"),
                "currentVersion=1.4.2%2Bbuild%207%26x%3D1&architecture=arm%2F64")},
        {"current", check("1.5.0", std::nullopt, "currentVersion=1.5.0")},
    };
    return table;
}

} // namespace

class TestUpdaterApi : public QObject {
    Q_OBJECT

    LoopbackSession m_session{kTable, {.slashAfterBase = true}};

private slots:
    void check_data()
    {
        addClientColumns();
        const QByteArray update = R"({"success": true, "message": "OK", "data": {"latestVersion": "1.5.0"}})";
        const char *found = R"(ok OK {"latestVersion":"1.5.0"})";
        // These rows share their name with an entry of calls(). The two further down name the
        // "current" entry separately, as they differ only in the answer.
        clientRow("with architecture", 200, update, found);
        clientRow("without architecture", 200, update, found);
        clientRow("encoded values", 200, update, found);
        // A null in data is still a success; the dash stands for the missing data.
        clientRow("no update", "current", 200, R"({"success": true, "message": "Up to date", "data": null})",
            "ok Up to date -");
        // No success flag counts as a failure even with status 200, and the client's own message
        // fills in for the absent one.
        clientRow("without flags", "current", 200, R"({"data": {}})", "failed Error fetching data -");
    }
    void check() { checkClientRow(m_session, calls()); }

    // Without the release service nothing is sent: no address holds "null".
    void missingService()
    {
        // Replaces the session's endpoint table with an empty one before the client is created.
        m_session.newCase(Json::parse(R"({"endpoints": {}})"));
        UpdaterApi api;
        QCOMPARE(envelope(api.checkForUpdate("1.4.2", std::nullopt),
                     [](const Json &) {
                         return QString("?");
                     }),
            QString("failed Error fetching data -"));
        // The failed result alone could also come from a request that went wrong; the empty list
        // shows that none reached the server.
        QVERIFY(m_session.server().requests().isEmpty());
    }

    // The build names the platform it runs on.
    void platform()
    {
#if defined(Q_OS_MACOS)
        // Written out literally, because the request rows take the name from platformName() and
        // would not notice a change.
        QCOMPARE(UpdaterApi::platformName(), QStringLiteral("macos"));
#elif defined(Q_OS_LINUX)
        QCOMPARE(UpdaterApi::platformName(), QStringLiteral("linux"));
#endif
    }
};

QTEST_GUILESS_MAIN(TestUpdaterApi)
#include "test_updaterapi.moc"
