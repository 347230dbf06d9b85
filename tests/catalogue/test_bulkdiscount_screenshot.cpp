// Pictures of the demo lab's bulk discounts: the apply tab, the logs tab and a run's detail,
// wide, narrow and dark.

#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "messagecapture.h"
#include "splashhold.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class BulkDiscountScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::holdSplash();
        test::useDemoSession(m_session, m_demo);
    }

    void cleanup() { ThemeController::instance()->setChoice(int(ThemeState::light)); }

    void pictures_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("scene");
        for (const char *scene : {"apply", "logs", "detail"}) {
            const QString name = QString::fromLatin1(scene);
            QTest::newRow(qPrintable(name + " wide")) << QSize(1280, 800) << false << name;
            QTest::newRow(qPrintable(name + " narrow")) << QSize(420, 860) << false << name;
            QTest::newRow(qPrintable(name + " dark")) << QSize(1280, 800) << true << name;
        }
    }
    void pictures()
    {
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        QFETCH(QString, scene);
        ThemeController::instance()->setChoice(int(dark ? ThemeState::dark : ThemeState::light));
        test::MessageCapture capture;
        Router::instance()->go(QStringLiteral("/nowhere")); // a fresh shell for every picture
        test::ViewWindow view(size);
        QCOMPARE(view.loadRoot(), QString());
        const QString lab = QStringLiteral("/labs/lab_3f9a/bulk-discount");
        Router::instance()->go(scene == u"detail" ? lab + QStringLiteral("/logs/dlog_004") : lab);
        QVERIFY(view.showExposed());
        QQuickItem *root = view.rootObject();
        if (scene == u"detail") {
            QVERIFY(test::waitForItem(root, "logItemName", 10000));
        } else {
            QVERIFY(test::waitForItem(root, "BulkDiscountScreen", 10000));
            QTRY_VERIFY(test::visibleItems(root, "filterChip").size() >= 3);
            if (scene == u"logs") {
                test::clickItem(view, test::visibleItem(root, "logsTabButton"));
                QTRY_VERIFY_WITH_TIMEOUT(test::visibleItems(root, "discountLogCard").size() >= 2, 10000);
            } else {
                QVERIFY(test::typeInto(view,
                    test::visibleItem(test::visibleItem(root, "homeCollectionField"), "discountFieldInput"),
                    QStringLiteral("12.5")));
            }
        }
        QTest::mouseMove(&view, QPoint(size.width() - 2, size.height() - 2)); // nothing hovered
        const QString file = QStringLiteral("bulk_discount_%1_%2.png")
                                 .arg(scene,
                                     dark                     ? QStringLiteral("dark")
                                         : size.width() > 600 ? QStringLiteral("wide")
                                                              : QStringLiteral("narrow"));
        QVERIFY(!test::saveScreenshotAtRest(view, file).isNull());
        const QStringList own = capture.warnings().filter(
            QRegularExpression(QStringLiteral("/(BulkDiscount|Discount|"
                                              "ApplyDiscount|MappedTest)\\w*\\.qml")));
        QVERIFY2(own.isEmpty(), qPrintable(own.join('\n')));
    }

private:
    test::LoopbackSession m_session;
    test::DemoBackend m_demo;
};

QTEST_MAIN(BulkDiscountScreenshotTest)
#include "test_bulkdiscount_screenshot.moc"
