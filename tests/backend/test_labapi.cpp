// The lab client against the loopback backend: labs, document types, availability, payout and
// panel doctors.

#include "backend/api/labapi.h"
#include "clientcases.h"

using namespace halvo;
using namespace clientcases;

namespace {

const Json kEndpoints = {
    {"lab",
        {{"serviceEndpoint", "/lab/v1/"},
            {"endpoints",
                {{"searchLabs", "/search"}, {"getLab", "/get"}, {"createLab", "/create"},
                    {"updateLab", "/update"}, {"getDocumentTypes", "/document-types"}}}}},
    {"labAvailability",
        {{"serviceEndpoint", "/lab/v1/availability"},
            {"endpoints", {{"getAvailability", "/get"}, {"updateAvailability", "/update"}}}}},
    {"labPayout",
        {{"serviceEndpoint", "/lab/v1/payout"},
            {"endpoints",
                {{"getConfig", "/config"}, {"createOrUpdateConfig", "/config/save"},
                    {"deleteConfig", "/config/delete"}}}}},
    {"panelDoctor", {{"serviceEndpoint", "/lab/v1/panel-doctor/"}}},
};

QString labName(const Lab &lab)
{
    return lab->name;
}

QString doctorNames(const QList<LabPanelDoctor> &doctors)
{
    QStringList names;
    for (const auto &d : doctors)
        names << d->name;
    return joined(names);
}

} // namespace

class TestLabApi : public QObject {
    Q_OBJECT

