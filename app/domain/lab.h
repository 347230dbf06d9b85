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
    QString pinCode;
};

class Address final : public Record<Address, AddressFields> {
public:
    using Record::Record;
    const QString &address1() const { return d.address1; }
    const std::optional<QString> &address2() const { return d.address2; }
    const std::optional<QString> &city() const { return d.city; }
    const QString &state() const { return d.state; }
    const QString &country() const { return d.country; }
    const QString &pinCode() const { return d.pinCode; }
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
    const std::optional<qint64> &id() const { return d.id; }
    const std::optional<QString> &documentType() const { return d.documentType; }
    const std::optional<QString> &documentLabel() const { return d.documentLabel; }
    const QString &fileId() const { return d.fileId; }
    const std::optional<QString> &fileName() const { return d.fileName; }
    bool verified() const { return d.verified; }
};

struct DocumentTypeFields {
    QString title;
    QString slug;
    bool mandatory = false;
};

class DocumentType final : public Record<DocumentType, DocumentTypeFields> {
public:
    using Record::Record;
    const QString &title() const { return d.title; }
    const QString &slug() const { return d.slug; }
    bool mandatory() const { return d.mandatory; }
};

struct LabFields {
    std::optional<QString> id; // null in the body that creates a lab
    QString name;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<Address> address;
    std::optional<Location> location;
    std::optional<List<Document>> documents;
    bool active = false;
    std::optional<QString> status;
    std::optional<QString> providerId;
    std::optional<QString> statusLabel;
    std::optional<QString> logoPath;
    std::optional<QString> createdAt;
    std::optional<List<ELabDepartment>> departments;
};

struct LabChanges {
    Change<std::optional<QString>> id;
    Change<QString> name;
    Change<std::optional<QString>> email;
    Change<std::optional<QString>> phone;
    Change<std::optional<Address>> address;
    Change<std::optional<Location>> location;
    Change<std::optional<List<Document>>> documents;
    Change<bool> active;
    Change<std::optional<QString>> status;
    Change<std::optional<QString>> providerId;
    Change<std::optional<QString>> statusLabel;
    Change<std::optional<QString>> logoPath;
    Change<std::optional<QString>> createdAt;
    Change<std::optional<List<ELabDepartment>>> departments;
};

class Lab final : public Record<Lab, LabFields> {
public:
    using Record::Record;
    const std::optional<QString> &id() const { return d.id; }
    const QString &name() const { return d.name; }
    const std::optional<QString> &email() const { return d.email; }
    const std::optional<QString> &phone() const { return d.phone; }
    const std::optional<Address> &address() const { return d.address; }
    const std::optional<Location> &location() const { return d.location; }
    const std::optional<List<Document>> &documents() const { return d.documents; }
    bool active() const { return d.active; }
    const std::optional<QString> &status() const { return d.status; }
    const std::optional<QString> &providerId() const { return d.providerId; }
    const std::optional<QString> &statusLabel() const { return d.statusLabel; }
    const std::optional<QString> &logoPath() const { return d.logoPath; }
    const std::optional<QString> &createdAt() const { return d.createdAt; }
    const std::optional<List<ELabDepartment>> &departments() const { return d.departments; }

    Lab copyWith(const LabChanges &c) const;
};

extern template class Record<Address, Address::Fields>;
extern template class Record<Document, Document::Fields>;
extern template class Record<DocumentType, DocumentType::Fields>;
extern template class Record<Lab, Lab::Fields>;

} // namespace halvo
