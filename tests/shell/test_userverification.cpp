// UserVerification's state against the loopback backend: the cards of the pending list, the code
// check, the resends with their countdown, reloads, and the account it works for.
#include "backend/localstorage.h"
#include "backend/loginresponse.h"
#include "shell/signin/userverificationstate.h"
#include "shell/signin/verificationcardmodel.h"
#include "shell/theme/themecontroller.h"

#include "awaittask.h"
#include "loopbacksession.h"
#include "secretscan.h"

#include <QSignalSpy>
#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// Calls the state object directly, without a window, and checks it through its getters, its
// signals, the card model and the requests the server recorded. The pending list is served from a
// queue: init() installs a route that takes one entry of m_lists per request, so a test queues
// lists in the order the state will ask for them. Most tests get a loaded state from startedWith()
// and then add routes for the code check or the resend. A request that finds the queue empty gets
// an empty list, which the state reports as verified.
const QString kPending = QStringLiteral("/user/auth/v1/pending-verifications");
const QString kVerify = QStringLiteral("/user/auth/v1/verify-security-code");
const QString kResend = QStringLiteral("/user/auth/v1/send-security-code");
// Must have six digits, since a shorter code is refused before anything is sent.
const QString kCode = QStringLiteral("482913");

// One entry of the pending list. The defaults give a usable card; verification(12, false, 2, 1) is
// a mobile card with two attempts and one resend left.
Json verification(qint64 id, bool email, qint64 attempts = 5, qint64 resends = 3, bool locked = false)
{
    return {{"id", id},
        {"verificationMode", {{"label", email ? "Email" : "Mobile"}, {"value", email ? "EMAIL" : "MOBILE"}}},
        {"verificationType", {{"label", "Sign Up"}, {"value", "SIGNUP"}}}, {"editable", false},
        {"attemptExceeded", locked}, {"nextAttempt", nullptr}, {"remainingAttempt", attempts},
        {"remainingResendAttempt", resends}};
}

// The reply to a code check or a resend. With status 200 and success false it is a refusal by the
// server, which the state treats differently from a failed request.
Json envelope(bool success, const char *message)
{
    return {{"success", success}, {"message", message}, {"data", nullptr}};
}

// Flattens each signal to a line such as "error: Invalid code", so one comparison checks the kind,
// text, number and order of the messages.
QStringList toasts(const QSignalSpy &spy)
{
    QStringList out;
    for (const QList<QVariant> &args : spy)
        out << ViewState::typeName(args.at(1).value<ViewState::MessageKind>()) + ": " + args.at(0).toString();
    return out;
}

// Fills the boxes from the first one on, one character each. Boxes past the end of code keep what
// they had, so "12345" leaves an empty sixth box empty.
void type(UserVerificationState &state, qint64 id, const QString &code)
{
    for (int i = 0; i < code.size(); ++i)
        state.setDigit(id, i, code.mid(i, 1));
}

QVariant role(UserVerificationState &state, int row, VerificationCardModel::Role r)
{
    QAbstractListModel *cards = state.cards();
    return cards->data(cards->index(row), r);
}

} // namespace

class UserVerificationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::registerSecret(kCode); }

    // Runs before each test and each data row. Lists left over from an earlier test are dropped,
    // or they would be served as this one's first list. The route reads m_lists when a request
    // arrives, so a test can still queue lists after this.
    void init()
    {
        m_session.reset();
        m_lists.clear();
        server().on("GET", kPending).replyWith([this](const test::RecordedRequest &, test::FakeRoute &out) {
            out.reply(200, m_lists.isEmpty() ? Json::array() : m_lists.takeFirst());
        });
    }

    // The warning starts at 2, and the plural is used only above 1, so 0 reads "Only 0 attempt
    // remaining".
    void attemptsLine_data()
    {
        QTest::addColumn<int>("remaining");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("warning");
        QTest::newRow("5") << 5 << "5 attempts remaining" << false;
        QTest::newRow("3") << 3 << "3 attempts remaining" << false;
        QTest::newRow("2") << 2 << "Only 2 attempts remaining" << true;
        QTest::newRow("1") << 1 << "Only 1 attempt remaining" << true;
        QTest::newRow("0") << 0 << "Only 0 attempt remaining" << true;
    }

    void attemptsLine()
    {
        QFETCH(int, remaining);
        QFETCH(QString, text);
        QFETCH(bool, warning);
        QCOMPARE(UserVerificationState::attemptsText(remaining), text);
        QCOMPARE(UserVerificationState::attemptsWarning(remaining), warning);
        const QColor orange = QColor::fromRgba(0xFFFF9800);
        QCOMPARE(UserVerificationState::attemptsColor(remaining) == orange, warning);
        // rgb() leaves the alpha value out of the comparison, so only red, green and blue have to
        // match.
        QCOMPARE(
            UserVerificationState::attemptsColor(remaining).rgb() == UserVerificationState::primary().rgb(),
            !warning);
    }

    // The stored record names the account; the cards come in the server's order.
    void cardsOfTheStoredAccount()
    {
        // The space in the id shows that it is percent-encoded in the query, where it must arrive
        // as "usr%207".
        storeRecord("usr 7");
        m_lists << Json::array({verification(11, true), verification(12, false, 2, 1)});
        UserVerificationState state;
        state.setVerificationType("SIGNUP");
        // Loading is already true before start(), so no empty page can show before the first
        // request.
        QVERIFY(state.loading());
        state.start();
        QTRY_VERIFY(!state.loading());
        QCOMPARE(server().lastRequest().target(), kPending + "?userId=usr%207&verificationType=SIGNUP");
        QCOMPARE(state.userId(), std::optional<QString>("usr 7"));
        QCOMPARE(state.cards()->rowCount(), 2);
        QCOMPARE(role(state, 0, VerificationCardModel::TitleRole).toString(),
            QStringLiteral("Email Verification"));
        QCOMPARE(role(state, 0, VerificationCardModel::SubtitleRole).toString(),
            QStringLiteral("Enter the 6-digit code sent to your email"));
        QCOMPARE(role(state, 1, VerificationCardModel::TitleRole).toString(),
            QStringLiteral("Mobile Verification"));
        QCOMPARE(role(state, 1, VerificationCardModel::SubtitleRole).toString(),
            QStringLiteral("Enter the 6-digit code sent to your phone"));
        QCOMPARE(role(state, 0, VerificationCardModel::ResendTextRole).toString(),
            QStringLiteral("Resend Code (3 attempts left)"));
        QCOMPARE(role(state, 1, VerificationCardModel::ResendTextRole).toString(),
            QStringLiteral("Resend Code (1 attempt left)"));
        QCOMPARE(role(state, 1, VerificationCardModel::AttemptsTextRole).toString(),
            QStringLiteral("Only 2 attempts remaining"));
        QCOMPARE(role(state, 1, VerificationCardModel::AttemptsColorRole).value<QColor>(),
            QColor(0xFF, 0x98, 0x00));
        QCOMPARE(role(state, 0, VerificationCardModel::DigitsRole).toStringList(), QStringList(6, QString()));
        QVERIFY(!role(state, 0, VerificationCardModel::LockedRole).toBool());
    }

    // An id set before start() takes precedence, and the stored record is then not used for the
    // request.
    void givenAccountWinsOverTheStoredOne()
    {
        storeRecord("usr_stored");
        m_lists << Json::array({verification(11, true)});
        UserVerificationState state;
        state.setUserId("usr_given");
        state.setVerificationType("PASSWORD_RESET");
        state.start();
        QTRY_VERIFY(!state.loading());
        QCOMPARE(server().lastRequest().rawQuery,
            QStringLiteral("userId=usr_given&verificationType=PASSWORD_RESET"));
    }

    // No account can be named: an error line instead of cards, and nothing is asked.
    void noAccountSendsNothing()
    {
        // init() has reset the session and no record is stored here, so neither source can give an
        // id.
        UserVerificationState state;
        QSignalSpy verified(&state, &UserVerificationState::verified);
        state.setVerificationType("SIGNUP");
        state.start();
        QTRY_VERIFY(!state.loading());
        QVERIFY(!state.errorText().isEmpty());
        QCOMPARE(state.cards()->rowCount(), 0);
        // A request that must not happen cannot be awaited, so a stray one gets 50 ms to arrive
        // before the check.
        QTest::qWait(50);
        QVERIFY(server().requests().isEmpty());
        // Having no account must not be taken for an empty list, which would report the user as
        // verified.
        QCOMPARE(verified.count(), 0);
    }

    // Nothing is queued in m_lists, so the route answers with an empty array.
    void emptyFirstListReportsVerified()
    {
        storeRecord("usr_1");
        UserVerificationState state;
        QSignalSpy verified(&state, &UserVerificationState::verified);
        state.start();
        QTRY_COMPARE(verified.count(), 1);
        QVERIFY(state.loading()); // the caller reacts; the spinner stays meanwhile
    }

    void listThatCannotBeLoaded()
    {
        storeRecord("usr_1");
        // Takes the place of the route from init() for this test.
        server().on("GET", kPending).reply(500, envelope(false, "boom"));
        UserVerificationState state;
        QSignalSpy verified(&state, &UserVerificationState::verified);
        state.start();
        QTRY_VERIFY(!state.loading());
        QCOMPARE(state.cards()->rowCount(), 0);
        // A failed load leaves no cards either, but must not count as an empty list: verified
        // stays silent. Unlike the missing account, it sets no error text.
        QCOMPARE(verified.count(), 0);
        QVERIFY(state.errorText().isEmpty());
    }

    // One box holds one digit: a paste keeps its first character; anything else empties it.
    void digitBoxes()
    {
        UserVerificationState &state = startedWith(Json::array({verification(11, true)}));
        // setDigit() returns what the box holds afterwards, which can differ from the text passed
        // in.
        QCOMPARE(state.setDigit(11, 0, "123456"), QStringLiteral("1"));
        QCOMPARE(state.setDigit(11, 1, "x"), QString());
        // QChar::isDigit() accepts this character too, so the state has to test for 0 to 9 itself.
        QCOMPARE(state.setDigit(11, 1, "٣"), QString()); // a digit of another script
        // Boxes are numbered 0 to 5, so 6 is past the last one and nothing is stored.
        QCOMPARE(state.setDigit(11, 6, "1"), QString());
        type(state, 11, kCode);
        QCOMPARE(state.getOtp(11), kCode);
        state.clearOtpFields(11);
        QCOMPARE(state.getOtp(11), QString());
    }

    // The columns hold the box that gets the focus, with -1 for no move. An edit goes forward
    // after a digit and back after emptying, while Enter goes forward whatever the text. Emptying
    // box 1 thus leads to 0, but Enter there leads to 2.
    void focusMoves_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("edited");
        QTest::addColumn<int>("entered");
        QTest::newRow("first box, a digit") << 0 << "4" << 1 << 1;
        QTest::newRow("fifth box, a digit") << 4 << "4" << 5 << 5;
        QTest::newRow("sixth box keeps the focus") << 5 << "4" << -1 << -1;
        QTest::newRow("first box emptied") << 0 << "" << -1 << 1;
        QTest::newRow("second box emptied") << 1 << "" << 0 << 2;
        QTest::newRow("sixth box emptied") << 5 << "" << 4 << -1;
    }

    void focusMoves()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        QTEST(UserVerificationState::focusAfterEdit(index, text), "edited");
        QTEST(UserVerificationState::focusAfterEnter(index), "entered");
    }

    void shortCodeSendsNothing()
    {
        UserVerificationState &state = startedWith(Json::array({verification(11, true)}));
        QSignalSpy toasted(&state, &UserVerificationState::messageShown);
        type(state, 11, "12345");
        // Drops the list request made by startedWith(), so that an empty record below means
        // nothing was sent since.
        server().clearRequests();
        state.submitVerification(11);
        QCOMPARE(toasts(toasted), QStringList{"error: Please enter a valid 6-digit code"});
        QTest::qWait(50);
        QVERIFY(server().requests().isEmpty());
        QVERIFY(!state.verifying(11));
    }

    // A refused or failed check: the toast, the boxes emptied, one attempt fewer on screen.
    void refusedCode_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::newRow("refused") << 200 << "error: Invalid code";
        QTest::newRow("request failed") << 500 << "error: Error posting data";
    }

    void refusedCode()
    {
        QFETCH(int, status);
        QFETCH(QString, toast);
        // Three attempts are chosen because losing one crosses into the warning text. The second
        // card is there to show that its own count is left alone.
        UserVerificationState &state
            = startedWith(Json::array({verification(11, true, 3), verification(12, false)}), "usr_9");
        server().on("POST", kVerify).reply(status, envelope(false, "Invalid code"));
        QSignalSpy toasted(&state, &UserVerificationState::messageShown);
        type(state, 11, kCode);
        state.submitVerification(11);
        // Checked before any events are processed, so the flag must be set by submitVerification()
        // itself and not by the reply.
        QVERIFY(state.verifying(11));
        QVERIFY(role(state, 0, VerificationCardModel::VerifyingRole).toBool());
        // This second call must be ignored while the first is under way; the count of checks at
        // the end proves it.
        state.submitVerification(11); // the button is disabled meanwhile
        QTRY_VERIFY(!state.verifying(11));
        QCOMPARE(toasts(toasted), QStringList{toast});
        QCOMPARE(state.getOtp(11), QString());
        // The state lowers the count itself, from 3 to 2. It did not reload: the queue is empty,
        // so a reload would have removed both cards.
        QCOMPARE(state.verification(11).value()->remainingAttempt, qint64(2));
        QCOMPARE(state.verification(12).value()->remainingAttempt, qint64(5));
        QCOMPARE(role(state, 0, VerificationCardModel::AttemptsTextRole).toString(),
            QStringLiteral("Only 2 attempts remaining"));
        // The record also holds the list request from the start, so only the requests to kVerify
        // are counted.
        int checks = 0;
        for (const test::RecordedRequest &r : server().requests()) {
            if (r.path != kVerify)
                continue;
            ++checks;
            QVERIFY(!r.hasHeader("Authorization"));
            // The request carries the value of the mode and type, such as "EMAIL", and not the
            // label "Email".
            QCOMPARE(r.json(),
                (Json{{"code", kCode.toStdString()}, {"userId", "usr_9"}, {"verificationMode", "EMAIL"},
                    {"verificationType", "SIGNUP"}, {"scope", "PROVIDER"}}));
        }
        QCOMPARE(checks, 1);
    }

    // An accepted code reloads the list: every card comes back new, its countdown stopped.
    void acceptedCodeReloadsEveryCard()
    {
        UserVerificationState &state
            = startedWith(Json::array({verification(11, true), verification(12, false)}));
        server().on("POST", kResend).reply(200, envelope(true, "Code sent"));
        server().on("POST", kVerify).reply(200, envelope(true, "Email verified"));
        // Card 12 gets a running countdown and one typed digit, so that the checks after the
        // reload can show both are gone.
        state.resendCode(12);
        QTRY_COMPARE(state.countdown(12), 30);
        type(state, 12, "1");
        // Queued before the code is submitted, because the accepted check asks for the list again
        // at once.
        m_lists << Json::array({verification(12, false, 5, 2)});
        QSignalSpy toasted(&state, &UserVerificationState::messageShown);
        type(state, 11, kCode);
        state.submitVerification(11);
        QTRY_COMPARE(state.cards()->rowCount(), 1);
        QCOMPARE(toasts(toasted), QStringList{"success: Email verified"});
        QVERIFY(!state.verification(11));
        // Card 12 is in both lists, yet keeps neither its countdown nor its digit: a reload
        // replaces cards and does not merge them.
        QCOMPARE(state.countdown(12), 0);
        QVERIFY(!state.timerRunning(12));
        QCOMPARE(state.getOtp(12), QString());
        QCOMPARE(state.resendText(12), QStringLiteral("Resend Code (2 attempts left)"));
        QVERIFY(!state.verifying(11));
    }

    // With no further list queued, the reload after the accepted code gets an empty array, and
    // that is what raises verified.
    void lastCodeReportsVerified()
    {
        UserVerificationState &state = startedWith(Json::array({verification(11, true)}));
        server().on("POST", kVerify).reply(200, envelope(true, "Verified"));
        QSignalSpy verified(&state, &UserVerificationState::verified);
        type(state, 11, kCode);
        state.submitVerification(11);
        QTRY_COMPARE(verified.count(), 1);
    }

    // A resend is counted at once; accepted, it starts the countdown from 30, tick by tick.
    void resendAndCountdown()
    {
        UserVerificationState &state = startedWith(Json::array({verification(11, true, 5, 1)}), "usr_3");
        server().on("POST", kResend).reply(200, envelope(true, "A new code was sent"));
        QSignalSpy toasted(&state, &UserVerificationState::messageShown);
        state.resendCode(11);
        // No events have run since the call, so the count went from 1 to 0 before any reply. At 0
        // the card no longer shows its resend button.
        QCOMPARE(state.verification(11).value()->remainingResendAttempt, qint64(0));
        QVERIFY(!role(state, 0, VerificationCardModel::ShowResendRole).toBool());
        QVERIFY(state.resending(11));
        QVERIFY(!state.resendEnabled(11));
        QTRY_VERIFY(!state.resending(11));
        QCOMPARE(toasts(toasted), QStringList{"success: A new code was sent"});
        QCOMPARE(server().lastRequest().json(),
            (Json{{"userId", "usr_3"}, {"verificationMode", "EMAIL"}, {"verificationType", "SIGNUP"},
                {"scope", "PROVIDER"}}));
        QVERIFY(!server().lastRequest().hasHeader("Authorization"));
        QVERIFY(state.timerRunning(11));
        // Ticks are made by hand, so the test need not wait 30 seconds. The loop processes no
        // events, so nothing else moves the count. It reads "30s" first and "1s" last, and the
        // thirtieth tick brings the count to 0.
        for (int seconds = 30; seconds >= 1; --seconds) {
            QCOMPARE(state.resendText(11), QStringLiteral("Resend Code in %1s").arg(seconds));
            QCOMPARE(state.resendColor(11) == UserVerificationState::primary(), false);
            state.countdownTick(11);
        }
        QCOMPARE(state.countdown(11), 0);
        QVERIFY(state.timerRunning(11)); // stops on the tick after 0
        // This tick stops the timer and must not take the count below 0.
        state.countdownTick(11);
        QVERIFY(!state.timerRunning(11));
        QCOMPARE(state.countdown(11), 0);
        QCOMPARE(state.resendColor(11), UserVerificationState::primary());
    }

    void resendTextsByCount()
    {
        UserVerificationState &state = startedWith(Json::array({verification(11, true, 5, 2)}));
        server().on("POST", kResend).reply(200, envelope(true, "sent"));
        QCOMPARE(state.resendText(11), QStringLiteral("Resend Code (2 attempts left)"));
        state.resendCode(11);
        QTRY_VERIFY(state.timerRunning(11));
        // If this call were accepted, the count would fall from 1 to 0.
        state.resendCode(11); // counting down: disabled
        QCOMPARE(state.verification(11).value()->remainingResendAttempt, qint64(1));
        // Thirty ticks bring the countdown from 30 to 0. The button is usable again from there,
        // although the timer itself stops one tick later.
        for (int i = 0; i < 30; ++i)
            state.countdownTick(11);
        QCOMPARE(state.resendText(11), QStringLiteral("Resend Code (1 attempt left)"));
        QVERIFY(state.resendEnabled(11));
    }

    // A refused or failed resend gives the count back and starts no countdown.
    void failedResend_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::newRow("refused") << 200 << "error: No resends left";
        QTest::newRow("request failed") << 502 << "error: Error posting data";
    }

    void failedResend()
    {
        QFETCH(int, status);
        QFETCH(QString, toast);
        // With a single resend the count goes 1, 0 and back to 1, so the button must disappear and
        // then return.
        UserVerificationState &state = startedWith(Json::array({verification(11, true, 5, 1)}));
        server().on("POST", kResend).reply(status, envelope(false, "No resends left"));
        QSignalSpy toasted(&state, &UserVerificationState::messageShown);
        state.resendCode(11);
        QCOMPARE(state.verification(11).value()->remainingResendAttempt, qint64(0));
        QTRY_VERIFY(!state.resending(11));
        QCOMPARE(toasts(toasted), QStringList{toast});
        QCOMPARE(state.verification(11).value()->remainingResendAttempt, qint64(1));
        QVERIFY(role(state, 0, VerificationCardModel::ShowResendRole).toBool());
        QCOMPARE(state.countdown(11), 0);
        QVERIFY(!state.timerRunning(11));
    }

    void lockedCardCannotBeUsed()
    {
        // The code typed below is complete, so it is the lock and not the length check that must
        // stop the request.
        UserVerificationState &state = startedWith(Json::array({verification(11, true, 0, 2, true)}));
        QVERIFY(role(state, 0, VerificationCardModel::LockedRole).toBool());
        type(state, 11, kCode);
        server().clearRequests();
        state.submitVerification(11);
        QTest::qWait(50);
        QVERIFY(server().requests().isEmpty());
    }

    // The card colours follow the theme's colour scheme.
    void coloursFollowTheTheme()
    {
        ThemeController *theme = ThemeController::instance();
        UserVerificationState state;
        QSignalSpy changed(&state, &UserVerificationState::themeChanged);
        // Two different choices are set, so colours read once and then kept would not follow a
        // change of scheme.
        for (int choice : {1, 0}) {
            theme->setTheme(choice);
            QCOMPARE(state.primary(), theme->current().colorScheme.primary);
            QCOMPARE(state.error(), theme->current().colorScheme.error);
            QCOMPARE(state.surface(), theme->current().colorScheme.surface);
        }
        // One signal is needed for each of the two switches; more are allowed, since a switch may
        // announce itself more than once.
        QVERIFY(changed.count() >= 2);
    }

