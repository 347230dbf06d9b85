// The reports card and the file viewer in the real window against the demo world: open a demo
// order, view its PDF report and save it through a scripted file selector, go back, view its
// picture, then delete the PDF report.

#include "platform/pluginregistry.h"

#include "orderpagedriver.h"
#include "testpaths.h"
#include "viewchecks.h"
#include "windowdriver.h"

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

using namespace halvo;

class OrderReportsFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        m_registry.channel(QStringLiteral("halvo/file_selector"))
            ->setHandler([this](QString, QVariantMap arguments) -> QCoro::Task<ChannelReply> {
                m_suggested = arguments.value(QStringLiteral("suggestedName")).toString();
                co_return ChannelReply::success(QStringList{m_dir.filePath(m_suggested)});
            });
        PluginRegistry::setCurrent(&m_registry);
        QVERIFY(m_window.start());
    }

    void cleanupTestCase() { PluginRegistry::setCurrent(nullptr); }

    // Every case on the demo order's page, with its two reports.
    void init() { test::openOrder(m_window.view(), "LO-240301-0042"); }

    void cleanup() { m_window.closePopups(); }

    void listsTheReports()
    {
        QQuickItem *card = m_window.item("LabOrderReportsCard");
        QVERIFY(card);
        QCOMPARE(test::textOf(card, "sectionTitle"), QStringLiteral("Reports (2)"));
        QQuickItem *row = m_window.item("reportRow:rep_01", card);
        QVERIFY(row);
        QCOMPARE(test::textOf(row, "reportTitle"), QStringLiteral("Complete Blood Count (CBC)"));
        QVERIFY(test::visibleItem(row, "reportPartial"));
    }

    void viewAndSaveThePdf()
    {
        const QString name = QStringLiteral("Complete_Blood_Count_CBC_partial_%1.pdf")
                                 .arg(test::reportDay(m_window.view(), QStringLiteral("rep_01")));
        QVERIFY(m_window.click("reportView", m_window.item("reportRow:rep_01")));
        QQuickItem *viewer = m_window.item("FileViewer");
        QVERIFY(viewer);
        QVERIFY(m_window.item("fileViewerPage:0", viewer));
        QCOMPARE(test::textOf(viewer, "fileViewerTitle"), name);
        QVERIFY(m_window.click("fileViewerDownload", viewer));
        QTRY_COMPARE_WITH_TIMEOUT(toast(), QStringLiteral("File downloaded successfully"), 10000);
        QCOMPARE(m_suggested, name);
        QFile saved(m_dir.filePath(m_suggested));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), test::readFixture(QStringLiteral("demo/files/cbc-report.pdf")));
        QVERIFY(m_window.click("fileViewerBack", viewer));
        QTRY_VERIFY(!test::visibleItem(m_window.root(), "FileViewer"));
        QVERIFY(m_window.item("LabOrderReportsCard"));
    }

    void viewThePicture()
    {
        QVERIFY(m_window.click("reportView", m_window.item("reportRow:rep_02")));
        QQuickItem *viewer = m_window.item("FileViewer");
        QVERIFY(viewer);
        QQuickItem *image = m_window.item("fileViewerImage", viewer);
        QVERIFY(image);
        QTRY_VERIFY(image->width() > 0);
        // Named by the card as a PDF, titled as the picture it is.
        QCOMPARE(test::textOf(viewer, "fileViewerTitle"),
            QStringLiteral("Complete_Blood_Count_CBC_partial_%1.png")
                .arg(test::reportDay(m_window.view(), QStringLiteral("rep_02"))));
        QVERIFY(Router::instance()->pop());
        QTRY_VERIFY(!test::visibleItem(m_window.root(), "FileViewer"));
    }

    void deleteThePdf()
    {
        const int loads = gets();
        QQuickItem *card = m_window.item("LabOrderReportsCard");
        QVERIFY(card);
        QVERIFY(m_window.click("reportDelete", m_window.item("reportRow:rep_01", card)));
        QObject *dialog = m_window.popup("confirmDialog");
        QVERIFY(dialog);
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Delete Report"));
        QVERIFY(QMetaObject::invokeMethod(dialog->findChild<QObject *>("confirmConfirm"), "clicked"));
        QTRY_COMPARE_WITH_TIMEOUT(toast(), QStringLiteral("Report deleted"), 10000);
        card = m_window.item("LabOrderReportsCard");
        QVERIFY(card);
        QTRY_COMPARE(test::textOf(card, "sectionTitle"), QStringLiteral("Reports (1)"));
        QVERIFY(!test::findItem(card, QStringLiteral("reportRow:rep_01")));
        // The remaining row and the header still lie apart, once the list has laid out without
        // the deleted row (a busy machine can show it between two layouts).
        QTRY_VERIFY2(
            test::textLayoutProblems(card).isEmpty(), qPrintable(test::textLayoutProblems(card).join(u'\n')));
        // The answer carried the order: no reload.
        QCOMPARE(gets(), loads);
    }

private:
    QString toast() { return WidgetPresenterState::forWindow(&m_window.view())->toast().message; }
    int gets()
    {
        int count = 0;
        for (const test::RecordedRequest &r : m_window.demo().server().requests())
            count += r.method == "GET" && r.path.contains(QLatin1String("LO-240301-0042"));
        return count;
    }

    PluginRegistry m_registry;
    test::WindowDriver m_window;
    QTemporaryDir m_dir;
    QString m_suggested;
};

HALVO_VIEW_TEST_MAIN(OrderReportsFlowTest)
#include "test_orderreports_flow.moc"
