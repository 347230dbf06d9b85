// The demo world's labs through the real lab client: the search with its filters, sort and pages,
// one lab, creating and updating labs (kept for the rest of the run), the document types and the
// public logo.

#include "backend/api/dashboardapi.h"
#include "backend/api/labapi.h"
#include "backend/apiservice.h"

#include "awaittask.h"
#include "demobackend.h"
#include "loopbacksession.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

#include <nlohmann/json.hpp>

using namespace halvo;

namespace {

// The search body of the labs directory, with the keys that are set.
Json search(const Json &set)
{
    // Unset filters travel as explicit nulls rather than being left out, and a test names just the
    // keys it changes.
    Json body = {{"pageNumber", 1}, {"pageSize", 15}, {"active", nullptr}, {"name", nullptr},
        {"status", nullptr}, {"sortOn", nullptr}, {"sortOrder", "asc"}};
    // update() replaces whole top-level values, so {"pageSize":4} overrides 15 and leaves the page
    // number at 1.
    body.update(set);
    return body;
}

// Keeps the order of the rows, so comparing the result checks sorting as well as filtering. The
// page must carry rows, and a row without an id makes at() throw.
QStringList ids(const SearchResponse &page)
{
    QStringList out;
    for (const JsonValue &row : *page->rows)
        out << QString::fromStdString(row.json().at("id").get<std::string>());
    return out;
}

} // namespace

