// The date-time parser of the record kit and the date texts of DateHelper. A text that parses
// must print in a form that parses back to the same value.

#include "fuzzsupport.h"

#include "backend/helpers/datehelper.h"
#include "domain/kitvalues.h"

#include <QDateTime>

#include <stdexcept>

using namespace halvo;

// Runs each input through the date-time parser as raw bytes and again as a QString. A parsed value
// must survive three round trips: its ISO form, its text form and its separate parts. The
// DateHelper calls have no result to compare; they are run to show that nothing but the expected
// exceptions comes out.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quietMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view raw = fuzz::text(data, size);
    if (const std::optional<DateTime> value = DateTime::parse(raw)) {
        const QString iso = value->toIso8601();
        const std::optional<DateTime> again = DateTime::parse(iso);
        fuzz::check(again.has_value(), "a printed date-time does not parse");
        // check() aborts on a false condition, so again holds a value here.
        fuzz::check(*again == *value, "a printed date-time parses to another value");
        fuzz::check(DateTime::parse(value->toString()) == value, "the text form does not parse back");
        // The last number is the whole fraction in microseconds: 12 ms and 345 µs go in as 12 *
        // 1000 + 345 = 12345.
        const std::optional<DateTime> fromParts
            = DateTime::fromParts(value->year(), value->month(), value->day(), value->hour(), value->minute(),
                value->second(), value->millisecond() * 1000 + value->microsecond(), value->isUtc());
        fuzz::check(fromParts == value, "the parts of a date-time build another value");
        (void)value->toQDateTime();
        (void)value->toUtc();
        (void)value->toLocal();
    }
    // Only JsonReadError is an accepted refusal; another exception type would escape and end the
    // run.
    try {
        (void)DateTime::parseOrThrow(raw);
    } catch (const JsonReadError &) {
    }

    // fromUtf8() replaces invalid bytes, so the QString calls can see a different text from raw.
    const QString text = fuzz::qtext(data, size);
    (void)DateTime::parse(text);
    (void)DateHelper::toReadableDate(text);
    (void)DateHelper::toFullReadableDate(text);
    (void)DateHelper::formatLocalDateToReadable(text, QStringLiteral("EEE, MMM d, yyyy"));
    (void)DateHelper::formatDateForApi(text);
    try {
        (void)DateHelper::toBackendDateString(text);
    } catch (const std::invalid_argument &) {
    }
    return 0;
}
