// What assistive technology is told in the real window on the accessibility bus with Qt's AT-SPI
// bridge on: a message that appears (a form's error, the sign-in's error, a toast, a banner) sends
// an alert from an item with the alert role and the message as its name, once; a popup is a
// dialog named by its title; a busy indicator says it is loading.

#include "backend/realtime/notificationnotifier.h"
#include "shell/common/accessibleevents.h"
#include "shell/feedback/widgethelper.h"
#include "shell/startup/myappstate.h"

#include "windowdriver.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

#include <memory>

using namespace halvo;

namespace {

// The names of the alerts sent, as a reader takes them: from an item with the alert role.
QStringList g_alerts;

void hearAlerts(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    if (event->type() == QAccessible::Alert && iface && iface->isValid()
        && iface->role() == QAccessible::AlertMessage)
        g_alerts << iface->text(QAccessible::Name);
    AccessibleEvents::toPlatform(event);
}

InAppNotification banner(const char *title, const char *message)
{
    return InAppNotification(
        {.type = QStringLiteral("INFO"), .title = QString(title), .message = QString(message)});
}

} // namespace

class AnnouncementsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QAccessible::installUpdateHandler(&hearAlerts);
        m_window = std::make_unique<test::WindowDriver>();
        QVERIFY(m_window->startSignedOut());
        QVERIFY2(
            QAccessible::isActive(), "no AT-SPI bridge: run on the accessibility bus (atspi-session.sh)");
    }

    void cleanupTestCase() { m_window.reset(); }

    void init() { g_alerts.clear(); }

    void cleanup() { m_window->closePopups(); }

    // The fields' errors of an empty sign-in, then the error of a refused one.
    void signInErrorsAreTold()
    {
        QVERIFY(m_window->item(QStringLiteral("LoginScreen")));
        QVERIFY(m_window->press(QStringLiteral("signIn")));
        QTRY_VERIFY(g_alerts.contains(QStringLiteral("Username or Email is required")));
        QTRY_VERIFY(g_alerts.contains(QStringLiteral("Password is required")));
        QVERIFY(m_window->type(QStringLiteral("usernameInput"), test::DemoBackend::account().username));
        QVERIFY(m_window->type(QStringLiteral("passwordInput"), QStringLiteral("not the password")));
        QVERIFY(m_window->press(QStringLiteral("signIn")));
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->text(QStringLiteral("errorText")).isEmpty(), 10000);
        QTRY_VERIFY(g_alerts.contains(m_window->text(QStringLiteral("errorText"))));
        // Each once.
        QCOMPARE(g_alerts.count(QStringLiteral("Password is required")), 1);
        QVERIFY(m_window->signInThroughLoginPage());
    }

    void toastIsTold()
    {
        QVERIFY(m_window->item(QStringLiteral("ordersList"), nullptr, 15000));
        const QString message = QStringLiteral("Saved for the reader");
        WidgetHelper::showToast(m_window->root(), message, QStringLiteral("success"));
        QTRY_VERIFY(m_window->toastShown(message));
        QTRY_COMPARE(g_alerts.count(message), 1);
    }

    // A banner is told as it comes; those shown before it are not told again.
    void bannerIsToldOnce()
    {
        NotificationNotifier *notes = MyAppState::notifications();
        const InAppNotification first = banner("Lab closed", "Opens at nine");
        const InAppNotification second = banner("Order due", "LO-240301-0007 waits");
        notes->addNotification(first);
        QTRY_COMPARE(g_alerts, QStringList{QStringLiteral("Lab closed. Opens at nine")});
        notes->addNotification(second);
        QTRY_VERIFY(g_alerts.contains(QStringLiteral("Order due. LO-240301-0007 waits")));
        QCOMPARE(g_alerts.size(), 2);
        notes->removeNotification(first);
        notes->removeNotification(second);
        QTRY_VERIFY(!test::visibleItem(m_window->root(), QStringLiteral("inAppBanner")));
    }

    // Opened from the named control (a menu's entry after its button), each popup is a dialog
    // with its title as its name.
    void popupsAreNamedByTitle_data()
    {
        QTest::addColumn<QStringList>("openers");
        QTest::addColumn<QString>("popup");
        QTest::addColumn<QString>("title");
        QTest::newRow("side panel") << QStringList{"ordersFilterButton"} << "filterSidePanel"
                                    << "Filter & Sort Orders";
        QTest::newRow("own dialog") << QStringList{"profileMenu", "menuEntry:changePassword"}
                                    << "changePasswordDialog"
                                    << "Change Password";
        QTest::newRow("confirmation") << QStringList{"profileMenu", "menuEntry:logout"} << "signOutDialog"
                                      << "Confirm Logout";
    }

    void popupsAreNamedByTitle()
    {
        QFETCH(QStringList, openers);
        QFETCH(QString, popup);
        QFETCH(QString, title);
        QVERIFY(m_window->goAnew(QStringLiteral("/labs/%1/orders").arg(test::DemoBackend::account().labId)));
        QVERIFY(m_window->ready(m_window->item(QStringLiteral("labOrderCard"), nullptr, 15000)));
        for (const QString &opener : openers)
            QVERIFY(m_window->click(opener));
        QObject *opened = m_window->popup(popup);
        QVERIFY(opened);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(test::popupItem(opened));
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Dialog);
        QCOMPARE(iface->text(QAccessible::Name), title);
    }

    void busyIndicatorsSayLoading()
    {
        QQmlComponent component(m_window->view().engine());
        component.setData("import QtQuick\nimport Halvo\n"
                          "Column { ProgressSpinner {} AppBusyIndicator { running: true } }",
            QUrl(QStringLiteral("qrc:/busy.qml")));
        std::unique_ptr<QObject> made(component.create());
        QVERIFY2(made, qPrintable(component.errorString()));
        auto *column = qobject_cast<QQuickItem *>(made.get());
        column->setParentItem(m_window->root());
        const QList<QQuickItem *> indicators = column->childItems();
        QCOMPARE(indicators.size(), 2);
        for (QQuickItem *indicator : indicators) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(indicator);
            QVERIFY(iface);
            QCOMPARE(iface->role(), QAccessible::ProgressBar);
            QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Loading"));
        }
    }

private:
    std::unique_ptr<test::WindowDriver> m_window;
};

QTEST_MAIN(AnnouncementsTest)
#include "test_announcements.moc"
