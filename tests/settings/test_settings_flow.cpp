// The lab settings in the real window against the demo world: sign in, open "Lab Settings" from
// the rail, add a department and save (the success message, the dialog closes, the saved choice
// on reopening), edit and save an order configuration value, and "Bulk Discount" pushing its page.

#include "settings/labsettingsscreenstate.h"
#include "shell/routing/router.h"

#include "settingsdialog.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

using namespace halvo;

// Changes settings through their panels in one window signed in once, and opens each panel again
// to read back what was saved. init() brings every test to the settings page through the rail, and
// cleanup() closes what it left open. The saved data carries over within a run: the department
// test expects 3 of 6 selected and leaves 4, and the order test turns 12 into 15. The helpers
// below find items from the window's root, and pageState() gives access to the page's lab record.
class SettingsFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
        QCOMPARE(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/orders").arg(test::DemoBackend::account().labId));
        m_settings = QStringLiteral("/labs/%1/settings").arg(test::DemoBackend::account().labId);
    }

    void init()
    {
        QVERIFY(test::openSettingsFromRail(m_window));
        QVERIFY(m_window.item("LabSettingsScreen"));
    }

    void cleanup() { m_window.closePopups(); }

    void saveADepartment()
    {
        test::MessageCapture capture;
        waitForLab();
        QVERIFY(test::openSettingsCard(m_window, "Departments"));
        QVERIFY(test::waitForItem(root(), "LabDepartmentSettings"));
        // Compared at once and not polled, which works because waitForLab() ran before the dialog
        // was opened.
        QCOMPARE(text("departmentBadge"), QStringLiteral("3/6 selected"));
        // The save bar is absent until something in the panel differs from the saved state.
        QVERIFY(!test::visibleItem(root(), "settingsSaveBar"));
        QVERIFY(m_window.click("departmentTile:NEUROLOGY"));
        QTRY_COMPARE(text("departmentBadge"), QStringLiteral("4/6 selected"));
        // Must exist before the save so that both signals are counted, the lab dropped and the lab
        // loaded. Waiting for hasLab() alone could succeed on the old record.
        QSignalSpy reloads(pageState(), &LabSettingsScreenState::labChanged);
        QVERIFY(test::clickSettingsSave(m_window, test::visibleItem(root(), "LabDepartmentSettings")));
        QQuickItem *toast = test::waitForItem(root(), "toastMessage", 10000);
        QVERIFY(toast);
        QCOMPARE(toast->property("text").toString(), QStringLiteral("Departments updated successfully"));
        // This panel closes its dialog after a save; the order configuration below stays open and
        // is closed by the test.
        QTRY_VERIFY(!test::visibleItem(root(), "settingsDialog"));

        // The page drops the lab and loads it again: reopening shows the saved choice.
        QTRY_VERIFY_WITH_TIMEOUT(reloads.size() >= 2 && pageState()->hasLab(), 10000);
        QVERIFY(test::openSettingsCard(m_window, "Departments"));
        QVERIFY(test::waitForItem(root(), "LabDepartmentSettings", 10000));
        QCOMPARE(text("departmentBadge"), QStringLiteral("4/6 selected"));
        QVERIFY(test::visibleItem(root(), "departmentCheck"));
        QVERIFY(test::closeSettingsDialog(m_window));
        QVERIFY2(test::unexpectedWarnings(capture).isEmpty(), qPrintable(capture.warnings().join(u'\n')));
    }

    void saveAnOrderConfiguration()
    {
        QVERIFY(test::openSettingsCard(m_window, "Order Configuration"));
        QQuickItem *card = test::waitForItem(root(), "orderConfig:MAX_TESTS_PER_ORDER", 10000);
        QVERIFY(card);
        QQuickItem *field = test::findItem(card, "orderConfigField");
        QVERIFY(field);
        QCOMPARE(field->property("text").toString(), QStringLiteral("12"));
        // Key events sent to the window go to the item with active focus, so the keys below must
        // wait for it.
        field->forceActiveFocus();
        QTRY_VERIFY(field->hasActiveFocus());
        // End and Backspace turn "12" into "1", the 5 makes it "15", and the x changes nothing.
        QTest::keyClick(&m_window.view(), Qt::Key_End);
        QTest::keyClick(&m_window.view(), Qt::Key_Backspace);
        QTest::keyClick(&m_window.view(), '5');
        QTest::keyClick(&m_window.view(), 'x'); // a letter is cut
        QCOMPARE(field->property("text").toString(), QStringLiteral("15"));
        QQuickItem *panel = test::visibleItem(root(), "LabOrderSettings");
        QVERIFY(panel);
        QVERIFY(test::clickSettingsSave(m_window, panel));
        QQuickItem *toast = test::waitForItem(root(), "toastMessage", 10000);
        QVERIFY(toast);
        // The text is polled because a toast item found here may still show an earlier message.
        QTRY_COMPARE(
            toast->property("text").toString(), QStringLiteral("Order configuration updated successfully"));
        // The bar goes away while the panel stays open: the saved value now counts as the
        // unchanged one.
        QTRY_VERIFY(!test::visibleItem(root(), "settingsSaveBar"));
        QVERIFY(test::closeSettingsDialog(m_window));

        // A new opening loads the saved value.
        QVERIFY(test::openSettingsCard(m_window, "Order Configuration"));
        // The card and field found earlier belong to the closed dialog, so both are looked up
        // again.
        card = test::waitForItem(root(), "orderConfig:MAX_TESTS_PER_ORDER", 10000);
        QVERIFY(card);
        QCOMPARE(test::findItem(card, "orderConfigField")->property("text").toString(), QStringLiteral("15"));
        QVERIFY(test::closeSettingsDialog(m_window));
    }

    void bulkDiscountPushesItsPage()
    {
        QQuickItem *card = test::visibleItem(root(), "settingsCard:Bulk Discount");
        QVERIFY(card);
        QVERIFY(m_window.click(card));
        // Chopping 8 characters removes "settings" and keeps the slash: "/labs/7/settings" becomes
        // "/labs/7/" and then "/labs/7/bulk-discount".
        QTRY_COMPARE(
            Router::instance()->currentLocation(), m_settings.chopped(8) + QStringLiteral("bulk-discount"));
        QVERIFY(!test::visibleItem(root(), "settingsDialog"));
        // Being able to pop shows that the page was pushed on top of the settings and did not
        // replace them.
        QVERIFY(Router::instance()->canPop());
        QVERIFY(Router::instance()->pop());
        QTRY_COMPARE(Router::instance()->currentLocation(), m_settings);
    }

private:
    QQuickItem *root() { return m_window.root(); }

    // The page holds the lab record (a Departments dialog opened before shows a spinner only).
    LabSettingsScreenState *pageState()
    {
        QQuickItem *page = test::visibleItem(root(), "LabSettingsScreen");
        return page ? page->findChild<LabSettingsScreenState *>() : nullptr;
    }

    void waitForLab()
    {
        // Checked first because the polled expression below dereferences the pointer, which is
        // null while the page is not visible.
        QVERIFY(pageState());
        QTRY_VERIFY_WITH_TIMEOUT(pageState()->hasLab(), 10000);
    }

    // Gives an empty string for an item that is not visible, so a QTRY_COMPARE on it keeps polling
    // and does not crash.
    QString text(const QString &name)
    {
        QQuickItem *item = test::visibleItem(root(), name);
        return item ? item->property("text").toString() : QString();
    }

    test::WindowDriver m_window;
    QString m_settings;
};

QTEST_MAIN(SettingsFlowTest)
#include "test_settings_flow.moc"
