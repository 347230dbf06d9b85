// The provider client against the loopback backend: a lab's weekly days off and scheduled
// holidays.

#include "backend/api/providerapi.h"
#include "clientcases.h"

using namespace halvo;
using namespace clientcases;

namespace {

const Json kEndpoints = {
    {"provider",
        {{"serviceEndpoint", "/provider/v1"},
            {"endpoints",
                {{"getLabHoliday", "/holiday"}, {"deleteHoliday", "/holiday/delete"},
                    {"addScheduleHoliday", "/holiday/schedule"},
                    {"updateWeeklyHolidays", "/holiday/weekly"}}}}},
};

} // namespace

class TestProviderApi : public QObject {
    Q_OBJECT

    std::unique_ptr<Setup> m_setup;
    std::map<QString, Call> m_calls;

    void add(const char *name, const char *method, const char *target, Json body,
        std::function<QCoro::Task<QString>()> run)
    {
        m_calls[QString::fromLatin1(name)]
            = Call{method, QString::fromLatin1(target), std::move(body), std::move(run)};
    }

private slots:
    void initTestCase()
    {
        m_setup = std::make_unique<Setup>(kEndpoints);
        const Json holiday = {
            {"vertical", "LAB_TEST"}, {"entityId", "lab-7"}, {"start", "2025-01-26"}, {"end", "2025-01-26"}};
        const Json weekly = {{"vertical", "LAB_TEST"}, {"entityId", "lab-7"}, {"weekdays", {"SUNDAY"}}};

        add("getLabHoliday", "GET", "/provider/v1/holiday/lab-7", noBody(), [] {
            return orThrown([]() -> QCoro::Task<QString> {
                ProviderApi api;
                auto pending = api.getLabHoliday("lab-7");
                const Holiday holiday = co_await std::move(pending);
                co_return holiday->weekly.at(0) + QStringLiteral(", ")
                    + QString::number(holiday->schedule.size());
            });
        });
        add("deleteHoliday", "DELETE", "/provider/v1/holiday/delete/lab-7/3", noBody(),
            []() -> QCoro::Task<QString> {
                ProviderApi api;
                auto pending = api.deleteHoliday("lab-7", 3);
                co_return flags(co_await std::move(pending));
            });
        add("addScheduleHoliday", "POST", "/provider/v1/holiday/schedule", holiday,
            [holiday]() -> QCoro::Task<QString> {
                ProviderApi api;
                auto pending = api.addScheduleHoliday(holiday);
                co_return flags(co_await std::move(pending));
            });
        add("updateWeeklyHolidays", "PUT", "/provider/v1/holiday/weekly", weekly,
            [weekly]() -> QCoro::Task<QString> {
                ProviderApi api;
                auto pending = api.updateWeeklyHolidays(weekly);
                co_return flags(co_await std::move(pending));
            });
    }

    void operations_data()
    {
        addColumns();
        const auto row
            = [](const char *name, const char *op, int status, const char *answer, const char *outcome) {
                  QTest::newRow(name) << QString::fromLatin1(op) << status << QString::fromUtf8(answer)
                                      << QString::fromUtf8(outcome);
              };
        const char *saved = R"({"success": true, "message": "Saved"})";
        const char *refused = R"({"success": false, "message": "Not allowed"})";
        const char *postFailed = "fail | Error posting data | -";

        row("getLabHoliday", "getLabHoliday", 200, "labs/holiday.json", "SUNDAY, 1");
        row("getLabHoliday enveloped", "getLabHoliday", 200,
            R"({"success": true, "data": {"weekly": [], "schedule": []}})",
            "throws: Exception: Error fetching data from /provider/v1/holiday/lab-7: "
            "Key \"weekly\": a value is required but is missing or null");
        row("deleteHoliday", "deleteHoliday", 200, saved, "ok | Saved | -");
        row("deleteHoliday 404", "deleteHoliday", 404, refused, postFailed);
        row("addScheduleHoliday", "addScheduleHoliday", 200, saved, "ok | Saved | -");
        row("addScheduleHoliday refused", "addScheduleHoliday", 200, refused, "fail | Not allowed | -");
        row("updateWeeklyHolidays", "updateWeeklyHolidays", 200, saved, "ok | Saved | -");
        row("updateWeeklyHolidays 500", "updateWeeklyHolidays", 500, saved, postFailed);
    }
    void operations() { checkRow(m_setup->server, m_calls); }

    void getLabHolidayFailureNamesThePath()
    {
        m_setup->server.clearRoutes();
        m_setup->server.on("GET", "/provider/v1/holiday/lab-7").reply(500, {{"success", false}});
        try {
            ProviderApi api;
            test::await(api.getLabHoliday("lab-7"));
            QFAIL("getLabHoliday should throw");
        } catch (const ApiError &e) {
            QVERIFY2(e.text().startsWith("Exception: Error fetching data from /provider/v1/holiday/lab-7: "),
                qPrintable(e.text()));
        }
    }

    void missingServiceGoesOutAsNull()
    {
        Json endpoints = kEndpoints;
        endpoints.erase("provider");
        AppConfig::instance().loadFromDto(AppConfigDTO::fromJson({{"endpoints", endpoints}}));
        m_setup->server.clearRequests();
        ProviderApi api;
        QCOMPARE(flags(test::await(api.updateWeeklyHolidays(Json::object()))),
            QString("fail | Error posting data | -"));
        AppConfig::instance().loadFromDto(AppConfigDTO::fromJson({{"endpoints", kEndpoints}}));
    }
};

QTEST_GUILESS_MAIN(TestProviderApi)
#include "test_providerapi.moc"
