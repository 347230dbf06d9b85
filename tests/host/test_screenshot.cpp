#include "engineviewcontroller.h"
#include "mainwindow.h"
#include "testpaths.h"

#include <QApplication>
#include <QDir>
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
        QTest::qWait(300);
        const QImage image = window.viewController()->quickView()->grabWindow();
        QVERIFY(!image.isNull());
        QDir().mkpath(halvo::test::screenshotDir());
        QVERIFY(image.save(halvo::test::screenshotDir() + QStringLiteral("/main_window.png")));
    }
};

QTEST_MAIN(ScreenshotTest)
#include "test_screenshot.moc"
