// The user client against the loopback backend: every operation's verb, path, query, body and
// bearer rule, and its failure.

#include "backend/api/userapi.h"
#include "backend/appconfig.h"
#include "backend/environment.h"
#include "backend/localstorage.h"
#include "backend/securestore.h"

#include "awaittask.h"
#include "fakebackend.h"
#include "isolatedsettings.h"

#include <QTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {
const Json kUser = {{"id", "u1"}, {"name", "Ann"}, {"roles", {"LAB_ADMIN"}}};
const Json kOption = {{"label", "E-mail"}, {"value", "EMAIL"}};
const Json kVerification = {{"id", 7}, {"verificationMode", kOption},
    {"verificationType", {{"label", "Sign-up"}, {"value", "SIGNUP"}}}, {"editable", true},
    {"attemptExceeded", false}, {"remainingAttempt", 3}, {"remainingResendAttempt", 2}};
const Json kPage = {{"pageNo", 1}, {"totalCount", 1}, {"totalPages", 1}, {"rows", {kUser}}};
const Json kDescriptor = {{"landingRoute", "/dashboard"},
    {"navigation", {{{"id", "labs"}, {"label", "Labs"}, {"route", "/labs"}}}}};

Json envelope(const Json &data)
{
    return {{"success", true}, {"message", "done"}, {"data", data}};
}

// What one operation gave: success and message, or a list's size, or the error thrown.
struct Outcome {
    bool success = false;
    QString message;
    QString data; // text form of what was read
};

template <class T> QString textOf(const QList<T> &list)
{
    QStringList out;
    for (const T &item : list)
        out << item.toString();
    return out.join(u'|');
}

QCoro::Task<Outcome> run(QString op)
{
    UserApi api;
    const Json signupBody = Json::parse(R"({"email": "a@x.test", "password": "pw"})");
    const Json nameBody = Json::parse(R"({"name": "Ann"})");
    const Json searchBody = Json::parse(R"({"pageNo": 1})");
    const Json signinBody = Json::parse(R"({"username": "ann", "password": "pw", "scope": "PROVIDER"})");
    const Json refreshBody = Json::parse(R"({"refreshToken": "r-1", "scope": "PROVIDER"})");
    const auto envelopeOf = [](const auto &response) {
        QString data;
        if constexpr (requires { response.data->toString(); })
            data = response.data ? response.data->toString() : QString();
        else
            data = response.data ? QString::fromStdString(response.data->dump()) : QString();
        return Outcome{response.success, response.message, data};
    };
    try {
        if (op == "login") {
            auto response = co_await api.login(signinBody);
            co_return envelopeOf(response);
        }
        if (op == "refreshToken") {
            auto response = co_await api.refreshToken(refreshBody);
            co_return envelopeOf(response);
        }
        if (op == "logout") {
            auto response = co_await api.logout();
            co_return envelopeOf(response);
        }
        if (op == "signup") {
            auto response = co_await api.signup(signupBody);
            co_return envelopeOf(response);
        }
        if (op == "createProviderUser") {
            auto response = co_await api.createProviderUser(nameBody);
            co_return envelopeOf(response);
        }
        if (op == "updateProviderUser") {
            auto response = co_await api.updateProviderUser("u 1/x", nameBody);
            co_return envelopeOf(response);
        }
        if (op == "deleteProviderUser") {
            auto response = co_await api.deleteProviderUser("u1");
            co_return envelopeOf(response);
        }
        if (op == "getUsers") {
            auto response = co_await api.getUsers(searchBody);
            co_return envelopeOf(response);
        }
        if (op == "getAccessDescriptor") {
            auto response = co_await api.getAccessDescriptor();
            co_return envelopeOf(response);
        }
        if (op == "getAccessDescriptor entity") {
            auto response = co_await api.getAccessDescriptor("LAB", "4 2&x=é~");
            co_return envelopeOf(response);
        }
        if (op == "getAccessDescriptor empty id") {
            auto response = co_await api.getAccessDescriptor("LAB", "");
            co_return envelopeOf(response);
        }
        if (op == "validatePrinciple") {
            auto response = co_await api.validatePrinciple("ann@x.test", "EMAIL");
            co_return envelopeOf(response);
        }
        if (op == "updatePassword") {
            auto response = co_await api.updatePassword("n3w", "u1");
            co_return envelopeOf(response);
        }
        if (op == "updatePassword signed in") {
            auto response = co_await api.updatePassword("n3w");
            co_return envelopeOf(response);
        }
        if (op == "resendVerification") {
            auto response = co_await api.resendVerification("u1", "EMAIL", "SIGNUP");
            co_return envelopeOf(response);
        }
        if (op == "verifyCode") {
            auto response = co_await api.verifyCode("123456", "u1", "EMAIL", "SIGNUP");
            co_return envelopeOf(response);
        }
        if (op == "getOptions") {
            auto list = co_await api.getOptions();
            co_return Outcome{true, {}, textOf(list)};
        }
        if (op == "getVerificationModes") {
            auto list = co_await api.getVerificationModes();
            co_return Outcome{true, {}, textOf(list)};
        }
        if (op == "getPendingVerifications") {
            auto list = co_await api.getPendingVerifications(std::nullopt, "SIGNUP");
            co_return Outcome{true, {}, textOf(list)};
        }
        if (op == "getPendingVerifications user") {
            auto list = co_await api.getPendingVerifications("u1", "SIGNUP");
            co_return Outcome{true, {}, textOf(list)};
        }
        if (op == "getPhlebotomists") {
            auto list = co_await api.getPhlebotomists("L9");
            co_return Outcome{true, {}, textOf(list)};
        }
        if (op == "getTechnicians") {
            auto list = co_await api.getTechnicians("L9");
            co_return Outcome{true, {}, textOf(list)};
        }
    } catch (const ApiError &e) {
        co_return Outcome{false, e.text(), {}};
    }
    qFatal("unknown operation");
}
} // namespace

