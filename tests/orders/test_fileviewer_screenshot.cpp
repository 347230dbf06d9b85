// Pictures of the reports card and of the file viewer against the demo world, wide and narrow,
// light and dark: the card, a PDF report's page, the picture zoomed in, and a file type the
// viewer cannot show.

#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

#include <algorithm>
#include <optional>

using namespace halvo;

// One window serves all the rows: pictures() runs for two widths in two shades and saves four
// pictures each time. Steps wait for named items before shooting, so a picture is not taken of a
// page still loading.
class FileViewerScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        // When this check fails, QtTest runs none of the test functions.
        QVERIFY(m_window.start());
    }

    void pictures_data()
    {
        QTest::addColumn<test::Look>("look");
        // The look's name ends the picture file names: "wide_dark" gives
        // "reports_card_wide_dark.png".
        for (const bool dark : {false, true}) {
            const QString shade = dark ? QStringLiteral("dark") : QStringLiteral("light");
            QTest::newRow(qPrintable("wide " + shade)) << test::Look{"wide_" + shade, QSize(1280, 800), dark};
            QTest::newRow(qPrintable("narrow " + shade))
                << test::Look{"narrow_" + shade, QSize(420, 800), dark};
        }
    }
    void pictures()
    {
        QFETCH(test::Look, look);
        const QString &name = look.name;
        QVERIFY(m_window.useLook(look));
        // The window is shared, so a row can start where the last one ended. Going to "/labs"
        // first leaves the order page before it is opened again.
        Router::instance()->go(QStringLiteral("/labs"));
        Router::instance()->go(QStringLiteral("/labs/lab_3f9a/orders/LO-240301-0042"));
        QVERIFY(test::waitForItem(root(), "orderContent", 10000));

        QQuickItem *card = test::waitForItem(root(), "LabOrderReportsCard");
        QVERIFY(card);
        reveal(card);
        QVERIFY(m_window.shoot("reports_card_" + name + ".png"));

        // The PDF report's page.
        QQuickItem *row = test::waitForItem(card, "reportRow:rep_01");
        QVERIFY(row);
        reveal(row);
        QVERIFY(m_window.click(QStringLiteral("reportView"), row));
        QQuickItem *viewer = test::waitForItem(root(), "FileViewer", 10000);
        QVERIFY(viewer);
        QTRY_VERIFY_WITH_TIMEOUT(test::visibleItem(viewer, "fileViewerPage:0"), 10000);
        QVERIFY(m_window.shoot("fileviewer_pdf_" + name + ".png"));
        QVERIFY(Router::instance()->pop());
        // Without this wait the next search for "FileViewer" could find the viewer that is
        // closing.
        QTRY_VERIFY(!test::visibleItem(root(), "FileViewer"));

        // The picture, zoomed in.
        row = test::waitForItem(test::waitForItem(root(), "LabOrderReportsCard"), "reportRow:rep_02");
        QVERIFY(row);
        reveal(row);
        QVERIFY(m_window.click(QStringLiteral("reportView"), row));
        viewer = test::waitForItem(root(), "FileViewer", 10000);
        QVERIFY(viewer);
        QQuickItem *area = nullptr;
        // The assignment inside the macro is intended: each retry searches again and area keeps
        // the item found.
        QTRY_VERIFY_WITH_TIMEOUT(area = test::visibleItem(viewer, "fileViewerPicture"), 10000);
        QVERIFY(QMetaObject::invokeMethod(area, "zoomTo", Q_ARG(QVariant, 2.5)));
        QVERIFY(m_window.shoot("fileviewer_picture_" + name + ".png"));
        QVERIFY(Router::instance()->pop());
        QTRY_VERIFY(!test::visibleItem(root(), "FileViewer"));

        // A file it cannot show.
        m_pushed.emplace(Router::instance()->pushPage(QStringLiteral("FileViewer"),
            {{QStringLiteral("fileId"), QStringLiteral("f_results_0042")},
                {QStringLiteral("fileName"), QStringLiteral("CBC_Results_LO-240301-0042.csv")}}));
        viewer = test::waitForItem(root(), "FileViewer", 10000);
        QVERIFY(viewer);
        QTRY_VERIFY_WITH_TIMEOUT(test::visibleItem(viewer, "fileViewerUnsupported"), 10000);
        QVERIFY(m_window.shoot("fileviewer_unsupported_" + name + ".png"));
        QVERIFY(Router::instance()->pop());
        QTRY_VERIFY(!test::visibleItem(root(), "FileViewer"));
        m_pushed.reset();
    }

private:
    QQuickItem *root() { return m_window.root(); }

    // Scrolls the nearest enclosing flickable so that the item sits 16 below its top. An item
    // outside any flickable is left alone.
    void reveal(QQuickItem *item)
    {
        QQuickItem *flickable = item->parentItem();
        while (flickable && !flickable->inherits("QQuickFlickable"))
            flickable = flickable->parentItem();
        if (!flickable)
            return;
        QQuickItem *content = flickable->property("contentItem").value<QQuickItem *>();
        const double top = item->mapToItem(content, QPointF(0, 0)).y() - 16;
        // The furthest scroll position: a content height of 2000 in a view of 800 gives 1200.
        // Content shorter than the view gives 0, which also keeps the bounds of the clamp in
        // order.
        const double most
            = std::max(0.0, flickable->property("contentHeight").toDouble() - flickable->height());
        // With that limit, an item at 1500 asks for 1484 and gets 1200.
        flickable->setProperty("contentY", std::clamp(top, 0.0, most));
    }
    test::WindowDriver m_window;
    // Declared after m_window, so it is destroyed before the window.
    std::optional<QCoro::Task<std::optional<QVariant>>> m_pushed;
};

HALVO_VIEW_TEST_MAIN(FileViewerScreenshotTest)
#include "test_fileviewer_screenshot.moc"
