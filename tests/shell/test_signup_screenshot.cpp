// Pictures of the sign-up page and of the verification page (two cards, and one of them locked),
// wide and narrow, in both themes.
#include "backend/loginresponse.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "loopbacksession.h"
#include "viewtest.h"

#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// Builds one entry of the pending-verifications answer. The locked argument sets attemptExceeded
// alone and leaves the counts as passed, so a caller that wants a consistent locked card hands in
// 0 attempts itself, as is done for 7002.
Json verification(qint64 id, bool email, qint64 attempts, qint64 resends, bool locked)
{
    return {{"id", id},
        {"verificationMode", {{"label", email ? "Email" : "Mobile"}, {"value", email ? "EMAIL" : "MOBILE"}}},
        {"verificationType", {{"label", "Sign Up"}, {"value", "SIGNUP"}}}, {"editable", false},
        {"attemptExceeded", locked}, {"nextAttempt", nullptr}, {"remainingAttempt", attempts},
        {"remainingResendAttempt", resends}};
}

} // namespace

class SignupScreenshotTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        LoginResponseFields record;
        record.id = QStringLiteral("usr_meera");
        record.name = QStringLiteral("Meera Iyer");
        record.status = QStringLiteral("PENDING_VERIFICATION");
        m_session.storeRecord(LoginResponse(record));
        // One route serves the whole run: the answer is built at each request and reads m_locked
        // then, so a row can change the second card without registering the route again.
        m_session.server()
            .on("GET", "/user/auth/v1/pending-verifications")
            .replyWith([this](const test::RecordedRequest &, test::FakeRoute &out) {
                out.reply(200,
                    Json::array({verification(7001, true, 5, 3, false),
                        m_locked ? verification(7002, false, 0, 1, true)
                                 : verification(7002, false, 2, 1, false)}));
            });
    }

    void pages_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("theme");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("file");
        // Two themes by two widths by three pages make twelve rows, each with its own file name;
        // the locked page at width 420 in theme 1 goes to verification_locked_narrow_dark.png.
        for (int theme : {0, 1}) {
            const QString name = theme ? QStringLiteral("dark") : QStringLiteral("light");
            for (const auto &[width, form] : {std::pair{1280, "wide"}, std::pair{420, "narrow"}}) {
                const QString f = QString::fromLatin1(form);
                QTest::newRow(qPrintable("signup " + f + " " + name))
                    << "/signup" << QSize(width, 900) << theme << false
                    << "signup_" + f + "_" + name + ".png";
                QTest::newRow(qPrintable("verification " + f + " " + name))
                    << "/auth/verification" << QSize(width, 1100) << theme << false
                    << "verification_" + f + "_" + name + ".png";
                QTest::newRow(qPrintable("verification locked " + f + " " + name))
                    << "/auth/verification" << QSize(width, 1100) << theme << true
                    << "verification_locked_" + f + "_" + name + ".png";
            }
        }
    }

    void pages()
    {
        QFETCH(QString, location);
        QFETCH(QSize, size);
        QFETCH(int, theme);
        QFETCH(bool, locked);
        QFETCH(QString, file);
        // Set before the page opens, because the route reads the flag when the page asks for its
        // cards.
        m_locked = locked;
        ThemeController::instance()->setChoice(theme);
        Router::instance()->go(QStringLiteral("/nowhere")); // a fresh page for every picture
        test::ViewWindow view(size);
        QCOMPARE(view.loadRoot(), QString());
        Router::instance()->go(location);
        QVERIFY(view.showExposed());
        // The cards come with the server's answer, so the picture has to wait for them; 7002 is
        // the last entry of the list. The sign-up rows have no cards to wait for.
        if (location == QLatin1String("/auth/verification"))
            QVERIFY(test::waitForItem(view.rootObject(), "verificationCard:7002"));
        // The check is that a picture came out; it is not compared with an earlier one here.
        QVERIFY(!test::saveScreenshotAtRest(view, file).isNull());
    }

private:
    test::LoopbackSession m_session;
    // Written by pages() and read by the route's handler, which captures this object.
    bool m_locked = false;
};

QTEST_MAIN(SignupScreenshotTest)
#include "test_signup_screenshot.moc"
