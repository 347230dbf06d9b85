// The new-password form against the loopback backend: the rule's messages and the match checked on
// submit (nothing sent), the signed-in path with its bearer and four-key body, the recovery path,
// the server's refusal and transport failures in the error box and a toast, the success toast.
#include "backend/apiservice.h"
#include "shell/feedback/widgetpresenterstate.h"
#include "shell/recovery/resetpasswordstate.h"
#include "shell/theme/contrast.h"
#include "shell/theme/themecontroller.h"

#include "loopbacksession.h"
#include "secretscan.h"
#include "testpaths.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

const QString kAuthenticated = QStringLiteral("/user/auth/v1/update-password-authenticated");
// Meets every part of the rule: over 8 characters, with an uppercase letter, a number and a
// special character. Cases that need a submit to go through use it for both fields.
const QString kStrong = QStringLiteral("Sunrise#Lab2026");

} // namespace

// Drives the form's state object directly through its setters and submit(); the window only gives
// it a view in which toasts can appear.
class ResetPasswordTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::registerSecret(kStrong);
    }

    // QtTest calls this before every test and every data row, so each row starts signed in, with
    // empty fields and no earlier requests or toasts.
    void init()
    {
        m_session.newCase();
        m_session.signIn();
        // A window of its own per case, so that its first toast shows at once.
        m_view = std::make_unique<test::ViewWindow>(QSize(600, 500));
        // An empty string means that the fixture loaded; any other text shows up in the failed
        // comparison.
        QCOMPARE(m_view->load(QUrl::fromLocalFile(test::fixturesDir() + "/appbar/PresenterWindow.qml")),
            QString());
        QVERIFY(m_view->showExposed());
        m_state = std::make_unique<ResetPasswordState>();
        // Needs the loaded root object, so it comes after load(). The view ties the state to the
        // window whose toast presenter() reads.
        m_state->setView(m_view->rootObject());
    }

    void cleanup()
    {
        // The state goes first because it was handed an item that the window owns.
        m_state.reset();
        m_view.reset();
    }

    // Each field's messages in the rule's order; nothing is sent while one fails.
    void fieldsAreCheckedOnSubmit_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("passwordError");
        QTest::addColumn<QString>("confirmationError");
        // One submit checks both fields, so both messages appear together instead of one after the
        // other.
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "New Password is required"
                                    << "Confirm Password is required";
        // Blanks alone count as empty: three spaces give the required message, not the one about
        // the length.
        QTest::newRow("blank") << "   "
                               << "   "
                               << "New Password is required"
                               << "Confirm Password is required";
        // Four characters with an uppercase letter, a number and a special character, so only the
        // length fails.
        QTest::newRow("short") << "Ab1!"
                               << "Ab1!"
                               << "Password must be at least 8 characters long"
                               << "";
        // Twelve characters with a number and a special character, so the uppercase check is the
        // first to fail.
        QTest::newRow("no uppercase") << "sunrise#lab1"
                                      << "sunrise#lab1"
                                      << "Must contain at least one uppercase letter"
                                      << "";
        QTest::newRow("no number") << "Sunrise#Lab"
                                   << "Sunrise#Lab"
                                   << "Must contain at least one number"
                                   << "";
        QTest::newRow("no special character") << "SunriseLab2026"
                                              << "SunriseLab2026"
                                              << "Must contain at least one special character"
                                              << "";
        QTest::newRow("a hyphen is not special") << "Sunrise-Lab-2026"
                                                 << "Sunrise-Lab-2026"
                                                 << "Must contain at least one special character"
                                                 << "";
        // The password itself passes, so its message stays empty and only the confirmation
        // complains.
        QTest::newRow("mismatch") << kStrong << kStrong + "x"
                                  << ""
                                  << "Passwords do not match";
        // An empty confirmation also differs from the password, but the required message comes
        // before the mismatch.
        QTest::newRow("confirmation missing") << kStrong << ""
                                              << ""
                                              << "Confirm Password is required";
    }

    void fieldsAreCheckedOnSubmit()
    {
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, passwordError);
        QFETCH(QString, confirmationError);
        m_state->setPassword(password);
        m_state->setConfirmation(confirmation);
        // Nothing is checked before a submit.
        QCOMPARE(m_state->passwordError(), QString());
        // False means that no request was started, which is also why loading() stays off below.
        QVERIFY(!m_state->submit());
        QCOMPARE(m_state->passwordError(), passwordError);
        QCOMPARE(m_state->confirmationError(), confirmationError);
        QVERIFY(!m_state->loading());
        // Requests travel through the event loop, so an immediate look at the server would find it
        // empty even if one had been sent. The wait gives a stray request time to arrive.
        QTest::qWait(50);
        QVERIFY(m_session.server().requests().isEmpty());
    }

    void signedInChangeSendsTheFourKeys()
    {
        m_session.server()
            .on("POST", kAuthenticated)
            .reply(200, {{"success", true}, {"message", "Password updated successfully"}, {"data", nullptr}});
        // Connected before the submit, so that the one signal cannot be missed.
        QSignalSpy updated(m_state.get(), &ResetPasswordState::passwordUpdated);
        m_state->setPassword(kStrong);
        m_state->setConfirmation(kStrong);
        // True means that the update was started; its outcome arrives later through
        // passwordUpdated or the error text.
        QVERIFY(m_state->submit());
        QVERIFY(m_state->loading());
        QVERIFY(!m_state->submit()); // one update at a time
        QTRY_COMPARE(updated.count(), 1);
        QVERIFY(!m_state->loading());
        QVERIFY(!m_state->hasError());
        // Still one request, so the second submit above was turned down without sending anything.
        QCOMPARE(m_session.server().requests().size(), 1);
        const test::RecordedRequest request = m_session.server().lastRequest();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, kAuthenticated);
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-1"));
        // ordered_json keeps the keys in the order written, so comparing the dumps checks the
        // order as well. The user id and the code must be present as null, not left out.
        const Json expected = {{"userId", nullptr}, {"otp", nullptr}, {"password", kStrong.toStdString()},
            {"scope", "PROVIDER"}};
        QCOMPARE(request.json().dump(), expected.dump());
        const Toast toast = presenter()->toast();
        QCOMPARE(toast.message, QStringLiteral("Password updated successfully"));
        // Green, in the shade that its white text reads on.
        QCOMPARE(toast.background, Contrast::readable(QColor::fromRgba(0xFF4CAF50u), Qt::white));
        QVERIFY(toast.floating && toast.hasIcon);
    }

    void recoveryGoesToItsOwnPath()
    {
        // Only the recovery path has a reply here, so the success signal below can come only from
        // a request to it.
        m_session.server()
            .on("POST", "/user/auth/v1/update-password")
            .reply(200, {{"success", true}, {"message", "Password reset"}, {"data", nullptr}});
        QSignalSpy updated(m_state.get(), &ResetPasswordState::passwordUpdated);
        // Setting a user id is what selects the recovery path, even though init() has signed in.
        // The id has a space to show that it reaches the body unchanged.
        m_state->setUserId(QStringLiteral("usr 7"));
        m_state->setPassword(kStrong);
        m_state->setConfirmation(kStrong);
        QVERIFY(m_state->submit());
        QTRY_COMPARE(updated.count(), 1);
        const Json body = m_session.server().lastRequest().json();
        QCOMPARE(body.at("userId").get<std::string>(), std::string("usr 7"));
    }

    // A refusal and every transport failure: the error box and an error toast with the message;
    // the fields keep what was typed.
    void failuresShowTheMessage_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << "refused"
                                 << "Password was used recently";
        QTest::newRow("server error") << "500"
                                      << "Error posting data";
        QTest::newRow("not JSON") << "text"
                                  << "Error posting data";
        QTest::newRow("no connection") << "closed"
                                       << "Error posting data";
    }

    void failuresShowTheMessage()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        test::FakeBackend &server = m_session.server();
        // A refusal is an HTTP 200 with success set to false, and its own message is shown. The
        // other three failures carry no such message and share one general text.
        if (failure == "refused")
            server.on("POST", kAuthenticated)
                .reply(200, {{"success", false}, {"message", message.toStdString()}});
        else if (failure == "500")
            server.on("POST", kAuthenticated).reply(500, {{"error", "boom"}});
        else if (failure == "text")
            server.on("POST", kAuthenticated).replyText(200, "<p>maintenance</p>");
        else
            server.close();
        QSignalSpy updated(m_state.get(), &ResetPasswordState::passwordUpdated);
        m_state->setPassword(kStrong);
        m_state->setConfirmation(kStrong);
        QVERIFY(m_state->submit());
        // No success signal comes on a failure, so the end of loading is what the test waits for.
        QTRY_VERIFY(!m_state->loading());
        QCOMPARE(m_state->errorText(), message);
        QVERIFY(m_state->hasError());
        QCOMPARE(updated.count(), 0);
        QCOMPARE(m_state->password(), kStrong);
        QCOMPARE(m_state->confirmation(), kStrong);
        const Toast toast = presenter()->toast();
        QCOMPARE(toast.message, message);
        // The theme's error colour is adjusted until the toast's own text colour reads on it.
        QCOMPARE(toast.background,
            Contrast::readable(ThemeController::instance()->current().colorScheme.error, toast.foreground));
        // A new submit clears the box while it runs.
        if (failure == "closed") {
            // A closed server takes no more requests, so this case needs a new session, signed in
            // again, before the second submit.
            m_session.reset();
            m_session.signIn();
        }
        // The request gets no answer, so no second failure can fill the box again; cleanup() then
        // destroys the state with the request still open.
        m_session.server().on("POST", kAuthenticated).hang();
        QVERIFY(m_state->submit());
        QVERIFY(!m_state->hasError());
    }

    void visibilityToggles()
    {
        // Each field has its own flag, both hidden at the start. The icon shows the present state:
        // eye-off while hidden, eye while visible.
        QVERIFY(m_state->passwordHidden() && m_state->confirmationHidden());
        QCOMPARE(m_state->passwordToggleIcon(), QStringLiteral("eye-off"));
        m_state->togglePasswordHidden();
        QVERIFY(!m_state->passwordHidden());
        QVERIFY(m_state->confirmationHidden());
        QCOMPARE(m_state->passwordToggleIcon(), QStringLiteral("eye"));
        m_state->toggleConfirmationHidden();
        QCOMPARE(m_state->confirmationToggleIcon(), QStringLiteral("eye"));
        // The hint names the rule's minimum.
        QVERIFY(ResetPasswordState::hint().contains(QStringLiteral("at least 8 characters")));
    }

private:
    // The presenter is looked up by window, and each case has a new window, so the toast read here
    // belongs to the running case.
    WidgetPresenterState *presenter() { return WidgetPresenterState::forWindow(m_view.get()); }

    // Lives as long as the test object, while init() and cleanup() make and drop the window and
    // the state for each case.
    test::LoopbackSession m_session;
    std::unique_ptr<test::ViewWindow> m_view;
    std::unique_ptr<ResetPasswordState> m_state;
};

QTEST_MAIN(ResetPasswordTest)
#include "test_resetpassword.moc"
