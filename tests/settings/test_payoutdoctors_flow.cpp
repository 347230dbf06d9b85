// The Payout Config and Panel Doctors panels in the real window against the demo world: edit the
// account to a UPI ID with consent and save (the view mode, pending); then add a panel doctor,
// find it by searching and delete it after both confirmations.

#include "shell/routing/router.h"

#include "demobackend.h"
#include "loopbacksession.h"
#include "messagecapture.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class PayoutDoctorsFlowTest : public QObject {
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
        QVERIFY(test::typeInto(m_view, test::visibleItem(root(), "usernameInput"), account.username));
        QVERIFY(test::typeInto(m_view, test::visibleItem(root(), "passwordInput"), account.password));
        click("signIn");
        QTRY_COMPARE_WITH_TIMEOUT(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/orders").arg(account.labId), 10000);
        const QString settings = QStringLiteral("/labs/%1/settings").arg(account.labId);
        QVERIFY(test::waitForItem(root(), "railItem:" + settings, 10000));
        click("railItem:" + settings);
        QTRY_COMPARE(Router::instance()->currentLocation(), settings);
        QTRY_COMPARE(test::visibleItems(root(), "settingsCardTitle").size(), 10);
    }

    void setAUpiPayoutAccount()
    {
        test::MessageCapture capture;
        openCard("Payout Config");
        QVERIFY(test::waitForItem(root(), "payoutViewMode", 10000));
        QTRY_COMPARE(text("payoutStatusLabel"), QStringLiteral("Verified"));
        QCOMPARE(text("payoutMethodTitle"), QStringLiteral("Bank Account"));
        QVERIFY(shownValues().contains(QStringLiteral("XXXXXX4653")));

        click("payoutEdit");
        QVERIFY(test::waitForItem(root(), "payoutForm"));
        QVERIFY(!test::visibleItem(root(), "payoutStatusBadge"));
        click("payoutMethodUpi");
        QQuickItem *upi = test::waitForItem(root(), "payoutUpiIdInput");
        QVERIFY(upi);
        QVERIFY(test::typeInto(m_view, upi, QStringLiteral("sunrise.labs@okhdfcbank")));
        // Without consent the save is refused.
        click("payoutSave");
        QTRY_COMPARE(toastText(), QStringLiteral("Please provide consent for verification"));
        click("payoutConsent");
        QTRY_VERIFY(test::visibleItem(root(), "payoutConsent")->property("checked").toBool());
        click("payoutSave");
        QTRY_COMPARE_WITH_TIMEOUT(toastText(), QStringLiteral("Payout config saved successfully"), 10000);
        QVERIFY(test::waitForItem(root(), "payoutViewMode"));
        QCOMPARE(text("payoutMethodTitle"), QStringLiteral("UPI"));
        QCOMPARE(text("payoutStatusLabel"), QStringLiteral("Pending Verification"));
        QVERIFY(shownValues().contains(QStringLiteral("sunrise.labs@okhdfcbank")));

        // The next read reports the new account verified.
        click("payoutRefresh");
        QTRY_COMPARE_WITH_TIMEOUT(text("payoutStatusLabel"), QStringLiteral("Verified"), 10000);
        closeDialog();
        checkNoWarnings(capture);
    }

    void addFindAndDeleteADoctor()
    {
        test::MessageCapture capture;
        openCard("Panel Doctors");
        QVERIFY(test::waitForItem(root(), "doctorList", 10000));
        QTRY_VERIFY(test::visibleItem(root(), "panelDoctor:Dr. Kavitha Ramesh"));

        click("doctorAdd");
        QQuickItem *name = test::waitForItem(root(), "doctorNameInput");
        QVERIFY(name);
        QTest::qWait(300); // the dialog's opening transition
        QVERIFY(test::typeInto(m_view, name, QStringLiteral("  Dr. Rohan Bhat ")));
        QVERIFY(test::typeInto(
            m_view, test::visibleItem(root(), "doctorSpecialityInput"), QStringLiteral("Nephrologist")));
        click("panelDoctorSave");
        QTRY_COMPARE_WITH_TIMEOUT(toastText(), QStringLiteral("Doctor added to panel successfully"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(test::visibleItem(root(), "panelDoctor:Dr. Rohan Bhat"), 10000);

        QVERIFY(test::typeInto(m_view, test::visibleItem(root(), "doctorSearch"), QStringLiteral("rohan")));
        QTRY_VERIFY_WITH_TIMEOUT(!test::visibleItem(root(), "panelDoctor:Dr. Kavitha Ramesh"), 10000);
        QVERIFY(test::visibleItem(root(), "panelDoctor:Dr. Rohan Bhat"));

        QQuickItem *card = test::visibleItem(root(), "panelDoctor:Dr. Rohan Bhat");
        clickItem(test::visibleItem(card, "panelDoctorDelete"));
        QVERIFY(test::waitForItem(root(), "settingsConfirmAccept"));
        QTest::qWait(300);
        click("settingsConfirmAccept");
        QTRY_COMPARE(text("settingsConfirmAccept"), QStringLiteral("Delete Permanently"));
        QTest::qWait(300);
        click("settingsConfirmAccept");
        QTRY_COMPARE_WITH_TIMEOUT(toastText(), QStringLiteral("Doctor permanently deleted"), 10000);
        // The list for the search again, without the doctor, while the search text stays.
        QTRY_VERIFY_WITH_TIMEOUT(!test::visibleItem(root(), "panelDoctor:Dr. Rohan Bhat"), 10000);
        QVERIFY(!test::visibleItem(root(), "panelDoctor:Dr. Kavitha Ramesh"));
        QCOMPARE(text("doctorSearch"), QStringLiteral("rohan"));
        click("doctorSearchClear");
        QTRY_COMPARE(text("doctorSearch"), QString());
        QTRY_VERIFY_WITH_TIMEOUT(test::visibleItem(root(), "panelDoctor:Dr. Kavitha Ramesh"), 10000);
        QVERIFY(!test::visibleItem(root(), "panelDoctor:Dr. Rohan Bhat"));
        closeDialog();
        checkNoWarnings(capture);
    }

private:
    QQuickItem *root() { return m_view.contentItem(); }

    // The demo world has no real-time endpoint: its reconnection warnings are expected.
    static void checkNoWarnings(const test::MessageCapture &capture)
    {
        QStringList warnings = capture.warnings();
        warnings.removeIf([](const QString &line) {
            return line.contains(QStringLiteral("STOMP"));
        });
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    QStringList shownValues()
    {
        QStringList out;
        for (QQuickItem *item : test::visibleItems(root(), "payoutInfoValue"))
            out << item->property("text").toString();
        return out;
    }

    QString toastText()
    {
        QStringList texts;
        for (QQuickItem *item : test::visibleItems(root(), "toastMessage"))
            texts << item->property("text").toString();
        return texts.isEmpty() ? QString() : texts.last();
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

    void click(const QString &name)
    {
        QQuickItem *item = test::visibleItem(root(), name);
        QVERIFY2(item, qPrintable(name));
        clickItem(item);
    }

    void clickItem(QQuickItem *item)
    {
        QVERIFY(item);
        test::clickItem(m_view, item);
    }

    test::DemoBackend m_demo;
    test::LoopbackSession m_session{
        test::LoopbackOptions{.environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws"}};
    test::ViewWindow m_view{QSize(1280, 800)};
};

QTEST_MAIN(PayoutDoctorsFlowTest)
#include "test_payoutdoctors_flow.moc"
