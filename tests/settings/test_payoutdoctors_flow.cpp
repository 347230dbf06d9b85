// The Payout Config and Panel Doctors panels in the real window against the demo world: edit the
// account to a UPI ID with consent and save (the view mode, pending); then add a panel doctor,
// find it by searching and delete it after both confirmations.

#include "settingsdialog.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// Runs two scenarios in one window that is started once: init() opens the settings before each
// test and cleanup() closes the popups after it, while the data a scenario saved stays in the demo
// world. Every step clicks or types into an item by its name, then waits for the text, toast or
// visibility that proves the step took effect. Both scenarios capture messages from before their
// panel opens until after the dialog closes, and fail on unexpected warnings.
class PayoutDoctorsFlowTest : public QObject {
    Q_OBJECT

private slots:
    // The location check makes sure sign-in has ended on the orders page before init() goes
    // looking for the rail.
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
        QCOMPARE(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/orders").arg(test::DemoBackend::account().labId));
    }

    void init() { QVERIFY(test::openSettingsFromRail(m_window)); }

    void setAUpiPayoutAccount()
    {
        test::MessageCapture capture;
        QVERIFY(test::openSettingsCard(m_window, "Payout Config"));
        QVERIFY(m_window.item("payoutViewMode"));
        QTRY_COMPARE(m_window.text("payoutStatusLabel"), QStringLiteral("Verified"));
        QTRY_COMPARE(m_window.text("payoutMethodTitle"), QStringLiteral("Bank Account"));
        // Only the last four digits of the account number are shown in view mode.
        QTRY_VERIFY(shownValues().contains(QStringLiteral("XXXXXX4653")));

        QVERIFY(m_window.click("payoutEdit"));
        QVERIFY(m_window.item("payoutForm"));
        // The badge belongs to the view mode, so its absence shows that the form has replaced it.
        QVERIFY(!test::visibleItem(m_window.root(), "payoutStatusBadge"));
        QVERIFY(m_window.click("payoutMethodUpi"));
        QVERIFY(m_window.type("payoutUpiIdInput", QStringLiteral("sunrise.labs@okhdfcbank")));
        // Without consent the save is refused.
        QVERIFY(m_window.click("payoutSave"));
        // The refusal leaves the form open with its text: the second save below sends the same UPI
        // ID without typing it again.
        QTRY_COMPARE(m_window.toastText(), QStringLiteral("Please provide consent for verification"));
        QVERIFY(m_window.click("payoutConsent"));
        // Waits for the box to be checked, since a save sent sooner could be refused again.
        QTRY_VERIFY(test::visibleItem(m_window.root(), "payoutConsent")->property("checked").toBool());
        QVERIFY(m_window.click("payoutSave"));
        QTRY_COMPARE_WITH_TIMEOUT(
            m_window.toastText(), QStringLiteral("Payout config saved successfully"), 10000);
        QVERIFY(m_window.item("payoutViewMode"));
        QTRY_COMPARE(m_window.text("payoutMethodTitle"), QStringLiteral("UPI"));
        // Pending is seen only between the save and the next read, so it must be checked before
        // the refresh click.
        QTRY_COMPARE(m_window.text("payoutStatusLabel"), QStringLiteral("Pending Verification"));
        QTRY_VERIFY(shownValues().contains(QStringLiteral("sunrise.labs@okhdfcbank")));

        // The next read reports the new account verified.
        QVERIFY(m_window.click("payoutRefresh"));
        QTRY_COMPARE_WITH_TIMEOUT(m_window.text("payoutStatusLabel"), QStringLiteral("Verified"), 10000);
        QVERIFY(test::closeSettingsDialog(m_window));
        const QStringList warnings = test::unexpectedWarnings(capture);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    void addFindAndDeleteADoctor()
    {
        test::MessageCapture capture;
        QVERIFY(test::openSettingsCard(m_window, "Panel Doctors"));
        QVERIFY(m_window.item("doctorList"));
        // This doctor is the control: shown now, hidden by the search, and back once the search is
        // cleared.
        QVERIFY(m_window.item("panelDoctor:Dr. Kavitha Ramesh"));

        QVERIFY(m_window.click("doctorAdd"));
        // The form gives its first field the focus once it has opened: type after that.
        QVERIFY(m_window.popup(QStringLiteral("panelDoctorDialog")));
        // The spaces around the name are deliberate: the row is looked up below as "Dr. Rohan
        // Bhat", which holds only if the name was trimmed.
        QVERIFY(m_window.type("doctorNameInput", QStringLiteral("  Dr. Rohan Bhat ")));
        QVERIFY(m_window.type("doctorSpecialityInput", QStringLiteral("Nephrologist")));
        QVERIFY(m_window.click("panelDoctorSave"));
        QTRY_COMPARE_WITH_TIMEOUT(
            m_window.toastText(), QStringLiteral("Doctor added to panel successfully"), 10000);
        QVERIFY(m_window.item("panelDoctor:Dr. Rohan Bhat"));

        QVERIFY(m_window.type("doctorSearch", QStringLiteral("rohan")));
        QTRY_VERIFY_WITH_TIMEOUT(
            !test::visibleItem(m_window.root(), "panelDoctor:Dr. Kavitha Ramesh"), 10000);
        // On its own this would also pass on an unfiltered list, hence the wait for the other
        // doctor to go first.
        QVERIFY(m_window.item("panelDoctor:Dr. Rohan Bhat"));

        QVERIFY(m_window.click("panelDoctorDelete", m_window.item("panelDoctor:Dr. Rohan Bhat")));
        QVERIFY(m_window.click("settingsConfirmAccept"));
        // Both confirmations use the same button name, so the changed label is what tells that the
        // second one is up before it is clicked.
        QTRY_COMPARE(m_window.text("settingsConfirmAccept"), QStringLiteral("Delete Permanently"));
        QVERIFY(m_window.click("settingsConfirmAccept"));
        QTRY_COMPARE_WITH_TIMEOUT(m_window.toastText(), QStringLiteral("Doctor permanently deleted"), 10000);
        // The list for the search again, without the doctor, while the search text stays.
        QTRY_VERIFY_WITH_TIMEOUT(!test::visibleItem(m_window.root(), "panelDoctor:Dr. Rohan Bhat"), 10000);
        QVERIFY(!test::visibleItem(m_window.root(), "panelDoctor:Dr. Kavitha Ramesh"));
        QCOMPARE(m_window.text("doctorSearch"), QStringLiteral("rohan"));
        QVERIFY(m_window.click("doctorSearchClear"));
        QTRY_COMPARE(m_window.text("doctorSearch"), QString());
        QVERIFY(m_window.item("panelDoctor:Dr. Kavitha Ramesh"));
        // With the filter gone, a missing row means the doctor was deleted and not just hidden.
        QVERIFY(!test::visibleItem(m_window.root(), "panelDoctor:Dr. Rohan Bhat"));
        QVERIFY(test::closeSettingsDialog(m_window));
        const QStringList warnings = test::unexpectedWarnings(capture);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    // Runs after a failed test too, so a dialog left open by an early return does not block the
    // next one.
    void cleanup() { m_window.closePopups(); }

private:
    // Several rows share this item name, so callers ask whether a value is contained and not
    // where. The items are collected afresh on each call, which lets QTRY_VERIFY poll it while the
    // panel changes.
    QStringList shownValues()
    {
        QStringList out;
        for (QQuickItem *item : test::visibleItems(m_window.root(), "payoutInfoValue"))
            out << item->property("text").toString();
        return out;
    }

    test::WindowDriver m_window;
};

QTEST_MAIN(PayoutDoctorsFlowTest)
#include "test_payoutdoctors_flow.moc"
