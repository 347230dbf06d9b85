// The lab client against the loopback backend: labs, document types, availability, payout and
// panel doctors.

#include "backend/api/labapi.h"
#include "clientcase.h"

using namespace halvo;
using namespace halvo::test;

namespace {

// Two service paths end in a slash and the inner paths begin with one; the expected targets have a
// single slash, so "/lab/v1/" and "/search" must join to /lab/v1/search. The panelDoctor entry has
// no inner paths, so the rest of its targets, such as /hard/doc-3, comes from the client.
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

// The expected text is the number of doctors followed by their names in the order received, as in
// "2: Dr. Asha Rao, Dr. Vikram Shah".
QString doctorNames(const QList<LabPanelDoctor> &doctors)
{
    return names(doctors, [](const LabPanelDoctor &d) {
        return d->name;
    });
}

// Used both as the argument and as the expected body, so the client has to send the query as it
// was given.
const Json kSearch = {{"pageNo", 1}, {"query", "central"}};
const Json kDoctor = {{"labId", "lab-7"}, {"name", "Dr. Meera Iyer"}};

// Called once for the expected body and again for the request itself. Both must give the same
// JSON, so nothing in it may depend on the moment of the call.
LabAvailabilityUpdateRequest availability()
{
    return LabAvailabilityUpdateRequest::create(
        "lab-7", EOperationalStatus::BUSY, std::nullopt, DurationPreset::HOUR_1);
}

LabPayoutUpdateRequest payout()
{
    return LabPayoutUpdateRequest({.payoutMethod = EPayoutMethod::UPI, .upiId = "lab@upi"});
}

// Holds the expected request and the call for each operation, keyed by the names used in
// operations_data(). Rows with a tag of their own name the key separately, so several answers can
// be tried on one entry.
const ClientCalls<LabApi> &calls()
{
    static const ClientCalls<LabApi> table = {
        {"getLabs",
            {"POST", "/lab/v1/search", kSearch,
                [](LabApi &api) {
                    return envelope(api.getLabs(kSearch), [](const SearchResponse &page) {
                        // The rows arrive as plain JSON and are turned into labs here, one at a
                        // time. Taking the first means that the fixture must hold at least one
                        // row.
                        return QString::number(page->rows->size()) + QStringLiteral(" rows, first ")
                            + Lab::fromJson(page->rows->at(0).json())->name;
                    });
                }}},
        {"getLab",
            {"GET", "/lab/v1/get/lab-7", noBody(),
                [](LabApi &api) {
                    return envelope(api.getLab("lab-7"), labName);
                }}},
        {"createLab",
            {"POST", "/lab/v1/create", Json{{"name", "Central Diagnostics"}},
                [](LabApi &api) {
                    return envelope(api.createLab(Json{{"name", "Central Diagnostics"}}), labName);
                }}},
        {"updateLab",
            {"PUT", "/lab/v1/update/lab-7", Json{{"id", "lab-7"}},
                [](LabApi &api) {
                    // The id goes into the path from the first argument; the body is sent as given
                    // and also keeps its own id.
                    return envelope(api.updateLab("lab-7", Json{{"id", "lab-7"}}), labName);
                }}},
        {"getDocumentTypes",
            {"GET", "/lab/v1/document-types", noBody(),
                [](LabApi &api) {
                    // This endpoint answers with a bare list, not an envelope, so there is no
                    // message in the expected text.
                    return outcome(api.getDocumentTypes(), [](const QList<DocumentType> &types) {
                        return names(types, [](const DocumentType &t) {
                            // A star marks a mandatory type, which makes the fixture read "gst*,
                            // licence".
                            return t->slug + (t->mandatory ? "*" : "");
                        });
                    });
                }}},
        {"getAvailability",
            {"GET", "/lab/v1/availability/get/lab-7", noBody(),
                [](LabApi &api) {
                    return envelope(api.getAvailability("lab-7"), [](const LabAvailabilityResponse &a) {
                        // The suffix shows whether an end timer is present without fixing its time
                        // in the test.
                        return enumText(a->currentStatus) + (a.hasTemporaryEndTimer() ? " until set" : "");
                    });
                }}},
        {"updateAvailability",
            {"PUT", "/lab/v1/availability/update/lab-7", availability().toJson(),
                [](LabApi &api) {
                    return envelope(api.updateAvailability("lab-7", availability()),
                        [](const LabAvailabilityResponse &a) {
                            return a->labName;
                        });
                }}},
        {"getPayoutConfig",
            {"GET", "/lab/v1/payout/config/lab-7", noBody(),
                [](LabApi &api) {
                    return envelope(api.getPayoutConfig("lab-7"), [](const LabPayoutConfig &c) {
                        // The id is optional and is read without a check, so the payout fixture
                        // must contain one.
                        return QString::number(*c->id);
                    });
                }}},
        {"createOrUpdatePayoutConfig",
            {"POST", "/lab/v1/payout/config/save/lab-7", payout().toJson(),
                [](LabApi &api) {
                    return envelope(
                        api.createOrUpdatePayoutConfig("lab-7", payout()), [](const LabPayoutConfig &c) {
                            return enumText(*c->verificationStatus);
                        });
                }}},
        {"deletePayoutConfig",
            {"DELETE", "/lab/v1/payout/config/delete/lab-7/12", noBody(),
                [](LabApi &api) {
                    // The path takes the lab first and the config second, as in lab-7/12; swapping
                    // them would miss the expected target.
                    return envelope(api.deletePayoutConfig("lab-7", 12), [](const LabPayoutConfig &c) {
                        return c->labId;
                    });
                }}},
        {"getLabPanelDoctors",
            {"GET", "/lab/v1/panel-doctor/lab/lab-7", noBody(),
                [](LabApi &api) {
                    return outcome(api.getLabPanelDoctors("lab-7"), doctorNames);
                }}},
        {"searchLabPanelDoctors",
            {"GET", "/lab/v1/panel-doctor/search?labId=lab-7&keyword=Dr%20A%26B", noBody(),
                [](LabApi &api) {
                    // The blank must go out as %20 and the ampersand as %26. A bare ampersand
                    // would end the keyword after "Dr A".
                    return outcome(api.searchLabPanelDoctors("lab-7", "Dr A&B"), doctorNames);
                }}},
        {"createLabPanelDoctor",
            {"POST", "/lab/v1/panel-doctor", kDoctor,
                [](LabApi &api) {
                    // The service path is used alone here, and its closing slash must be dropped
                    // to reach /lab/v1/panel-doctor.
                    return envelope(api.createLabPanelDoctor(kDoctor), [](const LabPanelDoctor &d) {
                        return *d->id;
                    });
                }}},
        {"updateLabPanelDoctor",
            {"PUT", "/lab/v1/panel-doctor/doc-3", kDoctor,
                [](LabApi &api) {
                    // The path carries the doctor's id only; the lab is named in the body.
                    return envelope(api.updateLabPanelDoctor("doc-3", kDoctor), [](const LabPanelDoctor &d) {
                        return d->name;
                    });
                }}},
        {"hardDeleteLabPanelDoctor",
            {"DELETE", "/lab/v1/panel-doctor/hard/doc-3", noBody(),
                [](LabApi &api) {
                    // The data is printed as raw JSON, so the fields the server sent can be
                    // compared without a type for them.
                    return flags(api.hardDeleteLabPanelDoctor("doc-3"));
                }}},
    };
    return table;
}

} // namespace

