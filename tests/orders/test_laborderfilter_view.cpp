// The order filter panel in the real window: opened for a page inside the shell through
// FilterAdaptive, a side panel at 1000 wide and a bottom sheet at 500; choices and "Apply" hand
// back the ten values, "Cancel", the header's close and the barrier hand back nothing.

#include "orders/list/laborderfilterstate.h"
#include "shell/feedback/filteradaptive.h"

#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// Runs the filter panel in one shared window for two widths and four ways of leaving it. Each row
// navigates anew, awaits FilterAdaptive::show in a coroutine, presses choices on both tabs while
// that coroutine is suspended, closes the panel and then looks at what the coroutine received. The
// result is read only after `done` is set, and cleanup waits until the presenter has nothing open,
// so one row's panel can't reach into the next.
class LabOrderFilterViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start({}, test::WindowDriver::SignIn::StoredSession));
    }

    void cleanup()
    {
        QTRY_VERIFY(!WidgetPresenterState::forWindow(&m_window.view())->open());
        m_window.closePopups();
    }

    void panel_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("way");
        // Two widths times four ways give eight rows, from "1000 apply" to "500 barrier".
        for (int width : {1000, 500})
            for (const char *way : {"apply", "cancel", "close", "barrier"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(width).arg(way))) << width << way;
    }
    void panel()
    {
        QFETCH(int, width);
        QFETCH(QString, way);
        // Capturing starts before the navigation, so warnings from the page, the panel and its
        // closing all reach the check at the end.
        test::MessageCapture capture;
        QVERIFY(m_window.useLook({QString::number(width), QSize(width, 760)}));
        QVERIFY(m_window.goAnew(QStringLiteral("/pharmacies")));
        QQuickItem *page = m_window.item(QStringLiteral("PharmaciesScreen"));
        QVERIFY(page);

        LabOrderFilterValues initial;
        initial.statuses = QStringList{QStringLiteral("PROVIDER_CONFIRMED")};
        initial.appointment = QStringLiteral("TODAY");
        initial.sortField = QStringLiteral("dateCreated");
        initial.sortOrder = QStringLiteral("desc");
        // An empty `answer` alone could mean "still open" or "closed without a choice"; this flag
        // tells them apart.
        bool done = false;
        std::optional<QVariant> answer;
        // A lambda coroutine reads its captures from the closure object, so the closure is kept in
        // a named local and not called as a temporary.
        auto run = [&]() -> QCoro::Task<> {
            auto showing = FilterAdaptive::show(page,
                PresentedContent::ofView(
                    QStringLiteral("LabOrderFilter"), {{"initial", QVariant::fromValue(initial)}}));
            answer = co_await std::move(showing);
            done = true;
        };
        run();
        QVERIFY(m_window.popup(width > 600 ? "filterSidePanel" : "filterSheet"));
        // Slid in (or up), and still.
        QQuickItem *panel = m_window.ready("LabOrderFilter");
        QVERIFY(panel);
        // The right and bottom edges must lie inside the window, with half a pixel for rounding; a
        // panel still sliding in would stick out.
        QVERIFY(panel->mapToScene(QPointF(panel->width(), panel->height())).x() <= width + 0.5
            && panel->mapToScene(QPointF(0, panel->height())).y() <= 760.5);
        // The server's lists came; the working choices show on them.
        QQuickItem *chosen = m_window.item(QStringLiteral("statusTiles:PROVIDER_CONFIRMED"), panel);
        QVERIFY(chosen);
        QCOMPARE(chosen->property("choice").value<FilterChoice>().selected, true);

        QVERIFY(m_window.press("archiveChips:true"));
        // Added to the status that was already chosen, so two statuses are expected back.
        QVERIFY(m_window.press("statusTiles:SAMPLE_RECEIVED_AT_LAB"));
        QVERIFY(m_window.press("departmentTiles:RADIOLOGY"));
        QVERIFY(m_window.press("paymentChips:POD"));
        QVERIFY(m_window.item("orderFilterSummary", panel));
        // The sort controls are pressed only after the change to this tab.
        QVERIFY(m_window.click("orderFilterTab1"));
        QVERIFY(m_window.press("orderSortField:total"));
        QVERIFY(m_window.press("orderSortOrder:asc"));
        QVERIFY(m_window.item("orderSortLine", panel));
        QTRY_COMPARE(m_window.text("orderSortLine", panel), QStringLiteral("Sorting by Amount (ASC)"));

        if (way == u"apply") {
            QVERIFY(m_window.press("orderFilterApply"));
        } else if (way == u"cancel") {
            QVERIFY(m_window.press("orderFilterCancel"));
        } else if (way == u"close") {
            QVERIFY(m_window.press("headerClose"));
        } else {
            // The click has to miss the panel: the left edge at half height beside the side panel,
            // the top left corner above the sheet.
            QTest::mouseClick(&m_window.view(), Qt::LeftButton, {}, QPoint(5, width > 600 ? 300 : 5));
        }
        QTRY_VERIFY(done);
        if (way != u"apply") {
            QVERIFY(!answer);
        } else {
            QVERIFY(answer && answer->canConvert<LabOrderFilterValues>());
            const LabOrderFilterValues values = answer->value<LabOrderFilterValues>();
            // Starting from `initial` also checks the untouched fields: the appointment TODAY must
            // come back as it went in.
            LabOrderFilterValues expected = initial;
            expected.archived = true;
            // The order counts: the new status follows the initial one.
            expected.statuses
                = QStringList{QStringLiteral("PROVIDER_CONFIRMED"), QStringLiteral("SAMPLE_RECEIVED_AT_LAB")};
            expected.department = QStringLiteral("RADIOLOGY");
            expected.paymentOption = QStringLiteral("POD");
            expected.sortField = QStringLiteral("total");
            expected.sortOrder = QStringLiteral("asc");
            QCOMPARE(values, expected);
        }
        const QStringList warnings = test::unexpectedWarnings(capture);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

private:
    test::WindowDriver m_window{QSize(1000, 760)};
};

QTEST_MAIN(LabOrderFilterViewTest)
#include "test_laborderfilter_view.moc"