    std::unique_ptr<Setup> m_setup;
    std::map<QString, Call> m_calls;

private slots:
    void initTestCase()
    {
        m_setup = std::make_unique<Setup>(kEndpoints);
        const auto availability = LabAvailabilityUpdateRequest::create(
            "lab-7", EOperationalStatus::BUSY, std::nullopt, DurationPreset::HOUR_1);
        const LabPayoutUpdateRequest payout({.payoutMethod = EPayoutMethod::UPI, .upiId = "lab@upi"});
        const Json search = {{"pageNo", 1}, {"query", "central"}};
        const Json doctor = {{"labId", "lab-7"}, {"name", "Dr. Meera Iyer"}};
        const auto add = [this](const char *name, const char *method, const char *target, Json body,
                             std::function<QCoro::Task<QString>()> run) {
            m_calls[QString::fromLatin1(name)]
                = Call{method, QString::fromLatin1(target), std::move(body), std::move(run)};
        };
        add("getLabs", "POST", "/lab/v1/search", search, [search]() -> QCoro::Task<QString> {
            LabApi api;
            auto pending = api.getLabs(search);
            auto result = co_await std::move(pending);
            co_return envelope(result, [](const SearchResponse &page) {
                return QString::number(page->rows->size()) + QStringLiteral(" rows, first ")
                    + Lab::fromJson(page->rows->at(0).json())->name;
            });
        });
        add("getLab", "GET", "/lab/v1/get/lab-7", noBody(), []() -> QCoro::Task<QString> {
            LabApi api;
            auto pending = api.getLab("lab-7");
            auto result = co_await std::move(pending);
            co_return envelope(result, labName);
        });
        add("createLab", "POST", "/lab/v1/create", Json{{"name", "Central Diagnostics"}},
            []() -> QCoro::Task<QString> {
                const Json lab = {{"name", "Central Diagnostics"}};
                LabApi api;
                auto pending = api.createLab(lab);
                auto result = co_await std::move(pending);
                co_return envelope(result, labName);
            });
        add("updateLab", "PUT", "/lab/v1/update/lab-7", Json{{"id", "lab-7"}}, []() -> QCoro::Task<QString> {
            const Json lab = {{"id", "lab-7"}};
            LabApi api;
            auto pending = api.updateLab("lab-7", lab);
            auto result = co_await std::move(pending);
            co_return envelope(result, labName);
        });
        add("getDocumentTypes", "GET", "/lab/v1/document-types", noBody(), []() -> QCoro::Task<QString> {
            return orThrown([]() -> QCoro::Task<QString> {
                QStringList slugs;
                LabApi api;
                auto pending = api.getDocumentTypes();
                auto result = co_await std::move(pending);
                for (const auto &t : result)
                    slugs << t->slug + (t->mandatory ? "*" : "");
                co_return joined(slugs);
            });
        });
        add("getAvailability", "GET", "/lab/v1/availability/get/lab-7", noBody(),
            []() -> QCoro::Task<QString> {
                LabApi api;
                auto pending = api.getAvailability("lab-7");
                auto result = co_await std::move(pending);
                co_return envelope(result, [](const LabAvailabilityResponse &a) {
                    return enumText(a->currentStatus) + (a.hasTemporaryEndTimer() ? " until set" : "");
                });
            });
        add("updateAvailability", "PUT", "/lab/v1/availability/update/lab-7", availability.toJson(),
            [availability]() -> QCoro::Task<QString> {
                LabApi api;
                auto pending = api.updateAvailability("lab-7", availability);
                auto result = co_await std::move(pending);
                co_return envelope(result, [](const LabAvailabilityResponse &a) {
                    return a->labName;
                });
            });
        add("getPayoutConfig", "GET", "/lab/v1/payout/config/lab-7", noBody(), []() -> QCoro::Task<QString> {
            LabApi api;
            auto pending = api.getPayoutConfig("lab-7");
            auto result = co_await std::move(pending);
            co_return envelope(result, [](const LabPayoutConfig &c) {
                return QString::number(*c->id);
            });
        });
        add("createOrUpdatePayoutConfig", "POST", "/lab/v1/payout/config/save/lab-7", payout.toJson(),
            [payout]() -> QCoro::Task<QString> {
                LabApi api;
                auto pending = api.createOrUpdatePayoutConfig("lab-7", payout);
                auto result = co_await std::move(pending);
                co_return envelope(result, [](const LabPayoutConfig &c) {
                    return enumText(*c->verificationStatus);
                });
            });
        add("deletePayoutConfig", "DELETE", "/lab/v1/payout/config/delete/lab-7/12", noBody(),
            []() -> QCoro::Task<QString> {
                LabApi api;
                auto pending = api.deletePayoutConfig("lab-7", 12);
                auto result = co_await std::move(pending);
                co_return envelope(result, [](const LabPayoutConfig &c) {
                    return c->labId;
                });
            });
        add("getLabPanelDoctors", "GET", "/lab/v1/panel-doctor/lab/lab-7", noBody(), []() {
            return orThrown([]() -> QCoro::Task<QString> {
                LabApi api;
                auto pending = api.getLabPanelDoctors("lab-7");
                auto result = co_await std::move(pending);
                co_return doctorNames(result);
            });
        });
        add("searchLabPanelDoctors", "GET", "/lab/v1/panel-doctor/search?labId=lab-7&keyword=Dr%20A%26B",
            noBody(), []() {
                return orThrown([]() -> QCoro::Task<QString> {
                    LabApi api;
                    auto pending = api.searchLabPanelDoctors("lab-7", "Dr A&B");
                    auto result = co_await std::move(pending);
                    co_return doctorNames(result);
                });
            });
        add("createLabPanelDoctor", "POST", "/lab/v1/panel-doctor", doctor,
            [doctor]() -> QCoro::Task<QString> {
                LabApi api;
                auto pending = api.createLabPanelDoctor(doctor);
                auto result = co_await std::move(pending);
                co_return envelope(result, [](const LabPanelDoctor &d) {
                    return *d->id;
                });
            });
        add("updateLabPanelDoctor", "PUT", "/lab/v1/panel-doctor/doc-3", doctor,
            [doctor]() -> QCoro::Task<QString> {
                LabApi api;
                auto pending = api.updateLabPanelDoctor("doc-3", doctor);
                auto result = co_await std::move(pending);
                co_return envelope(result, [](const LabPanelDoctor &d) {
                    return d->name;
                });
            });
        add("hardDeleteLabPanelDoctor", "DELETE", "/lab/v1/panel-doctor/hard/doc-3", noBody(),
            []() -> QCoro::Task<QString> {
                LabApi api;
                auto pending = api.hardDeleteLabPanelDoctor("doc-3");
                auto result = co_await std::move(pending);
                co_return flags(result);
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
        const char *fetchFailed = "fail | Error fetching data | -";
        const char *postFailed = "fail | Error posting data | -";
        const char *listFailed = "throws: Exception: Error fetching data";
        const char *refused = R"({"success": false, "message": "Lab is locked"})";

        row("getLabs", "getLabs", 200, "labs/labs-page.json", "ok |  | 2 rows, first Central Diagnostics");
        row("getLabs 500", "getLabs", 500, refused, postFailed);
        row("getLab", "getLab", 200, "labs/lab.json", "ok | Lab fetched | Central Diagnostics");
        row("getLab 404", "getLab", 404, refused, fetchFailed);
        row("getLab refused", "getLab", 200, refused, "fail | Lab is locked | -");
        row("getLab bad department", "getLab", 200,
            R"({"success": true, "data": {"name": "C", "active": true, "departments": ["DENTAL"]}})",
            fetchFailed);
        row("createLab", "createLab", 200, "labs/lab.json", "ok | Lab fetched | Central Diagnostics");
        row("createLab 500", "createLab", 500, refused, postFailed);
        row("updateLab", "updateLab", 200, "labs/lab.json", "ok | Lab fetched | Central Diagnostics");
        row("updateLab not JSON", "updateLab", 200, "<html>", postFailed);
        row("getDocumentTypes", "getDocumentTypes", 200, "labs/document-types.json", "2: gst*, licence");
        row("getDocumentTypes envelope", "getDocumentTypes", 200, "labs/lab.json", listFailed);
        row("getAvailability", "getAvailability", 200, "labs/availability.json",
            "ok |  | EOperationalStatus.TEMPORARILY_UNAVAILABLE until set");
        row("getAvailability 500", "getAvailability", 500, refused, fetchFailed);
        row("updateAvailability", "updateAvailability", 200, "labs/availability.json",
            "ok |  | Central Diagnostics");
        row("updateAvailability 400", "updateAvailability", 400, refused, postFailed);
        row("getPayoutConfig", "getPayoutConfig", 200, "labs/payout.json", "ok |  | 12");
        row("getPayoutConfig none", "getPayoutConfig", 200,
            R"({"success": true, "message": "none", "data": null})", "ok | none | -");
        row("getPayoutConfig 500", "getPayoutConfig", 500, refused, fetchFailed);
        row("createOrUpdatePayoutConfig", "createOrUpdatePayoutConfig", 200, "labs/payout.json",
            "ok |  | EPayoutVerificationStatus.VERIFIED");
        row("createOrUpdatePayoutConfig 422", "createOrUpdatePayoutConfig", 422, refused, postFailed);
        row("deletePayoutConfig", "deletePayoutConfig", 200, "labs/payout.json", "ok |  | lab-7");
        row("deletePayoutConfig 500", "deletePayoutConfig", 500, refused, postFailed);
        row("getLabPanelDoctors", "getLabPanelDoctors", 200, "labs/panel-doctors.json",
            "2: Dr. Asha Rao, Dr. Vikram Shah");
        row("getLabPanelDoctors 201", "getLabPanelDoctors", 201, "labs/panel-doctors.json", listFailed);
        row("getLabPanelDoctors bad row", "getLabPanelDoctors", 200, R"([{"labId": "lab-7"}])", listFailed);
        row("searchLabPanelDoctors", "searchLabPanelDoctors", 200, "labs/panel-doctors.json",
            "2: Dr. Asha Rao, Dr. Vikram Shah");
        row("searchLabPanelDoctors 500", "searchLabPanelDoctors", 500, refused, listFailed);
        row("createLabPanelDoctor", "createLabPanelDoctor", 200, "labs/panel-doctor.json",
            "ok | Saved | doc-3");
        row("createLabPanelDoctor 500", "createLabPanelDoctor", 500, refused, postFailed);
        row("updateLabPanelDoctor", "updateLabPanelDoctor", 200, "labs/panel-doctor.json",
            "ok | Saved | Dr. Meera Iyer");
        row("updateLabPanelDoctor 500", "updateLabPanelDoctor", 500, refused, postFailed);
        row("hardDeleteLabPanelDoctor", "hardDeleteLabPanelDoctor", 200,
            R"({"success": true, "message": "Deleted", "data": {"id": "doc-3"}})",
            R"(ok | Deleted | {"id":"doc-3"})");
        row("hardDeleteLabPanelDoctor no message", "hardDeleteLabPanelDoctor", 200, R"({"success": true})",
            postFailed);
        row("hardDeleteLabPanelDoctor refused", "hardDeleteLabPanelDoctor", 200, refused,
            "fail | Lab is locked | -");
    }
    void operations() { checkRow(m_setup->server, m_calls); }

    void keywordArrivesAsOneParameter()
    {
        m_setup->server.clearRequests();
        m_setup->server.on("GET", "/lab/v1/panel-doctor/search").reply(200, Json::array());
        const auto doctors = test::await(LabApi().searchLabPanelDoctors("lab-7", "a b&keyword=x#y"));
        QVERIFY(doctors.isEmpty());
        const auto query = m_setup->server.lastRequest().query;
        QCOMPARE(query.allQueryItemValues("keyword", QUrl::FullyDecoded), QStringList{"a b&keyword=x#y"});
        QCOMPARE(query.queryItemValue("labId"), QString("lab-7"));
    }

    void createLabWithoutItsPathThrows()
    {
        Json endpoints = kEndpoints;
        endpoints["lab"]["endpoints"].erase("createLab");
        AppConfig::instance().loadFromDto(AppConfigDTO::fromJson({{"endpoints", endpoints}}));
        m_setup->server.clearRequests();
        QVERIFY_THROWS_EXCEPTION(ApiError, test::await(LabApi().createLab(Json{{"name", "C"}})));
        QCOMPARE(m_setup->server.requests().size(), 0);

        // The others send "null" in place of a missing part and fail as the verb does.
        endpoints.erase("labPayout");
        AppConfig::instance().loadFromDto(AppConfigDTO::fromJson({{"endpoints", endpoints}}));
        const auto r = test::await(LabApi().getPayoutConfig("lab-7"));
        QCOMPARE(envelope(r,
                     [](const LabPayoutConfig &) {
                         return QString();
                     }),
            QString("fail | Error fetching data | -"));
        AppConfig::instance().loadFromDto(AppConfigDTO::fromJson({{"endpoints", kEndpoints}}));
    }
};

QTEST_GUILESS_MAIN(TestLabApi)
#include "test_labapi.moc"
