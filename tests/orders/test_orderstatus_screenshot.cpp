// Pictures of a demo order's service-level sheet as a dialog (wide) and as a bottom sheet
// (narrow), and of its full timeline as a side panel and as a phone's sheet, light and dark.

#include "orderpagedriver.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class OrderStatusScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
    }

    void cleanup() { m_window.closePopups(); }

    // A scene is "<what>_<the order's last four digits>".
    void pictures_data()
    {
        test::addLookRows({"sla_0042", "sla_0031", "timeline_0042"},
            test::lightAndDarkLooks(QSize(1280, 800), QSize(420, 800)));
    }
    void pictures()
    {
        QFETCH(QString, scene);
        QFETCH(test::Look, look);
        QVERIFY(m_window.useLook(look));
        const QString what = scene.section(u'_', 0, 0);
        test::openOrder(m_window.view(), qPrintable("LO-240301-" + scene.section(u'_', 1)));
        if (what == QLatin1String("sla")) {
            const QString chip = QStringLiteral("toolChip:VIEW_SLA_STATUS");
            if (!test::visibleItem(m_window.root(), chip))
                QVERIFY(m_window.press("toolsToggle"));
            QQuickItem *button = m_window.item(chip);
            QVERIFY(button);
            QVERIFY(QMetaObject::invokeMethod(button, "tapped"));
            QQuickItem *sheet = m_window.item("SlaStatusBottomSheet");
            QVERIFY(sheet);
            QVERIFY(m_window.item("slaBanner", sheet));
        } else {
            QVERIFY(m_window.press("timelineCard"));
            QQuickItem *panel = m_window.item("OrderFullTimeline");
            QVERIFY(panel);
            QTRY_COMPARE(test::visibleItems(panel, "timelineStep").size(), 6);
        }
        QVERIFY(m_window.shoot("orderstatus_" + scene + "_" + look.name + ".png"));
    }

    // The order page's compact timeline card.
    void timelineCard()
    {
        QVERIFY(m_window.useLook(test::standardLooks().constFirst()));
        test::openOrder(m_window.view(), "LO-240301-0042");
        QVERIFY(m_window.item("timelineCard"));
        QVERIFY(m_window.shoot(QStringLiteral("orderstatus_page_wide_light.png")));
    }

private:
    test::WindowDriver m_window;
};

HALVO_VIEW_TEST_MAIN(OrderStatusScreenshotTest)
#include "test_orderstatus_screenshot.moc"