class TestLabApi : public QObject {
    Q_OBJECT

    LoopbackSession m_session{{{"endpoints", kEndpoints}}};

private slots:
    void operations_data()
    {
        addClientColumns();
        // Shared by many rows to show when the message counts: with status 200 "Lab is locked"
        // reaches the caller, with 404 or 500 it gives way to the client's fixed text.
        const QByteArray refused = R"({"success": false, "message": "Lab is locked"})";

        // The two blanks after "ok" enclose an empty message; the lab.json rows show "Lab fetched"
        // in that place.
        clientRow("getLabs", 200, "labs/labs-page.json", "ok  2 rows, first Central Diagnostics");
        // The search is a read but goes out as a POST, so it fails with the text for posting, not
        // the one for fetching.
        clientRow("getLabs 500", "getLabs", 500, refused, kPostFailed);
        clientRow("getLab", 200, "labs/lab.json", "ok Lab fetched Central Diagnostics");
        clientRow("getLab 404", "getLab", 404, refused, kFetchFailed);
        clientRow("getLab refused", "getLab", 200, refused, "failed Lab is locked -");
        // One department that can't be read fails the whole lab; it is not dropped from the list.
        clientRow("getLab bad department", "getLab", 200,
            R"({"success": true, "data": {"name": "C", "active": true, "departments": ["DENTAL"]}})",
            kFetchFailed);
        clientRow("createLab", 200, "labs/lab.json", "ok Lab fetched Central Diagnostics");
        clientRow("createLab 500", "createLab", 500, refused, kPostFailed);
        clientRow("updateLab", 200, "labs/lab.json", "ok Lab fetched Central Diagnostics");
        // A body that isn't JSON fails like an error status, with no parse error reaching the
        // caller. PUT and DELETE share the failure text of POST.
        clientRow("updateLab not JSON", "updateLab", 200, "<html>", kPostFailed);
        clientRow("getDocumentTypes", 200, "labs/document-types.json", "ok 2: gst*, licence");
        // The fixture is a valid answer for another call, but an object can't stand in for the
        // bare list.
        clientRow("getDocumentTypes envelope", "getDocumentTypes", 200, "labs/lab.json", kListFailed);
        clientRow("getAvailability", 200, "labs/availability.json",
            "ok  EOperationalStatus.TEMPORARILY_UNAVAILABLE until set");
        clientRow("getAvailability 500", "getAvailability", 500, refused, kFetchFailed);
        clientRow("updateAvailability", 200, "labs/availability.json", "ok  Central Diagnostics");
        clientRow("updateAvailability 400", "updateAvailability", 400, refused, kPostFailed);
        clientRow("getPayoutConfig", 200, "labs/payout.json", "ok  12");
        // A lab with no payout config is a successful answer: the message is kept and a dash
        // stands for the missing data.
        clientRow("getPayoutConfig none", "getPayoutConfig", 200,
            R"({"success": true, "message": "none", "data": null})", "ok none -");
        clientRow("getPayoutConfig 500", "getPayoutConfig", 500, refused, kFetchFailed);
        clientRow(
            "createOrUpdatePayoutConfig", 200, "labs/payout.json", "ok  EPayoutVerificationStatus.VERIFIED");
        clientRow("createOrUpdatePayoutConfig 422", "createOrUpdatePayoutConfig", 422, refused, kPostFailed);
        clientRow("deletePayoutConfig", 200, "labs/payout.json", "ok  lab-7");
        clientRow("deletePayoutConfig 500", "deletePayoutConfig", 500, refused, kPostFailed);
        clientRow(
            "getLabPanelDoctors", 200, "labs/panel-doctors.json", "ok 2: Dr. Asha Rao, Dr. Vikram Shah");
        // The body is the one from the good row, so it is the 201 that makes this list call fail.
        clientRow(
            "getLabPanelDoctors 201", "getLabPanelDoctors", 201, "labs/panel-doctors.json", kListFailed);
        // The only row lacks a name, and that fails the list instead of giving a shorter one.
        clientRow(
            "getLabPanelDoctors bad row", "getLabPanelDoctors", 200, R"([{"labId": "lab-7"}])", kListFailed);
        clientRow(
            "searchLabPanelDoctors", 200, "labs/panel-doctors.json", "ok 2: Dr. Asha Rao, Dr. Vikram Shah");
        clientRow("searchLabPanelDoctors 500", "searchLabPanelDoctors", 500, refused, kListFailed);
        clientRow("createLabPanelDoctor", 200, "labs/panel-doctor.json", "ok Saved doc-3");
        clientRow("createLabPanelDoctor 500", "createLabPanelDoctor", 500, refused, kPostFailed);
        clientRow("updateLabPanelDoctor", 200, "labs/panel-doctor.json", "ok Saved Dr. Meera Iyer");
        clientRow("updateLabPanelDoctor 500", "updateLabPanelDoctor", 500, refused, kPostFailed);
        clientRow("hardDeleteLabPanelDoctor", 200,
            R"({"success": true, "message": "Deleted", "data": {"id": "doc-3"}})",
            R"(ok Deleted {"id":"doc-3"})");
        // Here the message is required: without it the answer fails even though success is true.
        clientRow("hardDeleteLabPanelDoctor no message", "hardDeleteLabPanelDoctor", 200,
            R"({"success": true})", kPostFailed);
        clientRow("hardDeleteLabPanelDoctor refused", "hardDeleteLabPanelDoctor", 200, refused,
            "failed Lab is locked -");
    }
    void operations() { checkClientRow(m_session, calls()); }

