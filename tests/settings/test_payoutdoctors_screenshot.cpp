// Pictures of the Payout Config and Panel Doctors panels against the demo world: wide and narrow,
// light and dark; the account read-only and the form on UPI; the doctors' list, the add dialog
// with its refusal, and the first delete confirmation.

#include "settings/labpaneldoctorsettingsstate.h"
#include "settings/labpayoutconfigsettingsstate.h"
#include "settings/labsettingsscreenstate.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class PayoutDoctorsScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::useDemoSession(m_session, m_demo);
    }

    void pictures_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("theme");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("file");
        for (const char *mode : {"payout_view", "payout_form", "doctors_list", "doctors_dialog"}) {
            const QString base = QStringLiteral("settings_") + QString::fromLatin1(mode);
            QTest::newRow(qPrintable(base + " wide")) << QSize(1280, 900) << 0 << mode << base + "_light.png";
            QTest::newRow(qPrintable(base + " narrow"))
                << QSize(480, 800) << 0 << mode << base + "_narrow_light.png";
            QTest::newRow(qPrintable(base + " dark")) << QSize(1280, 900) << 1 << mode << base + "_dark.png";
        }
        QTest::newRow("doctors confirm") << QSize(1280, 900) << 0 << "doctors_confirm"
                                         << "settings_doctors_confirm_light.png";
    }

    void pictures()
    {
        QFETCH(QSize, size);
        QFETCH(int, theme);
        QFETCH(QString, mode);
        QFETCH(QString, file);
        ThemeController::instance()->setChoice(theme);
        Router::instance()->go(QStringLiteral("/nowhere")); // a fresh shell for every picture
        test::ViewWindow view(size);
        QCOMPARE(view.loadRoot(), QString());
        Router::instance()->go(QStringLiteral("/labs/%1/settings").arg(test::DemoBackend::account().labId));
        QVERIFY(view.showExposed());
        QQuickItem *root = view.contentItem();
        QVERIFY(test::waitForItem(root, "LabSettingsScreen", 10000));
        QTRY_COMPARE(test::visibleItems(root, "settingsCardTitle").size(), 10);
        const bool payout = mode.startsWith(u"payout");
        // The card's dialog through the page's state: in a narrow window the card lies below the fold.
        auto *page = test::visibleItem(root, "LabSettingsScreen")->findChild<LabSettingsScreenState *>();
        QVERIFY(page);
        page->openCard(payout ? 5 : 8);
        QQuickItem *panel = test::waitForItem(root,
            payout ? QStringLiteral("LabPayoutConfigSettings") : QStringLiteral("LabPanelDoctorSettings"),
            10000);
        QVERIFY(panel);
        if (payout) {
            auto *state = panel->findChild<LabPayoutConfigSettingsState *>();
            QVERIFY(state);
            QTRY_VERIFY_WITH_TIMEOUT(state->hasConfig(), 10000);
            QVERIFY(test::waitForItem(root, "payoutViewMode"));
            if (mode == u"payout_form") {
                state->_startEditing();
                state->selectMethod(EPayoutMethod::UPI);
                state->setUpiId(QStringLiteral("sunrise.indiranagar@okhdfcbank"));
                QVERIFY(test::waitForItem(root, "payoutUpiId"));
            }
        } else {
            auto *state = panel->findChild<LabPanelDoctorSettingsState *>();
            QVERIFY(state);
            QTRY_VERIFY_WITH_TIMEOUT(!state->isLoading() && !state->doctors().isEmpty(), 10000);
            QVERIFY(test::waitForItem(root, "doctorList"));
            if (mode == u"doctors_dialog") {
                test::clickItem(view, test::visibleItem(root, "doctorAdd"));
                QQuickItem *name = test::waitForItem(root, "doctorNameInput");
                QVERIFY(name);
                state->setSpecialityText(QStringLiteral("Paediatrician"));
                QVERIFY(test::waitForSettled(name)); // the dialog's opening transition
                state->_saveDoctor(); // refused: no name
                QVERIFY(test::waitForItem(root, "toastMessage"));
            } else if (mode == u"doctors_confirm") {
                state->_showDeleteConfirmation(0);
                QVERIFY(test::waitForItem(root, "settingsConfirmAccept"));
            }
        }
        QVERIFY(!test::saveScreenshotAtRest(view, file).isNull());
    }

private:
    test::DemoBackend m_demo;
    test::LoopbackSession m_session;
};

QTEST_MAIN(PayoutDoctorsScreenshotTest)
#include "test_payoutdoctors_screenshot.moc"
