// Pictures of the order filter panel against the demo world's options: both tabs, the side panel
// wide and the bottom sheet narrow, light and dark.

#include "orders/laborderfiltervalues.h"
#include "shell/feedback/filteradaptive.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "splashhold.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class LabOrderFilterScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::holdSplash();
        test::useDemoSession(m_session, m_demo);
    }

    void pictures_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("theme");
        QTest::addColumn<bool>("sortTab");
        QTest::addColumn<QString>("file");
        for (int theme : {0, 1}) {
            const QString name = theme ? QStringLiteral("dark") : QStringLiteral("light");
            for (bool sort : {false, true}) {
                const QString tab = sort ? QStringLiteral("sort") : QStringLiteral("filter");
                QTest::newRow(qPrintable("panel " + tab + " " + name))
                    << QSize(1280, 800) << theme << sort << "orderfilter_panel_" + tab + "_" + name + ".png";
                QTest::newRow(qPrintable("sheet " + tab + " " + name))
                    << QSize(480, 800) << theme << sort << "orderfilter_sheet_" + tab + "_" + name + ".png";
            }
        }
    }
    void pictures()
    {
        QFETCH(QSize, size);
        QFETCH(int, theme);
        QFETCH(bool, sortTab);
        QFETCH(QString, file);
        ThemeController::instance()->setChoice(theme);
        test::ViewWindow view(size);
        QCOMPARE(view.loadRoot(), QString());
        QVERIFY(view.showExposed());
        Router::instance()->go(QStringLiteral("/pharmacies"));
        QQuickItem *page = test::waitForItem(view.rootObject(), QStringLiteral("PharmaciesScreen"));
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
        QVERIFY(test::waitForItem(view.contentItem(), QStringLiteral("statusTiles:REPORT_PENDING"), 10000));
        click(view, "departmentTiles:PATHOLOGY");
        click(view, "paymentChips:PREPAID");
        if (sortTab) {
            QQuickItem *tab = test::waitForItem(view.contentItem(), QStringLiteral("orderFilterTab1"));
            QVERIFY(tab);
            QVERIFY(test::waitForSettled(tab)); // slid in
            QTest::mouseClick(&view, Qt::LeftButton, {},
                tab->mapToScene(QPointF(tab->width() / 2, tab->height() / 2)).toPoint());
            click(view, "orderSortField:total");
        }
        QVERIFY(!test::saveScreenshotAtRest(view, file).isNull());
    }

private:
    static void click(test::ViewWindow &view, const QString &name)
    {
        QQuickItem *item = test::waitForItem(view.contentItem(), name);
        QVERIFY2(item, qPrintable(name));
        QVERIFY(QMetaObject::invokeMethod(item, "clicked"));
    }

    test::DemoBackend m_demo;
    test::LoopbackSession m_session;
};

QTEST_MAIN(LabOrderFilterScreenshotTest)
#include "test_laborderfilter_screenshot.moc"
