#pragma once

// Helpers of the view tests: a window on the application module, item search, screenshots.
// Views run offscreen, or under a virtual X server for tests marked XVFB (tests/CMakeLists.txt).

#include <QApplication>
#include <QImage>
#include <QQuickView>
#include <QString>

class QQuickItem;

namespace halvo::test {

// What a view test's process needs before its first window: test folders for the standard
// paths, the application's names and the Material style. Call in initTestCase. From then on a QML
// warning fails the running test (failOnQmlWarnings).
void prepareViewTest();
// Makes every QML warning (of the engine, of Qt Quick's types, of the views' scripts) fail the
// test function that is running, unless the test expects it with QTest::ignoreMessage. Takes
// effect once a test function runs; prepareViewTest and ViewWindow call it.
void failOnQmlWarnings();
// Whether a message is a QML warning in the sense of failOnQmlWarnings.
bool isQmlWarning(QtMsgType type, const QMessageLogContext &context, const QString &message);
// Imports the web engine's QML module once, so that the warnings Qt 6.4 prints about its own
// types as it registers them come before a test listens for warnings. Needs the application
// object.
void loadWebEngineModule();

// A window on the application module: the engine has the module's import path, fonts and image
// providers, and the root item takes the window's size.
class ViewWindow : public QQuickView {
public:
    explicit ViewWindow(QSize size = QSize(1000, 700));
    // Closes the views first, then waits for the requests still running on the program's
    // managers to end (answered, refused or out of time), so that the work waiting on them ends too.
    ~ViewWindow() override;

    // Loads a QML file (the root view by default); the errors, empty when it is ready.
    QString load(const QUrl &url);
    QString loadRoot();
    // Shows the window: true once it is exposed, and active when asked to be.
    bool showExposed();
    bool activate();
};

// Every item below `root` in the visual tree, depth first, but the items of a web view's page.
QList<QQuickItem *> itemTree(QQuickItem *root);
// The visible items below `root` named `objectName`, in tree order.
QList<QQuickItem *> visibleItems(QQuickItem *root, const QString &objectName);
// The first of them, or null.
QQuickItem *visibleItem(QQuickItem *root, const QString &objectName);
// The first item named `objectName`, visible or not, or null.
QQuickItem *findItem(QQuickItem *root, const QString &objectName);
// The last item below `root` that inherits `className` ("QQuickPopupItem"), or null.
QQuickItem *lastItemOfType(QQuickItem *root, const char *className);
// A popup (Popup, Dialog, Drawer) named `objectName` in the window of `root`: popups are children
// of the items that declare them, not items of the visual tree. Null when there is none.
QObject *popupNamed(QQuickItem *root, const QString &objectName);
// Whether a popup is open with its enter transition done.
bool popupOpened(const QObject *popup);
// The visual item of a popup (what the window's overlay holds), or null.
QQuickItem *popupItem(const QObject *popup);
// The name of `item`, or of the nearest named item above it; "?" when none is named.
QString nameOf(const QQuickItem *item);
// Waits (the event loop running) until a visible item named `objectName` is there; the item,
// or null after `timeoutMs`.
QQuickItem *waitForItem(QQuickItem *root, const QString &objectName, int timeoutMs = 5000);

// Waits until `item` stays put in its window (layouts and transitions done); false after
// `timeoutMs`.
bool waitForSettled(const QQuickItem *item, int timeoutMs = 3000);
// Clicks the middle of `item` with the left button, once it has settled, scrolling the views
// that hold it until it is in sight.
void clickItem(QQuickWindow &window, const QQuickItem *item);
// Focuses `input`, selects what it holds and types `text` over it key by key (Latin-1 keys); true
// when the input then holds `text`.
bool typeInto(QQuickWindow &window, QQuickItem *input, const QString &text);

// Lets animations settle for `settleMs`, grabs the window and saves the picture as `file` in the
// screenshot folder (screenshotDir()). The picture, or a null image when it could not be taken or
// saved.
QImage saveScreenshot(QQuickWindow &window, const QString &file, int settleMs = 300);
// Saves the picture as saveScreenshot does once nothing in the window moves: no frame drawn for
// `quietMs` (web content may draw late: give it longer). A window that keeps drawing (a busy
// indicator) is taken after `timeoutMs`.
QImage saveScreenshotAtRest(
    QQuickWindow &window, const QString &file, int quietMs = 200, int timeoutMs = 2000);

// Deletes the objects whose deletion is still pending, and those their deletion leaves pending,
// while the application object stands: views released by a test would otherwise go with it and
// reach for fonts it has already let go of.
void deletePendingObjects();

} // namespace halvo::test

// The main of a window test whose views are released as it runs (pages left, lists replaced):
// what is left to delete goes before the application object does. `prepare` runs before the
// application object is made.
#define HALVO_VIEW_TEST_MAIN_PREPARED(TestObject, prepare)                                                   \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        prepare;                                                                                             \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        int result = 0;                                                                                      \
        {                                                                                                    \
            TestObject tc;                                                                                   \
            QTEST_SET_MAIN_SOURCE_PATH                                                                       \
            result = QTest::qExec(&tc, argc, argv);                                                          \
        }                                                                                                    \
        halvo::test::deletePendingObjects();                                                                 \
        return result;                                                                                       \
    }
#define HALVO_VIEW_TEST_MAIN(TestObject) HALVO_VIEW_TEST_MAIN_PREPARED(TestObject, (void)0)

// The main of a test that shows web content. The web engine needs the application's attributes
// (shared OpenGL contexts) set before the application object exists, as the host program sets
// them; QTEST_MAIN sets them only in initTestCase, too late for it.
#define HALVO_WEB_VIEW_TEST_MAIN(TestObject)                                                                 \
    HALVO_VIEW_TEST_MAIN_PREPARED(TestObject, halvo::test::prepareViewTest())
