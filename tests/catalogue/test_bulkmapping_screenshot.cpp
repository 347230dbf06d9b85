// Pictures of the demo lab's bulk mapping page: the export tab with a department chosen, and the
// import tab after a validation of a workbook with refused rows, the sheet's errors open; wide,
// narrower and dark.

#include "platform/pluginregistry.h"
#include "shell/common/filesaver.h"

#include "windowdriver.h"
#include "workbook.h"

#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace halvo;

namespace {

// Drives the application's window through the bulk mapping page and saves one picture per data
// row. initTestCase writes a workbook to a temporary folder and installs a plugin registry whose
// file picker answers with that path, so the import scene gets from the file box to the sheet's
// errors without a native dialog. Each row sets its look, goes to the lab's tests, pushes the page
// through pushBulkMapping and shoots it. A QML warning from the page's own files fails the row.
QCoro::Task<> pushBulkMapping(QString labId)
{
    auto pushing = Router::instance()->pushPage(QStringLiteral("BulkMappingScreen"),
        {{QStringLiteral("labId"), labId},
            {QStringLiteral("completion"), QVariant::fromValue<QObject *>(nullptr)}});
    co_await std::move(pushing);
}

} // namespace

class BulkMappingScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_dir.isValid());
        const QString workbook = m_dir.filePath(QStringLiteral("pathology_mappings.xlsx"));
        QFile file(workbook);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The sheet's name must match the department chosen in pictures(). Three rows are there to
        // be refused: a price in words, a price of 0 and a test ID the demo lab does not know.
        file.write(test::mappingWorkbook(QStringLiteral("PATHOLOGY"),
            {{{"testId", "tst_101"}, {"HOME_COLLECTION", 350}, {"LAB_VISIT", 200}},
                {{"testId", "tst_103"}, {"LAB_VISIT", "abc"}},
                {{"testId", "tst_105"}, {"HOME_COLLECTION", 0}}, {{"testId", "tst_999"}, {"LAB_VISIT", 400}},
                {{"testId", "tst_107"}, {"LAB_VISIT", 1022}}}));
        file.close();
        // The path is captured by copy, because the handler runs long after this function's local
        // is gone.
        m_registry.registrarFor(QStringLiteral("file_picker"))
            ->channel(QString::fromLatin1(FileSaver::channel))
            ->setHandler([workbook](QString, QVariantMap) -> QCoro::Task<ChannelReply> {
                co_return ChannelReply::success(QStringList{workbook});
            });
        PluginRegistry::setCurrent(&m_registry);
        QVERIFY(m_window.start());
    }

    // The registry is a member of this object, so the global pointer to it is cleared before the
    // object dies.
    void cleanupTestCase() { PluginRegistry::setCurrent(nullptr); }
    void cleanup() { m_window.closePopups(); }

    void pictures_data()
    {
        const QSize wide(1280, 800);
        const QSize narrow(720, 900);
        test::addLookRows({"export", "import"},
            {{QStringLiteral("wide"), wide}, {QStringLiteral("narrow"), narrow},
                {QStringLiteral("wide_dark"), wide, true}, {QStringLiteral("narrow_dark"), narrow, true}});
    }
    void pictures()
    {
        QFETCH(QString, scene);
        QFETCH(test::Look, look);
        QVERIFY(m_window.useLook(look));
        test::MessageCapture capture;
        const QString lab = test::DemoBackend::account().labId;
        QVERIFY(m_window.goAnew(QStringLiteral("/labs/%1/tests").arg(lab)));
        QVERIFY(m_window.item("LabTestsScreen"));
        // The returned task is dropped: a QCoro task starts at once and runs on by itself, and the
        // wait for the screen below tells when the page is there.
        pushBulkMapping(lab);
        QVERIFY(m_window.item("BulkMappingScreen"));
        QQuickItem *department = m_window.ready("bulkMappingDepartment");
        QVERIFY(department);
        department->forceActiveFocus();
        QTRY_VERIFY(department->hasActiveFocus());
        m_window.key(Qt::Key_Down);
        QTRY_COMPARE(department->property("displayText").toString(), QStringLiteral("Pathology"));
        department->setFocus(false);
        if (scene == u"import") {
            QVERIFY(m_window.click("bulkMappingImportTab"));
            QVERIFY(m_window.click("bulkMappingFileBox"));
            QVERIFY(m_window.click("bulkMappingValidate"));
            QVERIFY(m_window.click("sheetErrorsToggle"));
            QVERIFY(m_window.item("sheetErrorLine"));
            // The sheet's card in sight.
            QQuickItem *flick = m_window.item("bulkMappingImport");
            QQuickItem *card = m_window.item("sheetCard0");
            QVERIFY(flick && card);
            auto *content = flick->property("contentItem").value<QQuickItem *>();
            const double top = card->mapToItem(content, QPointF(0, 0)).y();
            // The furthest the view can scroll; negative when the content is shorter than the
            // view, hence the max with 0 below, as std::clamp needs its bounds in order. With top
            // 900, content 1500 and height 700, the view scrolls to 640, under the limit of 800.
            const double most = flick->property("contentHeight").toDouble() - flick->height();
            flick->setProperty("contentY", std::clamp(top - 260, 0.0, std::max(0.0, most)));
        }
        m_window.hoverNothing();
        QVERIFY(m_window.shoot("bulk_mapping_" + scene + "_" + look.name + ".png"));
        const QStringList own = capture.warnings().filter(
            QRegularExpression(QStringLiteral("/(BulkMapping|SheetResult)\\w*\\.qml")));
        QVERIFY2(own.isEmpty(), qPrintable(own.join('\n')));
    }

private:
    // Members die in reverse order, so the window goes before the registry and the folder it uses.
    QTemporaryDir m_dir;
    PluginRegistry m_registry;
    test::WindowDriver m_window;
};

QTEST_MAIN(BulkMappingScreenshotTest)
#include "test_bulkmapping_screenshot.moc"
