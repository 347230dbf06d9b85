#pragma once

#include "backend/multipartform.h"

#include <QByteArray>
#include <QIODevice>

class QNetworkRequest;

namespace halvo::http {

// A request body that is read once and cannot be rewound. Qt Network sends a request again on
// its own when its connection closes before the answer arrives, and it needs to rewind the body
// to do so: with this body it cannot, and the request fails instead (ContentReSendError). Used
// for the requests that must not reach the server twice (POST).
class OneShotBody final : public QIODevice {
public:
    explicit OneShotBody(QByteArray data, QObject *parent = nullptr);

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override;

    // Prepares the request for a one-shot body of this many bytes: its length is announced and
    // Qt streams the body instead of keeping a copy it could send again.
    static void prepare(QNetworkRequest &request, qint64 length);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    QByteArray m_data;
    qint64 m_read = 0;
};

// A multipart form as QHttpMultiPart writes it: a random boundary, one part per field and file.
struct EncodedForm {
    QByteArray contentType; // multipart/form-data; boundary="..."
    QByteArray bytes;
};
EncodedForm encodeForm(const MultipartForm &form);

} // namespace halvo::http
