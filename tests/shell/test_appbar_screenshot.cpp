// Draws the application bar inside and outside the shell, the drawer, the open profile menu and
// theme switcher, the password and sign-out dialogs, wide and narrow, light and dark, on a real
// display, for people to look at.
#include "backend/loginresponse.h"
#include "shell/routing/router.h"
#include "shell/theme/themenotifier.h"

#include "loopbacksession.h"
#include "splashhold.h"
#include "testpaths.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// One row of pictures_data makes one picture: pictures() sets the theme, builds a fresh window,
// brings it to the row's location, opens what the row names and saves the file. The rows share
// only the session and the router and theme singletons, so each row sets its own theme and
// location.
class AppBarScreenshotTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::holdSplash();
        // The record is stored once, before the first row loads a window, so the pages find
        // somebody signed in from the start.
        LoginResponseFields record;
        record.id = QStringLiteral("usr_demo_admin");
        record.name = QStringLiteral("Priya Raman");
        record.email = QStringLiteral("demo.admin@sunrise-diagnostics.test");
        record.status = QStringLiteral("ACTIVE");
        m_session.storeRecord(LoginResponse(record));
    }

    void pictures_data()
    {
        // The location is a route, or the word "outside" for a page loaded without the shell. The
        // open column is empty for the bare bar, "drawer", "password" or "signOut" for those
        // special paths, and otherwise the object name of the button to click.
        QTest::addColumn<QString>("location");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("file");
        const QSize wide(1280, 800);
        const QSize narrow(420, 800);
        // Eleven rows are added for each theme, 22 pictures in all. The suffix goes into both the
        // row's name and the file's name, so a dark picture does not overwrite the light one: the
        // drawer is saved as drawer_narrow.png and drawer_narrow_dark.png.
        for (const bool dark : {false, true}) {
            const QString theme = dark ? QStringLiteral("_dark") : QString();
            QTest::addRow("bar in the shell, wide%s", qPrintable(theme))
                << "/labs/lab_3f9a/orders" << wide << dark << ""
                << "appbar_shell_wide" + theme + ".png";
            QTest::addRow("bar in the shell, narrow%s", qPrintable(theme))
                << "/labs/lab_3f9a/orders" << narrow << dark << ""
                << "appbar_shell_narrow" + theme + ".png";
            QTest::addRow("bar outside the shell, wide%s", qPrintable(theme))
                << "outside" << wide << dark << ""
                << "appbar_outside_wide" + theme + ".png";
            QTest::addRow("bar outside the shell, narrow%s", qPrintable(theme))
                << "outside" << narrow << dark << ""
                << "appbar_outside_narrow" + theme + ".png";
            QTest::addRow("drawer%s", qPrintable(theme)) << "/clinics" << narrow << dark << "drawer"
                                                         << "drawer_narrow" + theme + ".png";
            QTest::addRow("profile menu, wide%s", qPrintable(theme))
                << "/labs" << wide << dark << "profileMenu"
                << "profile_menu_wide" + theme + ".png";
            QTest::addRow("profile menu, narrow%s", qPrintable(theme))
                << "/labs" << narrow << dark << "profileMenu"
                << "profile_menu_narrow" + theme + ".png";
            QTest::addRow("theme switcher%s", qPrintable(theme)) << "/labs" << wide << dark << "themeSwitcher"
                                                                 << "theme_switcher" + theme + ".png";
            QTest::addRow("password dialog, wide%s", qPrintable(theme))
                << "/labs/lab_3f9a/orders" << wide << dark << "password"
                << "password_dialog_wide" + theme + ".png";
            QTest::addRow("password dialog, narrow%s", qPrintable(theme))
                << "/labs" << narrow << dark << "password"
                << "password_dialog_narrow" + theme + ".png";
            QTest::addRow("sign-out dialog%s", qPrintable(theme)) << "/labs" << wide << dark << "signOut"
                                                                  << "signout_dialog" + theme + ".png";
        }
    }

    void pictures()
    {
        QFETCH(QString, location);
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        QFETCH(QString, open);
        QFETCH(QString, file);
        // Set before the window exists, so the page is built in the row's theme and does not
        // change colours while it is shown.
        themeProvider().setTheme(dark ? ThemeState::dark : ThemeState::light);
        test::ViewWindow view(size);
        if (location == QLatin1String("outside")) {
            Router::instance()->go(QStringLiteral("/")); // a location without a back route
            QCOMPARE(view.load(QUrl::fromLocalFile(test::fixturesDir() + "/appbar/OutsideShellPage.qml")),
                QString());
        } else {
            // Here the root is loaded before the router moves, the reverse of the outside case.
            // Both loads return an error text, and an empty one means success.
            QCOMPARE(view.loadRoot(), QString());
            Router::instance()->go(location);
        }
        QVERIFY(view.showExposed());
        QQuickItem *root = view.rootObject();
        QVERIFY(test::waitForItem(root, "customAppBar"));
        if (open == QLatin1String("drawer")) {
            // The drawer is looked up as a plain QObject child, since a search through the item
            // tree alone would not meet it. Only visible items are asked, and the first match is
            // kept.
            QObject *drawer = nullptr;
            for (QQuickItem *item : test::itemTree(root)) {
                if (!drawer && item->isVisible())
                    drawer = item->findChild<QObject *>("customDrawer", Qt::FindDirectChildrenOnly);
            }
            QVERIFY(drawer);
            QMetaObject::invokeMethod(drawer, "open");
            QTRY_VERIFY(drawer->property("opened").toBool());
        } else if (open == QLatin1String("password") || open == QLatin1String("signOut")) {
            // Both dialogs are reached as a user would: the profile button, then the menu entry,
            // such as "menuEntry:logout". The entry and the dialog are sought from the window's
            // content item, because what opens over the page need not lie under the root item.
            test::clickItem(view, test::waitForItem(root, "profileMenu"));
            const QString entry = open == QLatin1String("password") ? "changePassword" : "logout";
            QQuickItem *item = test::waitForItem(view.contentItem(), "menuEntry:" + entry);
            QVERIFY(item);
            test::clickItem(view, item);
            const QString shown = open == QLatin1String("password") ? "newPasswordInput" : "signOutConfirm";
            QVERIFY(test::waitForItem(view.contentItem(), shown));
            if (open == QLatin1String("password")) {
                // The rule's message under the field, as after a submit of a short password.
                QQuickItem *input = test::waitForItem(view.contentItem(), "newPasswordInput");
                // The text is written straight into the property, without key events; only the
                // submit is a real click.
                input->setProperty("text", QStringLiteral("Sunrise"));
                test::clickItem(view, test::waitForItem(view.contentItem(), "resetPasswordButton"));
            }
        } else if (!open.isEmpty()) {
            // The column's value is itself the button's object name here, "profileMenu" or
            // "themeSwitcher". An item inside the opened menu is then awaited, as proof that the
            // click worked.
            QQuickItem *button = test::waitForItem(root, open);
            QVERIFY(button);
            test::clickItem(view, button);
            const QString shown
                = open == QLatin1String("profileMenu") ? "profileHeader" : "menuEntry:theme_dark";
            QVERIFY(test::waitForItem(view.contentItem(), shown));
        }
        // Only the lack of a picture fails the row; how it looks is left to the people who open
        // the file.
        QVERIFY(!test::saveScreenshotAtRest(view, file).isNull());
        themeProvider().setTheme(ThemeState::light);
    }

private:
    test::LoopbackSession m_session;
};

QTEST_MAIN(AppBarScreenshotTest)
#include "test_appbar_screenshot.moc"
