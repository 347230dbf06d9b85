/*
 * These tests check DateHelper in three directions: ISO dates to display text, several ISO forms
 * to yyyy-MM-dd, and displayed dates back to yyyy-MM-dd. Qt Test fills the rows from each _data
 * slot and then runs the slot of the matching name once per row. The directions treat bad input
 * differently: the first two hand unreadable text back unchanged, while toBackendDateString
 * throws. Impossible days differ too, as they roll over in the first and last direction but not in
 * formatDateForApi.
 */
#include "backend/helpers/datehelper.h"

#include <QTest>

#include <stdexcept>

using halvo::DateHelper;

class TestDateHelper : public QObject {
    Q_OBJECT
private slots:
    void readable_data();
    void readable();
    void formatForApi_data();
    void formatForApi();
    void toBackend_data();
    void toBackend();
    void toBackendRefusesUnreadableText();
};

void TestDateHelper::readable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern"); // empty: toReadableDate; "full": toFullReadableDate
    QTest::addColumn<QString>("expected");

    QTest::newRow("readable") << "2025-01-05"
                              << ""
                              << "5 Jan 2025";
    QTest::newRow("readable two-digit day") << "2024-12-25"
                                            << ""
                                            << "25 Dec 2024";
    QTest::newRow("full") << "2025-01-05"
                          << "full"
                          << "Sunday, 5 Jan 2025";
    QTest::newRow("full leap day") << "2024-02-29"
                                   << "full"
                                   << "Thursday, 29 Feb 2024";
    // Text that can't be read as a date comes back as it was, so an empty string stays empty and
    // "tomorrow" stays "tomorrow".
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    QTest::newRow("not a date") << "tomorrow"
                                << ""
                                << "tomorrow";
    QTest::newRow("not a date, full") << "n/a"
                                      << "full"
                                      << "n/a";
    // Month 13 of 2024 counts on into the next year and becomes January 2025.
    QTest::newRow("month rolls over") << "2024-13-05"
                                      << ""
                                      << "5 Jan 2025";
    // February 2025 has 28 days, so day 30 lies two days past its end and becomes 2 March.
    QTest::newRow("day rolls over") << "2025-02-30"
                                    << ""
                                    << "2 Mar 2025";
    QTest::newRow("text after the date ignored") << "2025-01-05T10:30:00Z"
                                                 << ""
                                                 << "5 Jan 2025";
    QTest::newRow("day first, slashes") << "05/03/2026"
                                        << ""
                                        << "05/03/2026";
    QTest::newRow("one-digit month") << "2025-1-05"
                                     << ""
                                     << "2025-1-05";
    QTest::newRow("two-digit year") << "25-01-05"
                                    << ""
                                    << "25-01-05";
    // The date must start at the first character; the blank isn't trimmed, and it is still there
    // in the returned text.
    QTest::newRow("blank before the date") << " 2025-01-05"
                                           << ""
                                           << " 2025-01-05";
    // A third digit after the day makes the text unreadable, while a "T" or a blank there is
    // accepted and the rest ignored.
    QTest::newRow("day runs on") << "2025-01-050"
                                 << ""
                                 << "2025-01-050";
    QTest::newRow("basic form") << "20250105"
                                << ""
                                << "20250105";
    QTest::newRow("words after the date") << "2025-01-05 morning"
                                          << ""
                                          << "5 Jan 2025";
    // These are Arabic-Indic digits spelling 2025-01-05. Only the digits 0 to 9 are read, so a
    // digit test that accepts other Unicode digits would break this row.
    QTest::newRow("other digits") << "\u0662\u0660\u0662\u0665-\u0660\u0661-\u0660\u0665"
                                  << ""
                                  << "\u0662\u0660\u0662\u0665-\u0660\u0661-\u0660\u0665";
    QTest::newRow("full, not in form") << "2025/01/05"
                                       << "full"
                                       << "2025/01/05";
    QTest::newRow("own pattern") << "2025-01-05"
                                 << "MMM d, yyyy"
                                 << "Jan 5, 2025";
    // "E" gives the short weekday, and the doubled letters give two digits each: 4 July 2025 is
    // "Fri 04/07/25".
    QTest::newRow("own pattern weekday") << "2025-07-04"
                                         << "E dd/MM/yy"
                                         << "Fri 04/07/25";
}

