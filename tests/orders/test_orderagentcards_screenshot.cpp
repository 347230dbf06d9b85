// Pictures of the order page's patient, address and agent cards against the demo world (the
// equipment visit with its technician, and the order assigned to the signed-in user), wide and
// narrow, light and dark, and the technician selector with an agent chosen.

#include "orderpagedriver.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// Opens a demo order in one shared window for each data row, brings a card into view and saves a
// screenshot under a file name that carries the look. The window is started once and reused, so
// each row sets its look before it opens its order. Popups are closed after every row, which keeps
// a row that failed with the selector open from spoiling the next.
class OrderAgentCardsScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
    }

    void cleanup() { m_window.closePopups(); }

    void pictures_data()
    {
        QTest::addColumn<test::Look>("look");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("file");
        for (bool dark : {false, true}) {
            const QString name = dark ? QStringLiteral("dark") : QStringLiteral("light");
            const test::Look wide{"wide_" + name, QSize(1280, 800), dark};
            QTest::newRow(qPrintable("wide " + name)) << wide << "LO-240301-0038"
                                                      << "ordercards_wide_" + name + ".png";
            QTest::newRow(qPrintable("narrow " + name))
                << test::Look{"narrow_" + name, QSize(420, 800), dark} << "LO-240301-0038"
                << "ordercards_narrow_" + name + ".png";
            // Shares the look name with the first wide row, so only the file column keeps the
            // pictures apart: ordercards_wide_dark.png and ordercards_mine_wide_dark.png.
            QTest::newRow(qPrintable("mine wide " + name)) << wide << "LO-240301-0031"
                                                           << "ordercards_mine_wide_" + name + ".png";
        }
        QTest::newRow("mine narrow light") << test::Look{"narrow_light", QSize(420, 800)} << "LO-240301-0031"
                                           << "ordercards_mine_narrow_light.png";
    }
    void pictures()
    {
        QFETCH(test::Look, look);
        QFETCH(QString, order);
        QFETCH(QString, file);
        QVERIFY(m_window.useLook(look));
        QVERIFY(openOrder(order));
        // A width of 420 counts as narrow and 1280 as wide. A narrow row takes a second picture
        // for the agent card, so ordercards_narrow_dark.png is followed by
        // ordercards_narrow_dark_agent.png.
        const bool narrow = look.size.width() <= 600;
        QVERIFY(scrollTo(narrow ? "OrderPatientCard" : "orderGridRow"));
        QVERIFY(m_window.shoot(file));
        if (narrow) {
            QVERIFY(scrollTo("OrderAgentCard"));
            QVERIFY(m_window.shoot(QString(file).replace(".png", "_agent.png")));
        }
    }

    void selector_data()
    {
        QTest::addColumn<test::Look>("look");
        for (const test::Look &look : test::lightAndDarkLooks(QSize(1280, 800), QSize(420, 800)))
            QTest::newRow(qPrintable(QString(look.name).replace(u'_', u' '))) << look;
    }
    void selector()
    {
        QFETCH(test::Look, look);
        QVERIFY(m_window.useLook(look));
        QVERIFY(openOrder(QStringLiteral("LO-240301-0038")));
        QVERIFY(scrollTo("OrderAgentCard"));
        QVERIFY(m_window.click("agentChip:reassign"));
        QVERIFY(m_window.item("TechnicianSelector"));
        QVERIFY(m_window.click("agentOption:2"));
        QVERIFY(m_window.item("selectorAssign"));
        QVERIFY(m_window.shoot("agentselector_" + look.name + ".png"));
        // Closes the selector without pressing selectorAssign, so the test itself never submits
        // the chosen agent.
        QVERIFY(m_window.press("selectorClose"));
        QTRY_VERIFY(!test::visibleItem(m_window.root(), "TechnicianSelector"));
    }

private:
    bool openOrder(const QString &id)
    {
        test::openOrder(m_window.view(), qPrintable(id));
        // A failed QVERIFY inside a helper returns from that helper alone. Asking
        // currentTestFailed turns such a failure into false, so that the caller's own QVERIFY ends
        // the row.
        return !QTest::currentTestFailed() && m_window.item("OrderAgentCard");
    }
    // Scrolls the page so that the item named `name` is at the top, and waits for it to stay put.
    bool scrollTo(const char *name)
    {
        QQuickItem *item = m_window.item(QString::fromLatin1(name));
        return m_window.scrollTo(item, 8) && test::waitForSettled(item);
    }

    test::WindowDriver m_window;
};

HALVO_VIEW_TEST_MAIN(OrderAgentCardsScreenshotTest)
#include "test_orderagentcards_screenshot.moc"
