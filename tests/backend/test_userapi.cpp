// The user client against the loopback backend: every operation's verb, path, query, body and
// bearer rule, and its failure.

#include "backend/api/userapi.h"

#include "clientcase.h"

#include <QTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {
// In these initializer lists a list of name and value pairs becomes a JSON object and any other
// list an array, so {"LAB_ADMIN"} is an array of one role, the one readsWhatTheServerSent() reads
// back with roles.at(0).
const Json kUser = {{"id", "u1"}, {"name", "Ann"}, {"roles", {"LAB_ADMIN"}}};
const Json kOption = {{"label", "E-mail"}, {"value", "EMAIL"}};
const Json kVerification = {{"id", 7}, {"verificationMode", kOption},
    {"verificationType", {{"label", "Sign-up"}, {"value", "SIGNUP"}}}, {"editable", true},
    {"attemptExceeded", false}, {"remainingAttempt", 3}, {"remainingResendAttempt", 2}};
// {kUser} makes an array of one record, which agrees with the totalCount of 1.
const Json kPage = {{"pageNo", 1}, {"totalCount", 1}, {"totalPages", 1}, {"rows", {kUser}}};
const Json kDescriptor = {{"landingRoute", "/dashboard"},
    {"navigation", {{{"id", "labs"}, {"label", "Labs"}, {"route", "/labs"}}}}};

// Builds the reply the loopback server sends. It overloads test::envelope, brought in below: a
// lone JSON value picks this function, a call with a reader picks the other. The "done" set here
// is the word that comes back in expected results such as "ok done read".
Json envelope(const Json &data)
{
    return {{"success", true}, {"message", "done"}, {"data", data}};
}

// A record read from "data": its text form stands for it.
template <class T> QString read(const T &)
{
    // The same word for any record, so "ok done read" shows that data was present and could be
    // parsed, not what its fields hold. Field values are checked in readsWhatTheServerSent().
    return QStringLiteral("read");
}

template <class T> QString count(const QList<T> &list)
{
    // Only the size is compared, so a list result reads "ok 1" or "ok 2"; a dropped element would
    // change the number.
    return QString::number(list.size());
}

// These bodies are both the argument of a call and the body expected in its request, so the client
// has to send them on unchanged.
const Json kSignupBody = Json::parse(R"({"email": "a@x.test", "password": "pw"})");
const Json kNameBody = Json::parse(R"({"name": "Ann"})");
const Json kSearchBody = Json::parse(R"({"pageNo": 1})");
// The caller supplies the scope here. Operations that take plain arguments, such as
// validatePrinciple(), have to add it themselves, as their expected bodies below show.
const Json kSigninBody = Json::parse(R"({"username": "ann", "password": "pw", "scope": "PROVIDER"})");
const Json kRefreshBody = Json::parse(R"({"refreshToken": "r-1", "scope": "PROVIDER"})");

using test::envelope;
using test::flags;
using test::noBody;
using test::outcome;

