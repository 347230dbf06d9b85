// The keyboard in the real window against the demo world: Tab walks the order list and the order
// page, and at every stop the ring is drawn around the focused control, in sight; a click hides
// it. Escape in another window stays there; with the profile menu open it closes the menu only;
// with nothing open it goes back.

#include "shell/common/keyboardfocusframe.h"

#include "windowdriver.h"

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
        QVERIFY(m_window.start());
        m_frame = m_window.view().rootObject()->findChild<KeyboardFocusFrame *>();
        QVERIFY(m_frame);
    }

    // Every case on the order list, shown anew.
    void init()
    {
        QVERIFY(m_window.goAnew(m_orders));
        QVERIFY(m_window.item("labOrderCard"));
    }

    void cleanup() { m_window.closePopups(); }

    // The order list's stops include its cards and their chips.
    void tabShowsTheFocusOnTheOrderList()
    {
        // A click leaves no ring.
        QVERIFY(m_window.click("ordersSearch"));
        QVERIFY(!m_frame->shown());
        const QStringList stops = walkTabs(40, QStringLiteral("orderEvent:"));
        QVERIFY2(stops.contains(QStringLiteral("labOrderCard")), qPrintable(stops.join(", ")));
        QVERIFY(m_window.shoot(QStringLiteral("orders-keyboard-focus.png")));
        QVERIFY(m_window.click("ordersSearch"));
        QTRY_VERIFY2(!m_frame->shown(), qPrintable(nameOf(m_frame->target())));
        QVERIFY(!test::visibleItem(m_window.root(), "focusRing"));
    }

    void tabShowsTheFocusOnTheOrderPage()
    {
        QVERIFY(pushOrder());
        const QStringList stops = walkTabs(60);
        QVERIFY2(stops.contains(QStringLiteral("SingleOrderScreen")), qPrintable(stops.join(", ")));
        QVERIFY(m_window.shoot(QStringLiteral("orderpage-keyboard-focus.png")));
    }

    // Escape in another window of the application (a file dialog) stays there.
    void escapeInAnotherWindowStaysThere()
    {
        QVERIFY(pushOrder());
        const QString page = Router::instance()->currentLocation();
        QLineEdit other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTest::keyClick(&other, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(Router::instance()->currentLocation(), page);
        other.close();
        QVERIFY(m_window.view().activate());
    }

    // Escape closes the open menu and nothing else; once none is open it goes back.
    void escapeClosesTheMenuOnly()
    {
        QVERIFY(pushOrder());
        const QString page = Router::instance()->currentLocation();
        QVERIFY(page != m_orders);
        QQuickItem *button = m_window.item("profileMenu");
        QVERIFY(button);
        QVERIFY(m_window.click(button));
        // The menu of the button on this page (the page beneath has its own).
        QObject *menu = button->findChild<QObject *>(QStringLiteral("profileMenuPopup"));
        QTRY_VERIFY(test::popupOpened(menu));
        m_window.key(Qt::Key_Escape);
        QTRY_VERIFY(!menu->property("visible").toBool());
        QCOMPARE(Router::instance()->currentLocation(), page);
        QVERIFY(test::visibleItem(m_window.root(), "SingleOrderScreen"));

        m_window.key(Qt::Key_Escape);
        QTRY_COMPARE(Router::instance()->currentLocation(), m_orders);
    }

private:
    // The demo order's page pushed over the list, once it stays put.
    bool pushOrder()
    {
        Router::instance()->push(m_orders + QStringLiteral("/LO-240301-0042"));
        return m_window.ready(m_window.item("orderContent")) != nullptr;
    }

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
        const QRectF window(0, 0, m_window.view().width(), m_window.view().height());
        for (int i = 0; i < count; ++i) {
            m_window.key(Qt::Key_Tab);
            QQuickItem *focused = m_window.view().activeFocusItem();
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
            QQuickItem *ring = test::visibleItem(m_window.root(), QStringLiteral("focusRing"));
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

    test::WindowDriver m_window;
    KeyboardFocusFrame *m_frame = nullptr;
    const QString m_orders = QStringLiteral("/labs/%1/orders").arg(test::DemoBackend::account().labId);
};

HALVO_VIEW_TEST_MAIN(OrderKeyboardTest)
#include "test_orderkeyboard_screenshot.moc"
