#include "messagecapture.h"
#include "viewtest.h"

#include <QtTest>

using namespace halvo;

// Draws the theme gallery (both themes, the semantic colours, tokens and a row of icons of each
// family) on a real display and keeps the picture for people to look at.
class GalleryScreenshotTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::prepareViewTest(); }

    void gallery()
    {
        test::MessageCapture capture;
        test::ViewWindow view(QSize(1280, 800));
        QCOMPARE(view.load(QUrl(QStringLiteral("qrc:/Halvo/ThemeGallery.qml"))), QString());
        QVERIFY(view.showExposed());
        const QImage image = test::saveScreenshot(view, QStringLiteral("theme_gallery.png"));
        QVERIFY(!image.isNull());
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));

        // The two halves are drawn in the two scaffold backgrounds.
        QCOMPARE(image.pixelColor(4, image.height() - 4).rgba(), 0xFFF5F7FAu);
        QCOMPARE(image.pixelColor(image.width() - 4, image.height() - 4).rgba(), 0xFF121826u);
    }
};

QTEST_MAIN(GalleryScreenshotTest)
#include "test_gallery_screenshot.moc"
