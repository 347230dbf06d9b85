/*
 * Splits a recorded multipart/form-data body into parts by searching for the boundary named in the
 * Content-Type header. Each part is divided at its first blank line into headers and data, and the
 * names are then read from those headers. The data stays raw bytes, while the names are decoded as
 * UTF-8.
 */
#include "multipartparts.h"

#include <QRegularExpression>

namespace halvo::test {

namespace {

QString dispositionValue(const QByteArray &headers, const char *key)
{
    // The leading "[; ]" keeps "name" from matching inside "filename": in `; filename="a.png";
    // name="file"` the key "name" gives "file".
    const QRegularExpression pattern(QStringLiteral("[; ]%1=\"([^\"]*)\"").arg(QLatin1String(key)));
    const QRegularExpressionMatch found = pattern.match(QString::fromUtf8(headers));
    return found.hasMatch() ? found.captured(1) : QString();
}

} // namespace

QList<MultipartPart> multipartParts(const RecordedRequest &request)
{
    const QByteArray type = request.header("Content-Type");
    const qsizetype at = type.indexOf("boundary=");
    if (!type.startsWith("multipart/form-data") || at < 0)
        return {};
    QByteArray boundary = type.mid(at + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;
    QList<MultipartPart> parts;
    qsizetype from = request.body.indexOf(delimiter);
    while (from >= 0) {
        from += delimiter.size();
        // Two dashes after the delimiter mark the end of the body.
        if (request.body.mid(from, 2) == "--")
            break;
        from += 2; // CRLF after the delimiter
        // The CRLF before a delimiter belongs to the delimiter, so it is matched here and kept out
        // of the data.
        const qsizetype next = request.body.indexOf("\r\n" + delimiter, from);
        if (next < 0)
            break;
        const QByteArray chunk = request.body.mid(from, next - from);
        const qsizetype split = chunk.indexOf("\r\n\r\n");
        MultipartPart part;
        part.headers = chunk.left(split);
        part.name = dispositionValue(part.headers, "name");
        part.fileName = dispositionValue(part.headers, "filename");
        part.data = chunk.mid(split + 4);
        parts.append(part);
        // Steps over that CRLF to the delimiter itself, where the loop expects to start.
        from = next + 2;
    }
    return parts;
}

} // namespace halvo::test
