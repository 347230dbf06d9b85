// The application in its window with the host's plugins and real widget file dialogs, against the
// demo world: the report sheet uploads the PDF chosen in the dialog, the file viewer writes its file
// where the save dialog says, and a cancelled dialog leaves both as they were.

#include "generatedpluginregistrant.h"
#include "orders/sheets/generatereportbottomsheetstate.h"
#include "platform/hostwindows.h"
#include "platform/pluginregistry.h"
#include "shell/common/fileviewer/fileviewerstate.h"

#include "filedialogdriver.h"
#include "orderpagedriver.h"
#include "testpaths.h"
#include "windowdriver.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace halvo;

// Drives the running application from its own buttons through real file dialogs and on to the
// result: an upload recorded by the demo server, or a file on disk. Each test opens a demo order,
// clicks to bring up a dialog, answers it and then activates the main window again before going
// on. The private helpers return null when a step fails, so each test checks their result before
// using it. Registry, window and output folder are shared by all tests, which therefore close what
// they open.
class FileDialogsFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::useWidgetFileDialogs();
        RegisterGeneratedPlugins(&m_registry);
        // The plugins are registered and made current before the window starts, so the application
        // has them from its first call.
        PluginRegistry::setCurrent(&m_registry);
        QVERIFY(m_out.isValid());
        QVERIFY(m_window.start());
    }

    // Clears the pointer to the member registry before that member is destroyed.
    void cleanupTestCase() { PluginRegistry::setCurrent(nullptr); }

    void cleanup()
    {
        // Runs after failed tests too, which may have left a dialog open that would block the next
        // one. The list is a snapshot, so cancelling does not disturb the loop.
        for (QFileDialog *dialog : test::fileDialogs())
            test::cancel(dialog);
        QTRY_VERIFY(test::fileDialogsGone());
        m_window.closePopups();
    }

    void reportSheetCancelSendsNothing()
    {
        QQuickItem *sheet = openReportSheet();
        QVERIFY(sheet);
        // Counted once the sheet is open, so that requests made while opening it do not blur the
        // comparison after the cancel.
        const int requests = int(m_window.demo().server().requests().size());
        QVERIFY(m_window.click("uploadBox", sheet));
        QFileDialog *dialog = test::waitForFileDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("*.pdf")});
        test::cancel(dialog);
        QTRY_VERIFY(test::fileDialogsGone());
        // The dialog had the activation; the main window takes it back before its contents are
        // checked or clicked.
        QVERIFY(m_window.view().activate());
        QCOMPARE(int(m_window.demo().server().requests().size()), requests);
        QVERIFY(test::visibleItem(m_window.root(), "GenerateReportBottomSheet"));
        GenerateReportBottomSheetState *report = sheetState(sheet);
        QVERIFY(report);
        QCOMPARE(report->uploadLook(), QStringLiteral("idle"));
        QCOMPARE(test::textOf(sheet, "sheetHint"), QStringLiteral("Please upload the report file first"));
        QVERIFY(test::visibleItem(sheet, "uploadBox"));
    }

    // Escape in the dialog cancels the dialog only: the sheet behind it stays, and a file chosen
    // in the next dialog is uploaded.
    void escapeInTheDialogKeepsTheSheet()
    {
        QQuickItem *sheet = openReportSheet();
        QVERIFY(sheet);
        QVERIFY(m_window.click("uploadBox", sheet));
        QFileDialog *dialog = test::waitForFileDialog();
        QVERIFY(dialog);
        // HostWindows reports an open window while the dialog shows and must stop doing so once it
        // has gone.
        QVERIFY(HostWindows::instance()->open());
        // The key goes to the widget with the focus, as a real key press would, or to the dialog
        // itself if none has it.
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
        QTRY_VERIFY(test::fileDialogsGone());
        QVERIFY(!HostWindows::instance()->open());
        QVERIFY(m_window.view().activate());
        QVERIFY(test::visibleItem(m_window.root(), "GenerateReportBottomSheet"));
        QVERIFY(m_window.click("uploadBox", sheet));
        // The first dialog has been deleted by now, so the pointer has to be fetched again.
        dialog = test::waitForFileDialog();
        QVERIFY(dialog);
        test::typeAndAccept(dialog, test::fixturesDir() + QStringLiteral("/orders/report_sample.pdf"));
        QTRY_COMPARE_WITH_TIMEOUT(
            test::textOf(sheet, "uploadedFileName"), QStringLiteral("report_sample.pdf"), 10000);
        QVERIFY(m_window.view().activate());
        QVERIFY(m_window.click("sheetClose", sheet));
        QTRY_VERIFY(!test::visibleItem(m_window.root(), "GenerateReportBottomSheet"));
    }

    void reportSheetUploadsTheChosenPdf()
    {
        QQuickItem *sheet = openReportSheet();
        QVERIFY(sheet);
        // Marks where this test's requests begin, so uploads recorded for earlier tests are not
        // counted.
        const qsizetype before = m_window.demo().server().requests().size();
        QVERIFY(m_window.click("uploadBox", sheet));
        QFileDialog *dialog = test::waitForFileDialog();
        QVERIFY(dialog);
        const QString pdf = test::fixturesDir() + QStringLiteral("/orders/report_sample.pdf");
        test::typeAndAccept(dialog, pdf);
        QTRY_COMPARE_WITH_TIMEOUT(
            test::textOf(sheet, "uploadedFileName"), QStringLiteral("report_sample.pdf"), 10000);
        QVERIFY(m_window.view().activate());
        QList<test::RecordedRequest> uploads;
        for (const test::RecordedRequest &r : m_window.demo().server().requests().mid(before))
            if (r.method == "POST" && r.path.endsWith(QLatin1String("/upload")))
                uploads << r;
        QCOMPARE(uploads.size(), 1);
        // The upload's body wraps the file in other data, so the check looks for the file's bytes
        // inside it instead of comparing the whole.
        QVERIFY(uploads.first().body.contains(test::readFixture(QStringLiteral("orders/report_sample.pdf"))));
        QVERIFY(uploads.first().body.contains("filename=\"report_sample.pdf\""));
        // The hint has moved on from asking for the file to asking for a test, which shows that
        // the sheet took the upload.
        QCOMPARE(test::textOf(sheet, "sheetHint"), QStringLiteral("Please select at least one test"));
        // The window is shared, so the sheet is closed for the next test.
        QVERIFY(m_window.click("sheetClose", sheet));
        QTRY_VERIFY(!test::visibleItem(m_window.root(), "GenerateReportBottomSheet"));
    }

    void viewerSaveCancelWritesNothing()
    {
        FileViewerState *viewer = openReport();
        QVERIFY(viewer);
        // The spy is set up before the click, so that no early message is missed.
        QSignalSpy messages(viewer, &FileViewerState::messageShown);
        QFileDialog *dialog = clickDownload();
        QVERIFY(dialog);
        // The day in the suggested name is taken from the report as the view has it, so no fixed
        // date is needed here.
        QCOMPARE(test::nameField(dialog)->text(),
            QStringLiteral("Complete_Blood_Count_CBC_partial_%1.pdf")
                .arg(test::reportDay(m_window.view(), QStringLiteral("rep_01"))));
        test::cancel(dialog);
        QTRY_VERIFY(test::fileDialogsGone());
        QVERIFY(m_window.view().activate());
        QTRY_VERIFY(!viewer->downloading());
        QCOMPARE(messages.size(), 0);
        // Relies on running before viewerSavesWhereTheDialogSays, which leaves cbc.pdf in this
        // folder; Qt Test runs the slots in the order they are declared.
        QVERIFY(QDir(m_out.path()).isEmpty());
        QCOMPARE(int(viewer->content()), int(FileViewerState::Pdf));
    }

    void viewerSavesWhereTheDialogSays()
    {
        FileViewerState *viewer = openReport();
        QVERIFY(viewer);
        QSignalSpy messages(viewer, &FileViewerState::messageShown);
        QFileDialog *dialog = clickDownload();
        QVERIFY(dialog);
        // A full path, so the file lands here whichever folder the dialog opened in.
        const QString target = m_out.filePath(QStringLiteral("cbc.pdf"));
        test::typeAndAccept(dialog, target);
        // The saving may take long on a loaded machine: wait for its message, then its toast.
        QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, 60000);
        QCOMPARE(messages.first().first().toString(), QStringLiteral("File downloaded successfully"));
        QTRY_COMPARE(m_window.toastText(), QStringLiteral("File downloaded successfully"));
        QVERIFY(m_window.view().activate());
        QVERIFY(!viewer->downloading());
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Read after the success message, when the file is complete, and compared byte for byte
        // with the demo report.
        QCOMPARE(saved.readAll(), test::readFixture(QStringLiteral("demo/files/cbc-report.pdf")));
    }

