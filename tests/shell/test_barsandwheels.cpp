// The rules of the narrow-window kit: which controls of a bar stand in the bar and which go to its
// "More" menu, how far a vertical wheel scrolls a row of chips and when it hands the turn on, and
// how a wheel's turns add up to steps of a wheel of choices.
#include "shell/common/baroverflow.h"
#include "shell/common/wheelinput.h"

#include <QtTest>

using namespace halvo;

namespace {

using Slots = QList<BarOverflow::Slot>;
using Shown = QList<bool>;

} // namespace

class BarsAndWheelsTest : public QObject {
    Q_OBJECT

private slots:
    // Controls of widths 100, 40 and 60 with 8 between them, a More button of 48.
    void barFit_data()
    {
        QTest::addColumn<Slots>("controls");
        QTest::addColumn<double>("room");
        QTest::addColumn<Shown>("inBar");
        const Slots three{{100, false}, {40, false}, {60, false}};
        QTest::newRow("all fit") << three << 216.0 << Shown{true, true, true};
        QTest::newRow("all fit to the pixel's fraction") << three << 215.6 << Shown{true, true, true};
        // 216 do not fit in 215: the More button takes 56 of it, then the first two fit.
        QTest::newRow("one short") << three << 215.0 << Shown{true, true, false};
        // The second fits beside the More button only after a wider one that does not: the rest
        // go with the first that does not fit.
        QTest::newRow("in order only") << three << 150.0 << Shown{false, false, false};
        QTest::newRow("the first alone") << three << 160.0 << Shown{true, false, false};
        QTest::newRow("no room") << three << 0.0 << Shown{false, false, false};
        // A control the screen puts in the menu leaves its room to the others, with the More button.
        const Slots bulk{{120, true}, {40, false}};
        QTest::newRow("put in the menu") << bulk << 400.0 << Shown{false, true};
        QTest::newRow("put in the menu, the rest short") << bulk << 90.0 << Shown{false, false};
        QTest::newRow("none") << Slots{} << 100.0 << Shown{};
    }
    void barFit()
    {
        QFETCH(Slots, controls);
        QFETCH(double, room);
        QFETCH(Shown, inBar);
        QCOMPARE(BarOverflow::fit(controls, room, 8, 48), inBar);
    }

    // A row from 0 to 300 at 100; a notch is 120 of the wheel's delta.
    void sidewaysWheel_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QPoint>("turn");
        QTest::addColumn<double>("to");
        QTest::newRow("down a notch moves on") << 100.0 << QPoint(0, -120) << 100 + SidewaysWheel::notch;
        QTest::newRow("up a notch moves back") << 100.0 << QPoint(0, 120) << 100 - SidewaysWheel::notch;
        QTest::newRow("half a notch, half the way")
            << 100.0 << QPoint(0, -60) << 100 + SidewaysWheel::notch / 2;
        QTest::newRow("stops at the end") << 280.0 << QPoint(0, -240) << 300.0;
        QTest::newRow("at the end it hands on") << 300.0 << QPoint(0, -120) << 300.0;
        QTest::newRow("at the start it hands on") << 0.0 << QPoint(0, 120) << 0.0;
        QTest::newRow("a sideways turn is the row's own") << 100.0 << QPoint(-120, 30) << 100.0;
    }
    void sidewaysWheel()
    {
        QFETCH(double, x);
        QFETCH(QPoint, turn);
        QFETCH(double, to);
        QCOMPARE(SidewaysWheel::scrolledTo(x, 0, 300, turn), to);
    }
    void rowThatFitsHandsOn() { QCOMPARE(SidewaysWheel::scrolledTo(0, 0, 0, QPoint(0, -120)), 0.0); }

    // Turns one after another and the steps each makes.
    void wheelSteps_data()
    {
        QTest::addColumn<QList<int>>("turns");
        QTest::addColumn<QList<int>>("steps");
        QTest::newRow("notches down") << QList<int>{-120, -240} << QList<int>{1, 2};
        QTest::newRow("a notch up") << QList<int>{120} << QList<int>{-1};
        QTest::newRow("a fine wheel adds up") << QList<int>{-40, -40, -40, -40} << QList<int>{0, 0, 1, 0};
        QTest::newRow("back before a notch") << QList<int>{-80, 80, 120} << QList<int>{0, 0, -1};
    }
    void wheelSteps()
    {
        QFETCH(QList<int>, turns);
        QFETCH(QList<int>, steps);
        int left = 0;
        QList<int> made;
        for (int turn : turns)
            made << WheelSteps::takeSteps(left, turn);
        QCOMPARE(made, steps);
    }
};

QTEST_MAIN(BarsAndWheelsTest)
#include "test_barsandwheels.moc"
