// Pictures of the Cart Value Fees and Distance Fees panels against the demo world: wide and
// narrow, light and dark, each with a changed card and an error snack bar showing.

#include "settings/fees/slabfeesettingsstate.h"
#include "settings/labsettingsscreenstate.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class FeeSettingsScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::useDemoSession(m_session, m_demo);
    }

    void pictures_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("theme");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("file");
        const QList<std::pair<const char *, const char *>> panels{
            {"Cart Value Fees", "cart_value_fees"}, {"Distance Fees", "distance_fees"}};
        for (const auto &[card, file] : panels) {
            const QString panel = QString::fromLatin1(card) == u"Cart Value Fees"
                ? QStringLiteral("LabCartValueFeeSettings")
                : QStringLiteral("LabDistanceFeeSettings");
            const QString base = QStringLiteral("settings_") + QString::fromLatin1(file);
            QTest::newRow(qPrintable(base + " wide"))
                << QSize(1280, 900) << 0 << card << panel << base + "_light.png";
            QTest::newRow(qPrintable(base + " narrow"))
                << QSize(480, 800) << 0 << card << panel << base + "_narrow_light.png";
            QTest::newRow(qPrintable(base + " dark"))
                << QSize(1280, 900) << 1 << card << panel << base + "_dark.png";
        }
    }

    void pictures()
    {
        QFETCH(QSize, size);
        QFETCH(int, theme);
        QFETCH(QString, card);
        QFETCH(QString, panel);
        QFETCH(QString, file);
        ThemeController::instance()->setChoice(theme);
        Router::instance()->go(QStringLiteral("/nowhere")); // a fresh shell for every picture
        test::ViewWindow view(size);
        QCOMPARE(view.loadRoot(), QString());
        Router::instance()->go(QStringLiteral("/labs/%1/settings").arg(test::DemoBackend::account().labId));
        QVERIFY(view.showExposed());
        QQuickItem *root = view.contentItem();
        QVERIFY(test::waitForItem(root, "LabSettingsScreen", 10000));
        QTRY_COMPARE(test::visibleItems(root, "settingsCardTitle").size(), 10);
        QQuickItem *item = test::waitForItem(root, "settingsCard:" + card);
        QVERIFY(item);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&view, Qt::LeftButton, {}, centre.toPoint());
        QQuickItem *body = test::waitForItem(root, panel, 10000);
        QVERIFY(body);
        auto *fees = body->findChild<SlabFeeSettingsState *>();
        QVERIFY(fees);
        QTRY_COMPARE_WITH_TIMEOUT(fees->area(), SlabFeeSettingsState::Area::Cards, 10000);
        // A changed card, and a refused edit's snack bar.
        fees->toggleActive(1);
        fees->editNumber(0, SlabField::To, QString());
        QVERIFY(test::waitForItem(root, "toastMessage"));
        QVERIFY(!test::saveScreenshotAtRest(view, file).isNull());
    }

private:
    test::DemoBackend m_demo;
    test::LoopbackSession m_session;
};

QTEST_MAIN(FeeSettingsScreenshotTest)
#include "test_feesettings_screenshot.moc"
