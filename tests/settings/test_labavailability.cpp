// The availability card and its update dialog against the loopback backend: the card's lines
// and colours, the short time text at its boundaries, the failures with "Retry", the dialog's
// tables, the preset and custom rules, the past-time refusal and the request body.

#include "settings/availability/labavailabilitycardstate.h"
#include "settings/availability/labavailabilityupdatedialogstate.h"

#include "loopbacksession.h"

#include <QSignalSpy>
#include <QtTest>

#include <nlohmann/json.hpp>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// Joined with the lab id, these give kGet and kUpdate: /lab/v1/availability, /get and lab-7 for
// the read, /update in place of /get for the write. A change here needs the same change in the two
// constants.
const Json kEndpoints = {{"endpoints",
    {{"labAvailability",
        {{"serviceEndpoint", "/lab/v1/availability"},
            {"endpoints", {{"getAvailability", "/get"}, {"updateAvailability", "/update"}}}}}}}};

const QString kGet = QStringLiteral("/lab/v1/availability/get/lab-7");
const QString kUpdate = QStringLiteral("/lab/v1/availability/update/lab-7");

// A fixed local time, 4 March 2026 at 10:00, handed to the states through setClock(). Time texts
// and the check for past times then give the same result on whatever day the tests run.
const QDateTime kNow(QDate(2026, 3, 4), QTime(10, 0));

// Builds a record whose flags follow from the arguments: an until-time also sets
// `autoRevertScheduled`, and not accepting orders also sets `overrideActive`. Time and reason are
// null unless given, and `baseStatus` stays the same throughout.
Json record(const char *status, bool accepting, Json until = nullptr, Json reason = nullptr)
{
    return {{"labId", "lab-7"}, {"labName", "Central"}, {"currentStatus", status},
        {"acceptingOrders", accepting}, {"temporaryUnavailableUntil", until}, {"statusReason", reason},
        {"autoRevertScheduled", !until.is_null()}, {"overrideActive", !accepting},
        {"baseStatus", "ACCEPTING_ORDERS"}};
}

Json envelope(const Json &data, const char *message = "OK")
{
    return {{"success", true}, {"message", message}, {"data", data}};
}

// Lets the dialog tests build their record directly from JSON, with no request to the server.
LabAvailabilityResponse availability(Json data)
{
    return LabAvailabilityResponse::fromJson(data);
}

// Writes the time without an offset or a Z, so it is read back as local time. kNow plus 90 seconds
// gives 2026-03-04T10:01:30.000.
QString localIso(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

} // namespace

