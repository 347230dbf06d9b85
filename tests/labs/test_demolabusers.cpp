// The demo world's lab staff through the real user client: the options, the search with its text,
// role, status and pages, and creating, updating and deleting a user (kept for the run).

#include "backend/api/userapi.h"

#include "awaittask.h"
#include "demobackend.h"
#include "loopbacksession.h"

#include <QtTest>

#include <nlohmann/json.hpp>

using namespace halvo;

namespace {

// Every search is bound to one lab through entityId unless a test overrides it; the totals of 20
// and 21 below are that lab's staff.
Json search(const Json &set)
{
    Json body = {{"entity", "LAB"}, {"entityId", "lab_3f9a"}, {"pageNumber", 1}, {"pageSize", 15},
        {"queryString", nullptr}, {"status", nullptr}, {"sortOn", nullptr}, {"sortOrder", "asc"}};
    body.update(set);
    return body;
}

// Rows on this page, total and pages, in the order the data rows expect.
QString counts(const SearchResponse &page)
{
    return QStringLiteral("%1 %2 %3").arg(page->rows->size()).arg(page->totalCount).arg(page->totalPages);
}

// A search without data gives -1, which no real total can equal, so a failed request cannot pass
// for an empty list.
qint64 total(UserApi &api, const Json &set)
{
    const auto answer = test::await(api.getUsers(search(set)));
    return answer.data ? (*answer.data)->totalCount : -1;
}

} // namespace

// The search rows count on the untouched staff list and run first; optionsAndWrites removes the
// user it adds, so the list ends at 20 again.
class DemoLabUsersTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_session.useBaseUrl(m_demo.baseUrl());
        m_session.useEndpoints(test::DemoBackend::demoFixture(QStringLiteral("appconfig.json")));
        m_session.signIn(m_demo.issueToken("access"));
    }

    void searches_data()
    {
        QTest::addColumn<QByteArray>("set");
        QTest::addColumn<QString>("expected"); // rows, total, pages
        // Twenty users at 15 a page: 15 rows now, the other 5 on the second page, two pages in
        // all.
        QTest::newRow("first page") << QByteArray("{}") << "15 20 2";
        QTest::newRow("second page") << QByteArray(R"({"pageNumber":2})") << "5 20 2";
        QTest::newRow("phlebotomists") << QByteArray(R"({"roles":["PHLEBOTOMIST"]})") << "6 6 1";
        QTest::newRow("suspended") << QByteArray(R"({"status":"SUSPENDED"})") << "2 2 1";
        QTest::newRow("text") << QByteArray(R"({"queryString":"ravi"})") << "1 1 1";
        // Staff of one lab do not show up under another, and an empty result still reports one
        // page.
        QTest::newRow("another lab") << QByteArray(R"({"entityId":"lab_7c21"})") << "0 0 1";
    }
    void searches()
    {
        QFETCH(QByteArray, set);
        QFETCH(QString, expected);
        UserApi api;
        const auto answer = test::await(api.getUsers(search(Json::parse(set.toStdString()))));
        QVERIFY(answer.success);
        QCOMPARE(counts(*answer.data), expected);
    }

    void optionsAndWrites()
    {
        UserApi api;
        const QList<EntityOption> options = test::await(api.getOptions());
        QCOMPARE(options.size(), 2);
        QCOMPARE(options.at(1)->name, QStringLiteral("userStatus"));

        // Carries a password and no status, so the checks below show what the server adds and what
        // it holds back.
        const Json created = {{"id", nullptr}, {"firstName", "Asha"}, {"lastName", "Nair"}, {"email", ""},
            {"phone", "9811111111"}, {"roles", {"LAB_ASSISTANT"}}, {"password", "Demo-Pass1!"},
            {"entity", "LAB"}, {"entityId", "lab_3f9a"}};
        const auto made = test::await(api.createProviderUser(created));
        QVERIFY(made.success);
        QCOMPARE((*made.data)->status, std::optional<QString>("PENDING_VERIFICATION"));
        // The password is accepted on creation but is not part of the answer.
        QCOMPARE((*made.data)->password, std::nullopt);
        const QString id = (*made.data)->id;
        QCOMPARE(total(api, Json::object()), 21);

        Json changed = created;
        changed["id"] = id.toStdString();
        changed["phone"] = "9822222222";
        QVERIFY(test::await(api.updateProviderUser(id, changed)).success);
        // The new number occurs nowhere else, so one hit proves that the update was stored and
        // that the text search covers phone numbers.
        QCOMPARE(total(api, {{"queryString", "9822222222"}}), 1);

        Json bad = created;
        // First name and phone stay valid, which leaves the empty role list as the sole reason for
        // the refusal.
        bad["roles"] = Json::array();
        QCOMPARE(test::await(api.createProviderUser(bad)).message,
            QStringLiteral("First name, phone and at least one role are required"));

        QVERIFY(test::await(api.deleteProviderUser(id)).success);
        QCOMPARE(total(api, Json::object()), 20);
        // Deleting the same user twice fails the second time, so a caller cannot treat a repeated
        // delete as a success.
        QVERIFY(!test::await(api.deleteProviderUser(id)).success);
    }

private:
    // Outlives the session that talks to it, because members are destroyed in reverse order.
    test::DemoBackend m_demo;
    test::LoopbackSession m_session;
};

QTEST_MAIN(DemoLabUsersTest)
#include "test_demolabusers.moc"
