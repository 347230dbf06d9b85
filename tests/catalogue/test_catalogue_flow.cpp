// The test catalogue in the real window against the demo world: sign in, open the demo lab's
// tests, search, choose "Unmapped Only", find a mapped test under "Mapped Only", switch it off,
// remove it and map it again through the form.

#include "shell/routing/router.h"

#include "demobackend.h"
#include "loopbacksession.h"
#include "messagecapture.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class CatalogueFlowTest : public QObject {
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

    void signInAndOpenTheTests()
    {
        const test::DemoAccount account = test::DemoBackend::account();
        QVERIFY(test::waitForItem(root(), "LoginScreen"));
        type("usernameInput", account.username);
        type("passwordInput", account.password);
        click("signIn");
        QTRY_COMPARE_WITH_TIMEOUT(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/orders").arg(account.labId), 10000);
        Router::instance()->go(QStringLiteral("/labs/%1/tests").arg(account.labId));
        QVERIFY(test::waitForItem(root(), "LabTestsScreen", 10000));
        QTRY_COMPARE_WITH_TIMEOUT(text("labTestsTotal"), QStringLiteral("41 total tests"), 10000);
        QTRY_VERIFY(!titles().isEmpty());
    }

    void searchAndChooseUnmapped()
    {
        type("labTestSearch", QStringLiteral("lipid"));
        QTRY_COMPARE(titles(), QStringList{"Lipid Profile"});
        QVERIFY(test::visibleItem(root(), "labTestUnmapped"));
        click("labTestQuickMapping");
        QVERIFY(test::waitForItem(root(), "quickMapping:false"));
        click("quickMapping:false");
        QTRY_VERIFY(!quickMenuOpen());
        QTRY_VERIFY(test::visibleItem(root(), "labTestChip:mapped"));
        QTRY_COMPARE(titles(), QStringList{"Lipid Profile"});
        QCOMPARE(text("labTestsTotal"), QStringLiteral("1 total tests"));
    }

    // A mapped test under "Mapped Only".
    void findAMappedTest()
    {
        click("labTestQuickMapping");
        QVERIFY(test::waitForItem(root(), "quickMapping:true"));
        click("quickMapping:true");
        QTRY_VERIFY(!quickMenuOpen());
        type("labTestSearch", QStringLiteral("complete blood"));
        QTRY_COMPARE(titles(), QStringList{"Complete Blood Count (Sunrise)"});
        QTRY_COMPARE(text("labTestPriceRange"), QStringLiteral("₹180 - ₹315"));
        QQuickItem *toggle = test::visibleItem(root(), "labTestActiveSwitch");
        QVERIFY(toggle);
        QVERIFY(toggle->property("checked").toBool());
    }

    void switchItOff()
    {
        click("labTestActiveSwitch");
        QTRY_VERIFY(test::visibleItem(root(), "labTestActiveSwitch")
            && !test::visibleItem(root(), "labTestActiveSwitch")->property("checked").toBool());
        QQuickItem *toast = test::waitForItem(root(), "toastMessage");
        QVERIFY(toast);
        QTRY_COMPARE(toast->property("text").toString(), QStringLiteral("Mapping deactivated"));
    }

    void removeIt()
    {
        click("labTestRemove");
        QVERIFY(test::waitForItem(root(), "confirmConfirm"));
        click("confirmConfirm");
        QVERIFY(test::waitForItem(root(), "labTestsEmptyFiltered", 10000));
        // All tests again: the test is unmapped.
        click("labTestQuickMapping");
        QVERIFY(test::waitForItem(root(), "quickMapping:all"));
        click("quickMapping:all");
        QTRY_VERIFY(!quickMenuOpen());
        QTRY_COMPARE(titles(), QStringList{"Complete Blood Count"});
        QVERIFY(test::visibleItem(root(), "labTestUnmapped"));
    }

    // "Add Mapping" opens the form; Save with a lab visit price maps the test and closes it.
    void mapItAgain()
    {
        click("labTestAdd");
        QTRY_VERIFY_WITH_TIMEOUT(test::popupOpened(test::popupNamed(root(), "labTestForm")), 10000);
        QCOMPARE(text("labTestFormTitle"), QStringLiteral("Add Mapping"));
        click("serviceSwitch:LAB_VISIT");
        QQuickItem *base = test::waitForItem(root(), "base:LAB_VISITInput");
        QVERIFY(base);
        QVERIFY(test::typeInto(m_view, base, QStringLiteral("260")));
        QTRY_COMPARE(text("effective:LAB_VISIT"), QStringLiteral("₹260"));
        click("labTestFormSave");
        QTRY_VERIFY_WITH_TIMEOUT(!test::popupOpened(test::popupNamed(root(), "labTestForm")), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(toastShown(QStringLiteral("Test mapped successfully")), 10000);
        QTRY_COMPARE(titles(), QStringList{"Complete Blood Count"});
        QTRY_VERIFY(test::visibleItem(root(), "labTestEdit"));
        QVERIFY(!test::visibleItem(root(), "labTestUnmapped"));
    }

private:
    // A chosen entry closes the quick mapping menu.
    bool quickMenuOpen()
    {
        QObject *menu = test::popupNamed(root(), QStringLiteral("labTestQuickMenu"));
        return !menu || menu->property("visible").toBool();
    }

    QQuickItem *root() { return m_view.contentItem(); }

    QStringList titles()
    {
        QStringList out;
        QQuickItem *screen = test::visibleItem(root(), "LabTestsScreen");
        if (!screen)
            return out;
        for (QQuickItem *card : test::visibleItems(screen, "labTestCard"))
            if (QQuickItem *title = test::findItem(card, "labTestTitle"); title && card->height() > 0)
                out << title->property("text").toString();
        return out;
    }

    bool toastShown(const QString &message)
    {
        for (QQuickItem *toast : test::visibleItems(root(), "toastMessage"))
            if (toast->property("text").toString() == message)
                return true;
        return false;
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
        QQuickItem *item = test::waitForItem(root(), name);
        QVERIFY2(item, qPrintable(name));
        QTest::qWait(50);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&m_view, Qt::LeftButton, {}, centre.toPoint());
    }

    test::DemoBackend m_demo;
    test::LoopbackSession m_session{
        test::LoopbackOptions{.environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws"}};
    test::ViewWindow m_view{QSize(1280, 800)};
};

QTEST_MAIN(CatalogueFlowTest)
#include "test_catalogue_flow.moc"
