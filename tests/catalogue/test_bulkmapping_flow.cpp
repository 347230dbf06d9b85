// Bulk mapping in the real window against the demo world: from the wide test list open "Bulk
// Mapping", choose a department, export the template through the save dialog, pick a workbook,
// validate it (a price is refused), import it once mended, and go back to the list, which has
// already reloaded with the test the workbook mapped.

#include "platform/pluginregistry.h"
#include "shell/common/filesaver.h"

#include "windowdriver.h"
#include "workbook.h"

#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

using namespace halvo;

class BulkMappingFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_dir.isValid());
        m_workbook = m_dir.filePath(QStringLiteral("radiology.xlsx"));
        QVERIFY(writeWorkbook(QStringLiteral("abc")));
        m_registry.registrarFor(QStringLiteral("file_picker"))
            ->channel(QString::fromLatin1(FileSaver::channel))
            ->setHandler([this](QString method, QVariantMap arguments) -> QCoro::Task<ChannelReply> {
                m_dialogs.append({method, arguments});
                co_return ChannelReply::success(method == u"saveFile"
                        ? QStringList{m_dir.filePath(QStringLiteral("saved.xlsx"))}
                        : QStringList{m_workbook});
            });
        PluginRegistry::setCurrent(&m_registry);
        QVERIFY(m_window.start());
        QCOMPARE(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/orders").arg(test::DemoBackend::account().labId));
    }

    void cleanupTestCase() { PluginRegistry::setCurrent(nullptr); }

    // Every case on the test list shown anew, searched for an unmapped test.
    void init()
    {
        QVERIFY(m_window.goAnew(QStringLiteral("/labs/%1/tests").arg(test::DemoBackend::account().labId)));
        QVERIFY(m_window.item("LabTestsScreen"));
        QVERIFY(m_window.type("labTestSearch", QStringLiteral("mri brain")));
        QTRY_COMPARE_WITH_TIMEOUT(titles(), QStringList{"MRI Brain"}, 10000);
    }

    void cleanup() { m_window.closePopups(); }

    void findAnUnmappedTest() { QVERIFY(test::visibleItem(m_window.root(), "labTestUnmapped")); }

    void exportTheTemplate()
    {
        openBulkMapping();
        const qsizetype dialogs = m_dialogs.size();
        QVERIFY(m_window.click("exportRow0"));
        QTRY_VERIFY_WITH_TIMEOUT(
            m_window.toastShown(QStringLiteral("Saved to: ") + m_dir.filePath("saved.xlsx")), 10000);
        QCOMPARE(m_dialogs.size(), dialogs + 1);
        QCOMPARE(m_dialogs.constLast().second.value("suggestedName").toString(),
            QStringLiteral("lab_test_template_RADIOLOGY.xlsx"));
        // The department's sheet with the columns the import reads, and no test.
        QFile saved(m_dir.filePath(QStringLiteral("saved.xlsx")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QString why;
        const std::optional<test::Workbook> book = test::readWorkbook(saved.readAll(), why);
        QVERIFY2(book, qPrintable(why));
        QCOMPARE(book->sheets.size(), qsizetype(1));
        QCOMPARE(book->sheets.at(0).name, QStringLiteral("RADIOLOGY"));
        QCOMPARE(book->sheets.at(0).rows.size(), qsizetype(1));
        QStringList columns;
        const nlohmann::ordered_json sheets
            = test::DemoBackend::demoFixture(QStringLiteral("bulk-mapping.json"));
        for (const auto &[key, title] : sheets.at("columns").items())
            columns << QString::fromStdString(title.get<std::string>());
        QCOMPARE(book->sheets.at(0).rows.at(0).cells, columns);
    }

    void validateImportAndGoBack()
    {
        openBulkMapping();
        QVERIFY(m_window.click("bulkMappingImportTab"));
        QVERIFY(m_window.click("bulkMappingFileBox"));
        QTRY_COMPARE(m_window.text("bulkMappingFileTitle"), QStringLiteral("radiology.xlsx"));
        QVERIFY(m_window.click("bulkMappingValidate"));
        QTRY_VERIFY_WITH_TIMEOUT(m_window.toastShown(QStringLiteral("Validation completed")), 10000);
        QVERIFY(m_window.item("bulkMappingResults"));
        QTRY_COMPARE(m_window.text("summaryTitle"), QStringLiteral("Validation Summary"));
        QCOMPARE(m_window.text("summaryBadge"), QStringLiteral("Has Errors"));
        QCOMPARE(m_window.text("sheetName"), QStringLiteral("RADIOLOGY"));
        QVERIFY(m_window.click("sheetErrorsToggle"));
        QVERIFY(m_window.item("sheetErrorLine"));
        QCOMPARE(m_window.text("sheetErrorLine"), QStringLiteral("Row 3: Lab Visit Price must be a number"));

        // The price mended in the same file, which stays chosen.
        QVERIFY(writeWorkbook(QStringLiteral("1800")));
        const qsizetype searchesBefore = searches();
        QVERIFY(m_window.click("bulkMappingImportData"));
        QTRY_VERIFY_WITH_TIMEOUT(m_window.toastShown(QStringLiteral("Import completed successfully")), 10000);
        QTRY_COMPARE(m_window.text("summaryTitle"), QStringLiteral("Import Summary"));
        QCOMPARE(m_window.text("summaryBadge"), QStringLiteral("Successful"));
        // The list below has reloaded from page 1 already.
        QTRY_COMPARE_WITH_TIMEOUT(searches(), searchesBefore + 1, 10000);
        QVERIFY(m_window.click("bulkMappingBack"));
        QTRY_VERIFY(!test::visibleItem(m_window.root(), "BulkMappingScreen"));
        QTRY_COMPARE(titles(), QStringList{"MRI Brain"});
        QTRY_VERIFY(!test::visibleItem(m_window.root(), "labTestUnmapped"));
        QVERIFY(test::visibleItem(m_window.root(), "labTestEdit"));
        // Going back loads nothing more: a short while for a search that should not come.
        QTest::qWait(200);
        QCOMPARE(searches(), searchesBefore + 1);
    }

private:
    // The Radiology sheet: MRI Brain, unmapped, at a price, and Mammography at the one given.
    bool writeWorkbook(const QString &mammography)
    {
        QFile file(m_workbook);
        return file.open(QIODevice::WriteOnly)
            && file.write(test::mappingWorkbook(QStringLiteral("RADIOLOGY"),
                   {{{"testId", "tst_118"}, {"LAB_VISIT", 2600}},
                       {{"testId", "tst_120"}, {"LAB_VISIT", mammography}}}))
            > 0;
    }

    // Opens "Bulk Mapping" from the list and chooses Radiology, the second department.
    void openBulkMapping()
    {
        QVERIFY(m_window.click("labTestsBulkMapping"));
        QVERIFY(m_window.item("BulkMappingScreen"));
        QCOMPARE(m_window.text("bulkMappingTitle"), QStringLiteral("Bulk Test Mapping"));
        QVERIFY(test::visibleItem(m_window.root(), "exportRow0"));
        QVERIFY(!test::visibleItem(m_window.root(), "exportRow0")->isEnabled());
        QQuickItem *department = m_window.item("bulkMappingDepartment");
        QVERIFY(department);
        department->forceActiveFocus();
        QTRY_VERIFY(department->hasActiveFocus());
        m_window.key(Qt::Key_Down);
        m_window.key(Qt::Key_Down);
        QTRY_COMPARE(department->property("displayText").toString(), QStringLiteral("Radiology"));
        // The rows are made again with each change.
        QTRY_VERIFY(test::visibleItem(m_window.root(), "exportRow0")
            && test::visibleItem(m_window.root(), "exportRow0")->isEnabled());
    }

    qsizetype searches()
    {
        qsizetype count = 0;
        for (const test::RecordedRequest &request : m_window.demo().server().requests())
            count += request.path.endsWith(QStringLiteral("/lab-test/search")) ? 1 : 0;
        return count;
    }

    QStringList titles()
    {
        QStringList out;
        QQuickItem *screen = test::visibleItem(m_window.root(), "LabTestsScreen");
        if (!screen)
            return out;
        for (QQuickItem *card : test::visibleItems(screen, "labTestCard"))
            if (QQuickItem *title = test::findItem(card, "labTestTitle"); title && card->height() > 0)
                out << title->property("text").toString();
        return out;
    }

    QTemporaryDir m_dir;
    QString m_workbook;
    PluginRegistry m_registry;
    QList<QPair<QString, QVariantMap>> m_dialogs;
    test::WindowDriver m_window;
};

QTEST_MAIN(BulkMappingFlowTest)
#include "test_bulkmapping_flow.moc"
