// The Holidays panel's state against the loopback backend: the weekday ticks and the body's
// order, when the save button shows, the pickers' bounds, the confirmation, the add and delete
// bodies, the range text, and each failure keeping what the panel held.

#include "settings/labholidaysettingsstate.h"

#include "backend/environment.h"

#include "loopbacksession.h"

#include <QSignalSpy>
#include <QtTest>

#include <nlohmann/json.hpp>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// The four endpoints share the /provider/v1 prefix. The paths below are these values joined, with
// ids appended where the call needs them.
const Json kEndpoints = {{"endpoints",
    {{"provider",
        {{"serviceEndpoint", "/provider/v1"},
            {"endpoints",
                {{"getLabHoliday", "/holiday"}, {"deleteHoliday", "/holiday/delete"},
                    {"addScheduleHoliday", "/holiday/schedule"},
                    {"updateWeeklyHolidays", "/holiday/weekly"}}}}}}}};

// Loading and deleting name the lab in the path, while the weekly and add calls carry it in the
// body as entityId. The 12 that ends kDelete is the id of the range that init() serves.
const QString kGet = QStringLiteral("/provider/v1/holiday/lab-7");
const QString kWeekly = QStringLiteral("/provider/v1/holiday/weekly");
const QString kAdd = QStringLiteral("/provider/v1/holiday/schedule");
const QString kDelete = QStringLiteral("/provider/v1/holiday/delete/lab-7/12");

// The holiday answer is the record itself, not an envelope.
Json holiday(Json weekly, Json schedule = Json::array())
{
    return {{"weekly", weekly}, {"schedule", schedule}};
}

// Builds one scheduled entry with ISO dates. The id matters to the delete test, since the panel is
// given a row index and has to turn it into this id.
Json range(int id, const char *start, const char *end)
{
    return {{"id", id}, {"vertical", "LAB_TEST"}, {"entityId", "lab-7"}, {"start", start}, {"end", end}};
}

// A fixed moment handed to the state through setClock, so the pickers' bounds can be written as
// literal dates. The afternoon time shows that only the date part reaches the pickers.
const QDateTime kNow(QDate(2026, 3, 10), QTime(15, 30));

// Holds the three arguments of one date picker call, so the test can check them after the flow has
// moved on.
struct PickCall {
    QDate initial, first, last;
};

} // namespace

class LabHolidaySettingsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The default answer is registered after newCase() and before the test body. A test that
        // needs another one calls on() for the same path again, and the later reply is the one
        // served.
        m_session.newCase();
        m_server.on("GET", kGet)
            .reply(200, holiday({"SUNDAY", "SUNDAY"}, Json::array({range(12, "2026-04-01", "2026-04-03")})));
    }

    void loadsWeekdaysAndRanges()
    {
        LabHolidaySettingsState state;
        loaded(state);
        // The server sent SUNDAY twice; the panel keeps it once, and dropping the duplicate does
        // not count as an unsaved change.
        QCOMPARE(state.selectedWeekdays(), (QList<QString>{"SUNDAY"}));
        QCOMPARE(state.holidayRows().size(), 1);
        QCOMPARE(state.holidayRows().at(0).text, QStringLiteral("1 Apr 2026 - 3 Apr 2026"));
        QVERIFY(!state.hasUnsavedChanges());
        const QList<HolidayWeekdayRow> rows = state.weekdayRows();
        // There is a row for each weekday, Monday first and Sunday last, whatever the server sent.
        // The loaded list only decides which rows are checked.
        QCOMPARE(rows.size(), 7);
        QCOMPARE(rows.first().label, QStringLiteral("Monday"));
        QCOMPARE(rows.last().value, QStringLiteral("SUNDAY"));
        QVERIFY(rows.last().checked);
        QVERIFY(!rows.first().checked);
    }

    void emptyLab()
    {
        m_server.on("GET", kGet).reply(200, holiday(Json::array()));
        LabHolidaySettingsState state;
        loaded(state);
        QVERIFY(state.selectedWeekdays().isEmpty());
        QVERIFY(state.showsNoHolidays());
        QVERIFY(!state.hasUnsavedChanges());
    }

    // Ticks in order; the body keeps the loaded days first, then the ticked ones.
    void weeklyBody_data()
    {
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("friday then monday")
            << QStringList{"FRIDAY", "MONDAY"} << QStringList{"SUNDAY", "FRIDAY", "MONDAY"};
        // The days end up as loaded, yet the test expects unsaved changes for this row as well: a
        // toggle marks the choice as edited, and nothing compares it with the loaded list
        // afterwards.
        QTest::newRow("tick and untick") << QStringList{"MONDAY", "MONDAY"} << QStringList{"SUNDAY"};
        // Unticking the last day has to send an empty array, so that the server is told that no
        // weekly day remains.
        QTest::newRow("untick every day") << QStringList{"SUNDAY"} << QStringList{};
        // Unticking removes a day and ticking appends it, so SUNDAY loses its first place: SUNDAY,
        // then nothing, then TUESDAY, then TUESDAY, SUNDAY.
        QTest::newRow("untick and tick again")
            << QStringList{"SUNDAY", "TUESDAY", "SUNDAY"} << QStringList{"TUESDAY", "SUNDAY"};
    }
    void weeklyBody()
    {
        QFETCH(QStringList, taps);
        QFETCH(QStringList, sent);
        m_server.on("PUT", kWeekly).reply(200, {{"success", true}, {"message", "Weekly holidays saved"}});
        LabHolidaySettingsState state;
        state.setLabId(QStringLiteral("lab-7"));
        loaded(state);
        QSignalSpy messages(&state, &SettingsPanelState::messageShown);
        for (const QString &tap : taps)
            state.toggleWeeklyHoliday(tap);
        QVERIFY(state.hasUnsavedChanges());
        state.saveWeeklyHolidays();
        QVERIFY(state.busy());
        QTRY_VERIFY(!state.busy());
        // The fetched column is also called sent and hides the helper method of that name, hence
        // the explicit this.
        const Json body = this->sent("PUT", kWeekly).last().json();
        // Starting from Json::array() matters for the row with no days: a default-constructed
        // value would dump as null instead of [].
        Json days = Json::array();
        for (const QString &day : sent)
            days.push_back(day.toStdString());
        QCOMPARE(QString::fromStdString(body.dump()),
            QString::fromStdString(
                Json({{"vertical", "LAB_TEST"}, {"entityId", "lab-7"}, {"weekdays", days}}).dump()));
        // A successful save clears the edited mark. The reload that follows relies on this, since
        // a marked choice would be kept instead of the server's weekdays.
        QVERIFY(!state.hasUnsavedChanges());
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Weekly holidays saved"));
        QVERIFY(messages.at(0).at(1).toBool());
        // A new load follows the save.
        QTRY_COMPARE(this->sent("GET", kGet).size(), 2);
    }

    // The first picker offers today up to 365 days on; the second starts at the first day.
    void pickersAndAdd_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<bool>("sent");
        QTest::newRow("a range") << QDate(2026, 3, 12) << QDate(2026, 3, 14) << true;
        // A holiday may start and end on the same day; only an end before the start is turned
        // down.
        QTest::newRow("one day") << QDate(2026, 3, 12) << QDate(2026, 3, 12) << true;
        QTest::newRow("end before start") << QDate(2026, 3, 12) << QDate(2026, 3, 11) << false;
    }
    void pickersAndAdd()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(bool, sent);
        m_server.on("POST", kAdd).reply(200, {{"success", true}, {"message", "Holiday added"}});
        LabHolidaySettingsState state;
        state.setLabId(QStringLiteral("lab-7"));
        // The clock is set before the flow starts, so "today" is 10 March 2026 on whatever day the
        // test runs.
        state.setClock([] {
            return kNow;
        });
        QList<PickCall> picks;
        // The picker takes its answers from the front: the start date for the first call, the end
        // date for the second. A third call would find the list empty.
        QList<QDate> answers{first, last};
        // The coroutine uses picks and answers by reference, so both must still exist whenever the
        // state opens a picker.
        state.setDatePicker([&](QDate initial, QDate from, QDate to) -> QCoro::Task<std::optional<QDate>> {
            picks.append({initial, from, to});
            co_return answers.takeFirst();
        });
        // Stays empty until the confirmation is opened, so isEmpty() further down proves that the
        // user was never asked.
        QVariantMap asked;
        state.setConfirm([&](QVariantMap dialog) -> QCoro::Task<bool> {
            asked = dialog;
            co_return true;
        });
        loaded(state);
        QSignalSpy messages(&state, &SettingsPanelState::messageShown);
        state.addScheduleHoliday();
        QTRY_COMPARE(picks.size(), 2);
        QCOMPARE(picks.at(0).initial, QDate(2026, 3, 10));
        QCOMPARE(picks.at(0).first, QDate(2026, 3, 10));
        // 365 days after 10 March 2026 is 10 March 2027, as no 29 February lies between them.
        QCOMPARE(picks.at(0).last, QDate(2027, 3, 10));
        QCOMPARE(picks.at(1).initial, first);
        QCOMPARE(picks.at(1).first, first);
        // The upper bound is still counted from today and not from the chosen start: with 12 March
        // picked first, the last day offered remains 10 March 2027.
        QCOMPARE(picks.at(1).last, QDate(2027, 3, 10));
        // A reversed range stops before the confirmation. The short wait gives a wrongly sent POST
        // time to arrive, since an immediate check could pass too early.
        if (!sent) {
            QTRY_COMPARE(messages.size(), 1);
            QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("End date must be after start date."));
            QVERIFY(asked.isEmpty());
            QTest::qWait(50);
            QVERIFY(this->sent("POST", kAdd).isEmpty());
            return;
        }
        QTRY_COMPARE(this->sent("POST", kAdd).size(), 1);
        QCOMPARE(asked.value("title").toString(), QStringLiteral("Confirm Holiday"));
        // Compares with confirmText() itself, so this checks that the chosen dates reach the
        // dialog; the exact wording is pinned in confirmationText.
        QCOMPARE(asked.value("message").toString(), LabHolidaySettingsState::confirmText(first, last));
        const Json body = this->sent("POST", kAdd).last().json();
        QCOMPARE(QString::fromStdString(body.dump()),
            QString::fromStdString(Json({{"vertical", "LAB_TEST"}, {"entityId", "lab-7"},
                                            {"start", first.toString(Qt::ISODate).toStdString()},
                                            {"end", last.toString(Qt::ISODate).toStdString()}})
                                       .dump()));
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Holiday added"));
        // One GET came from the first load and the second follows the successful add, which is how
        // the new holiday gets into the list.
        QTRY_COMPARE(this->sent("GET", kGet).size(), 2);
    }

    void dismissedPickerSendsNothing()
    {
        LabHolidaySettingsState state;
        state.setLabId(QStringLiteral("lab-7"));
        int picks = 0;
        state.setDatePicker([&](QDate, QDate, QDate) -> QCoro::Task<std::optional<QDate>> {
            // Counting the calls shows that an empty answer to the first picker ends the flow: the
            // second picker and the confirmation stay closed.
            ++picks;
            co_return std::nullopt;
        });
        bool asked = false;
        state.setConfirm([&](QVariantMap) -> QCoro::Task<bool> {
            asked = true;
            co_return true;
        });
        loaded(state);
        state.addScheduleHoliday();
        QTRY_COMPARE(picks, 1);
        QTest::qWait(50);
        QCOMPARE(picks, 1);
        QVERIFY(!asked);
        // The single request is the GET made by loaded(), so nothing was sent for the dismissed
        // picker.
        QCOMPARE(m_server.requests().size(), 1);
    }

    void confirmationText()
    {
        // The dialog puts the month first, "Jan 5, 2026", while the list rows from formatDateRange
        // put the day first, "5 Jan 2026".
        QCOMPARE(LabHolidaySettingsState::confirmText(QDate(2026, 1, 5), QDate(2026, 1, 7)),
            QStringLiteral("Selected Dates:\nJan 5, 2026 - Jan 7, 2026\n\nDo you want to add this holiday?"));
    }

    void removeAsksThenDeletes_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("remove") << true;
        QTest::newRow("cancel") << false;
    }
    void removeAsksThenDeletes()
    {
        QFETCH(bool, yes);
        m_server.on("DELETE", kDelete).reply(200, {{"success", true}, {"message", "Holiday removed"}});
        LabHolidaySettingsState state;
        state.setLabId(QStringLiteral("lab-7"));
        QVariantMap asked;
        state.setConfirm([&](QVariantMap dialog) -> QCoro::Task<bool> {
            asked = dialog;
            co_return yes;
        });
        loaded(state);
        QSignalSpy messages(&state, &SettingsPanelState::messageShown);
        // The argument is a position in the list, not an id. Row 0 holds the holiday with id 12,
        // so the request must go to the path ending in /lab-7/12.
        state.removeScheduledHoliday(0);
        QTRY_COMPARE(asked.value("title").toString(), QStringLiteral("Remove Holiday"));
        QCOMPARE(asked.value("message").toString(),
            QStringLiteral("Are you sure you want to remove this holiday?"));
        QCOMPARE(asked.value("confirmText").toString(), QStringLiteral("Remove"));
        if (!yes) {
            // After a "no" there is no signal to wait for, so the test lets the event loop run for
            // a moment before checking that no DELETE arrived.
            QTest::qWait(50);
            QVERIFY(this->sent("DELETE", kDelete).isEmpty());
            return;
        }
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Holiday removed"));
        QCOMPARE(this->sent("DELETE", kDelete).size(), 1);
        QTRY_COMPARE(this->sent("GET", kGet).size(), 2);
    }

    void dateRange_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("text");
        QTest::newRow("range") << "2026-01-05"
                               << "2026-01-07"
                               << "5 Jan 2026 - 7 Jan 2026";
        QTest::newRow("across years") << "2026-12-31"
                                      << "2027-01-02"
                                      << "31 Dec 2026 - 2 Jan 2027";
        // If either date fails to parse, both are shown as received. The valid end date therefore
        // stays 2026-01-07 and is not half formatted as 7 Jan 2026.
        QTest::newRow("start does not parse") << "soon"
                                              << "2026-01-07"
                                              << "soon - 2026-01-07";
        // 30 February has the right shape but is not a real day, so it fails to parse and takes
        // the valid start date back to its raw form too.
        QTest::newRow("end does not parse") << "2026-01-05"
                                            << "2026-02-30"
                                            << "2026-01-05 - 2026-02-30";
        QTest::newRow("empty") << ""
                               << ""
                               << " - ";
    }
    void dateRange()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, text);
        QCOMPARE(LabHolidaySettingsState::formatDateRange(start, end), text);
    }

    // A failed reload prints its line and keeps the lists on screen.
    void loadFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("refused") << "refused";
        QTest::newRow("500") << "500";
        QTest::newRow("not JSON") << "text";
    }
    void loadFailures()
    {
        QFETCH(QString, kind);
        LabHolidaySettingsState state;
        state.setLabId(QStringLiteral("lab-7"));
        loaded(state);
        // The tick is made between the two loads, so the test can tell a kept choice (SUNDAY,
        // MONDAY) from one reset to the server's list.
        state.toggleWeeklyHoliday(QStringLiteral("MONDAY"));
        FakeRoute &route = m_server.on("GET", kGet);
        // This refusal comes with status 200 and an envelope where the bare record is expected, so
        // the status alone cannot tell a good load from a bad one.
        if (kind == u"refused")
            route.reply(200, {{"success", false}, {"message", "Not allowed"}});
        else if (kind == u"500")
            route.reply(500, {{"success", false}, {"message", "boom"}});
        else
            route.replyText(200, "<html>gateway</html>");
        QSignalSpy messages(&state, &SettingsPanelState::messageShown);
        // Has to be registered before the reload. Qt Test also fails the test if no matching
        // warning is printed, so this line checks the log as well as silencing it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Error fetching holidays: Exception: "));
        // loaded() waits for holidaysLoaded, so this also requires the signal to fire and the
        // loading state to end when the fetch fails.
        loaded(state);
        QCOMPARE(state.selectedWeekdays(), (QList<QString>{"SUNDAY", "MONDAY"}));
        QCOMPARE(state.scheduledHolidays().size(), 1);
        QVERIFY(state.hasUnsavedChanges());
        QVERIFY(messages.isEmpty());
        QCOMPARE(state.contentArea(), ScreenState::ContentArea::Content);
    }

    // Failures of the three writes show the envelope's message or the failure; ticks stay.
    void writeFailures_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        // Pairs each of the three writes with both kinds of failure, giving six rows named like
        // "add refused" and "add unreachable".
        for (const char *write : {"weekly", "add", "delete"}) {
            QTest::addRow("%s refused", write) << write << "refused"
                                               << "Not allowed";
            QTest::addRow("%s unreachable", write) << write << "closed"
                                                   << "Error posting data";
        }
    }
    void writeFailures()
    {
        QFETCH(QString, write);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const QByteArray method = write == u"weekly" ? "PUT" : write == u"add" ? "POST" : "DELETE";
        const QString path = write == u"weekly" ? kWeekly : write == u"add" ? kAdd : kDelete;
        m_server.on(method, path).reply(200, {{"success", false}, {"message", "Not allowed"}});
        LabHolidaySettingsState state;
        // The list belongs to the test because answerEveryPrompt() keeps a reference to it. Only
        // the add flow takes dates from it.
        QList<QDate> answers{QDate(2026, 3, 12), QDate(2026, 3, 13)};
        answerEveryPrompt(state, answers);
        loaded(state);
        state.toggleWeeklyHoliday(QStringLiteral("MONDAY"));
        // The address changes only after the load has succeeded, so the write is the one call that
        // fails and the panel has content to keep.
        if (kind == u"closed")
            m_session.useBaseUrl(QStringLiteral("http://127.0.0.1:9"));
        QSignalSpy messages(&state, &SettingsPanelState::messageShown);
        if (write == u"weekly")
            state.saveWeeklyHolidays();
        else if (write == u"add")
            state.addScheduleHoliday();
        else
            state.removeScheduledHoliday(0);
        QTRY_COMPARE(messages.size(), 1);
        m_session.useBaseUrl(m_server.baseUrl());
        // For an unreachable server only the core of the text is checked, as the panel may put
        // more around it. A refusal must show the envelope's message exactly.
        if (message.startsWith(u"Error"))
            QVERIFY2(messages.at(0).at(0).toString().contains(message),
                qPrintable(messages.at(0).at(0).toString()));
        else
            QCOMPARE(messages.at(0).at(0).toString(), message);
        QCOMPARE(messages.at(0).at(1).toBool(), false);
        QVERIFY(!state.busy());
        QVERIFY(state.hasUnsavedChanges());
        QCOMPARE(state.selectedWeekdays(), (QList<QString>{"SUNDAY", "MONDAY"}));
        // Only the initial GET is there: a failed write must not trigger the reload that a
        // successful one does.
        QCOMPARE(this->sent("GET", kGet).size(), 1);
    }

    // The reload after an add or a delete brings the server's holidays and keeps an unsaved
    // weekly choice: the save button stays and saving sends what the user ticked. Without
    // ticks the server's weekdays are taken.
    void reloadKeepsAnUnsavedWeeklyChoice_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QStringList>("shown");
        // SUNDAY was loaded and FRIDAY ticked, and both survive although the server now answers
        // MONDAY. Without the tick, the third row ends with MONDAY alone.
        QTest::newRow("add, ticked") << "add" << true << QStringList{"SUNDAY", "FRIDAY"};
        QTest::newRow("delete, ticked") << "delete" << true << QStringList{"SUNDAY", "FRIDAY"};
        QTest::newRow("add, nothing ticked") << "add" << false << QStringList{"MONDAY"};
    }
    void reloadKeepsAnUnsavedWeeklyChoice()
    {
        QFETCH(QString, write);
        QFETCH(bool, tick);
        QFETCH(QStringList, shown);
        m_server.on("POST", kAdd).reply(200, {{"success", true}, {"message", "Holiday added"}});
        m_server.on("DELETE", kDelete).reply(200, {{"success", true}, {"message", "Holiday removed"}});
        m_server.on("PUT", kWeekly).reply(200, {{"success", true}, {"message", "Weekly holidays saved"}});
        LabHolidaySettingsState state;
        QList<QDate> answers{QDate(2026, 3, 12), QDate(2026, 3, 13)};
        answerEveryPrompt(state, answers);
        loaded(state);
        if (tick)
            state.toggleWeeklyHoliday(QStringLiteral("FRIDAY"));
        // Meanwhile the server's weekly day changed; its schedule is new.
        m_server.on("GET", kGet).reply(200, holiday({"MONDAY"}, Json::array()));
        // Created after the first load, so the signal it waits for can only come from the reload
        // that follows the write.
        QSignalSpy reloaded(&state, &LabHolidaySettingsState::holidaysLoaded);
        if (write == u"add")
            state.addScheduleHoliday();
        else
            state.removeScheduledHoliday(0);
        QVERIFY(reloaded.wait());
        // The schedule is replaced in each row, ticked or not: the reload brings an empty one and
        // the range with id 12 disappears. Only the weekdays depend on unsaved edits.
        QVERIFY(state.showsNoHolidays());
        QCOMPARE(state.selectedWeekdays(), QList<QString>(shown.begin(), shown.end()));
        QCOMPARE(state.hasUnsavedChanges(), tick);
        if (!tick)
            return;
        // Saving after the reload must send the list on screen. A body with MONDAY in it would
        // mean that the server's answer had leaked into the user's choice.
        state.saveWeeklyHolidays();
        QTRY_VERIFY(!state.busy());
        QCOMPARE(QString::fromStdString(this->sent("PUT", kWeekly).last().json().at("weekdays").dump()),
            QStringLiteral(R"(["SUNDAY","FRIDAY"])"));
    }

    // A call that cannot even start (no base address) raises: "An error occurred: ...".
    void writeThrows()
    {
        LabHolidaySettingsState state;
        state.setLabId(QStringLiteral("lab-7"));
        loaded(state);
        state.toggleWeeklyHoliday(QStringLiteral("MONDAY"));
        QSignalSpy messages(&state, &SettingsPanelState::messageShown);
        // The address is removed only once the load is done, so the save is the first call to miss
        // it. The exception has to end as a message, with busy() released and the ticks intact.
        Environment::reset();
        state.saveWeeklyHolidays();
        QTRY_COMPARE(messages.size(), 1);
        m_session.useBaseUrl(m_server.baseUrl());
        QCOMPARE(messages.at(0).at(0).toString(),
            QStringLiteral("An error occurred: Exception: API_BASE_URL is not configured"));
        QVERIFY(!messages.at(0).at(1).toBool());
        QVERIFY(state.hasUnsavedChanges());
        QVERIFY(!state.busy());
        QCOMPARE(state.selectedWeekdays(), (QList<QString>{"SUNDAY", "MONDAY"}));
    }

    // A panel gone before its answer changes nothing and shows nothing.
    void answerAfterThePanelWent()
    {
        // Allocated on the heap so that it can be deleted right after start(), before the event
        // loop has delivered any answer.
        auto *state = new LabHolidaySettingsState;
        state->setLabId(QStringLiteral("lab-7"));
        state->start();
        delete state;
        // The request still reaches the server after the delete. The wait then lets its answer
        // come back; there is no object left to inspect, so the test relies on that answer being
        // handled without a crash.
        QTRY_COMPARE(m_server.requests().size(), 1);
        QTest::qWait(50);
    }

