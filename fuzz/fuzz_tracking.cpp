// The tracking-frame parser of the real-time channel: a frame reads to a position fix or fails
// with a read error; a fix written as a record reads back equal.

#include "fuzzsupport.h"

#include "domain/locationhelper.h"

using namespace halvo;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quietMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::optional<LiveLocation> fix;
    try {
        fix = LocationHelper::parseLocationTrackingMessage(fuzz::qtext(data, size));
    } catch (const JsonReadError &) {
        return 0;
    }
    (void)fix->toString();
    fuzz::check(LiveLocation::fromJson(fix->toJson()) == *fix, "a position fix reads back different");
    return 0;
}
