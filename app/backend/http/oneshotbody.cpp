/*
 * Supplies upload bodies for the sender: a sequential device that gives out its bytes once, and an
 * encoder that turns a multipart form into one byte array. The encoder's bytes can be handed to
 * the device, with prepare() called on the request first.
 */
#include "backend/http/oneshotbody.h"

#include <QNetworkRequest>
#include <QRandomGenerator>

#include <cstring>

namespace halvo::http {

OneShotBody::OneShotBody(QByteArray data, QObject *parent)
    : QIODevice(parent)
    , m_data(std::move(data))
{
    // QNetworkAccessManager needs an upload device that is already open for reading.
    open(QIODevice::ReadOnly);
}

qint64 OneShotBody::bytesAvailable() const
{
    // The base class adds the bytes QIODevice has already taken into its own buffer.
    return m_data.size() - m_read + QIODevice::bytesAvailable();
}

void OneShotBody::prepare(QNetworkRequest &request, qint64 length)
{
    request.setHeader(QNetworkRequest::ContentLengthHeader, length);
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
}

qint64 OneShotBody::readData(char *data, qint64 maxSize)
{
    const qint64 left = m_data.size() - m_read;
    // On a sequential device -1 means the end, while 0 would mean that more may follow.
    if (left <= 0)
        return -1;
    const qint64 count = qMin(left, maxSize);
    std::memcpy(data, m_data.constData() + m_read, size_t(count));
    m_read += count;
    return count;
}

qint64 OneShotBody::writeData(const char *, qint64)
{
    return -1;
}

EncodedForm encodeForm(const MultipartForm &form)
{
    // 24 random bytes, 32 characters in Base64.
    quint32 random[6];
    QRandomGenerator::global()->fillRange(random);
    const QByteArray boundary
        = "boundary_.oOo._" + QByteArray(reinterpret_cast<const char *>(random), sizeof(random)).toBase64();

    QByteArray bytes;
    const auto part = [&](const QByteArray &headers, const QByteArray &body) {
        // The headers already end in a line break, so the second one makes the blank line before
        // the body.
        bytes += "--" + boundary + "\r\n" + headers + "\r\n" + body + "\r\n";
    };
    for (const MultipartForm::Part &item : form.parts) {
        if (!item.isFile) {
            part("Content-Disposition: " + QStringLiteral("form-data; name=\"%1\"").arg(item.name).toUtf8()
                    + "\r\n",
                item.value.toUtf8());
            continue;
        }
        part("Content-Disposition: "
                + QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"")
                      .arg(item.name, item.fileName)
                      .toUtf8()
                + "\r\nContent-Type: " + item.contentType + "\r\n",
            item.data);
    }
    bytes += "--" + boundary + "--\r\n";
    // The quotes are needed because Base64 can contain "/", which an unquoted parameter may not.
    return {"multipart/form-data; boundary=\"" + boundary + '"', bytes};
}

} // namespace halvo::http
