// Pictures of the lab users screen against the demo world: the list wide and narrow, light and
// dark, the filter panel and the form dialog with a generated password.

#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class LabUsersScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    // Signed in through the sign-in page, so that the shell loads the capabilities (the add, edit
    // and delete controls follow them).
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
    }

    void cleanup() { m_window.closePopups(); }

    void pictures_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<test::Look>("look");
        QTest::addColumn<QString>("file");
        for (bool dark : {false, true}) {
            const QString name = dark ? QStringLiteral("dark") : QStringLiteral("light");
            const test::Look wide{"wide_" + name, QSize(1280, 800), dark};
            QTest::newRow(qPrintable("wide " + name)) << "list" << wide << "labusers_wide_" + name + ".png";
            QTest::newRow(qPrintable("narrow " + name))
                << "list" << test::Look{"narrow_" + name, QSize(480, 800), dark}
                << "labusers_narrow_" + name + ".png";
            QTest::newRow(qPrintable("form " + name)) << "form" << wide << "labusers_form_" + name + ".png";
        }
        QTest::newRow("filter light")
            << "filter" << test::Look{"wide_light", QSize(1280, 800)} << "labusers_filter_light.png";
    }

    void pictures()
    {
        QFETCH(QString, scene);
        QFETCH(test::Look, look);
        QFETCH(QString, file);
        QVERIFY(m_window.useLook(look));
        QVERIFY(m_window.goAnew(QStringLiteral("/labs/lab_3f9a/users")));
        QVERIFY(m_window.item("usersList"));
        QTRY_VERIFY(test::visibleItems(m_window.root(), "userCard").size() >= 1);
        if (scene == u"filter") {
            QVERIFY(m_window.click("userFilterButton"));
            QVERIFY(m_window.item("UserFilter"));
            QVERIFY(m_window.click("userFilterOption:PHLEBOTOMIST"));
        } else if (scene == u"form") {
            QVERIFY(m_window.click("addUser"));
            QVERIFY(m_window.popup("userFormDialog"));
            QVERIFY(m_window.click("role:LAB_ASSISTANT"));
            QVERIFY(m_window.click("generatePassword"));
        }
        QVERIFY(m_window.shoot(file));
    }

private:
    test::WindowDriver m_window;
};

QTEST_MAIN(LabUsersScreenshotTest)
#include "test_labusers_screenshot.moc"