private:
    using FakeRoute = test::FakeRoute;

    // Picks out the recorded requests with this method and path and keeps their order, so last()
    // is the newest one and size() tells how often the call was made.
    QList<test::RecordedRequest> sent(const QByteArray &method, const QString &path) const
    {
        QList<test::RecordedRequest> out;
        for (const test::RecordedRequest &request : m_server.requests())
            if (request.method == method && request.path == path)
                out.append(request);
        return out;
    }

    // Lab "lab-7" at kNow; the date picker answers the next of `answers`, every confirmation yes.
    static void answerEveryPrompt(LabHolidaySettingsState &state, QList<QDate> &answers)
    {
        state.setLabId(QStringLiteral("lab-7"));
        state.setClock([] {
            return kNow;
        });
        // The reference is stored inside the state's picker, so the caller's list must outlive
        // each prompt. It needs one date per picker call, two for each add.
        state.setDatePicker([&answers](QDate, QDate, QDate) -> QCoro::Task<std::optional<QDate>> {
            co_return answers.takeFirst();
        });
        state.setConfirm([](QVariantMap) -> QCoro::Task<bool> {
            co_return true;
        });
    }

    void loaded(LabHolidaySettingsState &state)
    {
        // Keeps an id the test has already set, and supplies "lab-7" for tests that set none.
        if (state.labId().isEmpty())
            state.setLabId(QStringLiteral("lab-7"));
        // The spy is attached before start(), so the signal cannot be missed. A failing QVERIFY
        // here only leaves this helper; the calling test carries on, though it is already marked
        // as failed.
        QSignalSpy done(&state, &LabHolidaySettingsState::holidaysLoaded);
        state.start();
        QVERIFY(state.isLoading());
        QVERIFY(done.wait());
        QVERIFY(!state.isLoading());
    }

    // Must stay above m_server, whose initialiser calls server() on it.
    test::LoopbackSession m_session{kEndpoints};
    test::FakeBackend &m_server = m_session.server();
};

// Supplies main() and runs the private slots. The .moc include that follows is needed because the
// Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(LabHolidaySettingsTest)
#include "test_labholidaysettings.moc"
