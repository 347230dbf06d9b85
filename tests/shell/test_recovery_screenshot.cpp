// Pictures of password recovery: the channel page with a mobile number, and with a refused e-mail
// address; the reset page's code step and its new-password step; wide and narrow, in both themes.
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "loopbacksession.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// The one pending verification the fake server offers. Its id is part of the object names looked
// up below, such as verificationCard:7101 and digit:7101:0, so changing it means changing those
// too.
const Json kReset = {{"id", 7101}, {"verificationMode", {{"label", "Email"}, {"value", "EMAIL"}}},
    {"verificationType", {{"label", "Password Reset"}, {"value", "PASSWORD_RESET"}}}, {"editable", false},
    {"attemptExceeded", false}, {"nextAttempt", nullptr}, {"remainingAttempt", 5},
    {"remainingResendAttempt", 3}};

} // namespace

// Each row opens a new window against canned server replies, walks to one step and saves a
// picture. The server handlers and the rows share m_pending, which decides whether the server
// reports a verification as waiting.
class RecoveryScreenshotTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::FakeBackend &server = m_session.server();
        server.on("GET", "/user/auth/v1/verification-modes")
            .reply(200,
                Json::array(
                    {{{"label", "Email"}, {"value", "EMAIL"}}, {{"label", "Mobile"}, {"value", "MOBILE"}}}));
        // The reply is built for each request rather than at registration, so it follows m_pending
        // as that changes within a row.
        server.on("GET", "/user/auth/v1/pending-verifications")
            .replyWith([this](const test::RecordedRequest &, test::FakeRoute &out) {
                out.reply(200, m_pending ? Json::array({kReset}) : Json::array());
            });
        // The handler does not look at the request, so whatever code is typed is accepted; from
        // then on the pending list is empty.
        server.on("POST", "/user/auth/v1/verify-security-code")
            .replyWith([this](const test::RecordedRequest &, test::FakeRoute &out) {
                m_pending = false;
                out.reply(200, {{"success", true}, {"message", "Verified successfully"}, {"data", nullptr}});
            });
    }

    void pages_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("theme");
        // Two themes, two widths and four steps make 16 rows, tagged by step, form and theme, as
        // in forgot_error_wide_dark.
        for (int theme : {0, 1}) {
            const QString name = theme ? QStringLiteral("dark") : QStringLiteral("light");
            for (const auto &[width, form] : {std::pair{1280, "wide"}, std::pair{420, "narrow"}}) {
                const QString suffix = QString::fromLatin1(form) + "_" + name;
                for (const char *step : {"forgot", "forgot_error", "reset_code", "reset_password"})
                    QTest::newRow(qPrintable(QString::fromLatin1(step) + "_" + suffix))
                        << QString::fromLatin1(step) << QSize(width, 900) << theme;
            }
        }
    }

    void pages()
    {
        QFETCH(QString, step);
        QFETCH(QSize, size);
        QFETCH(int, theme);
        // A reset_password row leaves this false and the test object outlives the row, so it is
        // set back before a page loads.
        m_pending = true;
        ThemeController::instance()->setChoice(theme);
        Router::instance()->go(QStringLiteral("/nowhere")); // a fresh page for every picture
        test::ViewWindow view(size);
        QCOMPARE(view.loadRoot(), QString());
        QVERIFY(view.showExposed());
        QVERIFY(view.activate());
        QQuickItem *root = view.rootObject();
        if (step.startsWith(QLatin1String("forgot"))) {
            Router::instance()->go(QStringLiteral("/auth/forgot-password"));
            // The error row enters an e-mail address and presses sendCode; the other row types a
            // mobile number and is pictured unsent.
            const bool email = step == QLatin1String("forgot_error");
            QQuickItem *channel = test::waitForItem(root, email ? "channel_EMAIL" : "channel_MOBILE");
            QVERIFY(channel);
            test::clickItem(view, channel);
            QQuickItem *entry = test::waitForItem(root, "entryInput");
            QVERIFY(entry);
            QVERIFY(test::typeInto(view, entry, email ? "meera@lab" : "9800000001"));
            if (email)
                test::clickItem(view, test::visibleItem(root, "sendCode"));
        } else {
            Router::instance()->go(QStringLiteral("/auth/reset-password/usr_meera"));
            QVERIFY(test::waitForItem(root, "verificationCard:7101"));
            if (step == QLatin1String("reset_password")) {
                // Key clicks go to the item that has focus, so typing waits until the first box
                // has it.
                QTRY_VERIFY(test::visibleItem(root, "digit:7101:0")->hasActiveFocus());
                for (const char c : QByteArray("246810"))
                    QTest::keyClick(&view, c);
                test::clickItem(view, test::visibleItem(root, "verifyCode:7101"));
                QVERIFY(test::waitForItem(root, "resetPassword"));
            }
        }
        // Step names can contain underscores, so the suffix is counted from the end: for the tag
        // reset_code_narrow_light, section('_', -2) gives narrow_light, and the picture is named
        // recovery_reset_code_narrow_light.png.
        QVERIFY(!test::saveScreenshotAtRest(
            view, "recovery_" + step + "_" + QString(QTest::currentDataTag()).section('_', -2) + ".png")
                     .isNull());
    }

private:
    test::LoopbackSession m_session;
    bool m_pending = true;
};

QTEST_MAIN(RecoveryScreenshotTest)
#include "test_recovery_screenshot.moc"
