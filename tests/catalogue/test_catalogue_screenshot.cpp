// Pictures of the demo lab's test catalogue: the list wide and narrow, light and dark, the filter
// panel as a side panel and as a sheet, and the mapping form of an unmapped and of a mapped test.

#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class CatalogueScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    // Signed in through the sign-in page, so that the shell loads the capabilities (the cards'
    // switch and buttons follow them).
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
        for (const test::Look &look : test::lightAndDarkLooks(wide, narrow))
            QTest::newRow(qPrintable("list " + look.name))
                << "list" << look << "catalogue_" + look.name + ".png";
        QTest::newRow("filter panel light")
            << "filter" << test::Look{"light", wide} << "catalogue_filter_panel_light.png";
        QTest::newRow("filter sheet dark")
            << "filter" << test::Look{"dark", narrow, true} << "catalogue_filter_sheet_dark.png";
        QTest::newRow("add form wide light")
            << "add" << test::Look{"wide_light", wide} << "catalogue_form_add_wide_light.png";
        QTest::newRow("edit form wide dark")
            << "form" << test::Look{"wide_dark", wide, true} << "catalogue_form_edit_wide_dark.png";
        QTest::newRow("edit form narrow light")
            << "form" << test::Look{"narrow_light", narrow} << "catalogue_form_edit_narrow_light.png";
        QTest::newRow("add form narrow dark")
            << "add" << test::Look{"narrow_dark", narrow, true} << "catalogue_form_add_narrow_dark.png";
    }

    void pictures()
    {
        QFETCH(QString, scene);
        QFETCH(test::Look, look);
        QFETCH(QString, file);
        QVERIFY(m_window.useLook(look));
        QVERIFY(m_window.goAnew(QStringLiteral("/labs/%1/tests").arg(test::DemoBackend::account().labId)));
        QVERIFY(m_window.item("labTestsList"));
        QTRY_VERIFY(test::visibleItems(m_window.root(), "labTestCard").size() >= 1);
        if (scene == u"filter") {
            QVERIFY(m_window.click("labTestFilterButton"));
            QQuickItem *panel = m_window.item("LabTestFilter");
            QVERIFY(panel);
            QTRY_VERIFY(panel->mapToScene(QPointF(panel->width(), 0)).x() <= look.size.width() + 0.5);
            QVERIFY(m_window.click("filterRow:false"));
            QVERIFY(m_window.click("filterRow:CARDIOLOGY"));
        } else if (scene == u"form" || scene == u"add") {
            QVERIFY(m_window.click(scene == u"add" ? "labTestAdd" : "labTestEdit"));
            QVERIFY(m_window.popup("labTestForm"));
            if (scene == u"add")
                QVERIFY(m_window.click("serviceSwitch:LAB_VISIT"));
        }
        QVERIFY(m_window.shoot(file));
    }

private:
    test::WindowDriver m_window;
};

QTEST_MAIN(CatalogueScreenshotTest)
#include "test_catalogue_screenshot.moc"
