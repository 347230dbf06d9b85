// Pictures of a lab's order list against the demo world: wide and narrow, light and dark (the
// newest orders, an SLA-breached card among them), the empty state of a search and the error
// state.

#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// Takes pictures of the order list in a single signed-in window. Each row names a scene, a look
// and a file; pictures() applies the look, opens the list anew, brings the scene about, waits
// until it shows and then shoots. The demo server is shared as well, and the error scene replaces
// its reply to the search, so the error rows have to stay behind those that need orders.
class LabOrdersScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    // Signed in through the sign-in page, so that the shell loads the capabilities.
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
    }

    void cleanup() { m_window.closePopups(); }

    void pictures_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<test::Look>("look");
        QTest::addColumn<QString>("file");
        const QSize wide(1280, 800);
        const QSize narrow(480, 800);
        // Three pictures for each theme, six in all; "empty" is taken in the wide look only.
        for (bool dark : {false, true}) {
            const QString name = dark ? QStringLiteral("dark") : QStringLiteral("light");
            const test::Look wideLook{"wide_" + name, wide, dark};
            QTest::newRow(qPrintable("wide " + name)) << "list" << wideLook << "orders_wide_" + name + ".png";
            QTest::newRow(qPrintable("narrow " + name))
                << "list" << test::Look{"narrow_" + name, narrow, dark} << "orders_narrow_" + name + ".png";
            QTest::newRow(qPrintable("empty " + name))
                << "empty" << wideLook << "orders_empty_" + name + ".png";
        }
        QTest::newRow("sla filter light")
            << "sla" << test::Look{"wide_light", wide} << "orders_sla_light.png";
        // Last: the search fails from here on.
        QTest::newRow("error light") << "error" << test::Look{"wide_light", wide} << "orders_error_light.png";
        QTest::newRow("error narrow dark")
            << "error" << test::Look{"narrow_dark", narrow, true} << "orders_error_narrow_dark.png";
    }
    void pictures()
    {
        QFETCH(QString, scene);
        QFETCH(test::Look, look);
        QFETCH(QString, file);
        QVERIFY(m_window.useLook(look));
        // Set before the navigation, so that the page's first fetch already fails.
        if (scene == u"error")
            m_window.demo()
                .server()
                .on("POST", QStringLiteral("/order/v1/lab-order/orders"))
                .reply(500, {{"success", false}});
        // The SLA filter comes in through the address, not through the panel.
        QVERIFY(m_window.goAnew(scene == u"sla" ? QStringLiteral("/labs/lab_3f9a/orders?slaBreached=true")
                                                : QStringLiteral("/labs/lab_3f9a/orders")));
        // The error scene ends here, as it has no cards to wait for.
        if (scene == u"error") {
            QVERIFY(m_window.item("ordersError"));
            QVERIFY(m_window.shoot(file));
            return;
        }
        QVERIFY(m_window.item("ordersList"));
        // The list can be there before its rows; waiting for a card avoids a picture of a blank
        // list.
        QTRY_VERIFY(test::visibleItems(m_window.root(), "labOrderCard").size() >= 1);
        // No order matches this text, so the empty state takes the list's place.
        if (scene == u"empty") {
            QVERIFY(m_window.type("ordersSearch", QStringLiteral("zzz")));
            QVERIFY(m_window.item("ordersEmpty"));
        }
        QVERIFY(m_window.shoot(file));
    }

private:
    test::WindowDriver m_window;
};

QTEST_MAIN(LabOrdersScreenshotTest)
#include "test_laborders_screenshot.moc"
