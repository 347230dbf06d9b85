/*
 * Loads the theme gallery page into an exposed window, waits for it to come to rest, saves each
 * picture as a PNG, and checks a few pixels and that no warnings were logged. One test takes the
 * page as it first loads; the other runs once per theme and width and steps through sections,
 * toast and popups in the same window. The theme choice lives in the shared ThemeController, so it
 * is set before a page loads and put back after each run. Popups go through the window's presenter
 * one at a time, each closed before the next opens.
 */
#include "backend/themestate.h"
#include "shell/feedback/widgetpresenterstate.h"
#include "shell/theme/themecontroller.h"

#include "messagecapture.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// Draws the gallery on a real display and keeps the pictures for people to look at: the palette
// of both themes, then the state views, the skeletons, the feedback section, a toast, the
// confirmation and both forms of each presenter, wide and narrow, light and dark.
class GalleryScreenshotTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::prepareViewTest(); }

    // Qt Test calls this after every data row, even a failed one, so a dark row cannot leak its
    // theme into the next.
    void cleanup() { ThemeController::instance()->setChoice(int(ThemeState::light)); }

    void gallery()
    {
        // Created before the window so that messages from loading the page count too.
        test::MessageCapture capture;
        test::ViewWindow view(QSize(1280, 800));
        QCOMPARE(view.load(QUrl(QStringLiteral("qrc:/Halvo/ThemeGallery.qml"))), QString());
        QVERIFY(view.showExposed());
        const QImage image = test::saveScreenshotAtRest(view, QStringLiteral("theme_gallery.png"));
        QVERIFY(!image.isNull());
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));

        // The two halves are drawn in the two scaffold backgrounds.
        QCOMPARE(image.pixelColor(4, image.height() - 4).rgba(), 0xFFF5F7FAu);
        QCOMPARE(image.pixelColor(image.width() - 4, image.height() - 4).rgba(), 0xFF121826u);
    }

    void views_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("width");
        for (const int choice : {int(ThemeState::light), int(ThemeState::dark)}) {
            for (const int width : {1280, 420}) {
                // The row name ends up in the file names: width 420 with the dark choice gives
                // "narrow_dark", hence "gallery_feedback_narrow_dark.png".
                const QByteArray name = QByteArray(width > 600 ? "wide" : "narrow") + "_"
                    + (choice == int(ThemeState::dark) ? "dark" : "light");
                QTest::newRow(name) << choice << width;
            }
        }
    }

    void views()
    {
        QFETCH(int, choice);
        QFETCH(int, width);
        const QString suffix = QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png");
        test::MessageCapture capture;
        ThemeController::instance()->setChoice(choice);
        test::ViewWindow view(QSize(width, 800));
        QCOMPARE(view.load(QUrl(QStringLiteral("qrc:/Halvo/ThemeGallery.qml"))), QString());
        QVERIFY(view.showExposed());
        QQuickItem *root = view.rootObject();
        const QColor background = ThemeController::instance()->colors().scaffoldBackground;

        const QStringList sections = {"state_views", "skeletons", "feedback"};
        for (int i = 0; i < sections.size(); ++i) {
            // Sections count from 1, so "state_views" is 1 and "feedback" is 3. The loop ends on
            // "feedback", which stays showing for the clicks below.
            root->setProperty("section", i + 1);
            const QImage picture
                = test::saveScreenshotAtRest(view, "gallery_" + sections.at(i) + "_" + suffix);
            QVERIFY(!picture.isNull());
            QCOMPARE(picture.pixelColor(2, picture.height() - 2), background);
        }

        // A toast docked at the bottom of the window.
        WidgetPresenterState *presenter = WidgetPresenterState::forWindow(&view);
        QVERIFY(presenter);
        QVERIFY(clickButton(root, "toast:success"));
        QVERIFY(presenter->toastShown());
        const QImage toast = test::saveScreenshotAtRest(view, "gallery_toast_" + suffix);
        // Solid in the toast's background: green, in the shade that its text reads on.
        QCOMPARE(
            toast.pixelColor(width / 2, toast.height() - 3).rgba(), presenter->toast().background.rgba());

        // Must split the widths as the row names do: 1280 expects formDialog and filterSidePanel,
        // 420 expects formSheet and filterSheet.
        const bool wide = width > 600;
        const QList<std::pair<const char *, const char *>> popups
            = {{"askConfirmation", "confirmDialog"}, {"openForm", wide ? "formDialog" : "formSheet"},
                {"openFilter", wide ? "filterSidePanel" : "filterSheet"}};
        for (const auto &[button, popup] : popups) {
            QVERIFY(clickButton(root, button));
            // Opening takes time, so this polls while events run; the picture must not be taken
            // earlier.
            QTRY_VERIFY(test::popupOpened(test::popupNamed(root, QString::fromLatin1(popup))));
            const QImage picture
                = test::saveScreenshotAtRest(view, "gallery_" + QString::fromLatin1(popup) + "_" + suffix);
            QVERIFY(!picture.isNull());
            QVERIFY(presenter->dismissTop());
            // Wait until nothing is open, or the next popup would be requested while this one is
            // still closing.
            QTRY_VERIFY(!presenter->open());
        }
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }

private:
    // Invokes the item's "clicked" by name, without mouse events. Returns false when no visible
    // item has that name or the call fails, so the caller's QVERIFY stops the test.
    static bool clickButton(QQuickItem *root, const char *name)
    {
        QQuickItem *button = test::visibleItem(root, QString::fromLatin1(name));
        return button && QMetaObject::invokeMethod(button, "clicked");
    }
};

QTEST_MAIN(GalleryScreenshotTest)
#include "test_gallery_screenshot.moc"
