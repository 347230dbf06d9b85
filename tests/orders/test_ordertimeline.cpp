// An order's timeline on a fixed clock and zone: the compact card's current step, the markers,
// time texts, colours and icons of the steps, and the full timeline presented as a panel (a
// sheet 85 % high on a phone), never for an empty timeline.

#include "orders/page/ordertimelinewidgetstate.h"
#include "shell/feedback/widgetpresenterstate.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/colorhelper.h"
#include "shell/theme/themecontroller.h"

#include "ordertestworld.h"
#include "splashhold.h"
#include "viewtest.h"

#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// 10:00 UTC is 15:30 in Kolkata.
const QDateTime kNow = QDateTime(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC);

// Returns the same instant at every call, in a zone five and a half hours ahead of UTC, so the
// expected texts do not depend on the machine's clock or zone. The lambda copies now, so the clock
// stays valid after the argument is gone.
OrderClock clockAt(const QDateTime &now = kNow)
{
    return OrderClock{[now] {
                          return now;
                      },
        QTimeZone("Asia/Kolkata")};
}

// Without a timestamp the key is left out altogether and not set to null, which is the case the
// "Upcoming" and borrowed times are about.
Json step(const std::string &status, std::optional<std::string> timestamp = std::nullopt)
{
    // A braced list of pairs that each begin with a string becomes a JSON object in this library,
    // not an array.
    Json s{{"title", "Step " + status}, {"status", status}};
    if (timestamp)
        s["timestamp"] = *timestamp;
    return s;
}

// Reads the steps through the entry type's own reader, for the static functions that take a list
// of entries instead of an order.
QList<OrderTimelineEntry> entries(const Json &steps)
{
    QList<OrderTimelineEntry> list;
    for (const Json &s : steps)
        list << OrderTimelineEntry::reader()(s);
    return list;
}

// Swaps only the timeline of a complete order fixture, so the rest of the order stays readable
// while a test shapes the steps.
OrderRecord orderWith(const Json &steps)
{
    Json order = test::orderFixture();
    order["timeline"] = steps;
    return OrderRecord(test::orderItem(order));
}

// Lets a data row write a timeline as words, such as "COMPLETED ACTIVE"; doubled blanks add no
// step.
QStringList statuses(const QString &text)
{
    return text.split(u' ', Qt::SkipEmptyParts);
}

// Titles are numbered by position and replace those step() made from the status. "COMPLETED
// COMPLETED ACTIVE" becomes Step 1, Step 2 and Step 3, so a test can tell two steps of the same
// status apart. None of them has a timestamp.
Json stepsOf(const QString &text)
{
    Json steps = Json::array();
    int n = 0;
    for (const QString &s : statuses(text)) {
        Json one = step(s.toStdString());
        one["title"] = "Step " + std::to_string(++n);
        steps.push_back(one);
    }
    return steps;
}

} // namespace

// Checks the timeline's state object mostly without any QML: a case builds steps as JSON, wraps
// them in an order with orderWith(), sets the fixed clock where times matter and reads the rows
// from steps() or current(). Where a rule is also a static function, the case calls that too, so
// the rule and its use in the rows are both covered. Only fullTimelinePanel() goes through the
// window, where it asks the presenter of m_view what was opened.
class OrderTimelineTest : public QObject {
    Q_OBJECT

    test::ViewWindow m_view;

    // Looked up through the window at each call, so it is the presenter that the widget's requests
    // from this window reach.
    WidgetPresenterState *presenter() { return WidgetPresenterState::forWindow(&m_view); }
    static const ThemeData &theme() { return ThemeController::instance()->current(); }

private slots:
    // The root item has to be loaded and exposed before the panel case, which hands it to the
    // state as its view.
    void initTestCase()
    {
        test::prepareViewTest();
        test::holdSplash();
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
    }

