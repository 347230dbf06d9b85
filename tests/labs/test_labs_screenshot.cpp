// Pictures of the labs directory against the demo world: wide and narrow, light and dark, the
// filter panel as a side panel and as a bottom sheet, and the empty state.

#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class LabsScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::useDemoSession(m_session, m_demo);
    }

    void pictures_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("theme");
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("file");
        for (int theme : {0, 1}) {
            const QString name = theme ? QStringLiteral("dark") : QStringLiteral("light");
            QTest::newRow(qPrintable("wide " + name)) << QSize(1280, 800) << theme << "list"
                                                      << "labs_wide_" + name + ".png";
            QTest::newRow(qPrintable("narrow " + name)) << QSize(480, 800) << theme << "list"
                                                        << "labs_narrow_" + name + ".png";
            QTest::newRow(qPrintable("panel " + name)) << QSize(1280, 800) << theme << "filter"
                                                       << "labs_filter_panel_" + name + ".png";
            QTest::newRow(qPrintable("sheet " + name)) << QSize(480, 800) << theme << "filter"
                                                       << "labs_filter_sheet_" + name + ".png";
            QTest::newRow(qPrintable("empty " + name)) << QSize(1280, 800) << theme << "empty"
                                                       << "labs_empty_" + name + ".png";
        }
        QTest::newRow("tablet light") << QSize(860, 800) << 0 << "list"
                                      << "labs_tablet_light.png";
        QTest::newRow("sort tab light") << QSize(1280, 800) << 0 << "sort"
                                        << "labs_filter_sort_light.png";
        // Last: the search never answers from here on.
        QTest::newRow("placeholders light") << QSize(1280, 800) << 0 << "placeholders"
                                            << "labs_placeholders_light.png";
        // Last: the search fails from here on.
        QTest::newRow("error light") << QSize(1280, 800) << 0 << "error"
                                     << "labs_error_light.png";
        QTest::newRow("error narrow dark") << QSize(480, 800) << 1 << "error"
                                           << "labs_error_narrow_dark.png";
    }

    void pictures()
    {
        QFETCH(QSize, size);
        QFETCH(int, theme);
        QFETCH(QString, scene);
        QFETCH(QString, file);
        ThemeController::instance()->setChoice(theme);
        Router::instance()->go(QStringLiteral("/nowhere")); // a fresh shell for every picture
        test::ViewWindow view(size);
        QCOMPARE(view.loadRoot(), QString());
        if (scene == u"placeholders")
            m_demo.server().on("POST", QStringLiteral("/lab/v1/search")).hang();
        if (scene == u"error")
            m_demo.server().on("POST", QStringLiteral("/lab/v1/search")).reply(500, {{"success", false}});
        Router::instance()->go(QStringLiteral("/labs"));
        QVERIFY(view.showExposed());
        QQuickItem *root = view.contentItem();
        if (scene == u"placeholders" || scene == u"error") {
            QVERIFY(test::waitForItem(root, scene == u"error" ? "toastMessage" : "LabCardSkeleton", 10000));
            QVERIFY(!test::saveScreenshotAtRest(view, file).isNull());
            return;
        }
        QVERIFY(test::waitForItem(root, "labsList", 10000));
        QTRY_VERIFY(test::visibleItems(root, "labCard").size() >= 1);
        if (scene == u"filter" || scene == u"empty" || scene == u"sort") {
            click(view, "labFilterButton");
            QQuickItem *panel = test::waitForItem(root, "LabFilter");
            QVERIFY(panel);
            // Slid in.
            QTRY_VERIFY(panel->mapToScene(QPointF(panel->width(), 0)).x() <= view.width() + 0.5);
            if (scene == u"sort") {
                click(view, "labFilterTab1");
                click(view, "sortField:createdAt");
                click(view, "sortOrder:desc");
            } else if (scene == u"empty") {
                click(view, "accountChip:false");
                click(view, "labFilterApply");
                QVERIFY(test::waitForItem(root, "labsEmpty", 10000));
            } else {
                click(view, "statusCell:VERIFICATION_IN_PROGRESS");
                click(view, "accountChip:true");
            }
        }
        QVERIFY(!test::saveScreenshotAtRest(view, file).isNull());
    }

private:
    static void click(test::ViewWindow &view, const QString &name)
    {
        QQuickItem *item = test::waitForItem(view.contentItem(), name);
        QVERIFY2(item, qPrintable(name));
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&view, Qt::LeftButton, {}, centre.toPoint());
    }

    test::DemoBackend m_demo;
    test::LoopbackSession m_session;
};

QTEST_MAIN(LabsScreenshotTest)
#include "test_labs_screenshot.moc"
