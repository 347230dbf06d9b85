// The password-recovery page's state against the loopback backend: the channels, the entry field of
// each channel with its local check, the code request with its failures, and the way on to the
// reset page of the account the server names.
#include "shell/recovery/forgotpasswordscreenstate.h"
#include "shell/routing/router.h"

#include "loopbacksession.h"

#include <QSignalSpy>
#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

const QString kModes = QStringLiteral("/user/auth/v1/verification-modes");
const QString kValidate = QStringLiteral("/user/auth/v1/validate-principle");
// The order matters to the tests: rows are checked by index, with MOBILE second and WHATSAPP
// third.
const Json kChannels = Json::array({{{"label", "Email"}, {"value", "EMAIL"}},
    {{"label", "Mobile"}, {"value", "MOBILE"}}, {{"label", "WhatsApp"}, {"value", "WHATSAPP"}}});

// Each message becomes one "kind: text" string, such as "error: Error posting data", so a
// comparison checks kind and wording together. The signal carries the text as its first argument
// and the kind as its second.
QStringList toasts(const QSignalSpy &spy)
{
    QStringList out;
    for (const QList<QVariant> &args : spy)
        out << ViewState::typeName(args.at(1).value<ViewState::MessageKind>()) + ": " + args.at(0).toString();
    return out;
}

} // namespace

