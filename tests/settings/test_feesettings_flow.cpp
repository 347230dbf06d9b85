// The fee panels in the real window against the demo world: sign in, open the lab's settings,
// then in Cart Value Fees and in Distance Fees add a slab, edit one, break the run and be told
// on saving, mend it, save, and see the saved table after the reload.

#include "settings/fees/slabfeesettingsstate.h"

#include "settingsdialog.h"
#include "windowdriver.h"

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
        QVERIFY(m_window.start());
        QCOMPARE(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/orders").arg(test::DemoBackend::account().labId));
    }

    void init() { QVERIFY(test::openSettingsFromRail(m_window)); }

    void cleanup() { m_window.closePopups(); }

    void cartValueFees()
    {
        SlabFeeSettingsState *fees = openPanel("Cart Value Fees", "LabCartValueFeeSettings");
        QVERIFY(fees);
        QSignalSpy messages(fees, &SettingsPanelState::messageShown);
        QCOMPARE(cardNames(), (QStringList{"Below ₹1000", "₹1000-₹1999", "Above ₹2000"}));
        QVERIFY(!test::visibleItem(panel(), "settingsSaveBar"));

        QVERIFY(m_window.click("addSlab", panel()));
        QTRY_COMPARE(fees->cards()->count(), 4);
        QCOMPARE(fees->cards()->cards().at(3).nameText, QStringLiteral("₹100000-₹100999"));
        QCOMPARE(fees->saveText(), QStringLiteral("Save Changes (1)"));

        // A new fee, typed: each keystroke is applied and told.
        QVERIFY(m_window.type(field(1, "slabFee"), QStringLiteral("59")));
        QCOMPARE(fees->cards()->cards().at(1).feeText, QStringLiteral("59"));
        QCOMPARE(messages.last().at(0).toString(), QStringLiteral("Slab updated"));
        QVERIFY(test::waitForItem(root(), "toastMessage"));
        QVERIFY(fees->cards()->cards().at(1).changed);

        // A from that leaves a gap is taken, and saving tells the gap without sending.
        append(field(2, "slabFrom"), QStringLiteral("5"));
        QCOMPARE(fees->cards()->cards().at(2).fromText, QStringLiteral("2000.05"));
        QVERIFY(test::clickSettingsSave(m_window, panel()));
        QTRY_COMPARE(messages.last().at(0).toString(),
            QStringLiteral(
                "Exception: Gap between slabs: ₹1000-₹1999 ends at ₹1999 but Above ₹2000 starts at ₹2000"));
        QVERIFY(!fees->busy());
        QVERIFY(fees->hasChanges());

        // Mended, it saves; the reload shows the saved table in the standard number texts.
        append(field(2, "slabFrom"), QStringLiteral("\b\b\b"));
        QCOMPARE(fees->cards()->cards().at(2).fromText, QStringLiteral("2000"));
        QVERIFY(test::clickSettingsSave(m_window, panel()));
        QTRY_COMPARE_WITH_TIMEOUT(
            messages.last().at(0).toString(), QStringLiteral("Cart value fees updated successfully"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(fees->contentArea(), SlabFeeSettingsState::ContentArea::Content, 10000);
        QTRY_VERIFY(!test::visibleItem(panel(), "settingsSaveBar"));
        QCOMPARE(fees->cards()->count(), 4);
        QCOMPARE(fees->cards()->cards().at(1).feeText, QStringLiteral("59.0"));
        QCOMPARE(fees->cards()->cards().at(3).fromText, QStringLiteral("100000.0"));
        QVERIFY(test::closeSettingsDialog(m_window));
    }

    void distanceFees()
    {
        SlabFeeSettingsState *fees = openPanel("Distance Fees", "LabDistanceFeeSettings");
        QVERIFY(fees);
        QSignalSpy messages(fees, &SettingsPanelState::messageShown);
        QCOMPARE(cardNames(), (QStringList{"Within 5km", "5-10km", "10-15km"}));

        QVERIFY(m_window.click("addSlab", panel()));
        QTRY_COMPARE(fees->cards()->count(), 4);
        showCard(3);
        QCOMPARE(fees->cards()->cards().at(3).nameText, QStringLiteral("Slab 4"));
        QCOMPARE(fees->cards()->cards().at(3).fromText, QStringLiteral("15.0"));

        // A fee, and a renamed slab: accepted edits say nothing here.
        QVERIFY(m_window.type(field(3, "slabFee"), QStringLiteral("25")));
        QVERIFY(m_window.type(field(3, "slabName"), QStringLiteral("15-20km")));
        m_window.key(Qt::Key_Return);
        QCOMPARE(fees->cards()->cards().at(3).feeText, QStringLiteral("25"));
        QCOMPARE(fees->cards()->cards().at(3).nameText, QStringLiteral("15-20km"));
        for (const QList<QVariant> &message : messages) // only the cleared field was told
            QCOMPARE(message.at(0).toString(), QStringLiteral("Invalid number format"));
        QCOMPARE(fees->saveText(), QStringLiteral("Save Changes (2)"));

        // The inactive slab is activated.
        showCard(2);
        QVERIFY(m_window.click(test::findItem(card(2), "slabToggle")));
        QTRY_COMPARE(fees->cards()->cards().at(2).badgeText, QStringLiteral("Active"));

        // Broken by a gap, told on saving; mended, saved and loaded again.
        showCard(3);
        append(field(3, "slabFrom"), QStringLiteral("1"));
        QCOMPARE(fees->cards()->cards().at(3).fromText, QStringLiteral("15.01"));
        QVERIFY(test::clickSettingsSave(m_window, panel()));
        QTRY_COMPARE(messages.last().at(0).toString(),
            QStringLiteral(
                "Exception: Gap between slabs: 10-15km ends at 15.0km but 15-20km starts at 15.01km"));
        showCard(3);
        append(field(3, "slabFrom"), QStringLiteral("\b"));
        QVERIFY(test::clickSettingsSave(m_window, panel()));
        QTRY_COMPARE_WITH_TIMEOUT(
            messages.last().at(0).toString(), QStringLiteral("Distance fees updated successfully"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(fees->contentArea(), SlabFeeSettingsState::ContentArea::Content, 10000);
        QCOMPARE(cardNames(), (QStringList{"Within 5km", "5-10km", "10-15km", "15-20km"}));
        QCOMPARE(fees->cards()->cards().at(2).badgeText, QStringLiteral("Active"));
        QCOMPARE(fees->cards()->cards().at(3).feeText, QStringLiteral("25.0"));
        QVERIFY(test::closeSettingsDialog(m_window));

        // A new opening loads the saved table.
        fees = openPanel("Distance Fees", "LabDistanceFeeSettings");
        QVERIFY(fees);
        QCOMPARE(cardNames(), (QStringList{"Within 5km", "5-10km", "10-15km", "15-20km"}));
        QVERIFY(test::closeSettingsDialog(m_window));
    }

private:
    QQuickItem *root() { return m_window.root(); }
    QQuickItem *panel() { return test::visibleItem(root(), m_panel); }

    // Opens the card's dialog; its panel's state once the panel is in place with its cards.
    SlabFeeSettingsState *openPanel(const QString &title, const QString &name)
    {
        m_panel = name;
        if (!test::openSettingsCard(m_window, title) || !m_window.ready(name))
            return nullptr;
        auto *fees = panel()->findChild<SlabFeeSettingsState *>();
        if (fees
            && !QTest::qWaitFor(
                [&] {
                    return fees->contentArea() == SlabFeeSettingsState::ContentArea::Content;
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
        QVERIFY(m_window.ready(m_window.item(QStringLiteral("slabCard:%1").arg(k), list)));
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

    // Types at the end of what an input holds; "\b" is a backspace.
    void append(QQuickItem *input, const QString &value)
    {
        QVERIFY(m_window.ready(input, false));
        input->forceActiveFocus();
        QTRY_VERIFY(input->hasActiveFocus());
        m_window.key(Qt::Key_End);
        for (const QChar c : value) {
            if (c == u'\b')
                m_window.key(Qt::Key_Backspace);
            else
                QTest::keyClick(&m_window.view(), c.toLatin1());
        }
    }

    test::WindowDriver m_window;
    QString m_panel;
};

QTEST_MAIN(FeeSettingsFlowTest)
#include "test_feesettings_flow.moc"
