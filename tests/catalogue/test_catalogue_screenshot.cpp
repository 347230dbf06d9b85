// Pictures of the demo lab's test catalogue: the list wide and narrow, light and dark, the filter
// panel as a side panel and as a sheet, and the mapping form of an unmapped and of a mapped test.

#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class CatalogueScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    // Signed in through the sign-in page once, so that the shell loads the capabilities (the
    // cards' switch and buttons follow them); every picture then has a window of its own.
    void initTestCase()
    {
        test::prepareViewTest();
        m_session.useBaseUrl(m_demo.baseUrl());
        test::signInThroughLoginPage();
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
                                                      << "catalogue_wide_" + name + ".png";
            QTest::newRow(qPrintable("narrow " + name)) << QSize(480, 800) << theme << "list"
                                                        << "catalogue_narrow_" + name + ".png";
        }
        QTest::newRow("filter panel light") << QSize(1280, 800) << 0 << "filter"
                                            << "catalogue_filter_panel_light.png";
        QTest::newRow("filter sheet dark") << QSize(480, 800) << 1 << "filter"
                                           << "catalogue_filter_sheet_dark.png";
        QTest::newRow("add form wide light") << QSize(1280, 800) << 0 << "add"
                                             << "catalogue_form_add_wide_light.png";
        QTest::newRow("edit form wide dark") << QSize(1280, 800) << 1 << "form"
                                             << "catalogue_form_edit_wide_dark.png";
        QTest::newRow("edit form narrow light") << QSize(480, 800) << 0 << "form"
                                                << "catalogue_form_edit_narrow_light.png";
        QTest::newRow("add form narrow dark") << QSize(480, 800) << 1 << "add"
                                              << "catalogue_form_add_narrow_dark.png";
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
        Router::instance()->go(QStringLiteral("/labs/%1/tests").arg(test::DemoBackend::account().labId));
        QVERIFY(view.showExposed());
        QQuickItem *root = view.contentItem();
        QVERIFY(test::waitForItem(root, "labTestsList", 10000));
        QTRY_VERIFY(test::visibleItems(root, "labTestCard").size() >= 1);
        if (scene == u"filter") {
            click(view, "labTestFilterButton");
            QQuickItem *panel = test::waitForItem(root, "LabTestFilter");
            QVERIFY(panel);
            QTRY_VERIFY(panel->mapToScene(QPointF(panel->width(), 0)).x() <= view.width() + 0.5);
            click(view, "filterRow:false");
            click(view, "filterRow:CARDIOLOGY");
        } else if (scene == u"form" || scene == u"add") {
            click(view, scene == u"add" ? "labTestAdd" : "labTestEdit");
            QTRY_VERIFY_WITH_TIMEOUT(test::popupOpened(test::popupNamed(root, "labTestForm")), 10000);
            if (scene == u"add")
                click(view, "serviceSwitch:LAB_VISIT");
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

QTEST_MAIN(CatalogueScreenshotTest)
#include "test_catalogue_screenshot.moc"
