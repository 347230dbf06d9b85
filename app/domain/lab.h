/*
 * Builds each record from two parts: a plain struct that holds the fields and a final class over
 * Record that gives them their behaviour. LabFields holds the address, location, documents and
 * departments by value, so their types have to be complete before it.
 */
#pragma once

// A laboratory of the provider, its postal address, its documents and the kinds of document asked for.

#include "domain/enums.h"
#include "domain/orderparties.h"
#include "domain/recordkit.h"

namespace halvo {

struct AddressFields {
    QString address1;
    std::optional<QString> address2;
    std::optional<QString> city;
    QString state;
    QString country;
    // Held as text, so leading zeros survive.
    QString pinCode;
};

class Address final : public Record<Address, AddressFields> {
public:
    using Record::Record;
};

struct DocumentFields {
    std::optional<qint64> id;
    std::optional<QString> documentType; // the DocumentType's slug
    std::optional<QString> documentLabel; // the DocumentType's title
    QString fileId;
    std::optional<QString> fileName;
    bool verified = false;
};

class Document final : public Record<Document, DocumentFields> {
public:
    using Record::Record;
};

struct DocumentTypeFields {
    QString title;
    QString slug;
    bool mandatory = false;
};

class DocumentType final : public Record<DocumentType, DocumentTypeFields> {
public:
    using Record::Record;
};

struct LabFields {
    std::optional<QString> id; // null in the body that creates a lab
    QString name;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<Address> address;
    std::optional<Location> location;
    // No list and an empty list are different states here; check for a value before going through
    // it.
    std::optional<List<Document>> documents;
    bool active = false;
    std::optional<QString> status;
    std::optional<QString> providerId;
    std::optional<QString> statusLabel;
    std::optional<QString> logoPath;
    // Held as text, not as a DateTime, so a reader of this field has to parse it.
    std::optional<QString> createdAt;
    std::optional<List<ELabDepartment>> departments;
};

class Lab final : public Record<Lab, LabFields> {
public:
    using Record::Record;

    using Record::copyWith;
};

// These declarations stop including files from instantiating the templates implicitly; one source
// file has to provide each instantiation, or linking fails.
extern template class Record<Address, Address::Fields>;
extern template class Record<Document, Document::Fields>;
extern template class Record<DocumentType, DocumentType::Fields>;
extern template class Record<Lab, Lab::Fields>;

} // namespace halvo
