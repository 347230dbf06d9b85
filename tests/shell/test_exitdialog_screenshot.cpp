/*
 * Opens the real exit dialog through a back request in each theme, saves a picture and compares
 * the dialog's colours, fonts and focus with the values the theme controller gives at that moment.
 * A second test turns to the contrast check itself: it writes a small QML scene of readable and
 * faint texts, grabs the drawn window and looks for each text in the reported problems. Theme and
 * router are shared instances that outlive a test, so the theme is set before a window loads and
 * put back afterwards.
 */
#include "backend/themestate.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "splashhold.h"
#include "viewchecks.h"
#include "viewtest.h"

#include <QFile>
#include <QFont>
#include <QQuickItem>
#include <QTemporaryDir>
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

    // Runs after every row, even one that stopped early at a failed check, so a dark row cannot
    // leave its theme to the next test.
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
        // The window has to be shown and active before the key is sent, because the focus check
        // further down needs an active window.
        QVERIFY(view.showExposed());
        QVERIFY(view.activate());
        QTest::keyClick(&view, Qt::Key_Escape);
        // A Qt Quick popup is not an item itself, so it is looked up as a plain QObject, while its
        // content and background are items.
        QObject *popup = view.rootObject()->findChild<QObject *>("exitDialog");
        QVERIFY(popup);
        // The opened property turns true only once the enter transition has ended, so this waits
        // instead of checking once.
        QTRY_VERIFY(popup->property("opened").toBool());
        QVERIFY(!test::saveScreenshotAtRest(view, file).isNull()); // after the opening transition

        auto *dialog = popup->findChild<QQuickItem *>("dialogContent");
        QVERIFY(dialog);

        // The expected colours come from the theme now in force, so the same checks serve both
        // rows without a list of colours for each.
        const SemanticColors &colors = theme->colors();
        QCOMPARE(popup->property("font").value<QFont>().family(), theme->fontFamily());
        auto *title = popup->findChild<QQuickItem *>("dialogTitle");
        QVERIFY(title);
        QCOMPARE(title->property("text").toString(), QStringLiteral("Exit app?"));
        QCOMPARE(title->property("color").value<QColor>(), colors.textPrimary);
        QCOMPARE(title->property("font").value<QFont>().pixelSize(), 20);
        QCOMPARE(title->property("font").value<QFont>().family(), theme->fontFamily());
        QCOMPARE(dialog->property("color").value<QColor>(), theme->textColors().textSecondary);
        QCOMPARE(dialog->property("font").value<QFont>().pixelSize(), 16);
        QCOMPARE(dialog->property("font").value<QFont>().family(), theme->fontFamily());
        auto *background = popup->findChild<QQuickItem *>("dialogBackground");
        QVERIFY(background);
        QCOMPARE(background->property("color").value<QColor>(), theme->components().dialogBackground);
        QCOMPARE(background->property("radius").toDouble(), double(theme->components().dialogRadius));
        // The dialog opens with the focus on the button that stays in the app.
        QVERIFY(popup->findChild<QQuickItem *>("exitNo")->hasActiveFocus());
        for (const char *name : {"exitNo", "exitYes"}) {
            auto *button = popup->findChild<QQuickItem *>(name);
            // The name is the failure message, so a missing button can be told from the other one.
            QVERIFY2(button, name);
            QQuickItem *label = button->property("contentItem").value<QQuickItem *>();
            QVERIFY(label);
            // The primary colour's shade for text (the primary itself in the light theme).
            QCOMPARE(label->property("color").value<QColor>(), theme->textColors().primary);
            QCOMPARE(button->property("font").value<QFont>().family(), theme->fontFamily());
            QCOMPARE(button->property("font").value<QFont>().pixelSize(), 16);
        }
    }

    // The pictures' contrast check measures each text against the pixels it is drawn on.
    void contrastOfDrawnText_data()
    {
        // The item is the quoted word to look for in the report: an object name, or for the text
        // field its placeholder text. The flag says whether a problem must be reported or must be
        // absent.
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("flagged");
        QTest::newRow("black on white") << "black" << false;
        // By the usual WCAG formula #888888 on white has a contrast of about 3.5 to 1. That is
        // below the 4.5 asked of normal text but above the 3 asked of large text, so the same grey
        // fails at 14 pixels and passes at 24.
        QTest::newRow("light grey on white") << "grey" << true;
        QTest::newRow("the same grey, large") << "largeGrey" << false;
        // Opacity counts: black at 0.3 over white is drawn as a light grey of about 2.1 to 1,
        // although the colour property still says black.
        QTest::newRow("black, faded") << "faded" << true;
        // White reaches about 3.6 to 1 on the lighter pink and about 6.2 to 1 on the deeper one,
        // so the two rows lie on either side of 4.5.
        QTest::newRow("white on pink") << "onPink" << true;
        QTest::newRow("white on deep pink") << "onDeepPink" << false;
        QTest::newRow("disabled") << "disabled" << false;
        // Bold text counts as large from 14 points, about 18.7 pixels at 96 dpi. Hence 19 pixels
        // passes and 18 does not.
        QTest::newRow("grey, bold and large") << "boldGrey" << false;
        QTest::newRow("grey, bold and small") << "smallBoldGrey" << true;
        QTest::newRow("faint placeholder") << "faintHint" << true;
        // This grey would be too faint on white, but an opaque rectangle covers it completely, so
        // there is no drawn text to judge.
        QTest::newRow("under a toast") << "underToast" << false;
        QTest::newRow("on the toast") << "onToast" << true;
        // The cover is 60 percent black, which turns the white behind the text into #666666. Black
        // on that is only about 3.7 to 1, yet text dimmed by a layer above it must not be
        // reported.
        QTest::newRow("under a dim") << "underDim" << false;
        // A strip 11 pixels high hides only the upper part of the text. The part still showing
        // decides: black reads well on white, and #cccccc does not.
        QTest::newRow("half under a toast, reads on the rest") << "edgeOfToast" << false;
        QTest::newRow("half under a toast, faint on the rest") << "pastToast" << true;
    }
    void contrastOfDrawnText()
    {
        QFETCH(QString, item);
        QFETCH(bool, flagged);
        // The directory is deleted when this object goes out of scope, so it has to live until the
        // scene has been loaded.
        QTemporaryDir dir;
        QFile scene(dir.filePath(QStringLiteral("Scene.qml")));
        QVERIFY(scene.open(QIODevice::WriteOnly));
        // Siblings are drawn in the order they are written, so a rectangle placed after a text
        // lies over it. Swapping the two would break the toast and dim cases.
        scene.write("import QtQuick\n"
                    "import QtQuick.Controls\n"
                    "Rectangle {\n"
                    "    color: \"white\"\n"
                    "    Column {\n"
                    "        x: 10; y: 10; spacing: 10\n"
                    "        Text { objectName: \"black\"; text: \"Readable\"; color: \"black\"; "
                    "font.pixelSize: 14 }\n"
                    "        Text { objectName: \"grey\"; text: \"Too faint\"; color: \"#888888\"; "
                    "font.pixelSize: 14 }\n"
                    "        Text { objectName: \"largeGrey\"; text: \"Large enough\"; color: \"#888888\"; "
                    "font.pixelSize: 24 }\n"
                    "        Text { objectName: \"boldGrey\"; text: \"Bold, large enough\"; color: "
                    "\"#888888\"; font.pixelSize: 19; font.bold: true }\n"
                    "        Text { objectName: \"smallBoldGrey\"; text: \"Bold, too small\"; color: "
                    "\"#888888\"; font.pixelSize: 18; font.bold: true }\n"
                    "        Text { objectName: \"faded\"; text: \"Faded\"; color: \"black\"; opacity: 0.3; "
                    "font.pixelSize: 14 }\n"
                    "        Rectangle { width: 200; height: 30; color: \"#d95f7e\"\n"
                    "            Text { objectName: \"onPink\"; anchors.centerIn: parent; text: \"White on "
                    "pink\"; color: \"white\"; font.pixelSize: 14 } }\n"
                    "        Rectangle { width: 200; height: 30; color: \"#a8385a\"\n"
                    "            Text { objectName: \"onDeepPink\"; anchors.centerIn: parent; text: \"White "
                    "on pink\"; color: \"white\"; font.pixelSize: 14 } }\n"
                    "        Text { objectName: \"disabled\"; enabled: false; text: \"Disabled\"; color: "
                    "\"#dddddd\"; font.pixelSize: 14 }\n"
                    "        TextField { width: 200; placeholderText: \"faintHint\"; placeholderTextColor: "
                    "\"#bbbbbb\" }\n"
                    "        Item { width: 200; height: 30\n"
                    "            Text { objectName: \"underToast\"; text: \"Under a toast\"; color: "
                    "\"#cccccc\"; font.pixelSize: 14 }\n"
                    "            Rectangle { anchors.fill: parent; color: \"#d0d0d0\"\n"
                    "                Text { objectName: \"onToast\"; anchors.centerIn: parent; text: "
                    "\"Toast\"; color: \"#aaaaaa\"; font.pixelSize: 14 } } }\n"
                    "        Item { width: 200; height: 30\n"
                    "            Text { objectName: \"underDim\"; text: \"Under a dim\"; color: \"black\"; "
                    "font.pixelSize: 14 }\n"
                    "            Rectangle { anchors.fill: parent; color: \"#99000000\" } }\n"
                    "        Item { width: 200; height: 30\n"
                    "            Text { objectName: \"edgeOfToast\"; text: \"Edge of a toast\"; color: "
                    "\"black\"; font.pixelSize: 14 }\n"
                    "            Rectangle { width: 200; height: 11; color: \"#2e7d32\" } }\n"
                    "        Item { width: 200; height: 30\n"
                    "            Text { objectName: \"pastToast\"; text: \"Past a toast\"; color: "
                    "\"#cccccc\"; font.pixelSize: 14 }\n"
                    "            Rectangle { width: 200; height: 11; color: \"#2e7d32\" } }\n"
                    "    }\n"
                    "}\n");
        // Closing writes out what is still buffered, so the engine reads the whole scene.
        scene.close();
        test::ViewWindow view(QSize(400, 620));
        QCOMPARE(view.load(QUrl::fromLocalFile(scene.fileName())), QString());
        QVERIFY(view.showExposed());
        const QStringList problems = test::contrastProblems(view.contentItem(), view.grabWindow());
        const bool found = std::any_of(problems.cbegin(), problems.cend(), [&](const QString &line) {
            // The quotes make the search match a whole quoted word, not part of a longer one.
            return line.contains(u'"' + item + u'"');
        });
        // This works in both directions: a missing report fails as much as an unwanted one, and
        // the failure prints every problem found.
        QVERIFY2(found == flagged, qPrintable(problems.join(u'\n')));
    }
};

QTEST_MAIN(ExitDialogScreenshotTest)
#include "test_exitdialog_screenshot.moc"
