// Pictures of the demo lab's bulk mapping page: the export tab with a department chosen, and the
// import tab after a validation with a sheet's errors open; wide, narrower and dark.

#include "platform/pluginregistry.h"
#include "shell/common/filesaver.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "messagecapture.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace halvo;

namespace {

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
        file.write(test::readFixture(QStringLiteral("demo/bulk-mapping/filled.xlsx")));
        file.close();
        m_registry.registrarFor(QStringLiteral("file_picker"))
            ->channel(QString::fromLatin1(FileSaver::channel))
            ->setHandler([workbook](QString, QVariantMap) -> QCoro::Task<ChannelReply> {
                co_return ChannelReply::success(QStringList{workbook});
            });
        PluginRegistry::setCurrent(&m_registry);
        m_session.useBaseUrl(m_demo.baseUrl());
        test::signInThroughLoginPage();
    }

    void cleanupTestCase() { PluginRegistry::setCurrent(nullptr); }
    void cleanup() { ThemeController::instance()->setChoice(int(ThemeState::light)); }

    void pictures_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("scene");
        for (const char *scene : {"export", "import"}) {
            const QString name = QString::fromLatin1(scene);
            QTest::newRow(qPrintable(name + " wide")) << QSize(1280, 800) << false << name;
            QTest::newRow(qPrintable(name + " narrow")) << QSize(720, 900) << false << name;
            QTest::newRow(qPrintable(name + " dark")) << QSize(1280, 800) << true << name;
            QTest::newRow(qPrintable(name + " narrow dark")) << QSize(720, 900) << true << name;
        }
    }
    void pictures()
    {
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        QFETCH(QString, scene);
        ThemeController::instance()->setChoice(int(dark ? ThemeState::dark : ThemeState::light));
        test::MessageCapture capture;
        Router::instance()->go(QStringLiteral("/nowhere")); // a fresh shell for every picture
        test::ViewWindow view(size);
        QCOMPARE(view.loadRoot(), QString());
        const QString lab = test::DemoBackend::account().labId;
        Router::instance()->go(QStringLiteral("/labs/%1/tests").arg(lab));
        QVERIFY(view.showExposed());
        QVERIFY(view.activate());
        QQuickItem *root = view.contentItem();
        QVERIFY(test::waitForItem(root, "LabTestsScreen", 10000));
        pushBulkMapping(lab);
        QVERIFY(test::waitForItem(root, "BulkMappingScreen", 10000));
        QQuickItem *department = test::waitForItem(root, "bulkMappingDepartment");
        QVERIFY(department);
        department->forceActiveFocus();
        QTRY_VERIFY(department->hasActiveFocus());
        QTest::keyClick(&view, Qt::Key_Down);
        QTRY_COMPARE(department->property("displayText").toString(), QStringLiteral("Pathology"));
        department->setFocus(false);
        if (scene == u"import") {
            test::clickItem(view, test::waitForItem(root, "bulkMappingImportTab"));
            test::clickItem(view, test::waitForItem(root, "bulkMappingFileBox"));
            QQuickItem *validate = test::waitForItem(root, "bulkMappingValidate");
            QTRY_VERIFY(validate->isEnabled());
            test::clickItem(view, validate);
            QQuickItem *toggle = test::waitForItem(root, "sheetErrorsToggle", 10000);
            QVERIFY(toggle);
            test::clickItem(view, toggle);
            QQuickItem *line = test::waitForItem(root, "sheetErrorLine");
            QVERIFY(line);
            // The sheet's card in sight.
            QQuickItem *flick = test::visibleItem(root, "bulkMappingImport");
            QQuickItem *card = test::visibleItem(root, "sheetCard0");
            QVERIFY(flick && card);
            auto *content = flick->property("contentItem").value<QQuickItem *>();
            const double top = card->mapToItem(content, QPointF(0, 0)).y();
            const double most = flick->property("contentHeight").toDouble() - flick->height();
            flick->setProperty("contentY", std::clamp(top - 260, 0.0, std::max(0.0, most)));
        }
        QTest::mouseMove(&view, QPoint(size.width() - 2, size.height() - 2)); // nothing hovered
        const QString file
            = QStringLiteral("bulk_mapping_%1_%2%3.png")
                  .arg(scene, size.width() > 900 ? QStringLiteral("wide") : QStringLiteral("narrow"),
                      dark ? QStringLiteral("_dark") : QString());
        QVERIFY(!test::saveScreenshot(view, file, 2500).isNull());
        const QStringList own = capture.warnings().filter(
            QRegularExpression(QStringLiteral("/(BulkMapping|SheetResult)\\w*\\.qml")));
        QVERIFY2(own.isEmpty(), qPrintable(own.join('\n')));
    }

private:
    QTemporaryDir m_dir;
    PluginRegistry m_registry;
    test::DemoBackend m_demo;
    test::LoopbackSession m_session;
};

QTEST_MAIN(BulkMappingScreenshotTest)
#include "test_bulkmapping_screenshot.moc"
