// The lab settings' dialog torn down while assistive technology listens, in the real window on
// the accessibility bus with Qt's AT-SPI bridge on: every event the window lets through is read
// here as a screen reader reads it (its role, states and name), or, in the second run, by a
// pyatspi listener over the bus. "Order Notifications" with an event chosen from its
// list, then closed by Escape or its cross, took the program down: the closed list's entries,
// destroyed under their hidden popup, told of their visibility from their own destructors.

#include "shell/common/accessibleevents.h"

#include "settingsdialog.h"
#include "windowdriver.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QQuickItem>
#include <QtTest>

#include <memory>

using namespace halvo;

namespace {

int g_read = 0;

// Reads each event's source as a reader does, then hands the event on to the bridge.
void readLikeAScreenReader(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    if (iface && iface->isValid()) {
        (void)iface->role();
        (void)iface->state();
        (void)iface->text(QAccessible::Name);
        ++g_read;
    }
    AccessibleEvents::toPlatform(event);
}

} // namespace

class AccessibleTeardownTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        // The reader takes what the window's own filter lets through: it is installed first.
        m_inProcess = !qEnvironmentVariableIsSet("HALVO_ATSPI_LISTENER");
        if (m_inProcess)
            QAccessible::installUpdateHandler(&readLikeAScreenReader);
        m_window = std::make_unique<test::WindowDriver>();
        QVERIFY(m_window->start(QString(), test::WindowDriver::SignIn::StoredSession));
        QVERIFY2(
            QAccessible::isActive(), "no AT-SPI bridge: run on the accessibility bus (atspi-session.sh)");
    }

    void cleanupTestCase() { m_window.reset(); }

    void cleanup() { m_window->closePopups(); }

    void closeAfterChoosingAnEvent_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("escape") << true;
        QTest::newRow("cross") << false;
    }

    void closeAfterChoosingAnEvent()
    {
        QFETCH(bool, byEscape);
        QVERIFY(test::openSettingsFromRail(*m_window));
        QVERIFY(test::openSettingsCard(*m_window, QStringLiteral("Order Notifications")));
        QQuickItem *events
            = m_window->ready(m_window->item(QStringLiteral("notificationEvent"), nullptr, 10000));
        QVERIFY(events);
        // The event chosen from the open list, with the pointer.
        QVERIFY(m_window->click(events));
        auto *list = events->property("popup").value<QObject *>();
        QTRY_VERIFY(test::popupOpened(list));
        auto *view = list->property("contentItem").value<QQuickItem *>();
        auto *entries = view ? view->property("contentItem").value<QQuickItem *>() : nullptr;
        QTRY_VERIFY(entries && entries->childItems().size() > 1);
        QVERIFY(m_window->click(entries->childItems().at(1)));
        QTRY_VERIFY(!list->property("visible").toBool());
        QVERIFY(m_window->ready(m_window->item(QStringLiteral("notificationTabs"), nullptr, 10000)));
        const int read = g_read;
        if (byEscape)
            m_window->key(Qt::Key_Escape);
        else
            QVERIFY(m_window->click(QStringLiteral("settingsDialogClose")));
        // With a listener attached, the bridge hands keys on once the registry has seen them.
        QTRY_VERIFY_WITH_TIMEOUT(
            !test::visibleItem(m_window->root(), QStringLiteral("settingsDialog")), 15000);
        QTRY_VERIFY(test::visibleItem(m_window->root(), QStringLiteral("settingsCardTitle")));
        QVERIFY(!m_inProcess || g_read > read);
    }

private:
    std::unique_ptr<test::WindowDriver> m_window;
    bool m_inProcess = true;
};

QTEST_MAIN(AccessibleTeardownTest)
#include "test_accessibleteardown.moc"
