// Pictures of the reports card and of the file viewer against the demo world, wide and narrow,
// light and dark: the card, a PDF report's page, the picture zoomed in, and a file type the
// viewer cannot show.

#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

#include <algorithm>
#include <optional>

using namespace halvo;

class FileViewerScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        m_session.useBaseUrl(m_demo.baseUrl());
        test::signInThroughLoginPage();
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
    }

    void pictures_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("theme");
        QTest::addColumn<QString>("name");
        for (int theme : {0, 1}) {
            const QString shade = theme ? QStringLiteral("dark") : QStringLiteral("light");
            QTest::newRow(qPrintable("wide " + shade)) << QSize(1280, 800) << theme << "wide_" + shade;
            QTest::newRow(qPrintable("narrow " + shade)) << QSize(420, 800) << theme << "narrow_" + shade;
        }
    }
    void pictures()
    {
        QFETCH(QSize, size);
        QFETCH(int, theme);
        QFETCH(QString, name);
        ThemeController::instance()->setChoice(theme);
        m_view.resize(size);
        Router::instance()->go(QStringLiteral("/labs"));
        Router::instance()->go(QStringLiteral("/labs/lab_3f9a/orders/LO-240301-0042"));
        QVERIFY(test::waitForItem(root(), "orderContent", 10000));

        QQuickItem *card = test::waitForItem(root(), "LabOrderReportsCard");
        QVERIFY(card);
        reveal(card);
        QTest::qWait(300);
        QVERIFY(!test::saveScreenshot(m_view, "reports_card_" + name + ".png", 800).isNull());

        // The PDF report's page.
        QQuickItem *row = test::waitForItem(card, "reportRow:rep_01");
        QVERIFY(row);
        reveal(row);
        clickItem(test::visibleItem(row, "reportView"));
        QQuickItem *viewer = test::waitForItem(root(), "FileViewer", 10000);
        QVERIFY(viewer);
        QTRY_VERIFY_WITH_TIMEOUT(test::visibleItem(viewer, "fileViewerPage:0"), 10000);
        QTest::qWait(700); // the fade-in
        QVERIFY(!test::saveScreenshot(m_view, "fileviewer_pdf_" + name + ".png", 800).isNull());
        QVERIFY(Router::instance()->pop());
        QTRY_VERIFY(!test::visibleItem(root(), "FileViewer"));

        // The picture, zoomed in.
        row = test::waitForItem(test::waitForItem(root(), "LabOrderReportsCard"), "reportRow:rep_02");
        QVERIFY(row);
        reveal(row);
        clickItem(test::visibleItem(row, "reportView"));
        viewer = test::waitForItem(root(), "FileViewer", 10000);
        QVERIFY(viewer);
        QQuickItem *area = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(area = test::visibleItem(viewer, "fileViewerPicture"), 10000);
        QVERIFY(QMetaObject::invokeMethod(area, "zoomTo", Q_ARG(QVariant, 2.5)));
        QTest::qWait(700);
        QVERIFY(!test::saveScreenshot(m_view, "fileviewer_picture_" + name + ".png", 800).isNull());
        QVERIFY(Router::instance()->pop());
        QTRY_VERIFY(!test::visibleItem(root(), "FileViewer"));

        // A file it cannot show.
        m_pushed.emplace(Router::instance()->pushPage(QStringLiteral("FileViewer"),
            {{QStringLiteral("fileId"), QStringLiteral("f_results_0042")},
                {QStringLiteral("fileName"), QStringLiteral("CBC_Results_LO-240301-0042.csv")}}));
        viewer = test::waitForItem(root(), "FileViewer", 10000);
        QVERIFY(viewer);
        QTRY_VERIFY_WITH_TIMEOUT(test::visibleItem(viewer, "fileViewerUnsupported"), 10000);
        QTest::qWait(700);
        QVERIFY(!test::saveScreenshot(m_view, "fileviewer_unsupported_" + name + ".png", 800).isNull());
        QVERIFY(Router::instance()->pop());
        QTRY_VERIFY(!test::visibleItem(root(), "FileViewer"));
        m_pushed.reset();
    }

private:
    QQuickItem *root() { return m_view.contentItem(); }

    void reveal(QQuickItem *item)
    {
        QQuickItem *flickable = item->parentItem();
        while (flickable && !flickable->inherits("QQuickFlickable"))
            flickable = flickable->parentItem();
        if (!flickable)
            return;
        QQuickItem *content = flickable->property("contentItem").value<QQuickItem *>();
        const double top = item->mapToItem(content, QPointF(0, 0)).y() - 16;
        const double most
            = std::max(0.0, flickable->property("contentHeight").toDouble() - flickable->height());
        flickable->setProperty("contentY", std::clamp(top, 0.0, most));
    }
    void clickItem(QQuickItem *item)
    {
        QVERIFY(item);
        QTRY_VERIFY(item->isVisible() && item->isEnabled() && item->width() > 0 && item->height() > 0);
        test::clickItem(m_view, item);
    }

    test::DemoBackend m_demo;
    test::LoopbackSession m_session{
        test::LoopbackOptions{.environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws"}};
    test::ViewWindow m_view{QSize(1280, 800)};
    std::optional<QCoro::Task<std::optional<QVariant>>> m_pushed;
};

HALVO_VIEW_TEST_MAIN(FileViewerScreenshotTest)
#include "test_fileviewer_screenshot.moc"