void TestDateHelper::readable()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    // The pattern column picks the function under test; a text other than empty or "full" is
    // itself passed on as the pattern.
    if (pattern.isEmpty()) {
        QCOMPARE(DateHelper::toReadableDate(text), expected);
    } else if (pattern == "full") {
        QCOMPARE(DateHelper::toFullReadableDate(text), expected);
    } else {
        QCOMPARE(DateHelper::formatLocalDateToReadable(text, pattern), expected);
    }
}

void TestDateHelper::formatForApi_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("already api form") << "2025-01-05"
                                      << "2025-01-05";
    // Text already shaped like yyyy-MM-dd is returned without a range check, so month 13 and day
    // 45 neither roll over nor fail.
    QTest::newRow("api form kept even if odd") << "2025-13-45"
                                               << "2025-13-45";
    // With no offset in the text, the day is taken as written.
    QTest::newRow("date-time") << "2025-01-05T10:30:00"
                               << "2025-01-05";
    QTest::newRow("date-time with fraction") << "2025-01-05T23:59:59.999"
                                             << "2025-01-05";
    QTest::newRow("space separator") << "2025-01-05 10:30"
                                     << "2025-01-05";
    QTest::newRow("utc") << "2025-01-05T23:30:00Z"
                         << "2025-01-05";
    // With an offset the result is the UTC day: 02:00 at +05:30 is 20:30 UTC on the day before,
    // the 4th.
    QTest::newRow("offset moves back a day") << "2025-01-05T02:00:00+05:30"
                                             << "2025-01-04";
    // Here 22:00 at -03:00 is 01:00 UTC on the next day, the 6th.
    QTest::newRow("negative offset moves on a day") << "2025-01-05T22:00:00-03:00"
                                                    << "2025-01-06";
    QTest::newRow("basic form") << "20250105"
                                << "2025-01-05";
    QTest::newRow("basic date-time") << "20250105T103000Z"
                                     << "2025-01-05";
    QTest::newRow("unreadable") << "05/01/2025"
                                << "05/01/2025";
    // Unlike a bare date, a date-time must be a real one: 30 February is handed back whole and not
    // cut to its date part.
    QTest::newRow("invalid date-time") << "2025-02-30T10:00:00"
                                       << "2025-02-30T10:00:00";
    QTest::newRow("empty") << ""
                           << "";
    // The newline must survive. A pattern whose end anchor also matches before a final newline
    // would still return this text, but one that trims would not.
    QTest::newRow("trailing newline") << "2025-01-05\n"
                                      << "2025-01-05\n";
}

void TestDateHelper::formatForApi()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(DateHelper::formatDateForApi(text), expected);
}

void TestDateHelper::toBackend_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("displayed date") << "Sun, Jan 5, 2025"
                                    << "2025-01-05";
    QTest::newRow("two-digit day") << "Wed, Dec 31, 2025"
                                   << "2025-12-31";
    // 5 January 2025 is a Sunday, yet "Mon" is accepted, because the date is taken from month, day
    // and year alone.
    QTest::newRow("weekday not checked") << "Mon, Jan 5, 2025"
                                         << "2025-01-05";
    // The day rolls over as in the readable rows: 30 February 2025 becomes 2 March.
    QTest::newRow("day rolls over") << "Sat, Feb 30, 2025"
                                    << "2025-03-02";
    QTest::newRow("day with a zero") << "Sun, Jan 05, 2025"
                                     << "2025-01-05";
    QTest::newRow("time after the year") << "Sun, Jan 5, 2025 10:30"
                                         << "2025-01-05";
}

void TestDateHelper::toBackend()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(DateHelper::toBackendDateString(text), expected);
}

void TestDateHelper::toBackendRefusesUnreadableText()
{
    // Each text breaks the displayed form in one way or more: missing commas, day before month, a
    // year of two or five digits, or a month name of four letters. None may come back unchanged,
    // since the caller would take it for a backend date.
    for (const QString &text : {QString("2025-01-05"), QString(""), QString("yesterday"),
             QString("Sun Jan 5 2025"), QString("Sun, 5 Jan, 2025"), QString("Sun, Jan 5, 25"),
             QString("Sun, Jan 5, 20255"), QString("Sun, Sept 5, 2025"), QString("05/03/2026")}) {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, DateHelper::toBackendDateString(text));
    }
}

QTEST_GUILESS_MAIN(TestDateHelper)
#include "test_datehelper.moc"