    // The first ACTIVE step, else the last COMPLETED one, else the first; drawn collapsed.
    void currentStep_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("marker");
        // The ACTIVE step wins over the two completed ones before it.
        QTest::newRow("active third") << "COMPLETED COMPLETED ACTIVE PENDING"
                                      << "Step 3"
                                      << "active";
        // With no ACTIVE step the last COMPLETED one is taken, Step 2 of four, and not the pending
        // step after it.
        QTest::newRow("no active") << "COMPLETED COMPLETED PENDING PENDING"
                                   << "Step 2"
                                   << "completed";
        QTest::newRow("all pending") << "PENDING PENDING"
                                     << "Step 1"
                                     << "other";
        // The search stops at the first ACTIVE step, even though a completed and a second active
        // one follow.
        QTest::newRow("first of two active") << "ACTIVE COMPLETED ACTIVE"
                                             << "Step 1"
                                             << "active";
        // A status outside the three known ones is no error: it falls back to the first step and
        // the "other" marker.
        QTest::newRow("other status") << "SKIPPED"
                                      << "Step 1"
                                      << "other";
    }
    void currentStep()
    {
        QFETCH(QString, steps);
        QFETCH(QString, title);
        QFETCH(QString, marker);
        OrderTimelineWidgetState state;
        state.setClock(clockAt());
        state.setOrder(orderWith(stepsOf(steps)));
        QVERIFY(!state.isEmpty());
        const OrderTimelineRow current = state.current();
        QCOMPARE(current.title, title);
        QCOMPARE(current.marker, marker);
        // Collapsed: no time text and no connector.
        QVERIFY(current.time.isEmpty());
        QVERIFY(!current.connector);
        // The state still holds the full list; showing one current step drops none of the others.
        QCOMPARE(state.steps().size(), statuses(steps).size());
    }

    // The order received is the order shown; only the last step has no connector.
    void fullTimelineKeepsTheServersOrder()
    {
        // The dates are out of order on purpose: 1 March, 27 February, 28 February. A sort by time
        // would move the rows and fail the comparison. 08:00 UTC is 13:30 in the zone, hence 1:30
        // PM in all three texts.
        const Json steps = Json::array({step("COMPLETED", "2025-03-01T08:00:00Z"),
            step("COMPLETED", "2025-02-27T08:00:00Z"), step("ACTIVE", "2025-02-28T08:00:00Z")});
        OrderTimelineWidgetState state;
        state.setClock(clockAt());
        state.setOrder(orderWith(steps));
        QStringList times;
        QList<bool> connectors;
        for (const OrderTimelineRow &r : state.steps()) {
            times << r.time;
            connectors << r.connector;
        }
        QCOMPARE(times, (QStringList{"Today 1:30 PM", "27 Feb, 1:30 PM", "Yesterday 1:30 PM"}));
        QCOMPARE(connectors, (QList<bool>{true, true, false}));
    }

    void timestampDisplay_data()
    {
        QTest::addColumn<Json>("steps");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("muted");
        // A time of its own is shown whatever the status: 09:00 UTC is 14:30 in the zone, and a
        // pending step with a time is not muted.
        QTest::newRow("own time") << Json::array({step("PENDING", "2025-03-01T09:00:00Z")}) << 0
                                  << "Today 2:30 PM" << false;
        // The step before it has a time, yet a pending step does not borrow it; only completed
        // steps do. The next row shows the same for an active one.
        QTest::newRow("pending without time")
            << Json::array({step("COMPLETED", "2025-03-01T09:00:00Z"), step("PENDING")}) << 1 << "Upcoming"
            << true;
        QTest::newRow("active without time")
            << Json::array({step("COMPLETED", "2025-03-01T09:00:00Z"), step("ACTIVE")}) << 1 << "Upcoming"
            << true;
        // From index 3 the search goes back over index 2, which has no time, and stops at index 1.
        // Had it taken the first time in the list, the text would be "27 Feb, 2:30 PM".
        QTest::newRow("completed borrows the nearest earlier")
            << Json::array({step("COMPLETED", "2025-02-27T09:00:00Z"),
                   step("COMPLETED", "2025-03-01T09:00:00Z"), step("COMPLETED"), step("COMPLETED")})
            << 3 << "Today 2:30 PM" << false;
        // Nothing comes before the first step, and the time of the active step after it does not
        // count, so the plain word is left.
        QTest::newRow("completed, none earlier")
            << Json::array({step("COMPLETED"), step("ACTIVE", "2025-03-01T09:00:00Z")}) << 0 << "Completed"
            << false;
        QTest::newRow("later times are not borrowed")
            << Json::array({step("PENDING"), step("COMPLETED"), step("COMPLETED", "2025-03-01T09:00:00Z")})
            << 1 << "Completed" << false;
    }
    // Checks the text twice, from the static function and from the row built by the state, so the
    // two cannot drift apart.
    void timestampDisplay()
    {
        QFETCH(Json, steps);
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(bool, muted);
        const QList<OrderTimelineEntry> list = entries(steps);
        // The whole list goes in along with the index, since a completed step may need the time of
        // an earlier one.
        QCOMPARE(OrderTimelineWidgetState::timestampDisplay(list[index], index, list, clockAt()), text);
        OrderTimelineWidgetState state;
        state.setClock(clockAt());
        state.setOrder(orderWith(steps));
        QCOMPARE(state.steps().at(index).time, text);
        QCOMPARE(state.steps().at(index).timeMuted, muted);
    }

    // By calendar date on the zone, not by the hours passed.
    void formatTime_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("text");
        // 00:15 on 1 Mar in Kolkata.
        const QDateTime pastMidnight(QDate(2025, 2, 28), QTime(18, 45), Qt::UTC);
        // 18:00 UTC is 23:30 on 28 February in the zone and now is 00:15 on 1 March. Only 45
        // minutes have passed, but the date has changed, so it is "Yesterday".
        QTest::newRow("23:30 yesterday, 45 min ago") << pastMidnight << "2025-02-28T18:00:00Z"
                                                     << "Yesterday 11:30 PM";
        // Ten minutes before now but after midnight, so still today; the hour 0 is written as 12
        // AM.
        QTest::newRow("00:05 today") << pastMidnight << "2025-02-28T18:35:00Z"
                                     << "Today 12:05 AM";
        QTest::newRow("today") << kNow << "2025-03-01T03:40:00Z"
                               << "Today 9:10 AM";
        // 22:30 in the zone is seven hours after now. A time still to come on the same date is
        // also "Today".
        QTest::newRow("today, later") << kNow << "2025-03-01T17:00:00Z"
                                      << "Today 10:30 PM";
        QTest::newRow("yesterday") << kNow << "2025-02-28T04:00:00Z"
                                   << "Yesterday 9:30 AM";
        // The first date past yesterday switches to day and month, without a year.
        QTest::newRow("two days ago") << kNow << "2025-02-27T04:00:00Z"
                                      << "27 Feb, 9:30 AM";
        // There is no special word for the next day; it gets the date form, with the day padded to
        // two digits.
        QTest::newRow("tomorrow") << kNow << "2025-03-02T04:00:00Z"
                                  << "02 Mar, 9:30 AM";
        // 20:00 UTC on 28 Feb is already 1 Mar in Kolkata.
        QTest::newRow("date in zone") << kNow << "2025-02-28T20:00:00Z"
                                      << "Today 1:30 AM";
    }
    // The parse result is dereferenced unchecked, so a new row must hold a time that
    // DateTime::parse() accepts.
    void formatTime()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, time);
        QFETCH(QString, text);
        QCOMPARE(OrderTimelineWidgetState::formatTime(*DateTime::parse(time), clockAt(now)), text);
    }

    // The entry's own colour over the status; success, the active colour or the hint text colour.
    void stepColor_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("expected"); // a token, "active" or a colour
        QTest::newRow("completed") << "COMPLETED"
                                   << ""
                                   << "SUCCESS";
        QTest::newRow("active") << "ACTIVE"
                                << ""
                                << "active";
        QTest::newRow("pending") << "PENDING"
                                 << ""
                                 << "TEXT_HINT";
        QTest::newRow("other") << "SKIPPED"
                               << ""
                               << "TEXT_HINT";
        // The step's own colour wins over its status. The same is tried on active and pending
        // steps, because each status has a different fallback to override.
        QTest::newRow("hex red on completed") << "COMPLETED"
                                              << "#FF0000"
                                              << "#ff0000";
        QTest::newRow("hex red on active") << "ACTIVE"
                                           << "#FF0000"
                                           << "#ff0000";
        QTest::newRow("hex red on pending") << "PENDING"
                                            << "#FF0000"
                                            << "#ff0000";
        // A colour may also be a theme token, and its case does not matter: "warning" must give
        // the same colour as "WARNING".
        QTest::newRow("token") << "PENDING"
                               << "warning"
                               << "WARNING";
    }
    void stepColor()
    {
        QFETCH(QString, status);
        QFETCH(QString, color);
        QFETCH(QString, expected);
        Json s = step(status.toStdString());
        // Set only when the row names a colour, so the other rows test an entry without the key.
        if (!color.isEmpty())
            s["color"] = color.toStdString();
        // Chosen by the test and handed in, so a match shows that the caller's active colour was
        // used and not one from the theme.
        const QColor active(0x12, 0x34, 0x56);
        // The expected value has three forms: the word "active" for the colour above, a "#" string
        // read by QColor, or a token resolved against the current theme.
        QColor want = expected == "active" ? active
            : expected.startsWith(u'#')    ? QColor(expected)
                                           : ColorHelper::parseColor(expected, theme());
        const OrderTimelineEntry entry = OrderTimelineEntry::reader()(s);
        QCOMPARE(OrderTimelineWidgetState::stepColor(entry, active, theme()), want);

        OrderTimelineWidgetState state;
        state.setActiveColor(active);
        // A second step is added because the last step has no connector; the one under test has to
        // come before it.
        state.setOrder(orderWith(Json::array({s, step("PENDING")})));
        const OrderTimelineRow r = state.steps().at(0);
        QCOMPARE(r.color, want);
        QVERIFY(r.connector);
        // The connector fades to 30 % of the step colour, except after a completed step.
        QCOMPARE(r.connectorEnd.rgb(), want.rgb());
        // rgb() leaves out the alpha, so the comparison above is about the hue alone and this one
        // about the fade. 30 % of a full alpha of 255 is 76.5, rounded to 77; after a completed
        // step the end keeps the step's own alpha.
        QCOMPARE(r.connectorEnd.alpha(), status == "COMPLETED" ? want.alpha() : 77);
    }

    // Only other steps show their own icon; "Lucide" when the entry names no family.
    void markersAndIcons()
    {
        // Without an icon name there is no icon, and naming a family alone does not change that.
        QVERIFY(!OrderTimelineWidgetState::createCustomIcon(std::nullopt, std::nullopt));
        QVERIFY(!OrderTimelineWidgetState::createCustomIcon(QString(), QStringLiteral("Lucide")));
        const auto lucide = OrderTimelineWidgetState::createCustomIcon(QStringLiteral("truck"), std::nullopt);
        QVERIFY(lucide);
        QCOMPARE((*lucide)->iconFamily, std::optional<QString>(QStringLiteral("Lucide")));
        QCOMPARE(
            OrderTimelineWidgetState::createCustomIcon(QStringLiteral("home"), QStringLiteral("Material"))
                .value()
                ->iconFamily,
            std::optional<QString>(QStringLiteral("Material")));

        // Completed and pending steps both get the truck, to show that the first ignores it in
        // favour of its marker.
        Json completed = step("COMPLETED", "2025-03-01T08:00:00Z");
        completed["icon"] = "truck";
        Json pending = step("PENDING");
        pending["icon"] = "truck";
        pending["subtitle"] = "Awaiting pickup";
        // Two braced pairs with string keys make an object here. The row takes its date line from
        // the "date" key.
        pending["metadata"] = {{"date", "2025-03-04"}, {"slot", "AM"}};
        Json plain = step("PENDING");
        plain["subtitle"] = "";
        OrderTimelineWidgetState state;
        state.setClock(clockAt());
        // The order fixes the row numbers used below: 0 active, 1 completed, 2 pending with icon
        // and details, 3 pending without.
        state.setOrder(
            orderWith(Json::array({step("ACTIVE", "2025-03-01T09:00:00Z"), completed, pending, plain})));
        const QList<OrderTimelineRow> rows = state.steps();
        QStringList markers;
        // Marker and icon are joined into one word per row, so a single comparison covers both:
        // "other+icon" for the pending truck, plain "completed" for the finished one.
        for (const OrderTimelineRow &r : rows)
            markers << r.marker + (r.hasIcon ? "+icon" : "");
        QCOMPARE(markers, (QStringList{"active", "completed", "other+icon", "other"}));
        // Compared with the helper's own lookup, so the test does not depend on the truck's code
        // point in the icon font.
        QCOMPARE(rows[2].icon.codePoint(),
            int(IconHelper::getIcon(QStringLiteral("truck"), QStringLiteral("Lucide")).codePoint));
        // Steps that are done or under way are emphasised; a pending one is not.
        QVERIFY(rows[0].emphasised && rows[1].emphasised && !rows[2].emphasised);
        QVERIFY(rows[2].upcoming);
        QCOMPARE(rows[2].subtitle, QStringLiteral("Awaiting pickup"));
        QCOMPARE(rows[2].date, QStringLiteral("2025-03-04"));
        QVERIFY(rows[3].subtitle.isEmpty() && rows[3].date.isEmpty() && rows[3].last);
    }

    // A step's icon family is read without regard to case.
    void iconFamilyCase_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("read");
        QTest::newRow("lucide") << "lucide"
                                << "Lucide";
        QTest::newRow("LUCIDE") << "LUCIDE"
                                << "Lucide";
        QTest::newRow("material") << "material"
                                  << "Material";
        QTest::newRow("Health") << "Health"
                                << "Health";
        // A family that is not known passes through as written, with no fallback to "Lucide".
        QTest::newRow("another") << "Feather"
                                 << "Feather";
    }
    // Tries the name on createCustomIcon() alone and then on a pending step read from JSON, the
    // kind of step that shows its own icon.
    void iconFamilyCase()
    {
        QFETCH(QString, family);
        QFETCH(QString, read);
        const auto icon = OrderTimelineWidgetState::createCustomIcon(QStringLiteral("truck"), family);
        QVERIFY(icon);
        QCOMPARE((*icon)->iconFamily, std::optional<QString>(read));
        Json pending = step("PENDING");
        pending["icon"] = "truck";
        pending["iconFamily"] = family.toStdString();
        OrderTimelineWidgetState state;
        state.setClock(clockAt());
        state.setOrder(orderWith(Json::array({pending})));
        // Built from the corrected family name, not from the one in the entry, so the row's icon
        // is equal only if the state corrected it as well.
        const AppIconData expected = IconHelper::getAppIconData(QStringLiteral("truck"), read);
        QVERIFY(state.steps().constFirst().icon == expected);
    }

    // A tap opens the steps in a panel, 85 % high as a phone's sheet; an empty timeline, nothing.
    void fullTimelinePanel_data()
    {
        // The kind is carried as an int, so the column needs no registered type for the enum.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("kind");
        QTest::newRow("wide") << 1000 << int(PresentationRequest::SidePanel);
        QTest::newRow("phone") << 500 << int(PresentationRequest::FilterSheet);
    }
    // The empty timeline comes first, while nothing is open; the filled one then proves that the
    // same call does open a panel at this width.
    void fullTimelinePanel()
    {
        QFETCH(int, width);
        QFETCH(int, kind);
        m_view.resize(width, 760);
        // Resizing the window reaches the root item later, and the kind of panel depends on the
        // width, so the new width is awaited before anything is opened.
        QTRY_COMPARE(m_view.rootObject()->width(), double(width));
        OrderTimelineWidgetState empty;
        empty.setView(m_view.rootObject());
        empty.setOrder(orderWith(Json::array()));
        QVERIFY(empty.isEmpty());
        empty.showFullTimeline();
        // Nothing can be polled for when nothing should happen, so the event loop gets a short
        // while in which a wrongly opened panel would show up.
        QTest::qWait(50);
        QVERIFY(!presenter()->open());

        OrderTimelineWidgetState state;
        state.setView(m_view.rootObject());
        state.setOrder(orderWith(stepsOf("COMPLETED ACTIVE PENDING")));
        state.showFullTimeline();
        QTRY_VERIFY(presenter()->open());
        // The newest request is the one just made. The pointer is used only until dismissTop()
        // below, after which the request may be gone.
        PresentationRequest *panel = presenter()->requests()->requests().last();
        QCOMPARE(panel->contentSource().fileName(), QStringLiteral("OrderFullTimeline.qml"));
        QCOMPARE(int(panel->kind()), kind);
        // The height factor is checked only for the sheet, as the side panel has no such rule
        // here.
        if (kind == int(PresentationRequest::FilterSheet))
            QCOMPARE(panel->heightFactor(), 0.85);
        QQuickItem *view = test::waitForItem(m_view.contentItem(), QStringLiteral("OrderFullTimeline"));
        QVERIFY(view);
        // Three rows show that the steps reached the panel's content, not just that a panel was
        // opened.
        QTRY_COMPARE(test::visibleItems(view, QStringLiteral("timelineStep")).size(), 3);
        // Closed and awaited, because the next data row begins by checking that the presenter has
        // nothing open.
        presenter()->dismissTop();
        QTRY_VERIFY(!presenter()->open());
    }
};

HALVO_VIEW_TEST_MAIN(OrderTimelineTest)
#include "test_ordertimeline.moc"
