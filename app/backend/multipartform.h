#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace halvo {

// A multipart form body as a value: text fields and file parts, sent by ApiService::uploadFile.
struct MultipartForm {
    struct Field {
        QString name;
        QString value;
    };
    struct File {
        QString field;
        QString fileName;
        QByteArray contentType;
        QByteArray data;
    };

    QList<Field> fields;
    QList<File> files;

    MultipartForm &addField(QString name, QString value)
    {
        fields.append({std::move(name), std::move(value)});
        return *this;
    }
    MultipartForm &addFile(
        QString field, QString fileName, QByteArray data, QByteArray contentType = "application/octet-stream")
    {
        files.append({std::move(field), std::move(fileName), std::move(contentType), std::move(data)});
        return *this;
    }
};

} // namespace halvo