// `target` is the path with its query as sent, `body` the JSON body sent.
const test::ClientCalls<UserApi> &calls()
{
    // Built on the first call and kept for the run, so the reference handed out stays valid. The
    // key is the name operations_data() looks up; a tail such as " entity" or " signed in" tells
    // apart several ways of calling one method.
    static const test::ClientCalls<UserApi> table = {
        {"login",
            {"POST", "/user/auth/v1/signin", kSigninBody,
                [](UserApi &api) {
                    return envelope(api.login(kSigninBody), read<LoginResponse>);
                }}},
        {"refreshToken",
            {"POST", "/user/auth/v1/refresh-token", kRefreshBody,
                [](UserApi &api) {
                    return envelope(api.refreshToken(kRefreshBody), read<LoginResponse>);
                }}},
        {"logout",
            {"POST", "/user/auth/v1/logout", Json::object(),
                [](UserApi &api) {
                    return flags(api.logout());
                }}},
        {"signup",
            {"POST", "/user/v1/register/provider", kSignupBody,
                [](UserApi &api) {
                    return envelope(api.signup(kSignupBody), read<User>);
                }}},
        {"createProviderUser",
            {"POST", "/user/v1/register/providerUser", kNameBody,
                [](UserApi &api) {
                    return envelope(api.createProviderUser(kNameBody), read<User>);
                }}},
        {"updateProviderUser",
            {"PUT", "/user/v1/provider-user/u%201%2Fx", kNameBody,
                [](UserApi &api) {
                    // The id must stay one path segment: "u 1/x" is sent as "u%201%2Fx", the space
                    // as %20 and the slash as %2F. A bare slash would split it into two segments.
                    return envelope(api.updateProviderUser("u 1/x", kNameBody), read<User>);
                }}},
        {"deleteProviderUser",
            {"DELETE", "/user/v1/provider-user/u1", noBody(),
                [](UserApi &api) {
                    return flags(api.deleteProviderUser("u1"));
                }}},
        {"getUsers",
            {"POST", "/user/v1/users/search", kSearchBody,
                [](UserApi &api) {
                    return envelope(api.getUsers(kSearchBody), read<SearchResponse>);
                }}},
        {"getAccessDescriptor",
            {"GET", "/user/v1/access", noBody(),
                [](UserApi &api) {
                    return envelope(api.getAccessDescriptor(), read<AccessDescriptor>);
                }}},
        {"getAccessDescriptor entity",
            {"GET", "/user/v1/access?entity=LAB&entityId=4+2%26x%3D%C3%A9~", noBody(),
                [](UserApi &api) {
                    // In the query a space becomes "+", unlike in a path. "&" and "=" turn into
                    // %26 and %3D so that "x" does not become a parameter of its own, and "é" is
                    // sent as its two UTF-8 bytes, %C3%A9.
                    return envelope(api.getAccessDescriptor("LAB", "4 2&x=é~"), read<AccessDescriptor>);
                }}},
        {"getAccessDescriptor empty id",
            {"GET", "/user/v1/access?entity=LAB", noBody(),
                [](UserApi &api) {
                    // An empty id counts as no id: the parameter is left out altogether instead of
                    // being sent as "entityId=".
                    return envelope(api.getAccessDescriptor("LAB", ""), read<AccessDescriptor>);
                }}},
        {"validatePrinciple",
            {"POST", "/user/auth/v1/validate-principle",
                {{"principle", "ann@x.test"}, {"verificationMode", "EMAIL"},
                    {"verificationType", "PASSWORD_RESET"}, {"scope", "PROVIDER"}},
                [](UserApi &api) {
                    // Only the principle and the mode are passed. The client itself has to fill in
                    // the verification type PASSWORD_RESET and the scope.
                    return flags(api.validatePrinciple("ann@x.test", "EMAIL"));
                }}},
        {"updatePassword",
            {"POST", "/user/auth/v1/update-password",
                {{"userId", "u1"}, {"otp", nullptr}, {"password", "n3w"}, {"scope", "PROVIDER"}},
                [](UserApi &api) {
                    // The password comes first, then the user id. A given id selects the endpoint
                    // that works without a bearer token, and "otp" is still sent as an explicit
                    // null.
                    return flags(api.updatePassword("n3w", "u1"));
                }}},
        {"updatePassword signed in",
            {"POST", "/user/auth/v1/update-password-authenticated",
                {{"userId", nullptr}, {"otp", nullptr}, {"password", "n3w"}, {"scope", "PROVIDER"}},
                [](UserApi &api) {
                    // Without a user id the call goes to the authenticated endpoint, with "userId"
                    // null in the body, and this row name is not in kNoBearer, so the token must
                    // be sent.
                    return flags(api.updatePassword("n3w"));
                }}},
        {"resendVerification",
            {"POST", "/user/auth/v1/send-security-code",
                {{"userId", "u1"}, {"verificationMode", "EMAIL"}, {"verificationType", "SIGNUP"},
                    {"scope", "PROVIDER"}},
                [](UserApi &api) {
                    return flags(api.resendVerification("u1", "EMAIL", "SIGNUP"));
                }}},
        {"verifyCode",
            {"POST", "/user/auth/v1/verify-security-code",
                {{"code", "123456"}, {"userId", "u1"}, {"verificationMode", "EMAIL"},
                    {"verificationType", "SIGNUP"}, {"scope", "PROVIDER"}},
                [](UserApi &api) {
                    return flags(api.verifyCode("123456", "u1", "EMAIL", "SIGNUP"));
                }}},
        {"getOptions",
            {"GET", "/user/data/v1/options/user", noBody(),
                [](UserApi &api) {
                    return outcome(api.getOptions(), count<EntityOption>);
                }}},
        {"getVerificationModes",
            {"GET", "/user/auth/v1/verification-modes", noBody(),
                [](UserApi &api) {
                    return outcome(api.getVerificationModes(), count<Option>);
                }}},
        {"getPendingVerifications",
            {"GET", "/user/auth/v1/pending-verifications", noBody(),
                [](UserApi &api) {
                    // Without a user id the query is dropped as a whole: "SIGNUP" is passed here,
                    // yet it does not appear in the expected path.
                    return outcome(api.getPendingVerifications(std::nullopt, "SIGNUP"), count<Verification>);
                }}},
        {"getPendingVerifications user",
            {"GET", "/user/auth/v1/pending-verifications?userId=u1&verificationType=SIGNUP", noBody(),
                [](UserApi &api) {
                    // With a user id both parameters are sent, and so is the bearer token, since
                    // kNoBearer holds only the plain name "getPendingVerifications".
                    return outcome(api.getPendingVerifications("u1", "SIGNUP"), count<Verification>);
                }}},
        {"getPhlebotomists",
            {"GET", "/user/v1/phlebotomists/L9", noBody(),
                [](UserApi &api) {
                    // The lab id is added as the last segment: "/user/v1", then "/phlebotomists"
                    // from kEndpoints, then "/L9".
                    return outcome(api.getPhlebotomists("L9"), count<Option>);
                }}},
        {"getTechnicians",
            {"GET", "/user/v1/technicians/L9", noBody(),
                [](UserApi &api) {
                    return outcome(api.getTechnicians("L9"), count<Option>);
                }}},
    };
    return table;
}

