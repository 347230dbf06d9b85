// Pictures of the Payout Config and Panel Doctors panels against the demo world: wide and narrow,
// light and dark; the account read-only and the form on UPI; the doctors' list, the add dialog
// with its refusal, and the first delete confirmation; a doctor with a long name in both delete
// confirmations.

#include "settings/labpaneldoctorsettingsstate.h"
#include "settings/labpayoutconfigsettingsstate.h"
#include "settings/labsettingsscreenstate.h"

#include "settingsdialog.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class PayoutDoctorsScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start({}, test::WindowDriver::SignIn::StoredSession));
    }

    void cleanup() { m_window.closePopups(); }

    void pictures_data()
    {
        const QList<test::Look> looks = test::standardLooks(QSize(1280, 900));
        test::addLookRows({"payout_view", "payout_form", "doctors_list", "doctors_dialog"}, looks);
        QTest::newRow("doctors_confirm wide_light") << QStringLiteral("doctors_confirm") << looks.first();
        // Last: the first of them adds the doctor, who stays for the rows after it.
        for (const QString &scene :
            {QStringLiteral("doctors_confirm_long"), QStringLiteral("doctors_delete_long")})
            for (const test::Look &look : {looks.at(0), looks.at(1)})
                QTest::newRow(qPrintable(scene + u' ' + look.name)) << scene << look;
    }

    void pictures()
    {
        QFETCH(QString, scene);
        QFETCH(test::Look, look);
        QVERIFY(m_window.goAnew(
            QStringLiteral("/labs/%1/settings").arg(test::DemoBackend::account().labId), look));
        QVERIFY(m_window.item("LabSettingsScreen"));
        QTRY_COMPARE(test::visibleItems(m_window.root(), "settingsCardTitle").size(), 10);
        const bool payout = scene.startsWith(u"payout");
        // The card's dialog through the page's state: in a narrow window the card lies below the fold.
        auto *page
            = test::visibleItem(m_window.root(), "LabSettingsScreen")->findChild<LabSettingsScreenState *>();
        QVERIFY(page);
        page->openCard(payout ? 5 : 8);
        QQuickItem *panel = m_window.item(
            payout ? QStringLiteral("LabPayoutConfigSettings") : QStringLiteral("LabPanelDoctorSettings"));
        QVERIFY(panel);
        if (payout) {
            auto *state = panel->findChild<LabPayoutConfigSettingsState *>();
            QVERIFY(state);
            QTRY_VERIFY_WITH_TIMEOUT(state->hasConfig(), 10000);
            QVERIFY(m_window.item("payoutViewMode"));
            if (scene == u"payout_form") {
                state->startEditing();
                state->selectMethod(EPayoutMethod::UPI);
                state->setUpiId(QStringLiteral("sunrise.indiranagar@okhdfcbank"));
                QVERIFY(m_window.item("payoutUpiId"));
            }
        } else {
            auto *state = panel->findChild<LabPanelDoctorSettingsState *>();
            QVERIFY(state);
            QTRY_VERIFY_WITH_TIMEOUT(!state->isLoading() && !state->doctors().isEmpty(), 10000);
            QVERIFY(m_window.item("doctorList"));
            if (scene == u"doctors_dialog") {
                QVERIFY(m_window.click("doctorAdd"));
                QQuickItem *name = m_window.item("doctorNameInput");
                QVERIFY(name);
                state->setSpecialityText(QStringLiteral("Paediatrician"));
                QVERIFY(m_window.ready(name)); // the dialog's opening transition
                state->saveDoctor(); // refused: no name
                QVERIFY(m_window.item("toastMessage"));
            } else if (scene == u"doctors_confirm") {
                state->showDeleteConfirmation(0);
                QVERIFY(m_window.item("settingsConfirmAccept"));
            } else if (scene.endsWith(u"_long")) {
                const int row = longNamedRow(*state);
                QVERIFY(row >= 0);
                state->showDeleteConfirmation(row);
                QVERIFY(m_window.item("settingsConfirmAccept"));
                if (scene == u"doctors_delete_long") {
                    QVERIFY(m_window.click("settingsConfirmAccept"));
                    QTRY_COMPARE(
                        m_window.text("settingsConfirmAccept"), QStringLiteral("Delete Permanently"));
                }
                QVERIFY(m_window.popup("settingsConfirmDialog"));
            }
        }
        QVERIFY(m_window.shoot(test::settingsPicture(QStringLiteral("settings_") + scene, look)));
    }

private:
    static inline const QString kLongName
        = QStringLiteral("Dr. Venkatanarasimharajuvaripeta Subrahmanyam Chandrasekharan-Ramakrishnan");

    // The row of the doctor with the long name, added through the dialog the first time.
    int longNamedRow(LabPanelDoctorSettingsState &state)
    {
        const auto rowOf = [&state] {
            const QList<LabPanelDoctor> &doctors = state.doctors();
            for (int row = 0; row < doctors.size(); ++row)
                if (doctors.at(row)->name == kLongName)
                    return row;
            return -1;
        };
        if (rowOf() < 0) {
            if (!m_window.click("doctorAdd"))
                return -1;
            state.setNameText(kLongName);
            state.setSpecialityText(QStringLiteral("Consultant Pathologist"));
            state.saveDoctor();
            if (!QTest::qWaitFor(
                    [&] {
                        return rowOf() >= 0 && !state.busy() && !state.isLoading();
                    },
                    10000))
                return -1;
            if (!m_window.popupClosed(QStringLiteral("panelDoctorDialog")))
                return -1;
        }
        return rowOf();
    }

    test::WindowDriver m_window;
};

HALVO_VIEW_TEST_MAIN(PayoutDoctorsScreenshotTest)
#include "test_payoutdoctors_screenshot.moc"
