// The provider client against the loopback backend: a lab's weekly days off and scheduled
// holidays.

#include "backend/api/providerapi.h"
#include "clientcase.h"

using namespace halvo;
using namespace halvo::test;

namespace {

// Paths are joined as service, endpoint, identifiers: "/provider/v1" + "/holiday/delete" +
// "/lab-7/3" for a deletion.
const Json kEndpoints = {
    {"provider",
        {{"serviceEndpoint", "/provider/v1"},
            {"endpoints",
                {{"getLabHoliday", "/holiday"}, {"deleteHoliday", "/holiday/delete"},
                    {"addScheduleHoliday", "/holiday/schedule"},
                    {"updateWeeklyHolidays", "/holiday/weekly"}}}}},
};

// A holiday of one day has the same date as its start and end.
const Json kHoliday
    = {{"vertical", "LAB_TEST"}, {"entityId", "lab-7"}, {"start", "2025-01-26"}, {"end", "2025-01-26"}};
const Json kWeekly = {{"vertical", "LAB_TEST"}, {"entityId", "lab-7"}, {"weekdays", {"SUNDAY"}}};

// The two updates with a body name the lab inside it, so their targets end at the endpoint; the
// read and the deletion put it in the path.
const ClientCalls<ProviderApi> &calls()
{
    static const ClientCalls<ProviderApi> table = {
        {"getLabHoliday",
            {"GET", "/provider/v1/holiday/lab-7", noBody(),
                [](ProviderApi &api) {
                    // Prints the first weekly day and the number of scheduled holidays. at(0)
                    // requires a weekly list that is not empty, which the fixture of the
                    // successful row provides.
                    return outcome(api.getLabHoliday("lab-7"), [](const Holiday &holiday) {
                        return holiday->weekly.at(0) + QStringLiteral(", ")
                            + QString::number(holiday->schedule.size());
                    });
                }}},
        {"deleteHoliday",
            {"DELETE", "/provider/v1/holiday/delete/lab-7/3", noBody(),
                [](ProviderApi &api) {
                    // Both identifiers become path segments, the number in decimal, and no body is
                    // sent.
                    return flags(api.deleteHoliday("lab-7", 3));
                }}},
        {"addScheduleHoliday",
            {"POST", "/provider/v1/holiday/schedule", kHoliday,
                [](ProviderApi &api) {
                    return flags(api.addScheduleHoliday(kHoliday));
                }}},
        {"updateWeeklyHolidays",
            {"PUT", "/provider/v1/holiday/weekly", kWeekly,
                [](ProviderApi &api) {
                    return flags(api.updateWeeklyHolidays(kWeekly));
                }}},
    };
    return table;
}

} // namespace

class TestProviderApi : public QObject {
    Q_OBJECT

    LoopbackSession m_session{{{"endpoints", kEndpoints}}};

private slots:
    void operations_data()
    {
        addClientColumns();

        clientRow("getLabHoliday", 200, "labs/holiday.json", "ok SUNDAY, 1");
        // The holiday is read from the top level of the answer, so inside an envelope "weekly" is
        // not found. This read reports failure by an exception that names the path and the missing
        // key.
        clientRow("getLabHoliday enveloped", "getLabHoliday", 200,
            R"({"success": true, "data": {"weekly": [], "schedule": []}})",
            "threw Exception: Error fetching data from /provider/v1/holiday/lab-7: "
            "Key \"weekly\": a value is required but is missing or null");
        clientRow("deleteHoliday", 200, kSavedAnswer, "ok Saved -");
        // With an error status the client's fixed text is expected, not the server's "Not
        // allowed", which comes through in the refused row with status 200 below.
        clientRow("deleteHoliday 404", "deleteHoliday", 404, kRefusedAnswer, kPostFailed);
        clientRow("addScheduleHoliday", 200, kSavedAnswer, "ok Saved -");
        clientRow("addScheduleHoliday kRefusedAnswer", "addScheduleHoliday", 200, kRefusedAnswer,
            "failed Not allowed -");
        clientRow("updateWeeklyHolidays", 200, kSavedAnswer, "ok Saved -");
        clientRow("updateWeeklyHolidays 500", "updateWeeklyHolidays", 500, kSavedAnswer, kPostFailed);
        // An error status also ends in an exception that carries the path, as an unreadable body
        // does.
        clientRow("getLabHoliday 500 names the path", "getLabHoliday", 500, R"({"success": false})",
            "threw Exception: Error fetching data from /provider/v1/holiday/lab-7: …");
    }
    void operations() { checkClientRow(m_session, calls()); }

    void missingServiceGoesOutAsNull()
    {
        Json endpoints = kEndpoints;
        // Takes out the only service this client uses, from a copy of the shared configuration.
        endpoints.erase("provider");
        m_session.useEndpoints({{"endpoints", endpoints}});
        m_session.clearServer();
        ProviderApi api;
        // The write still returns a failed result; nothing is thrown at the caller.
        QCOMPARE(flags(api.updateWeeklyHolidays(Json::object())), QString("failed Error posting data -"));
        // The session outlives this test, so it gets its full configuration back.
        m_session.useEndpoints({{"endpoints", kEndpoints}});
    }
};

QTEST_GUILESS_MAIN(TestProviderApi)
#include "test_providerapi.moc"
