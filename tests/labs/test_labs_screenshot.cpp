// Pictures of the labs directory against the demo world: wide and narrow, light and dark, the
// filter panel as a side panel and as a bottom sheet, and the empty state.

#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// Drives one signed-in window through a table of scenes and saves a picture of each.
// pictures_data() pairs a scene with a look (name, size, dark) and a file name; pictures() applies
// the look, opens the directory anew, brings the page into the scene's state and shoots it. The
// rows share the window and its demo server, so an answer set for one row stays in force for the
// rows after it. The scenes that stop the search from working therefore come at the end of the
// table.
class LabsScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start({}, test::WindowDriver::SignIn::StoredSession));
    }

    void cleanup() { m_window.closePopups(); }

    void pictures_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<test::Look>("look");
        QTest::addColumn<QString>("file");
        // Wide shows the filter panel at the side, narrow shows it as a bottom sheet, so the same
        // "filter" scene gives both pictures.
        const QSize wide(1280, 800);
        const QSize narrow(480, 800);
        for (bool dark : {false, true}) {
            const QString name = dark ? QStringLiteral("dark") : QStringLiteral("light");
            const test::Look wideLook{"wide_" + name, wide, dark};
            const test::Look narrowLook{"narrow_" + name, narrow, dark};
            QTest::newRow(qPrintable("wide " + name)) << "list" << wideLook << "labs_wide_" + name + ".png";
            QTest::newRow(qPrintable("narrow " + name))
                << "list" << narrowLook << "labs_narrow_" + name + ".png";
            QTest::newRow(qPrintable("panel " + name))
                << "filter" << wideLook << "labs_filter_panel_" + name + ".png";
            QTest::newRow(qPrintable("sheet " + name))
                << "filter" << narrowLook << "labs_filter_sheet_" + name + ".png";
            QTest::newRow(qPrintable("empty " + name))
                << "empty" << wideLook << "labs_empty_" + name + ".png";
        }
        // 860 lies between the 601 and 900 edges of the tablet layout, so this picture has two
        // columns.
        QTest::newRow("tablet light")
            << "list" << test::Look{"tablet_light", QSize(860, 800)} << "labs_tablet_light.png";
        QTest::newRow("clear tooltip light")
            << "cleartip" << test::Look{"wide_light", wide} << "labs_search_clear_tooltip_light.png";
        QTest::newRow("sort tab light")
            << "sort" << test::Look{"wide_light", wide} << "labs_filter_sort_light.png";
        // Last: the search never answers from here on.
        QTest::newRow("placeholders light")
            << "placeholders" << test::Look{"wide_light", wide} << "labs_placeholders_light.png";
        // Last: the search fails from here on.
        QTest::newRow("error light") << "error" << test::Look{"wide_light", wide} << "labs_error_light.png";
        QTest::newRow("error narrow dark")
            << "error" << test::Look{"narrow_dark", narrow, true} << "labs_error_narrow_dark.png";
    }

    void pictures()
    {
        QFETCH(QString, scene);
        QFETCH(test::Look, look);
        QFETCH(QString, file);
        // The look comes before the page is opened, so the page is laid out at its final size and
        // theme.
        QVERIFY(m_window.useLook(look));
        if (scene == u"placeholders")
            m_window.demo().server().on("POST", QStringLiteral("/lab/v1/search")).hang();
        if (scene == u"error")
            m_window.demo()
                .server()
                .on("POST", QStringLiteral("/lab/v1/search"))
                .reply(500, {{"success", false}});
        // The page sends its search when it opens, so a hanging or failing answer has to be in
        // place before this call.
        QVERIFY(m_window.goAnew(QStringLiteral("/labs")));
        // These two scenes list no cards, and the wait for a first card below would time out, so
        // they shoot as soon as their own sign is there and leave.
        if (scene == u"placeholders" || scene == u"error") {
            QVERIFY(m_window.item(scene == u"error" ? "toastMessage" : "LabCardSkeleton"));
            QVERIFY(m_window.shoot(file));
            return;
        }
        QVERIFY(m_window.item("labsList"));
        QTRY_VERIFY(test::visibleItems(m_window.root(), "labCard").size() >= 1);
        if (scene == u"cleartip") {
            // The tooltip of a button just under the app bar shows below the button, off the bar.
            QVERIFY(m_window.type("labSearch", QStringLiteral("Sun")));
            QQuickItem *clear = m_window.ready("labSearchClear");
            QVERIFY(clear);
            // The test's display reports no hover effects, so controls take no hover by themselves.
            clear->setProperty("hoverEnabled", true);
            m_window.hoverNothing();
            // The move takes window coordinates, so the middle of the button is mapped from its
            // own coordinates to the scene's.
            QTest::mouseMove(&m_window.view(),
                clear->mapToScene(QPointF(clear->width() / 2, clear->height() / 2)).toPoint());
            // Gives null until a tooltip is showing, which keeps the QTRY_VERIFY below polling.
            // The cast gives both returns one type, as a lambda with a deduced return type needs.
            const auto tip = [this] {
                for (QQuickItem *item : test::itemTree(m_window.root()))
                    if (item->isVisible() && item->parent() && item->parent()->inherits("QQuickToolTip"))
                        return item;
                return static_cast<QQuickItem *>(nullptr);
            };
            QTRY_VERIFY(tip());
            QVERIFY(m_window.ready(tip()));
        }
        if (scene == u"filter" || scene == u"empty" || scene == u"sort") {
            QVERIFY(m_window.click("labFilterButton"));
            QQuickItem *panel = m_window.item("LabFilter");
            QVERIFY(panel);
            // Slid in.
            QTRY_VERIFY(panel->mapToScene(QPointF(panel->width(), 0)).x() <= look.size.width() + 0.5);
            // The sort and filter scenes only mark their choices and leave "Apply" alone, so the
            // panel is still open in the picture.
            if (scene == u"sort") {
                QVERIFY(m_window.click("labFilterTab1"));
                QVERIFY(m_window.click("sortField:createdAt"));
                QVERIFY(m_window.click("sortOrder:desc"));
            } else if (scene == u"empty") {
                QVERIFY(m_window.click("accountChip:false"));
                QVERIFY(m_window.click("labFilterApply"));
                // Applying starts another search; waiting for the empty view keeps the earlier
                // list out of the picture.
                QVERIFY(m_window.item("labsEmpty"));
            } else {
                QVERIFY(m_window.click("statusCell:VERIFICATION_IN_PROGRESS"));
                QVERIFY(m_window.click("accountChip:true"));
            }
        }
        QVERIFY(m_window.shoot(file));
    }

private:
    test::WindowDriver m_window;
};

QTEST_MAIN(LabsScreenshotTest)
#include "test_labs_screenshot.moc"
