#include "shell/startup/appmodule.h"
#include "testpaths.h"

#include "messagecapture.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

using namespace halvo;

// Draws the theme gallery (both themes, the semantic colours, tokens and a row of icons of each
// family) on a real display and keeps the picture for people to look at.
class GalleryScreenshotTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        AppModule::prepareProcess();
    }

    void gallery()
    {
        test::MessageCapture capture;
        QQuickView view;
        AppModule::prepareEngine(*view.engine());
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(1280, 800);
        view.setSource(QUrl(QStringLiteral("qrc:/Halvo/ThemeGallery.qml")));
        QVERIFY2(view.status() == QQuickView::Ready,
            qPrintable(view.errors().isEmpty() ? QString() : view.errors().first().toString()));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTest::qWait(300);
        const QImage image = view.grabWindow();
        QVERIFY(!image.isNull());
        QDir().mkpath(halvo::test::screenshotDir());
        QVERIFY(image.save(halvo::test::screenshotDir() + QStringLiteral("/theme_gallery.png")));
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));

        // The two halves are drawn in the two scaffold backgrounds.
        QCOMPARE(image.pixelColor(4, image.height() - 4).rgba(), 0xFFF5F7FAu);
        QCOMPARE(image.pixelColor(image.width() - 4, image.height() - 4).rgba(), 0xFF121826u);
    }
};

QTEST_MAIN(GalleryScreenshotTest)
#include "test_gallery_screenshot.moc"
