// The service-level sheet's content on a fixed clock and zone: the banner by condition, the
// running timers' colours, progress and severity, the history rows, the last check, the four
// text functions, and the failures of its one request (also across a theme change).

#include "backend/themestate.h"
#include "orders/sheets/slastatusbottomsheetstate.h"
#include "shell/theme/fixedcolors.h"
#include "shell/theme/themecontroller.h"

#include "ordertestworld.h"

#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// The "sla" service lists no named endpoints, because the sheet's request goes to the service path
// followed by the order's id. The empty object is spelled out so that the entry stays an object.
Json endpoints()
{
    return {{"endpoints",
        {{"labOrder", {{"serviceEndpoint", "/order/v1/lab-order"}, {"endpoints", {{"getOrder", "/get"}}}}},
            {"sla", {{"serviceEndpoint", "/order/v1/sla"}, {"endpoints", Json::object()}}}}}};
}

// The path the sheet is expected to ask for. The id in it has to match the order that
// test::orderItem() provides, or the programmed answers would never be used.
const QString kSla = QStringLiteral("/order/v1/sla/LO-240301-0042");

// 10:00 UTC is 15:30 in Kolkata.
const QDateTime kNow = QDateTime(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC);

// Returns the same instant on every call, together with the zone for displayed times. Texts such
// as "5m ago" or "Tomorrow 9:30 PM" would otherwise depend on when and where the test runs.
OrderClock fixedClock()
{
    return OrderClock{[] {
                          return kNow;
                      },
        QTimeZone("Asia/Kolkata")};
}

// Positive values lie in the future and negative ones in the past, always measured from kNow, so
// the offsets in the tables match fixedClock().
DateTime at(qint64 secondsFromNow)
{
    return DateTime::fromQDateTime(kNow.addSecs(secondsFromNow));
}

// Wraps data as a successful answer. With null as data it gives the "no record" case in
// failures().
Json ok(const Json &data)
{
    return {{"success", true}, {"message", "Done"}, {"data", data}};
}

// A timer as the server sends it. The fixed fields give the texts that activeCard() expects in
// every row: 125 minutes reads "2h 5m", and 16:00 UTC on 2 March is 30 hours ahead, or 9:30 PM in
// Kolkata.
Json instance(std::optional<int> progress, std::optional<std::string> severity)
{
    Json i{{"slaName", "Collection"}, {"fromStage", "PROVIDER_CONFIRMED"}, {"toStage", "SAMPLE_RECEIVED"},
        {"remainingTimeMinutes", 125}, {"expectedCompletionTime", "2025-03-02T16:00:00Z"}};
    // A missing value leaves its key out altogether instead of writing null, so the rows can test
    // the defaults for absent fields.
    if (progress)
        i["progressPercentage"] = *progress;
    if (severity)
        i["breachSeverity"] = *severity;
    return i;
}

} // namespace

// The text functions are static and are tested directly with the fixed clock. The banner, cards
// and history need a loaded sheet, which opened() provides; failures() drives its own sheet
// because it needs answers that aren't successful.
class SlaStatusSheetTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session{endpoints()};

    test::FakeBackend &server() { return m_session.server(); }

    // Counts what arrived at the server. failures() uses the sheet's own requestsMade() instead,
    // as a closed server records nothing.
    qsizetype slaRequests()
    {
        qsizetype n = 0;
        for (const test::RecordedRequest &r : server().requests())
            n += r.path == kSla ? 1 : 0;
        return n;
    }

    // Programs the answer, then sets clock and order before start(), since start() sends the
    // request for that order. The caller must have created its OrderWorld first, and must check
    // the result: it is null if loading doesn't end within 5 seconds.
    std::unique_ptr<SlaStatusBottomSheetState> opened(const Json &status)
    {
        server().on("GET", kSla).reply(200, ok(status));
        auto state = std::make_unique<SlaStatusBottomSheetState>();
        state->setClock(fixedClock());
        state->setOrder(OrderRecord(test::orderItem()));
        state->start();
        // Processes events while it waits. QTRY_VERIFY can't be used here, because on failure it
        // returns without a value and this function has to return one.
        if (!QTest::qWaitFor(
                [&state] {
                    return !state->loading();
                },
                5000))
            return nullptr;
        return state;
    }

