// The account's way through the shell against the development backend, in the real window: sign
// in (the lab's orders), back twice to the labs (a pop, then the back route), change the password
// from the profile menu (signed out), sign in with the new one; sign out from the menu and the
// drawer, where "Cancel" does nothing and "Logout" reaches "/login" without a session (and no
// request leaves without its token after it), also with the backend down.
#include "backend/accessproviders.h"
#include "backend/apiservice.h"
#include "backend/environment.h"
#include "backend/localstorage.h"
#include "backend/providercontainer.h"
#include "backend/securestore.h"
#include "shell/feedback/widgetpresenterstate.h"
#include "shell/routing/router.h"

#include "awaittask.h"
#include "demobackend.h"
#include "isolatedsettings.h"
#include "secretscan.h"
#include "viewtest.h"

#include <QLoggingCategory>
#include <QQuickItem>
#include <QtTest>

#include <memory>

using namespace halvo;

namespace {

const QString kNewPassword = QStringLiteral("Sunrise#Lab2026");

} // namespace

class AccountFlowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QLoggingCategory::setFilterRules(QStringLiteral("halvo.http.body.debug=false"));
        m_account = test::DemoBackend::account();
        test::registerSecret(m_account.password);
        test::registerSecret(kNewPassword);
        LocalStorage::setSecureStore(std::make_shared<MemorySecureStore>());
        Environment::reset();
        Environment::loadFromString(
            "API_BASE_URL=" + m_backend->baseUrl() + "\nWEBSOCKET_URL=ws://127.0.0.1:9/ws\n");
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/login"));
    }

    void signInLandsOnTheLabsOrders()
    {
        signIn(m_account.username, m_account.password);
        QCOMPARE(Router::instance()->currentLocation(), orders());
    }

    // The first back pops the orders off their lab; nothing is left to pop, so the lab page's own
    // back goes to the dashboard. The labs list has no back.
    void backTwiceReachesTheDashboard()
    {
        QVERIFY(Router::instance()->canPop());
        click("appBarDesktopBack");
        QTRY_COMPARE(Router::instance()->currentLocation(), "/labs/" + m_account.labId);
        QVERIFY(!Router::instance()->canPop());
        click("headerBack");
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/dashboard"));
        Router::instance()->go(QStringLiteral("/labs"));
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs"));
        QTRY_VERIFY(!test::visibleItem(m_view.rootObject(), "appBarDesktopBack"));
    }

    void profileIsComingSoon()
    {
        chooseFromProfileMenu("profile");
        QTRY_COMPARE(presenter()->toast().message, QStringLiteral("Profile screen coming soon"));
        QVERIFY(presenter()->toast().floating);
        QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs"));
    }

    // A theme chosen from either menu closes it.
    void themeChoiceClosesTheMenu_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("entry");
        QTest::newRow("profile menu, dark") << "profileMenu"
                                            << "theme_dark";
        QTest::newRow("profile menu, light") << "profileMenu"
                                             << "theme_light";
        QTest::newRow("theme switcher, dark") << "themeSwitcher"
                                              << "theme_dark";
        QTest::newRow("theme switcher, system") << "themeSwitcher"
                                                << "theme_system";
    }
    void themeChoiceClosesTheMenu()
    {
        QFETCH(QString, menu);
        QFETCH(QString, entry);
        click(menu);
        click("menuEntry:" + entry);
        QTRY_VERIFY(!test::visibleItem(m_view.contentItem(), "menuEntry:" + entry));
    }

    // A tap outside leaves the dialog open (Escape closes it: test_popupkeys_flow); its close
    // button closes it and nothing changes.
    void passwordDialogStaysOnATapOutside()
    {
        chooseFromProfileMenu("changePassword");
        QVERIFY(test::waitForItem(m_view.contentItem(), "newPasswordInput"));
        QTest::mouseClick(&m_view, Qt::LeftButton, {}, QPoint(5, m_view.height() - 5));
        QTest::qWait(300); // nothing to wait for: a dialog the tap closed would be gone by now
        QVERIFY(test::visibleItem(m_view.contentItem(), "newPasswordInput"));
        QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs"));
        click("changePasswordClose");
        QTRY_VERIFY(!test::visibleItem(m_view.contentItem(), "newPasswordInput"));
        QTRY_VERIFY(!presenter()->open());
        QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs"));
        QVERIFY(test::await(LocalStorage::getToken()));
    }

    // A changed password ends the session: its toast, the dialog closed, "/login", no session.
    void changePasswordSignsOut()
    {
        chooseFromProfileMenu("changePassword");
        type("newPasswordInput", kNewPassword);
        type("confirmPasswordInput", kNewPassword);
        click("resetPasswordButton");
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/login"));
        QTRY_VERIFY(!presenter()->open());
        // After the toast of the profile entry, if it still shows.
        QTRY_COMPARE_WITH_TIMEOUT(
            presenter()->toast().message, QStringLiteral("Password updated successfully"), 8000);
        QCOMPARE(test::await(LocalStorage::getToken()), std::nullopt);
    }

    void theNewPasswordSignsIn()
    {
        type("usernameInput", m_account.username);
        type("passwordInput", m_account.password);
        click("signIn");
        QTRY_VERIFY(test::visibleItem(m_view.rootObject(), "errorBox"));
        QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/login"));
        signIn(m_account.username, kNewPassword);
    }

    void signOutFromTheMenu()
    {
        chooseFromProfileMenu("logout");
        QVERIFY(test::waitForItem(m_view.contentItem(), "signOutConfirm"));
        QCOMPARE(
            dialogText("dialogContent"), QStringLiteral("Are you sure you want to log out of your account?"));
        QCOMPARE(dialogText("dialogTitle"), QStringLiteral("Confirm Logout"));
        click("signOutCancel");
        QTRY_VERIFY(!presenter()->open());
        QCOMPARE(Router::instance()->currentLocation(), orders());
        QVERIFY(test::await(LocalStorage::getToken()));

        chooseFromProfileMenu("logout");
        const qsizetype before = m_backend->server().requests().size();
        click("signOutConfirm");
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/login"));
        QCOMPARE(test::await(LocalStorage::getToken()), std::nullopt);
        QCOMPARE(test::await(LocalStorage::getRefreshToken()), std::nullopt);
        QVERIFY_THROWS_EXCEPTION(std::exception, test::await(LocalStorage::getAuthData()));
        // The access descriptors keep their values; nothing loads them again without a session.
        QTRY_VERIFY(!accessLoading());
        QVERIFY(ProviderContainer::instance()->read(accessDescriptorProvider)->hasValue());
        const QStringList stray = requestsWithoutSession(before);
        QVERIFY2(stray.isEmpty(), qPrintable(stray.join(u'\n')));
    }

    // On a narrow page the drawer comes with an edge drag; with the backend gone the sign-out
    // still ends the local session.
    void signOutFromTheDrawerWithTheBackendDown()
    {
        signIn(m_account.username, kNewPassword);
        m_view.resize(480, 760);
        Router::instance()->go(QStringLiteral("/clinics"));
        QTRY_VERIFY(test::visibleItem(m_view.rootObject(), "ClinicsScreen"));
        // The edge drag once the page has taken the narrow size.
        QVERIFY(test::waitForSettled(test::visibleItem(m_view.rootObject(), "ClinicsScreen")));
        QTest::mousePress(&m_view, Qt::LeftButton, {}, QPoint(2, 300));
        for (int x = 10; x <= 300; x += 20)
            QTest::mouseMove(&m_view, QPoint(x, 300), 10);
        QTest::mouseRelease(&m_view, Qt::LeftButton, {}, QPoint(300, 300));
        QVERIFY(test::waitForItem(m_view.contentItem(), "drawerLogout"));

        click("drawerLogout");
        QVERIFY(test::waitForItem(m_view.contentItem(), "signOutConfirm"));
        QCOMPARE(dialogText("dialogContent"), QStringLiteral("Are you sure you want to log out?"));
        click("signOutCancel");
        QTRY_VERIFY(!presenter()->open());
        QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/clinics"));

        m_backend->server().close();
        click("drawerLogout");
        click("signOutConfirm");
        QTRY_COMPARE_WITH_TIMEOUT(Router::instance()->currentLocation(), QStringLiteral("/login"), 15000);
        QCOMPARE(test::await(LocalStorage::getToken()), std::nullopt);
        QTRY_VERIFY(!test::visibleItem(m_view.contentItem(), "drawerLogout"));
    }