// Each test sets the loopback server's answer first, then makes a fresh screen state and drives it
// as the page would: selectMode(), setEntry(), submit(). Answers arrive through the event loop, so
// results are awaited with QTRY macros, while the local checks are read straight after the call.
class ForgotPasswordTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_session.reset();
        // The router is shared by all tests, and an accepted request moves it to the reset page.
        // Going back here gives each test the same start, which failedRequestsKeepTheEntry()
        // relies on when it checks that the location has not moved.
        Router::instance()->go(QStringLiteral("/auth/forgot-password"));
    }

    void channelsComeInTheServersOrder()
    {
        m_session.server().on("GET", kModes).reply(200, kChannels);
        ForgotPasswordScreenState state;
        // True before anything has been fetched, so the page can show that it is loading from its
        // first moment and not an empty list.
        QVERIFY(state.optionsLoading());
        state.fetchVerificationOptions();
        QTRY_VERIFY(!state.optionsLoading());
        const QList<RecoveryChannelRow> rows = state.channels();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].label, QStringLiteral("Email"));
        QCOMPARE(rows[2].value, QStringLiteral("WHATSAPP"));
        // The e-mail channel has a colour of its own; the two phone channels share one.
        QVERIFY(rows[0].color != rows[1].color);
        QCOMPARE(rows[1].color, rows[2].color);
        QVERIFY(!state.canSubmit()); // no channel yet
        state.selectMode(QStringLiteral("MOBILE"));
        QVERIFY(state.channels()[1].selected);
        QVERIFY(!state.channels()[0].selected);
        // Picking a channel is enough to enable the button, even with an empty entry. The entry
        // itself is checked in submit().
        QVERIFY(state.canSubmit());
    }

    void channelsThatCannotLoad_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("server error") << "500";
        QTest::newRow("not JSON") << "text";
        QTest::newRow("refused") << "refused";
    }
    void channelsThatCannotLoad()
    {
        QFETCH(QString, failure);
        // Three ways to fail: an error status, a body that is not JSON, and a well-formed answer
        // with status 200 whose success flag is false.
        if (failure == "500")
            m_session.server().on("GET", kModes).reply(500, {{"error", "boom"}});
        else if (failure == "text")
            m_session.server().on("GET", kModes).replyText(200, "<p>maintenance</p>");
        else
            m_session.server().on("GET", kModes).reply(200, {{"success", false}, {"message", "No"}});
        ForgotPasswordScreenState state;
        QSignalSpy toast(&state, &ForgotPasswordScreenState::messageShown);
        state.fetchVerificationOptions();
        QTRY_VERIFY(!state.optionsLoading());
        // All three give the same line; the "No" that the server sent with its refusal is not
        // shown.
        QCOMPARE(toasts(toast), QStringList{"error: Failed to load verification options"});
        QVERIFY(state.channels().isEmpty());
        QVERIFY(!state.canSubmit());
    }

    // Each channel's field; picking a channel empties the entry and clears the error.
    void entryFieldFollowsTheChannel()
    {
        ForgotPasswordScreenState state;
        state.selectMode(QStringLiteral("EMAIL"));
        QCOMPARE(state.entryField().label, QStringLiteral("Email Address"));
        QCOMPARE(state.entryField().keyboardType, QStringLiteral("emailAddress"));
        state.setEntry(QStringLiteral("not an address"));
        // A refused entry makes submit() return false at once and sets the error text, so there is
        // nothing to wait for.
        QVERIFY(!state.submit());
        QCOMPARE(state.errorText(), QStringLiteral("Please enter a valid email address."));
        state.selectMode(QStringLiteral("MOBILE"));
        // Both the entry and its error belong to the channel left behind: an address must not
        // remain in a field for a mobile number.
        QCOMPARE(state.entry(), QString());
        QCOMPARE(state.errorText(), QString());
        QCOMPARE(state.entryField().label, QStringLiteral("Mobile Number"));
        QCOMPARE(state.entryField().helperText, QStringLiteral("Enter 10-digit mobile number"));
        QCOMPARE(state.entryField().keyboardType, QStringLiteral("phone"));
        // Letters cannot be typed into a mobile number.
        state.setEntry(QStringLiteral("98a76 5x"));
        // The two letters and the space are dropped and the digits keep their order: "98a76 5x"
        // becomes "98765".
        QCOMPARE(state.entry(), QStringLiteral("98765"));
        state.selectMode(QStringLiteral("WHATSAPP"));
        QCOMPARE(state.entryField().label, QStringLiteral("Mobile Number"));
        QCOMPARE(state.entryField().helperText, QStringLiteral("Enter your registered email"));
        QCOMPARE(state.entryField().icon, QStringLiteral("phone"));
        // The digit filter belongs to the MOBILE channel alone; here the letters stay.
        state.setEntry(QStringLiteral("abc"));
        QCOMPARE(state.entry(), QStringLiteral("abc"));
    }

    // The local checks: what is refused with which line, and what goes to the server as sent.
    void entryIsCheckedBeforeSending_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("sent");
        // The spaces around the address are cut before it is checked and sent. Dots and a hyphen
        // are accepted, and so is the two-letter last part "in".
        QTest::newRow("e-mail") << "EMAIL"
                                << "  ann.rao@lab-one.co.in " << QString() << "ann.rao@lab-one.co.in";
        // The last part, "health", has six letters and is refused, even though the address is
        // otherwise well formed.
        QTest::newRow("last part too long") << "EMAIL"
                                            << "ann@lab.health"
                                            << "Please enter a valid email address." << QString();
        QTest::newRow("no dot") << "EMAIL"
                                << "ann@lab"
                                << "Please enter a valid email address." << QString();
        QTest::newRow("mobile") << "MOBILE"
                                << "9800000001" << QString() << "9800000001";
        // Ten digits are not enough: the first digit counts as well, and a 5 is refused where the
        // 9 of the row above passes.
        QTest::newRow("mobile beginning with 5")
            << "MOBILE"
            << "5800000001"
            << "Please enter a valid 10-digit mobile number." << QString();
        QTest::newRow("nine digits") << "MOBILE"
                                     << "980000000"
                                     << "Please enter a valid 10-digit mobile number." << QString();
        // No format is checked for this channel. Only the outer spaces go; the one between the
        // words is sent as typed.
        QTest::newRow("another channel unchecked") << "WHATSAPP"
                                                   << "  any thing  " << QString() << "any thing";
    }
    void entryIsCheckedBeforeSending()
    {
        QFETCH(QString, mode);
        QFETCH(QString, entry);
        QFETCH(QString, error);
        QFETCH(QString, sent);
        // The request is left without an answer, so that busy() and canSubmit() can be checked
        // while it is still under way.
        m_session.server().on("POST", kValidate).hang();
        ForgotPasswordScreenState state;
        state.selectMode(mode);
        state.setEntry(entry);
        // submit() returns whether the entry passed the local check, not whether the server
        // accepted it.
        QCOMPARE(state.submit(), error.isEmpty());
        QCOMPARE(state.errorText(), error);
        if (error.isEmpty()) {
            QVERIFY(state.busy());
            QVERIFY(!state.canSubmit());
            QTRY_COMPARE(m_session.server().requests().size(), 1);
            const Json expected
                = {{"principle", sent.toStdString()}, {"verificationMode", mode.toStdString()},
                    {"verificationType", "PASSWORD_RESET"}, {"scope", "PROVIDER"}};
            // Json is the ordered kind, so comparing the dumped text fixes the order of the keys
            // as well as their values.
            QCOMPARE(m_session.server().lastRequest().json().dump(), expected.dump());
        } else {
            QVERIFY(!state.busy());
            // A request sent by mistake would reach the server only through the event loop.
            // Without this wait, the list would be empty in any case and the check would prove
            // nothing.
            QTest::qWait(50);
            QVERIFY(m_session.server().requests().isEmpty());
        }
    }

    void failedRequestsKeepTheEntry_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        // Only a proper refusal shows the server's own text. An error status, a body that is not
        // JSON and an answer without a success flag share one general line, and a success whose
        // data is null has a line of its own, since without a user id there is no reset page to go
        // to.
        QTest::newRow("refused") << "refused"
                                 << "error: No account is registered with these details";
        QTest::newRow("server error") << "500"
                                      << "error: Error posting data";
        QTest::newRow("not JSON") << "text"
                                  << "error: Error posting data";
        QTest::newRow("no success flag") << "bare"
                                         << "error: Error posting data";
        QTest::newRow("no user id") << "nodata"
                                    << "error: The server did not name the account";
    }
    void failedRequestsKeepTheEntry()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        test::FakeBackend &server = m_session.server();
        if (failure == "refused")
            server.on("POST", kValidate)
                .reply(200, {{"success", false}, {"message", "No account is registered with these details"}});
        else if (failure == "500")
            server.on("POST", kValidate).reply(500, {{"error", "boom"}});
        else if (failure == "text")
            server.on("POST", kValidate).replyText(200, "<p>maintenance</p>");
        else if (failure == "bare")
            server.on("POST", kValidate).reply(200, {{"message", "odd"}, {"data", "usr_1"}});
        else
            server.on("POST", kValidate)
                .reply(200, {{"success", true}, {"message", "OK"}, {"data", nullptr}});
        ForgotPasswordScreenState state;
        QSignalSpy toast(&state, &ForgotPasswordScreenState::messageShown);
        state.selectMode(QStringLiteral("EMAIL"));
        state.setEntry(QStringLiteral("ann@lab.test"));
        QVERIFY(state.submit());
        QTRY_VERIFY(!state.busy());
        QCOMPARE(toast.size(), 1);
        // Only the beginning is compared, so the message may go on after it. On a mismatch, the
        // whole message is printed.
        QVERIFY2(toasts(toast).first().startsWith(message), qPrintable(toasts(toast).first()));
        // The user can correct the entry and send it again: neither the field nor the page changes
        // after a failure.
        QCOMPARE(state.entry(), QStringLiteral("ann@lab.test"));
        QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/auth/forgot-password"));
    }

    // The server's user id goes into the reset location as one segment.
    void acceptedRequestLeadsToTheResetPage()
    {
        m_session.server()
            .on("POST", kValidate)
            .reply(200, {{"success", true}, {"message", "Sent"}, {"data", "usr/7?x"}});
        ForgotPasswordScreenState state;
        QSignalSpy toast(&state, &ForgotPasswordScreenState::messageShown);
        state.selectMode(QStringLiteral("MOBILE"));
        state.setEntry(QStringLiteral("9800000001"));
        QVERIFY(state.submit());
        // The "/" in the id becomes %2F and the "?" becomes %3F. Left as they are, they would
        // split the id into two segments and cut off the rest as a query.
        QTRY_COMPARE(
            Router::instance()->currentLocation(), QStringLiteral("/auth/reset-password/usr%2F7%3Fx"));
        QCOMPARE(toasts(toast), QStringList{"success: Verification code sent successfully"});
        QVERIFY(!state.busy());
    }

private:
    test::LoopbackSession m_session;
};

QTEST_MAIN(ForgotPasswordTest)
#include "test_forgotpassword.moc"
