// The sign-up screen's state against the loopback backend: the registration body, validation on
// submit, the registration's failures as toasts, and the automatic sign-in that leads on to
// identity verification (or back to the sign-in page).
#include "backend/environment.h"
#include "backend/localstorage.h"
#include "shell/routing/router.h"
#include "shell/signin/signupscreenstate.h"

#include "awaittask.h"
#include "loopbacksession.h"
#include "secretscan.h"

#include <QSignalSpy>
#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// The answer to a registration carries no token, so a session can only come from the sign-in that
// follows and its kRecord.
const Json kUser = {{"id", "usr_new"}, {"name", "Ann Rao"}, {"email", "ann@lab.test"},
    {"phone", "9876543210"}, {"status", "PENDING_VERIFICATION"}, {"roles", {"PROVIDER_ADMIN"}}};
const Json kRecord = {{"token", "t-new"}, {"type", "Bearer"}, {"refreshToken", "r-new"}, {"id", "usr_new"},
    {"name", "Ann Rao"}, {"roles", {"PROVIDER_ADMIN"}}, {"status", "PENDING_VERIFICATION"}};
// Blanks in front, inside and behind: 13 characters as typed, 11 once trimmed. A trim anywhere on
// the way to the server therefore shows up as a different password.
const QString kPassword = QStringLiteral(" Pass word1! ");

// The seven fields, in form order.
void fill(SignupScreenState &state, const QStringList &values)
{
    // value() gives an empty text for an index past the end, so a short or empty list leaves the
    // remaining fields blank instead of failing.
    state.setFirstName(values.value(0));
    state.setLastName(values.value(1));
    state.setEmail(values.value(2));
    state.setPhone(values.value(3));
    state.setCompanyName(values.value(4));
    state.setPassword(values.value(5));
    state.setConfirmation(values.value(6));
}

// Passes every validation rule. The last two entries must stay equal to each other, and to
// kPassword, which the tests compare against after filling the form from this list.
const QStringList kValid
    = {"Ann", "Rao", "ann@lab.test", "9876543210", "Rao Labs", " Pass word1! ", " Pass word1! "};

// Turns each recorded messageShown into one line of kind and text, such as "success: Account
// created". The signal carries the text first and the kind second. Comparing the whole list checks
// the number and order of the toasts as well.
QStringList toasts(const QSignalSpy &spy)
{
    QStringList out;
    for (const QList<QVariant> &args : spy)
        out << ViewState::typeName(args.at(1).value<ViewState::MessageKind>()) + ": " + args.at(0).toString();
    return out;
}

} // namespace

class SignupScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Registered without its outer blanks: the password as typed contains this text too, so
        // one entry matches both forms.
        test::registerSecret(kPassword.trimmed());
        test::registerSecret(QStringLiteral("t-new"));
        test::registerSecret(QStringLiteral("r-new"));
    }

    // Each test and each data row starts with a reset session and at /signup, which is what lets a
    // later check of the location tell whether the state navigated.
    void init()
    {
        m_session.reset();
        Router::instance()->go(QStringLiteral("/signup"));
    }

    void payload_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QByteArray>("expected");
        // Tabs go as well as spaces, while the blanks of the password stay. The confirmation is
        // left empty here and has no key in the body: building the payload does not validate.
        QTest::newRow("trimmed but the password")
            << QStringList{" Ann ", "\tRao ", " ann@lab.test ", " 9876543210 ", " Rao Labs ", " Pa ss1! ", ""}
            << QByteArray(
                   R"({"firstName":"Ann","lastName":"Rao","email":"ann@lab.test","phone":"9876543210",)"
                   R"("companyName":"Rao Labs","password":" Pa ss1! "})");
        // A last name of three blanks is trimmed to an empty text, and its key is still sent.
        QTest::newRow("blank optional fields sent as empty texts")
            << QStringList{"Ann", "   ", "a@b.co", "9876543210", "", "Secret1!", ""}
            << QByteArray(R"({"firstName":"Ann","lastName":"","email":"a@b.co","phone":"9876543210",)"
                          R"("companyName":"","password":"Secret1!"})");
        QTest::newRow("all blank") << QStringList{}
                                   << QByteArray(R"({"firstName":"","lastName":"","email":"","phone":"",)"
                                                 R"("companyName":"","password":""})");
    }

    void payload()
    {
        QFETCH(QStringList, values);
        QFETCH(QByteArray, expected);
        SignupScreenState state;
        fill(state, values);
        // Compared as serialized text, so the order of the keys counts as well as their values.
        QCOMPARE(QByteArray::fromStdString(state.buildSignupPayload().dump()), expected);
    }

    // The messages under the fields after a submit, in field order; nothing is sent while one
    // shows.
    void validation_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("errors");
        const QStringList none = {"", "", "", "", "", "", ""};
        // Expected messages for a single faulty field: seven empty texts with one replaced. The
        // index follows the form order used by fill(), so 2 is the e-mail and 5 the password.
        const auto with = [&none](int field, const QString &error) {
            QStringList e = none;
            e[field] = error;
            return e;
        };
        // The valid form with one field replaced, or two. The second is for the password rows,
        // where the confirmation has to change along with it; otherwise "Passwords do not match"
        // would appear next to the message under test.
        const auto change = [](int field, const QString &value, int field2 = -1, const QString &value2 = {}) {
            QStringList v = kValid;
            v[field] = value;
            if (field2 >= 0)
                v[field2] = value2;
            return v;
        };
        // Last name and company, at 1 and 4, are optional and stay without a message.
        QTest::newRow("all blank") << QStringList{"", "", "", "", "", "", ""}
                                   << QStringList{"First Name is required", "", "Email is required",
                                          "Phone is required", "", "Password is required",
                                          "Confirm Password is required"};
        QTest::newRow("blanks only count as blank") << change(0, "   ") << with(0, "First Name is required");
        QTest::newRow("e-mail") << change(2, "ann@lab") << with(2, "Enter a valid email");
        // The payload would trim this address into a valid one, but the check sees the leading
        // blank and refuses it.
        QTest::newRow("e-mail checked as typed")
            << change(2, " ann@lab.test") << with(2, "Enter a valid email");
        QTest::newRow("phone starting with 5")
            << change(3, "5876543210") << with(3, "Enter a valid Indian phone number");
        QTest::newRow("phone with eleven digits")
            << change(3, "98765432101") << with(3, "Enter a valid Indian phone number");
        // Four characters that include an uppercase letter, a number and a special character, so
        // that length is the only rule broken. The next three rows work the same way: each has
        // nine characters and lacks just one kind.
        QTest::newRow("password too short")
            << change(5, "Aa1!", 6, "Aa1!") << with(5, "Password must be at least 8 characters long");
        QTest::newRow("password without uppercase") << change(5, "abcdefg1!", 6, "abcdefg1!")
                                                    << with(5, "Must contain at least one uppercase letter");
        QTest::newRow("password without number")
            << change(5, "Abcdefgh!", 6, "Abcdefgh!") << with(5, "Must contain at least one number");
        QTest::newRow("password without special character") << change(
            5, "Abcdefg12", 6, "Abcdefg12") << with(5, "Must contain at least one special character");
        // The two texts differ only in their outer blanks, which is enough for a mismatch.
        QTest::newRow("confirmation against the password as typed")
            << change(6, "Pass word1!") << with(6, "Passwords do not match");
        QTest::newRow("confirmation blank") << change(6, "") << with(6, "Confirm Password is required");
    }

    void validation()
    {
        QFETCH(QStringList, values);
        QFETCH(QStringList, errors);
        SignupScreenState state;
        fill(state, values);
        // A refused submit returns false at once, with the messages set and without entering the
        // loading state.
        QVERIFY(!state.signup());
        QCOMPARE(state.errors(), errors);
        QVERIFY(!state.loading());
        // Gives a request sent by mistake the time to reach the server before the list is checked.
        QTest::qWait(20);
        QVERIFY(server().requests().isEmpty());

        // Mended, the form goes out and the messages go.
        fill(state, kValid);
        // The answer does not matter here, only that the mended form is accepted and its messages
        // cleared, so the registration is left pending.
        server().on("POST", "/user/v1/register/provider").hang();
        QVERIFY(state.signup());
        QCOMPARE(state.errors(), (QStringList{"", "", "", "", "", "", ""}));
    }

    // A failed registration: the toast, the button back, the fields as they were.
    void failures_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("toast");
        // The body claims success, so this row shows that the HTTP status is decisive and that the
        // server's text is not used.
        QTest::newRow("500") << "reply" << 500 << QByteArray(R"({"success":true,"message":"ok"})")
                             << "error: Error posting data";
        QTest::newRow("not JSON") << "reply" << 200 << QByteArray("<html/>") << "error: Error posting data";
        QTest::newRow("connection refused") << "refused" << 0 << QByteArray() << "error: Error posting data";
        QTest::newRow("connection dropped") << "drop" << 0 << QByteArray() << "error: Error posting data";
        // With a readable answer of status 200, the toast takes the server's own message.
        QTest::newRow("refused by the server")
            << "reply" << 200 << QByteArray(R"({"success":false,"message":"Email already registered"})")
            << "error: Email already registered";
        // A success without data counts as a failure: the server's message is shown, but as an
        // error, and no sign-in follows.
        QTest::newRow("success without a record")
            << "reply" << 200 << QByteArray(R"({"success":true,"message":"Registered","data":null})")
            << "error: Registered";
        QTest::newRow("a throw") << "throw" << 0 << QByteArray()
                                 << "error: An error occurred: Exception: API_BASE_URL is not configured";
    }

    // The mode picks how the backend fails; status and body are used by "reply" alone. "throw"
    // resets the environment, so the base URL is gone and the call fails before any request
    // leaves.
    void failures()
    {
        QFETCH(QString, mode);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, toast);
        if (mode == "reply")
            server().on("POST", "/user/v1/register/provider").replyRaw(status, body, "application/json");
        else if (mode == "drop")
            server().on("POST", "/user/v1/register/provider").drop();
        else if (mode == "refused")
            server().close();
        else
            Environment::reset();
        SignupScreenState state;
        QSignalSpy toasted(&state, &SignupScreenState::messageShown);
        fill(state, kValid);
        QVERIFY(state.signup());
        if (mode != "throw") { // a throw before the request ends the registration at once
            QVERIFY(state.loading());
            QVERIFY(!state.signup()); // one registration at a time
        }
        QTRY_VERIFY(!state.loading());
        // Exactly one toast, so the second signup() above, refused while the first was running,
        // has added none.
        QCOMPARE(toasts(toasted), QStringList{toast});
        QCOMPARE(state.email(), QStringLiteral("ann@lab.test"));
        QCOMPARE(state.password(), kPassword);
        QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/signup"));
        QVERIFY(!test::await(LocalStorage::getToken()));
        // A single request means that the failed registration was neither repeated nor followed by
        // a sign-in.
        if (mode == "reply") {
            QCOMPARE(server().requests().size(), 1);
            QVERIFY(!server().lastRequest().hasHeader("Authorization"));
        }
    }

    // Registered: the new account signs in with the e-mail and the password as typed (blanks kept),
    // the session is stored, and verification opens; the spinner stays until then.
    void registeredGoesToVerification()
    {
        m_session.signIn(QStringLiteral("old-token")); // a bearer left over must not go along
        server()
            .on("POST", "/user/v1/register/provider")
            .reply(200, {{"success", true}, {"message", "Account created"}, {"data", kUser}});
        // Both routes are in place before signup(), because the state goes on to the sign-in by
        // itself once the registration is answered.
        server()
            .on("POST", "/user/auth/v1/signin")
            .reply(200, {{"success", true}, {"message", "ok"}, {"data", kRecord}});
        SignupScreenState state;
        QSignalSpy toasted(&state, &SignupScreenState::messageShown);
        fill(state, kValid);
        QVERIFY(state.signup());
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/auth/verification"));
        QVERIFY(state.loading());
        QCOMPARE(toasts(toasted), QStringList{"success: Account created"});

        // The order matters below: the registration is request 0, the sign-in request 1.
        QCOMPARE(server().requests().size(), 2);
        QCOMPARE(server().requests().at(0).json().value("password", ""), kPassword.toStdString());
        QVERIFY(!server().requests().at(0).hasHeader("Authorization"));
        // The whole body is compared, so an additional field would fail the test too. The e-mail
        // serves as the username.
        const Json signin = server().requests().at(1).json();
        QCOMPARE(signin,
            (Json{
                {"username", "ann@lab.test"}, {"password", kPassword.toStdString()}, {"scope", "PROVIDER"}}));
        // These values appear only in the sign-in's answer; the old token from the start of the
        // test has been replaced.
        QCOMPARE(test::await(LocalStorage::getToken()), std::optional<QString>("t-new"));
        QCOMPARE(test::await(LocalStorage::getRefreshToken()), std::optional<QString>("r-new"));
        QCOMPARE(test::await(LocalStorage::getUserId()), QStringLiteral("usr_new"));
    }

    // The account exists but signing it in fails: the success toast, then the sign-in page.
    void failedSignInGoesToLogin_data()
    {
        // All three answers come with status 200, so it is the content that makes the sign-in
        // fail.
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("refused") << QByteArray(R"({"success":false,"message":"Account pending"})");
        QTest::newRow("no record") << QByteArray(R"({"success":true,"message":"ok","data":null})");
        QTest::newRow("not JSON") << QByteArray("<html/>");
    }

    void failedSignInGoesToLogin()
    {
        QFETCH(QByteArray, answer);
        server()
            .on("POST", "/user/v1/register/provider")
            .reply(200, {{"success", true}, {"message", "Account created"}, {"data", kUser}});
        server().on("POST", "/user/auth/v1/signin").replyRaw(200, answer, "application/json");
        SignupScreenState state;
        QSignalSpy toasted(&state, &SignupScreenState::messageShown);
        fill(state, kValid);
        QVERIFY(state.signup());
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/login"));
        // The failed sign-in adds no toast of its own: the user sees that the account was created
        // and lands on the sign-in page.
        QCOMPARE(toasts(toasted), QStringList{"success: Account created"});
        QVERIFY(!test::await(LocalStorage::getToken()));
    }

    // A page left while the registration runs drops the answer: no toast, no navigation.
    void answerAfterThePageIsGone()
    {
        // The timing carries this test: the answer takes 200 ms, the state is destroyed right
        // after sending, and the wait of 400 ms outlasts the answer.
        server()
            .on("POST", "/user/v1/register/provider")
            .delay(200)
            .reply(200, {{"success", true}, {"message", "Account created"}, {"data", kUser}});
        // Held by pointer so that it can be destroyed in the middle of the test, as when the page
        // closes.
        auto state = std::make_unique<SignupScreenState>();
        fill(*state, kValid);
        QVERIFY(state->signup());
        state.reset();
        QTest::qWait(400);
        // The registration did go out, but no sign-in followed it, although the answer was a
        // success.
        QCOMPARE(server().requests().size(), 1);
        QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/signup"));
    }

    void togglesAndFeatures()
    {
        // Both password fields start hidden; "eye-off" stands for hidden and "eye" for shown.
        SignupScreenState state;
        QCOMPARE(state.passwordToggleIcon(), QStringLiteral("eye-off"));
        state.togglePasswordHidden();
        QVERIFY(!state.passwordHidden());
        QCOMPARE(state.passwordToggleIcon(), QStringLiteral("eye"));
        QVERIFY(state.confirmationHidden()); // each toggle has its own flag
        state.toggleConfirmationHidden();
        QCOMPARE(state.confirmationToggleIcon(), QStringLiteral("eye"));
        const QList<SigninFeature> features = SignupScreenState::features();
        QCOMPARE(features.size(), 3);
        QCOMPARE(features[0].title, QStringLiteral("Quick Setup"));
        QCOMPARE(features[2].description, QStringLiteral("Our team is always here to help you succeed"));
        state.openSignIn();
        QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/login"));
    }

private:
    test::LoopbackSession m_session{test::LoopbackOptions{
        .environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws", .timeouts = std::chrono::seconds(2)}};
    test::FakeBackend &server() { return m_session.server(); }
};

QTEST_MAIN(SignupScreenTest)
#include "test_signupscreen.moc"
