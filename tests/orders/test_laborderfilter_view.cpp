// The order filter panel in the real window: opened for a page inside the shell through
// FilterAdaptive, a side panel at 1000 wide and a bottom sheet at 500; choices and "Apply" hand
// back the ten values, "Cancel", the header's close and the barrier hand back nothing.

#include "orders/laborderfilterstate.h"
#include "shell/feedback/filteradaptive.h"
#include "shell/feedback/widgetpresenterstate.h"
#include "shell/routing/router.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "messagecapture.h"
#include "splashhold.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class LabOrderFilterViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::holdSplash();
        test::useDemoSession(m_session, m_demo);
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
    }

    void cleanup() { QTRY_VERIFY(!WidgetPresenterState::forWindow(&m_view)->open()); }

    void panel_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("way");
        for (int width : {1000, 500})
            for (const char *way : {"apply", "cancel", "close", "barrier"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(width).arg(way))) << width << way;
    }
    void panel()
    {
        QFETCH(int, width);
        QFETCH(QString, way);
        test::MessageCapture capture;
        m_view.resize(width, 760);
        QTRY_COMPARE(m_view.rootObject()->width(), double(width));
        Router::instance()->go(QStringLiteral("/pharmacies"));
        QQuickItem *page = test::waitForItem(m_view.rootObject(), QStringLiteral("PharmaciesScreen"));
        QVERIFY(page);

        LabOrderFilterValues initial;
        initial.statuses = QStringList{QStringLiteral("PROVIDER_CONFIRMED")};
        initial.appointment = QStringLiteral("TODAY");
        initial.sortField = QStringLiteral("dateCreated");
        initial.sortOrder = QStringLiteral("desc");
        bool done = false;
        std::optional<QVariant> answer;
        auto run = [&]() -> QCoro::Task<> {
            auto showing = FilterAdaptive::show(page,
                PresentedContent::ofView(
                    QStringLiteral("LabOrderFilter"), {{"initial", QVariant::fromValue(initial)}}));
            answer = co_await std::move(showing);
            done = true;
        };
        run();
        const char *popup = width > 600 ? "filterSidePanel" : "filterSheet";
        QTRY_VERIFY(test::popupOpened(test::popupNamed(m_view.rootObject(), popup)));
        QQuickItem *panel = test::waitForItem(m_view.contentItem(), QStringLiteral("LabOrderFilter"));
        QVERIFY(panel);
        // Slid in (or up).
        QTRY_VERIFY(panel->mapToScene(QPointF(panel->width(), panel->height())).x() <= width + 0.5
            && panel->mapToScene(QPointF(0, panel->height())).y() <= 760.5);
        QTest::qWait(300);
        // The server's lists came; the working choices show on them.
        QQuickItem *chosen
            = test::waitForItem(panel, QStringLiteral("statusTiles:PROVIDER_CONFIRMED"), 10000);
        QVERIFY(chosen);
        QCOMPARE(chosen->property("choice").value<LabOrderFilterChoice>().chosen, true);

        press("archiveChips:true");
        press("statusTiles:SAMPLE_RECEIVED_AT_LAB");
        press("departmentTiles:RADIOLOGY");
        press("paymentChips:POD");
        QTRY_VERIFY(test::visibleItem(panel, "orderFilterSummary"));
        click("orderFilterTab1");
        press("orderSortField:total");
        press("orderSortOrder:asc");
        QTRY_VERIFY(test::visibleItem(panel, "orderSortLine"));
        QTRY_COMPARE(test::visibleItem(panel, "orderSortLine")->property("text").toString(),
            QStringLiteral("Sorting by Amount (ASC)"));

        if (way == u"apply") {
            press("orderFilterApply");
        } else if (way == u"cancel") {
            press("orderFilterCancel");
        } else if (way == u"close") {
            press("headerClose");
        } else {
            QTest::mouseClick(&m_view, Qt::LeftButton, {}, QPoint(5, width > 600 ? 300 : 5));
        }
        QTRY_VERIFY(done);
        if (way != u"apply") {
            QVERIFY(!answer);
        } else {
            QVERIFY(answer && answer->canConvert<LabOrderFilterValues>());
            const LabOrderFilterValues values = answer->value<LabOrderFilterValues>();
            LabOrderFilterValues expected = initial;
            expected.archived = true;
            expected.statuses
                = QStringList{QStringLiteral("PROVIDER_CONFIRMED"), QStringLiteral("SAMPLE_RECEIVED_AT_LAB")};
            expected.department = QStringLiteral("RADIOLOGY");
            expected.paymentOption = QStringLiteral("POD");
            expected.sortField = QStringLiteral("total");
            expected.sortOrder = QStringLiteral("asc");
            QCOMPARE(values, expected);
        }
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }

private:
    // The item's clicked signal (for items that may lie below the fold).
    void press(const QString &name)
    {
        QQuickItem *item = test::waitForItem(m_view.contentItem(), name);
        QVERIFY2(item, qPrintable(name));
        QVERIFY(QMetaObject::invokeMethod(item, "clicked"));
    }

    // A real click in the middle of the item.
    void click(const QString &name)
    {
        QQuickItem *item = test::waitForItem(m_view.contentItem(), name);
        QVERIFY2(item, qPrintable(name));
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&m_view, Qt::LeftButton, {}, centre.toPoint());
    }

    test::DemoBackend m_demo;
    test::LoopbackSession m_session;
    test::ViewWindow m_view{QSize(1000, 760)};
};

QTEST_MAIN(LabOrderFilterViewTest)
#include "test_laborderfilter_view.moc"
