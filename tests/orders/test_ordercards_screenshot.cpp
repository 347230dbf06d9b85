// Pictures of the order page's header, money card and reports card against the demo world, wide
// and narrow, light and dark, and of the dispute sheet with its length rules broken.

#include "orderpagedriver.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class OrderCardsScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
    }

    void cleanup() { m_window.closePopups(); }

    // The three scenes of a look one after the other, as a person scrolls down the page.
    void pictures_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<test::Look>("look");
        for (const test::Look &look : test::lightAndDarkLooks())
            for (const QString scene : {"header", "money", "reports"})
                QTest::newRow(qPrintable(scene + u' ' + look.name)) << scene << look;
    }
    void pictures()
    {
        QFETCH(QString, scene);
        QFETCH(test::Look, look);
        // The page is made at the look's size: an order page shown wide and made narrow warns of a
        // binding loop in its appointment badge.
        QVERIFY(m_window.go(QStringLiteral("/nowhere")));
        QVERIFY(m_window.useLook(look));
        test::openOrder(m_window.view(), "LO-240301-0042");
        if (scene != u"header") {
            QQuickItem *card
                = m_window.item(scene == u"money" ? "OrderPaymentBreakdownCard" : "LabOrderReportsCard");
            QVERIFY(card);
            m_window.scrollTo(card);
        }
        QVERIFY(m_window.shoot("ordercards_" + scene + "_" + look.name + ".png"));
    }

    void disputeSheet_data()
    {
        QTest::addColumn<test::Look>("look");
        QTest::addColumn<QString>("file");
        QTest::newRow("wide light") << test::Look{"wide_light", QSize(1280, 800)}
                                    << "ordercards_dispute_wide_light.png";
        QTest::newRow("narrow dark") << test::Look{"narrow_dark", QSize(480, 800), true}
                                     << "ordercards_dispute_narrow_dark.png";
    }
    void disputeSheet()
    {
        QFETCH(test::Look, look);
        QFETCH(QString, file);
        QVERIFY(m_window.useLook(look));
        test::openOrder(m_window.view(), "LO-240301-0038");
        const QString name = QStringLiteral("toolChip:RAISE_DISPUTE");
        if (!test::visibleItem(m_window.root(), name))
            QVERIFY(m_window.click("toolsToggle"));
        QQuickItem *chip = m_window.item(name);
        QVERIFY(chip);
        // On a narrow page the chip may sit under the bottom bar; the flow tests click it.
        QVERIFY(QMetaObject::invokeMethod(chip, "tapped"));
        QQuickItem *sheet = m_window.item("RaiseDisputeBottomSheet");
        QVERIFY(sheet);
        QVERIFY(m_window.type("disputeSubjectInput", QStringLiteral("Kit"), sheet));
        QVERIFY(m_window.type("disputeDescriptionArea", QStringLiteral("Not there"), sheet));
        QVERIFY(m_window.click("sheetSubmit", sheet));
        QVERIFY(m_window.item("disputeSubjectError", sheet));
        QVERIFY(m_window.shoot(file));
        QVERIFY(m_window.click("sheetClose", sheet));
        QTRY_VERIFY(!test::visibleItem(m_window.root(), "RaiseDisputeBottomSheet"));
    }

private:
    test::WindowDriver m_window;
};

HALVO_VIEW_TEST_MAIN(OrderCardsScreenshotTest)
#include "test_ordercards_screenshot.moc"