void loadEndpointTable()
{
    AppConfig::instance().loadFromDto(AppConfigDTO::fromJson({{"endpoints",
        {{"user",
            {{"serviceEndpoint", "/user/v1"},
                {"endpoints",
                    {{"updateProviderUser", "/provider-user"}, {"deleteProviderUser", "/provider-user"},
                        {"getPhlebotomists", "/phlebotomists"}, {"getUsers", "/users/search"},
                        {"getTechnicians", "/technicians"}}}}}}}}));
}

class TestUserApi : public QObject {
    Q_OBJECT

    std::unique_ptr<test::IsolatedSettings> m_settings;
    std::unique_ptr<test::FakeBackend> m_server;

private slots:
    void initTestCase()
    {
        m_settings = std::make_unique<test::IsolatedSettings>();
        m_server = std::make_unique<test::FakeBackend>();
        Environment::loadFromString("API_BASE_URL=" + m_server->baseUrl() + "\n");
        LocalStorage::setSecureStore(std::make_shared<MemorySecureStore>());
        test::await(LocalStorage::saveToken("tok-1"));
        loadEndpointTable();
    }
    void init()
    {
        loadEndpointTable();
        m_server->clearRoutes();
        m_server->clearRequests();
    }

    // `target` is the path with its query as sent; `body` the JSON body sent (empty: none);
    // `reply` the answer's body; `read` the text form of what the client read.
    void operations_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("bearer");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("list");
        const auto row = [](const char *op, const char *method, const char *target, const Json &body,
                             bool bearer, const Json &reply, bool list = false) {
            QTest::newRow(op) << QString(op) << QByteArray(method) << QString(target)
                              << (body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump()))
                              << bearer << QByteArray::fromStdString(reply.dump()) << list;
        };
        const Json none;
        const Json signin = {{"token", "t"}, {"type", "Bearer"}, {"refreshToken", "r"}, {"id", "u1"},
            {"name", "Ann"}, {"status", "ACTIVE"}};
        row("login", "POST", "/user/auth/v1/signin",
            {{"username", "ann"}, {"password", "pw"}, {"scope", "PROVIDER"}}, false, envelope(signin));
        row("refreshToken", "POST", "/user/auth/v1/refresh-token",
            {{"refreshToken", "r-1"}, {"scope", "PROVIDER"}}, false, envelope(signin));
        row("logout", "POST", "/user/auth/v1/logout", Json::object(), true, envelope(nullptr));
        row("signup", "POST", "/user/v1/register/provider", {{"email", "a@x.test"}, {"password", "pw"}},
            false, envelope(kUser));
        row("createProviderUser", "POST", "/user/v1/register/providerUser", {{"name", "Ann"}}, true,
            envelope(kUser));
        row("updateProviderUser", "PUT", "/user/v1/provider-user/u%201%2Fx", {{"name", "Ann"}}, true,
            envelope(kUser));
        row("deleteProviderUser", "DELETE", "/user/v1/provider-user/u1", none, true, envelope(nullptr));
        row("getUsers", "POST", "/user/v1/users/search", {{"pageNo", 1}}, true, envelope(kPage));
        row("getAccessDescriptor", "GET", "/user/v1/access", none, true, envelope(kDescriptor));
        row("getAccessDescriptor entity", "GET", "/user/v1/access?entity=LAB&entityId=4+2%26x%3D%C3%A9~",
            none, true, envelope(kDescriptor));
        row("getAccessDescriptor empty id", "GET", "/user/v1/access?entity=LAB", none, true,
            envelope(kDescriptor));
        row("validatePrinciple", "POST", "/user/auth/v1/validate-principle",
            {{"principle", "ann@x.test"}, {"verificationMode", "EMAIL"},
                {"verificationType", "PASSWORD_RESET"}, {"scope", "PROVIDER"}},
            false, envelope("reset-key"));
        row("updatePassword", "POST", "/user/auth/v1/update-password",
            {{"userId", "u1"}, {"otp", nullptr}, {"password", "n3w"}, {"scope", "PROVIDER"}}, false,
            envelope(nullptr));
        row("updatePassword signed in", "POST", "/user/auth/v1/update-password-authenticated",
            {{"userId", nullptr}, {"otp", nullptr}, {"password", "n3w"}, {"scope", "PROVIDER"}}, true,
            envelope(nullptr));
        row("resendVerification", "POST", "/user/auth/v1/send-security-code",
            {{"userId", "u1"}, {"verificationMode", "EMAIL"}, {"verificationType", "SIGNUP"},
                {"scope", "PROVIDER"}},
            false, envelope(nullptr));
        row("verifyCode", "POST", "/user/auth/v1/verify-security-code",
            {{"code", "123456"}, {"userId", "u1"}, {"verificationMode", "EMAIL"},
                {"verificationType", "SIGNUP"}, {"scope", "PROVIDER"}},
            false, envelope(nullptr));
        row("getOptions", "GET", "/user/data/v1/options/user", none, true,
            Json::array({{{"name", "roles"}, {"options", {kOption}}}}), true);
        row("getVerificationModes", "GET", "/user/auth/v1/verification-modes", none, false,
            Json::array({kOption}), true);
        row("getPendingVerifications", "GET", "/user/auth/v1/pending-verifications", none, false,
            Json::array({kVerification}), true);
        row("getPendingVerifications user", "GET",
            "/user/auth/v1/pending-verifications?userId=u1&verificationType=SIGNUP", none, true,
            Json::array({kVerification}), true);
        row("getPhlebotomists", "GET", "/user/v1/phlebotomists/L9", none, true, Json::array({kOption}), true);
        row("getTechnicians", "GET", "/user/v1/technicians/L9", none, true, Json::array({kOption, kOption}),
            true);
    }
    void operations()
    {
        QFETCH(QString, op);
        QFETCH(QByteArray, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        QFETCH(bool, bearer);
        QFETCH(QByteArray, reply);
        QFETCH(bool, list);
        const QString path = target.section(u'?', 0, 0);
        m_server->on(method, path).reply(200, Json::parse(reply.toStdString()));

        const Outcome ok = test::await(run(op));
        QVERIFY2(ok.success, qPrintable(ok.message));
        QCOMPARE(m_server->requests().size(), 1);
        const test::RecordedRequest sent = m_server->lastRequest();
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.target(), target);
        if (body.isEmpty())
            QVERIFY(sent.body.isEmpty());
        else
            QCOMPARE(QByteArray::fromStdString(sent.json().dump()), body);
        QCOMPARE(sent.header("Authorization"), bearer ? QByteArray("Bearer tok-1") : QByteArray());
        QCOMPARE(sent.header("X-Device-Type"), QByteArray("desktop"));
        const Json answer = Json::parse(reply.toStdString());
        const Json data = list ? answer : answer.at("data");
        if (data.is_object() || data.is_array())
            QVERIFY2(!ok.data.isEmpty(), qPrintable(ok.data));
        if (op == "validatePrinciple")
            QCOMPARE(ok.data, QString("\"reset-key\""));

        // The same operation failing on the server.
        m_server->on(method, path).reply(500, {{"success", false}, {"message", "boom"}});
        const Outcome failed = test::await(run(op));
        QVERIFY(!failed.success);
        const QString expected = list ? QString("Exception: Error fetching data")
            : method == "GET"         ? QString("Error fetching data")
                                      : QString("Error posting data");
        QCOMPARE(failed.message, expected);
    }

    // The access query is form-encoded: unreserved characters kept, a space as "+".
    void accessQueryEncoding_data()
    {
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
        QCOMPARE(UserApi::accessDescriptorPath(given(entity), given(entityId)), path);
    }

    void missingOperationGoesToNull()
    {
        AppConfig::instance().loadFromDto(AppConfigDTO::fromJson(
            {{"endpoints", {{"user", {{"serviceEndpoint", "/user/v1"}, {"endpoints", Json::object()}}}}}}));
        // The base URL joined with "null" names no reachable server: the verb's failure.
        const ApiResponse<SearchResponse> page = test::await(UserApi().getUsers(Json::object()));
        QVERIFY(!page.success);
        QCOMPARE(page.message, "Error posting data");
        QVERIFY(m_server->requests().isEmpty());
    }

    void readsWhatTheServerSent()
    {
        m_server->on("GET", "/user/auth/v1/pending-verifications").reply(200, Json::array({kVerification}));
        const QList<Verification> pending = test::await(UserApi().getPendingVerifications());
        QCOMPARE(pending.size(), 1);
        QCOMPARE(pending.at(0)->verificationType->value, "SIGNUP");
        m_server->on("POST", "/user/v1/register/provider").reply(200, envelope(kUser));
        const ApiResponse<User> user = test::await(UserApi().signup(Json::object()));
        QCOMPARE((*user.data)->roles.at(0), "LAB_ADMIN");
        QCOMPARE(user.message, "done");
        // A refusal answered with a success status keeps the server's message.
        m_server->on("POST", "/user/v1/register/provider")
            .reply(200, {{"success", false}, {"message", "E-mail in use"}, {"data", nullptr}});
        const ApiResponse<User> refused = test::await(UserApi().signup(Json::object()));
        QVERIFY(!refused.success);
        QCOMPARE(refused.message, "E-mail in use");
        // A list with an unreadable element fails as a whole.
        m_server->on("GET", "/user/auth/v1/verification-modes")
            .reply(200, Json::array({kOption, {{"label", 1}}}));
        QVERIFY_THROWS_EXCEPTION(ApiError, test::await(UserApi().getVerificationModes()));
    }
};

QTEST_GUILESS_MAIN(TestUserApi)
#include "test_userapi.moc"
