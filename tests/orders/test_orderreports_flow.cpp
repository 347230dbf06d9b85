// The reports card and the file viewer in the real window against the demo world: open a demo
// order, view its PDF report and save it through a scripted file selector, go back, view its
// picture, then delete the PDF report.

#include "platform/pluginregistry.h"
#include "shell/feedback/widgetpresenterstate.h"
#include "shell/routing/router.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "orderpagedriver.h"
#include "testpaths.h"
#include "viewchecks.h"
#include "viewtest.h"

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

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
        m_session.useBaseUrl(m_demo.baseUrl());
        test::signInThroughLoginPage();
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
        Router::instance()->go(QStringLiteral("/labs/lab_3f9a/orders/LO-240301-0042"));
        QVERIFY(test::waitForItem(root(), "orderContent", 10000));
    }

    void cleanupTestCase() { PluginRegistry::setCurrent(nullptr); }

    void listsTheReports()
    {
        QQuickItem *card = test::waitForItem(root(), "LabOrderReportsCard");
        QVERIFY(card);
        QCOMPARE(text(card, "sectionTitle"), QStringLiteral("Reports (2)"));
        QQuickItem *row = test::waitForItem(card, "reportRow:rep_01");
        QVERIFY(row);
        QCOMPARE(text(row, "reportTitle"), QStringLiteral("Complete Blood Count (CBC)"));
        QVERIFY(test::visibleItem(row, "reportPartial"));
    }

    void viewAndSaveThePdf()
    {
        const QString name = QStringLiteral("Complete_Blood_Count_CBC_partial_%1.pdf")
                                 .arg(test::reportDay(m_view, QStringLiteral("rep_01")));
        clickItem(test::visibleItem(test::waitForItem(root(), "reportRow:rep_01"), "reportView"));
        QQuickItem *viewer = test::waitForItem(root(), "FileViewer", 10000);
        QVERIFY(viewer);
        QTRY_VERIFY_WITH_TIMEOUT(test::visibleItem(viewer, "fileViewerPage:0"), 10000);
        QCOMPARE(text(viewer, "fileViewerTitle"), name);
        clickItem(test::visibleItem(viewer, "fileViewerDownload"));
        QTRY_COMPARE_WITH_TIMEOUT(toast(), QStringLiteral("File downloaded successfully"), 10000);
        QCOMPARE(m_suggested, name);
        QFile saved(m_dir.filePath(m_suggested));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), test::readFixture(QStringLiteral("demo/files/cbc-report.pdf")));
        clickItem(test::visibleItem(viewer, "fileViewerBack"));
        QTRY_VERIFY(!test::visibleItem(root(), "FileViewer"));
        QVERIFY(test::waitForItem(root(), "LabOrderReportsCard"));
    }

    void viewThePicture()
    {
        clickItem(test::visibleItem(test::waitForItem(root(), "reportRow:rep_02"), "reportView"));
        QQuickItem *viewer = test::waitForItem(root(), "FileViewer", 10000);
        QVERIFY(viewer);
        QQuickItem *image = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(image = test::visibleItem(viewer, "fileViewerImage"), 10000);
        QTRY_VERIFY(image->width() > 0);
        // Named by the card as a PDF, titled as the picture it is.
        QCOMPARE(text(viewer, "fileViewerTitle"),
            QStringLiteral("Complete_Blood_Count_CBC_partial_%1.png")
                .arg(test::reportDay(m_view, QStringLiteral("rep_02"))));
        QVERIFY(Router::instance()->pop());
        QTRY_VERIFY(!test::visibleItem(root(), "FileViewer"));
    }

    void deleteThePdf()
    {
        const int loads = gets();
        QQuickItem *card = test::waitForItem(root(), "LabOrderReportsCard");
        clickItem(test::visibleItem(test::waitForItem(card, "reportRow:rep_01"), "reportDelete"));
        QObject *dialog = nullptr;
        QTRY_VERIFY(test::popupOpened(dialog = test::popupNamed(root(), "confirmDialog")));
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Delete Report"));
        QVERIFY(QMetaObject::invokeMethod(dialog->findChild<QObject *>("confirmConfirm"), "clicked"));
        QTRY_COMPARE_WITH_TIMEOUT(toast(), QStringLiteral("Report deleted"), 10000);
        card = test::waitForItem(root(), "LabOrderReportsCard");
        QTRY_COMPARE(text(card, "sectionTitle"), QStringLiteral("Reports (1)"));
        QVERIFY(!test::findItem(card, QStringLiteral("reportRow:rep_01")));
        // The remaining row and the header still lie apart.
        const QStringList misplaced = test::textLayoutProblems(card);
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join(u'\n')));
        // The answer carried the order: no reload.
        QCOMPARE(gets(), loads);
    }

private:
    QQuickItem *root() { return m_view.contentItem(); }
    static QString text(QQuickItem *in, const char *name)
    {
        QQuickItem *item = test::findItem(in, QString::fromLatin1(name));
        return item ? item->property("text").toString() : QString();
    }
    QString toast() { return WidgetPresenterState::forWindow(&m_view)->toast().message; }
    int gets()
    {
        int count = 0;
        for (const test::RecordedRequest &r : m_demo.server().requests())
            count += r.method == "GET" && r.path.contains(QLatin1String("LO-240301-0042"));
        return count;
    }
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
        reveal(item);
        QTRY_VERIFY(item->isVisible() && item->isEnabled() && item->width() > 0 && item->height() > 0);
        test::clickItem(m_view, item);
    }

    test::DemoBackend m_demo;
    test::LoopbackSession m_session{
        test::LoopbackOptions{.environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws"}};
    test::ViewWindow m_view{QSize(1280, 800)};
    PluginRegistry m_registry;
    QTemporaryDir m_dir;
    QString m_suggested;
};

HALVO_VIEW_TEST_MAIN(OrderReportsFlowTest)
#include "test_orderreports_flow.moc"
