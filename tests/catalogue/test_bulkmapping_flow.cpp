// Bulk mapping in the real window against the demo world: from the wide test list open "Bulk
// Mapping", choose a department, export the template through the save dialog, pick a workbook,
// validate it, import it, and go back to the list, which has already reloaded.

#include "platform/pluginregistry.h"
#include "shell/common/filesaver.h"
#include "shell/routing/router.h"

#include "demobackend.h"
#include "loopbacksession.h"
#include "viewtest.h"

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
        QFile file(m_workbook);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(test::readFixture(QStringLiteral("demo/bulk-mapping/all.xlsx")));
        file.close();
        m_registry.registrarFor(QStringLiteral("file_picker"))
            ->channel(QString::fromLatin1(FileSaver::channel))
            ->setHandler([this](QString method, QVariantMap arguments) -> QCoro::Task<ChannelReply> {
                m_dialogs.append({method, arguments});
                co_return ChannelReply::success(method == u"saveFile"
                        ? QStringList{m_dir.filePath(QStringLiteral("saved.xlsx"))}
                        : QStringList{m_workbook});
            });
        PluginRegistry::setCurrent(&m_registry);
        m_session.useBaseUrl(m_demo.baseUrl());
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
        Router::instance()->go(QStringLiteral("/login"));
    }

    void cleanupTestCase() { PluginRegistry::setCurrent(nullptr); }

    void signInAndFindAnUnmappedTest()
    {
        const test::DemoAccount account = test::DemoBackend::account();
        QVERIFY(test::waitForItem(root(), "LoginScreen"));
        QVERIFY(test::typeInto(m_view, test::visibleItem(root(), "usernameInput"), account.username));
        QVERIFY(test::typeInto(m_view, test::visibleItem(root(), "passwordInput"), account.password));
        click("signIn");
        QTRY_COMPARE_WITH_TIMEOUT(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/orders").arg(account.labId), 10000);
        Router::instance()->go(QStringLiteral("/labs/%1/tests").arg(account.labId));
        QVERIFY(test::waitForItem(root(), "LabTestsScreen", 10000));
        QVERIFY(
            test::typeInto(m_view, test::visibleItem(root(), "labTestSearch"), QStringLiteral("mri brain")));
        QTRY_COMPARE_WITH_TIMEOUT(titles(), QStringList{"MRI Brain"}, 10000);
        QVERIFY(test::visibleItem(root(), "labTestUnmapped"));
    }

    void openBulkMapping()
    {
        click("labTestsBulkMapping");
        QVERIFY(test::waitForItem(root(), "BulkMappingScreen", 10000));
        QCOMPARE(text("bulkMappingTitle"), QStringLiteral("Bulk Test Mapping"));
        QVERIFY(test::visibleItem(root(), "exportRow0"));
        QVERIFY(!test::visibleItem(root(), "exportRow0")->isEnabled());
        // Radiology: the second department.
        QQuickItem *department = test::visibleItem(root(), "bulkMappingDepartment");
        QVERIFY(department);
        department->forceActiveFocus();
        QTRY_VERIFY(department->hasActiveFocus());
        QTest::keyClick(&m_view, Qt::Key_Down);
        QTest::keyClick(&m_view, Qt::Key_Down);
        QTRY_COMPARE(department->property("displayText").toString(), QStringLiteral("Radiology"));
        // The rows are made again with each change.
        QTRY_VERIFY(
            test::visibleItem(root(), "exportRow0") && test::visibleItem(root(), "exportRow0")->isEnabled());
    }

    void exportTheTemplate()
    {
        click("exportRow0");
        QTRY_VERIFY_WITH_TIMEOUT(
            toastShown(QStringLiteral("Saved to: ") + m_dir.filePath("saved.xlsx")), 10000);
        QCOMPARE(m_dialogs.size(), 1);
        QCOMPARE(m_dialogs.at(0).second.value("suggestedName").toString(),
            QStringLiteral("lab_test_template_RADIOLOGY.xlsx"));
        QFile saved(m_dir.filePath(QStringLiteral("saved.xlsx")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), test::readFixture(QStringLiteral("demo/bulk-mapping/template.xlsx")));
    }

    void pickAndValidate()
    {
        click("bulkMappingImportTab");
        QVERIFY(test::waitForItem(root(), "bulkMappingFileBox"));
        click("bulkMappingFileBox");
        QTRY_COMPARE(text("bulkMappingFileTitle"), QStringLiteral("radiology.xlsx"));
        click("bulkMappingValidate");
        QTRY_VERIFY_WITH_TIMEOUT(toastShown(QStringLiteral("Validation completed")), 10000);
        QVERIFY(test::waitForItem(root(), "bulkMappingResults"));
        QTRY_COMPARE(text("summaryTitle"), QStringLiteral("Validation Summary"));
        QCOMPARE(text("summaryBadge"), QStringLiteral("Has Errors"));
        QCOMPARE(text("sheetName"), QStringLiteral("RADIOLOGY"));
        click("sheetErrorsToggle");
        QTRY_VERIFY(test::visibleItem(root(), "sheetErrorLine"));
        QCOMPARE(text("sheetErrorLine"), QStringLiteral("Row 3: Lab Visit Price must be a positive number"));
    }

    void importAndGoBack()
    {
        const qsizetype searchesBefore = searches();
        click("bulkMappingImportData");
        QTRY_VERIFY_WITH_TIMEOUT(toastShown(QStringLiteral("Import completed successfully")), 10000);
        QTRY_COMPARE(text("summaryTitle"), QStringLiteral("Import Summary"));
        QCOMPARE(text("summaryBadge"), QStringLiteral("Successful"));
        // The list below has reloaded from page 1 already.
        QTRY_COMPARE_WITH_TIMEOUT(searches(), searchesBefore + 1, 10000);
        click("bulkMappingBack");
        QTRY_VERIFY(!test::visibleItem(root(), "BulkMappingScreen"));
        QTRY_COMPARE(titles(), QStringList{"MRI Brain"});
        QTRY_VERIFY(!test::visibleItem(root(), "labTestUnmapped"));
        QVERIFY(test::visibleItem(root(), "labTestEdit"));
        QTest::qWait(200);
        QCOMPARE(searches(), searchesBefore + 1);
    }

private:
    QQuickItem *root() { return m_view.contentItem(); }

    qsizetype searches()
    {
        qsizetype count = 0;
        for (const test::RecordedRequest &request : m_demo.server().requests())
            count += request.path.endsWith(QStringLiteral("/lab-test/search")) ? 1 : 0;
        return count;
    }

    QStringList titles()
    {
        QStringList out;
        QQuickItem *screen = test::visibleItem(root(), "LabTestsScreen");
        if (!screen)
            return out;
        for (QQuickItem *card : test::visibleItems(screen, "labTestCard"))
            if (QQuickItem *title = test::findItem(card, "labTestTitle"); title && card->height() > 0)
                out << title->property("text").toString();
        return out;
    }

    bool toastShown(const QString &message)
    {
        for (QQuickItem *toast : test::visibleItems(root(), "toastMessage"))
            if (toast->property("text").toString() == message)
                return true;
        return false;
    }

    QString text(const QString &name)
    {
        QQuickItem *item = test::visibleItem(root(), name);
        return item ? item->property("text").toString() : QString();
    }

    void click(const QString &name)
    {
        QQuickItem *item = test::waitForItem(root(), name);
        QVERIFY2(item, qPrintable(name));
        test::clickItem(m_view, item);
    }

    QTemporaryDir m_dir;
    QString m_workbook;
    PluginRegistry m_registry;
    QList<QPair<QString, QVariantMap>> m_dialogs;
    test::DemoBackend m_demo;
    test::LoopbackSession m_session{
        test::LoopbackOptions{.environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws"}};
    test::ViewWindow m_view{QSize(1280, 800)};
};

QTEST_MAIN(BulkMappingFlowTest)
#include "test_bulkmapping_flow.moc"
