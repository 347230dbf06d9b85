// The STOMP frame decoder. Every frame it reads must encode to bytes that decode to the same
// frame again (CONNECT and CONNECTED, whose headers cannot be escaped, to one frame).

#include "fuzzsupport.h"

#include "backend/realtime/stompframe.h"

using namespace halvo;

namespace {

// Decodes the input into frames and sends each one alone through encode and decode. Command and
// body must come back the same, and so must the headers, except for CONNECT and CONNECTED. Headers
// are compared through this helper, which keeps their order and drops content-length from both
// sides, so a length found on one side only does not count as a difference.
StompHeaders withoutLength(const StompHeaders &headers)
{
    StompHeaders out;
    for (const auto &header : headers)
        if (header.first != QLatin1String("content-length"))
            out.append(header);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quietMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // An error in the input itself is no failure: the frames that were returned are still checked.
    const StompFrame::Decoded decoded = StompFrame::decode(bytes);
    for (const StompFrame &frame : decoded.frames) {
        (void)frame.toLogString();
        (void)frame.header(u"content-length");
        const StompFrame::Decoded again = StompFrame::decode(frame.encode());
        fuzz::check(again.error.isEmpty(), "an encoded frame does not decode");
        fuzz::check(
            again.frames.size() == 1 && again.heartbeats == 0, "an encoded frame decodes to other frames");
        // front() needs a non-empty list, which the size check above has ensured by aborting
        // otherwise.
        const StompFrame &copy = again.frames.front();
        fuzz::check(copy.command() == frame.command() && copy.body() == frame.body(),
            "an encoded frame decodes to another command or body");
        const bool escaped
            = frame.command() != QLatin1String("CONNECT") && frame.command() != QLatin1String("CONNECTED");
        if (escaped)
            fuzz::check(withoutLength(copy.headers()) == withoutLength(frame.headers()),
                "an encoded frame decodes to other headers");
    }
    return 0;
}
