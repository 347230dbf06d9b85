// Pictures of the sign-in screen and of the shell, wide and narrow, in both themes.
#include "backend/environment.h"
#include "backend/localstorage.h"
#include "backend/securestore.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "awaittask.h"
#include "loopbacksession.h"
#include "viewtest.h"

#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

// Each data row gets a window of its own, while the stored session, the server and its one route
// serve all rows.
class SigninScreenshotTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        LoginResponseFields record;
        record.id = QStringLiteral("u1");
        record.name = QStringLiteral("Ann");
        record.status = QStringLiteral("ACTIVE");
        // The record goes straight into the store, so the shell can be pictured without passing
        // through the sign-in form.
        m_session.storeRecord(LoginResponse(record));
        // The route doubles as the id. Without an entityId both entity fields are left out; with
        // "L1" the item becomes one of that lab's.
        const auto item = [](const char *route, const char *label, const char *icon, int order,
                              const char *entityId = nullptr) {
            Json j = {{"id", route}, {"label", label}, {"route", route}, {"icon", icon}, {"order", order}};
            if (entityId)
                j.update({{"entity", "LAB"}, {"entityId", entityId}});
            return j;
        };
        // The order numbers run separately in the two groups: 0 to 4 for the account's items, then
        // 0 and 1 for those of lab L1.
        const Json navigation = Json::array({item("/dashboard", "Dashboard", "layout-dashboard", 0),
            item("/labs", "Labs", "flask-conical", 1), item("/pharmacies", "Pharmacies", "pill", 2),
            item("/clinics", "Clinics", "building", 3), item("/lab/create", "Create Lab", "plus", 4),
            item("/labs/L1/orders", "Orders", "clipboard-list", 0, "L1"),
            item("/labs/L1/tests", "Tests", "test-tube", 1, "L1")});
        m_server.on("GET", "/user/v1/access")
            .reply(200,
                {{"success", true}, {"data", {{"landingRoute", "/dashboard"}, {"navigation", navigation}}}});
    }

    void pages_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("theme");
        QTest::addColumn<QString>("file");
        // Two themes by two pages by two widths make eight rows. With theme 1 the name is "dark",
        // so the last file is shell_narrow_dark.png.
        for (int theme : {0, 1}) {
            const QString name = theme ? QStringLiteral("dark") : QStringLiteral("light");
            QTest::newRow(qPrintable("login wide " + name))
                << "/login" << QSize(1280, 800) << theme << "signin_wide_" + name + ".png";
            QTest::newRow(qPrintable("login narrow " + name))
                << "/login" << QSize(420, 800) << theme << "signin_narrow_" + name + ".png";
            QTest::newRow(qPrintable("shell wide " + name))
                << "/labs/L1/orders" << QSize(1280, 800) << theme << "shell_wide_" + name + ".png";
            QTest::newRow(qPrintable("shell narrow " + name))
                << "/labs/L1/orders" << QSize(420, 800) << theme << "shell_narrow_" + name + ".png";
        }
    }

    void pages()
    {
        QFETCH(QString, location);
        QFETCH(QSize, size);
        QFETCH(int, theme);
        QFETCH(QString, file);
        // The theme is chosen before the window exists, so the page is built in it and no switch
        // can show in the picture.
        ThemeController::instance()->setChoice(theme);
        Router::instance()->go(QStringLiteral("/nowhere")); // a fresh shell for every picture
        test::ViewWindow view(size);
        QCOMPARE(view.loadRoot(), QString());
        // The real location is set only once the root is loaded, so the page is reached by a route
        // change from /nowhere.
        Router::instance()->go(location);
        QVERIFY(view.showExposed());
        // The check here is only that a picture came back; how it looks is left to whoever opens
        // the file.
        QVERIFY(!test::saveScreenshotAtRest(view, file).isNull());
    }

private:
    // Declared before m_server, which refers to the server inside it.
    test::LoopbackSession m_session;
    test::FakeBackend &m_server = m_session.server();
};

QTEST_MAIN(SigninScreenshotTest)
#include "test_signin_screenshot.moc"
