#pragma once

// The parts of a multipart/form-data body as the fake backend received it, in the order sent.
//
//   const QList<MultipartPart> parts = multipartParts(server.lastRequest());
//   QCOMPARE(parts.first().name, QStringLiteral("file"));

#include "fakebackend.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace halvo::test {

struct MultipartPart {
    QByteArray headers; // the part's header block as sent
    QString name; // from Content-Disposition
    QString fileName; // empty for a text field
    QByteArray data;
};

// Empty when the request is not multipart/form-data.
QList<MultipartPart> multipartParts(const RecordedRequest &request);

} // namespace halvo::test
