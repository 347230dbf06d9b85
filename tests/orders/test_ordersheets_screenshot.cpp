// Pictures of the order sheets against the demo world: the complete-service sheet of each workflow
// type as a dialog (wide) and as a bottom sheet (narrow), light and dark, its date and time picker,
// and the report sheet idle, after a failed upload and with a file and tests chosen.

#include "platform/pluginregistry.h"
#include "shell/feedback/widgetpresenterstate.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "loopbacksession.h"
#include "orderpagedriver.h"
#include "testpaths.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class OrderSheetsScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        m_registry.channel(QStringLiteral("halvo/file_selector"))
            ->setHandler([this](QString, QVariantMap) -> QCoro::Task<ChannelReply> {
                co_return ChannelReply::success(QStringList{m_picked});
            });
        PluginRegistry::setCurrent(&m_registry);
        m_session.useBaseUrl(m_demo.baseUrl());
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
        Router::instance()->go(QStringLiteral("/login"));
        const test::DemoAccount account = test::DemoBackend::account();
        QQuickItem *root = m_view.contentItem();
        QVERIFY(test::waitForItem(root, "LoginScreen"));
        QVERIFY(test::typeInto(m_view, test::visibleItem(root, "usernameInput"), account.username));
        QVERIFY(test::typeInto(m_view, test::visibleItem(root, "passwordInput"), account.password));
        QVERIFY(QMetaObject::invokeMethod(test::visibleItem(root, "signIn"), "clicked"));
        QVERIFY(test::waitForItem(root, "ordersList", 15000));
    }

    void cleanupTestCase() { PluginRegistry::setCurrent(nullptr); }

    void cleanup() { closePopups(); }

    void completeService_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("theme");
        QTest::addColumn<QString>("file");
        const QList<std::pair<const char *, const char *>> orders = {{"LO-240301-0051", "sample"},
            {"LO-240301-0052", "imaging"}, {"LO-240301-0053", "device"}, {"LO-240301-0054", "procedure"}};
        for (const auto &[id, type] : orders)
            for (int theme : {0, 1}) {
                const QString look = theme ? QStringLiteral("dark") : QStringLiteral("light");
                const QString name = QString::fromLatin1(type);
                QTest::newRow(qPrintable(name + " dialog " + look))
                    << id << QSize(1280, 800) << theme
                    << "ordersheet_complete_" + name + "_dialog_" + look + ".png";
                QTest::newRow(qPrintable(name + " sheet " + look))
                    << id << QSize(420, 800) << theme
                    << "ordersheet_complete_" + name + "_sheet_" + look + ".png";
            }
    }

    void completeService()
    {
        QFETCH(QString, order);
        QFETCH(QSize, size);
        QFETCH(int, theme);
        QFETCH(QString, file);
        ThemeController::instance()->setChoice(theme);
        m_view.resize(size);
        QQuickItem *sheet = openSheet(order, "eventChip:COMPLETE_SERVICE", "CompleteServiceBottomSheet");
        QVERIFY(sheet);
        if (QQuickItem *add = test::visibleItem(sheet, "addReading"))
            test::clickItem(m_view, add);
        if (QQuickItem *biopsy = test::visibleItem(sheet, "biopsySwitch"))
            test::clickItem(m_view, biopsy);
        QVERIFY(!test::saveScreenshot(m_view, file, 800).isNull());
    }

    void collectionTimePicker()
    {
        ThemeController::instance()->setChoice(0);
        m_view.resize(QSize(1280, 800));
        QQuickItem *sheet = openSheet(
            QStringLiteral("LO-240301-0051"), "eventChip:COMPLETE_SERVICE", "CompleteServiceBottomSheet");
        QVERIFY(sheet);
        test::clickItem(m_view, test::visibleItem(sheet, "collectionTimeField"));
        QObject *picker = nullptr;
        QTRY_VERIFY(
            test::popupOpened(picker = test::popupNamed(m_view.contentItem(), "collectionTimePicker")));
        QVERIFY(
            !test::saveScreenshot(m_view, QStringLiteral("ordersheet_picker_date_light.png"), 600).isNull());
        QQuickItem *ok = test::findItem(test::popupItem(picker), QStringLiteral("pickerOk"));
        QVERIFY(ok);
        test::clickItem(m_view, ok);
        QVERIFY(
            !test::saveScreenshot(m_view, QStringLiteral("ordersheet_picker_time_light.png"), 600).isNull());
        test::clickItem(m_view, ok);
        QTRY_VERIFY(!test::popupOpened(picker));
        QVERIFY(!test::saveScreenshot(m_view, QStringLiteral("ordersheet_picker_picked_light.png"), 600)
                     .isNull());
    }

    void report_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("theme");
        QTest::addColumn<QString>("look");
        for (int theme : {0, 1})
            for (const char *look : {"idle", "failed", "ready"}) {
                const QString name = QString::fromLatin1(look) + (theme ? "_dark" : "_light");
                QTest::newRow(qPrintable(name + " dialog")) << QSize(1280, 800) << theme << name + "_dialog";
                QTest::newRow(qPrintable(name + " sheet")) << QSize(420, 800) << theme << name + "_sheet";
            }
    }

    void report()
    {
        QFETCH(QSize, size);
        QFETCH(int, theme);
        QFETCH(QString, look);
        ThemeController::instance()->setChoice(theme);
        m_view.resize(size);
        QQuickItem *sheet = openSheet(QStringLiteral("LO-240301-0055"), "eventChip:GENERATE_PARTIAL_REPORT",
            "GenerateReportBottomSheet");
        QVERIFY(sheet);
        if (look.startsWith(QLatin1String("failed"))) {
            m_picked = QStringLiteral("/nonexistent/report.pdf");
            test::clickItem(m_view, test::visibleItem(sheet, "uploadBox"));
            QTRY_VERIFY(test::visibleItem(sheet, "uploadLine")
                            ->property("text")
                            .toString()
                            .startsWith(QLatin1String("Upload failed")));
        } else if (look.startsWith(QLatin1String("ready"))) {
            m_picked = test::fixturesDir() + QStringLiteral("/orders/report_sample.pdf");
            test::clickItem(m_view, test::visibleItem(sheet, "uploadBox"));
            QVERIFY(test::waitForItem(sheet, "uploadedFileName", 10000));
            test::clickItem(m_view, test::waitForItem(sheet, "testRow:lt_lipid_3f9a"));
        }
        QVERIFY(!test::saveScreenshot(m_view, "ordersheet_report_" + look + ".png", 800).isNull());
    }

private:
    QQuickItem *openSheet(const QString &order, const char *chip, const char *sheet)
    {
        // The chip of this order's page, not of the one it replaces.
        test::openOrder(m_view, qPrintable(order));
        if (QTest::currentTestFailed())
            return nullptr;
        test::clickShown(m_view, test::waitForItem(m_view.contentItem(), QString::fromLatin1(chip)));
        if (QTest::currentTestFailed())
            return nullptr;
        return test::waitForItem(m_view.contentItem(), QString::fromLatin1(sheet));
    }

    void closePopups()
    {
        WidgetPresenterState *presenter = WidgetPresenterState::forWindow(&m_view);
        for (int i = 0; i < 5 && presenter->open(); ++i) {
            presenter->dismissTop();
            QTest::qWait(200);
        }
    }

    PluginRegistry m_registry;
    QString m_picked;
    test::DemoBackend m_demo;
    test::LoopbackSession m_session{
        test::LoopbackOptions{.environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws"}};
    test::ViewWindow m_view{QSize(1280, 800)};
};

HALVO_VIEW_TEST_MAIN(OrderSheetsScreenshotTest)
#include "test_ordersheets_screenshot.moc"
