// The application in its window with the host's plugins and real widget file dialogs, against the
// demo world: the report sheet uploads the PDF chosen in the dialog, the file viewer writes its file
// where the save dialog says, and a cancelled dialog leaves both as they were.

#include "generatedpluginregistrant.h"
#include "orders/fileviewer/fileviewerstate.h"
#include "orders/generatereportsheetstate.h"
#include "platform/pluginregistry.h"
#include "shell/feedback/widgetpresenterstate.h"

#include "demobackend.h"
#include "demosignin.h"
#include "filedialogdriver.h"
#include "loopbacksession.h"
#include "orderpagedriver.h"
#include "testpaths.h"
#include "viewtest.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace halvo;

class FileDialogsFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::useWidgetFileDialogs();
        RegisterGeneratedPlugins(&m_registry);
        PluginRegistry::setCurrent(&m_registry);
        QVERIFY(m_out.isValid());
        m_session.useBaseUrl(m_demo.baseUrl());
        test::signInThroughLoginPage();
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
    }

    void cleanupTestCase() { PluginRegistry::setCurrent(nullptr); }

    void reportSheetCancelSendsNothing()
    {
        test::openOrder(m_view, "LO-240301-0055");
        test::clickShown(m_view, test::waitForItem(root(), "eventChip:GENERATE_REPORT"));
        QQuickItem *sheet = test::waitForItem(root(), "GenerateReportBottomSheet");
        QVERIFY(sheet);
        const int requests = int(m_demo.server().requests().size());
        test::clickShown(m_view, test::visibleItem(sheet, "uploadBox"));
        QFileDialog *dialog = test::waitForFileDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("*.pdf")});
        test::cancel(dialog);
        QTRY_VERIFY(test::fileDialogsGone());
        QVERIFY(m_view.activate());
        QCOMPARE(int(m_demo.server().requests().size()), requests);
        QVERIFY(test::visibleItem(root(), "GenerateReportBottomSheet"));
        GenerateReportBottomSheetState *report = sheetState(sheet);
        QVERIFY(report);
        QCOMPARE(report->uploadLook(), QStringLiteral("idle"));
        QCOMPARE(test::textOf(sheet, "sheetHint"), QStringLiteral("Please upload the report file first"));
        QVERIFY(test::visibleItem(sheet, "uploadBox"));
    }

    void reportSheetUploadsTheChosenPdf()
    {
        QQuickItem *sheet = test::waitForItem(root(), "GenerateReportBottomSheet");
        QVERIFY(sheet);
        test::clickShown(m_view, test::visibleItem(sheet, "uploadBox"));
        QFileDialog *dialog = test::waitForFileDialog();
        QVERIFY(dialog);
        const QString pdf = test::fixturesDir() + QStringLiteral("/orders/report_sample.pdf");
        test::typeAndAccept(dialog, pdf);
        QTRY_COMPARE_WITH_TIMEOUT(
            test::textOf(sheet, "uploadedFileName"), QStringLiteral("report_sample.pdf"), 10000);
        QVERIFY(m_view.activate());
        QList<test::RecordedRequest> uploads;
        for (const test::RecordedRequest &r : m_demo.server().requests())
            if (r.method == "POST" && r.path.endsWith(QLatin1String("/upload")))
                uploads << r;
        QCOMPARE(uploads.size(), 1);
        QVERIFY(uploads.first().body.contains(test::readFixture(QStringLiteral("orders/report_sample.pdf"))));
        QVERIFY(uploads.first().body.contains("filename=\"report_sample.pdf\""));
        QCOMPARE(test::textOf(sheet, "sheetHint"), QStringLiteral("Please select at least one test"));
        test::clickShown(m_view, test::visibleItem(sheet, "sheetClose"));
        QTRY_VERIFY(!test::visibleItem(root(), "GenerateReportBottomSheet"));
    }

    void viewerSaveCancelWritesNothing()
    {
        FileViewerState *viewer = openReport();
        QVERIFY(viewer);
        QSignalSpy messages(viewer, &FileViewerState::notified);
        QFileDialog *dialog = clickDownload();
        QVERIFY(dialog);
        QCOMPARE(test::nameField(dialog)->text(),
            QStringLiteral("Complete_Blood_Count_CBC_partial_%1.pdf")
                .arg(test::reportDay(m_view, QStringLiteral("rep_01"))));
        test::cancel(dialog);
        QTRY_VERIFY(test::fileDialogsGone());
        QVERIFY(m_view.activate());
        QTRY_VERIFY(!viewer->downloading());
        QCOMPARE(messages.size(), 0);
        QVERIFY(QDir(m_out.path()).isEmpty());
        QCOMPARE(int(viewer->content()), int(FileViewerState::Pdf));
    }

    void viewerSavesWhereTheDialogSays()
    {
        auto *viewer = test::findItem(root(), QStringLiteral("FileViewer"))
                           ->property("viewerState")
                           .value<FileViewerState *>();
        QVERIFY(viewer);
        QFileDialog *dialog = clickDownload();
        QVERIFY(dialog);
        const QString target = m_out.filePath(QStringLiteral("cbc.pdf"));
        test::typeAndAccept(dialog, target);
        QTRY_COMPARE_WITH_TIMEOUT(toast(), QStringLiteral("File downloaded successfully"), 10000);
        QVERIFY(m_view.activate());
        QVERIFY(!viewer->downloading());
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), test::readFixture(QStringLiteral("demo/files/cbc-report.pdf")));
    }

private:
    QQuickItem *root() { return m_view.contentItem(); }
    QString toast() { return WidgetPresenterState::forWindow(&m_view)->toast().message; }

    static GenerateReportBottomSheetState *sheetState(QQuickItem *sheet)
    {
        const auto states = sheet->findChildren<GenerateReportBottomSheetState *>();
        return states.isEmpty() ? nullptr : states.first();
    }

    // The demo order's PDF report in the viewer, loaded.
    FileViewerState *openReport()
    {
        test::openOrder(m_view, "LO-240301-0042");
        QQuickItem *row = test::waitForItem(root(), "reportRow:rep_01", 10000);
        if (!row)
            return nullptr;
        test::clickShown(m_view, test::visibleItem(row, "reportView"));
        QQuickItem *page = test::waitForItem(root(), "FileViewer", 10000);
        if (!page || !test::waitForItem(page, "fileViewerPage:0", 10000))
            return nullptr;
        return page->property("viewerState").value<FileViewerState *>();
    }

    QFileDialog *clickDownload()
    {
        QQuickItem *download = test::visibleItem(root(), "fileViewerDownload");
        if (!download)
            return nullptr;
        test::clickItem(m_view, download);
        return test::waitForFileDialog();
    }

    PluginRegistry m_registry;
    test::DemoBackend m_demo;
    test::LoopbackSession m_session{
        test::LoopbackOptions{.environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws"}};
    test::ViewWindow m_view{QSize(1280, 800)};
    QTemporaryDir m_out;
};

HALVO_VIEW_TEST_MAIN(FileDialogsFlowTest)
#include "test_filedialogs_flow.moc"
