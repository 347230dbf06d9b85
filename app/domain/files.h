#pragma once

// Files stored by the backend: the stored file's description, its content in Base64, and a
// generated invoice or receipt.

#include "domain/recordkit.h"

namespace halvo {

struct FileFields {
    QString id;
    QString mime;
    QString name;
    QString path;
    std::optional<QString> provider;
    std::optional<QString> url;
    QString ext;
    qint64 size = 0;
    std::optional<List<QString>> formats;
    std::optional<qint64> width;
    std::optional<qint64> height;
};
class File final : public Record<File, FileFields> {
public:
    using Record::Record;
    const QString &id() const { return d.id; }
    const QString &mime() const { return d.mime; }
    const QString &name() const { return d.name; }
    const QString &path() const { return d.path; }
    const std::optional<QString> &provider() const { return d.provider; }
    const std::optional<QString> &url() const { return d.url; }
    const QString &ext() const { return d.ext; }
    qint64 size() const { return d.size; }
    const std::optional<List<QString>> &formats() const { return d.formats; }
    const std::optional<qint64> &width() const { return d.width; }
    const std::optional<qint64> &height() const { return d.height; }
};

struct FileBase64Fields {
    QString mimeType;
    QString base64;
};
class FileBase64 final : public Record<FileBase64, FileBase64Fields> {
public:
    using Record::Record;
    const QString &mimeType() const { return d.mimeType; }
    const QString &base64() const { return d.base64; }
};

struct InvoiceFields {
    QString id;
    QString entity;
    QString entityId;
    File file;
};
class Invoice final : public Record<Invoice, InvoiceFields> {
public:
    using Record::Record;
    const QString &id() const { return d.id; }
    const QString &entity() const { return d.entity; }
    const QString &entityId() const { return d.entityId; }
    const File &file() const { return d.file; }
};

// Instantiated in files.cpp.
extern template class Record<File, File::Fields>;
extern template class Record<FileBase64, FileBase64::Fields>;
extern template class Record<Invoice, Invoice::Fields>;

} // namespace halvo
