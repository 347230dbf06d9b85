/*
 * Checks the application shell from plugin registration to the end of the event loop. Generated
 * plugins are registered on a registry, either by the main window as it wakes or directly by a
 * test, and channel calls then reach the registry last passed to setCurrent. Registration has to
 * come before the view controller runs, because the root view may use plugins as soon as it loads.
 * The window tests show real windows and wait for exposure, and the loop test stands last since it
 * runs the application's own loop to its exit code.
 */
#include "appdelegate.h"
#include "engineviewcontroller.h"
#include "generatedpluginregistrant.h"
#include "mainwindow.h"
#include "platform/pluginregistry.h"
#include "plugins/plugins.h"
#include "shell/startup/appmodule.h"

#include "messagecapture.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <QtTest>

using namespace halvo;

class HostTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Must come before prepareProcess: a path looked up earlier would still point at the
        // user's real data instead of the test locations.
        QStandardPaths::setTestModeEnabled(true);
        AppModule::prepareProcess();
    }

    void registersEveryPluginOnceInOrderBeforeTheRootView()
    {
        const QStringList expected = {"AudioSessionPlugin", "FilePickerPlugin", "FileSelectorPlugin",
            "GeolocationPlugin", "AudioPlayerPlugin", "OpenFilePlugin", "PackageInfoPlugin",
            "PdfSupportPlugin", "SharePlugin", "PreferencesPlugin", "SqlitePlugin", "UrlLauncherPlugin",
            "VideoPlayerPlugin", "WakelockPlugin", "WebViewPlugin"};
        // The lists are compared element by element, so a new plugin belongs at its registration
        // position here, and the count of 15 in the next test changes with it.
        QCOMPARE(generatedPluginKeys(), expected);

        MainWindow window(QRect(40, 60, 900, 700));
        window.awakeFromNib();
        EngineViewController *controller = window.viewController();
        QVERIFY(controller);
        QVERIFY(controller->quickView()->rootObject());
        QCOMPARE(controller->registry()->registeredKeys(), expected);

        // A second registration changes nothing.
        RegisterGeneratedPlugins(controller->registry());
        QCOMPARE(controller->registry()->registeredKeys(), expected);
    }

    void pluginsAreRegisteredBeforeTheModuleLoads()
    {
        EngineViewController controller;
        QStringList keysWhenLoaded;
        // Takes the keys at the moment the root view appears; reading them after run() would not
        // show which came first.
        connect(&controller, &EngineViewController::rootViewCreated, this, [&] {
            keysWhenLoaded = controller.registry()->registeredKeys();
        });
        QVERIFY(!controller.quickView()->rootObject());
        RegisterGeneratedPlugins(controller.registry());
        QVERIFY(controller.run());
        QCOMPARE(keysWhenLoaded.size(), 15);
    }

    void windowKeepsItsFrameAfterTheViewIsInstalled()
    {
        const QRect frame(70, 90, 1024, 720);
        MainWindow window(frame);
        window.awakeFromNib();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // geometry() leaves out the window manager's decoration, so it can be compared directly
        // with the rectangle given to the constructor.
        QCOMPARE(window.geometry(), frame);
        QCOMPARE(window.windowTitle(), QStringLiteral("Halvo Provider"));
    }

    void unusedPluginsAnswerNotImplemented()
    {
        PluginRegistry registry;
        PluginRegistry::setCurrent(&registry);
        RegisterGeneratedPlugins(&registry);
        // waitFor spins an event loop until the task ends, which lets a plain test slot use the
        // coroutine result.
        const ChannelReply reply = QCoro::waitFor(PluginRegistry::call("halvo/wakelock", "enable"));
        QVERIFY(!reply.ok);
        QCOMPARE(reply.errorCode, QStringLiteral("UNIMPLEMENTED"));
        QVERIFY(reply.errorMessage.contains("not implemented on this platform"));

        const ChannelReply info = QCoro::waitFor(PluginRegistry::call("halvo/package_info", "getAll"));
        QVERIFY(info.ok);
        QCOMPARE(info.value.toMap().value("version").toString(), AppModule::applicationVersion());

        const ChannelReply web = QCoro::waitFor(PluginRegistry::call("halvo/webview", "isAvailable"));
        QVERIFY(web.ok);
        QCOMPARE(web.value.toBool(), plugins::webEngineAvailable());
        QVERIFY(web.value.toBool()); // installed on the machines the tests run on

        // A channel nobody registered gives NO_PLUGIN, while a registered plugin without the
        // method gives UNIMPLEMENTED; callers can tell the two apart.
        const ChannelReply missing = QCoro::waitFor(PluginRegistry::call("halvo/nothing", "x"));
        QVERIFY(!missing.ok);
        QCOMPARE(missing.errorCode, QStringLiteral("NO_PLUGIN"));
    }

    void preferencesPluginKeepsValues()
    {
        PluginRegistry registry;
        PluginRegistry::setCurrent(&registry);
        RegisterGeneratedPlugins(&registry);
        const auto set = QCoro::waitFor(
            PluginRegistry::call("halvo/preferences", "set", {{"key", "k1"}, {"value", 42}}));
        QVERIFY(set.ok);
        const auto got = QCoro::waitFor(PluginRegistry::call("halvo/preferences", "get", {{"key", "k1"}}));
        QCOMPARE(got.value.toInt(), 42);
        QVERIFY(QCoro::waitFor(PluginRegistry::call("halvo/preferences", "remove", {{"key", "k1"}})).ok);
        const auto gone = QCoro::waitFor(PluginRegistry::call("halvo/preferences", "get", {{"key", "k1"}}));
        // An invalid value marks an absent key, which toInt() alone would turn into 0.
        QVERIFY(!gone.value.isValid());
        QVERIFY(!QCoro::waitFor(PluginRegistry::call("halvo/preferences", "get")).ok);
    }

    // Last: it runs the application's loop to its end.
    void closingTheLastWindowEndsTheLoopWithZero()
    {
        AppDelegate delegate(*qApp);
        QVERIFY(qApp->quitOnLastWindowClosed());
        MainWindow window(QRect(10, 10, 800, 600));
        window.awakeFromNib();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The timer cannot fire until exec() below processes events, so the window closes inside
        // the loop that is under test.
        QTimer::singleShot(50, &window, &QWidget::close);
        // Ends a loop that fails to quit after 10 seconds; the comparison then sees 99 instead of
        // 0 and the run does not hang.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, [] {
            QCoreApplication::exit(99);
        });
        guard.start(10000);
        QCOMPARE(QApplication::exec(), 0);
    }
};

QTEST_MAIN(HostTest)
#include "test_host.moc"
