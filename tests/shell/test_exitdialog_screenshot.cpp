#include "backend/themestate.h"
#include "shell/appmodule.h"
#include "shell/router.h"
#include "shell/themecontroller.h"
#include "testpaths.h"

#include "splashhold.h"

#include <QDir>
#include <QFont>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

using namespace halvo;

// The "Exit app?" dialog drawn with the application's theme (font, colours, text buttons), in
// the light and the dark theme, on a real display; the pictures are kept for people to look at.
class ExitDialogScreenshotTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        AppModule::prepareProcess();
        test::holdSplash();
        QDir().mkpath(halvo::test::screenshotDir());
    }

    void cleanup() { ThemeController::instance()->setChoice(int(ThemeState::light)); }

    void themed_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << int(ThemeState::light) << "exit_dialog_light.png";
        QTest::newRow("dark") << int(ThemeState::dark) << "exit_dialog_dark.png";
    }

    void themed()
    {
        QFETCH(int, choice);
        QFETCH(QString, file);
        ThemeController *theme = ThemeController::instance();
        theme->setChoice(choice);
        QQuickView view;
        AppModule::prepareEngine(*view.engine());
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(1000, 700);
        view.setSource(AppModule::rootUrl());
        QCOMPARE(view.status(), QQuickView::Ready);
        // A page with nothing under it: a back request asks whether to leave.
        Router::instance()->go("/labs/L1/tasks");
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        QTest::keyClick(&view, Qt::Key_Escape);
        QObject *popup = view.rootObject()->findChild<QObject *>("exitDialog");
        QVERIFY(popup);
        QTRY_VERIFY(popup->property("opened").toBool());
        QTest::qWait(300); // the opening transition
        const QImage image = view.grabWindow();
        QVERIFY(!image.isNull());
        QVERIFY(image.save(halvo::test::screenshotDir() + QStringLiteral("/") + file));

        auto *dialog = popup->findChild<QQuickItem *>("dialogContent");
        QVERIFY(dialog);

        const SemanticColors &colors = theme->colors();
        QCOMPARE(popup->property("font").value<QFont>().family(), theme->fontFamily());
        auto *title = popup->findChild<QQuickItem *>("dialogTitle");
        QVERIFY(title);
        QCOMPARE(title->property("text").toString(), QStringLiteral("Exit app?"));
        QCOMPARE(title->property("color").value<QColor>(), colors.textPrimary);
        QCOMPARE(title->property("font").value<QFont>().pixelSize(), 20);
        QCOMPARE(title->property("font").value<QFont>().family(), theme->fontFamily());
        QCOMPARE(dialog->property("color").value<QColor>(), colors.textSecondary);
        QCOMPARE(dialog->property("font").value<QFont>().pixelSize(), 16);
        QCOMPARE(dialog->property("font").value<QFont>().family(), theme->fontFamily());
        auto *background = popup->findChild<QQuickItem *>("dialogBackground");
        QVERIFY(background);
        QCOMPARE(background->property("color").value<QColor>(), theme->dialogBackground());
        QCOMPARE(background->property("radius").toDouble(), double(theme->dialogRadius()));
        QVERIFY(popup->findChild<QQuickItem *>("exitNo")->hasActiveFocus());
        for (const char *name : {"exitNo", "exitYes"}) {
            auto *button = popup->findChild<QQuickItem *>(name);
            QVERIFY2(button, name);
            QQuickItem *label = button->property("contentItem").value<QQuickItem *>();
            QVERIFY(label);
            QCOMPARE(label->property("color").value<QColor>(), colors.primary);
            QCOMPARE(button->property("font").value<QFont>().family(), theme->fontFamily());
            QCOMPARE(button->property("font").value<QFont>().pixelSize(), 16);
        }
    }
};

QTEST_MAIN(ExitDialogScreenshotTest)
#include "test_exitdialog_screenshot.moc"
