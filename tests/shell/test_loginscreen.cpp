// The sign-in screen's state against the loopback backend: validation on submit, what is sent,
// the error texts, and the stored session.
#include "backend/environment.h"
#include "backend/localstorage.h"
#include "backend/securestore.h"
#include "shell/common/customtextformfieldrules.h"
#include "shell/icons/iconhelper.h"
#include "shell/signin/loginscreenstate.h"
#include "shell/theme/themecontroller.h"

#include "awaittask.h"
#include "loopbacksession.h"

#include <QSignalSpy>
#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// The record a successful sign-in answers with. successStoresTheSession() follows its parts: the
// id to the redirect, the two tokens and the name to the store.
const Json kRecord = {{"token", "t-1"}, {"type", "Bearer"}, {"refreshToken", "r-1"}, {"id", "u1"},
    {"name", "Ann"}, {"roles", {"LAB_ADMIN"}}, {"status", "ACTIVE"}};

} // namespace

// Tests the field rules as plain functions first, then the whole sign-in through LoginScreenState:
// fields set, signIn() pressed, the loopback server answering, and the outcome read from the
// state, the recorded requests and LocalStorage.
class LoginScreenTest : public QObject {
    Q_OBJECT

private slots:
    // Server and store are shared by all the cases, and some of them count requests or read the
    // stored session, so both are cleared before each test and each data row.
    void init()
    {
        m_session.clearServer();
        m_session.clearStore();
    }