// The tests follow two states. The card loads a record from the loopback server, shows it and
// sends updates; the dialog is built from a record, collects the user's choices and turns them
// into a request or hands that request to an action. Card tests wait for its signals, while dialog
// tests replace the clock and, where needed, the pickers, so they need neither server nor windows.
class LabAvailabilityTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_session.newCase(); }

    void shortTime_data()
    {
        QTest::addColumn<QString>("until");
        QTest::addColumn<QString>("text");
        const auto at = [](qint64 seconds) {
            return localIso(kNow.addSecs(seconds));
        };
        // Whole minutes are cut off, not rounded: 90 seconds is 1m, not 2m.
        QTest::newRow("90 seconds") << at(90) << "1m";
        QTest::newRow("59 minutes") << at(59 * 60) << "59m";
        // The unit changes exactly at 3600 seconds; one minute less still reads 59m.
        QTest::newRow("60 minutes") << at(3600) << "1h";
        // 86340 seconds is one minute short of a day. The minutes are dropped and the text stays
        // at 23h.
        QTest::newRow("23h59m") << at(24 * 3600 - 60) << "23h";
        // From a full day on, the date replaces the duration. 4 March 10:00 plus 24 hours is 5
        // March.
        QTest::newRow("24 hours") << at(24 * 3600) << "Mar 5";
        // A time already past keeps its sign and counts minutes, so -300 seconds gives -5m.
        QTest::newRow("5 minutes past") << at(-300) << "-5m";
        // Division towards zero makes -30 seconds into 0m, without a minus sign; rounding down
        // would give -1m.
        QTest::newRow("30 seconds past") << at(-30) << "0m";
        // In zones ahead of UTC by more than half an hour this moment already falls on 21 March.
        // The text still shows the date as written, so it must not be converted to local time
        // first.
        QTest::newRow("UTC keeps its own date") << "2026-03-20T23:30:00.000Z"
                                                << "Mar 20";
    }
    void shortTime()
    {
        QFETCH(QString, until);
        QFETCH(QString, text);
        QCOMPARE(LabAvailabilityCardState::formatShortDateTime(*DateTime::parse(until), kNow), text);
    }

    void cardLines_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("accepting");
        QTest::addColumn<QString>("until");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("titleTone");
        QTest::addColumn<QString>("stripTone");
        QTest::addColumn<QString>("again");
        // 90 seconds after kNow, which the card shows as 1m once its clock is fixed.
        const QString soon = localIso(kNow.addSecs(90));
        QTest::newRow("accepting") << "ACCEPTING_ORDERS" << true << ""
                                   << ""
                                   << "Accepting Orders"
                                   << "success"
                                   << "success"
                                   << "";
        // Differs from the row above only in the flag. The title text follows the status, while
        // both tones follow `accepting`: success for true, and error for the title with warning
        // for the strip for false.
        QTest::newRow("accepting flag off") << "ACCEPTING_ORDERS" << false << ""
                                            << ""
                                            << "Accepting Orders"
                                            << "error"
                                            << "warning"
                                            << "";
        QTest::newRow("temporary with a time") << "TEMPORARILY_UNAVAILABLE" << false << soon << "Staff"
                                               << "Temporarily Unavailable"
                                               << "error"
                                               << "warning"
                                               << "Available again 1m";
        QTest::newRow("temporary without a time") << "TEMPORARILY_UNAVAILABLE" << false << ""
                                                  << ""
                                                  << "Temporarily Unavailable"
                                                  << "error"
                                                  << "warning"
                                                  << "";
        // A time that cannot be parsed only removes the "Available again" line; the rest of the
        // card still shows.
        QTest::newRow("temporary, time does not parse") << "TEMPORARILY_UNAVAILABLE" << false << "later"
                                                        << ""
                                                        << "Temporarily Unavailable"
                                                        << "error"
                                                        << "warning"
                                                        << "";
        // The record carries a valid time here, so the empty text shows that the line depends on
        // the status as well as on the time.
        QTest::newRow("busy never shows the time") << "BUSY" << false << soon << ""
                                                   << "Busy"
                                                   << "error"
                                                   << "warning"
                                                   << "";
        QTest::newRow("closed") << "CLOSED" << false << ""
                                << ""
                                << "Closed"
                                << "error"
                                << "warning"
                                << "";
        QTest::newRow("holiday") << "HOLIDAY" << false << ""
                                 << ""
                                 << "Holiday"
                                 << "error"
                                 << "warning"
                                 << "";
        QTest::newRow("maintenance") << "MAINTENANCE" << false << ""
                                     << ""
                                     << "Maintenance"
                                     << "error"
                                     << "warning"
                                     << "";
        QTest::newRow("emergency") << "EMERGENCY" << false << ""
                                   << ""
                                   << "Emergency"
                                   << "error"
                                   << "warning"
                                   << "";
    }
    void cardLines()
    {
        QFETCH(QString, status);
        QFETCH(bool, accepting);
        QFETCH(QString, until);
        QFETCH(QString, reason);
        QFETCH(QString, title);
        QFETCH(QString, titleTone);
        QFETCH(QString, stripTone);
        QFETCH(QString, again);
        // Empty columns become JSON null, not empty strings, so these rows cover a record without
        // a time or a reason.
        m_server.on("GET", kGet)
            .reply(200,
                envelope(record(status.toUtf8().constData(), accepting,
                    until.isEmpty() ? Json() : Json(until.toStdString()),
                    reason.isEmpty() ? Json() : Json(reason.toStdString()))));
        LabAvailabilityCardState card;
        // Set before loading, since the "Available again" text is worked out from the difference
        // to this time.
        card.setClock([] {
            return kNow;
        });
        load(card);
        QCOMPARE(card.contentArea(), LabAvailabilityCardState::ContentArea::Content);
        QCOMPARE(card.statusTitleText(), title);
        QCOMPARE(card.titleTone(), titleTone);
        QCOMPARE(card.stripTone(), stripTone);
        QCOMPARE(card.availableAgainText(), again);
        // A null reason has to come out as an empty text, the same as the empty column.
        QCOMPARE(card.reasonText(), reason);
    }

    void cardFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error");
        // The first two rows show the message the server sent. The third gets no answer at all and
        // falls back on a general text.
        QTest::newRow("refused") << "refused"
                                 << "Lab not found";
        // Success without a record still counts as an error, as the card has nothing to show.
        QTest::newRow("no record") << "empty"
                                   << "Nothing here";
        QTest::newRow("unreachable") << "closed"
                                     << "Error fetching data";
    }
    void cardFailures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, error);
        if (kind == u"refused")
            m_server.on("GET", kGet).reply(200, {{"success", false}, {"message", "Lab not found"}});
        else if (kind == u"empty")
            m_server.on("GET", kGet)
                .reply(200, {{"success", true}, {"message", "Nothing here"}, {"data", nullptr}});
        else
            m_server.on("GET", kGet).drop();
        LabAvailabilityCardState card;
        // Before the first load the card already counts as loading, so it never starts out looking
        // empty or broken. Without a record the strip has the warning tone, the same as for a lab
        // that takes no orders.
        QCOMPARE(card.contentArea(), LabAvailabilityCardState::ContentArea::Loading);
        QCOMPARE(card.stripTone(), QStringLiteral("warning"));
        load(card);
        QCOMPARE(card.contentArea(), LabAvailabilityCardState::ContentArea::Error);
        QCOMPARE(card.errorMessage(), error);
        QCOMPARE(card.stripTone(), QStringLiteral("warning"));
        // Retry loads again.
        m_server.on("GET", kGet).reply(200, envelope(record("BUSY", false)));
        // The spy is made before reload(), so a signal sent early cannot be missed.
        QSignalSpy done(&card, &LabAvailabilityCardState::loaded);
        card.reload();
        // The error gives way to Loading at once, before the new answer has arrived.
        QCOMPARE(card.contentArea(), LabAvailabilityCardState::ContentArea::Loading);
        QVERIFY(done.wait());
        QCOMPARE(card.contentArea(), LabAvailabilityCardState::ContentArea::Content);
        QCOMPARE(card.statusTitleText(), QStringLiteral("Busy"));
    }

    void updateStoresTheReturnedRecord()
    {
        m_server.on("GET", kGet).reply(200, envelope(record("ACCEPTING_ORDERS", true)));
        m_server.on("PUT", kUpdate).reply(200, envelope(record("BUSY", false, nullptr, "Rush hour")));
        LabAvailabilityCardState card;
        load(card);
        QSignalSpy messages(&card, &LabAvailabilityCardState::messageShown);
        QSignalSpy updated(&card, &LabAvailabilityCardState::updated);
        // The request carries only a status. "Rush hour" exists solely in the server's answer, so
        // finding it on the card shows that the card takes over the returned record and not the
        // values it sent.
        auto sending = card._updateAvailability(
            LabAvailabilityUpdateRequest::create(QStringLiteral("lab-7"), EOperationalStatus::BUSY));
        QTRY_COMPARE(messages.size(), 1);
        // The text is the card's own; the envelope's message here is "OK".
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Availability updated successfully"));
        QVERIFY(messages.at(0).at(1).toBool());
        QCOMPARE(updated.size(), 1);
        QCOMPARE(card.statusTitleText(), QStringLiteral("Busy"));
        QCOMPARE(card.reasonText(), QStringLiteral("Rush hour"));
        // One read and one write: a successful update does not load the record again.
        QCOMPARE(m_server.requests().size(), 2);
    }

    // Both failures must leave the old record on the card and send no `updated`, so that listeners
    // do not act on a change that did not happen.
    void refusedUpdateKeepsTheRecord_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << "refused"
                                 << "Not allowed";
        QTest::newRow("500") << "500"
                             << "Error posting data";
    }
    void refusedUpdateKeepsTheRecord()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        m_server.on("GET", kGet).reply(200, envelope(record("ACCEPTING_ORDERS", true)));
        if (kind == u"refused")
            m_server.on("PUT", kUpdate).reply(200, {{"success", false}, {"message", "Not allowed"}});
        else
            m_server.on("PUT", kUpdate).reply(500, {{"success", false}, {"message", "boom"}});
        LabAvailabilityCardState card;
        load(card);
        QSignalSpy messages(&card, &LabAvailabilityCardState::messageShown);
        QSignalSpy updated(&card, &LabAvailabilityCardState::updated);
        auto sending = card._updateAvailability(
            LabAvailabilityUpdateRequest::create(QStringLiteral("lab-7"), EOperationalStatus::CLOSED));
        QTRY_COMPARE(messages.size(), 1);
        // The message is looked for inside the shown text rather than compared whole, so words
        // around it do not matter.
        QVERIFY2(
            messages.at(0).at(0).toString().contains(message), qPrintable(messages.at(0).at(0).toString()));
        QVERIFY(!messages.at(0).at(1).toBool());
        QVERIFY(updated.isEmpty());
        // The request asked for CLOSED; the title still comes from the record loaded before it.
        QCOMPARE(card.statusTitleText(), QStringLiteral("Accepting Orders"));
    }

    // A load that an update overtook does not replace the update's record.
    void overtakenLoadIsDropped()
    {
        m_server.on("GET", kGet).reply(200, envelope(record("ACCEPTING_ORDERS", true)));
        LabAvailabilityCardState card;
        load(card);
        // The read is held back for 300 ms while the write answers at once. The read is sent first
        // and arrives last, which is the order the test needs.
        m_server.on("GET", kGet).reply(200, envelope(record("CLOSED", false))).delay(300);
        m_server.on("PUT", kUpdate).reply(200, envelope(record("HOLIDAY", false)));
        QSignalSpy done(&card, &LabAvailabilityCardState::loaded);
        QSignalSpy updated(&card, &LabAvailabilityCardState::updated);
        card.reload();
        auto sending = card._updateAvailability(
            LabAvailabilityUpdateRequest::create(QStringLiteral("lab-7"), EOperationalStatus::HOLIDAY));
        QTRY_COMPARE(updated.size(), 1);
        // The overtaken load still ends with `loaded`, so waiting for it makes sure its CLOSED
        // answer had its chance to replace HOLIDAY. Checking right after `updated` would be too
        // early to prove anything.
        QVERIFY(done.wait());
        QCOMPARE(card.contentArea(), LabAvailabilityCardState::ContentArea::Content);
        QCOMPARE(card.statusTitleText(), QStringLiteral("Holiday"));
    }

    void dialogOpensFromTheRecord_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("until");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("sent"); // "unavailableUntil" of a save without changes
        // Without a stored time the date button asks for a date, while the time button already
        // offers its default of 6:00 PM.
        QTest::newRow("accepting") << "ACCEPTING_ORDERS"
                                   << ""
                                   << "Reason "
                                   << "Accept Orders"
                                   << "Add a note about why this change is being made..."
                                   << "Select date"
                                   << "6:00 PM"
                                   << ""
                                   << "null";
        // A stored time opens the dialog on Custom, because a fixed moment cannot be expressed as
        // one of the lengths. Saving at once sends that same moment back.
        QTest::newRow("temporary with a local time") << "TEMPORARILY_UNAVAILABLE"
                                                     << "2026-03-14T09:05:00.000"
                                                     << "Reason (Recommended)"
                                                     << "Update Status"
                                                     << "E.g., Staff shortage, equipment maintenance..."
                                                     << "Mar 14, 2026"
                                                     << "9:05 AM"
                                                     << "CUSTOM"
                                                     << "\"2026-03-14T09:05:00.000\"";
        // The same stored time as above fills the two buttons, but no preset is chosen and null is
        // sent: an until-time belongs to TEMPORARILY_UNAVAILABLE alone.
        QTest::newRow("maintenance with a stored time") << "MAINTENANCE"
                                                        << "2026-03-14T09:05:00.000"
                                                        << "Reason (Recommended)"
                                                        << "Update Status"
                                                        << "E.g., System upgrade, equipment repair..."
                                                        << "Mar 14, 2026"
                                                        << "9:05 AM"
                                                        << ""
                                                        << "null";
        QTest::newRow("maintenance") << "MAINTENANCE"
                                     << ""
                                     << "Reason (Recommended)"
                                     << "Update Status"
                                     << "E.g., System upgrade, equipment repair..."
                                     << "Select date"
                                     << "6:00 PM"
                                     << ""
                                     << "null";
        QTest::newRow("emergency") << "EMERGENCY"
                                   << ""
                                   << "Reason (Recommended)"
                                   << "Update Status"
                                   << "Please provide emergency details..."
                                   << "Select date"
                                   << "6:00 PM"
                                   << ""
                                   << "null";
    }
    void dialogOpensFromTheRecord()
    {
        QFETCH(QString, status);
        QFETCH(QString, until);
        QFETCH(QString, label);
        QFETCH(QString, button);
        QFETCH(QString, hint);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, preset);
        QFETCH(QString, sent);
        // The second argument is the action that receives the request. It stays empty because this
        // test reads request() directly and does not press the update button.
        LabAvailabilityUpdateDialogState dialog(
            availability(record(status.toUtf8().constData(), false,
                until.isEmpty() ? Json() : Json(until.toStdString()), "Short staffed")),
            {});
        QCOMPARE(dialog.selectedStatusValue(), status);
        QCOMPARE(dialog.reasonLabel(), label);
        QCOMPARE(dialog.buttonText(), button);
        QCOMPARE(dialog.hintText(), hint);
        QCOMPARE(dialog.reason(), QStringLiteral("Short staffed"));
        QCOMPARE(dialog.dateButtonText(), date);
        QCOMPARE(dialog.timeButtonText(), time);
        // The preset is optional; no choice is compared as an empty string.
        QCOMPARE(dialog.selectedPreset() ? enumName(*dialog.selectedPreset()) : QString(), preset);
        QCOMPARE(dialog.showsTemporaryOptions(), status == u"TEMPORARILY_UNAVAILABLE");
        QCOMPARE(dialog.showsCustom(), preset == u"CUSTOM");
        // Saving what the dialog shows sends the stored time back, never null in its place.
        dialog.setClock([] {
            // With the clock at 4 March, the stored 14 March lies ten days ahead and does not run
            // into the refusal of past times.
            return kNow;
        });
        const std::optional<LabAvailabilityUpdateRequest> request = dialog.request();
        QVERIFY(request);
        // dump() keeps the JSON quotes, so a time is expected inside quotes and null without them.
        QCOMPARE(QString::fromStdString(request->toJson().at("unavailableUntil").dump()), sent);
        // Custom is a choice within the dialog only. It goes out as a null preset with the moment
        // in `unavailableUntil`.
        QCOMPARE(request->toJson().at("durationPreset").is_null(), true);
    }

    // A zoned until-time is shown in local time, as it goes back as a local time.
    void zonedUntilIsLocal()
    {
        // The expected values are converted by Qt as well, so the test holds in any time zone. In
        // a zone two hours ahead, 12:30 UTC must show as 14:30.
        const QDateTime utc(QDate(2026, 3, 14), QTime(12, 30), Qt::UTC);
        LabAvailabilityUpdateDialogState dialog(
            availability(record("TEMPORARILY_UNAVAILABLE", false, "2026-03-14T12:30:00.000Z")), {});
        const QDateTime local = utc.toLocalTime();
        QCOMPARE(dialog.customDate(), std::optional<QDate>(local.date()));
        // The chosen time has hours and minutes only, so the expected one is rebuilt from those
        // two.
        QCOMPARE(
            dialog.customTime(), std::optional<QTime>(QTime(local.time().hour(), local.time().minute())));
    }

    void tables()
    {
        LabAvailabilityUpdateDialogState dialog(availability(record("ACCEPTING_ORDERS", true)), {});
        QStringList titles;
        // The order counts as well as the words, since the tiles appear in the order of this list.
        for (const AvailabilityStatusTile &tile : dialog.buildStatusGrid())
            titles << tile.title;
        QCOMPARE(titles,
            (QStringList{"Accepting Orders", "Temporarily Unavailable", "Busy", "Closed", "Holiday",
                "Maintenance", "Emergency"}));
        QStringList chips;
        for (const DurationPresetChip &chip : dialog.buildTemporaryOptions())
            chips << chip.label;
        QCOMPARE(chips,
            (QStringList{"30 minutes", "1 hour", "6 hours", "12 hours", "24 hours", "2 days", "Custom"}));
        // The flag selects between two colours for the same status: CLOSED is 616161 with false
        // and E0E0E0 with true.
        QCOMPARE(dialog.statusColorForDisplay("CLOSED", false), QColor(0x61, 0x61, 0x61));
        QCOMPARE(dialog.statusColorForDisplay("CLOSED", true), QColor(0xE0, 0xE0, 0xE0));
        QCOMPARE(dialog.statusColorForDisplay("HOLIDAY", false), QColor(0x7B, 0x1F, 0xA2));
        QCOMPARE(dialog.statusColorForDisplay("MAINTENANCE", true), QColor(0x64, 0xB5, 0xF6));
        dialog.selectStatus("BUSY");
        // The text colour depends on the chosen status as well as the flag. With true, BUSY needs
        // black and EMERGENCY needs white, so neither input is enough alone.
        QCOMPARE(dialog.buttonForegroundColor(true), QColor(Qt::black));
        QCOMPARE(dialog.buttonForegroundColor(false), QColor(Qt::white));
        dialog.selectStatus("EMERGENCY");
        QCOMPARE(dialog.buttonForegroundColor(true), QColor(Qt::white));
        // Catches a status that is added to the grid without an icon.
        for (const AvailabilityStatusTile &tile : dialog.buildStatusGrid())
            QVERIFY(tile.icon.isGlyph() && tile.icon.codePoint() != 0);
    }

    void presetRules()
    {
        LabAvailabilityUpdateDialogState dialog(availability(record("ACCEPTING_ORDERS", true)), {});
        dialog.setClock([] {
            return kNow;
        });
        // The pickers are passed in as coroutines, so these answer at once with fixed values and
        // no dialog opens. Their arguments, among them the limits for the date, are ignored here.
        dialog.setPickers(
            [](QDate, QDate, QDate) -> QCoro::Task<std::optional<QDate>> {
                co_return QDate(2026, 3, 6);
            },
            [](QTime) -> QCoro::Task<std::optional<QTime>> {
                co_return QTime(7, 45);
            });
        dialog.selectStatus("TEMPORARILY_UNAVAILABLE");
        dialog.togglePreset("DAYS_2");
        QCOMPARE(dialog.presetText(), QStringLiteral("Unavailable for 2 days"));
        dialog.togglePreset("CUSTOM");
        QVERIFY(dialog.showsCustom());
        // Custom has no length to put into words, so the preset text is empty; the until text
        // takes over once a date is picked.
        QCOMPARE(dialog.presetText(), QString());
        dialog.selectDate();
        // The pick comes back through a coroutine, so the text is polled rather than read straight
        // after the call.
        QTRY_COMPARE(dialog.dateButtonText(), QStringLiteral("Mar 06, 2026"));
        // No time has been picked yet, so the sentence uses the default of 6:00 PM. The day is
        // written with two digits.
        QCOMPARE(dialog.untilText(), QStringLiteral("Lab will be unavailable until Mar 06, 2026 at 6:00 PM"));
        dialog.selectTime();
        QTRY_COMPARE(dialog.timeButtonText(), QStringLiteral("7:45 AM"));
        // Another status clears the preset but keeps the custom date and time.
        dialog.selectStatus("BUSY");
        QVERIFY(!dialog.selectedPreset());
        // Returning to the first status does not bring the old preset back, but the picked date
        // and time are still there for the next time Custom is chosen.
        dialog.selectStatus("TEMPORARILY_UNAVAILABLE");
        QVERIFY(!dialog.selectedPreset());
        QCOMPARE(dialog.customDate(), std::optional<QDate>(QDate(2026, 3, 6)));
        QCOMPARE(dialog.customTime(), std::optional<QTime>(QTime(7, 45)));
        // Deselecting the selected chip leaves none.
        dialog.togglePreset("HOUR_1");
        dialog.togglePreset("HOUR_1");
        QVERIFY(!dialog.selectedPreset());
    }

    void requestBody_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("body");
        // A length is sent by its name with a null until-time; the dialog does not work out the
        // end itself.
        QTest::newRow("one hour")
            << "TEMPORARILY_UNAVAILABLE"
            << "HOUR_1" << QDate() << QTime() << ""
            << R"({"labId":"lab-7","status":"TEMPORARILY_UNAVAILABLE","unavailableUntil":null,)"
               R"("reason":null,"durationPreset":"HOUR_1","forceOverride":true})";
        // A custom moment is sent as local time without an offset, and the preset is null. At most
        // one of the two fields is filled.
        QTest::newRow("custom an hour ahead")
            << "TEMPORARILY_UNAVAILABLE"
            << "CUSTOM" << QDate(2026, 3, 4) << QTime(11, 0) << "Staff"
            << R"({"labId":"lab-7","status":"TEMPORARILY_UNAVAILABLE","unavailableUntil":"2026-03-04T11:00:00.000",)"
               R"("reason":"Staff","durationPreset":null,"forceOverride":true})";
        // Custom alone, without a date, still yields a request, with both the time and the preset
        // null. The 6:00 PM default does not lead to a time on its own.
        QTest::newRow("custom without a date")
            << "TEMPORARILY_UNAVAILABLE"
            << "CUSTOM" << QDate() << QTime() << ""
            << R"({"labId":"lab-7","status":"TEMPORARILY_UNAVAILABLE",)"
               R"("unavailableUntil":null,"reason":null,"durationPreset":null,)"
               R"("forceOverride":true})";
        QTest::newRow("no chip")
            << "TEMPORARILY_UNAVAILABLE"
            << "" << QDate() << QTime() << ""
            << R"({"labId":"lab-7","status":"TEMPORARILY_UNAVAILABLE","unavailableUntil":null,)"
               R"("reason":null,"durationPreset":null,"forceOverride":true})";
        // The reason is not trimmed: three spaces go out as they are, while an empty reason, as in
        // the first row, becomes null.
        QTest::newRow("reason of spaces") << "BUSY"
                                          << "" << QDate() << QTime() << "   "
                                          << R"({"labId":"lab-7","status":"BUSY","unavailableUntil":null,)"
                                             R"("reason":"   ","durationPreset":null,"forceOverride":true})";
    }
    void requestBody()
    {
        QFETCH(QString, status);
        QFETCH(QString, preset);
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        QFETCH(QString, reason);
        QFETCH(QString, body);
        LabAvailabilityUpdateDialogState dialog(availability(record("ACCEPTING_ORDERS", true)), {});
        dialog.setClock([] {
            return kNow;
        });
        dialog.setPickers(
            [date](QDate, QDate, QDate) -> QCoro::Task<std::optional<QDate>> {
                co_return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
            },
            [time](QTime) -> QCoro::Task<std::optional<QTime>> {
                co_return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
            });
        // The status has to come first, because choosing another status clears the preset. The
        // record opens on ACCEPTING_ORDERS, so a preset toggled earlier would be lost.
        dialog.selectStatus(status);
        if (!preset.isEmpty())
            dialog.togglePreset(preset);
        if (date.isValid())
            dialog.selectDate();
        if (time.isValid())
            dialog.selectTime();
        // Gives a picker result that is still pending the chance to arrive, since request() reads
        // the date and time as they are at that moment.
        QCoreApplication::processEvents();
        dialog.setReason(reason);
        const std::optional<LabAvailabilityUpdateRequest> request = dialog.request();
        QVERIFY(request);
        // Comparing the text also checks the key order, and that unused fields are present as null
        // instead of being left out.
        QCOMPARE(QString::fromStdString(request->toJson().dump()), body);
    }

    // A custom time already past is refused and nothing is handed on; a future one is sent and
    // the dialog closes once the card's action completes.
    void pastTimeRefused()
    {
        // Counts how often the dialog hands a request to its action: none after the refusal, one
        // after the good time.
        int handed = 0;
        LabAvailabilityUpdateDialogState dialog(availability(record("TEMPORARILY_UNAVAILABLE", false)),
            [&](LabAvailabilityUpdateRequest) -> QCoro::Task<> {
                ++handed;
                co_return;
            });
        dialog.setClock([] {
            return kNow;
        });
        // The time picker captures this by reference, so assigning a new value later changes what
        // the next selectTime() returns.
        QTime picked(9, 59);
        dialog.setPickers(
            [](QDate, QDate, QDate) -> QCoro::Task<std::optional<QDate>> {
                co_return kNow.date();
            },
            [&picked](QTime) -> QCoro::Task<std::optional<QTime>> {
                co_return picked;
            });
        // The date picker returns kNow's own day, so the time alone decides: 9:59 is one minute
        // before the clock's 10:00, and 11:00 is an hour after it.
        dialog.togglePreset("CUSTOM");
        dialog.selectDate();
        dialog.selectTime();
        QTRY_COMPARE(dialog.customTime(), std::optional<QTime>(QTime(9, 59)));
        QSignalSpy messages(&dialog, &LabAvailabilityUpdateDialogState::messageShown);
        QSignalSpy closing(&dialog, &LabAvailabilityUpdateDialogState::closeRequested);
        dialog.handleUpdate();
        // Checked without waiting, so the refusal must happen inside handleUpdate() itself, before
        // the dialog turns busy or calls the action.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Please select a future date and time"));
        QVERIFY(!dialog.busy());
        QCOMPARE(handed, 0);
        QVERIFY(closing.isEmpty());
        picked = QTime(11, 0);
        dialog.selectTime();
        // Waits until the new time has arrived; pressing update earlier could still send the
        // dialog down the refusal path with 9:59.
        QTRY_COMPARE(dialog.customTime(), std::optional<QTime>(QTime(11, 0)));
        dialog.handleUpdate();
        // Closing is waited for because the action is a coroutine and the dialog asks to close
        // only after it has completed.
        QTRY_COMPARE(closing.size(), 1);
        QCOMPARE(handed, 1);
    }

private:
    // Sets the lab id, which the request path needs, before loading. The signal marks the end of a
    // load and not its success, as cardFailures() uses this helper for refused and dropped
    // requests too, so callers check contentArea() themselves.
    void load(LabAvailabilityCardState &card)
    {
        card.setLabId(QStringLiteral("lab-7"));
        QSignalSpy done(&card, &LabAvailabilityCardState::loaded);
        card.load();
        QVERIFY(done.wait());
    }

    // The reference below is bound to the session's server, and members are initialised in the
    // order they are declared, so these two lines must not be swapped.
    test::LoopbackSession m_session{kEndpoints};
    test::FakeBackend &m_server = m_session.server();
};

QTEST_MAIN(LabAvailabilityTest)
#include "test_labavailability.moc"
