// Pictures of the order filter panel against the demo world's options: both tabs, the side panel
// wide and the bottom sheet narrow, light and dark.

#include "orders/list/laborderfiltervalues.h"
#include "shell/feedback/filteradaptive.h"

#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// All pictures are taken in one window that stays signed in between rows; each row sets its own
// look, opens the page anew and shows a fresh panel.
class LabOrderFilterScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all rows. If the window fails to start, QtTest skips the pictures.
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start({}, test::WindowDriver::SignIn::StoredSession));
    }

    // Runs after every row, also a failed one, so an open panel does not end up in the next
    // picture.
    void cleanup() { m_window.closePopups(); }

    // Two themes, two tabs and two sizes give eight rows. The dark sort tab at 1280 wide, for
    // example, is the row "panel sort dark" and the file "orderfilter_panel_sort_dark.png".
    void pictures_data()
    {
        QTest::addColumn<test::Look>("look");
        QTest::addColumn<bool>("sortTab");
        QTest::addColumn<QString>("file");
        for (bool dark : {false, true}) {
            const QString name = dark ? QStringLiteral("dark") : QStringLiteral("light");
            for (bool sort : {false, true}) {
                const QString tab = sort ? QStringLiteral("sort") : QStringLiteral("filter");
                for (const test::Look &look :
                    {test::Look{"panel_" + tab + "_" + name, QSize(1280, 800), dark},
                        test::Look{"sheet_" + tab + "_" + name, QSize(480, 800), dark}})
                    QTest::newRow(qPrintable(QString(look.name).replace(u'_', u' ')))
                        << look << sort << "orderfilter_" + look.name + ".png";
            }
        }
    }
    void pictures()
    {
        QFETCH(test::Look, look);
        QFETCH(bool, sortTab);
        QFETCH(QString, file);
        QVERIFY(m_window.useLook(look));
        QVERIFY(m_window.goAnew(QStringLiteral("/pharmacies")));
        QQuickItem *page = m_window.item(QStringLiteral("PharmaciesScreen"));
        QVERIFY(page);
        LabOrderFilterValues initial;
        initial.statuses
            = QStringList{QStringLiteral("PROVIDER_CONFIRMED"), QStringLiteral("REPORT_PENDING")};
        initial.slaBreached = true;
        initial.sortField = QStringLiteral("dateCreated");
        initial.sortOrder = QStringLiteral("desc");
        FilterAdaptive::show(page,
            PresentedContent::ofView(
                QStringLiteral("LabOrderFilter"), {{"initial", QVariant::fromValue(initial)}}));
        // The status tiles are built from the server's options, so finding this one shows that the
        // list has arrived before any tile is pressed.
        QVERIFY(m_window.item(QStringLiteral("statusTiles:REPORT_PENDING")));
        // Pressed while the filter tab is still in front, because these tiles belong to it.
        // Pictures of both tabs therefore hold the same filter choices.
        QVERIFY(m_window.press("departmentTiles:PATHOLOGY"));
        QVERIFY(m_window.press("paymentChips:PREPAID"));
        if (sortTab) {
            QVERIFY(m_window.click("orderFilterTab1")); // once slid in
            QVERIFY(m_window.press("orderSortField:total"));
        }
        QVERIFY(m_window.shoot(file));
    }

private:
    test::WindowDriver m_window;
};

QTEST_MAIN(LabOrderFilterScreenshotTest)
#include "test_laborderfilter_screenshot.moc"
