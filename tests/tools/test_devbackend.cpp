// The development backend program, started as its own process: the demo account signs in
// through the HTTP service, and the real clients read the configuration, the access descriptor,
// the capabilities, the display configuration and the orders of its lab.

#include "backend/api/configapi.h"
#include "backend/api/laborderapi.h"
#include "backend/api/userapi.h"
#include "backend/apiservice.h"
#include "backend/appconfig.h"
#include "backend/capabilities/capabilityauthorizer.h"
#include "backend/capabilities/capabilityhelper.h"
#include "backend/environment.h"
#include "backend/helpers/datahelper.h"
#include "backend/helpers/validationhelper.h"
#include "backend/localstorage.h"
#include "backend/loginresponse.h"
#include "backend/securestore.h"
#include "domain/accessdescriptor.h"
#include "domain/laborderuiconfig.h"

#include "awaittask.h"
#include "demobackend.h"
#include "isolatedsettings.h"
#include "secretscan.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace halvo;
using test::DemoBackend;

namespace {

ApiResponse<LoginResponse> signIn(const QString &username, const QString &password)
{
    const Json body
        = {{"username", username.toStdString()}, {"password", password.toStdString()}, {"scope", "PROVIDER"}};
    ApiService api;
    auto call
        = api.post<LoginResponse>(QStringLiteral("/user/auth/v1/signin"), body, LoginResponse::reader());
    return test::await(std::move(call));
}

QStringList navigationRoutes(const AccessDescriptor &descriptor)
{
    QStringList routes;
    for (const NavItem &item : descriptor->navigation)
        routes << item->route;
    return routes;
}

} // namespace

class TestDevBackend : public QObject {
    Q_OBJECT

    std::unique_ptr<test::IsolatedSettings> m_settings;
    QProcess m_program;
    QByteArray m_output;
    test::DemoAccount m_account;
    static constexpr char kNewPassword[] = "Sunrise#Lab2026";

private slots:
    void initTestCase()
    {
        m_settings = std::make_unique<test::IsolatedSettings>();
        LocalStorage::setSecureStore(std::make_shared<MemorySecureStore>());
        m_account = DemoBackend::account();

        m_program.setProgram(QStringLiteral(HALVO_DEVBACKEND_PROGRAM));
        m_program.setArguments({QStringLiteral("--port"), QStringLiteral("0")});
        m_program.setProcessChannelMode(QProcess::MergedChannels);
        m_program.start();
        QVERIFY2(m_program.waitForStarted(), qPrintable(m_program.errorString()));
        const QRegularExpression listening(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+)"));
        QRegularExpressionMatch match;
        while (!(match = listening.match(QString::fromUtf8(m_output))).hasMatch()) {
            QVERIFY2(m_program.waitForReadyRead(10000), m_output.constData());
            m_output += m_program.readAll();
        }
        Environment::reset();
        Environment::loadFromString(QStringLiteral("API_BASE_URL=") + match.captured(1));
    }

    void cleanupTestCase()
    {
        m_program.terminate();
        QVERIFY(m_program.waitForFinished(10000));
        m_output += m_program.readAll();
        // The program logs its requests but never the password.
        QVERIFY(m_output.contains("POST /user/auth/v1/signin"));
        QVERIFY(!m_output.contains(m_account.password.toUtf8()));
        QVERIFY(!m_output.contains(kNewPassword));
    }

