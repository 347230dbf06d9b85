// The fee panels in the real window against the demo world: sign in, open the lab's settings,
// then in Cart Value Fees and in Distance Fees add a slab, edit one, break the run and be told
// on saving, mend it, save, and see the saved table after the reload.

#include "settings/fees/slabfeesettingsstate.h"
#include "shell/routing/router.h"

#include "demobackend.h"
#include "loopbacksession.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

using namespace halvo;

class FeeSettingsFlowTest : public QObject {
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
        type(test::visibleItem(root(), "usernameInput"), account.username, true);
        type(test::visibleItem(root(), "passwordInput"), account.password, true);
        clickItem(test::visibleItem(root(), "signIn"));
        QTRY_COMPARE_WITH_TIMEOUT(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/orders").arg(account.labId), 10000);
        Router::instance()->go(QStringLiteral("/labs/%1/settings").arg(account.labId));
        QVERIFY(test::waitForItem(root(), "LabSettingsScreen", 10000));
        QTRY_COMPARE(test::visibleItems(root(), "settingsCardTitle").size(), 10);
    }

    void cartValueFees()
    {
        SlabFeeSettingsState *fees = openPanel("Cart Value Fees", "LabCartValueFeeSettings");
        QVERIFY(fees);
        QSignalSpy messages(fees, &SettingsPanelState::messageShown);
        QCOMPARE(cardNames(), (QStringList{"Below ₹1000", "₹1000-₹1999", "Above ₹2000"}));
        QVERIFY(!test::visibleItem(panel(), "settingsSaveBar"));

        clickItem(test::visibleItem(panel(), "addSlab"));
        QTRY_COMPARE(fees->cards()->count(), 4);
        QCOMPARE(fees->cards()->cards().at(3).nameText, QStringLiteral("₹100000-₹100999"));
        QCOMPARE(fees->saveText(), QStringLiteral("Save Changes (1)"));

        // A new fee, typed: each keystroke is applied and told.
        type(field(1, "slabFee"), QStringLiteral("59"), true);
        QCOMPARE(fees->cards()->cards().at(1).feeText, QStringLiteral("59"));
        QCOMPARE(messages.last().at(0).toString(), QStringLiteral("Slab updated"));
        QVERIFY(test::waitForItem(root(), "toastMessage"));
        QVERIFY(fees->cards()->cards().at(1).changed);

        // A from that leaves a gap is taken, and saving tells the gap without sending.
        type(field(2, "slabFrom"), QStringLiteral("5"));
        QCOMPARE(fees->cards()->cards().at(2).fromText, QStringLiteral("2000.05"));
        clickSave();
        QTRY_COMPARE(messages.last().at(0).toString(),
            QStringLiteral(
                "Exception: Gap between slabs: ₹1000-₹1999 ends at ₹1999 but Above ₹2000 starts at ₹2000"));
        QVERIFY(!fees->isSaving());
        QVERIFY(fees->hasChanges());

        // Mended, it saves; the reload shows the saved table in the standard number texts.
        type(field(2, "slabFrom"), QStringLiteral("\b\b\b"));
        QCOMPARE(fees->cards()->cards().at(2).fromText, QStringLiteral("2000"));
        clickSave();
        QTRY_COMPARE_WITH_TIMEOUT(
            messages.last().at(0).toString(), QStringLiteral("Cart value fees updated successfully"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(fees->area(), SlabFeeSettingsState::Area::Cards, 10000);
        QTRY_VERIFY(!test::visibleItem(panel(), "settingsSaveBar"));
        QCOMPARE(fees->cards()->count(), 4);
        QCOMPARE(fees->cards()->cards().at(1).feeText, QStringLiteral("59.0"));
        QCOMPARE(fees->cards()->cards().at(3).fromText, QStringLiteral("100000.0"));
        closeDialog();
    }

    void distanceFees()
    {
        SlabFeeSettingsState *fees = openPanel("Distance Fees", "LabDistanceFeeSettings");
        QVERIFY(fees);
        QSignalSpy messages(fees, &SettingsPanelState::messageShown);
        QCOMPARE(cardNames(), (QStringList{"Within 5km", "5-10km", "10-15km"}));

        clickItem(test::visibleItem(panel(), "addSlab"));
        QTRY_COMPARE(fees->cards()->count(), 4);
        showCard(3);
        QCOMPARE(fees->cards()->cards().at(3).nameText, QStringLiteral("Slab 4"));
        QCOMPARE(fees->cards()->cards().at(3).fromText, QStringLiteral("15.0"));

        // A fee, and a renamed slab: accepted edits say nothing here.
        type(field(3, "slabFee"), QStringLiteral("25"), true);
        type(field(3, "slabName"), QStringLiteral("15-20km\r"), true);
        QCOMPARE(fees->cards()->cards().at(3).feeText, QStringLiteral("25"));
        QCOMPARE(fees->cards()->cards().at(3).nameText, QStringLiteral("15-20km"));
        for (const QList<QVariant> &message : messages) // only the cleared field was told
            QCOMPARE(message.at(0).toString(), QStringLiteral("Invalid number format"));
        QCOMPARE(fees->saveText(), QStringLiteral("Save Changes (2)"));

        // The inactive slab is activated.
        showCard(2);
        clickItem(test::findItem(card(2), "slabToggle"));
        QTRY_COMPARE(fees->cards()->cards().at(2).badgeText, QStringLiteral("Active"));

        // Broken by a gap, told on saving; mended, saved and loaded again.
        showCard(3);
        type(field(3, "slabFrom"), QStringLiteral("1"));
        QCOMPARE(fees->cards()->cards().at(3).fromText, QStringLiteral("15.01"));
        clickSave();
        QTRY_COMPARE(messages.last().at(0).toString(),
            QStringLiteral(
                "Exception: Gap between slabs: 10-15km ends at 15.0km but 15-20km starts at 15.01km"));
        showCard(3);
        type(field(3, "slabFrom"), QStringLiteral("\b"));
        clickSave();
        QTRY_COMPARE_WITH_TIMEOUT(
            messages.last().at(0).toString(), QStringLiteral("Distance fees updated successfully"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(fees->area(), SlabFeeSettingsState::Area::Cards, 10000);
        QCOMPARE(cardNames(), (QStringList{"Within 5km", "5-10km", "10-15km", "15-20km"}));
        QCOMPARE(fees->cards()->cards().at(2).badgeText, QStringLiteral("Active"));
        QCOMPARE(fees->cards()->cards().at(3).feeText, QStringLiteral("25.0"));
        closeDialog();

        // A new opening loads the saved table.
        fees = openPanel("Distance Fees", "LabDistanceFeeSettings");
        QVERIFY(fees);
        QCOMPARE(cardNames(), (QStringList{"Within 5km", "5-10km", "10-15km", "15-20km"}));
        closeDialog();
    }

private:
    QQuickItem *root() { return m_view.contentItem(); }
    QQuickItem *panel() { return test::visibleItem(root(), m_panel); }

    SlabFeeSettingsState *openPanel(const QString &title, const QString &name)
    {
        QQuickItem *item = test::waitForItem(root(), "settingsCard:" + title);
        if (!item)
            return nullptr;
        clickItem(item);
        m_panel = name;
        if (!test::waitForItem(root(), name, 10000))
            return nullptr;
        QTest::qWait(300); // the dialog's opening transition
        auto *fees = panel()->findChild<SlabFeeSettingsState *>();
        if (fees
            && !QTest::qWaitFor(
                [&] {
                    return fees->area() == SlabFeeSettingsState::Area::Cards;
                },
                10000))
            return nullptr;
        return fees;
    }

    QStringList cardNames()
    {
        QStringList names;
        for (const SlabCard &card : panel()->findChild<SlabFeeSettingsState *>()->cards()->cards())
            names.append(card.nameText);
        return names;
    }

    // Scrolls the list to card k.
    void showCard(int k)
    {
        QQuickItem *list = test::visibleItem(panel(), "slabCards");
        QVERIFY(list);
        QMetaObject::invokeMethod(
            list, "positionViewAtIndex", Q_ARG(int, k), Q_ARG(int, 1)); // ListView.Beginning
        QVERIFY(test::waitForItem(list, QStringLiteral("slabCard:%1").arg(k)));
        QTest::qWait(50);
    }

    QQuickItem *card(int k) { return test::visibleItem(panel(), QStringLiteral("slabCard:%1").arg(k)); }

    // The input of a field of card k.
    QQuickItem *field(int k, const char *name)
    {
        showCard(k);
        QQuickItem *slab = card(k);
        if (!slab)
            return nullptr;
        QQuickItem *field = test::findItem(slab, QString::fromLatin1(name));
        QQuickItem *input = field ? test::findItem(field, QString::fromLatin1(name) + "Input") : nullptr;
        return input ? input : field;
    }

    // Types into an input: at the end of its text, or over all of it.
    void type(QQuickItem *input, const QString &value, bool replace = false)
    {
        QVERIFY(input);
        input->forceActiveFocus();
        QTRY_VERIFY(input->hasActiveFocus());
        if (replace) {
            QTest::keyClick(&m_view, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(&m_view, Qt::Key_Backspace);
        } else {
            QTest::keyClick(&m_view, Qt::Key_End);
        }
        for (const QChar c : value) {
            if (c == u'\b')
                QTest::keyClick(&m_view, Qt::Key_Backspace);
            else if (c == u'\r')
                QTest::keyClick(&m_view, Qt::Key_Return);
            else
                QTest::keyClick(&m_view, c.toLatin1());
        }
    }

    void clickSave()
    {
        QQuickItem *bar = test::waitForItem(panel(), "settingsSaveBar");
        QVERIFY(bar);
        const auto placed = [&] {
            const QPointF foot = bar->mapToItem(panel(), QPointF(0, bar->height()));
            return bar->height() > 0 && qAbs(foot.y() - panel()->height()) < 1;
        };
        QTRY_VERIFY(placed());
        clickItem(test::visibleItem(bar, "settingsSaveButton"));
    }

    void closeDialog()
    {
        clickItem(test::visibleItem(root(), "settingsDialogClose"));
        QTRY_VERIFY(!test::visibleItem(root(), "settingsDialog"));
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
    QString m_panel;
};

QTEST_MAIN(FeeSettingsFlowTest)
#include "test_feesettings_flow.moc"