private:
    test::FakeBackend &server() { return m_session.server(); }

    // Stores a session record with just an id and a status. A state without an id of its own takes
    // the account from it.
    void storeRecord(const QString &id)
    {
        LoginResponseFields record;
        record.id = id;
        record.status = QStringLiteral("PENDING_VERIFICATION");
        m_session.storeRecord(LoginResponse(record));
    }

    // A state for "SIGNUP" whose first list is `list`.
    UserVerificationState &startedWith(const Json &list, const QString &userId = QStringLiteral("usr_1"))
    {
        // Must be queued before start(), which sends the first request. The list must not be
        // empty, because loading then stays true and the wait below fails.
        m_lists << list;
        m_state = std::make_unique<UserVerificationState>();
        m_state->setUserId(userId);
        m_state->setVerificationType("SIGNUP");
        m_state->start();
        // On failure QTRY_VERIFY uses a plain return, which a function returning a reference does
        // not allow, so it sits in a lambda without a result. That return leaves only the lambda:
        // the failure is recorded, but the calling test goes on.
        [&] {
            QTRY_VERIFY(!m_state->loading());
        }();
        return *m_state;
    }

    // Two seconds is below the five that the QTRY macros wait by default, so a request without an
    // answer fails while the test is still waiting.
    test::LoopbackSession m_session{test::LoopbackOptions{.timeouts = std::chrono::seconds(2)}};
    // The replies still to come for the pending list, first in, first out.
    QList<Json> m_lists;
    // Owns the state behind the reference that startedWith() returns. The next call replaces it,
    // so a reference from an earlier call must not be used after that.
    std::unique_ptr<UserVerificationState> m_state;
};

QTEST_MAIN(UserVerificationTest)
#include "test_userverification.moc"
