#include "backend/themestate.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "splashhold.h"
#include "viewtest.h"

#include <QFont>
#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// The "Exit app?" dialog drawn with the application's theme (font, colours, text buttons), in
// the light and the dark theme, on a real display; the pictures are kept for people to look at.
class ExitDialogScreenshotTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::holdSplash();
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
        test::ViewWindow view;
        QCOMPARE(view.loadRoot(), QString());
        // A page with nothing under it: a back request asks whether to leave.
        Router::instance()->go("/labs/L1/tasks");
        QVERIFY(view.showExposed());
        QVERIFY(view.activate());
        QTest::keyClick(&view, Qt::Key_Escape);
        QObject *popup = view.rootObject()->findChild<QObject *>("exitDialog");
        QVERIFY(popup);
        QTRY_VERIFY(popup->property("opened").toBool());
        QVERIFY(!test::saveScreenshotAtRest(view, file).isNull()); // after the opening transition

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
        QCOMPARE(background->property("color").value<QColor>(), theme->components().dialogBackground);
        QCOMPARE(background->property("radius").toDouble(), double(theme->components().dialogRadius));
        QVERIFY(popup->findChild<QQuickItem *>("exitNo")->hasActiveFocus());
        for (const char *name : {"exitNo", "exitYes"}) {
            auto *button = popup->findChild<QQuickItem *>(name);
            QVERIFY2(button, name);
            QQuickItem *label = button->property("contentItem").value<QQuickItem *>();
            QVERIFY(label);
            // The primary colour's shade for text (the primary itself in the light theme).
            QCOMPARE(label->property("color").value<QColor>(), theme->textColors().primary);
            QCOMPARE(button->property("font").value<QFont>().family(), theme->fontFamily());
            QCOMPARE(button->property("font").value<QFont>().pixelSize(), 16);
        }
    }
};

QTEST_MAIN(ExitDialogScreenshotTest)
#include "test_exitdialog_screenshot.moc"
