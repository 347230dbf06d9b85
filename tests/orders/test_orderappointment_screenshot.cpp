// Pictures of the appointment card and of the slot picker against the demo world: the card wide
// and narrow, the picker as a dialog (wide) and as a bottom sheet (narrow), light and dark.

#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "viewtest.h"

#include <QPointer>
#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class OrderAppointmentScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        m_session.useBaseUrl(m_demo.baseUrl());
        test::signInThroughLoginPage();
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
    }

    void pictures_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("theme");
        QTest::addColumn<QString>("name");
        for (int theme : {0, 1}) {
            const QString shade = theme ? QStringLiteral("dark") : QStringLiteral("light");
            QTest::newRow(qPrintable("wide " + shade)) << QSize(1280, 800) << theme << "wide_" + shade;
            QTest::newRow(qPrintable("narrow " + shade)) << QSize(420, 800) << theme << "narrow_" + shade;
        }
    }
    void pictures()
    {
        QFETCH(QSize, size);
        QFETCH(int, theme);
        QFETCH(QString, name);
        ThemeController::instance()->setChoice(theme);
        m_view.resize(size);

        // The card with its badges.
        openOrder(QStringLiteral("LO-240301-0042"));
        QQuickItem *card = test::waitForItem(root(), "OrderAppointmentCard");
        QVERIFY(card);
        scrollTo(card);
        QVERIFY(!test::saveScreenshotAtRest(m_view, "appointment_card_" + name + ".png").isNull());

        // The picker of an order that may be rescheduled.
        openOrder(QStringLiteral("LO-240301-0007"));
        QQuickItem *chip = test::waitForItem(root(), "appointmentReschedule");
        QVERIFY(chip);
        scrollTo(chip);
        QTRY_VERIFY(chip->isVisible() && chip->width() > 0);
        test::clickItem(m_view, chip);
        const char *popup = size.width() > 600 ? "formDialog" : "formSheet";
        QPointer<QObject> sheet;
        QTRY_VERIFY(test::popupOpened(sheet = test::popupNamed(root(), popup)));
        QQuickItem *list = nullptr;
        QTRY_VERIFY(
            (list = test::findItem(test::popupItem(sheet), QStringLiteral("slotList"))) && list->isVisible());
        QVERIFY(!test::saveScreenshotAtRest(m_view, "appointment_picker_" + name + ".png").isNull());
        QVERIFY(
            QMetaObject::invokeMethod(test::findItem(test::popupItem(sheet), "slotPickerClose"), "clicked"));
        QTRY_VERIFY(!sheet || !test::popupOpened(sheet));
    }

private:
    QQuickItem *root() { return m_view.contentItem(); }

    void openOrder(const QString &id)
    {
        Router::instance()->go(QStringLiteral("/labs"));
        Router::instance()->go(QStringLiteral("/labs/lab_3f9a/orders/") + id);
        QVERIFY(test::waitForItem(root(), "orderContent", 10000));
    }

    // Scrolls the page so that the item shows near the top.
    static void scrollTo(QQuickItem *item)
    {
        QQuickItem *flickable = item->parentItem();
        while (flickable && !flickable->inherits("QQuickFlickable"))
            flickable = flickable->parentItem();
        if (!flickable)
            return;
        QQuickItem *content = flickable->property("contentItem").value<QQuickItem *>();
        const qreal y = item->mapToItem(content, QPointF(0, 0)).y() - 16;
        const qreal most
            = qMax<qreal>(0, flickable->property("contentHeight").toReal() - flickable->height());
        flickable->setProperty("contentY", qBound<qreal>(0, y, most));
    }

    test::DemoBackend m_demo;
    test::LoopbackSession m_session{
        test::LoopbackOptions{.environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws"}};
    test::ViewWindow m_view{QSize(1280, 800)};
};

HALVO_VIEW_TEST_MAIN(OrderAppointmentScreenshotTest)
#include "test_orderappointment_screenshot.moc"