private:
    QString orders() const { return "/labs/" + m_account.labId + "/orders"; }

    // Whether an access descriptor of the container is being loaded.
    static bool accessLoading()
    {
        ProviderContainer *container = ProviderContainer::instance();
        for (const QString &name : container->names()) {
            if (!name.startsWith(QLatin1String("accessContext("))
                && name != QLatin1String("accessDescriptor"))
                continue;
            if (auto *holder = qobject_cast<AsyncState *>(container->holder(name));
                holder && holder->isLoading())
                return true;
        }
        return false;
    }

    // From the request at `from` on: those that needed the session's token and went without it,
    // and every request after the sign-out's own.
    QStringList requestsWithoutSession(qsizetype from) const
    {
        QStringList stray;
        bool signedOut = false;
        const QList<test::RecordedRequest> requests = m_backend->server().requests();
        for (qsizetype i = from; i < requests.size(); ++i) {
            const test::RecordedRequest &r = requests.at(i);
            const bool bearer = r.header("Authorization").startsWith("Bearer ");
            if (signedOut || (!bearer && !ApiService::noBearerPaths().contains(r.target())))
                stray << QString::fromLatin1(r.method) + u' ' + r.target();
            signedOut = signedOut || r.path == QLatin1String("/user/auth/v1/logout");
        }
        return stray;
    }
    WidgetPresenterState *presenter() { return WidgetPresenterState::forWindow(&m_view); }

    void signIn(const QString &user, const QString &password)
    {
        QTRY_VERIFY(test::visibleItem(m_view.rootObject(), "LoginScreen"));
        type("usernameInput", user);
        type("passwordInput", password);
        click("signIn");
        QTRY_COMPARE_WITH_TIMEOUT(Router::instance()->currentLocation(), orders(), 10000);
        QVERIFY(test::waitForItem(m_view.rootObject(), "customAppBar"));
    }

    void chooseFromProfileMenu(const QString &value)
    {
        click("profileMenu");
        click("menuEntry:" + value);
    }

    QString dialogText(const QString &name)
    {
        QQuickItem *label = test::visibleItem(m_view.contentItem(), name);
        return label ? label->property("text").toString() : QString();
    }

    void type(const QString &name, const QString &text)
    {
        QQuickItem *input = test::waitForItem(m_view.contentItem(), name);
        QVERIFY2(input, qPrintable(name));
        QVERIFY2(test::typeInto(m_view, input, text), qPrintable(name));
    }

    void click(const QString &name)
    {
        QQuickItem *item = test::waitForItem(m_view.contentItem(), name);
        QVERIFY2(item, qPrintable(name));
        test::clickItem(m_view, item);
    }

    test::IsolatedSettings m_settings;
    std::unique_ptr<test::DemoBackend> m_backend = std::make_unique<test::DemoBackend>();
    test::DemoAccount m_account;
    test::ViewWindow m_view{QSize(1100, 760)};
};

QTEST_MAIN(AccountFlowTest)
#include "test_account_flow.moc"
