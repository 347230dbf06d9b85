// The test catalogue in the real window against the demo world: sign in, open the demo lab's
// tests, search, choose "Unmapped Only", find a mapped test under "Mapped Only", switch it off,
// remove it and map it again through the form.

#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class CatalogueFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
        QCOMPARE(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/orders").arg(test::DemoBackend::account().labId));
    }

    // Every case on the demo lab's tests shown anew.
    void init()
    {
        QVERIFY(m_window.goAnew(QStringLiteral("/labs/%1/tests").arg(test::DemoBackend::account().labId)));
        QVERIFY(m_window.item("LabTestsScreen"));
        QTRY_COMPARE_WITH_TIMEOUT(m_window.text("labTestsTotal"), QStringLiteral("41 total tests"), 10000);
        QTRY_VERIFY(!titles().isEmpty());
    }

    void cleanup() { m_window.closePopups(); }

    void searchAndChooseUnmapped()
    {
        QVERIFY(m_window.type("labTestSearch", QStringLiteral("lipid")));
        QTRY_COMPARE(titles(), QStringList{"Lipid Profile"});
        QVERIFY(test::visibleItem(m_window.root(), "labTestUnmapped"));
        QVERIFY(chooseQuickMapping("false"));
        QVERIFY(m_window.item("labTestChip:mapped"));
        QTRY_COMPARE(titles(), QStringList{"Lipid Profile"});
        QCOMPARE(m_window.text("labTestsTotal"), QStringLiteral("1 total tests"));
    }

    // A mapped test under "Mapped Only" switched off, removed, and mapped again through the form.
    void switchOffRemoveAndMapAgain()
    {
        QVERIFY(chooseQuickMapping("true"));
        QVERIFY(m_window.type("labTestSearch", QStringLiteral("complete blood")));
        QTRY_COMPARE(titles(), QStringList{"Complete Blood Count (Sunrise)"});
        QTRY_COMPARE(m_window.text("labTestPriceRange"), QStringLiteral("₹180 - ₹315"));
        QQuickItem *toggle = m_window.item("labTestActiveSwitch");
        QVERIFY(toggle);
        QVERIFY(toggle->property("checked").toBool());

        // Switched off.
        QVERIFY(m_window.click(toggle));
        QTRY_VERIFY(test::visibleItem(m_window.root(), "labTestActiveSwitch")
            && !test::visibleItem(m_window.root(), "labTestActiveSwitch")->property("checked").toBool());
        QTRY_COMPARE(m_window.toastText(), QStringLiteral("Mapping deactivated"));

        // Removed.
        QVERIFY(m_window.click("labTestRemove"));
        QVERIFY(m_window.click("confirmConfirm"));
        QVERIFY(m_window.item("labTestsEmptyFiltered"));
        // All tests again: the test is unmapped.
        QVERIFY(chooseQuickMapping("all"));
        QTRY_COMPARE(titles(), QStringList{"Complete Blood Count"});
        QVERIFY(test::visibleItem(m_window.root(), "labTestUnmapped"));

        // "Add Mapping" opens the form; Save with a lab visit price maps the test and closes it.
        QVERIFY(m_window.click("labTestAdd"));
        QVERIFY(m_window.popup("labTestForm"));
        QCOMPARE(m_window.text("labTestFormTitle"), QStringLiteral("Add Mapping"));
        QVERIFY(m_window.click("serviceSwitch:LAB_VISIT"));
        QVERIFY(m_window.type("base:LAB_VISITInput", QStringLiteral("260")));
        QTRY_COMPARE(m_window.text("effective:LAB_VISIT"), QStringLiteral("₹260"));
        QVERIFY(m_window.click("labTestFormSave"));
        QVERIFY(m_window.popupClosed("labTestForm"));
        QTRY_VERIFY_WITH_TIMEOUT(m_window.toastShown(QStringLiteral("Test mapped successfully")), 10000);
        QTRY_COMPARE(titles(), QStringList{"Complete Blood Count"});
        QVERIFY(m_window.item("labTestEdit"));
        QVERIFY(!test::visibleItem(m_window.root(), "labTestUnmapped"));
    }

private:
    // Chooses an entry of the quick mapping menu; true once the menu has closed.
    bool chooseQuickMapping(const char *entry)
    {
        if (!m_window.click("labTestQuickMapping")
            || !m_window.click(QStringLiteral("quickMapping:") + QLatin1String(entry)))
            return false;
        return QTest::qWaitFor([&] {
            QObject *menu = test::popupNamed(m_window.root(), QStringLiteral("labTestQuickMenu"));
            return menu && !menu->property("visible").toBool();
        });
    }

    QStringList titles()
    {
        QStringList out;
        QQuickItem *screen = test::visibleItem(m_window.root(), "LabTestsScreen");
        if (!screen)
            return out;
        for (QQuickItem *card : test::visibleItems(screen, "labTestCard"))
            if (QQuickItem *title = test::findItem(card, "labTestTitle"); title && card->height() > 0)
                out << title->property("text").toString();
        return out;
    }

    test::WindowDriver m_window;
};

QTEST_MAIN(CatalogueFlowTest)
#include "test_catalogue_flow.moc"
