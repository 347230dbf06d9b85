// Pictures of the demo lab's bulk discounts: the apply tab, the logs tab and a run's detail,
// wide, narrow and dark.

#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// Opens each scene in the requested look, waits until its content has loaded, saves a picture
// named after scene and look, and fails if the feature's own QML files logged warnings meanwhile.
// The look is applied before the page is opened anew, so the page is built under it.
class BulkDiscountScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start({}, test::WindowDriver::SignIn::StoredSession));
    }

    void cleanup() { m_window.closePopups(); }

    void pictures_data()
    {
        test::addLookRows({"apply", "logs", "detail"},
            {{QStringLiteral("wide"), QSize(1280, 800)}, {QStringLiteral("narrow"), QSize(420, 860)},
                {QStringLiteral("dark"), QSize(1280, 800), true}});
    }
    void pictures()
    {
        QFETCH(QString, scene);
        QFETCH(test::Look, look);
        QVERIFY(m_window.useLook(look));
        // Starts after the look change, so only warnings from opening and filling this page are
        // judged.
        test::MessageCapture capture;
        const QString lab = QStringLiteral("/labs/lab_3f9a/bulk-discount");
        QVERIFY(m_window.goAnew(scene == u"detail" ? lab + QStringLiteral("/logs/dlog_004") : lab));
        if (scene == u"detail") {
            QVERIFY(m_window.item("logItemName"));
        } else {
            QVERIFY(m_window.item("BulkDiscountScreen"));
            // The chips depend on loaded options; a picture taken before them would show a
            // half-filled tab.
            QTRY_VERIFY(test::visibleItems(m_window.root(), "filterChip").size() >= 3);
            if (scene == u"logs") {
                QVERIFY(m_window.click("logsTabButton"));
                QTRY_VERIFY_WITH_TIMEOUT(
                    test::visibleItems(m_window.root(), "discountLogCard").size() >= 2, 10000);
            } else {
                QVERIFY(m_window.type(
                    "discountFieldInput", QStringLiteral("12.5"), m_window.item("homeCollectionField")));
            }
        }
        // Keeps a hover highlight left by the last click out of the picture.
        m_window.hoverNothing();
        QVERIFY(m_window.shoot("bulk_discount_" + scene + "_" + look.name + ".png"));
        // Matches QML file names by prefix, so warnings that name only other components do not
        // fail the case.
        const QStringList own = capture.warnings().filter(
            QRegularExpression(QStringLiteral("/(BulkDiscount|Discount|"
                                              "ApplyDiscount|MappedTest)\\w*\\.qml")));
        QVERIFY2(own.isEmpty(), qPrintable(own.join('\n')));
    }

private:
    test::WindowDriver m_window;
};

QTEST_MAIN(BulkDiscountScreenshotTest)
#include "test_bulkdiscount_screenshot.moc"