private:
    static GenerateReportBottomSheetState *sheetState(QQuickItem *sheet)
    {
        // Searches all descendants of the sheet and takes the first state found, or gives null if
        // there is none.
        const auto states = sheet->findChildren<GenerateReportBottomSheetState *>();
        return states.isEmpty() ? nullptr : states.first();
    }

    // The report sheet of a demo order that awaits its report.
    QQuickItem *openReportSheet()
    {
        test::openOrder(m_window.view(), "LO-240301-0055");
        // A failed check inside openOrder returns from that function alone, so the failure has to
        // be asked for here before clicking on.
        if (QTest::currentTestFailed() || !m_window.click("eventChip:GENERATE_REPORT"))
            return nullptr;
        return m_window.item("GenerateReportBottomSheet");
    }

    // The demo order's PDF report in the viewer, loaded.
    FileViewerState *openReport()
    {
        test::openOrder(m_window.view(), "LO-240301-0042");
        QQuickItem *row = QTest::currentTestFailed() ? nullptr : m_window.item("reportRow:rep_01");
        if (!row || !m_window.click("reportView", row))
            return nullptr;
        QQuickItem *page = m_window.item("FileViewer");
        // Waits for the first page, so that callers get a viewer whose report is already
        // displayed.
        if (!page || !m_window.item("fileViewerPage:0", page))
            return nullptr;
        return page->property("viewerState").value<FileViewerState *>();
    }

    // Null means either that the button could not be clicked or that no dialog came up in time.
    QFileDialog *clickDownload()
    {
        if (!m_window.click("fileViewerDownload"))
            return nullptr;
        return test::waitForFileDialog();
    }

    // Declared before the window and so destroyed after it.
    PluginRegistry m_registry;
    test::WindowDriver m_window;
    QTemporaryDir m_out;
};

HALVO_VIEW_TEST_MAIN(FileDialogsFlowTest)
#include "test_filedialogs_flow.moc"