// The slots share one backend and one session and run in the order they are declared. The exact
// ids and totals of the search rows hold because they run before createAndUpdateAreKept adds a
// lab; a test that writes belongs after them.
class DemoLabsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Address and endpoints are set before any request is made, and the token comes from the
        // same backend that will check it.
        m_session.useBaseUrl(m_demo.baseUrl());
        m_session.useEndpoints(test::DemoBackend::demoFixture(QStringLiteral("appconfig.json")));
        m_session.signIn(m_demo.issueToken("access"));
    }

    // Each row gives the keys to change in the search body and the answer as one string, so a
    // failure shows ids, order and totals together.
    void searchFiltersSortsAndPages_data()
    {
        QTest::addColumn<QByteArray>("set");
        QTest::addColumn<QString>("expected"); // ids in order, then the total count and pages
        QTest::newRow("all, the demo lab first")
            << QByteArray("{}") << "lab_3f9a lab_7c21 lab_a410 lab_5d02 lab_91e6 lab_c3b8 | 6 1";
        QTest::newRow("name in any case") << QByteArray(R"({"name":"KORAMANGALA"})") << "lab_7c21 | 1 1";
        QTest::newRow("city") << QByteArray(R"({"name":"mysuru"})") << "lab_c3b8 | 1 1";
        QTest::newRow("e-mail") << QByteArray(R"({"name":"hsr@"})") << "lab_5d02 | 1 1";
        // The text is not trimmed: two spaces are searched for literally and match no lab. An
        // empty result still reports one page, not zero.
        QTest::newRow("spaces as typed") << QByteArray(R"({"name":"  "})") << " | 0 1";
        QTest::newRow("status") << QByteArray(R"({"status":"VERIFICATION_FAILED"})") << "lab_a410 | 1 1";
        // The archived lab is found with active set to true, so the account flag and the status
        // are separate filters that both have to match.
        QTest::newRow("every account is active")
            << QByteArray(R"({"active":true,"status":"ARCHIVE"})") << "lab_c3b8 | 1 1";
        QTest::newRow("inactive accounts: none") << QByteArray(R"({"active":false})") << " | 0 1";
        // The name text also matches the city, as the row above for mysuru shows. Five of the six
        // labs match here, lab_c3b8 being the one left out, and the sort applies to what the
        // filter leaves.
        QTest::newRow("sorted by name descending")
            << QByteArray(R"({"sortOn":"name","sortOrder":"desc","name":"bengaluru"})")
            << "lab_a410 lab_7c21 lab_91e6 lab_3f9a lab_5d02 | 5 1";
        // Sets no sortOrder, so the "asc" from search() applies.
        QTest::newRow("sorted by date") << QByteArray(R"({"sortOn":"createdAt"})")
                                        << "lab_c3b8 lab_91e6 lab_3f9a lab_7c21 lab_a410 lab_5d02 | 6 1";
        // Six labs at four a page make two pages; the second skips the first four of the default
        // order and holds the last two.
        QTest::newRow("second page of four")
            << QByteArray(R"({"pageNumber":2,"pageSize":4})") << "lab_91e6 lab_c3b8 | 6 2";
        // A page number beyond the end is no error: the rows are empty while the total of 6 and
        // the 2 pages stay as they were.
        QTest::newRow("past the last page") << QByteArray(R"({"pageNumber":3,"pageSize":4})") << " | 6 2";
    }
    void searchFiltersSortsAndPages()
    {
        QFETCH(QByteArray, set);
        QFETCH(QString, expected);
        const ApiResponse<SearchResponse> answer = test::await(LabApi().getLabs(search(Json::parse(set))));
        QVERIFY2(answer.success, qPrintable(answer.message));
        QVERIFY(answer.data);
        const SearchResponse &page = *answer.data;
        // With no rows the joined ids are empty, which is why such expectations begin with a space
        // before the bar.
        QCOMPARE(ids(page).join(' ') + QStringLiteral(" | ") + QString::number(page->totalCount) + u' '
                + QString::number(page->totalPages),
            expected);
        // Every row is a lab that the record reads.
        for (const JsonValue &row : *page->rows)
            QVERIFY(!Lab::fromJson(row.json())->name.isEmpty());
    }

    void theDemoLabIsTheAccountsLab()
    {
        const test::DemoAccount account = test::DemoBackend::account();
        const ApiResponse<Lab> answer = test::await(LabApi().getLab(account.labId));
        QVERIFY(answer.data);
        const Lab &lab = *answer.data;
        QCOMPARE(lab->name, account.labName);
        QCOMPARE(lab->providerId.value_or(QString()), account.providerId);
        QCOMPARE(lab->documents->size(), qsizetype(3));
        // The logo is this backend's picture, served without a session.
        const QString logo = lab->logoPath.value_or(QString());
        QVERIFY2(logo.startsWith(m_demo.baseUrl() + QStringLiteral("/file/v1/public/")), qPrintable(logo));
        // A plain manager sends none of the session's headers, so status 200 proves that the
        // picture needs no sign-in.
        QNetworkAccessManager network;
        QNetworkReply *reply = network.get(QNetworkRequest(QUrl(logo)));
        // The reply finishes from the event loop, which does not run between get() and this line,
        // so the spy cannot miss the signal.
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(5000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(
            reply->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("image/svg+xml"));
        QVERIFY(reply->readAll().startsWith("<svg"));
        reply->deleteLater();

        // The lab client reports an unknown id as an unsuccessful answer, whereas the dashboard
        // client below throws ApiError for it.
        const ApiResponse<Lab> missing = test::await(LabApi().getLab(QStringLiteral("lab_none")));
        QVERIFY(!missing.success);
    }

    // Each lab's dashboard: the demo lab's administrator figures agree with its orders; one lab
    // answers a pathologist's work, one data of no known kind, an unknown lab is refused.
    void labDashboards()
    {
        DashboardApi api;
        const LabDashboardResponse demo = test::await(api.getLabDashboardData(QStringLiteral("lab_3f9a")));
        QCOMPARE(demo->userRole, QStringLiteral("LAB_ADMIN"));
        QCOMPARE(demo->labName, QStringLiteral("Sunrise Diagnostics, Indiranagar"));
        QCOMPARE(demo->labInfo->status, QStringLiteral("ACTIVE"));
        QVERIFY(demo->labInfo->logoUrl->startsWith(m_demo.baseUrl() + "/file/v1/public/lab-logos/"));
        // The payload is asked for by type and the pointer checked before use, since the kind of
        // dashboard varies from lab to lab.
        const auto *admin = demo.dashboardAs<dashboard::LabAdminDashboardData>();
        QVERIFY(admin);
        QCOMPARE((*admin)->orderStats.value()->totalOrders, test::DemoBackend::labOrderCount());
        // Adding up the tiles cross-checks the total: an order missing from the tiles, or counted
        // in two of them, moves the sum away from totalOrders.
        qint64 staged = 0;
        for (const dashboard::OrderStatItem &tile : (*admin)->orderStats.value()->stats)
            staged += tile->count;
        QCOMPARE(staged, test::DemoBackend::labOrderCount());
        qint64 tests = 0;
        for (const dashboard::TestStatItem &tile : (*admin)->testStats.value()->stats)
            tests += tile->count;
        QCOMPARE(tests, (*admin)->testStats.value()->totalTests);
        QCOMPARE((*admin)->recentOrders->size(), 5);
        // Fixes which order leads the recent list, so a change in the demo orders or in their
        // sorting shows up here.
        QCOMPARE((*admin)->recentOrders->at(0)->orderNumber, QStringLiteral("LO-250301-0101"));
        // The team is the lab's user list.
        QCOMPARE((*admin)->userStats.value()->totalUsers, 20);
        QVERIFY((*admin)->salesStats.value()->revenue > 0);

        const LabDashboardResponse clinic = test::await(api.getLabDashboardData(QStringLiteral("lab_7c21")));
        QCOMPARE(clinic->userRole, QStringLiteral("PATHOLOGIST"));
        QVERIFY(clinic.dashboardAs<dashboard::ClinicianDashboardData>());
        const LabDashboardResponse other = test::await(api.getLabDashboardData(QStringLiteral("lab_a410")));
        // Data of no known kind is still delivered, as plain JSON, instead of failing the whole
        // answer.
        QVERIFY(other.dashboardAs<JsonValue>());
        QVERIFY_THROWS_EXCEPTION(ApiError, test::await(api.getLabDashboardData(QStringLiteral("lab_none"))));
    }

    void documentTypes()
    {
        const QList<DocumentType> types = test::await(LabApi().getDocumentTypes());
        QCOMPARE(types.size(), 4);
        QCOMPARE(types.first()->slug, QStringLiteral("gst_certificate"));
        QVERIFY(types.first()->mandatory);
    }

    // Writes change what the search and the lab answer for the rest of the run.
    void createAndUpdateAreKept()
    {
        // Asks for status ACTIVE and no provider on purpose; the checks after creation show that
        // the server puts its own values in place of both.
        Json lab = {{"id", nullptr}, {"name", "Sunrise Diagnostics, Malleshwaram"},
            {"email", "malleshwaram@sunrise-diagnostics.example"}, {"phone", "9845012007"},
            {"address",
                {{"address1", "15th Cross, Sampige Road"}, {"address2", nullptr}, {"city", "Bengaluru"},
                    {"state", "Karnataka"}, {"country", "India"}, {"pinCode", "560003"}}},
            {"location", nullptr}, {"documents", Json::array()}, {"active", true}, {"status", "ACTIVE"},
            {"providerId", nullptr}, {"statusLabel", nullptr}, {"logoPath", nullptr}, {"createdAt", nullptr},
            {"departments", {"PATHOLOGY"}}};
        const ApiResponse<Lab> created = test::await(LabApi().createLab(lab));
        QVERIFY2(created.success, qPrintable(created.message));
        // The body was sent with a null id, so this one was assigned by the server; the later
        // search, update and read depend on it.
        const QString id = (*created.data)->id.value_or(QString());
        QVERIFY(!id.isEmpty());
        // The server decides the verification status and the provider.
        QCOMPARE((*created.data)->status.value_or(QString()), QStringLiteral("PENDING_VERIFICATION"));
        QCOMPARE((*created.data)->providerId.value_or(QString()), QStringLiteral("prv_sunrise"));

        const auto found = test::await(LabApi().getLabs(search({{"name", "malleshwaram"}})));
        // Comparing the whole list shows that the new lab is found and that it was stored once.
        QCOMPARE(ids(*found.data), QStringList{id});

        // Starts from the record the server returned, so the id and the server's own fields go
        // back with the two changes, as an edit form would send them.
        Json changed = (*created.data).toJson();
        changed["phone"] = "9845012099";
        changed["status"] = "ACTIVE"; // not the client's to change
        const ApiResponse<Lab> updated = test::await(LabApi().updateLab(id, changed));
        QVERIFY2(updated.success, qPrintable(updated.message));
        // Reads the lab in a separate request, which proves the change was stored and not merely
        // echoed in the answer to the update.
        const ApiResponse<Lab> read = test::await(LabApi().getLab(id));
        QCOMPARE((*read.data)->phone.value_or(QString()), QStringLiteral("9845012099"));
        QCOMPARE((*read.data)->status.value_or(QString()), QStringLiteral("PENDING_VERIFICATION"));

        // A lab with a logo keeps it when its record comes back with the served address.
        const QString demoLab = test::DemoBackend::account().labId;
        // Kept as the reference for two writes. Comparing whole records catches any field that is
        // lost or altered on the way through toJson and back, the logo address included.
        const Lab before = *test::await(LabApi().getLab(demoLab)).data;
        QVERIFY(test::await(LabApi().updateLab(demoLab, before.toJson())).success);
        QCOMPARE(*test::await(LabApi().getLab(demoLab)).data, before);
        // The fields the form sends as null (its departments and logo) keep what is stored.
        Json blanked = before.toJson();
        // Null means "leave as it is" for these two fields, so the stored record must still equal
        // the one read before.
        blanked["departments"] = nullptr;
        blanked["logoPath"] = nullptr;
        QVERIFY(test::await(LabApi().updateLab(demoLab, blanked)).success);
        QCOMPARE(*test::await(LabApi().getLab(demoLab)).data, before);

        // A body without a name is refused.
        Json nameless = lab;
        // Empty text counts as no name, even though the key is present.
        nameless["name"] = "";
        QVERIFY(!test::await(LabApi().createLab(nameless)).success);
        // A body that is an array rather than an object is refused as well, here on a lab that
        // exists, so the id is not the cause.
        QVERIFY(!test::await(LabApi().updateLab(id, Json::array())).success);
    }

    void refusedWithoutSession()
    {
        // Dropping the stored session makes the next search go out unauthenticated. Signing in
        // again afterwards leaves the shared session usable for a slot added below.
        m_session.clearStore();
        const ApiResponse<SearchResponse> answer = test::await(LabApi().getLabs(search(Json::object())));
        QVERIFY(!answer.success);
        m_session.signIn(m_demo.issueToken("access"));
    }

private:
    // Declared before the session, so it is destroyed after it: members go in reverse order, and
    // the session never outlives the backend it points to.
    test::DemoBackend m_demo;
    test::LoopbackSession m_session;
};

QTEST_MAIN(DemoLabsTest)
#include "test_demolabs.moc"