    void keywordArrivesAsOneParameter()
    {
        m_session.clearServer();
        m_session.server().on("GET", "/lab/v1/panel-doctor/search").reply(200, Json::array());
        // Sent unencoded, this keyword would split at the ampersand into a second keyword
        // parameter and lose "#y" as a fragment.
        const auto doctors = await(LabApi().searchLabPanelDoctors("lab-7", "a b&keyword=x#y"));
        QVERIFY(doctors.isEmpty());
        const auto query = m_session.server().lastRequest().query;
        // Asks for every value under the name, so a second keyword parameter would show up as a
        // longer list.
        QCOMPARE(query.allQueryItemValues("keyword", QUrl::FullyDecoded), QStringList{"a b&keyword=x#y"});
        QCOMPARE(query.queryItemValue("labId"), QString("lab-7"));
    }

    void createLabWithoutItsPathThrows()
    {
        // Works on a copy, because kEndpoints is needed whole again at the end.
        Json endpoints = kEndpoints;
        endpoints["lab"]["endpoints"].erase("createLab");
        m_session.useEndpoints({{"endpoints", endpoints}});
        // Clears earlier requests, so that the count of 0 below speaks for this call alone.
        m_session.clearServer();
        // The exception surfaces when the task is awaited, so the await belongs inside the macro.
        QVERIFY_THROWS_EXCEPTION(ApiError, await(LabApi().createLab(Json{{"name", "C"}})));
        QCOMPARE(m_session.server().requests().size(), 0);

        // The others send "null" in place of a missing part and fail as the verb does.
        endpoints.erase("labPayout");
        m_session.useEndpoints({{"endpoints", endpoints}});
        QCOMPARE(envelope(LabApi().getPayoutConfig("lab-7"),
                     [](const LabPayoutConfig &) {
                         return QString();
                     }),
            QString("failed Error fetching data -"));
        // The session is a member shared by the test functions, so the full table is put back for
        // a function that runs later.
        m_session.useEndpoints({{"endpoints", kEndpoints}});
    }
};

QTEST_GUILESS_MAIN(TestLabApi)
#include "test_labapi.moc"
