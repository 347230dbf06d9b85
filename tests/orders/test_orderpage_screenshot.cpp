// Pictures of the order page against the demo world: wide, tablet and narrow, light and dark, and
// the remarks dialog of an event.

#include "orderpagedriver.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// One window serves all the pictures. Each case sets the look, opens the order and then shoots, so
// the page is opened at the size and theme of its picture.
class OrderPageScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
    }

    // The remarks dialog is left open by its case, so popups are closed here before they can cover
    // another picture.
    void cleanup() { m_window.closePopups(); }

    void pictures_data()
    {
        QTest::addColumn<test::Look>("look");
        // Two themes by three widths give six rows: "wide_light" becomes the row "wide light" and
        // the file orderpage_wide_light.png.
        for (bool dark : {false, true}) {
            const QString name = dark ? QStringLiteral("dark") : QStringLiteral("light");
            for (const test::Look &look : {test::Look{"wide_" + name, QSize(1280, 800), dark},
                     test::Look{"tablet_" + name, QSize(820, 800), dark},
                     test::Look{"narrow_" + name, QSize(420, 800), dark}})
                QTest::newRow(qPrintable(QString(look.name).replace(u'_', u' '))) << look;
        }
    }
    void pictures()
    {
        QFETCH(test::Look, look);
        QVERIFY(m_window.useLook(look));
        test::openOrder(m_window.view(), "LO-240301-0042");
        QVERIFY(m_window.shoot("orderpage_" + look.name + ".png"));
    }

    void remarksDialog()
    {
        QVERIFY(m_window.useLook(test::standardLooks().constFirst()));
        test::openOrder(m_window.view(), "LO-240301-0042");
        // The event only gets as far as its dialog; nothing is confirmed, so the sample is not
        // rejected.
        QVERIFY(m_window.click("eventChip:REJECT_SAMPLE"));
        QVERIFY(m_window.popup("orderRemarksDialog"));
        QVERIFY(m_window.shoot(QStringLiteral("orderpage_remarks_light.png")));
    }

private:
    test::WindowDriver m_window;
};

HALVO_VIEW_TEST_MAIN(OrderPageScreenshotTest)
#include "test_orderpage_screenshot.moc"
