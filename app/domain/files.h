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
};

struct FileBase64Fields {
    QString mimeType;
    QString base64;
};
class FileBase64 final : public Record<FileBase64, FileBase64Fields> {
public:
    using Record::Record;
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
};

// Instantiated in files.cpp.
extern template class Record<File, File::Fields>;
extern template class Record<FileBase64, FileBase64::Fields>;
extern template class Record<Invoice, Invoice::Fields>;

} // namespace halvo
