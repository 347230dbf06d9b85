#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace halvo {

// A multipart form body as a value: text fields and file parts, sent by ApiService::uploadFile in
// the order they were added.
struct MultipartForm {
    struct Part {
        QString name;
        QString value; // a text field's value
        bool isFile = false;
        QString fileName;
        QByteArray contentType;
        QByteArray data;
    };

    QList<Part> parts;

    MultipartForm &addField(QString name, QString value)
    {
        parts.append({std::move(name), std::move(value), false, {}, {}, {}});
        return *this;
    }
    MultipartForm &addFile(
        QString field, QString fileName, QByteArray data, QByteArray contentType = "application/octet-stream")
    {
        parts.append(
            {std::move(field), {}, true, std::move(fileName), std::move(contentType), std::move(data)});
        return *this;
    }
};

} // namespace halvo