// The operations sent without the bearer token.
const QStringList kNoBearer = {"login", "refreshToken", "signup", "validatePrinciple", "updatePassword",
    "resendVerification", "verifyCode", "getVerificationModes", "getPendingVerifications"};

QByteArray text(const Json &body)
{
    return QByteArray::fromStdString(body.dump());
}

// The endpoint configuration behind the configured paths: the service's prefix joined with the
// operation's own path. For deleteProviderUser("u1") that is "/user/v1" + "/provider-user" +
// "/u1". A path changed here has to change in calls() too.
const Json kEndpoints = {{"endpoints",
    {{"user",
        {{"serviceEndpoint", "/user/v1"},
            {"endpoints",
                {{"updateProviderUser", "/provider-user"}, {"deleteProviderUser", "/provider-user"},
                    {"getPhlebotomists", "/phlebotomists"}, {"getUsers", "/users/search"},
                    {"getTechnicians", "/technicians"}}}}}}}};

} // namespace

// Drives UserApi through one signed-in loopback session. operations() runs each entry of calls()
// against a scripted reply and then looks at the headers of the recorded request; the other tests
// cover query encoding, a missing configuration entry and the parsed field values.
class TestUserApi : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session{kEndpoints};

private slots:
    void initTestCase() { m_session.signIn(); }
    // Runs before each test and each data row. missingOperationGoesToNull() replaces the
    // endpoints, so they are set again here, and its check that no request arrived only holds if
    // the requests of earlier tests are gone.
    void init()
    {
        m_session.useEndpoints(kEndpoints);
        m_session.clearServer();
    }

    // Each operation answered, and the same operation failing on the server.
    void operations_data()
    {
        test::addClientColumns();
        const Json signin = {{"token", "t"}, {"type", "Bearer"}, {"refreshToken", "r"}, {"id", "u1"},
            {"name", "Ann"}, {"status", "ACTIVE"}};
        // Adds two rows per operation: the given reply with status 200, and a 500 whose own
        // message "boom" must not reach the caller. `list` marks operations that return a bare
        // list: with no envelope to carry a failure, they throw.
        const auto row = [](const char *op, const Json &reply, const char *read, bool list = false) {
            test::clientRow(op, 200, text(reply), QString::fromUtf8(read));
            // The verb decides the failure text: GET gives "Error fetching data", while POST, PUT
            // and DELETE give "Error posting data". A failing deleteProviderUser therefore reads
            // "failed Error posting data -", the dash standing for absent data.
            const QByteArray method = calls().at(op).method;
            test::clientRow(QByteArray(op) + " 500", op, 500, R"({"success": false, "message": "boom"})",
                list                  ? "threw Exception: Error fetching data"
                    : method == "GET" ? "failed Error fetching data -"
                                      : "failed Error posting data -");
        };
        // The reply carries the token "t", but later rows still expect "Bearer tok-1", so a login
        // answer must not replace the session's token by itself.
        row("login", envelope(signin), "ok done read");
        row("refreshToken", envelope(signin), "ok done read");
        row("logout", envelope(nullptr), "ok done -");
        row("signup", envelope(kUser), "ok done read");
        row("createProviderUser", envelope(kUser), "ok done read");
        row("updateProviderUser", envelope(kUser), "ok done read");
        row("deleteProviderUser", envelope(nullptr), "ok done -");
        row("getUsers", envelope(kPage), "ok done read");
        row("getAccessDescriptor", envelope(kDescriptor), "ok done read");
        row("getAccessDescriptor entity", envelope(kDescriptor), "ok done read");
        row("getAccessDescriptor empty id", envelope(kDescriptor), "ok done read");
        // Here the data is a plain string that is handed to the caller, and it prints with its
        // JSON quotes; null data prints as a dash.
        row("validatePrinciple", envelope("reset-key"), R"(ok done "reset-key")");
        row("updatePassword", envelope(nullptr), "ok done -");
        row("updatePassword signed in", envelope(nullptr), "ok done -");
        row("resendVerification", envelope(nullptr), "ok done -");
        row("verifyCode", envelope(nullptr), "ok done -");
        // The count is of entities, not of the options nested in them: one entity holding one
        // option.
        row("getOptions", Json::array({{{"name", "roles"}, {"options", {kOption}}}}), "ok 1", true);
        row("getVerificationModes", Json::array({kOption}), "ok 1", true);
        row("getPendingVerifications", Json::array({kVerification}), "ok 1", true);
        row("getPendingVerifications user", Json::array({kVerification}), "ok 1", true);
        row("getPhlebotomists", Json::array({kOption}), "ok 1", true);
        // Two elements, so that a count fixed at 1 would not pass.
        row("getTechnicians", Json::array({kOption, kOption}), "ok 2", true);
    }
    void operations()
    {
        QFETCH(QString, call);
        test::checkClientRow(m_session, calls());
        // A check that fails inside the helper returns only from the helper. Without this test the
        // header comparisons would go on with a request that may be missing or belong to another
        // call.
        if (QTest::currentTestFailed())
            return;
        const test::RecordedRequest sent = m_session.server().lastRequest();
        // section() cuts off a " 500" tail if the name has one, so the success and the failure row
        // follow the same bearer rule. The list is matched by whole names: "updatePassword signed
        // in" is not "updatePassword".
        const bool bearer = !kNoBearer.contains(call.section(" 500", 0, 0));
        // An empty value stands for a header that was not sent.
        QCOMPARE(sent.header("Authorization"), bearer ? QByteArray("Bearer tok-1") : QByteArray());
        QCOMPARE(sent.header("X-Device-Type"), QByteArray("desktop"));
    }

    // The access query is form-encoded: unreserved characters kept, a space as "+".
    void accessQueryEncoding_data()
    {
        // A null QString in the first two columns means that the argument is not given, while ""
        // is a given but empty string. Both must leave the parameter out.
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("entityId");
        QTest::addColumn<QString>("path");
        QTest::newRow("none") << QString() << QString() << "/user/v1/access";
        QTest::newRow("both") << "LAB"
                              << "42"
                              << "/user/v1/access?entity=LAB&entityId=42";
        QTest::newRow("empty id") << "LAB"
                                  << ""
                                  << "/user/v1/access?entity=LAB";
        // Each parameter is dropped on its own, so entityId moves up to directly behind the "?".
        QTest::newRow("empty entity") << ""
                                      << "42"
                                      << "/user/v1/access?entityId=42";
        QTest::newRow("reserved characters")
            << "LAB TEST"
            << "4 2&x=é~*/"
            << "/user/v1/access?entity=LAB+TEST&entityId=4+2%26x%3D%C3%A9~%2A%2F";
    }
    void accessQueryEncoding()
    {
        QFETCH(QString, entity);
        QFETCH(QString, entityId);
        QFETCH(QString, path);
        const auto given = [](const QString &v) {
            return v.isNull() ? std::nullopt : std::optional<QString>(v);
        };
        // The path is built by a static function, so these rows need no request.
        QCOMPARE(UserApi::accessDescriptorPath(given(entity), given(entityId)), path);
    }

    // The service keeps its prefix but has no operations. getUsers() takes its path from this
    // configuration, and the missing entry has to end in a failed response, not in an exception.
    void missingOperationGoesToNull()
    {
        m_session.useEndpoints(
            {{"endpoints", {{"user", {{"serviceEndpoint", "/user/v1"}, {"endpoints", Json::object()}}}}}});
        // The base URL joined with "null" names no reachable server: the verb's failure.
        const ApiResponse<SearchResponse> page = test::await(UserApi().getUsers(Json::object()));
        QVERIFY(!page.success);
        QCOMPARE(page.message, "Error posting data");
        QVERIFY(m_session.server().requests().isEmpty());
    }

    void readsWhatTheServerSent()
    {
        m_session.server()
            .on("GET", "/user/auth/v1/pending-verifications")
            .reply(200, Json::array({kVerification}));
        // Called without arguments, this goes to the path without a query, which is the one
        // scripted above.
        const QList<Verification> pending = test::await(UserApi().getPendingVerifications());
        QCOMPARE(pending.size(), 1);
        QCOMPARE(pending.at(0)->verificationType->value, "SIGNUP");
        m_session.server().on("POST", "/user/v1/register/provider").reply(200, envelope(kUser));
        // The body is empty because only the reading of the reply matters here.
        const ApiResponse<User> user = test::await(UserApi().signup(Json::object()));
        QCOMPARE((*user.data)->roles.at(0), "LAB_ADMIN");
        QCOMPARE(user.message, "done");
        // A refusal answered with a success status keeps the server's message.
        m_session.server()
            .on("POST", "/user/v1/register/provider")
            .reply(200, {{"success", false}, {"message", "E-mail in use"}, {"data", nullptr}});
        // The same route is scripted a second time and the newer reply has to be the one used.
        // Success comes from the envelope, not from the HTTP status, which is 200 here.
        const ApiResponse<User> refused = test::await(UserApi().signup(Json::object()));
        QVERIFY(!refused.success);
        QCOMPARE(refused.message, "E-mail in use");
        // A list with an unreadable element fails as a whole.
        m_session.server()
            .on("GET", "/user/auth/v1/verification-modes")
            .reply(200, Json::array({kOption, {{"label", 1}}}));
        // The second element has a number as its label and no value. The caller gets an ApiError,
        // not a shortened list holding the one good option.
        QVERIFY_THROWS_EXCEPTION(ApiError, test::await(UserApi().getVerificationModes()));
    }
};

// A QCoreApplication supplies the event loop the network calls need, without a window system. The
// moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestUserApi)
#include "test_userapi.moc"