    void signIn_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        const test::DemoAccount a = DemoBackend::account();
        QTest::newRow("user name") << a.username << a.password << true;
        QTest::newRow("e-mail address in capitals") << a.email.toUpper() << a.password << true;
        QTest::newRow("wrong password") << a.username << a.password + u'x' << false;
        QTest::newRow("password in another case") << a.username << a.password.toUpper() << false;
        QTest::newRow("unknown user") << QStringLiteral("someone.else") << a.password << false;
        const QString phlebotomist = DemoBackend::staffAccount(QStringLiteral("demo.phlebotomist")).password;
        const QString pathologist = DemoBackend::staffAccount(QStringLiteral("demo.pathologist")).password;
        const QString technician = DemoBackend::staffAccount(QStringLiteral("demo.technician")).password;
        QTest::newRow("the lab's phlebotomist")
            << QStringLiteral("demo.phlebotomist") << phlebotomist << true;
        QTest::newRow("the lab's pathologist by e-mail")
            << QStringLiteral("Meenakshi.S@sunrise-diagnostics.test") << pathologist << true;
        QTest::newRow("staff, wrong password")
            << QStringLiteral("demo.technician") << technician + u'x' << false;
        QTest::newRow("staff, the administrator's password")
            << QStringLiteral("demo.technician") << a.password << false;
        QTest::newRow("empty") << QString() << QString() << false;
    }
    void signIn()
    {
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        const ApiResponse<LoginResponse> answer = ::signIn(username, password);
        QCOMPARE(answer.success, accepted);
        if (!accepted) {
            // Refused with a success status, so the sign-in screen shows the server's message.
            QCOMPARE(answer.message, m_account.badCredentialsMessage);
            QVERIFY(!answer.data);
            return;
        }
        QVERIFY(answer.data);
        QVERIFY(DataHelper::isValidToken((*answer.data)->token));
        QVERIFY(DataHelper::isValidToken((*answer.data)->refreshToken));
        QCOMPARE((*answer.data)->entity.value_or(QString()), QStringLiteral("LAB"));
        QCOMPARE((*answer.data)->entityId.value_or(QString()), m_account.labId);
        QVERIFY((*answer.data)->capabilities.size() > 0);
    }

    // Every demo password passes the application's own password rule.
    void demoPasswordsPassThePasswordRule_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("administrator") << DemoBackend::account().password;
        for (const char *name : {"demo.phlebotomist", "demo.technician", "demo.pathologist"})
            QTest::newRow(name) << DemoBackend::staffAccount(QString::fromLatin1(name)).password;
    }
    void demoPasswordsPassThePasswordRule()
    {
        QFETCH(QString, password);
        QCOMPARE(ValidationHelper::validatePassword(password), std::nullopt);
    }

    // Each account signs in to its own role: the capabilities behind the order list's title and
    // the lab's items of the navigation.
    void eachRoleItsOwnRights_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("labItems");
        QTest::addColumn<bool>("managesUsers");
        const test::DemoAccount admin = DemoBackend::account();
        QTest::newRow("administrator") << admin.username << admin.password << "Orders"
                                       << QStringList{"Orders", "Tests", "Lab Users", "Sales Report",
                                              "Settlements", "Lab Settings", "Bulk Discount", "Lab Profile"}
                                       << true;
        const auto staff = [](const char *name) {
            return DemoBackend::staffAccount(QString::fromLatin1(name));
        };
        QTest::newRow("phlebotomist") << "demo.phlebotomist" << staff("demo.phlebotomist").password
                                      << "Collections" << QStringList{"My Day", "Collections"} << false;
        QTest::newRow("field technician") << "demo.technician" << staff("demo.technician").password << "Tasks"
                                          << QStringList{"My Day", "Tasks"} << false;
        QTest::newRow("pathologist") << "demo.pathologist" << staff("demo.pathologist").password << "Orders"
                                     << QStringList{"My Work", "Orders"} << false;
    }
    void eachRoleItsOwnRights()
    {
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(QString, title);
        QFETCH(QStringList, labItems);
        QFETCH(bool, managesUsers);
        const ApiResponse<LoginResponse> login = ::signIn(username, password);
        QVERIFY(login.data);
        test::await(LocalStorage::saveToken((*login.data)->token));
        ApiService api;
        auto capabilityCall = api.get(QStringLiteral("/user/v1/capabilities"));
        const ApiResponse<Json> fetched = test::await(std::move(capabilityCall));
        QVERIFY(fetched.success);
        QStringList held;
        for (const Json &capability : *fetched.data)
            held << QString::fromStdString(capability.get<std::string>());
        QCOMPARE(qsizetype((*login.data)->capabilities.size()), held.size());
        const CapabilityAuthorizer authorizer(held);
        QVERIFY(authorizer.hasCapability(QStringLiteral("LAB_ORDR:VIEW")));
        QCOMPARE(authorizer.hasCapability(QStringLiteral("USER_MGMT:CREATE")), managesUsers);
        const QString shown = CapabilityHelper::hasAnyExplicit(authorizer,
                                  {QStringLiteral("DEVICE:MAINTAIN"), QStringLiteral("DEVICE:CALIBRATE")})
            ? QStringLiteral("Tasks")
            : CapabilityHelper::hasAnyExplicit(authorizer,
                  {QStringLiteral("LAB_ORDR:MARK_ENROUTE"), QStringLiteral("LAB_ORDR:COLLECT_SAMPLE"),
                      QStringLiteral("LAB_ORDR:START_SAMPLE_COLLECTION")})
            ? QStringLiteral("Collections")
            : QStringLiteral("Orders");
        QCOMPARE(shown, title);
        auto labCall = api.get<AccessDescriptor>(
            QStringLiteral("/user/v1/access?entity=LAB&entityId=") + m_account.labId,
            AccessDescriptor::reader());
        const ApiResponse<AccessDescriptor> lab = test::await(std::move(labCall));
        QVERIFY(lab.data);
        // In the rail's order.
        std::vector<NavItem> items((*lab.data)->navigation.begin(), (*lab.data)->navigation.end());
        std::stable_sort(items.begin(), items.end(), [](const NavItem &a, const NavItem &b) {
            return a->order < b->order;
        });
        QStringList labels;
        for (const NavItem &item : items)
            labels << item->label;
        QCOMPARE(labels, labItems);
    }

    void signedInSession()
    {
        const ApiResponse<LoginResponse> login = ::signIn(m_account.username, m_account.password);
        QVERIFY(login.data);
        test::await(LocalStorage::saveToken((*login.data)->token));

        const ApiResponse<AppConfigDTO> config = test::await(ConfigApi().getAppConfigs());
        QVERIFY(config.success);
        QVERIFY(config.data);
        AppConfig::instance().loadFromDto(*config.data);
        QCOMPARE(AppConfig::instance().getFullEndpoint("labOrder", "getOrder").value_or(QString()),
            QStringLiteral("/order/v1/lab-order/get"));

        ApiService api;
        auto accessCall
            = api.get<AccessDescriptor>(QStringLiteral("/user/v1/access"), AccessDescriptor::reader());
        const ApiResponse<AccessDescriptor> access = test::await(std::move(accessCall));
        QVERIFY(access.data);
        QCOMPARE((*access.data)->landingRoute.value_or(QString()),
            QStringLiteral("/labs/%1/orders").arg(m_account.labId));
        QVERIFY(navigationRoutes(*access.data).contains(QStringLiteral("/dashboard")));

        auto labCall = api.get<AccessDescriptor>(
            QStringLiteral("/user/v1/access?entity=LAB&entityId=") + m_account.labId,
            AccessDescriptor::reader());
        const ApiResponse<AccessDescriptor> lab = test::await(std::move(labCall));
        QVERIFY(lab.data);
        QVERIFY(!(*lab.data)->navigation.empty());
        for (const NavItem &item : (*lab.data)->navigation)
            QCOMPARE(item->entityId.value_or(QString()), m_account.labId);

        auto capabilityCall = api.get(QStringLiteral("/user/v1/capabilities"));
        const ApiResponse<Json> capabilities = test::await(std::move(capabilityCall));
        QVERIFY(capabilities.success);
        QCOMPARE(qsizetype(capabilities.data->size()), qsizetype((*login.data)->capabilities.size()));

        auto uiCall = api.get<LabOrderUIConfig>(
            QStringLiteral("/order/ui-config/v1/LAB_ORDER"), LabOrderUIConfig::reader());
        const ApiResponse<LabOrderUIConfig> ui = test::await(std::move(uiCall));
        QVERIFY(ui.data);
        QVERIFY(!(*ui.data)->stage->configs.empty());

        LabOrderApi orders;
        const Json search = {{"labId", m_account.labId.toStdString()}, {"pageNo", 1}, {"pageSize", 20}};
        const ApiResponse<SearchResponse> page = test::await(orders.getLabOrders(search));
        QVERIFY(page.data);
        QVERIFY((*page.data)->rows);
        QCOMPARE(qsizetype((*page.data)->rows->size()), std::min<qsizetype>(20, (*page.data)->totalCount));
        const QString firstId
            = QString::fromStdString((*page.data)->rows->at(0).json().at("id").get<std::string>());
        const ApiResponse<LabOrderItem> order = test::await(orders.getLabOrder(m_account.labId, firstId));
        QVERIFY(order.data);
        QCOMPARE((*order.data)->id, firstId);

        auto refreshCall = api.post<LoginResponse>(QStringLiteral("/user/auth/v1/refresh-token"),
            {{"refreshToken", (*login.data)->refreshToken.toStdString()}, {"scope", "PROVIDER"}},
            LoginResponse::reader());
        const ApiResponse<LoginResponse> refreshed = test::await(std::move(refreshCall));
        QVERIFY(refreshed.data);
        QVERIFY(DataHelper::isValidToken((*refreshed.data)->token));

        auto logoutCall = api.post(QStringLiteral("/user/auth/v1/logout"), Json::object());
        QVERIFY(test::await(std::move(logoutCall)).success);
    }

    // Without the session's token (or with one this backend did not sign) the data are refused.
    void refusedWithoutSession_data()
    {
        QTest::addColumn<QString>("token");
        QTest::newRow("no token") << QString();
        QTest::newRow("token of another signer")
            << QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJleHAiOjQxMDI0NDQ4MDB9.c2lnbmF0dXJl");
    }
    void refusedWithoutSession()
    {
        QFETCH(QString, token);
        test::await(LocalStorage::logout());
        if (!token.isEmpty())
            test::await(LocalStorage::saveToken(token));
        ApiService api;
        auto call = api.get<AccessDescriptor>(QStringLiteral("/user/v1/access"), AccessDescriptor::reader());
        const ApiResponse<AccessDescriptor> access = test::await(std::move(call));
        QVERIFY(!access.success);
        QCOMPARE(access.message, QStringLiteral("Error fetching data"));
        auto refreshCall = api.post<LoginResponse>(QStringLiteral("/user/auth/v1/refresh-token"),
            {{"refreshToken", token.toStdString()}, {"scope", "PROVIDER"}}, LoginResponse::reader());
        QVERIFY(!test::await(std::move(refreshCall)).success);
        QVERIFY(!test::await(UserApi().updatePassword(QString::fromLatin1(kNewPassword))).success);
    }

    // A new password that passes the rule replaces the demo password for the rest of the run;
    // one that fails it is refused with the rule's message. (Runs last: the password stays.)
    void signedInUserChangesThePassword()
    {
        test::registerSecret(QString::fromLatin1(kNewPassword));
        const ApiResponse<LoginResponse> login = ::signIn(m_account.username, m_account.password);
        QVERIFY(login.data);
        test::await(LocalStorage::saveToken((*login.data)->token));
        UserApi users;
        const ApiResponse<Json> weak = test::await(users.updatePassword(QStringLiteral("sunrise#lab2026")));
        QVERIFY(!weak.success);
        QCOMPARE(weak.message, QStringLiteral("Must contain at least one uppercase letter"));
        QVERIFY(::signIn(m_account.username, m_account.password).success);

        const ApiResponse<Json> changed
            = test::await(users.updatePassword(QString::fromLatin1(kNewPassword)));
        QVERIFY(changed.success);
        QCOMPARE(changed.message, QStringLiteral("Password updated successfully"));
        QVERIFY(!::signIn(m_account.username, m_account.password).success);
        QVERIFY(::signIn(m_account.email, QString::fromLatin1(kNewPassword)).success);
        // Each staff account keeps its own.
        const test::DemoAccount staff = DemoBackend::staffAccount(QStringLiteral("demo.phlebotomist"));
        QVERIFY(::signIn(staff.username, staff.password).success);
        QVERIFY(!::signIn(staff.username, QString::fromLatin1(kNewPassword)).success);
    }
};

QTEST_GUILESS_MAIN(TestDevBackend)
#include "test_devbackend.moc"
