// The capability guard: its state follows the authorizer and checks the capability it is
// given; the view shows the content or the "Access Denied" page.

#include "backend/capabilities/capabilityservice.h"
#include "shell/common/capabilityguardstate.h"
#include "shell/startup/appmodule.h"
#include "testpaths.h"

#include "messagecapture.h"
#include "viewtest.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using namespace halvo;

class TestCapabilityGuard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::prepareViewTest(); }

    void stateFollowsTheAuthorizer_data()
    {
        // A provider wildcard such as "PDR:P42:*" covers a capability named without its prefix.
        // Matching heeds case, and a blank capability is refused even to a holder of "*", so a
        // guard with no capability set stays closed.
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<QString>("capability");
        QTest::addColumn<bool>("granted");
        QTest::newRow("exact") << QStringList{"LAB_ORDR:VIEW"} << "LAB_ORDR:VIEW" << true;
        QTest::newRow("another capability") << QStringList{"LAB_ORDR:VIEW"} << "FACILITY:VIEW" << false;
        QTest::newRow("provider wildcard") << QStringList{"PDR:P42:*"} << "FACILITY:UPDATE" << true;
        QTest::newRow("case differs") << QStringList{"lab_ordr:view"} << "LAB_ORDR:VIEW" << false;
        QTest::newRow("blank capability") << QStringList{"*"} << "" << false;
        QTest::newRow("none held") << QStringList{} << "LAB_ORDR:VIEW" << false;
    }
    void stateFollowsTheAuthorizer()
    {
        QFETCH(QStringList, held);
        QFETCH(QString, capability);
        QFETCH(bool, granted);
        ProviderContainer container;
        CapabilityGuardState state(&container);
        state.setCapability(capability);
        // A fresh container holds nobody's capabilities, so each row starts refused, including
        // those that end up granted.
        QVERIFY(!state.granted());
        // The spy starts after setCapability, so only the authorizer's change is counted. One
        // signal is expected in each row, even where the answer stays false.
        QSignalSpy changed(&state, &CapabilityGuardState::changed);
        container.read(capabilityAuthorizerProvider)->setState(CapabilityAuthorizer(held));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(state.granted(), granted);
        container.read(capabilityAuthorizerProvider)->setState(CapabilityAuthorizer::empty());
        QVERIFY(!state.granted());
    }

    void viewShowsContentOrTheDeniedPage()
    {
        ProviderContainer container;
        // The guard is created by QML and is not handed a container, so this one is installed as
        // the shared instance before the engine is prepared. The later setState calls reach the
        // guard through it.
        ProviderContainer::setInstance(&container);
        // Capturing starts before the engine, so that warnings from loading count in the check
        // near the end.
        test::MessageCapture capture;
        QQmlEngine engine;
        AppModule::prepareEngine(engine);
        QQmlComponent component(&engine,
            QUrl::fromLocalFile(halvo::test::fixturesDir() + QStringLiteral("/access/GuardedOrder.qml")));
        std::unique_ptr<QObject> guard(component.create());
        QVERIFY2(guard, qPrintable(component.errorString()));
        auto *loader = guard->findChild<QObject *>("guardLoader");
        auto *denied = guard->findChild<QQuickItem *>("AccessDeniedScaffold");
        QVERIFY(denied);
        QVERIFY(denied->isVisible());
        QVERIFY(!loader->property("item").value<QObject *>());
        QCOMPARE(denied->property("appBarTitle").toString(), "Access Denied");
        QCOMPARE(denied->property("title").toString(), "Access Denied");
        QCOMPARE(denied->findChild<QObject *>("accessDeniedMessage")->property("text").toString(),
            "You don't have permission to view orders.");

        // The page must switch within setState itself: nothing here waits or runs the event loop
        // before the checks.
        container.read(capabilityAuthorizerProvider)->setState(CapabilityAuthorizer({"SELF:LAB_ORDR:VIEW"}));
        QCOMPARE(loader->property("item").value<QObject *>()->objectName(), "orderContent");
        QVERIFY(!denied->isVisible());
        container.read(capabilityAuthorizerProvider)->setState(CapabilityAuthorizer({"FACILITY:VIEW"}));
        // Losing the capability unloads the content and does not merely hide it, so the loader has
        // no item again.
        QVERIFY(!loader->property("item").value<QObject *>());
        QVERIFY(denied->isVisible());
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
        // The guard goes first, while its container is still installed. The instance points to a
        // local variable, so it must be cleared before the function returns.
        guard.reset();
        ProviderContainer::setInstance(nullptr);
    }
};

QTEST_MAIN(TestCapabilityGuard)
#include "test_capabilityguard.moc"
