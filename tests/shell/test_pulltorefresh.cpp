/*
 * Drives PullToRefreshState through its setters the way a drag would, then repeats the gesture
 * with mouse events on a QML list. The rows of release() feed in pull distances, the distance at
 * the release and a reloading flag, and the test counts refreshRequested signals. indicator() pins
 * the numbers derived from the pull. Dragging is turned on before the distances arrive, and
 * turning it off is what reports the release.
 */
#include "shell/common/pulltorefreshstate.h"

#include "messagecapture.h"
#include "testpaths.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

using namespace halvo;

// Pull-to-refresh: a release past the trigger distance reloads, a shorter pull or a pull during a
// reload does not; the real gesture on a list shorter than its view.
class PullToRefreshTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::prepareViewTest(); }

    void release_data()
    {
        QTest::addColumn<QList<double>>("pulls"); // the pull distances of one drag
        QTest::addColumn<double>("atRelease"); // the pull when the release is reported
        QTest::addColumn<bool>("refreshing");
        QTest::addColumn<int>("reloads");
        QTest::newRow("past the trigger") << QList<double>{20, 60, 100} << 100.0 << false << 1;
        QTest::newRow("exactly the trigger") << QList<double>{40, 80} << 80.0 << false << 1;
        // The last pull of the drag is 90, so the state is armed; the distance then drops to 0
        // while dragging is still on, and one reload is expected all the same.
        QTest::newRow("sprung back before the release") << QList<double>{50, 120, 90} << 0.0 << false << 1;
        QTest::newRow("too short") << QList<double>{20, 79} << 79.0 << false << 0;
        QTest::newRow("pulled back up") << QList<double>{0, 0} << 0.0 << false << 0;
        QTest::newRow("while reloading") << QList<double>{50, 120} << 120.0 << true << 0;
    }

    void release()
    {
        QFETCH(QList<double>, pulls);
        QFETCH(double, atRelease);
        QFETCH(bool, refreshing);
        QFETCH(int, reloads);
        PullToRefreshState state;
        QSignalSpy requested(&state, &PullToRefreshState::refreshRequested);
        state.setRefreshing(refreshing);
        state.setDragging(true);
        for (const double pull : pulls)
            state.setPullDistance(pull);
        // The expected value takes the last distance, not the largest, and 80 itself counts: 79
        // stays unarmed, 80 arms. A running reload keeps it unarmed even at 120.
        QCOMPARE(state.armed(), !refreshing && pulls.constLast() >= 80);
        state.setPullDistance(atRelease);
        state.setDragging(false);
        QCOMPARE(requested.size(), reloads);
        QVERIFY(!state.armed());
        // A later drag starts afresh.
        state.setPullDistance(0);
        // This drag never pulls, so a count that grew here would mean the first drag had left
        // something behind.
        state.setDragging(true);
        state.setDragging(false);
        QCOMPARE(requested.size(), reloads);
    }

    void indicator()
    {
        PullToRefreshState state;
        QVERIFY(!state.indicatorShown());
        state.setDragging(true);
        state.setPullDistance(40);
        QVERIFY(state.indicatorShown());
        QCOMPARE(state.progress(), 0.5);
        // The indicator starts at -36 and moves by three quarters of the pull: 40 * 0.75 = 30,
        // which gives -6.
        QCOMPARE(state.indicatorY(), -36 + 30.0);
        state.setPullDistance(400);
        // A pull of 400 is capped in both values: progress stops at 1, and the position counts
        // only 120 of it, so -36 + 90 = 54.
        QCOMPARE(state.progress(), 1.0);
        QCOMPARE(state.indicatorY(), -36 + 120 * 0.75);
        state.setDragging(false);
        // With no drag and no pull left, the refreshing flag alone has to keep the indicator
        // shown, at the fixed position 16.
        state.setPullDistance(0);
        state.setRefreshing(true);
        QVERIFY(state.indicatorShown());
        QCOMPARE(state.indicatorY(), 16.0);
        state.setRefreshing(false);
        QVERIFY(!state.indicatorShown());
    }

    // A mouse pull on a list of two rows in a 600 high view: a long one reloads, a short one not.
    void gestureOnAShortList()
    {
        test::MessageCapture capture;
        test::ViewWindow view(QSize(400, 600));
        QCOMPARE(view.load(
                     QUrl::fromLocalFile(test::fixturesDir() + QStringLiteral("/shell/pull_to_refresh.qml"))),
            QString());
        QVERIFY(view.showExposed());
        QQuickItem *root = view.rootObject();
        QQuickItem *list = test::findItem(root, QStringLiteral("list"));
        QVERIFY(list);
        QVERIFY(list->property("contentHeight").toDouble() < list->height());

        const auto drag = [&](int distance) {
            QPoint at(200, 100);
            QTest::mousePress(&view, Qt::LeftButton, {}, at);
            for (int step = 0; step < 20; ++step) {
                // Integer division: 300 gives 15 pixels a step and 60 gives 3; a distance that is
                // not a multiple of 20 would fall short.
                at.ry() += distance / 20;
                QTest::mouseMove(&view, at, 16);
            }
            QTest::mouseRelease(&view, Qt::LeftButton, {}, at, 16);
        };
        drag(300);
        QTRY_COMPARE(root->property("reloads").toInt(), 1);
        // The second drag must not start while the list is still springing back from the first.
        QTRY_VERIFY(!list->property("moving").toBool());
        drag(60);
        QTRY_VERIFY(!list->property("moving").toBool());
        QCOMPARE(root->property("reloads").toInt(), 1);
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }
};

QTEST_MAIN(PullToRefreshTest)
#include "test_pulltorefresh.moc"
