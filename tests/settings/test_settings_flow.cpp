// The lab settings in the real window against the demo world: sign in, open "Lab Settings" from
// the rail, add a department and save (the success message, the dialog closes, the saved choice
// on reopening), edit and save an order configuration value, and "Bulk Discount" pushing its page.

#include "settings/labsettingsscreenstate.h"
#include "shell/routing/router.h"

#include "demobackend.h"
#include "loopbacksession.h"
#include "messagecapture.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

using namespace halvo;

class SettingsFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        m_session.useBaseUrl(m_demo.baseUrl());
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
        Router::instance()->go(QStringLiteral("/login"));
    }

    void signInAndOpenSettings()
    {
        const test::DemoAccount account = test::DemoBackend::account();
        QVERIFY(test::waitForItem(root(), "LoginScreen"));
        type("usernameInput", account.username);
        type("passwordInput", account.password);
        click("signIn");
        QTRY_COMPARE_WITH_TIMEOUT(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/orders").arg(account.labId), 10000);
        m_settings = QStringLiteral("/labs/%1/settings").arg(account.labId);
        QVERIFY(test::waitForItem(root(), "railItem:" + m_settings, 10000));
        QTest::qWait(300);
        click("railItem:" + m_settings);
        QTRY_COMPARE(Router::instance()->currentLocation(), m_settings);
        QVERIFY(test::waitForItem(root(), "LabSettingsScreen"));
        QTRY_COMPARE(test::visibleItems(root(), "settingsCardTitle").size(), 10);
    }

    void saveADepartment()
    {
        test::MessageCapture capture;
        waitForLab();
        openCard("Departments");
        QVERIFY(test::waitForItem(root(), "LabDepartmentSettings"));
        QCOMPARE(text("departmentBadge"), QStringLiteral("3/6 selected"));
        QVERIFY(!test::visibleItem(root(), "settingsSaveBar"));
        click("departmentTile:NEUROLOGY");
        QTRY_COMPARE(text("departmentBadge"), QStringLiteral("4/6 selected"));
        QSignalSpy reloads(pageState(), &LabSettingsScreenState::labChanged);
        clickSave(test::visibleItem(root(), "LabDepartmentSettings"));
        QQuickItem *toast = test::waitForItem(root(), "toastMessage", 10000);
        QVERIFY(toast);
        QCOMPARE(toast->property("text").toString(), QStringLiteral("Departments updated successfully"));
        QTRY_VERIFY(!test::visibleItem(root(), "settingsDialog"));

        // The page drops the lab and loads it again: reopening shows the saved choice.
        QTRY_VERIFY_WITH_TIMEOUT(reloads.size() >= 2 && pageState()->hasLab(), 10000);
        openCard("Departments");
        QVERIFY(test::waitForItem(root(), "LabDepartmentSettings", 10000));
        QCOMPARE(text("departmentBadge"), QStringLiteral("4/6 selected"));
        QVERIFY(test::visibleItem(root(), "departmentCheck"));
        closeDialog();
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }

    void saveAnOrderConfiguration()
    {
        openCard("Order Configuration");
        QQuickItem *card = test::waitForItem(root(), "orderConfig:MAX_TESTS_PER_ORDER", 10000);
        QVERIFY(card);
        QQuickItem *field = test::findItem(card, "orderConfigField");
        QVERIFY(field);
        QCOMPARE(field->property("text").toString(), QStringLiteral("12"));
        field->forceActiveFocus();
        QTRY_VERIFY(field->hasActiveFocus());
        QTest::keyClick(&m_view, Qt::Key_End);
        QTest::keyClick(&m_view, Qt::Key_Backspace);
        QTest::keyClick(&m_view, '5');
        QTest::keyClick(&m_view, 'x'); // a letter is cut
        QCOMPARE(field->property("text").toString(), QStringLiteral("15"));
        QQuickItem *panel = test::visibleItem(root(), "LabOrderSettings");
        QVERIFY(panel);
        clickSave(panel);
        QQuickItem *toast = test::waitForItem(root(), "toastMessage", 10000);
        QVERIFY(toast);
        QTRY_COMPARE(
            toast->property("text").toString(), QStringLiteral("Order configuration updated successfully"));
        QTRY_VERIFY(!test::visibleItem(root(), "settingsSaveBar"));
        closeDialog();

        // A new opening loads the saved value.
        openCard("Order Configuration");
        card = test::waitForItem(root(), "orderConfig:MAX_TESTS_PER_ORDER", 10000);
        QVERIFY(card);
        QCOMPARE(test::findItem(card, "orderConfigField")->property("text").toString(), QStringLiteral("15"));
        closeDialog();
    }

    void bulkDiscountPushesItsPage()
    {
        QQuickItem *card = test::visibleItem(root(), "settingsCard:Bulk Discount");
        QVERIFY(card);
        clickItem(card);
        QTRY_COMPARE(
            Router::instance()->currentLocation(), m_settings.chopped(8) + QStringLiteral("bulk-discount"));
        QVERIFY(!test::visibleItem(root(), "settingsDialog"));
        QVERIFY(Router::instance()->canPop());
        QVERIFY(Router::instance()->pop());
        QTRY_COMPARE(Router::instance()->currentLocation(), m_settings);
    }

private:
    QQuickItem *root() { return m_view.contentItem(); }

    // The page holds the lab record (a Departments dialog opened before shows a spinner only).
    LabSettingsScreenState *pageState()
    {
        QQuickItem *page = test::visibleItem(root(), "LabSettingsScreen");
        return page ? page->findChild<LabSettingsScreenState *>() : nullptr;
    }

    void waitForLab()
    {
        QVERIFY(pageState());
        QTRY_VERIFY_WITH_TIMEOUT(pageState()->hasLab(), 10000);
    }

    void openCard(const QString &title)
    {
        QQuickItem *card = test::waitForItem(root(), "settingsCard:" + title);
        QVERIFY2(card, qPrintable(title));
        clickItem(card);
        QVERIFY(test::waitForItem(root(), "settingsDialog"));
        QTRY_COMPARE(text("settingsDialogTitle"), title);
        QTest::qWait(300); // the dialog's opening transition
    }

    void closeDialog()
    {
        click("settingsDialogClose");
        QTRY_VERIFY(!test::visibleItem(root(), "settingsDialog"));
    }

    QString text(const QString &name)
    {
        QQuickItem *item = test::visibleItem(root(), name);
        return item ? item->property("text").toString() : QString();
    }

    void type(const QString &name, const QString &value)
    {
        QQuickItem *input = test::visibleItem(root(), name);
        QVERIFY2(input, qPrintable(name));
        input->forceActiveFocus();
        QTRY_VERIFY(input->hasActiveFocus());
        QTest::keyClick(&m_view, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&m_view, Qt::Key_Backspace);
        for (const QChar c : value)
            QTest::keyClick(&m_view, c.toLatin1());
        QCOMPARE(input->property("text").toString(), value);
    }

    void click(const QString &name)
    {
        QQuickItem *item = test::visibleItem(root(), name);
        QVERIFY2(item, qPrintable(name));
        clickItem(item);
    }

    // Clicks the panel's save button once the bar has come and the panel has laid it out at its foot.
    void clickSave(QQuickItem *panel)
    {
        QVERIFY(panel);
        QQuickItem *bar = test::waitForItem(panel, "settingsSaveBar");
        QVERIFY(bar);
        const auto placed = [&] {
            const QPointF foot = bar->mapToItem(panel, QPointF(0, bar->height()));
            return bar->height() > 0 && qAbs(foot.y() - panel->height()) < 1;
        };
        QTRY_VERIFY(placed());
        clickItem(test::visibleItem(bar, "settingsSaveButton"));
    }

    void clickItem(QQuickItem *item) { test::clickItem(m_view, item); }

    test::DemoBackend m_demo;
    test::LoopbackSession m_session{
        test::LoopbackOptions{.environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws"}};
    test::ViewWindow m_view{QSize(1280, 800)};
    QString m_settings;
};

QTEST_MAIN(SettingsFlowTest)
#include "test_settings_flow.moc"
