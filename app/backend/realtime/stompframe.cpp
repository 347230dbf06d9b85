/*
 * Turns STOMP frames into the bytes of a WebSocket message and back. Encoding writes command,
 * headers, blank line, body and a closing NUL; decoding walks one message with a single read
 * position, collecting whole frames and counting the line ends between them. Both directions ask
 * the same helper whether a command's headers are escaped, so they must keep agreeing on it.
 * Decoding reports trouble through an error text instead of throwing, and frames completed before
 * the trouble stay in the result.
 */
#include "backend/realtime/stompframe.h"

#include <QStringList>

namespace halvo {

namespace {

// CONNECT and CONNECTED keep their headers unescaped, for STOMP 1.0 peers.
bool escapesHeaders(const QString &command)
{
    return command != QLatin1String("CONNECT") && command != QLatin1String("CONNECTED");
}

// Works on the UTF-8 bytes, which is sound because the four escaped characters are ASCII and never
// occur inside a multi-byte sequence. A value `a:b` becomes `a\cb`, so a colon in a name cannot be
// taken for the separator, nor a line break for the end of the header.
QByteArray escape(const QString &text)
{
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case ':':
            out += "\\c";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A colon left in a name would move the point where the reader splits the line, while one in a
// value does no harm, since the split is at the first colon: name `a:b` goes out as `ab`, value
// `a:b` unchanged.
QByteArray stripLineBreaks(const QString &text, bool dropColons)
{
    QByteArray out = text.toUtf8();
    out.removeIf([dropColons](char c) {
        return c == '\r' || c == '\n' || (dropColons && c == ':');
    });
    return out;
}

// Reverses `escape` in a single pass, so the output of one escape never starts another: `\\c`
// yields a backslash and a `c`, not a colon. On failure it returns nothing and sets `error`; on
// success `error` is left alone.
std::optional<QString> unescape(QByteArrayView raw, QString *error)
{
    QByteArray out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps onto the character after the backslash; the loop's own increment then passes it,
        // so an escape consumes two bytes.
        if (++i == raw.size()) {
            *error = QStringLiteral("a header ends in a lone backslash");
            return std::nullopt;
        }
        switch (raw[i]) {
        case '\\':
            out += '\\';
            break;
        case 'r':
            out += '\r';
            break;
        case 'n':
            out += '\n';
            break;
        case 'c':
            out += ':';
            break;
        default:
            *error
                = QStringLiteral("a header holds the undefined escape \\%1").arg(QChar::fromLatin1(raw[i]));
            return std::nullopt;
        }
    }
    return QString::fromUtf8(out);
}

// Compares whole names in any letter case, so `Authorization` and `authorization` are both masked.
// This list affects log text only, not what is sent.
bool isSecretHeader(const QString &name)
{
    static const QStringList secrets{QStringLiteral("authorization"), QStringLiteral("passcode"),
        QStringLiteral("password"), QStringLiteral("token")};
    return secrets.contains(name, Qt::CaseInsensitive);
}

// Frames larger than this are refused rather than buffered.
constexpr qsizetype maxBodySize = 64 * 1024 * 1024;

} // namespace

StompFrame::StompFrame(QString command, StompHeaders headers, QByteArray body)
    : m_command(std::move(command))
    , m_headers(std::move(headers))
    , m_body(std::move(body))
{
}

// Names match case-sensitively. A header that is present with an empty value gives an empty
// string, which differs from the absent result.
std::optional<QString> StompFrame::header(QStringView name) const
{
    for (const auto &[key, value] : m_headers) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

// A SEND with header `destination:/topic/a` and body `hi` becomes the lines `SEND`,
// `destination:/topic/a`, `content-length:2`, an empty line, then `hi` and the NUL. A
// `content-length` supplied by the caller is skipped, so it can't contradict the computed one.
QByteArray StompFrame::encode() const
{
    const bool escaped = escapesHeaders(m_command);
    QByteArray out = m_command.toUtf8();
    out += '\n';
    for (const auto &[name, value] : m_headers) {
        // Nameless header lines make the frame unreadable; the body's own length is written below.
        const QByteArray wireName = escaped ? escape(name) : stripLineBreaks(name, true);
        if (wireName.isEmpty() || wireName == "content-length") {
            continue;
        }
        out += wireName + ':' + (escaped ? escape(value) : stripLineBreaks(value, false)) + '\n';
    }
    // The length is what lets a body contain NUL bytes: without it `decode` ends the body at the
    // first NUL.
    if (!m_body.isEmpty()) {
        out += "content-length:" + QByteArray::number(m_body.size()) + '\n';
    }
    out += '\n';
    out += m_body;
    out += '\0';
    return out;
}

QString StompFrame::toLogString() const
{
    QStringList parts{m_command};
    for (const auto &[name, value] : m_headers) {
        parts << name + QLatin1Char(':') + (isSecretHeader(name) ? QStringLiteral("***") : value);
    }
    if (!m_body.isEmpty()) {
        parts << QStringLiteral("(body of %1 bytes)").arg(m_body.size());
    }
    return parts.join(QLatin1Char(' '));
}

// Each pass of the outer loop takes either one heart-beat or one complete frame. A frame is
// appended only after its terminating NUL was found, so an error never leaves a partial frame in
// the list, and reading does not resume after an error.
StompFrame::Decoded StompFrame::decode(const QByteArray &data)
{
    Decoded result;
    qsizetype pos = 0;
    const qsizetype size = data.size();

    // One line without its end-of-line (LF or CR LF); absent when the data ends first.
    auto readLine = [&]() -> std::optional<QByteArrayView> {
        // For `AB\r\n` at position 0, `end` is 3, `stop` drops to 2, the line is `AB` and `pos`
        // moves to 4. The `stop > pos` test keeps an empty line from looking at the byte before
        // it. The returned view points into `data`, so it is copied before being stored.
        const qsizetype end = data.indexOf('\n', pos);
        if (end < 0) {
            return std::nullopt;
        }
        qsizetype stop = end;
        if (stop > pos && data[stop - 1] == '\r') {
            --stop;
        }
        const QByteArrayView line(data.constData() + pos, stop - pos);
        pos = end + 1;
        return line;
    };

    while (pos < size) {
        if (data[pos] == '\n') {
            ++result.heartbeats;
            ++pos;
            continue;
        }
        if (data[pos] == '\r' && pos + 1 < size && data[pos + 1] == '\n') {
            ++result.heartbeats;
            pos += 2;
            continue;
        }

        const auto commandLine = readLine();
        if (!commandLine) {
            result.error = QStringLiteral("the frame ends inside its command line");
            return result;
        }
        const QString command = QString::fromUtf8(*commandLine);
        if (command.isEmpty() || !std::all_of(command.begin(), command.end(), [](QChar c) {
                return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
            })) {
            result.error = QStringLiteral("the frame has no valid command");
            return result;
        }
        const bool escaped = escapesHeaders(command);

        StompHeaders headers;
        for (;;) {
            const auto line = readLine();
            if (!line) {
                result.error = QStringLiteral("the frame ends inside its headers");
                return result;
            }
            if (line->isEmpty()) {
                break;
            }
            const qsizetype colon = line->indexOf(':');
            // Covers both a missing colon (-1) and an empty name (0). Only the first colon splits,
            // so `a:b:c` is name `a` with value `b:c`.
            if (colon <= 0) {
                result.error = QStringLiteral("a header line has no name");
                return result;
            }
            const QByteArrayView rawName = line->first(colon);
            const QByteArrayView rawValue = line->sliced(colon + 1);
            if (escaped) {
                const auto name = unescape(rawName, &result.error);
                // The value is tried only when the name was readable, so the error of a bad name
                // is the one reported.
                const auto value = name ? unescape(rawValue, &result.error) : std::nullopt;
                if (!value) {
                    return result;
                }
                headers.append({*name, *value});
            } else {
                headers.append({QString::fromUtf8(rawName), QString::fromUtf8(rawValue)});
            }
        }

        QByteArray body;
        std::optional<QString> lengthText;
        for (const auto &[name, value] : headers) {
            if (name == QLatin1String("content-length")) {
                lengthText = value;
                break;
            }
        }
        if (lengthText) {
            bool ok = false;
            const qlonglong length = lengthText->toLongLong(&ok);
            // `toLongLong` accepts a leading plus sign, hence the separate test for it. The upper
            // bound also keeps `length + 1` below from overflowing.
            if (!ok || length < 0 || length > maxBodySize || lengthText->startsWith(QLatin1Char('+'))) {
                result.error = QStringLiteral("the frame has an invalid content-length");
                return result;
            }
            // The size test must come first, as it guarantees that `data[pos + length]` exists.
            // With length 2, at least 3 bytes must remain: two of body and the NUL. The length
            // counts bytes, not characters.
            if (size - pos < length + 1 || data[pos + length] != '\0') {
                result.error = QStringLiteral("the frame's body does not match its content-length");
                return result;
            }
            body = data.sliced(pos, length);
            pos += length + 1;
        } else {
            const qsizetype nul = data.indexOf('\0', pos);
            if (nul < 0) {
                result.error = QStringLiteral("the frame is not terminated");
                return result;
            }
            body = data.sliced(pos, nul - pos);
            pos = nul + 1;
        }
        result.frames.append(StompFrame(command, std::move(headers), std::move(body)));
    }
    return result;
}

} // namespace halvo
