// The keyboard in the real window against the demo world: Tab walks the order list and the order
// page, and at every stop the ring is drawn around the focused control, in sight; a click hides
// it. Escape in another window stays there; with the profile menu open it closes the menu only;
// with nothing open it goes back.

#include "shell/common/keyboardfocusframe.h"
#include "shell/routing/router.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "viewtest.h"

#include <QLineEdit>
#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class OrderKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        m_session.useBaseUrl(m_demo.baseUrl());
        test::signInThroughLoginPage();
        if (QTest::currentTestFailed())
            return;
        m_view.resize(1280, 800);
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
        m_orders = QStringLiteral("/labs/%1/orders").arg(test::DemoBackend::account().labId);
        Router::instance()->go(m_orders);
        QVERIFY(test::waitForItem(root(), "labOrderCard", 10000));
        m_frame = m_view.rootObject()->findChild<KeyboardFocusFrame *>();
        QVERIFY(m_frame);
    }

    // The order list's stops include its cards and their chips.
    void tabShowsTheFocusOnTheOrderList()
    {
        // A click leaves no ring.
        test::clickItem(m_view, test::waitForItem(root(), "ordersSearch"));
        QVERIFY(!m_frame->shown());
        const QStringList stops = walkTabs(40, QStringLiteral("orderEvent:"));
        QVERIFY2(stops.contains(QStringLiteral("labOrderCard")), qPrintable(stops.join(", ")));
        QVERIFY(!test::saveScreenshotAtRest(m_view, QStringLiteral("orders-keyboard-focus.png")).isNull());
        test::clickItem(m_view, test::waitForItem(root(), "ordersSearch"));
        QTRY_VERIFY2(!m_frame->shown(), qPrintable(nameOf(m_frame->target())));
        QVERIFY(!test::visibleItem(root(), "focusRing"));
    }

    void tabShowsTheFocusOnTheOrderPage()
    {
        Router::instance()->push(m_orders + QStringLiteral("/LO-240301-0042"));
        QVERIFY(test::waitForItem(root(), "orderContent", 10000));
        QVERIFY(test::waitForSettled(test::waitForItem(root(), "orderContent")));
        const QStringList stops = walkTabs(60);
        QVERIFY2(stops.contains(QStringLiteral("SingleOrderScreen")), qPrintable(stops.join(", ")));
        QVERIFY(!test::saveScreenshotAtRest(m_view, QStringLiteral("orderpage-keyboard-focus.png")).isNull());
    }

    // Escape in another window of the application (a file dialog) stays there.
    void escapeInAnotherWindowStaysThere()
    {
        const QString page = Router::instance()->currentLocation();
        QLineEdit other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTest::keyClick(&other, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(Router::instance()->currentLocation(), page);
        other.close();
        QVERIFY(m_view.activate());
    }

    // Escape closes the open menu and nothing else; once none is open it goes back.
    void escapeClosesTheMenuOnly()
    {
        const QString page = Router::instance()->currentLocation();
        QVERIFY(page != m_orders);
        QQuickItem *button = test::waitForItem(root(), "profileMenu");
        QVERIFY(button);
        test::clickItem(m_view, button);
        // The menu of the button on this page (the page beneath has its own).
        QObject *menu = button->findChild<QObject *>(QStringLiteral("profileMenuPopup"));
        QTRY_VERIFY(test::popupOpened(menu));
        QTest::keyClick(&m_view, Qt::Key_Escape);
        QTRY_VERIFY(!menu->property("visible").toBool());
        QCOMPARE(Router::instance()->currentLocation(), page);
        QVERIFY(test::visibleItem(root(), "SingleOrderScreen"));

        QTest::keyClick(&m_view, Qt::Key_Escape);
        QTRY_COMPARE(Router::instance()->currentLocation(), m_orders);
    }

private:
    QQuickItem *root() { return m_view.contentItem(); }

    // The name of the item, or of the nearest named item above it.
    static QString nameOf(const QQuickItem *item)
    {
        for (; item; item = item->parentItem())
            if (!item->objectName().isEmpty())
                return item->objectName();
        return QStringLiteral("?");
    }

    // Presses Tab up to `count` times, until a stop whose name begins with `until`; at each stop
    // the ring surrounds the focused control and is seen in the window. The names of the stops
    // and of the items above them.
    QStringList walkTabs(int count, const QString &until = QString())
    {
        QStringList seen;
        const QRectF window(0, 0, m_view.width(), m_view.height());
        for (int i = 0; i < count; ++i) {
            QTest::keyClick(&m_view, Qt::Key_Tab);
            QQuickItem *focused = m_view.activeFocusItem();
            const QString name = nameOf(focused);
            if (!focused || !KeyboardFocusFrame::takesTabFocus(focused)) {
                QTest::qFail(
                    qPrintable(QStringLiteral("Tab stop %1 shows no focus: %2 (%3)")
                                   .arg(i)
                                   .arg(name, focused ? focused->metaObject()->className() : "none")),
                    __FILE__, __LINE__);
                return seen;
            }
            if (!QTest::qWaitFor([&] {
                    return m_frame->shown() && m_frame->target() == focused;
                })) {
                QTest::qFail(qPrintable(QStringLiteral("No ring at Tab stop %1: %2").arg(i).arg(name)),
                    __FILE__, __LINE__);
                return seen;
            }
            QQuickItem *ring = test::visibleItem(root(), QStringLiteral("focusRing"));
            const QRectF control = focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
            const QRectF drawn
                = ring ? ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height())) : QRectF();
            if (!ring || !drawn.contains(control) || !window.intersects(m_frame->clip())
                || !m_frame->clip().intersects(control)) {
                QTest::qFail(
                    qPrintable(QStringLiteral("The ring of Tab stop %1 (%2) is not around it in sight")
                                   .arg(i)
                                   .arg(name)),
                    __FILE__, __LINE__);
                return seen;
            }
            for (const QQuickItem *item = focused; item; item = item->parentItem())
                if (!item->objectName().isEmpty())
                    seen << item->objectName();
            if (!until.isEmpty() && name.startsWith(until))
                break;
        }
        return seen;
    }

    test::DemoBackend m_demo;
    test::LoopbackSession m_session;
    test::ViewWindow m_view;
    KeyboardFocusFrame *m_frame = nullptr;
    QString m_orders;
};

HALVO_VIEW_TEST_MAIN(OrderKeyboardTest)
#include "test_orderkeyboard_screenshot.moc"
