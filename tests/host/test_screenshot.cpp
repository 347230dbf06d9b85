#include "engineviewcontroller.h"
#include "mainwindow.h"
#include "viewtest.h"

#include <QApplication>
#include <QQuickView>
#include <QtTest>

using namespace halvo;

// Draws the main window on a real display and keeps a picture of it for people to look at.
class ScreenshotTest : public QObject {
    Q_OBJECT
private slots:
    void mainWindow()
    {
        QStandardPaths::setTestModeEnabled(true);
        MainWindow window(QRect(0, 0, 1280, 800));
        window.awakeFromNib();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!test::saveScreenshotAtRest(
            *window.viewController()->quickView(), QStringLiteral("main_window.png"))
                     .isNull());
    }
};

QTEST_MAIN(ScreenshotTest)
#include "test_screenshot.moc"
