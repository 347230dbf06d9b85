// Pictures of the lab users screen against the demo world: the list wide and narrow, light and
// dark, the filter panel and the form dialog with a generated password.

#include "backend/loginresponse.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class LabUsersScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    // Signed in through the sign-in page once, so that the shell loads the capabilities (the
    // add, edit and delete controls follow them); every picture then has a window of its own.
    void initTestCase()
    {
        test::prepareViewTest();
        m_session.useBaseUrl(m_demo.baseUrl());
        test::signInThroughLoginPage();
    }

    void pictures_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("theme");
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("file");
        for (int theme : {0, 1}) {
            const QString name = theme ? QStringLiteral("dark") : QStringLiteral("light");
            QTest::newRow(qPrintable("wide " + name)) << QSize(1280, 800) << theme << "list"
                                                      << "labusers_wide_" + name + ".png";
            QTest::newRow(qPrintable("narrow " + name)) << QSize(480, 800) << theme << "list"
                                                        << "labusers_narrow_" + name + ".png";
            QTest::newRow(qPrintable("form " + name)) << QSize(1280, 800) << theme << "form"
                                                      << "labusers_form_" + name + ".png";
        }
        QTest::newRow("filter light") << QSize(1280, 800) << 0 << "filter"
                                      << "labusers_filter_light.png";
    }

    void pictures()
    {
        QFETCH(QSize, size);
        QFETCH(int, theme);
        QFETCH(QString, scene);
        QFETCH(QString, file);
        ThemeController::instance()->setChoice(theme);
        Router::instance()->go(QStringLiteral("/nowhere"));
        test::ViewWindow view(size);
        QCOMPARE(view.loadRoot(), QString());
        Router::instance()->go(QStringLiteral("/labs/lab_3f9a/users"));
        QVERIFY(view.showExposed());
        QQuickItem *root = view.contentItem();
        QVERIFY(test::waitForItem(root, "usersList", 10000));
        QTRY_VERIFY(test::visibleItems(root, "userCard").size() >= 1);
        if (scene == u"filter") {
            click(view, "userFilterButton");
            QVERIFY(test::waitForItem(root, "UserFilter"));
            click(view, "userFilterOption:PHLEBOTOMIST");
        } else if (scene == u"form") {
            click(view, "addUser");
            QTRY_VERIFY(test::popupOpened(test::popupNamed(root, "userFormDialog")));
            click(view, "role:LAB_ASSISTANT");
            click(view, "generatePassword");
        }
        QVERIFY(!test::saveScreenshotAtRest(view, file).isNull());
    }

private:
    static void click(test::ViewWindow &view, const QString &name)
    {
        QQuickItem *item = test::waitForItem(view.contentItem(), name);
        QVERIFY2(item, qPrintable(name));
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&view, Qt::LeftButton, {}, centre.toPoint());
    }

    test::DemoBackend m_demo;
    test::LoopbackSession m_session;
};

QTEST_MAIN(LabUsersScreenshotTest)
#include "test_labusers_screenshot.moc"