private slots:
    void formatMinutes_data()
    {
        QTest::addColumn<std::optional<qint64>>("minutes");
        QTest::addColumn<QString>("text");
        // A missing number is kept apart from a negative one and from zero: "N/A", "Overdue" and
        // "< 1 min".
        QTest::newRow("missing") << std::optional<qint64>() << "N/A";
        QTest::newRow("-1") << std::optional<qint64>(-1) << "Overdue";
        QTest::newRow("0") << std::optional<qint64>(0) << "< 1 min";
        QTest::newRow("59") << std::optional<qint64>(59) << "59m";
        // A part that is zero is left out, so 60 gives "1h" and not "1h 0m", while 125 is 2 x 60 +
        // 5 and gives "2h 5m". Hours are the largest unit: 1500 / 60 stays "25h".
        QTest::newRow("60") << std::optional<qint64>(60) << "1h";
        QTest::newRow("125") << std::optional<qint64>(125) << "2h 5m";
        QTest::newRow("1500") << std::optional<qint64>(1500) << "25h";
    }
    void formatMinutes()
    {
        QFETCH(std::optional<qint64>, minutes);
        QFETCH(QString, text);
        QCOMPARE(SlaStatusBottomSheetState::formatMinutes(minutes), text);
    }

    // Elapsed time, cut to whole units; the date on the clock's zone beyond a week.
    void relativeTime_data()
    {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<QString>("text");
        // A time ahead of the clock has no negative form; it reads the same as one less than a
        // minute old.
        QTest::newRow("future") << qint64(3600) << "just now";
        QTest::newRow("59 s") << qint64(-59) << "just now";
        QTest::newRow("1 min") << qint64(-60) << "1m ago";
        // Units are cut, not rounded: 3599 seconds is 59 minutes and 59 seconds and stays "59m".
        // In the same way 86340 seconds gives "23h", and one hour short of seven days gives "6d".
        QTest::newRow("59 min 59 s") << qint64(-3599) << "59m ago";
        QTest::newRow("23 h 59 min") << qint64(-(24 * 3600 - 60)) << "23h ago";
        QTest::newRow("6 d 23 h") << qint64(-(7 * 86400 - 3600)) << "6d ago";
        // Eight days before 1 March 2025 is 21 February, at 15:30 in Kolkata. The next row lies 14
        // hours earlier and must still show the 21st, although the date in UTC is the 20th.
        QTest::newRow("8 days") << qint64(-8 * 86400) << "21 Feb 2025";
        // 20:00 UTC on 20 Feb is 01:30 on 21 Feb in Kolkata.
        QTest::newRow("date in zone") << qint64(-(8 * 86400 + 14 * 3600)) << "21 Feb 2025";
    }
    void relativeTime()
    {
        QFETCH(qint64, offset);
        QFETCH(QString, text);
        QCOMPARE(SlaStatusBottomSheetState::relativeTime(at(offset), fixedClock()), text);
    }

    // By the hours and days remaining, not the calendar date.
    void formatDateTime_data()
    {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<QString>("text");
        // Overdue begins at a full minute. Thirty seconds late is cut to zero minutes, so the next
        // row still gets a time: 15:30:00 less 30 seconds shows as 3:29 PM.
        QTest::newRow("a minute ago") << qint64(-60) << "Overdue";
        QTest::newRow("30 s ago") << qint64(-30) << "Today 3:29 PM";
        // 23 hours from 15:30 is 2:30 PM on 2 March, yet it reads "Today" because fewer than 24
        // hours remain.
        QTest::newRow("23 h, next day") << qint64(23 * 3600) << "Today 2:30 PM";
        QTest::newRow("30 h") << qint64(30 * 3600) << "Tomorrow 9:30 PM";
        // 47 hours and 59 minutes ahead is already 3 March, but it counts as one whole day and so
        // reads "Tomorrow". At 50 hours two days have passed the cut, and the date is written out.
        QTest::newRow("47 h") << qint64(47 * 3600 + 59 * 60) << "Tomorrow 3:29 PM";
        QTest::newRow("50 h") << qint64(50 * 3600) << "03 Mar, 5:30 PM";
    }
    void formatDateTime()
    {
        QFETCH(qint64, offset);
        QFETCH(QString, text);
        QCOMPARE(SlaStatusBottomSheetState::formatDateTime(at(offset), fixedClock()), text);
    }

    void stageLabel_data()
    {
        QTest::addColumn<std::optional<QString>>("code");
        QTest::addColumn<QString>("text");
        // A missing code shows a dash, while an empty one, in the last row, gives an empty text.
        QTest::newRow("missing") << std::optional<QString>() << QStringLiteral("\u2014");
        QTest::newRow("code") << std::optional<QString>("SAMPLE_RECEIVED") << "Sample Received";
        // Underscores separate words, and the empty pieces from doubled, leading or trailing ones
        // are dropped. Each word gets a capital and the rest in lower case, whatever case it came
        // in.
        QTest::newRow("doubled") << std::optional<QString>("__report__READY_") << "Report Ready";
        QTest::newRow("mixed case") << std::optional<QString>("in progress") << "In Progress";
        QTest::newRow("empty") << std::optional<QString>("") << "";
    }
    void stageLabel()
    {
        QFETCH(std::optional<QString>, code);
        QFETCH(QString, text);
        QCOMPARE(SlaStatusBottomSheetState::stageLabel(code), text);
    }

    // The banner's first matching condition, its glyph and the " active" pill.
    void banner_data()
    {
        QTest::addColumn<Json>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("tone");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<QString>("compliance");
        // A non-empty list is what the banner needs to tell "On Track" from "All SLAs Met"; the
        // timer's own values don't matter to it.
        const Json running = Json::array({instance(10, "LOW")});
        // Both conditions hold here and the breach wins. The pill reads "2 active" from the
        // summary even though no timers are listed, and the absent compliance rate shows as 0.0%.
        QTest::newRow("breached over near breach")
            << Json{{"slaBreached", true}, {"summary", {{"nearBreach", true}, {"activeSlaCount", 2}}}}
            << "SLA Breached"
            << "alarm-clock"
            << "error"
            << "2 active"
            << "0.0%";
        // One timer is listed but the summary has no count, so the pill stays empty: it isn't
        // derived from the list. The rate is shown with one decimal, and the tie 87.25 goes up to
        // 87.3.
        QTest::newRow("near breach") << Json{{"summary", {{"nearBreach", true}, {"complianceRate", 87.25}}},
            {"activeSlas", running}} << "Near Breach"
                                     << "timer"
                                     << "warning"
                                     << ""
                                     << "87.3%";
        QTest::newRow("on track") << Json{{"activeSlas", running}, {"summary", {{"activeSlaCount", 1}}}}
                                  << "On Track"
                                  << "check-circle"
                                  << "success"
                                  << "1 active"
                                  << "0.0%";
        QTest::newRow("nothing") << Json::object() << "All SLAs Met"
                                 << "badge-check"
                                 << "success"
                                 << ""
                                 << "0.0%";
        // The reverse case: the summary counts three, but the list is empty. The banner follows
        // the list and the pill follows the count.
        QTest::newRow("count without timers") << Json{{"activeSlas", Json::array()},
            {"summary", {{"activeSlaCount", 3}, {"complianceRate", 100}}}}
                                              << "All SLAs Met"
                                              << "badge-check"
                                              << "success"
                                              << "3 active"
                                              << "100.0%";
    }
    void banner()
    {
        QFETCH(Json, status);
        QFETCH(QString, text);
        QFETCH(QString, icon);
        QFETCH(QString, tone);
        QFETCH(QString, pill);
        QFETCH(QString, compliance);
        test::OrderWorld world(m_session);
        auto state = opened(status);
        // opened() returns null on a timeout, so this check guards the calls below.
        QVERIFY(state);
        QCOMPARE(state->bannerText(), text);
        QCOMPARE(state->bannerIcon(), icon);
        QCOMPARE(state->bannerTone(), tone);
        // Compared through toneColor() and not with a fixed colour, so the check holds in
        // whichever theme is active.
        QCOMPARE(state->bannerColor(), state->toneColor(tone));
        QCOMPARE(state->activeText(), pill);
        QCOMPARE(state->complianceText(), compliance);
        // Applies to the empty status. The counts must read "0" rather than be blank or missing
        // when there is no summary.
        if (!status.contains("summary")) {
            QStringList counts;
            for (const SlaStatusCount &c : state->counts())
                counts << c.value;
            QCOMPARE(counts, (QStringList{"0", "0", "0"}));
        }
    }

    // The card colour by progress and severity, the badge by severity, the bar clamped.
    void activeCard_data()
    {
        QTest::addColumn<std::optional<int>>("progress");
        QTest::addColumn<std::optional<std::string>>("severity");
        QTest::addColumn<QString>("tone");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("severityText");
        QTest::addColumn<double>("fill");
        QTest::addColumn<QString>("progressText");
        using S = std::optional<std::string>;
        using P = std::optional<int>;
        // Progress alone gives success below 60, warning from 60 and error from 80, which the four
        // LOW rows pin at 79, 80, 60 and 59. The badge stays on success throughout, as it looks at
        // the severity only.
        QTest::newRow("79 low") << P(79) << S("LOW") << "warning"
                                << "success"
                                << "LOW" << 0.79 << "79%";
        QTest::newRow("80 low") << P(80) << S("LOW") << "error"
                                << "success"
                                << "LOW" << 0.8 << "80%";
        QTest::newRow("60 low") << P(60) << S("LOW") << "warning"
                                << "success"
                                << "LOW" << 0.6 << "60%";
        QTest::newRow("59 low") << P(59) << S("LOW") << "success"
                                << "success"
                                << "LOW" << 0.59 << "59%";
        // Severity can raise the card's colour: 10% alone would be success, but CRITICAL makes it
        // error and HIGH, in the next row, makes it warning.
        QTest::newRow("10 critical") << P(10) << S("CRITICAL") << "error"
                                     << "error"
                                     << "CRITICAL" << 0.1 << "10%";
        QTest::newRow("10 high") << P(10) << S("HIGH") << "warning"
                                 << "warning"
                                 << "HIGH" << 0.1 << "10%";
        // MEDIUM changes the badge and leaves the card's colour to the progress.
        QTest::newRow("10 medium") << P(10) << S("MEDIUM") << "success"
                                   << "orange"
                                   << "MEDIUM" << 0.1 << "10%";
        // An unknown severity is shown as it was sent, but coloured like LOW.
        QTest::newRow("unknown severity") << P(10) << S("SEVERE") << "success"
                                          << "success"
                                          << "SEVERE" << 0.1 << "10%";
        // Both keys are absent: the severity reads "LOW" and the progress counts as 0.
        QTest::newRow("no severity, no progress") << P() << S() << "success"
                                                  << "success"
                                                  << "LOW" << 0.0 << "0%";
        // The bar's fill is limited to the range 0.0 to 1.0, while the text keeps the number as
        // received: 120 fills the bar completely and reads "120%". The next row does the same at
        // the lower end with -5.
        QTest::newRow("120") << P(120) << S("LOW") << "error"
                             << "success"
                             << "LOW" << 1.0 << "120%";
        QTest::newRow("-5") << P(-5) << S("LOW") << "success"
                            << "success"
                            << "LOW" << 0.0 << "-5%";
    }
    void activeCard()
    {
        QFETCH(std::optional<int>, progress);
        QFETCH(std::optional<std::string>, severity);
        QFETCH(QString, tone);
        QFETCH(QString, badge);
        QFETCH(QString, severityText);
        QFETCH(double, fill);
        QFETCH(QString, progressText);
        test::OrderWorld world(m_session);
        auto state = opened(Json{{"activeSlas", Json::array({instance(progress, severity)})}});
        QVERIFY(state);
        // Kept in a local list so that the reference to its first card stays valid for the checks
        // below.
        const QList<SlaActiveCard> cards = state->activeCards();
        QCOMPARE(cards.size(), 1);
        const SlaActiveCard &card = cards.first();
        QCOMPARE(card.tone, tone);
        QCOMPARE(card.color, state->toneColor(tone));
        QCOMPARE(card.severityTone, badge);
        QCOMPARE(card.severity, severityText);
        // QCOMPARE allows doubles a tiny relative difference, so 0.79 needn't match to the last
        // bit. That tolerance vanishes at zero, so the rows with 0.0 need exactly zero.
        QCOMPARE(card.progress, fill);
        QCOMPARE(card.progressText, progressText);
        // From here the values come from instance()'s fixed fields and are the same in every row:
        // progress and severity must not affect them.
        QCOMPARE(card.name, QStringLiteral("Collection"));
        QCOMPARE(card.remaining, QStringLiteral("2h 5m"));
        QCOMPARE(card.deadline, QStringLiteral("Tomorrow 9:30 PM"));
        QCOMPARE(card.stages, QStringLiteral("Provider Confirmed \u2192 Sample Received"));
        // The orange badge is a fixed colour and not one of the theme's, so it can be compared
        // directly.
        if (badge == QLatin1String("orange"))
            QCOMPARE(card.severityColor, FixedColors::orange);
    }

    // Defaults of a bare timer, the history rows and the last check, kept across a theme switch.
    void timersHistoryAndLastCheck()
    {
        test::OrderWorld world(m_session);
        // The single timer is an empty object, so everything on its card comes from defaults. The
        // three history rows have one status each, with different fields left out.
        const Json status{{"slaBreached", true}, {"slaBreachReason", "Collection ran late"},
            {"lastSlaCheckAt", "2025-03-01T09:55:00Z"}, {"activeSlas", Json::array({Json::object()})},
            {"slaHistory",
                Json::array(
                    {{{"slaName", "Confirmation"}, {"status", "ACHIEVED"}, {"actualDurationMinutes", 45},
                         {"targetDurationMinutes", 60}, {"actualCompletionTime", "2025-03-01T07:00:00Z"}},
                        {{"slaName", "Collection"}, {"status", "BREACHED"}, {"actualDurationMinutes", 150},
                            {"exceededDurationMinutes", 90}},
                        {{"status", "WAIVED"}, {"actualCompletionTime", "2025-02-27T10:00:00Z"}}})}};
        auto state = opened(status);
        QVERIFY(state);
        // value(0) gives a default card if the list is empty, so a missing card fails the
        // comparison below instead of stopping the program.
        const SlaActiveCard bare = state->activeCards().value(0);
        QCOMPARE(bare.name, QStringLiteral("SLA"));
        QCOMPARE(bare.remaining, QStringLiteral("N/A"));
        QVERIFY(bare.deadline.isEmpty());
        QCOMPARE(bare.stages, QStringLiteral("\u2014 \u2192 \u2014"));
        QCOMPARE(state->breachReason(), QStringLiteral("Collection ran late"));
        // 09:55 against the clock's 10:00 is five minutes.
        QCOMPARE(state->lastChecked(), QStringLiteral("Last checked 5m ago"));

        // Flattens each row into one string in the order name, status, tone, duration, duration
        // tone, time, last, so that a difference shows the complete row.
        QStringList rows;
        for (const SlaHistoryRow &r : state->historyRows())
            rows << QStringList{r.name, r.status, r.tone, r.duration, r.durationTone, r.time,
                r.last ? "last" : ""}
                        .join(u'|');
        // The achieved row gives its duration and target: 45 of 60 minutes. The breached one shows
        // the excess, 90 minutes as "1h 30m", and not its actual 150. Other statuses get the
        // warning tone, and absent fields stay empty. Only the final row carries "last".
        QCOMPARE(rows,
            (QStringList{"Confirmation|ACHIEVED|success|Completed in 45m (target 1h)|success|3h ago|",
                "Collection|BREACHED|error|Exceeded by 1h 30m|error||", "|WAIVED|warning|||2d ago|last"}));

        // The controller is one shared instance for the whole process, so the choice is remembered
        // here and restored below; otherwise later tests would run in the other theme.
        ThemeController *theme = ThemeController::instance();
        const int choice = theme->choice();
        const QColor before = state->historyRows().at(0).color;
        theme->setChoice(int(theme->dark() ? ThemeState::light : ThemeState::dark));
        // The row's colour must equal the current theme's success colour, so it has to follow the
        // switch and not stay as it was when the answer arrived.
        QCOMPARE(state->historyRows().at(0).color, state->colors().success);
        QVERIFY(state->colors().success != before || state->colors().textPrimary != before);
        theme->setChoice(choice);
        // Two theme changes later there is still the one request from opened().
        QCOMPARE(slaRequests(), 1);
    }

    // Each failure shows the error view after one request; a theme switch asks nothing again.
    void failures_data()
    {
        // Holds a keyword that failures() turns into server behaviour, as closing the server can't
        // be expressed as a status and a body.
        QTest::addColumn<QString>("kind");
        QTest::newRow("refused") << "refused";
        QTest::newRow("500") << "500";
        QTest::newRow("not JSON") << "text";
        QTest::newRow("success false") << "false";
        QTest::newRow("no record") << "null";
    }
    void failures()
    {
        QFETCH(QString, kind);
        test::OrderWorld world(m_session);
        if (kind == "500")
            server().on("GET", kSla).reply(500, Json{{"error", "boom"}});
        else if (kind == "text")
            server().on("GET", kSla).replyText(200, "<html>oops</html>");
        else if (kind == "false")
            server().on("GET", kSla).reply(200, Json{{"success", false}, {"message", "No SLA"}});
        else if (kind == "null")
            server().on("GET", kSla).reply(200, ok(nullptr));
        else
            server().close();
        // Set up by hand and not through opened(), which always programs a successful answer.
        SlaStatusBottomSheetState state;
        state.setClock(fixedClock());
        state.setOrder(OrderRecord(test::orderItem()));
        // Takes the place of start() here and must send the request by itself, as the counter
        // below expects one.
        state.componentComplete();
        // An upper limit, not a fixed pause: the wait ends as soon as loading does.
        QTRY_VERIFY_WITH_TIMEOUT(!state.loading(), 15000);
        QVERIFY(state.failed());
        // One request in total, so a failure isn't retried on its own.
        QCOMPARE(state.requestsMade(), 1);
        QVERIFY(state.activeCards().isEmpty());
        QVERIFY(state.historyRows().isEmpty());
        QVERIFY(state.lastChecked().isEmpty());
        ThemeController *theme = ThemeController::instance();
        const int choice = theme->choice();
        theme->setChoice(int(theme->dark() ? ThemeState::light : ThemeState::dark));
        theme->setChoice(choice);
        // Neither the two theme changes nor a second start() may ask again once the sheet has
        // failed, so it stays failed and the counter stays at 1.
        state.start();
        QVERIFY(state.failed());
        QCOMPARE(state.requestsMade(), 1);
        // That case closed the server, so the session is reset for the rows that follow; the other
        // kinds leave the server listening.
        if (kind == "refused")
            m_session.reset();
    }
};

// Unlike the order page's test, this one uses the main macro that isn't limited to a core
// application.
QTEST_MAIN(SlaStatusSheetTest)
#include "test_slastatussheet.moc"