    void fieldRules_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("required");
        QTest::addColumn<bool>("withValidator");
        QTest::addColumn<QString>("error");
        QTest::newRow("blanks, required") << "   " << true << true << "Email is required";
        // The validator is not asked about an empty optional field; otherwise the error would be
        // "bad: []".
        QTest::newRow("empty, optional, validator") << "" << false << true << "";
        // Blanks decide only whether the field counts as empty. The validator sees the text as
        // typed, with both spaces.
        QTest::newRow("value goes to the validator untrimmed") << " a " << true << true << "bad: [ a ]";
        QTest::newRow("value without validator") << "a" << true << false << "";
    }

    void fieldRules()
    {
        QFETCH(QString, value);
        QFETCH(bool, required);
        QFETCH(bool, withValidator);
        QFETCH(QString, error);
        // Left empty when the row has no validator; validate() must then accept the value without
        // calling it.
        CustomTextFormFieldRules::Validator validator;
        if (withValidator)
            validator = [](const QString &v) -> std::optional<QString> {
                return "bad: [" + v + "]";
            };
        // No error comes back as nullopt and is turned into an empty string here, so the table can
        // write it as "".
        QCOMPARE(CustomTextFormFieldRules::validate(value, "Email", required, validator).value_or(QString()),
            error);
        // The star needs the last flag as well: a required field without it keeps its plain label.
        QCOMPARE(CustomTextFormFieldRules::labelText("Email", true, true), QStringLiteral("Email *"));
        QCOMPARE(CustomTextFormFieldRules::labelText("Email", true, false), QStringLiteral("Email"));
        QCOMPARE(CustomTextFormFieldRules::filtered("9a8-7 6", {"digitsOnly"}), QStringLiteral("9876"));
    }

    // The error, else the help line; a hidden password (which has no name in the tree) leads with
    // its label.
    void accessibleDescription_data()
    {
        // The password's label and its text are joined by a comma, and with neither error nor help
        // the label stands alone without one.
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("helper");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QString>("description");
        QTest::newRow("error over help") << "Too short"
                                         << "8 or more" << false << "Too short";
        QTest::newRow("help") << ""
                              << "8 or more" << false << "8 or more";
        QTest::newRow("nothing") << ""
                                 << "" << false << "";
        QTest::newRow("hidden, error") << "Too short"
                                       << "8 or more" << true << "Password, Too short";
        QTest::newRow("hidden, nothing") << ""
                                         << "" << true << "Password";
    }
    void accessibleDescription()
    {
        QFETCH(QString, error);
        QFETCH(QString, helper);
        QFETCH(bool, hidden);
        QFETCH(QString, description);
        QCOMPARE(
            CustomTextFormFieldRules::accessibleDescription("Password", error, helper, hidden), description);
    }

    void blankFieldsSendNothing()
    {
        // A name of spaces only counts as blank. Both errors are set by the same press, so
        // validation does not stop at the first field that fails.
        LoginScreenState state;
        state.setUsername("   ");
        QVERIFY(!state.signIn());
        QCOMPARE(state.usernameError(), QStringLiteral("Username or Email is required"));
        QCOMPARE(state.passwordError(), QStringLiteral("Password is required"));
        QVERIFY(!state.loading());
        // Gives a request sent by mistake the time to reach the server before the list is checked.
        QTest::qWait(20);
        QVERIFY(m_server.requests().isEmpty());
    }

    // The error box shows the failure's text form; the fields keep their text.
    void failures_data()
    {
        // The server's own message is shown only when it answers with status 200 and valid JSON.
        // For status 500 its "boom" gives way to the general posting error, which also stands for
        // a body that cannot be parsed.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("wrong password")
            << 200 << QByteArray(R"({"success": false, "message": "Invalid credentials"})")
            << "Exception: Invalid credentials";
        QTest::newRow("success without a record")
            << 200 << QByteArray(R"({"success": true, "message": "ok", "data": null})")
            << "Exception: Error logging in!";
        QTest::newRow("server error") << 500 << QByteArray(R"({"success": false, "message": "boom"})")
                                      << "Exception: Error posting data";
        QTest::newRow("not JSON") << 200 << QByteArray("<html/>") << "Exception: Error posting data";
    }

    void failures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        m_server.on("POST", "/user/auth/v1/signin").replyRaw(status, body, "application/json");
        LoginScreenState state;
        state.setUsername("ann");
        state.setPassword("pw");
        // True means that a sign-in was started, not that it succeeded; the outcome comes later,
        // once loading ends.
        QVERIFY(state.signIn());
        QVERIFY(state.loading());
        QVERIFY(!state.signIn()); // one sign-in at a time
        QTRY_VERIFY(!state.loading());
        QCOMPARE(state.errorText(), error);
        QCOMPARE(state.username(), QStringLiteral("ann"));
        // Confirms that the second press, refused while loading, sent nothing.
        QCOMPARE(m_server.requests().size(), 1);

        // The next press clears the old error before trying again.
        QVERIFY(state.signIn());
        // Checked before the event loop runs again, so the error has to be cleared by the press
        // itself. It returns afterwards because the route still gives the same answer.
        QVERIFY(!state.hasError());
        QTRY_VERIFY(!state.loading());
        QCOMPARE(state.errorText(), error);
    }

    // The user name is trimmed, the password is sent as typed; the session is stored and the
    // redirect is handed the record while the spinner stays.
    void successStoresTheSession()
    {
        m_server.on("POST", "/user/auth/v1/signin")
            .reply(200, {{"success", true}, {"message", "ok"}, {"data", kRecord}});
        // Only the redirect is replaced; the other steps stay the standard ones, so the session is
        // stored for real.
        LoginSteps steps = LoginSteps::standard();
        // Declared before the state, so it outlives the state whose redirect step refers to it.
        QStringList redirected;
        steps.redirect = [&redirected](const LoginResponse &record) {
            redirected << record->id;
        };
        LoginScreenState state(steps);
        state.setUsername("  ann@lab.test ");
        state.setPassword(" pass word ");
        QVERIFY(state.signIn());
        // The store is read below without further retries, so the session has to be saved before
        // the redirect runs.
        QTRY_COMPARE(redirected, QStringList{"u1"});
        QVERIFY(state.loading());
        QVERIFY(!state.hasError());
        const Json sent = m_server.lastRequest().json();
        // The keys of an ordered_json are compared in order too, so this also fixes their order in
        // the body. The scope comes from the state, not from a field.
        QCOMPARE(
            sent, (Json{{"username", "ann@lab.test"}, {"password", " pass word "}, {"scope", "PROVIDER"}}));
        QCOMPARE(test::await(LocalStorage::getToken()), std::optional<QString>("t-1"));
        QCOMPARE(test::await(LocalStorage::getRefreshToken()), std::optional<QString>("r-1"));
        QCOMPARE(test::await(LocalStorage::getAuthData())->name, QStringLiteral("Ann"));
    }

    // The illustration's features: icon and colour per row, the tile a faint tint of the colour,
    // both following the theme.
    void featuresInTheThemeColours()
    {
        ThemeController *theme = ThemeController::instance();
        // The features are fetched anew after each change of theme, since the list holds the
        // colours of the moment it was made.
        for (int choice : {0, 1}) {
            theme->setTheme(choice);
            const QList<SigninFeature> features = LoginScreenState::features();
            QCOMPARE(features.size(), 3);
            QCOMPARE(features[0].title, QStringLiteral("Easy Management"));
            QCOMPARE(features[1].description, QStringLiteral("Track orders and phlebotomists in real-time"));
            QCOMPARE(
                features[0].icon, AppIconData(IconHelper::getLucideIcon(QStringLiteral("layout-dashboard"))));
            QCOMPARE(features[0].color, theme->colors().primary);
            QCOMPARE(features[1].color, theme->colors().secondary);
            QCOMPARE(features[2].color, theme->colors().warning);
            QCOMPARE(features[2].tile, withOpacity(theme->colors().warning, 0.12));
            QCOMPARE(LoginScreenState::featureList().size(), 3);
        }
        // The controller is one shared instance, so the theme is put back for whatever runs next.
        theme->setTheme(0);
    }

private:
    // Declared before m_server, which refers to the server this session holds.
    test::LoopbackSession m_session;
    test::FakeBackend &m_server = m_session.server();
};

QTEST_MAIN(LoginScreenTest)
#include "test_loginscreen.moc"
